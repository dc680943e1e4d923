#!/usr/bin/env bash
# The diagram editor's ribbon on a virtual X display: the case of two SVG diagrams opens on the
# first in the editor page; the ribbon's tabs of the editor are photographed; Export as Image
# opens the image export's save dialog (PNG and JPEG, "Options >>"), whose options dialog is
# photographed; a PNG and a JPEG written through it are read by identify at the chosen size.
# Usage: svg_editor_ribbon.sh <embrix> <diagram_case> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?embrix}
probe=${2:?diagram_case}
shots=${3:?shots folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool xwininfo import identify xclip

# Display numbers 741-760: a range no other test uses (see start_xvfb in lib.sh).
start_diagram_case_roads "$probe" "$shots" 741 760
mkdir -p "$root/out"
wait_log_count "Starting the editor of diagram" 2 300
# The rasterizer's pages are online before an export asks for one.
wait_log_count "Rasterizer instance is online" 2 600
sleep 2
import -window root "$shots/ribbon-opened.png"
# The editor's tabs: MAP, VIEWS and MANAGE.
for tab in "map 256" "views 312" "manage 383"; do
  xdotool mousemove "${tab#* }" 85 click 1
  sleep 1
  import -window root "$shots/ribbon-${tab% *}.png"
done
# MANAGE > Export as Image: the save dialog with its two types and "Options >>".
xdotool mousemove 525 125 click 1
dialog=""
for _ in $(seq 50); do
  dialog=$(xdotool search --onlyvisible --name '^Image Export$' 2>/dev/null | head -n 1) &&
    [[ -n "$dialog" ]] && break
  sleep 0.1
done
sleep 1
import -window root "$shots/export-dialog.png"
[[ -n "$dialog" ]] || fail "no Image Export dialog"
# Options >>: the image export options dialog; OK keeps its values.
xdotool mousemove 948 245 click 1
options=""
for _ in $(seq 50); do
  options=$(xdotool search --onlyvisible --name '^Image Export Options$' 2>/dev/null | head -n 1) &&
    [[ -n "$options" ]] && break
  sleep 0.1
done
sleep 1
import -window root "$shots/export-options.png"
[[ -n "$options" ]] || fail "no Image Export Options dialog"
xdotool key Return
sleep 1
# A PNG written through the dialog.
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool mousemove 643 581 click 1
xdotool type --delay 20 "$root/out/diagram.png"
sleep 0.5
import -window root "$shots/export-typed.png"
xdotool key Return
for _ in $(seq 300); do
  [[ -s "$root/out/diagram.png" ]] && break
  sleep 0.1
done
cp "$log" "$shots/embrix.log"
[[ -s "$root/out/diagram.png" ]] || fail "Export as Image wrote no PNG"
identify -format '%m %w %h\n' "$root/out/diagram.png" | tee "$shots/png.txt"
[[ "$(identify -format %m "$root/out/diagram.png")" == PNG ]] || fail "identify reads no PNG"
cp "$root/out/diagram.png" "$shots/exported.png"
sleep 1
import -window root "$shots/exported-frame.png"
[[ "$(identify -format '%w %h' "$root/out/diagram.png")" == "1200 1200" ]] ||
  fail "the PNG is not of the options' size"

# A JPEG of 800 x 600 chosen in the options dialog.
xdotool mousemove 525 125 click 1
for _ in $(seq 50); do
  dialog=$(xdotool search --onlyvisible --name '^Image Export$' 2>/dev/null | head -n 1) &&
    [[ -n "$dialog" ]] && break
  sleep 0.1
done
sleep 1
# Files of type: the second entry.
xdotool mousemove 643 611 click 1
sleep 0.5
xdotool key Down Return
sleep 0.5
xdotool mousemove 948 245 click 1
for _ in $(seq 50); do
  options=$(xdotool search --onlyvisible --name '^Image Export Options$' 2>/dev/null | head -n 1) &&
    [[ -n "$options" ]] && break
  sleep 0.1
done
sleep 1
xdotool key ctrl+a
xdotool type --delay 20 "800"
xdotool key Tab ctrl+a
xdotool type --delay 20 "600"
sleep 0.5
import -window root "$shots/export-options-jpeg.png"
xdotool key Return
sleep 1
xdotool mousemove 643 581 click 1
xdotool type --delay 20 "$root/out/diagram.jpg"
xdotool key Return
for _ in $(seq 300); do
  [[ -s "$root/out/diagram.jpg" ]] && break
  sleep 0.1
done
cp "$log" "$shots/embrix.log"
[[ -s "$root/out/diagram.jpg" ]] || fail "Export as Image wrote no JPEG"
identify -format '%m %w %h\n' "$root/out/diagram.jpg" | tee "$shots/jpeg.txt"
[[ "$(identify -format '%m %w %h' "$root/out/diagram.jpg")" == "JPEG 800 600" ]] ||
  fail "the JPEG is not of the chosen size"
cp "$root/out/diagram.jpg" "$shots/exported.jpg"

# MANAGE > Copy to Clipboard: the page's picture is the clipboard's only data, a PNG.
sleep 1
xdotool mousemove 948 135 click 1
targets=""
for _ in $(seq 100); do
  targets=$(xclip -o -selection clipboard -t TARGETS 2>/dev/null || true)
  grep -qx "image/png" <<<"$targets" && break
  sleep 0.1
done
printf '%s\n' "$targets" >"$shots/clipboard-targets.txt"
grep -qx "image/png" <<<"$targets" || fail "no picture on the clipboard: $targets"
others=$(grep -v -x -e TARGETS -e TIMESTAMP -e MULTIPLE -e SAVE_TARGETS -e image/png <<<"$targets" || true)
[[ -z "$others" ]] || fail "the clipboard holds more than the picture: $others"
xclip -o -selection clipboard -t image/png >"$shots/clipboard.png"
identify -format '%m %w %h\n' "$shots/clipboard.png" | tee "$shots/clipboard.txt"
[[ "$(identify -format %m "$shots/clipboard.png")" == PNG ]] || fail "the clipboard's picture is no PNG"

# RIRA > Image: a photo chosen in the import prompt goes into the diagram.
convert -size 320x200 gradient:red-blue "$root/photo.jpg" || fail "convert made no photo"
xdotool mousemove 141 85 click 1
sleep 1
import -window root "$shots/ribbon-rira.png"
# The Insert group is collapsed at this width: its button opens it.
xdotool mousemove 1241 143 click 1
sleep 1
import -window root "$shots/ribbon-insert.png"
xdotool mousemove 1249 220 click 1
prompt=""
for _ in $(seq 50); do
  prompt=$(xdotool search --onlyvisible --name '^Import Image$' 2>/dev/null | head -n 1) &&
    [[ -n "$prompt" ]] && break
  sleep 0.1
done
[[ -n "$prompt" ]] || fail "no Import Image prompt"
sleep 1
xdotool type --delay 20 "$root/photo.jpg"
xdotool key Return
sleep 3
import -window root "$shots/photo-imported.png"
# Saved, the diagram holds the picture.
before=$(cksum <"$case_file")
xdotool key --window "$window" ctrl+s
for _ in $(seq 100); do
  [[ "$(cksum <"$case_file")" != "$before" ]] && break
  sleep 0.1
done
[[ "$(cksum <"$case_file")" != "$before" ]] || fail "Ctrl+S did not write the case"
cp "$case_file" "$root/saved.qtv"
"$probe" "$root/probe" svgs "$root/saved.qtv" >/dev/null || fail "diagram_case could not read"
grep -q "<image" "$root/probe/scene-1.svg" || fail "the photo is not in the saved diagram"
grep -q "data:image/jpeg;base64," "$root/probe/scene-1.svg" || fail "the photo is no JPEG data URL"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

# A page that never answers a store (silent_page/, reporting a change once loaded): Export as
# Image stops with the store's error after its wait and writes nothing.
web="$root/silent-web"
mkdir -p "$web"
cp -r "$(dirname "$0")/../../web/." "$web/"
rm -rf "$web/tests" "$web/README.md"
cp "$(dirname "$0")/silent_page/"* "$web/"
rm "$program/System/editor_resource_prod.db"
"$build/bin/pack_web_resources" "$web" "$program/System/editor_resource_prod.db" ||
  fail "the silent page was not packed"
home2="$root/home2"
start_embrix_on_case "$program" "$home2" "$case_file" "$shots" 150
wait_frame_window "$home2" "$shots" '^Diagrams.* - Pyrelta '
wait_log_count "Rasterizer instance is online" 2 600
sleep 2
xdotool mousemove 383 85 click 1
sleep 1
xdotool mousemove 525 125 click 1
for _ in $(seq 50); do
  dialog=$(xdotool search --onlyvisible --name '^Image Export$' 2>/dev/null | head -n 1) &&
    [[ -n "$dialog" ]] && break
  sleep 0.1
done
sleep 1
xdotool mousemove 643 581 click 1
xdotool type --delay 20 "$root/out/stale.png"
xdotool key Return
for _ in $(seq 400); do
  grep -q "In context: doFileExport StoreDiagram failed" "$log" && break
  sleep 0.1
done
sleep 2
import -window root "$shots/export-store-failed.png"
cp "$log" "$shots/embrix-silent.log"
grep -q "In context: doFileExport StoreDiagram failed" "$log" || fail "no failed store logged"
[[ ! -e "$root/out/stale.png" ]] || fail "the export wrote the older diagram"
echo "svg_editor_ribbon: ok"
