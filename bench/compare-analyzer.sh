#!/usr/bin/env bash
# Times analyze-folder beside `du -s -B1`, `ncdu -0 -o /dev/null` and
# `gdu -n -p` on the same tree, after one warm-up run of each, and prints each
# median wall time and its ratio to du's. Checks analyze-folder's totals
# against find's first. For a two-core figure run it under
# `taskset -c 0,1`: analyze-folder then measures on two threads.
#
# usage: bench/compare-analyzer.sh PATH [RUNS]
# analyze-folder is taken from build-release/ (a Release build), else build/.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: compare-analyzer.sh PATH [RUNS]" >&2
  exit 2
fi
tree=$1
runs=${2:-5}
case $runs in
  '' | *[!0-9]* | 0) echo "RUNS must be a whole number above 0" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")/.." && pwd)

program=
for candidate in "$here/build-release/bench/analyze-folder" "$here/build/bench/analyze-folder"; do
  if [ -x "$candidate" ]; then
    program=$candidate
    break
  fi
done
if [ -z "$program" ]; then
  echo "analyze-folder not built; build it with:" >&2
  echo "  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_APP=OFF" >&2
  echo "  cmake --build build-release --target analyze-folder" >&2
  exit 1
fi
for tool in du ncdu gdu find; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (apt-get install $tool)" >&2
    exit 1
  fi
done

# Wall nanoseconds of one run of the command, its output discarded.
wall() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $((end - start))
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

names=("analyze-folder" "du -s -B1" "ncdu -0 -o /dev/null" "gdu -n -p")
# Runs command number $1 on the tree; a path with spaces stays one argument.
run_one() {
  case $1 in
    0) "$program" "$tree" ;;
    1) du -s -B1 "$tree" ;;
    2) ncdu -0 -o /dev/null "$tree" ;;
    3) gdu -n -p "$tree" ;;
  esac
}

# Warm the cache and check the totals before timing anything. The analysis
# counts regular files below the folder's children, not through a link at
# the top; find -P follows no link either.
line=$("$program" "$tree")
echo "tree: $tree ($(nproc) usable processors)"
echo "analyze-folder: $line"
find_files=$(find "$tree" -mindepth 1 -type f | wc -l)
find_bytes=$(find "$tree" -mindepth 1 -type f -printf '%b\n' | awk '{ s += $1 } END { printf "%.0f", s * 512 }')
if [ "$line" != "${line/bytes=$find_bytes files=$find_files /}" ]; then
  echo "find: bytes=$find_bytes files=$find_files (agrees)"
else
  echo "find: bytes=$find_bytes files=$find_files (DIFFERS)"
fi
for index in 1 2 3; do
  wall run_one "$index" >/dev/null
done

declare -a samples
for index in 0 1 2 3; do
  samples[$index]=""
done
for ((run = 0; run < runs; run++)); do
  for index in 0 1 2 3; do
    samples[$index]+="$(wall run_one "$index")"$'\n'
  done
done

du_median=$(printf '%s' "${samples[1]}" | median)
echo "median wall time of $runs runs each (warm tree):"
for index in 0 1 2 3; do
  value=$(printf '%s' "${samples[$index]}" | median)
  awk -v name="${names[$index]}" -v ns="$value" -v du="$du_median" \
    'BEGIN { printf "  %-22s %7.3f s   ratio to du %.2f\n", name, ns / 1e9, ns / du }'
done
