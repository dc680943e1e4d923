#!/usr/bin/env bash
# embrix on a virtual X display whose rasterizer pages cannot come online: the program folder's
# resource database is packed of web/ without rasterizer.html, so both pages of the pool fail to
# load. The start-up waits for the first page as built, gives up with code 1703 and the command
# exception log, and the exit closes the pool without sitting out its close bound: the pool
# answers "closing" before the browser runtime stops, and the exit does not wait for a ready
# report again.
# Usage: embrix_rasterizer_start.sh <embrix>. Skips (exit 77) without Xvfb or xmllint, fails
# instead under CI=true.
set -euo pipefail
exe=${1:?embrix}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb xmllint

# Display numbers 741-760: a range no other test uses (see start_xvfb in lib.sh).
start_xvfb "$root" 741 760
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$root/xvfb.log")"

build=$(cd "$(dirname "$(realpath "$exe")")/.." && pwd)
program="$root/program"
link_program_folder "$build" "$program"
web="$root/web"
mkdir -p "$web"
cp -r "$(dirname "$0")/../../web/." "$web/"
rm -rf "$web/tests" "$web/README.md" "$web/rasterizer.html"
rm "$program/System/editor_resource_prod.db"
"$build/bin/pack_web_resources" "$web" "$program/System/editor_resource_prod.db" ||
  fail "the web folder was not packed"

home="$root/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
rc=0
env -u WAYLAND_DISPLAY -u PYRELTA_EXIT_WHEN_SHOWN DISPLAY="$display" QT_QPA_PLATFORM=xcb \
  PYRELTA_PROGRAM_DIR="$program" HOME="$home" XDG_CONFIG_HOME="$home" XDG_DATA_HOME="$home/data" \
  XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
  timeout --foreground 120 "$exe" </dev/null >"$root/stdout" 2>"$root/stderr" || rc=$?
((rc == 1703 % 256)) || fail "exited $rc: $(tail -n 20 "$root/stderr")"
shopt -s nullglob
logs=("$home/Pyrelta 8.0/logs"/tmp-embrix*.log)
shopt -u nullglob
((${#logs[@]} == 1)) || fail "expected one log file, found ${#logs[@]}"
log=${logs[0]}
exception_log "$home" 1703 "Rasterizer Initialization Error: 18 - Aborting!"

# The pool started and asked for its pages, which the database does not hold.
in_order "Client request socket bound: inproc://rasterizer_request" \
  "Server request socket online: inproc://rasterizer_request" \
  "Rasterizer render tasks requested: 2" "Failed to locate resource rasterizer.html" \
  "Rasterizer Initialization Error: 18 - Aborting!"
(($(grep -c "Page [0-9]* failed to load: net::ERR_FILE_NOT_FOUND" "$log") == 2)) ||
  fail "not both pages failed to load: $(grep "failed to load" "$log")"
! grep -q "Rasterizer instance is online\|Main window shown\|Splash screen shown" "$log" ||
  fail "the start-up went on past the rasterizer"
# The exit: the pool's answer to "close" ends the client's wait (a wait that ran out would log
# no "closing"), before the browser runtime stops; no second wait for a ready report.
in_order "Rasterizer Initialization Error: 18 - Aborting!" "Initiating CEF Shutdown" \
  "Browser runtime shut down" "Completed CEF Shutdown" \
  "Exiting with our internal exception code: 1703"
line_of() { grep -n "$1" "$log" | head -n 1 | cut -d: -f1 || true; }
aborted_at=$(line_of "Rasterizer Initialization Error: 18 - Aborting!")
closing_at=$(line_of "OnRasterizerStatus .*) closing$")
stopped_at=$(line_of "Browser runtime shut down")
[[ -n "$closing_at" ]] && ((aborted_at < closing_at && closing_at < stopped_at)) ||
  fail "the pool did not answer the exit's close before the browser runtime stopped"
(($(grep -c "OnRasterizerStatus .*) closing$" "$log") == 1)) || fail "not one \"closing\""
! grep -q "Rasterizer did not report ready at exit\|Rasterizer browser init failed" "$log" ||
  fail "the exit waited for the rasterizer to get ready"
echo "embrix: a rasterizer without its page fails the start-up with 1703 and closes at once"
