#!/usr/bin/env bash
# What the program costs while it sits idle on the home screen. Starts it
# under its own virtual X server (Xvfb, no window manager) over a fresh home,
# lets its start-up settle, then for SECONDS (default 30) in each phase reads
# from /proc the processor time it used and how often its threads woke (each
# context switch is one), and the X server's processor time:
#   visible    the window shows the home screen, the puppy breathing
#   covered    another window lies over the whole screen
#   minimised  unmapped and marked iconic, as a window manager minimises
# Prints one line per phase:
#   phase=P cpu_percent=C wakeups_per_second=W xserver_cpu_percent=X
# (C in percent of one core). Reduced motion is off for the run.
#
# usage: bench/idle-cpu.sh [SECONDS]
# The program is taken from build-release/ (a Release build), else build/.
# Needs Xvfb (xvfb), xdotool and xprop and xmessage (x11-utils).
set -euo pipefail
source "$(dirname "$0")/compare-common.sh"

seconds=${1:-30}
case $seconds in
  '' | *[!0-9]* | 0) echo "usage: idle-cpu.sh [SECONDS]" >&2; exit 2 ;;
esac
require_tools Xvfb xdotool xprop xmessage awk
here=$(cd "$(dirname "$0")/.." && pwd)
program=""
for candidate in "$here/build-release/app/vexo-cleaner" "$here/build/app/vexo-cleaner"; do
  if [ -x "$candidate" ]; then
    program=$candidate
    break
  fi
done
if [ -z "$program" ]; then
  build_hint vexo-cleaner
  exit 1
fi

work=$(mktemp -d /tmp/vexo-idle.XXXXXX)
server_pid=""
program_pid=""
cover_pid=""
finish() {
  for pid in $cover_pid $program_pid $server_pid; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf -- "$work"
}
trap finish EXIT

# A free display number, as xvfb-run -a finds one.
display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done
export DISPLAY=":$display"

mkdir -p "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_STATE_HOME="$work/home/.local/state" XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work" \
  QT_QPA_PLATFORM=xcb VEXO_REDUCE_MOTION=0 "$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(xdotool search --sync --onlyvisible --pid "$program_pid" --name 'Vexo Cleaner' | head -1)
# Start-up reads the machine's status and the home's sizes; idle begins after.
sleep 8

# Processor ticks (user + system) of a process, its children's included.
ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}
# Context switches of every thread of a process, one line per thread: its id
# and its count.
switches() {
  local task
  for task in /proc/"$1"/task/*; do
    awk -v tid="${task##*/}" '/ctxt_switches/ { s += $2 } END { print tid, s + 0 }' "$task/status" 2>/dev/null || true
  done
}
# The switches between two of those lists: a thread's growth, all of a new
# thread's; a thread that ended meanwhile (an idle pool thread expiring) takes
# its last ones with it.
switches_between() {
  awk 'NR == FNR { before[$1] = $2; next } { s += $2 - ($1 in before ? before[$1] : 0) } END { print s + 0 }' "$1" "$2"
}

hertz=$(getconf CLK_TCK)
measure() {
  local phase=$1 ticks0 server0 start end ticks1 server1 woken
  ticks0=$(ticks "$program_pid")
  switches "$program_pid" >"$work/switches0"
  server0=$(ticks "$server_pid")
  start=$(date +%s%N)
  sleep "$seconds"
  end=$(date +%s%N)
  ticks1=$(ticks "$program_pid")
  switches "$program_pid" >"$work/switches1"
  woken=$(switches_between "$work/switches0" "$work/switches1")
  server1=$(ticks "$server_pid")
  awk -v p="$phase" -v t=$((ticks1 - ticks0)) -v w="$woken" -v x=$((server1 - server0)) \
    -v ns=$((end - start)) -v hz="$hertz" 'BEGIN {
      s = ns / 1e9
      printf "phase=%s cpu_percent=%.2f wakeups_per_second=%.1f xserver_cpu_percent=%.2f\n", p, 100 * t / hz / s, w / s, 100 * x / hz / s
    }'
}

echo "load: $(uptime | sed 's/.*load average: //')"
measure visible

xmessage -geometry 1280x1024+0+0 'covering the program' >/dev/null 2>&1 &
cover_pid=$!
sleep 2
measure covered
kill "$cover_pid" 2>/dev/null || true
wait "$cover_pid" 2>/dev/null || true
cover_pid=""
sleep 2

# What a window manager does on minimise: the window is unmapped and its
# WM_STATE says iconic (3).
xdotool windowunmap --sync "$window"
xprop -id "$window" -f WM_STATE 32c -set WM_STATE '3, 0'
sleep 2
measure minimised
echo "load: $(uptime | sed 's/.*load average: //')"
