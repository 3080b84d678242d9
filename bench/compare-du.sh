#!/usr/bin/env bash
# Times measure-tree beside `du -s -B1` and `ncdu -0 -o /dev/null` on the same
# tree, after one warm-up run of each, and prints each median wall time and its
# ratio to du's. Also checks measure-tree's totals against find's.
#
# usage: bench/compare-du.sh PATH [RUNS]
# measure-tree is taken from build-release/ (a Release build), else build/.
set -euo pipefail
source "$(dirname "$0")/compare-common.sh"

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: compare-du.sh PATH [RUNS]" >&2
  exit 2
fi
tree=$1
runs=${2:-5}
program=$(find_program measure-tree)
require_tools du ncdu find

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
find_totals "$tree"
if [ "$line" != "${line/files=$find_files bytes=$find_bytes /}" ]; then
  echo "find: files=$find_files bytes=$find_bytes (agrees)"
else
  echo "find: files=$find_files bytes=$find_bytes (DIFFERS)"
fi
time_all "$runs"
