#!/usr/bin/env bash
# Template editing from the diagram editor page on a virtual X display: a case of two SVG
# diagrams opens in the editor page, whose template panel lists the three templates of the
# examples folder. Delete (answered Yes) removes the template's file and row and the panel lists
# two; Properties opens the Edit Template Properties dialog (photographed), a new group added
# there and OK write the group into the file and the row; Edit opens the template's diagram in a
# frame of its own.
# Usage: svg_editor_templates.sh <embrix> <diagram_case> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?embrix}
probe=${2:?diagram_case}
shots=${3:?shots folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool xwininfo import sqlite3 xmllint

rm -rf "$shots"
mkdir -p "$shots"
# Display numbers 1751-1780: a range no other test uses (see start_xvfb in lib.sh).
start_xvfb "$shots" 1751 1780 -dpi 96 -screen 0 1440x900x24
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$shots/xvfb.log")"
start_twm "$shots"
trap 'kill "$wm" "$xvfb" 2>/dev/null; wait "$wm" "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT

build=$(cd "$(dirname "$(realpath "$exe")")/.." && pwd)
program="$root/program"
link_program_folder "$build" "$program"
cp "$build/Forms/"* "$program/Forms/"
mkdir -p "$root/probe/Forms" "$root/cases"
cp "$build/Forms/"* "$root/probe/Forms/"
case_file="$root/cases/Diagrams.qtv"
"$probe" "$root/probe" write "$case_file" || fail "the fixture case was not written"

# Three templates in the examples folder of the per-user data folder.
home="$root/home"
data="$home/Pyrelta 8.0"
examples="$data/System/Templates/Data/en-US"
mkdir -p "$examples"
for entry in "crossing:Roads" "ramp:Roads" "alley:Streets"; do
  name=${entry%%:*}
  cat >"$examples/$name.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" diagramVersion="1" viewBox="0 0 100 50"><metadata><template sgroup="${entry#*:}" sname="$name" sdescription="The $name" skeywords="$name"/></metadata><g><g data-dojo-attach-point="viewport"><path d="M 10 40 C 30 0 70 80 90 10" stroke="black" fill="none"/></g></g></svg>
SVG
done
db="$data/System/Templates/DB/svgTemplates.db"
rows() { sqlite3 -batch "$db" "SELECT name || ':' || groupName FROM template ORDER BY name" | tr '\n' ' '; }

start_embrix_on_case "$program" "$home" "$case_file" "$shots" 200
trap 'kill "$pid" "$wm" "$xvfb" 2>/dev/null; wait "$pid" "$wm" "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
wait_frame_window "$home" "$shots" '^Diagrams.* - Pyrelta '
for _ in $(seq 300); do
  grep -q "TemplateWorkCallback [0-9]* is finished\." "$log" &&
    (($(grep -c "Starting the editor of diagram" "$log") >= 2)) && break
  sleep 0.1
done
[[ "$(rows)" == "alley:Streets crossing:Roads ramp:Roads " ]] || fail "the catalogue holds: $(rows)"
# The frame at a fixed place, whatever twm chose.
xdotool windowmove --sync "$window" 0 0 2>/dev/null || xdotool windowmove "$window" 0 0
sleep 4
import -window root "$shots/templates-panel.png"
# Screen coordinates of the frame at (0, 0) on the 1440x900 screen; the panel lists alley,
# crossing and ramp.
wait_window() {
  local name=$1 found=""
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1) &&
      [[ -n "$found" ]] && break
    sleep 0.1
  done
  echo "$found"
}

# Delete alley: the question, Yes, then the file and the row are gone and the panel refreshes.
xdotool mousemove 1170 471 click 1
box=$(wait_window '^Pyrelta')
sleep 1
import -window root "$shots/delete-question.png"
[[ -n "$box" ]] || fail "no delete question"
# Yes, the default button.
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus "$box" 2>/dev/null || true
sleep 0.3
xdotool key Return
sleep 3
import -window root "$shots/deleted.png"
[[ ! -e "$examples/alley.svg" ]] || fail "alley.svg is still there"
[[ "$(rows)" == "crossing:Roads ramp:Roads " ]] || fail "after the delete the catalogue holds: $(rows)"

# Properties of crossing (now first in the list): the dialog.
xdotool mousemove 1105 471 click 1
dialog=$(wait_window '^Edit Template Properties$')
sleep 1
import -window root "$shots/properties-dialog.png"
[[ -n "$dialog" ]] || fail "no Edit Template Properties dialog"
# A new group "Bridges" typed, Add Group, OK: the group in the file and in the row. Places are
# the dialog's own (its client area from the template's dialog units).
xdotool mousemove --window "$dialog" 493 335 click 1
xdotool type --delay 50 "Bridges"
xdotool mousemove --window "$dialog" 659 335 click 1
sleep 0.5
import -window root "$shots/properties-group-added.png"
xdotool mousemove --window "$dialog" 568 398 click 1
for _ in $(seq 50); do
  [[ "$(rows)" == "crossing:Bridges ramp:Roads " ]] && break
  sleep 0.1
done
[[ "$(rows)" == "crossing:Bridges ramp:Roads " ]] || fail "after the edit the catalogue holds: $(rows)"
group=$(xmllint --xpath "string(/*[local-name()='svg']/*[local-name()='metadata']/*[local-name()='template']/@sgroup)" \
  "$examples/crossing.svg")
[[ "$group" == Bridges ]] || fail "crossing.svg has the group '$group'"
sleep 2
import -window root "$shots/properties-saved.png"

# Edit of ramp (second in the list): its diagram opens in a frame of its own.
xdotool mousemove 1238 496 click 1
template_window=$(wait_window 'ramp\.svg - Pyrelta ')
sleep 4
import -window root "$shots/template-opened.png"
[[ -n "$template_window" ]] || fail "the template did not open in a frame: $(xdotool search --onlyvisible --name Pyrelta getwindowname %@ 2>/dev/null | tr '\n' '|')"
cp "$log" "$shots/embrix.log"
echo "templates deleted, edited and opened from the editor page"
