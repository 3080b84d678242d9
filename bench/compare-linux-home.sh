#!/usr/bin/env bash
# Measures what a preview finds on a Linux desktop's home and what a cleanup
# changes there (bench/make-linux-home.sh makes such a home; the cleanup
# removes its caches, so use a fresh one for every call).
#
#  1. `du -sb` (and `du -sB1`, the allocated bytes the preview counts) over the
#     cleanup targets' Linux locations (bench/linux-home-common.sh);
#  2. a preview through the model (bench/clean-home), and the share of the
#     du bytes it found there (coverage, from its sections other than npm's
#     and Cargo's, whose locations were not new);
#  3. a checksum list of every file outside those locations and the program's
#     own folders, the list of links and of folders, before and after a
#     cleanup of the fresh selection; they must be the same.
#
# With --wide, over a home from make-linux-home.sh --wide: its further
# locations count too, the program is run with XDG_CACHE_HOME at the moved
# cache folder, and the user data inside the locations (wide_kept) is left
# out of what the targets cover and checksummed with the rest.
#
# usage: bench/compare-linux-home.sh [--wide] DIR
# clean-home is taken from build-release/ (a Release build), else build/.
set -euo pipefail
here=$(dirname "$0")
source "$here/compare-common.sh"
source "$here/linux-home-common.sh"

read_home_arguments compare-linux-home.sh "$@"
program=$(find_program clean-home)
require_tools du sha256sum find sort

# Only the kept data that is there, by its full path.
there=()
for location in "${kept[@]}"; do
  [ -e "$home/$location" ] && there+=("$home/$location")
done
kept=("${there[@]}")

present=()
for location in "${table_locations[@]}"; do
  [ -e "$home/$location" ] && present+=("$home/$location")
done
others=()
for location in "${other_locations[@]}"; do
  [ -e "$home/$location" ] && others+=("$home/$location")
done
du_total() { du "$1" -c -- "${@:2}" | tail -1 | cut -f1; }
# The kept user data inside the locations is not what the targets cover.
kept_total() { if [ ${#kept[@]} -eq 0 ]; then echo 0; else du_total "$1" "${kept[@]}"; fi; }
table_apparent=$(($(du_total -sb "${present[@]}") - $(kept_total -sb)))
table_allocated=$(($(du_total -sB1 "${present[@]}") - $(kept_total -sB1)))
all_apparent=$(($(du_total -sb "${present[@]}" "${others[@]}") - $(kept_total -sb)))
# The files alone, as the preview counts them (du also counts the folders).
files_allocated() { find "$@" -type f -printf '%b\n' | awk '{ s += $1 } END { printf "%.0f", s * 512 }'; }
kept_files=0
[ ${#kept[@]} -gt 0 ] && kept_files=$(files_allocated "${kept[@]}")
table_files=$(($(files_allocated "${present[@]}") - kept_files))

# Every file outside the cleaned locations and the program's folders: its
# checksum; every link: its target; every folder: its name.
snapshot() {
  local -a prune=()
  local location
  for location in "${table_locations[@]}" "${other_locations[@]}" "${program_folders[@]}"; do
    prune+=(-path "./$location" -prune -o)
  done
  (
    cd "$home"
    find . "${prune[@]}" -type f -print0 | sort -z | xargs -0 -r sha256sum
    find . "${prune[@]}" -type l -printf 'link %p -> %l\n' | sort
    find . "${prune[@]}" -type d -printf 'folder %p\n' | sort
    for location in "${kept[@]}"; do
      find "./${location#"$home"/}" -type f -print0 | sort -z | xargs -0 -r sha256sum
      find "./${location#"$home"/}" \( -type l -o -type d \) -printf 'kept %y %p\n' | sort
    done
  )
}

echo "home: $home"
echo "load: $(uptime | sed 's/.*load average: //')"
echo "locations: ${#present[@]} of the table's ${#table_locations[@]}, plus ${#others[@]} others; ${#kept[@]} kept inside them"
[ "$wide" = yes ] && echo "XDG_CACHE_HOME=$XDG_CACHE_HOME"
echo "du_sb_table=$table_apparent du_sB1_table=$table_allocated files_allocated_table=$table_files du_sb_with_others=$all_apparent"

before=$(mktemp)
after=$(mktemp)
trap 'rm -f "$before" "$after"' EXIT
snapshot >"$before"

preview=$("$program" preview "$home")
echo "$preview" | sed 's/^/  /'
found_all=$(sed -n 's/^mode=preview .* bytes=\([0-9]*\) .*/\1/p' <<<"$preview")
found_others=$(grep -E '^section="(npm cache|Cargo registry cache)"' <<<"$preview" \
  | sed 's/.* bytes=//' | awk '{ s += $1 } END { printf "%.0f", s }')
found_table=$((found_all - found_others))
awk -v f="$found_table" -v a="$table_apparent" -v b="$table_allocated" -v d="$table_files" -v g="$found_all" \
  -v c="$all_apparent" 'BEGIN { printf "found_table=%d coverage_of_du_sb=%.4f coverage_of_du_sB1=%.4f " \
    "coverage_of_files=%.4f found_all=%d coverage_all_of_du_sb=%.4f\n", f, f / a, f / b, f / d, g, g / c }'

cleanup=$("$program" cleanup "$home")
echo "$cleanup" | sed 's/^/  /'
snapshot >"$after"
# File locations go whole; what is left of the others.
remaining=()
for location in "${present[@]}" "${others[@]}"; do
  [ -e "$location" ] && remaining+=("$location")
done
left=$(($(du_total -sb "${remaining[@]}") - $(kept_total -sb)))
echo "left_in_locations_du_sb=$left kept_du_sb=$(kept_total -sb)"
files=$(grep -vc '^\(link\|folder\|kept\) ' "$before" || true)
changed=$(diff "$before" "$after" | grep -c '^[<>]' || true)
echo "outside_files=$files outside_links=$(grep -c '^link ' "$before" || true) outside_folders=$(grep -c '^folder ' "$before" || true) outside_changed=$changed"
if [ "$changed" -ne 0 ]; then
  diff "$before" "$after" | head -20
  exit 1
fi
