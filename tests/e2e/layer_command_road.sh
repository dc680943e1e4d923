#!/usr/bin/env bash
# The layer command prompt of the legacy drawing editor in the running program, with keys
# delivered by the X server (xdotool): embrix on a virtual display with twm, started on a case
# whose first scene is a legacy drawing (the editor road's fixture with the drawing first):
#  1. Ctrl+Shift+L opens the prompt "Enter layer command"; Escape cancels it and the layer is
#     handed nothing;
#  2. Ctrl+Shift+L again, a typed command and Enter: the layer gets exactly that text (its
#     console logs "layer command: <text>" and that the console is not available yet).
# A picture of the open prompt goes to the shots folder.
# Usage: layer_command_road.sh <embrix> <editor_road> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?embrix}
fixture=${2:?editor_road}
shots=${3:?shots folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool import

# Display numbers of its own (see start_xvfb in lib.sh).
start_sketch_case_display "$shots" 541 570

home="$root/home"
start_embrix_on_case "$program" "$home" "$case_file" "$shots" 90
wait_frame_window "$home" "$shots" '^Sketch case.* - Pyrelta '

# Ctrl+Shift+L to the frame; sets prompt to the prompt's window.
open_prompt() {
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+shift+l
  prompt=""
  for _ in $(seq 100); do
    prompt=$(xdotool search --onlyvisible --name '^Enter layer command$' 2>/dev/null | head -n 1 ||
      true)
    [[ -n "$prompt" ]] && break
    sleep 0.1
  done
  [[ -n "$prompt" ]] || fail "Ctrl+Shift+L showed no \"Enter layer command\" prompt"
  xdotool windowfocus --sync "$prompt"
}
# Waits until the prompt has gone.
prompt_closed() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Enter layer command$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "$1: the prompt stayed open"
}

open_prompt
xdotool type --delay 50 "never sent"
import -window root "$shots/layer-command-prompt.png" || fail "import failed"
xdotool key Escape
prompt_closed "Escape"
kill -0 "$pid" 2>/dev/null || fail "the program ended after the cancelled prompt"

open_prompt
xdotool type --delay 50 "report name"
xdotool key Return
prompt_closed "Enter"
for _ in $(seq 100); do
  grep -q "layer command: report name" "$log" && break
  sleep 0.1
done
cp "$log" "$shots/embrix.log"
(($(grep -c "layer command: " "$log") == 1)) ||
  fail "not exactly the confirmed text reached the layer: $(grep "layer command: " "$log" || true)"
grep -q "layer command: report name" "$log" || fail "the typed text did not reach the layer"
grep -q "the layer console not available" "$log" || fail "the console's marker is not logged"
[[ -s "$shots/layer-command-prompt.png" ]] || fail "no picture of the prompt"
echo "Ctrl+Shift+L prompted for a layer command; only the confirmed text reached the layer"
