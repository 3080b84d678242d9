# Shared pieces of the compare-*.sh scripts; sourced, not run.
# The caller sets `names` (display names, index 1 being du) and defines
# run_one INDEX, which runs command number INDEX on the tree.

# The configure that builds every benchmark and the program into
# build-release, as doc/performance.md gives it. It names every option:
# CMake keeps any option an earlier configure of the folder set and this one
# does not name (the README's install configure turns the benchmarks off).
release_configure="cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXO_BUILD_APP=ON -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_BENCH=ON"

# Says that TARGET is not built and how to build it, on standard error.
build_hint() {
  echo "$1 not built; build it with:" >&2
  echo "  $release_configure" >&2
  echo "  cmake --build build-release --target $1" >&2
}

# Prints the path of a built bench program (Release build first), or exits
# with the commands that build it.
find_program() {
  local name=$1 here candidate
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  for candidate in "$here/build-release/bench/$name" "$here/build/bench/$name"; do
    if [ -x "$candidate" ]; then
      echo "$candidate"
      return
    fi
  done
  build_hint "$name"
  exit 1
}

require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is missing (apt-get install $tool)" >&2
      exit 1
    fi
  done
}

# Wall nanoseconds of one run of the command, its output discarded.
wall() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $((end - start))
}

# The median of the numbers on standard input, one a line: the middle one,
# or the mean of the two middle ones when their count is even.
median() {
  sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) exit
    if (NR % 2 == 1) print v[(NR + 1) / 2]
    else printf "%.15g\n", (v[NR / 2] + v[NR / 2 + 1]) / 2
  }'
}

# Regular files below the tree and their allocated bytes, as find sees them;
# sets find_files and find_bytes. Extra arguments go to find (e.g. -mindepth 1).
find_totals() {
  local tree=$1
  shift
  find_files=$(find "$tree" "$@" -type f | wc -l)
  find_bytes=$(find "$tree" "$@" -type f -printf '%b\n' | awk '{ s += $1 } END { printf "%.0f", s * 512 }')
}

# Warms every other command once, then runs all of them RUNS times in turn
# and prints each median wall time with its ratio to du's.
time_all() {
  local runs=$1 count=${#names[@]} index run value du_median
  local -a samples
  for ((index = 1; index < count; index++)); do
    wall run_one "$index" >/dev/null
  done
  for ((index = 0; index < count; index++)); do
    samples[$index]=""
  done
  for ((run = 0; run < runs; run++)); do
    for ((index = 0; index < count; index++)); do
      samples[$index]+="$(wall run_one "$index")"$'\n'
    done
  done
  du_median=$(printf '%s' "${samples[1]}" | median)
  echo "median wall time of $runs runs each (warm tree):"
  for ((index = 0; index < count; index++)); do
    value=$(printf '%s' "${samples[$index]}" | median)
    awk -v name="${names[$index]}" -v ns="$value" -v du="$du_median" \
      'BEGIN { printf "  %-26s %7.3f s   ratio to du %.2f\n", name, ns / 1e9, ns / du }'
  done
}
