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

# Display numbers 1451-1470: a range no other test uses (see start_xvfb in lib.sh).
start_diagram_case_roads "$probe" "$shots" 1451 1470
wait_log_count "Starting the editor of diagram" 2 300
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
