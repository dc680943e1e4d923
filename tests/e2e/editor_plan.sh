#!/usr/bin/env bash
# A floor plan made from a polygon in the legacy drawing editor of the running program, with input
# through the X server as a person gives it: on a virtual X display with a window manager, the
# fixture case's sketch of an L-shaped polygon opens in the legacy editor; a click on its edge
# selects it, "Convert to a Structure" makes it a structure of six walls, the arrow keys nudge it
# and Rotate Left 90 turns it, each one action that Undo and Redo take back and forth; the case is
# saved. A second run of the program opens the saved case and finds the structure.
# Pictures after the conversion, the turn and the reopening go to the shots folder.
# Usage: editor_plan.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?editor_road}
build=$(realpath "${2:?build folder}")
shots=${3:?shots folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify

rm -rf "$shots"
mkdir -p "$shots"
start_xvfb "$shots" 631 660 -dpi 96 -screen 0 1440x900x24
trap 'kill "$wm" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
wm=""
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$shots/xvfb.log")"
start_twm "$shots"

# The program folder: the build tree's, with a Forms folder of its own.
program="$root/program"
link_program_folder "$build" "$program"

case_file="$root/cases/Plan case.qtv"
"$exe" setup "$program/Forms" "$case_file" plan || fail "the fixture case was not written"
[[ -s "$case_file" ]] || fail "no fixture case at $case_file"

home="$root/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"

# Runs one road of editor_road on the case: its output in $out.
run_road() {
  local road=$1 rc=0
  out=$(env -u WAYLAND_DISPLAY -u PYRELTA_EXIT_WHEN_SHOWN DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    PYRELTA_PROGRAM_DIR="$program" HOME="$home" XDG_CONFIG_HOME="$home" \
    XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
    XDG_DOCUMENTS_DIR="$home/Documents" \
    timeout 90 "$exe" "$road" "$case_file" "$shots" </dev/null 2>"$root/$road.stderr") || rc=$?
  cp "$root/$road.stderr" "$shots/"
  printf '%s\n' "$out" >"$shots/$road.stdout"
  ((rc == 0)) || fail "the $road road exited $rc: $(tail -n 20 "$root/$road.stderr")"
}

run_road plan
for line in "structure walls 6:" "nudged " "turned " "undone and redone" "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
turned=$(grep "^turned " <<<"$out")
run_road reopen-plan
reopened=$(grep "^reopened structure walls 6:" <<<"$out") || fail "no structure after the reopening: $out"
[[ "${reopened#reopened structure walls 6:}" == "${turned#turned}" ]] ||
  fail "the reopened walls differ: $reopened, saved $turned"
log=$(ls -t "$home/Pyrelta 8.0/logs"/*.log 2>/dev/null | head -n 1 || true)
[[ -n "$log" ]] || fail "no log of the runs"
cp "$log" "$shots/plan.log"
grep -q "converting into a structure" "$log" && fail "the conversion is not available: $log"

for shot in plan-before plan-converted plan-turned plan-reopened; do
  [[ -s "$shots/$shot.png" ]] || fail "no $shots/$shot.png"
  colours=$(identify -format %k "$shots/$shot.png") || fail "identify cannot read $shot.png"
  ((colours >= 16)) || fail "$shot.png looks blank ($colours colours)"
done
echo "the plan road ran end to end; pictures in $shots"
