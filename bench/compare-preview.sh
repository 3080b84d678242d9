#!/usr/bin/env bash
# Times a verbose preview of a home through the model (bench/preview-home)
# beside `du -s -B1` over the same home, which holds nothing but the cleanup
# targets' folders (bench/make-home.sh). After one warm-up run of each, the two
# take turns RUNS times (default 5). Prints the medians, the longest stall of
# the event loop, and last a line ratio_to_du=R: the preview's median run time
# (from its start to its end, as the user waits for it) over du's median wall
# time. The whole-process figure of the preview is printed as well.
#
# usage: bench/compare-preview.sh DIR [RUNS]
# preview-home is taken from build-release/ (a Release build), else build/.
set -euo pipefail
source "$(dirname "$0")/compare-common.sh"

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: compare-preview.sh DIR [RUNS]" >&2
  exit 2
fi
home=$1
runs=${2:-5}
program=$(find_program preview-home)
require_tools du awk

# Each preview writes its history entry and operation log into the home, as
# the program does; they are removed again so every run sees the same tree.
forget_run() {
  rm -rf -- "$home/.local/share/VexoCleaner" "$home/.local/state/VexoCleaner"
}

preview_seconds=""
preview_walls=""
stalls=""
du_walls=""
one_preview() {
  local start end line
  start=$(date +%s%N)
  line=$("$program" "$home")
  end=$(date +%s%N)
  forget_run
  echo "  $line"
  preview_seconds+="$(sed -n 's/.* seconds=\([0-9.]*\) .*/\1/p' <<<"$line")"$'\n'
  stalls+="$(sed -n 's/.* longest_stall_ms=\([0-9]*\).*/\1/p' <<<"$line")"$'\n'
  preview_walls+="$((end - start))"$'\n'
}

forget_run
echo "home: $home"
echo "find: $(find "$home" -type f | wc -l) files"
echo "warm-up:"
one_preview
wall du -s -B1 "$home" >/dev/null
preview_seconds=""
preview_walls=""
stalls=""
echo "runs:"
for ((run = 0; run < runs; run++)); do
  one_preview
  du_walls+="$(wall du -s -B1 "$home")"$'\n'
done

seconds=$(printf '%s' "$preview_seconds" | median)
whole=$(printf '%s' "$preview_walls" | median)
du_median=$(printf '%s' "$du_walls" | median)
longest=$(printf '%s' "$stalls" | sort -n | tail -1)
stall_median=$(printf '%s' "$stalls" | median)
awk -v s="$seconds" -v w="$whole" -v d="$du_median" -v l="$longest" -v m="$stall_median" -v n="$runs" 'BEGIN {
  printf "median of %d runs each, taking turns (warm tree):\n", n
  printf "  preview (run)            %7.3f s\n", s
  printf "  preview (whole process)  %7.3f s   ratio to du %.2f\n", w / 1e9, w / d
  printf "  du -s -B1                %7.3f s\n", d / 1e9
  printf "longest stall of the event loop: %d ms (median of the runs %d ms)\n", l, m
  printf "ratio_to_du=%.2f\n", s * 1e9 / d
}'
