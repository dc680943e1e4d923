#!/usr/bin/env bash
# The new user's road: embrix started as a user starts it, in a fresh world (HOME and XDG
# folders of its own, no printer), on a virtual X display with twm, driven only through the X
# server: xdotool moves the pointer, clicks and types as a user would. The steps are the files
# of steps/, run in the order of their names in this shell; each one takes its screenshot into
# the output folder and checks the files it must leave.
# Another road runs its own steps folder on its own displays through the same helpers.
# Usage: road.sh <embrix> <python3 with olefile> <output folder>
#                [<steps folder> <first display> <last display>]
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -u
exe=${1:?embrix}
python=${2:?python3}
dest=${3:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
steps=${4:-$here/steps}
first_display=${5:-451}
last_display=${6:-480}
source "$here/../lib.sh"
need_tool Xvfb twm xdotool xwininfo import identify pdftotext
need_olefile "$python"

rm -rf "$dest"
mkdir -p "$dest"
world="$root/world"
mkdir -p "$world/runtime" "$world/Documents"
chmod 700 "$world/runtime"

start_xvfb "$dest" "$first_display" "$last_display" -dpi 96 -screen 0 1440x900x24
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$dest/xvfb.log")"
start_twm "$dest"
kill -0 "$wm" 2>/dev/null || fail "twm did not start: $(cat "$dest/twm.log")"
app=""
trap 'stop_all' EXIT
stop_all() {
  [[ -n "$app" ]] && kill -KILL "$app" 2>/dev/null
  # The runs' logs stay with the screenshots.
  cp "$world/.config/Pyrelta 8.0/logs"/*.log "$world"/Documents/*.pdf "$dest/" 2>/dev/null
  kill "$wm" "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$root"
}
export DISPLAY=$display

# Steps report where they are; a failure names the step and keeps its last screenshot.
step=""
failed() {
  import -window root "$dest/failed-${step:-start}.png" 2>/dev/null
  fail "[$step] $*"
}

# --- the program --------------------------------------------------------------------------

# Starts embrix with the arguments as the desktop would: no program folder variable, a fresh
# home, the X display, no printer (CUPS asked at a socket that does not exist).
start_embrix() {
  env -u WAYLAND_DISPLAY -u PYRELTA_PROGRAM_DIR -u PYRELTA_EXIT_WHEN_SHOWN -u QT_QPA_PLATFORM \
    -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME \
    HOME="$world" XDG_RUNTIME_DIR="$world/runtime" CUPS_SERVER="$world/runtime/no-cups.sock" \
    "$exe" "$@" </dev/null >>"$dest/embrix.stdout" 2>>"$dest/embrix.stderr" &
  app=$!
  runs=$((${runs:-0} + 1))
}

# The log file of the current run (the newest); empty until it exists.
current_log() {
  local logs
  logs=$(ls -t "$world/.config/Pyrelta 8.0/logs"/tmp-embrix*.log 2>/dev/null | head -n 1)
  echo "$logs"
}

# Waits until the current run's log holds the text (fixed string), at most $2 seconds (20).
wait_log() {
  local text=$1 limit=${2:-20} log
  for _ in $(seq $((limit * 10))); do
    log=$(current_log)
    [[ -n "$log" ]] && grep -q -F -- "$text" "$log" && return 0
    kill -0 "$app" 2>/dev/null || failed "embrix ended while waiting for: $text"
    sleep 0.1
  done
  failed "not in the log after ${limit} s: $text"
}

# Waits for the program to end by itself; sets status.
wait_exit() {
  local limit=${1:-30}
  for _ in $(seq $((limit * 10))); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app" 2>/dev/null && failed "embrix still runs after ${limit} s"
  status=0
  wait "$app" || status=$?
  app=""
}

# --- the display --------------------------------------------------------------------------

# Waits for a visible window whose title matches the extended regex; sets win and its
# geometry win_x, win_y (the client's top left on the screen), win_w, win_h.
wait_window() {
  local title=$1 limit=${2:-20} ids id info
  for _ in $(seq $((limit * 10))); do
    ids=$(xdotool search --onlyvisible --name "$title" 2>/dev/null || true)
    for id in $ids; do
      # xwininfo gives the client's place under the window manager's frame.
      info=$(xwininfo -id "$id" 2>/dev/null) || continue
      win_x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
      win_y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
      win_w=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
      win_h=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
      # Qt's own helper windows are 1 by 1 or less.
      ((win_w > 10 && win_h > 10)) || continue
      win=$id
      return 0
    done
    sleep 0.1
  done
  failed "no window titled /$title/ after ${limit} s"
}

# Waits until no visible window's title matches.
wait_gone() {
  local title=$1 limit=${2:-20}
  for _ in $(seq $((limit * 10))); do
    xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  failed "window /$title/ still shown after ${limit} s"
}

# The title of the frame window ("<case> - Pyrelta 8.0").
frame_title() {
  xdotool search --onlyvisible --name ' - Pyrelta 8\.0$' getwindowname 2>/dev/null | head -n 1
}

# Clicks at x, y of the window last found by wait_window (its client's top left is 0, 0).
click_at() {
  xdotool mousemove --sync $((win_x + $1)) $((win_y + $2))
  sleep 0.2
  xdotool click "${3:-1}"
  sleep 0.3
}

# Gives the window last found the keyboard focus.
focus_window() {
  xdotool windowfocus --sync "$win"
  sleep 0.2
}

# Keys (xdotool key names) to the focused window, as typed on the keyboard.
keys() {
  xdotool key --delay 80 "$@"
  sleep 0.3
}

# Text typed on the keyboard into the focused widget.
type_text() {
  xdotool type --delay 20 -- "$1"
  sleep 0.3
}

# A file name typed into a file prompt's name field, which is already in the right folder. The
# field's completion list opens on the first key; a key typed while that list maps can be lost
# under the window manager, so the rest follows once the list is up. No folder is typed: each
# "/" would open another list, filled later from the disk, at a moment nobody knows.
type_file_name() {
  [[ "$1" != */* ]] || failed "type_file_name takes a name without a folder: $1"
  xdotool type -- "${1:0:1}"
  sleep 0.8
  xdotool type --delay 20 -- "${1:1}"
  sleep 0.5
}

