#!/usr/bin/env bash
# embrix on a virtual X display of 120 dots per inch: the start-up reads the screen's resolution
# through the window layer's hooks and measures the symbol label in it; SIGTERM ends the run
# through the exit sequence with status 0. A run without a display logs the hooks' defaults.
# Usage: embrix_screen.sh <embrix>. Skips (exit 77) without Xvfb, fails instead under CI=true.
set -euo pipefail
exe=${1:?embrix}
source "$(dirname "$0")/lib.sh"

if ! command -v Xvfb >/dev/null; then
  [[ "${CI:-}" == "true" ]] && fail "Xvfb is not installed"
  echo "Xvfb is not installed"
  exit 77
fi

# The one log file of a run whose per-user folder is $1.
log_of() {
  shopt -s nullglob
  local logs=("$1/Pyrelta 8.0/logs"/*.log)
  shopt -u nullglob
  ((${#logs[@]} == 1)) || { echo "expected one log file in $1, found ${#logs[@]}" >&2; exit 1; }
  echo "${logs[0]}"
}

# The width the log gives for the symbol label; fails unless it is a number above 0.
label_width() {
  local width
  width=$(grep -o "Symbol label width: [0-9]* pixels" "$1" | grep -o "[0-9]*" || true)
  [[ "$width" =~ ^[0-9]+$ ]] && ((width > 0)) ||
    { echo "no symbol label width above 0 in $1" >&2; exit 1; }
  echo "$width"
}

display=""
# Display numbers of its own: the other tests on virtual displays may run at the same time.
for n in $(seq 211 240); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
[[ -n "$display" ]] || fail "no free display number"
Xvfb "$display" -screen 0 1024x768x24 -dpi 120 -nolisten tcp >"$root/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
for _ in $(seq 100); do
  [[ -e /tmp/.X11-unix/X${display#:} ]] && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$root/xvfb.log")"
  sleep 0.1
done

# With the display: wait for the main window, then SIGTERM. timeout runs in the foreground so it
# passes the one SIGTERM on once (in its own process group it sends it twice, and the second one
# may come after the exit sequence gave SIGTERM back to the system).
home="$root/gui"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
env -u WAYLAND_DISPLAY -u PYRELTA_PROGRAM_DIR -u PYRELTA_EXIT_WHEN_SHOWN DISPLAY="$display" \
  QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home" XDG_DATA_HOME="$home/data" \
  XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
  timeout --foreground 60 "$exe" </dev/null >"$home/stdout" 2>"$home/stderr" &
pid=$!
shown=""
for _ in $(seq 300); do
  log=$(log_of "$home" 2>/dev/null) && grep -q "Main window shown" "$log" && { shown=1; break; }
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[[ -n "$shown" ]] || { kill "$pid" 2>/dev/null || true; fail "the main window was not shown: $(cat "$home/stderr")"; }
kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
((rc == 0)) || fail "SIGTERM run exited $rc"
log=$(log_of "$home")
in_order "Screen bits per pixel installed: 24" "Screen resolution installed: 120" \
  "Folder-browser selection installed: available" "Pending-message removal installed: available" \
  "Posting from any thread installed: available" \
  "Screen resolution: 120 dots per inch" "at 120 dots per inch" "Main window shown" \
  "Termination requested by SIGTERM - closing the main window" "Initiating CEF Shutdown" \
  "Completed CEF Shutdown"
gui_width=$(label_width "$log")
! grep -q "not available; 96 dots per inch assumed" "$log" || fail "the display run assumed 96"

# Without a display, a start that ends at once and a failing batch action: no hook installed,
# the defaults logged, the label measured at 96. Rows: name|exit status|arguments.
touch "$root/case.qtv"
batch_runs=(
  "version|0|--version"
  "action|$((1702 % 256))|--action createpdf --dravelinFilepathIn $root/case.qtv --pdfFilepathOut $root/out.pdf"
)
for entry in "${batch_runs[@]}"; do
  IFS='|' read -r name status line <<<"$entry"
  read -r -a args <<<"$line"
  run "$root/$name" env -u PYRELTA_PROGRAM_DIR HOME="$root/$name" XDG_DATA_HOME="$root/$name/data" \
    XDG_CACHE_HOME="$root/$name/cache" "$exe" "${args[@]}"
  ((rc == status)) || fail "$name exited $rc"
  in_order "Screen bits per pixel: 0" "Screen resolution: 0" \
    "Folder-browser selection: not available" "Pending-message removal: not available" \
    "Posting from any thread: not available" \
    "Screen resolution not available; 96 dots per inch assumed" "at 96 dots per inch" \
    "Completed CEF Shutdown"
  ! grep -q "installed: " "$log" || fail "$name: a run without a display installed a hook"
  batch_width=$(label_width "$log")
done
# 7 points are 12 pixels at 120 dots per inch and 9 at 96: the label is wider on the display.
((gui_width > batch_width)) || fail "label $gui_width pixels at 120 dpi, $batch_width at 96"
echo "embrix: 120 dpi read from the display, label $gui_width pixels (at 96: $batch_width), SIGTERM exit"
