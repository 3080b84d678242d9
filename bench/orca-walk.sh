#!/bin/sh
# Hears the program as a blind user does: Orca (Debian's orca package) reads
# it over the accessibility bus under a virtual X server, with a session bus
# of its own and no synthesizer; what it would have said is taken from its
# debug log. The keys are typed with xdotool at whatever has the focus, as a
# person presses them.
#
# Prints what Orca would have said, one line each, then how many key events
# it answered late and how often it met a deluge of events (it then drops
# what does not come from the focus).
#
# Usage: bench/orca-walk.sh [PROGRAM] [HOME]
#   PROGRAM  the program, default build/app/vexo-cleaner
#   HOME     the home it cleans, default a new one with a few thousand cache
#            files in a temporary folder (removed afterwards)
# KEYS replaces the walk: xdotool key names, with "wait:S" for a pause of S
# seconds. The default walk scans on the home face, opens Details, goes to
# Clean in the sidebar, previews, then cleans up through the confirmation.
# ORCA_LOG keeps Orca's whole debug log at that path.
# Needs: apt-get install -y --no-install-recommends orca xvfb xauth xdotool dbus at-spi2-core
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/app/vexo-cleaner}
[ -x "$program" ] || { echo "no program at $program (build the vexo-cleaner target)" >&2; exit 2; }
for tool in orca xvfb-run xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "$launcher is missing (at-spi2-core)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=${2:-}
if [ -z "$home" ]; then
    home=$work/home
    mkdir -p "$home/.cache/thumbnails" "$home/.npm/_cacache"
    i=0
    while [ $i -lt 3000 ]; do
        printf 'cached' >"$home/.cache/thumbnails/item-$i.png"
        i=$((i + 1))
    done
    head -c 50000 /dev/zero >"$home/.npm/_cacache/index.bin"
fi
mkdir -p "$work/orca-prefs" "$work/run"
chmod 700 "$work/run"
log=${ORCA_LOG:-$work/orca.log}

# Details opens on Home; two Tabs reach the sidebar, Down chooses Clean, Tab
# reaches its first control (Preview cleanup), Space presses it; Tab reaches
# Clean now, Space asks, Tab goes from Cancel to Clean Up, Space cleans.
walk=${KEYS:-"Return wait:5 ctrl+alt+d wait:4 Tab wait:2 Tab wait:2 Down wait:8 Tab wait:4 space wait:10
Tab wait:3 space wait:5 Tab wait:3 space wait:12"}

xvfb-run -a -s "-screen 0 1280x900x24" dbus-run-session -- sh -s "$program" "$home" "$work" "$log" "$walk" <<'SESSION'
set -eu
program=$1 home=$2 work=$3 log=$4 walk=$5
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
sleep 2
XDG_RUNTIME_DIR=$work/run orca --replace --user-prefs "$work/orca-prefs" --debug-file "$log" >"$work/orca.out" 2>&1 &
reader=$!
sleep 5
HOME=$home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache XDG_STATE_HOME=$home/.local/state QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$work/program.out" 2>&1 &
app=$!
sleep 6
window=$(xdotool search --sync --limit 1 --onlyvisible --class vexo 2>/dev/null || true)
[ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null || true
for key in $walk; do
    case $key in
    wait:*) sleep "${key#wait:}" ;;
    *) xdotool key --clearmodifiers "$key" ;;
    esac
done
sleep 2
# Orca writes its log through a buffer: let it end on its own before the bus
# goes, or the last utterances are lost.
kill "$app" "$reader" 2>/dev/null || true
i=0
while kill -0 "$reader" 2>/dev/null && [ $i -lt 20 ]; do
    sleep 0.5
    i=$((i + 1))
done
kill "$bus" 2>/dev/null || true
SESSION

# Orca logs each utterance as SPEECH OUTPUT: '<text>', then the voice; a
# text with line breaks (a dialog's message) runs over several log lines.
python3 - "$log" <<'PARSE'
import re, sys
log = open(sys.argv[1], errors="replace").read()
# A text never runs past the log's next timestamped entry; a key's echo
# ("'tab ' {...}") ends in no such quote and is left out.
entry = r"(?:(?!\n\d\d:\d\d:\d\d\.\d+ - ).)*?"
for found in re.finditer(r"SPEECH OUTPUT: '(" + entry + r")'(?= voice=\S+|ACSS|\{|\n)", log, re.S):
    text = " ".join(found.group(1).split())
    if text:
        print(text)
PARSE
echo "late key events: $(cat "$log" "$work/orca.out" | grep -c 'NoReply' || true)"
echo "deluges: $(grep -c 'DELUGE' "$log" || true)"
