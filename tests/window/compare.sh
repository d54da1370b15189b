#!/usr/bin/env bash
# Compares the package the road wrote (under the program folder PROG: the output build folder
# "Data" and the export folder "Export") with the expected files listed in EXPECTED/files.
#
# Each line of that list is TAB-separated: a kind, a path below PROG and, for some kinds, a second
# path. The random names of pages and pictures stand there, and in the expected texts, as
# RANDOM01, RANDOM02, ... in the order in which they first appear in the files of the list.
#   unicode  PATH         a UTF-16 text with its byte order mark, equal to EXPECTED/PATH (kept
#                         as UTF-8) once its random names are replaced
#   copy     PATH SOURCE  byte for byte the file SOURCE below PROG
#   same     PATH OTHER   byte for byte the package's file OTHER
# The package holds exactly the listed files. With --write, the expected texts are written from
# the package instead (the list itself is kept by hand).
#
# Usage: tests/window/compare.sh [--write] EXPECTED PROG
set -uo pipefail
write=0
[ "${1:-}" = "--write" ] && { write=1; shift; }
expected="${1:?usage: compare.sh [--write] EXPECTED PROG}"
prog="${2:?usage: compare.sh [--write] EXPECTED PROG}"

declare -A realName=() placeholder=()
names=0
faults=0
fault() {
  echo "package: $*" >&2
  faults=$((faults + 1))
}

# Gives every random name in the text on stdin that has none yet the next placeholder.
learn() {
  local n
  for n in $(grep -oE '[0-9A-Y]{14}'); do
    if [ -z "${placeholder[$n]:-}" ]; then
      names=$((names + 1))
      placeholder[$n]="$(printf 'RANDOM%02d' "$names")"
      realName[${placeholder[$n]}]="$n"
    fi
  done
}

# The text on stdin with its random names replaced by their placeholders.
masked() {
  local script="" n
  for n in "${!placeholder[@]}"; do script+="s/$n/${placeholder[$n]}/g;"; done
  sed -e "$script"
}

# A listed path with its placeholders replaced by the names they stand for.
real_path() {
  local path="$1" p
  for p in "${!realName[@]}"; do path="${path//$p/${realName[$p]}}"; done
  if [[ "$path" =~ RANDOM[0-9][0-9] ]]; then
    fault "$1: ${BASH_REMATCH[0]} stands for no name met in the files listed before it"
    return 1
  fi
  printf '%s' "$path"
}

unicode_text() { tail -c +3 "$1" | iconv -f UTF-16LE -t UTF-8; }

listed=()
while IFS=$'\t' read -r kind path other; do
  case "$kind" in '' | '#'*) continue ;; esac
  listed+=("$path")
  actual="$(real_path "$path")" || continue
  if [ ! -f "$prog/$actual" ]; then
    fault "$path is missing"
    continue
  fi
  case "$kind" in
    unicode)
      if ! head -c 2 "$prog/$actual" | cmp -s - <(printf '\xff\xfe'); then
        fault "$path does not begin with the byte order mark FF FE"
        continue
      fi
      text="$(unicode_text "$prog/$actual" && echo .)" || {
        fault "$path is no UTF-16 text"
        continue
      }
      learn <<<"$text"
      if [ $write = 1 ]; then
        mkdir -p "$(dirname "$expected/$path")"
        printf '%s' "${text%.}" | masked >"$expected/$path"
      elif ! printf '%s' "${text%.}" | masked | cmp -s - "$expected/$path"; then
        fault "$path differs from the expected text (- expected, + written):"
        printf '%s' "${text%.}" | masked | diff -u "$expected/$path" - | tail -n +3 | head -n 20 >&2
      fi
      ;;
    copy | same)
      source="$other"
      [ "$kind" = same ] && { source="$(real_path "$other")" || continue; }
      cmp -s "$prog/$actual" "$prog/$source" || fault "$path is not the same as $other"
      ;;
    *) fault "unknown kind \"$kind\" in the list" ;;
  esac
done <"$expected/files"

# Nothing more and nothing less than the list.
while IFS= read -r -d '' file; do
  rel="${file#"$prog"/}"
  shown="$(masked <<<"$rel")"
  found=0
  for path in "${listed[@]}"; do [ "$path" = "$shown" ] && found=1 && break; done
  [ $found = 1 ] || fault "$shown is not expected"
done < <(find "$prog/Data" "$prog/Export" -type f -print0 2>/dev/null | sort -z)

[ $faults = 0 ] || {
  echo "package: $faults difference(s) from $expected" >&2
  exit 1
}
