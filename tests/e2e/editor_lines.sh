#!/usr/bin/env bash
# Lines in the legacy drawing editor of the running program, with input through the X server as
# a person gives it: on a virtual X display with a window manager, the fixture case's sketch of
# four lines (a red arrow with a label, an arc with barbed heads, a chain with a barred head, a
# dimension line) opens in the legacy editor and shows them; the arrow is pressed on its outline,
# dragged and released with xdotool, one action that one Undo takes back; the case is saved and
# keeps its four lines where they were.
# Pictures of the lines and of the drag go to the shots folder.
# Usage: editor_lines.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?editor_road}
build=$(realpath "${2:?build folder}")
shots=${3:?shots folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify

rm -rf "$shots"
mkdir -p "$shots"
start_xvfb "$shots" 571 600 -dpi 96 -screen 0 1440x900x24
trap 'kill "$wm" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
wm=""
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$shots/xvfb.log")"
start_twm "$shots"

# The program folder: the build tree's, with a Forms folder of its own.
program="$root/program"
link_program_folder "$build" "$program"

case_file="$root/cases/Lines case.qtv"
"$exe" setup "$program/Forms" "$case_file" lines || fail "the fixture case was not written"
[[ -s "$case_file" ]] || fail "no fixture case at $case_file"

home="$root/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"

rc=0
out=$(env -u WAYLAND_DISPLAY -u PYRELTA_EXIT_WHEN_SHOWN DISPLAY="$display" QT_QPA_PLATFORM=xcb \
  PYRELTA_PROGRAM_DIR="$program" HOME="$home" XDG_CONFIG_HOME="$home" \
  XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
  XDG_DOCUMENTS_DIR="$home/Documents" \
  timeout 90 "$exe" lines "$case_file" "$shots" </dev/null 2>"$root/lines.stderr") || rc=$?
cp "$root/lines.stderr" "$shots/"
printf '%s\n' "$out" >"$shots/lines.stdout"
log=$(ls -t "$home/Pyrelta 8.0/logs"/*.log 2>/dev/null | head -n 1 || true)
[[ -z "$log" ]] || cp "$log" "$shots/lines.log"
((rc == 0)) || fail "the lines road exited $rc: $(tail -n 20 "$root/lines.stderr")"

for line in "line line " "line arc " "line polyarc " "shown arrow " "dragged line " \
  "undone line " "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
# The saved sketch: the four lines where they were before the drag.
saved=$(grep -x "shapes .*" <<<"$out") || fail "no shapes after the save: $out"
[[ "$saved" == "shapes 4: "* ]] || fail "not the four lines: $saved"
while read -r box; do
  [[ "$saved" == *" $box"* ]] || fail "the saved sketch lost the line at $box: $saved"
done < <(sed -n 's/^line [a-z]* //p' <<<"$out")
[[ -n "$log" ]] || fail "no log of the run"
grep -q "linear shape" "$log" && fail "the program still waits for linear shapes: $(grep "linear shape" "$log")"

for shot in lines-shown line-dragged; do
  [[ -s "$shots/$shot.png" ]] || fail "no $shots/$shot.png"
  colours=$(identify -format %k "$shots/$shot.png") || fail "identify cannot read $shot.png"
  ((colours >= 16)) || fail "$shot.png looks blank ($colours colours)"
done
echo "the lines road ran end to end ($saved); pictures in $shots"
