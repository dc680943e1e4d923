#!/usr/bin/env bash
# The drawing command prompt of the legacy drawing editor in the running program, with keys
# delivered by the X server (xdotool): embrix on a virtual display with twm, started on a case
# whose first scene is a legacy drawing (the editor road's fixture with the drawing first):
#  1. Ctrl+Shift+D opens the prompt "Enter drawing command"; a word it does not know and Enter
#     close it and nothing is shown;
#  2. "?Scale" and Enter: a message box shows the drawing's scale description;
#  3. "addlayer:Evidence" and Enter: the message box says the layer was added and the case must
#     be reopened.
# Pictures of the open prompt and of both message boxes go to the shots folder.
# Usage: drawing_command_road.sh <embrix> <editor_road> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?embrix}
fixture=${2:?editor_road}
shots=${3:?shots folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool import

# Display numbers of its own (see start_xvfb in lib.sh).
start_sketch_case_display "$shots" 1721 1750

home="$root/home"
start_embrix_on_case "$program" "$home" "$case_file" "$shots" 90
wait_frame_window "$home" "$shots" '^Sketch case.* - Pyrelta '

prompt_title='^Enter drawing command$'
# Ctrl+Shift+D to the frame, the text typed and, unless told otherwise, Enter.
command_typed() {
  local text=$1 picture=${2:-}
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+shift+d
  local prompt=""
  for _ in $(seq 100); do
    prompt=$(xdotool search --onlyvisible --name "$prompt_title" 2>/dev/null | head -n 1 || true)
    [[ -n "$prompt" ]] && break
    sleep 0.1
  done
  [[ -n "$prompt" ]] || fail "Ctrl+Shift+D showed no \"Enter drawing command\" prompt"
  xdotool windowfocus --sync "$prompt"
  xdotool type --delay 40 "$text"
  [[ -n "$picture" ]] && { import -window root "$shots/$picture" || fail "import failed"; }
  xdotool key Return
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$prompt_title" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "$text: the prompt stayed open"
}
# The message boxes the program has shown so far (each is logged as it opens).
boxes() { grep -c "sent to a MessageBox" "$log" || true; }
# Waits for one more message box, pictures it, closes it with Enter and checks that the log
# holds its text.
message_shown() {
  local text=$1 picture=$2 count=$3
  for _ in $(seq 100); do
    (($(boxes) > count)) && break
    sleep 0.1
  done
  (($(boxes) > count)) || fail "no message box for \"$text\": $(tail -n 8 "$log")"
  sleep 0.5
  import -window root "$shots/$picture" || fail "import failed"
  xdotool key Return
  for _ in $(seq 50); do
    grep -qF "$text" "$log" && return 0
    sleep 0.1
  done
  fail "the message box did not say \"$text\": $(tail -n 8 "$log")"
}

command_typed "no such word" drawing-command-prompt.png
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended after an unknown word"
(($(boxes) == 0)) || fail "an unknown word showed a message: $(tail -n 8 "$log")"

command_typed "?Scale"
message_shown "Drawing scale: 1 in = 20 ft" drawing-command-scale.png 0

command_typed "addlayer:Evidence"
message_shown "Evidence Layer added, save, close and re-open drawing" drawing-command-addlayer.png 1
kill -0 "$pid" 2>/dev/null || fail "the program ended after the typed commands"
cp "$log" "$shots/embrix.log"
echo "Ctrl+Shift+D ran the typed drawing commands: nothing for an unknown word, the scale, a new layer"
