#!/usr/bin/env bash
# A case whose form shows two SVG diagrams, opened by embrix on a virtual X display: the frame
# gets a hidden editor view per diagram (window ids 59652 and 59653) whose pages start in that
# order (the legacy drawing among them converted to SVG on open), and the case opens on the
# first diagram in the editor page. A rectangle drawn with the
# mouse through the X server marks the case modified; Ctrl+S stores the diagram and writes the
# case; the saved diagram is an SVG diagram (XmlUtil::IsXmlSVGDiagram) holding the new
# rectangle that rsvg-convert renders, and the case's streams list in olefile. The unchanged
# diagram makes no store call on that save. Then, with a packed page that never answers a store
# (silent_page/), Save waits, shows its progress, is refused with the context logged, and the
# file stays byte for byte as it was.
# Usage: svg_editor_road.sh <embrix> <diagram_case> <python3> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?embrix}
probe=${2:?diagram_case}
python=${3:?python3}
shots=${4:?shots folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool xwininfo import rsvg-convert identify
need_olefile "$python"

# Display numbers 721-740: a range no other test uses (see start_xvfb in lib.sh).
start_diagram_case_roads "$probe" "$shots" 721 740
# Both pages start, the lower window id first, the second once the first has loaded.
wait_log_count "Starting the editor of diagram" 2 300
in_order "Starting the editor of diagram 1 (window 59652)" \
  "Starting the editor of diagram 3 (window 59653)"
sleep 3
import -window root "$shots/host-editor-opened.png"
# RIRA > Basic Shapes > Rectangle, then a drag on the canvas.
xdotool mousemove 141 85 click 1
sleep 0.5
xdotool mousemove 1129 145 click 1
sleep 0.5
xdotool mousemove 1389 218 click 1
sleep 0.5
xdotool mousemove 700 450 mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((700 + step * 25)) $((450 + step * 18))
  sleep 0.05
done
xdotool mouseup 1
sleep 1
import -window root "$shots/host-shape-drawn.png"

# Ctrl+S in the page: the page hands the key on, the frame's accelerator saves; the changed
# diagram is stored first, the unchanged one is not asked for.
before=$(cksum <"$case_file")
xdotool key --window "$window" ctrl+s
for _ in $(seq 100); do
  [[ "$(cksum <"$case_file")" != "$before" ]] && break
  sleep 0.1
done
[[ "$(cksum <"$case_file")" != "$before" ]] || fail "Ctrl+S did not write the case"
sleep 1
cp "$log" "$shots/embrix.log"
(($(grep -c "storeDiagram (.*) awaits store" "$log") == 1)) ||
  fail "expected exactly one store call, for the changed diagram"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

cp "$case_file" "$root/saved.qtv"
result=$("$probe" "$root/probe" svgs "$root/saved.qtv") || fail "diagram_case: $result"
# Site is the workbook's first scene, Overview its third.
grep -qx "scene-1 diagram ok" <<<"$result" || fail "the stored Site is no SVG diagram: $result"
grep -qx "scene-3 diagram ok" <<<"$result" || fail "Overview is no SVG diagram: $result"
(($(grep -o "<rect" "$root/probe/scene-1.svg" | wc -l) == 2)) ||
  fail "the drawn rectangle was not saved"
grep -q "Converted legacy diagram to svg" "$shots/embrix.log" ||
  fail "the legacy Overview was not converted on open"
cp "$root/probe/scene-1.svg" "$shots/site-saved.svg"
rsvg-convert "$root/probe/scene-1.svg" -o "$shots/host-site-saved.png" ||
  fail "rsvg-convert refused the stored Site"
[[ "$(identify -format %m "$shots/host-site-saved.png")" == PNG ]] || fail "rsvg-convert wrote no PNG"
streams=$("$python" -c 'import olefile, sys
ole = olefile.OleFileIO(sys.argv[1])
for entry in ole.listdir():
    print("/".join(entry))' "$root/saved.qtv") || fail "olefile refused the saved case"
grep -q . <<<"$streams" || fail "olefile lists no streams"
printf '%s\n' "$streams" >"$shots/streams.txt"

# A page that never answers a store: Save is refused with the context logged, and the file
# stays byte for byte as it was. The rest of web/ is packed with it: without the rasterizer's
# page the start-up stops.
web="$root/silent-web"
mkdir -p "$web"
cp -r "$(dirname "$0")/../../web/." "$web/"
rm -rf "$web/tests" "$web/README.md"
cp "$(dirname "$0")/silent_page/"* "$web/"
rm "$program/System/editor_resource_prod.db"
"$build/bin/pack_web_resources" "$web" "$program/System/editor_resource_prod.db" ||
  fail "the silent page was not packed"
cp "$root/saved.qtv" "$case_file"
home2="$root/home2"
start_embrix_on_case "$program" "$home2" "$case_file" "$shots" 150
wait_frame_window "$home2" "$shots" '^Diagrams.* - Pyrelta '
for _ in $(seq 100); do
  (($(grep -c "Starting the editor of diagram" "$log") >= 2)) && break
  sleep 0.1
done
sleep 2
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" ctrl+s
sleep 3
import -window root "$shots/host-slow-store.png"
# Both diagrams changed, each store waits 20 s for its answer.
for _ in $(seq 600); do
  grep -q "Save refused" "$log" && break
  sleep 0.1
done
sleep 1
import -window root "$shots/host-store-refused.png"
cp "$log" "$shots/embrix-silent.log"
grep -q "In context: StoreAllDiagrams StoreDiagram failed" "$log" || fail "no failed store logged"
grep -q "Save refused: a diagram could not be stored" "$log" || fail "the save was not refused"
cmp "$case_file" "$root/saved.qtv" || fail "the refused save changed the file"
echo "diagrams edited, stored and saved; a store that fails refuses the save"
