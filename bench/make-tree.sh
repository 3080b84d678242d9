#!/usr/bin/env bash
# Makes a benchmark tree of COUNT regular files under DIR (which must not exist
# yet): 20 folders of 20 subfolders each, files of varied small sizes, a few
# empty folders and symbolic links. Only shell built-ins write the
# files, so a 200,000-file tree takes a few tens of seconds.
#
# With --one-child the same tree goes one level down, into DIR/only, so the
# folder DIR has a single child that holds all of its space: the shape of a
# home dominated by one cache folder, or of / dominated by /usr.
set -euo pipefail

usage() {
  echo "usage: make-tree.sh [--one-child] DIR COUNT" >&2
  exit 2
}
one_child=false
if [ "${1:-}" = "--one-child" ]; then
  one_child=true
  shift
fi
[ $# -eq 2 ] || usage
dir=$1
count=$2
case $count in
  '' | *[!0-9]*) echo "COUNT must be a whole number" >&2; exit 2 ;;
esac
if [ -e "$dir" ]; then
  echo "$dir already exists; choose a new folder" >&2
  exit 1
fi

mkdir -p -- "$dir"
base=$dir
if $one_child; then
  base=$dir/only
  mkdir -- "$base"
fi
folders=400
per_folder=$(( (count + folders - 1) / folders ))
block=$(printf '%4096s' '')
made=0
for top in $(seq 0 19); do
  for sub in $(seq 0 19); do
    folder="$base/top$top/sub$sub"
    mkdir -p -- "$folder/empty"
    i=0
    while [ $i -lt $per_folder ] && [ $made -lt "$count" ]; do
      # Sizes from 0 to about 24 KB, so files take 0 to 6 blocks.
      blocks=$(( made % 7 ))
      tail=$(( (made * 131) % 1000 ))
      {
        for ((b = 0; b < blocks; b++)); do printf '%s' "$block"; done
        printf '%*s' "$tail" ''
      } >"$folder/file$i.dat"
      i=$((i + 1))
      made=$((made + 1))
    done
    ln -s "../sub$sub" "$folder/link-to-self"
  done
done
echo "made $made files under $base"
