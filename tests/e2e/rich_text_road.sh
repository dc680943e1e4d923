#!/usr/bin/env bash
# A form's rich-text item edited in the running program on a virtual X display with twm and a
# default printer of a CUPS scheduler of the test's own (the item's picture on the form is made
# for the default printer), input through the X server:
#  1. the fixture case: a form holding the rich-text item "Narrative";
#  2. first start: a click into the item's viewport opens the rich-text view, the typed text shows
#     there, the form opened again holds it as RTF in one step and shows it; the case is saved;
#  3. second start on the saved case: the item holds the text and its view shows it.
# Pictures of the view, the form and the reopened view go to the shots folder.
# Usage: rich_text_road.sh <rich_text_road> <private-cupsd script> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify cupsd lpadmin
cupsd_script=${2:?private-cupsd script}
cups="$root/cups"
server=$(bash "$cupsd_script" start "$cups" narrative-printer | tail -n 1) ||
  fail "the private CUPS scheduler did not start"
export CUPS_SERVER="$server"
unset PRINTER LPDEST
start_editor_roads "${1:?rich_text_road}" "${3:?build folder}" "${4:?shots folder}" 1521 1550 \
  "Narrative case.qtv"
trap 'kill "$wm" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; bash "$cupsd_script" stop "$cups"; rm -rf "$root"' EXIT

run_editor_road edit
for line in "form entry Incident page" "rich-text view Narrative" "typed Officer Lane" \
  "stored Officer Lane arrived at the gate" "shown on the form" "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
run_editor_road reopen
grep -q "^reopened Officer Lane arrived at the gate$" <<<"$out" || fail "no reopened line: $out"

expect_pictures "$shots" rich-text-view rich-text-form rich-text-reopened
echo "the rich-text road ran end to end; pictures in $shots"
