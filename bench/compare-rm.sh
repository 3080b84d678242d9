#!/usr/bin/env bash
# Times a cleanup's permanent removal (clean-tree) against `rm -rf` on two
# fresh copies of the same tree, RUNS times (default 3), the order of the two
# alternating (use an even number), and prints each wall time and the medians; the last line is
# `ratio_to_rm=R` (clean-tree's median over rm's). DIR itself is left alone:
# the copies are made beside it (same file system) with `cp -a`, and `sync`
# runs before and after each timed removal (outside the timing), so neither
# pays for what the other left to write.
#
# usage: bench/compare-rm.sh DIR [RUNS]
# clean-tree is taken from build-release/ (a Release build), else build/.
set -euo pipefail
source "$(dirname "$0")/compare-common.sh"

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: compare-rm.sh DIR [RUNS]" >&2
  exit 2
fi
tree=${1%/}
runs=${2:-3}
case $runs in
  '' | *[!0-9]* | 0) echo "RUNS must be a whole number above 0" >&2; exit 2 ;;
esac
if [ ! -d "$tree" ] || [ -L "$tree" ]; then
  echo "$tree is not a folder" >&2
  exit 2
fi
program=$(find_program clean-tree)
require_tools cp rm sync find

work=$(mktemp -d "$(dirname "$tree")/.compare-rm-XXXXXX")
trap 'rm -rf "$work"' EXIT

names=("clean-tree" "rm -rf")
# Runs command number $1 on its own copy.
run_one() {
  case $1 in
    0) "$program" "$work/copy0" ;;
    1) rm -rf "$work/copy1" ;;
  esac
}

echo "tree: $tree ($(find "$tree" -type f | wc -l) files)"
samples0=""
samples1=""
for ((run = 0; run < runs; run++)); do
  # Each tool goes first in every other run; the copy removed first is made
  # first, so both find their copy equally fresh in the caches.
  if ((run % 2 == 0)); then order=(0 1); else order=(1 0); fi
  for index in "${order[@]}"; do
    cp -a "$tree" "$work/copy$index"
  done
  sync
  for index in "${order[@]}"; do
    ns=$(wall run_one "$index")
    # What the file system still has to write for this removal is not left
    # to slow down the other one.
    sync
    if [ -e "$work/copy$index" ]; then
      echo "${names[$index]} left the copy behind" >&2
      exit 1
    fi
    if ((index == 0)); then samples0+="$ns"$'\n'; else samples1+="$ns"$'\n'; fi
    awk -v run="$((run + 1))" -v name="${names[$index]}" -v ns="$ns" \
      'BEGIN { printf "  run %d: %-12s %7.3f s\n", run, name, ns / 1e9 }'
  done
done
median0=$(printf '%s' "$samples0" | median)
median1=$(printf '%s' "$samples1" | median)
echo "median wall time of $runs runs each (fresh copies, written out):"
awk -v ns="$median0" 'BEGIN { printf "  %-12s %7.3f s\n", "clean-tree", ns / 1e9 }'
awk -v ns="$median1" 'BEGIN { printf "  %-12s %7.3f s\n", "rm -rf", ns / 1e9 }'
awk -v a="$median0" -v b="$median1" 'BEGIN { printf "ratio_to_rm=%.2f\n", a / b }'
