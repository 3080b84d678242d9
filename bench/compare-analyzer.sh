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
source "$(dirname "$0")/compare-common.sh"

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: compare-analyzer.sh PATH [RUNS]" >&2
  exit 2
fi
tree=$1
runs=${2:-5}
case $runs in
  '' | *[!0-9]* | 0) echo "RUNS must be a whole number above 0" >&2; exit 2 ;;
esac
program=$(find_program analyze-folder)
require_tools du ncdu gdu find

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
find_totals "$tree" -mindepth 1
if [ "$line" != "${line/bytes=$find_bytes files=$find_files /}" ]; then
  echo "find: bytes=$find_bytes files=$find_files (agrees)"
else
  echo "find: bytes=$find_bytes files=$find_files (DIFFERS)"
fi
time_all "$runs"
