#!/usr/bin/env bash
# Pictures in the legacy drawing editor of the running program, with input through the X server
# as a person gives it: on a virtual X display with a window manager, the fixture case's sketch
# opens in the legacy editor, a PNG held on the X clipboard by another process is pasted, and the
# picture and then the sketch's rectangle are pressed, dragged and released with xdotool; each
# drag is one action that one Undo takes back, and the case is saved.
# Pictures after the paste and after each drag go to the shots folder.
# Usage: editor_pictures.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?editor_road}
build=$(realpath "${2:?build folder}")
shots=${3:?shots folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify

rm -rf "$shots"
mkdir -p "$shots"
start_xvfb "$shots" 421 450 -dpi 96 -screen 0 1440x900x24
trap 'kill "$wm" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
wm=""
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$shots/xvfb.log")"
start_twm "$shots"

# The program folder: the build tree's, with a Forms folder of its own.
program="$root/program"
mkdir -p "$program/Forms" "$program/System"
for entry in bin Locale Img web opt.ini; do
  [[ -e "$build/$entry" ]] && ln -s "$build/$entry" "$program/$entry"
done
for entry in "$build/System"/*; do
  ln -s "$entry" "$program/System/"
done

case_file="$root/cases/Picture case.qtv"
"$exe" setup "$program/Forms" "$case_file" || fail "the fixture case was not written"
[[ -s "$case_file" ]] || fail "no fixture case at $case_file"

home="$root/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"

rc=0
out=$(env -u WAYLAND_DISPLAY -u PYRELTA_EXIT_WHEN_SHOWN DISPLAY="$display" QT_QPA_PLATFORM=xcb \
  PYRELTA_PROGRAM_DIR="$program" HOME="$home" XDG_CONFIG_HOME="$home" \
  XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
  XDG_DOCUMENTS_DIR="$home/Documents" \
  timeout 90 "$exe" pictures "$case_file" "$shots" </dev/null 2>"$root/pictures.stderr") || rc=$?
cp "$root/pictures.stderr" "$shots/"
printf '%s\n' "$out" >"$shots/pictures.stdout"
log=$(ls -t "$home/Pyrelta 8.0/logs"/*.log 2>/dev/null | head -n 1 || true)
[[ -z "$log" ]] || cp "$log" "$shots/pictures.log"
((rc == 0)) || fail "the pictures road exited $rc: $(tail -n 20 "$root/pictures.stderr")"

for line in "pasted picture " "hover cross cursor" "dragged picture " "undone picture " \
  "dragged figure " "undone figure " "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
# The saved sketch: the rectangle and the pasted picture where they were before the drags.
saved=$(grep -x "shapes .*" <<<"$out") || fail "no shapes after the save: $out"
[[ "$saved" == "shapes 2: "* ]] || fail "not the rectangle and the picture: $saved"
pasted=$(sed -n 's/^pasted picture //p' <<<"$out")
[[ "$saved" == *" $pasted"* ]] || fail "the saved picture is not where it was pasted: $saved"
[[ -n "$log" ]] || fail "no log of the run"
grep -q "Pasted 1 picture(s) from image/png" "$log" || fail "the paste is not in the log"
grep -q "No cursor 4117" "$log" && fail "the program found no cursor 4117"

for shot in picture-pasted picture-dragged figure-dragged; do
  [[ -s "$shots/$shot.png" ]] || fail "no $shots/$shot.png"
  colours=$(identify -format %k "$shots/$shot.png") || fail "identify cannot read $shot.png"
  ((colours >= 16)) || fail "$shot.png looks blank ($colours colours)"
done
echo "the pictures road ran end to end ($saved); pictures in $shots"
