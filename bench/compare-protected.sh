#!/usr/bin/env bash
# Times a verbose preview through the model (bench/preview-home) of a home of
# 2,000 application cache folders, first with no protected paths, then with
# LINES protected paths (default 100,000) that match nothing: half of them
# elsewhere on the disk, half beside the cache folders in the same folder. The
# two take turns RUNS times (default 5) after one warm-up run each. Prints the
# medians, the longest stall of the event loop with each list, and last a line
# ratio=R: the long list's median run time over the empty list's.
#
# usage: bench/compare-protected.sh DIR [LINES] [RUNS]   (DIR must not exist)
# preview-home is taken from build-release/ (a Release build), else build/.
set -euo pipefail
source "$(dirname "$0")/compare-common.sh"

if [ $# -lt 1 ] || [ $# -gt 3 ]; then
  echo "usage: compare-protected.sh DIR [LINES] [RUNS]" >&2
  exit 2
fi
home=$1
lines=${2:-100000}
runs=${3:-5}
program=$(find_program preview-home)
require_tools awk seq
if [ -e "$home" ]; then
  echo "$home already exists; choose a new folder" >&2
  exit 1
fi

caches="$home/.cache"
mkdir -p "$caches"
(cd "$caches" && seq -f 'com.example.item%g' 1 2000 | xargs mkdir)
for item in "$caches"/*; do
  printf 'cache' >"$item/data"
done
support="$home/.local/share/VexoCleaner"
mkdir -p "$support"
list="$support/protected-paths.txt"

# Each preview adds its history entry and operation log; they go again so
# every run sees the same home.
forget_run() {
  rm -rf -- "$home/.local/state/VexoCleaner" "$support/history.json"
}

with_list() {
  if [ "$1" -eq 0 ]; then
    : >"$list"
  else
    seq 1 "$1" | awk '{ if ($1 % 2) print "/srv/nowhere/project-" $1 "/cache"; else print "~/.cache/com.example.kept" $1 }' >"$list"
  fi
}

declare -A seconds stalls
one_preview() {
  local count=$1 line
  with_list "$count"
  line=$("$program" "$home")
  forget_run
  echo "  $count lines: $line"
  seconds[$count]+="$(sed -n 's/.* seconds=\([0-9.]*\) .*/\1/p' <<<"$line")"$'\n'
  stalls[$count]+="$(sed -n 's/.* longest_stall_ms=\([0-9]*\).*/\1/p' <<<"$line")"$'\n'
}

forget_run
echo "home: $home (2000 cache folders), protected paths: $lines lines"
echo "warm-up:"
one_preview 0
one_preview "$lines"
seconds=()
stalls=()
echo "runs:"
for ((run = 0; run < runs; run++)); do
  one_preview 0
  one_preview "$lines"
done

none=$(printf '%s' "${seconds[0]}" | median)
long=$(printf '%s' "${seconds[$lines]}" | median)
none_stall=$(printf '%s' "${stalls[0]}" | sort -n | tail -1)
long_stall=$(printf '%s' "${stalls[$lines]}" | sort -n | tail -1)
awk -v a="$none" -v b="$long" -v sa="$none_stall" -v sb="$long_stall" -v n="$runs" -v l="$lines" 'BEGIN {
  printf "median of %d runs each, taking turns:\n", n
  printf "  no protected paths     %7.3f s   longest stall %d ms\n", a, sa
  printf "  %6d protected paths %7.3f s   longest stall %d ms\n", l, b, sb
  printf "ratio=%.2f\n", b / a
}'
