#!/usr/bin/env bash
# The version block the build stores in each program file: readelf shows the section, its fixed
# file version is what embrix --version prints, its string table names the file, and embrix's
# start-up log lists the table it read from its own file.
#   version_section.sh <embrix> <vexslide> <vexslide version> <libplotvane.so> <plotvane version>
set -euo pipefail
embrix=${1:?embrix}
source "$(dirname "$0")/lib.sh"
need_tool readelf

# The section's bytes as hex, from readelf's dump.
section_hex() {
  readelf -x .pyrelta.version "$1" | awk '/^ *0x[0-9a-f]+ /{for (i = 2; i <= 5; ++i) if ($i ~ /^[0-9a-f]+$/) printf "%s", $i}'
}
# The 16-bit little-endian number at byte offset $2 of hex $1.
u16() { echo $((16#${1:$(($2 * 2 + 2)):2}${1:$(($2 * 2)):2})); }
# The fixed file version: root header (6), "VS_VERSION_INFO" and its end (32), padding (2); the
# file version's words follow the signature and structure version.
fixed_version() {
  local hex=$1
  [[ ${hex:80:8} == bd04effe ]] || fail "no fixed part signature in $hex"
  echo "$(u16 "$hex" 50).$(u16 "$hex" 48).$(u16 "$hex" 54).$(u16 "$hex" 52)"
}
# The UTF-16LE hex of an ASCII text.
utf16_hex() { printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n' | sed 's/\(..\)/\100/g'; }
holds_string() { [[ $1 == *"$(utf16_hex "$2")0000"* ]] || fail "$3 does not hold \"$2\""; }

check_file() {
  local file=$1 version=$2 name=$3 hex
  hex=$(section_hex "$file")
  [[ -n $hex ]] || fail "$file has no .pyrelta.version section"
  (($(u16 "$hex" 0) * 2 == ${#hex})) || fail "$file: block length $(u16 "$hex" 0) for ${#hex} hex digits"
  [[ $(fixed_version "$hex") == "$version" ]] || fail "$file carries $(fixed_version "$hex"), not $version"
  holds_string "$hex" "$version" "$file"
  holds_string "$hex" "$name" "$file"
  holds_string "$hex" "040904b0" "$file"
}

run "$root/version" env -u PYRELTA_PROGRAM_DIR "$embrix" --version
((rc == 0)) || fail "--version exited $rc"
printed=${out##*Version: }
[[ $printed =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $out"
check_file "$embrix" "$printed" embrix
grep -q "FileVersion = $printed" "$log" || fail "the start-up log lacks FileVersion = $printed"
grep -q "OriginalFilename = embrix" "$log" || fail "the start-up log lacks OriginalFilename"

check_file "${2:?vexslide}" "${3:?version}" vexslide
check_file "${4:?libplotvane.so}" "${5:?version}" libplotvane.so
echo "version sections match"
