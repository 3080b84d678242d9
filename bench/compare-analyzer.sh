#!/usr/bin/env bash
# Times analyze-folder beside `du -s -B1`, `ncdu -0 -o /dev/null` and
# `gdu -n -p` on each tree given, after one warm-up run of each, and prints
# each median wall time and its ratio to du's; analyze-folder on one thread
# runs beside them for reference. Checks analyze-folder's totals against
# find's first, and says how the tree's files are spread over its children:
# give a tree from `make-tree.sh` and one from `make-tree.sh --one-child` to
# see both shapes. For a two-core figure run it under `taskset -c 0,1`:
# analyze-folder then measures on two threads.
#
# usage: bench/compare-analyzer.sh PATH [PATH ...] [RUNS]
# (a last argument that is a whole number is RUNS, 5 when absent)
# analyze-folder is taken from build-release/ (a Release build), else build/.
set -euo pipefail
source "$(dirname "$0")/compare-common.sh"

if [ $# -lt 1 ]; then
  echo "usage: compare-analyzer.sh PATH [PATH ...] [RUNS]" >&2
  exit 2
fi
runs=5
trees=("$@")
last=${trees[${#trees[@]} - 1]}
case $last in
  '' | *[!0-9]*) ;;
  *)
    runs=$last
    unset 'trees[${#trees[@]}-1]'
    ;;
esac
if [ "$runs" -eq 0 ] || [ ${#trees[@]} -eq 0 ]; then
  echo "usage: compare-analyzer.sh PATH [PATH ...] [RUNS], RUNS above 0" >&2
  exit 2
fi
program=$(find_program analyze-folder)
require_tools du ncdu gdu find

names=("analyze-folder" "du -s -B1" "ncdu -0 -o /dev/null" "gdu -n -p" "analyze-folder, 1 thread")
# Runs command number $1 on the tree; a path with spaces stays one argument.
run_one() {
  case $1 in
    0) "$program" "$tree" ;;
    1) du -s -B1 "$tree" ;;
    2) ncdu -0 -o /dev/null "$tree" ;;
    3) gdu -n -p "$tree" ;;
    4) "$program" "$tree" 1 ;;
  esac
}

echo "$(nproc) usable processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for tree in "${trees[@]}"; do
  # Warm the cache and check the totals before timing anything. The analysis
  # counts regular files below the folder's children, not through a link at
  # the top; find -P follows no link either.
  line=$("$program" "$tree")
  echo
  echo "tree: $tree"
  echo "analyze-folder: $line"
  find_totals "$tree" -mindepth 1
  if [ "$line" != "${line/bytes=$find_bytes files=$find_files /}" ]; then
    echo "find: bytes=$find_bytes files=$find_files (agrees)"
  else
    echo "find: bytes=$find_bytes files=$find_files (DIFFERS)"
  fi
  find "$tree" -mindepth 1 -type f -printf '%P\n' | awk -F/ -v children="$(find "$tree" -mindepth 1 -maxdepth 1 | wc -l)" '
    { files[$1]++; total++ }
    END { for (c in files) if (files[c] > most) most = files[c]
          printf "shape: %d %s, the largest holds %.0f %% of the files\n", children, children == 1 ? "child" : "children", total ? 100 * most / total : 0 }'
  time_all "$runs"
done
echo
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
