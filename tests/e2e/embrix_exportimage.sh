#!/usr/bin/env bash
# "exportdrawingtoimage" as a process with the program's own rasterizer pool: the case's diagram
# becomes out/Fire12.png, which identify reads as a PNG of the export page's 1200 x 1200 pixels;
# a case that does not load exits with 1706 (the run's code 1702), both messages in the command
# exception log, and writes nothing.
#
# Usage: embrix_exportimage.sh <embrix> <diagram_case>
# Exit 77 (skip) when identify or xmllint is missing; under CI=true that fails.
set -euo pipefail
exe=$(realpath "${1:?embrix}")
probe=${2:?diagram_case}
source "$(dirname "$0")/lib.sh"
need_tool identify xmllint

build=$(cd "$(dirname "$exe")/.." && pwd)
mkdir -p "$root/probe/Forms" "$root/out"
cp "$build/Forms/"* "$root/probe/Forms/"
case_file=$root/Fire12.qtv
"$probe" "$root/probe" markers "$case_file" || fail "the fixture case was not written"

run "$root/home" env -u PYRELTA_PROGRAM_DIR "$exe" exportdrawingtoimage "$case_file" \
  "$root/out/Fire12.png"
((rc == 0)) || fail "exportdrawingtoimage exited $rc: $(cat "$root/home/stderr")"
grep -q "Attempting to create image: " "$log" || fail "the action logged no start"
! grep -q "CDravelinDoc::ExportDiagramsToImages" "$log" ||
  fail "the export logged: $(grep "CDravelinDoc::ExportDiagramsToImages" "$log")"
[[ "$(ls "$root/out")" == "Fire12.png" ]] || fail "the folder holds: $(ls "$root/out")"
got=$(identify -format "%m %w %h" "$root/out/Fire12.png")
[[ "$got" == "PNG 1200 1200" ]] || fail "identify reads $got"

# A case that does not load.
printf 'not a case' >"$root/bad.qtv"
mkdir -p "$root/bad-out"
run "$root/bad" env -u PYRELTA_PROGRAM_DIR "$exe" exportdrawingtoimage "$root/bad.qtv" \
  "$root/bad-out/Fire12.png"
((rc == 1702 % 256)) || fail "the unreadable case exited $rc"
xml="$root/bad/Pyrelta 8.0/logs/CmdException.xml"
[[ -f "$xml" ]] || fail "no $xml"
[[ "$(xmllint --xpath 'string(/CmdException/Code)' "$xml")" == 1706 ]] || fail "$xml: $(cat "$xml")"
messages=$(xmllint --xpath '/CmdException/Messages/Message/text()' "$xml")
[[ "$messages" == "Failed to load workbook from file: $root/bad.qtv"$'\n'?* ]] ||
  fail "the messages are: $messages"
(($(wc -l <<<"$messages") >= 3)) || fail "the load error is not the second message: $messages"
[[ -z "$(ls "$root/bad-out")" ]] || fail "the unreadable case wrote: $(ls "$root/bad-out")"
