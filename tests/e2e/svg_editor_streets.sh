#!/usr/bin/env bash
# The editor page's street tools in the running program, input through the X server as a person
# gives it: the fixture case opens on its first diagram in the editor page; RIRA > Street Tools >
# Straight, a click and a double click on the canvas draw a street; Street Tools > Crosswalk and
# a click on the street lay a crosswalk across it; Ctrl+S stores the diagram and writes the case.
# The stored diagram is an SVG diagram (XmlUtil::IsXmlSVGDiagram) holding the street over its
# surface and the crosswalk, and rsvg-convert renders it. Pictures go to the shots folder.
# Usage: svg_editor_streets.sh <embrix> <diagram_case> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?embrix}
probe=${2:?diagram_case}
shots=${3:?shots folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool import rsvg-convert identify

rm -rf "$shots"
mkdir -p "$shots"
# Display numbers 1451-1470: a range no other test uses (see start_xvfb in lib.sh).
start_xvfb "$shots" 1451 1470 -dpi 96 -screen 0 1440x900x24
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

home="$root/home"
start_embrix_on_case "$program" "$home" "$case_file" "$shots" 150
trap 'kill "$pid" "$wm" "$xvfb" 2>/dev/null; wait "$pid" "$wm" "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
wait_frame_window "$home" "$shots" '^Diagrams.* - Pyrelta '
for _ in $(seq 300); do
  (($(grep -c "Starting the editor of diagram" "$log") >= 2)) && break
  sleep 0.1
done
sleep 3

# RIRA > Street Tools > Straight; a click, then a double click ends the centre line.
xdotool mousemove 141 85 click 1
sleep 0.5
xdotool mousemove 937 145 click 1
sleep 0.5
xdotool mousemove 865 223 click 1
sleep 0.5
xdotool mousemove 420 560 click 1
sleep 0.3
xdotool mousemove 760 560
sleep 0.2
xdotool mousemove 1000 560 click --repeat 2 --delay 80 1
sleep 1
import -window root "$shots/host-street-drawn.png"
# Street Tools > Crosswalk, a click on the street lays it across.
xdotool mousemove 937 145 click 1
sleep 0.5
xdotool mousemove 1148 223 click 1
sleep 0.5
xdotool mousemove 700 560 click 1
sleep 1
import -window root "$shots/host-crosswalk-laid.png"

before=$(cksum <"$case_file")
xdotool key --window "$window" ctrl+s
for _ in $(seq 100); do
  [[ "$(cksum <"$case_file")" != "$before" ]] && break
  sleep 0.1
done
[[ "$(cksum <"$case_file")" != "$before" ]] || fail "Ctrl+S did not write the case"
sleep 1
cp "$log" "$shots/embrix.log"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

result=$("$probe" "$root/probe" svgs "$case_file") || fail "diagram_case: $result"
grep -qx "scene-1 diagram ok" <<<"$result" || fail "the stored Site is no SVG diagram: $result"
svg="$root/probe/scene-1.svg"
cp "$svg" "$shots/site-saved.svg"
(($(grep -c 'trv-agent="street"' "$svg") == 1)) || fail "no street was stored"
grep -q 'trv-agent="streetSurface"' "$svg" || fail "the street has no surface"
(($(grep -c 'trv-agent="crosswalk"' "$svg") == 1)) || fail "no crosswalk was stored"
grep -q 'bsnapToStreet="true"' "$svg" || fail "the crosswalk was not laid across the street"
rsvg-convert "$svg" -o "$shots/host-site-saved.png" || fail "rsvg-convert refused the stored Site"
[[ "$(identify -format %m "$shots/host-site-saved.png")" == PNG ]] || fail "rsvg-convert wrote no PNG"
echo "a street and a crosswalk drawn in the editor page, stored and saved"
