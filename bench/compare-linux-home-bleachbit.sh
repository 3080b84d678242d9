#!/usr/bin/env bash
# What BleachBit (Debian's bleachbit package) would delete in a Linux
# desktop's home made by bench/make-linux-home.sh, measured as
# bench/compare-linux-home.sh measures the program: the share of the table's
# locations' file bytes (allocated) it lists, and the files it lists that lie
# outside those locations or are the user data kept inside them.
#
# It previews only (bleachbit --preview); BleachBit writes its settings into
# the home's ~/.config/bleachbit, so give it a home of its own. The options
# are every cleaner option whose name says cache, log, temporary files or
# crash reports, less the chat logs and the deep scan (71 in BleachBit 4.4.2).
#
# usage: bench/compare-linux-home-bleachbit.sh [--wide] DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/linux-home-common.sh"

read_home_arguments compare-linux-home-bleachbit.sh "$@"
for tool in bleachbit python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install bleachbit)" >&2; exit 1; }
done

mapfile -t options < <(HOME=$home bleachbit --list-cleaners 2>/dev/null \
  | grep -Ei 'cache|log|tmp|temp|crash' | grep -Ev 'chat_logs|^deepscan\.')
listed=$(mktemp)
trap 'rm -f "$listed"' EXIT
start=$(date +%s.%N)
(cd "$home" && HOME=$home bleachbit --preview "${options[@]}" 2>/dev/null) >"$listed"
end=$(date +%s.%N)

echo "home: $home"
echo "load: $(uptime | sed 's/.*load average: //')"
echo "bleachbit $(bleachbit --version 2>/dev/null | sed -n 's/^BleachBit version //p') with ${#options[@]} options," \
  "preview in $(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }') s"

printf '%s\n' "${table_locations[@]}" >"$listed.table"
printf '%s\n' "${other_locations[@]}" >"$listed.others"
printf '%s\n' "${kept[@]}" >"$listed.kept"
trap 'rm -f "$listed" "$listed.table" "$listed.others" "$listed.kept"' EXIT
python3 - "$home" "$listed" "$listed.table" "$listed.others" "$listed.kept" <<'PY'
import os, stat, sys
home, listed, table, others, kept = sys.argv[1:]
def places(path):
    with open(path) as f:
        return [os.path.join(home, line.rstrip("\n")) for line in f if line.strip()]
table, others, kept = places(table), places(others), places(kept)
def inside(path, folders):
    return any(path == f or path.startswith(f + "/") for f in folders)
def allocated(path):
    return os.lstat(path).st_blocks * 512
# The table's files, as the program's comparison counts them.
table_bytes = 0
for place in table:
    if not os.path.lexists(place):
        continue
    for root, dirs, files in os.walk(place) if os.path.isdir(place) and not os.path.islink(place) else [(os.path.dirname(place), [], [os.path.basename(place)])]:
        for name in files:
            path = os.path.join(root, name)
            if stat.S_ISREG(os.lstat(path).st_mode) and not inside(path, kept):
                table_bytes += allocated(path)
found = found_others = 0
user_files = []
kept_files = []
with open(listed) as f:
    for line in f:
        if not line.startswith("Delete "):
            continue
        # It writes some paths with a doubled "/" (".../profile//minidumps/...").
        path = os.path.normpath(line.rstrip("\n").split(" ", 2)[2])
        # Its system options list /tmp and /var/log too: only the home counts.
        if not path.startswith(home + "/"):
            continue
        if not os.path.lexists(path) or not stat.S_ISREG(os.lstat(path).st_mode):
            continue
        if inside(path, kept):
            kept_files.append(path)
        elif inside(path, table):
            found += allocated(path)
        elif inside(path, others):
            found_others += allocated(path)
        else:
            user_files.append(path)
print(f"files_allocated_table={table_bytes} found_table={found} coverage_of_files={found / table_bytes:.4f} "
      f"found_others={found_others}")
print(f"listed_outside_files={len(user_files)} listed_kept_files={len(kept_files)}")
for path in (user_files + kept_files)[:20]:
    print("  " + os.path.relpath(path, home))
PY
