#!/usr/bin/env bash
# A case whose diagram scene (type 3) was saved before SVG diagrams existed (the rendering
# library's fixture legacy-case.qtv), opened by embrix on a virtual X display as a user opens it:
# the started program converts the scene through libplotvane.so; Ctrl+S, pressed through the X
# server, writes the case, and the scene's SVG text in the written file is an SVG diagram
# (XmlUtil::IsXmlSVGDiagram, through case_probe) that rsvg-convert renders.
# Usage: legacy_scene_road.sh <embrix> <case_probe> <plotvane fixture folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?embrix}
probe=${2:?case_probe}
fixtures=${3:?plotvane fixtures}
shots=${4:?shots folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool xwininfo import rsvg-convert identify

[[ -f "$fixtures/legacy-case.qtv" ]] || fail "no $fixtures/legacy-case.qtv"
rm -rf "$shots"
mkdir -p "$shots"
# Display numbers 691-720: a range no other test uses (see start_xvfb in lib.sh).
start_xvfb "$shots" 691 720 -dpi 96 -screen 0 1440x900x24
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$shots/xvfb.log")"
start_twm "$shots"
trap 'kill "$wm" "$xvfb" 2>/dev/null; wait "$wm" "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT

build=$(cd "$(dirname "$(realpath "$exe")")/.." && pwd)
program="$root/program"
link_program_folder "$build" "$program"
case_file="$root/cases/Legacy case.qtv"
mkdir -p "$root/cases"
cp "$fixtures/legacy-case.qtv" "$case_file"
! "$probe" "$root/probe-before" svg "$case_file" >/dev/null 2>&1 ||
  fail "the fixture's scene holds SVG text before the program opened it"

home="$root/home"
start_embrix_on_case "$program" "$home" "$case_file" "$shots" 120
trap 'kill "$pid" "$wm" "$xvfb" 2>/dev/null; wait "$pid" "$wm" "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
wait_frame_window "$home" "$shots" '^Legacy case.* - Pyrelta '
grep -q "Converted legacy diagram to svg" "$log" || fail "the scene was not converted on open"
import -window root "$shots/legacy-case-opened.png"

# Ctrl+S through the X server to the frame's window writes the case.
before=$(cksum <"$case_file")
xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+s
for _ in $(seq 100); do
  [[ "$(cksum <"$case_file")" != "$before" ]] && break
  sleep 0.1
done
[[ "$(cksum <"$case_file")" != "$before" ]] || fail "Ctrl+S did not write the case"
sleep 1
cp "$case_file" "$root/saved.qtv"

result=$("$probe" "$root/probe" svg "$root/saved.qtv") || fail "case_probe: $result"
grep -q "kind 3" <<<"$result" || fail "the converted scene is not the type 3 scene: $result"
grep -qx "diagram ok" <<<"$result" || fail "the stored SVG text is no SVG diagram: $result"
rsvg-convert "$root/probe/scene.svg" -o "$shots/legacy-scene.png" ||
  fail "rsvg-convert refused the stored SVG text"
[[ "$(identify -format %m "$shots/legacy-scene.png")" == PNG ]] || fail "rsvg-convert wrote no PNG"
cp "$root/probe/scene.svg" "$shots/legacy-scene.svg"
echo "legacy scene converted on open, saved and rendered"
