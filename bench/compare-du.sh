#!/usr/bin/env bash
# Times measure-tree beside `du -s -B1` and `ncdu -0 -o /dev/null` on the same
# tree, after one warm-up run of each, and prints each median wall time and its
# ratio to du's. Also checks measure-tree's totals against find's.
#
# usage: bench/compare-du.sh PATH [RUNS]
# measure-tree is taken from build-release/ (a Release build), else build/.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: compare-du.sh PATH [RUNS]" >&2
  exit 2
fi
tree=$1
runs=${2:-5}
here=$(cd "$(dirname "$0")/.." && pwd)

program=
for candidate in "$here/build-release/bench/measure-tree" "$here/build/bench/measure-tree"; do
  if [ -x "$candidate" ]; then
    program=$candidate
    break
  fi
done
if [ -z "$program" ]; then
  echo "measure-tree not built; build it with:" >&2
  echo "  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_APP=OFF" >&2
  echo "  cmake --build build-release --target measure-tree" >&2
  exit 1
fi
for tool in du ncdu find; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (apt-get install $tool)" >&2
    exit 1
  fi
done

# Wall seconds of one run of the command, its output discarded.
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

names=("measure-tree" "du -s -B1" "ncdu -0 -o /dev/null")
# Runs command number $1 on the tree; a path with spaces stays one argument.
run_one() {
  case $1 in
    0) "$program" "$tree" ;;
    1) du -s -B1 "$tree" ;;
    2) ncdu -0 -o /dev/null "$tree" ;;
  esac
}

# Warm the cache and check the totals before timing anything.
line=$("$program" "$tree")
echo "tree: $tree"
echo "measure-tree: $line"
find_files=$(find "$tree" -type f | wc -l)
find_bytes=$(find "$tree" -type f -printf '%b\n' | awk '{ s += $1 } END { printf "%.0f", s * 512 }')
if [ "$line" != "${line/files=$find_files bytes=$find_bytes /}" ]; then
  echo "find: files=$find_files bytes=$find_bytes (agrees)"
else
  echo "find: files=$find_files bytes=$find_bytes (DIFFERS)"
fi
for index in 1 2; do
  wall run_one "$index" >/dev/null
done

declare -a samples
for index in 0 1 2; do
  samples[$index]=""
done
for ((run = 0; run < runs; run++)); do
  for index in 0 1 2; do
    samples[$index]+="$(wall run_one "$index")"$'\n'
  done
done

du_median=$(printf '%s' "${samples[1]}" | median)
echo "median wall time of $runs runs each (warm tree):"
for index in 0 1 2; do
  value=$(printf '%s' "${samples[$index]}" | median)
  awk -v name="${names[$index]}" -v ns="$value" -v du="$du_median" \
    'BEGIN { printf "  %-22s %7.3f s   ratio to du %.2f\n", name, ns / 1e9, ns / du }'
done
