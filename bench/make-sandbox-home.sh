#!/usr/bin/env bash
# Makes a home under DIR (which must not exist yet) with COUNT Flatpak
# sandboxes (default 10,000): each ~/.var/app/<id> holds a cache folder with
# a few caches (one a program keeps), a config and a data folder, as an
# application leaves them. For timing a preview over many sandboxes
# (bench/scan-home, or the program itself with HOME=DIR).
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: make-sandbox-home.sh DIR [COUNT]" >&2
  exit 2
fi
dir=$1
count=${2:-10000}
case $count in
  '' | *[!0-9]*) echo "COUNT must be a whole number" >&2; exit 2 ;;
esac
if [ -e "$dir" ]; then
  echo "$dir already exists; choose a new folder" >&2
  exit 1
fi

# One interpreter for every folder: starting a program per folder would take
# longer than the preview being timed.
python3 - "$dir" "$count" <<'PY'
import os, sys
home, count = sys.argv[1], int(sys.argv[2])
os.makedirs(os.path.join(home, ".cache"))
for i in range(count):
    app = os.path.join(home, ".var/app/org.example.App%d" % i)
    for folder, name, text in (("cache/fontconfig", "cache-1", "x"), ("cache/mesa_shader_cache/0a", "entry", "xy"),
                               ("cache/huggingface/hub", "model", "xyz"), ("config", None, None), ("data", None, None)):
        os.makedirs(os.path.join(app, folder))
        if name:
            with open(os.path.join(app, folder, name), "w") as f:
                f.write(text)
PY
