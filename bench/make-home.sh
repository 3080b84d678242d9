#!/usr/bin/env bash
# Makes a synthetic home of about FILES regular files (default 200,000) under
# DIR (which must not exist yet), spread over the folders the cleanup targets
# clean by default: application caches and logs, crash reports, Xcode derived
# data, Homebrew, pip, Chrome, npm, Cargo and Gradle caches. Each folder holds
# a few hundred items (folders with subfolders of files, some plain files),
# with file sizes from 0 to about 25 KB. Nothing else is put in the home, so
# `du` over DIR measures the same files a preview measures.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: make-home.sh DIR [FILES]" >&2
  exit 2
fi
dir=$1
count=${2:-200000}
case $count in
  '' | *[!0-9]*) echo "FILES must be a whole number" >&2; exit 2 ;;
esac
if [ -e "$dir" ]; then
  echo "$dir already exists; choose a new folder" >&2
  exit 1
fi

# Every file is a prefix of this text, written with one builtin call: 0 to 6
# blocks of 4 KB and a tail of up to 999 bytes, so files take 0 to 7 blocks.
text=$(printf '%29672s' '')
made=0
# Writes file number $made at $1.
write_file() {
  printf '%s' "${text:0:$(( (made % 7) * 4096 + (made * 131) % 1000 ))}" >"$1"
  made=$((made + 1))
}

# fill ROOT PERCENT ITEMS NAME: PERCENT of the files in ITEMS items named
# NAME<i> directly inside ROOT; every fifth item is a single file, the others
# folders of subfolders with up to 40 files each. The folders are made with
# one mkdir, since starting a program costs more than writing a file.
fill() {
  local root="$dir/$1" share=$(( count * $2 / 100 )) items=$3 name=$4
  local singles=$(( items / 5 ))
  local per_item=$(( (share - singles + items - singles - 1) / (items - singles) )) item left sub file placed=0
  local -a folders=("$root") files=()
  for ((item = 0; item < items && placed < share; item++)); do
    if (( item % 5 == 4 )); then
      files+=("$root/$name$item.dat")
      placed=$((placed + 1))
      continue
    fi
    left=$per_item
    sub=0
    while (( left > 0 && placed < share )); do
      folders+=("$root/$name$item/part$sub")
      for ((file = 0; file < 40 && left > 0 && placed < share; file++)); do
        files+=("$root/$name$item/part$sub/f$file")
        left=$((left - 1))
        placed=$((placed + 1))
      done
      sub=$((sub + 1))
    done
  done
  mkdir -p -- "${folders[@]}"
  for file in "${files[@]}"; do
    write_file "$file"
  done
}

fill "Library/Caches" 38 600 com.example.app
fill "Library/Logs" 8 200 App
fill "Library/Logs/DiagnosticReports" 2 300 report
fill "Library/Developer/Xcode/DerivedData" 15 120 Project-
fill "Library/Caches/Homebrew/downloads" 5 150 bottle
fill "Library/Caches/pip" 5 100 wheel
fill "Library/Caches/Google/Chrome" 5 60 Profile
fill ".npm/_cacache" 12 80 index
fill ".cargo/registry/cache" 5 100 crate
fill ".gradle/caches" 5 100 module
echo "made $made files under $dir"
