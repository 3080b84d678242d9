#!/usr/bin/env bash
# Runs the benchmarks that watch the event loop side by side: console-load,
# log-append and preview-home over HOME (a home made by bench/make-home.sh),
# each in turn, ROUNDS times (default 10), and prints every line they print,
# then per benchmark the worst of each figure over the rounds: the event
# loop's stall, the bare thread's lateness beside it (the yardstick) and the
# loop's longest turn on its own CPU clock, with the load before and after.
#
# usage: bench/loop-rounds.sh HOME [ROUNDS]
# The programs are taken from build-release/ (a Release build), else build/.
set -euo pipefail
source "$(dirname "$0")/compare-common.sh"

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: loop-rounds.sh HOME [ROUNDS]" >&2
  exit 2
fi
home=$1
rounds=${2:-10}
console=$(find_program console-load)
append=$(find_program log-append)
preview=$(find_program preview-home)
out=$(mktemp)
trap 'rm -f -- "$out"' EXIT

# The preview writes its history entry and operation log into the home.
forget_run() {
  rm -rf -- "$home/Library/Logs/VexoCleaner" "$home/Library/Application Support/VexoCleaner"
}

echo "load before: $(uptime | sed 's/.*load average: //')"
forget_run
for ((round = 1; round <= rounds; round++)); do
  echo "console-load $("$console" 2>/dev/null)" | tee -a "$out"
  echo "log-append $("$append" 2>/dev/null)" | tee -a "$out"
  echo "preview-home $("$preview" "$home" 2>/dev/null)" | tee -a "$out"
  forget_run
done
echo "load after: $(uptime | sed 's/.*load average: //')"

for name in console-load log-append preview-home; do
  awk -v name="$name" '$1 == name {
      for (i = 2; i <= NF; i++) {
        split($i, pair, "=")
        if (pair[1] == "longest_stall_ms" && pair[2] > stall) stall = pair[2]
        if (pair[1] == "yardstick_ms" && pair[2] > yard) yard = pair[2]
        if (pair[1] == "longest_turn_cpu_ms" && pair[2] > turn) turn = pair[2]
        if (pair[1] == "longest_stall_ms" && pair[2] > 50) over++
      }
      runs++
    }
    END {
      printf "%s: %d rounds, longest stall %d ms (%d over 50 ms), yardstick at worst %.1f ms, longest turn %.1f ms CPU\n",
        name, runs, stall, over, yard, turn
    }' "$out"
done
