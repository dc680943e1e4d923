#!/usr/bin/env bash
# The legacy drawing editor in the running program on a virtual X display, in annotation mode
# ([ShapeProperties] Annotation=1 in the program's default settings), in a fresh per-user folder
# and a program folder whose Forms folder holds the fixture formset:
#  1. the fixture case: a form with three boxes and a drawing of scene type 9;
#  2. first start on the case: the form in the form entry view, Unprotect reopens it in the
#     legacy editor, a rectangle drawn, moved by a drag and by arrow keys, deleted from the ribbon
#     and with the Delete key, undone and redone, its text typed in the dialog a double click
#     opens, a blend chosen on the property sheet of its context menu's Properties... and
#     undone, the case saved in place;
#  3. second start on the saved case: the same shapes in the form, and the scene-type-9 drawing
#     opens in the legacy editor directly.
# Pictures during the move drag and after the undo go to the shots folder.
# Usage: editor_road.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?editor_road}
build=$(realpath "${2:?build folder}")
shots=${3:?shots folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb identify xdotool

rm -rf "$shots"
mkdir -p "$shots"
start_xvfb "$shots" 271 300 -dpi 96 -screen 0 1440x900x24
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$shots/xvfb.log")"

# The program folder: the build tree's, with a Forms folder of its own and default settings that
# switch annotation mode on.
program="$root/program"
mkdir -p "$program/Forms" "$program/System"
for entry in bin Locale Img web opt.ini; do
  [[ -e "$build/$entry" ]] && ln -s "$build/$entry" "$program/$entry"
done
for entry in "$build/System"/*; do
  [[ "${entry##*/}" == app.install.ini ]] || ln -s "$entry" "$program/System/"
done
{ cat "$build/System/app.install.ini"; printf '[ShapeProperties]\r\nAnnotation=1\r\n'; } \
  >"$program/System/app.install.ini"

case_file="$root/cases/Sketch case.qtv"
"$exe" setup "$program/Forms" "$case_file" || fail "the fixture case was not written"
[[ -s "$case_file" ]] || fail "no fixture case at $case_file"

home="$root/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"

# Runs one road ($1) in the per-user folder; sets out.
road() {
  local rc=0
  out=$(env -u WAYLAND_DISPLAY -u PYRELTA_EXIT_WHEN_SHOWN DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    PYRELTA_PROGRAM_DIR="$program" HOME="$home" XDG_CONFIG_HOME="$home" \
    XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
    XDG_DOCUMENTS_DIR="$home/Documents" \
    timeout 60 "$exe" "$1" "$case_file" "$shots" </dev/null 2>"$root/$1.stderr") || rc=$?
  cp "$root/$1.stderr" "$shots/"
  printf '%s\n' "$out" >"$shots/$1.stdout"
  # The program's log of the run.
  local log
  log=$(ls -t "$home/Pyrelta 8.0/logs"/*.log 2>/dev/null | head -n 1 || true)
  [[ -z "$log" ]] || cp "$log" "$shots/$1.log"
  ((rc == 0)) || fail "the $1 road exited $rc: $(tail -n 20 "$root/$1.stderr")"
}

road edit
grep -qx "form entry Incident page" <<<"$out" || fail "the form did not show in the form entry view: $out"
grep -qx "legacy editor Incident page" <<<"$out" || fail "Unprotect did not show the legacy editor: $out"
grep -qxF "saved $case_file" <<<"$out" || fail "the case was not saved: $out"
grep -q "^line width .* in the properties bar$" <<<"$out" || fail "the properties bar edit: $out"
grep -qx "text dialog: Door" <<<"$out" || fail "the double click's text dialog: $out"
grep -qx "formatted editor: Door 2" <<<"$out" || fail "the formatted text editor: $out"
grep -qx "sheet blend with 2 stops, undone" <<<"$out" || fail "the property sheet's blend: $out"
! grep -E "(shape property pages|style dialog command|text dialog command).*not available" \
  "$shots/edit.log" "$shots/edit.stderr" 2>/dev/null || fail "a dialog command is not available"
! grep -q "Properties bar: not available" "$shots/edit.log" "$shots/edit.stderr" 2>/dev/null ||
  fail "the properties bar is not available"
saved=$(grep -x "shapes .*" <<<"$out") || fail "no shapes after the save: $out"
[[ "$saved" == "shapes 4: "* ]] || fail "not the three boxes and the rectangle: $saved"

road reopen
grep -qx "form entry Incident page" <<<"$out" || fail "the reopened form is not in the form entry view: $out"
reopened=$(grep -x "shapes .*" <<<"$out") || fail "no shapes after the reopen: $out"
[[ "$reopened" == "$saved" ]] || fail "the reopened shapes differ: $reopened, saved $saved"
grep -qx "sketch in the legacy editor" <<<"$out" || fail "the scene-type-9 drawing: $out"

expect_pictures "$shots" editor-move-drag editor-after-undo editor-bar-status editor-bar-panel \
  editor-text-dialog editor-text-formatted editor-sheet-settings editor-sheet-border editor-sheet-interior \
  editor-sheet-text editor-sheet-blend
echo "the editor road ran end to end ($saved); pictures in $shots"