# The screen as the user sees it now, as $dest/<nn>-<name>.png; fails on a blank picture.
shots=0
shot() {
  shots=$((shots + 1))
  local file
  file=$(printf '%s/%02d-%s.png' "$dest" "$shots" "$1")
  sleep 0.5
  import -window root "$file" || failed "import failed"
  local colours
  colours=$(identify -format %k "$file") || failed "identify cannot read $file"
  ((colours >= 32)) || failed "$file looks blank ($colours colours)"
}

# File, Exit in the frame last found; with "yes", the save question that follows is answered
# Yes (its screenshot taken). Waits for the program to end; sets status.
exit_program() {
  click_at 23 12    # File
  click_at 40 411   # Exit
  if [[ "${1:-}" == yes ]]; then
    wait_window '^Pyrelta$'
    shot save-question
    focus_window
    keys Return     # Yes
  fi
  wait_exit 30
}

# --- the files ----------------------------------------------------------------------------

# The storages and streams of a case file, one path a line (olefile).
case_entries() {
  "$python" - "$1" <<'EOF'
import sys, olefile
with olefile.OleFileIO(sys.argv[1]) as ole:
    for entry in ole.listdir(streams=True, storages=True):
        print("/".join(entry))
EOF
}

# Fails unless the case file lists every entry named after it.
case_has() {
  local file=$1 entries entry
  shift
  [[ -s "$file" ]] || failed "no case file $file"
  entries=$(case_entries "$file") || failed "olefile cannot read $file"
  printf '%s\n' "$entries" >"$dest/$(basename "$file").entries"
  for entry in "$@"; do
    grep -q -x -F -- "$entry" <<<"$entries" || failed "$file has no $entry; it has: $entries"
  done
}

# Fails unless the stream $2 of the case file holds each further text (UTF-8 or UTF-16), as
# it is or inside one of its zlib blocks.
stream_has() {
  local file=$1 stream=$2
  shift 2
  "$python" - "$file" "$stream" "$@" <<'EOF' || failed "$file: $stream lacks a text of: $*"
import sys, zlib, olefile
with olefile.OleFileIO(sys.argv[1]) as ole:
    data = ole.openstream(sys.argv[2]).read()
# The layers' shapes are stored as zlib blocks: their inflated bytes count too.
texts = [data]
at = data.find(b"\x78")
while at != -1:
    if data[at + 1:at + 2] in (b"\x01", b"\x5e", b"\x9c", b"\xda"):
        try:
            inflater = zlib.decompressobj()
            texts.append(inflater.decompress(data[at:]))
        except zlib.error:
            pass
    at = data.find(b"\x78", at + 1)
missing = [t for t in sys.argv[3:]
           if not any(t.encode() in b or t.encode("utf-16-le") in b for b in texts)]
if missing:
    print("missing: " + ", ".join(missing))
    sys.exit(1)
EOF
}

for step_file in "$steps"/*.sh; do
  step=$(basename "$step_file" .sh)
  echo "step $step"
  source "$step_file"
done
step=end
[[ -z "$app" ]] || failed "embrix still runs after the last step"
echo "the road is done: $shots screenshots in $dest"
