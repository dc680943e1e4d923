# Helpers of the end-to-end scripts: a run of embrix in a fresh per-user folder without a
# display, checks of its log file and command exception log, the tools the case file checks need,
# and a scratch folder on another file system.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "$*"; exit 1; }
# Chromium's sandbox does not run for root: a road run as root switches it off for the programs
# it starts (the program itself never does).
if [[ $(id -u) -eq 0 ]]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
# The embedded browser draws through Mesa, which keeps a shader cache below the cache folder:
# the programs a road starts keep theirs in the road's scratch folder, never the real home's.
export XDG_CACHE_HOME="$root/cache" MESA_SHADER_CACHE_DISABLE=true

# Ends the script when one of the named programs is not on PATH: a skip (exit 77), or a failure
# under CI=true, where every tool of scripts/packages.txt is installed.
# Fails unless every named picture (<folder>/<name>.png) is there and shows 16 colours or more.
expect_pictures() {
  local folder=$1 shot colours
  shift
  for shot in "$@"; do
    [[ -s "$folder/$shot.png" ]] || fail "no $folder/$shot.png"
    colours=$(identify -format %k "$folder/$shot.png") || fail "identify cannot read $shot.png"
    ((colours >= 16)) || fail "$shot.png looks blank ($colours colours)"
  done
}

need_tool() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null && continue
    [[ "${CI:-}" == true ]] && fail "$tool is not installed (required when CI=true)"
    echo "$tool is not installed: skipped"
    exit 77
  done
}

# Ends the script when the Python program $1 cannot import olefile, as need_tool does.
need_olefile() {
  "$1" -c "import olefile" 2>/dev/null && return 0
  [[ "${CI:-}" == true ]] && fail "python3-olefile is not installed (required when CI=true)"
  echo "python3-olefile is not installed: skipped"
  exit 77
}

# Sets shm to a new folder /dev/shm/<$1>.XXXXXX, removed on exit with $root, when /dev/shm is
# writable and another file system than $root; else to "".
shm_folder() {
  shm=""
  if [[ -d /dev/shm && -w /dev/shm ]] &&
    [[ "$(stat -c %d /dev/shm)" != "$(stat -c %d "$root")" ]]; then
    shm=$(mktemp -d "/dev/shm/$1.XXXXXX")
    trap 'rm -rf "$root" "$shm"' EXIT
  fi
}

# Runs embrix without a display in a fresh per-user folder; sets out, rc and log.
run() {
  local home=$1; shift
  mkdir -p "$home"
  rc=0
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u PYRELTA_EXIT_WHEN_SHOWN \
        XDG_CONFIG_HOME="$home" "$@" </dev/null 2>"$home/stderr") || rc=$?
  shopt -s nullglob
  local logs=("$home/Pyrelta 8.0/logs"/tmp-embrix*.log)
  shopt -u nullglob
  ((${#logs[@]} == 1)) || fail "expected one log file in $home, found ${#logs[@]}"
  log=${logs[0]}
}

# The texts appear in the log in this order.
in_order() {
  local at=0 text line
  for text in "$@"; do
    # grep -m1 may close the pipe early, so only its output counts, not the pipeline's status.
    line=$(tail -n +"$((at + 1))" "$log" | grep -n -F -m1 -- "$text" | cut -d: -f1 || true)
    [[ -n "$line" ]] || fail "missing or out of order: $text"
    at=$((at + line))
  done
}

# The command exception log of the run in $1: well-formed, naming itself, with the code $2 and
# exactly the messages that follow, in order.
exception_log() {
  local xml="$1/Pyrelta 8.0/logs/CmdException.xml" code=$2; shift 2
  [[ -f "$xml" ]] || fail "no $xml"
  xmllint --noout "$xml" || fail "xmllint refuses $xml"
  [[ "$(xmllint --xpath 'string(/CmdException/Code)' "$xml")" == "$code" ]] ||
    fail "$xml: code is not $code"
  [[ "$(xmllint --xpath 'string(/CmdException/LogFile)' "$xml")" == "$xml" ]] ||
    fail "$xml: LogFile does not name the file itself"
  local expected
  expected=$(printf '%s\n' "$@")
  [[ "$(xmllint --xpath '/CmdException/Messages/Message/text()' "$xml")" == "$expected" ]] ||
    fail "$xml: messages differ from: $expected"
}

# Starts Xvfb (1024x768, 24 bits, plus the further arguments) on the first free display number
# from $2 to $3, logging to $1/xvfb.log; sets display and xvfb (its process id) and waits for
# its socket. The caller stops it. Tests that may run at the same time use ranges of their own
# (ui 90-120, ribbon 121-150, embrix screenshots 151-180, the start-up benchmark 181-210, embrix
# screen 211-240, the wizard road 241-270, the editor road 271-300, the form entry screenshots
# 301-330, the print dialog road 331-360, the print preview screenshots 361-390, the frame keys
# road 391-420, the editor pictures 421-450, the new user's road 451-480, the form view road
# 481-510, the splash 511-540, the layer command road 541-570, the list import road 571-600, the
# editor lines 911-940, the editor draw-lines road 601-630, the browser windows 941-950, the
# editor plan 631-660, the evidence road 661-690, the legacy scene road 691-720, the SVG editor road 721-740, the rasterizer
# start 741-760, the new user's diagram road 761-790, the editor markings 791-820, the editor streets
# 851-880, the editor tape 881-910, the stripe painter road 961-990):
# a server that loses a number to another one started at the same moment moves on to the next.
# Counter tops: the editor counter top road takes 1101-1130.
# Rich text: the rich-text road takes 1521-1550.
# Articulated symbols: the editor artic road takes 1471-1500.
# Symbol bar: the editor symbol bar road takes 1631-1660.
# The lasso output tool: the editor lasso road takes 1691-1720.
# Circuits: the editor circuit road takes 1661-1690.
# Typed drawing commands: the drawing command road takes 1721-1750.
# Templates: the SVG editor templates road takes 1751-1780.
# The navigator structure road takes 1931-1960.
start_xvfb() {
  local log=$1 first=$2 last=$3 n owner
  shift 3
  display=""
  # The server's own home: its GL (the embedded browser draws through it) keeps a shader cache.
  mkdir -p "$root/xvfb-home"
  for n in $(seq "$first" "$last"); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    HOME="$root/xvfb-home" XDG_CACHE_HOME="$root/xvfb-home/cache" MESA_SHADER_CACHE_DISABLE=true \
      Xvfb ":$n" -screen 0 1024x768x24 "$@" -nolisten tcp >"$log/xvfb.log" 2>&1 &
    xvfb=$!
    # The number is ours once the server's lock file names this server: a second server asked
    # for the same number at the same moment finds the lock taken and exits.
    for _ in $(seq 100); do
      owner=$({ tr -dc 0-9 <"/tmp/.X$n-lock"; } 2>/dev/null) || owner=""
      if [[ -e /tmp/.X11-unix/X$n && "$owner" == "$xvfb" ]]; then
        display=":$n"
        break
      fi
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.1
    done
    [[ -n "$display" ]] && return 0
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  done
  fail "no free display number"
}

# Starts twm on $display with its configuration in the folder: windows keep the places the program
# gives them instead of waiting to be placed by hand, and the server's built-in "fixed" font is
# used (twm's default fonts need font packages). Sets wm to its process id.
start_twm() {
  local dir=$1 font
  printf 'RandomPlacement\nDecorateTransients\nUsePPosition "on"\nNoGrabServer\n' >"$dir/twmrc"
  for font in TitleFont ResizeFont MenuFont IconFont IconManagerFont; do
    printf '%s "fixed"\n' "$font" >>"$dir/twmrc"
  done
  DISPLAY="$display" twm -f "$dir/twmrc" >"$dir/twm.log" 2>&1 &
  wm=$!
  sleep 0.5
}

# Starts $exe on the case file ($3) on $display, with the program folder $1 and the per-user
# folder $2, its output in $4/stdout and $4/stderr, ended after $5 seconds; sets pid. The caller
# sets its trap next, then calls wait_frame_window.
start_embrix_on_case() {
  local program=$1 home=$2 case_file=$3 out=$4 seconds=$5
  mkdir -p "$home/runtime"
  chmod 700 "$home/runtime"
  env -u WAYLAND_DISPLAY -u PYRELTA_EXIT_WHEN_SHOWN DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    PYRELTA_PROGRAM_DIR="$program" HOME="$home" XDG_CONFIG_HOME="$home" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
    timeout "$seconds" "$exe" "$case_file" </dev/null >"$out/stdout" 2>"$out/stderr" &
  pid=$!
}

# Waits for the log of the run started in the per-user folder $1 to say "Main window shown"
# and for a visible window whose name matches $3 ($2: the folder of the run's stderr); sets log
# and window, exports DISPLAY.
wait_frame_window() {
  local home=$1 out=$2 name=$3 logs
  log=""
  for _ in $(seq 300); do
    shopt -s nullglob
    logs=("$home/Pyrelta 8.0/logs"/tmp-embrix*.log)
    shopt -u nullglob
    ((${#logs[@]} == 1)) && grep -q "Main window shown" "${logs[0]}" && { log=${logs[0]}; break; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [[ -n "$log" ]] || fail "the main window was not shown: $(cat "$out/stderr")"
  export DISPLAY="$display"
  window=""
  for _ in $(seq 50); do
    window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1) &&
      [[ -n "$window" ]] && break
    sleep 0.1
  done
  [[ -n "$window" ]] || fail "no frame window on the display"
}

# A program folder at $2 made of the build tree $1's: its files linked, an empty Forms folder of
# its own for the fixture formset and a System folder of links to the build's entries.
link_program_folder() {
  local build=$1 program=$2 entry
  mkdir -p "$program/Forms" "$program/System"
  for entry in bin Locale Img web opt.ini; do
    [[ -e "$build/$entry" ]] && ln -s "$build/$entry" "$program/$entry"
  done
  for entry in "$build/System"/*; do ln -s "$entry" "$program/System/"; done
  return 0
}

# The legacy editor's roads (editor_road) on a display of their own: Xvfb (1440x900, 96 dpi) on
# the first free number from $4 to $5 with twm, the program folder linked from the build tree
# ($2) with a Forms folder of its own, a fixture case "$6" written by "$1 setup" with the
# variant $7 (may be empty), and a per-user home. The shots folder $3 is made anew. Sets exe,
# shots, display, xvfb, wm, program, case_file and home, and the trap that ends the servers and
# removes $root.
start_editor_roads() {
  exe=$1
  local build variant=${7:-}
  build=$(realpath "$2")
  shots=$3
  rm -rf "$shots"
  mkdir -p "$shots"
  start_xvfb "$shots" "$4" "$5" -dpi 96 -screen 0 1440x900x24
  trap 'kill "$wm" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
  wm=""
  [[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$shots/xvfb.log")"
  start_twm "$shots"
  program="$root/program"
  link_program_folder "$build" "$program"
  case_file="$root/cases/$6"
  "$exe" setup "$program/Forms" "$case_file" ${variant:+"$variant"} ||
    fail "the fixture case was not written"
  [[ -s "$case_file" ]] || fail "no fixture case at $case_file"
  home="$root/home"
  mkdir -p "$home/runtime"
  chmod 700 "$home/runtime"
}

# The diagram editor's roads on a display of their own: Xvfb (1440x900, 96 dpi) on the first
# free number from $3 to $4 with twm, the program folder linked from the build beside $exe with
# the build's formsets, the diagram case "Diagrams.qtv" that the probe $1 writes, and embrix
# started on it until its frame window shows. The shots folder $2 is made anew. Sets shots,
# display, xvfb, wm, build, program, case_file, home, pid, log and window, and the trap that ends
# them, runs the caller's command $on_exit (when set) and removes $root.
start_diagram_case_roads() {
  local probe=$1
  shots=$2
  rm -rf "$shots"
  mkdir -p "$shots"
  pid="" wm=""
  start_xvfb "$shots" "$3" "$4" -dpi 96 -screen 0 1440x900x24
  trap 'kill $pid $wm "$xvfb" 2>/dev/null; wait $pid $wm "$xvfb" 2>/dev/null; eval "${on_exit:-}"; rm -rf "$root"' EXIT
  [[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$shots/xvfb.log")"
  start_twm "$shots"
  build=$(cd "$(dirname "$(realpath "$exe")")/.." && pwd)
  program="$root/program"
  link_program_folder "$build" "$program"
  cp "$build/Forms/"* "$program/Forms/"
  mkdir -p "$root/probe/Forms" "$root/cases"
  cp "$build/Forms/"* "$root/probe/Forms/"
  case_file="$root/cases/Diagrams.qtv"
  "$probe" "$root/probe" write "$case_file" || fail "the fixture case was not written"
  home="$root/home"
  start_embrix_on_case "$program" "$home" "$case_file" "$shots" 150
  wait_frame_window "$home" "$shots" '^Diagrams.* - Pyrelta '
}

# The sketch roads' start on a display of their own: the shots folder $1 made anew, Xvfb
# (1440x900, 96 dpi) on the first free number from $2 to $3 with twm, the program folder linked
# from the build beside $exe, and the case "Sketch case.qtv" that "$fixture setup" writes with
# its sketch drawing first. Sets shots, display, xvfb, wm, pid (empty until embrix starts),
# build, program and case_file, and the trap that ends them and removes $root.
start_sketch_case_display() {
  shots=$1
  rm -rf "$shots"
  mkdir -p "$shots"
  pid="" wm=""
  start_xvfb "$shots" "$2" "$3" -dpi 96 -screen 0 1440x900x24
  trap 'kill $pid $wm "$xvfb" 2>/dev/null; wait $pid $wm "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
  [[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$shots/xvfb.log")"
  start_twm "$shots"
  kill -0 "$wm" 2>/dev/null || fail "twm did not start: $(cat "$shots/twm.log")"
  build=$(cd "$(dirname "$(realpath "$exe")")/.." && pwd)
  program="$root/program"
  link_program_folder "$build" "$program"
  case_file="$root/cases/Sketch case.qtv"
  "$fixture" setup "$program/Forms" "$case_file" sketch-first ||
    fail "the fixture case was not written"
}

# Waits up to $3 tenths of a second for the program's log to hold the text $1 at least $2 times.
wait_log_count() {
  local text=$1 count=$2 tenths=$3
  for _ in $(seq "$tenths"); do
    (($(grep -c "$text" "$log") >= count)) && return 0
    sleep 0.1
  done
  return 0
}

# Runs the road $1 of editor_road on the case in the per-user home, ended after 90 seconds; sets
# out to what it printed and log to the program's newest log (empty when none). Its output,
# errors and log go to the shots folder; a road that fails ends the test.
run_editor_road() {
  local road=$1 rc=0
  out=$(env -u WAYLAND_DISPLAY -u PYRELTA_EXIT_WHEN_SHOWN DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    PYRELTA_PROGRAM_DIR="$program" HOME="$home" XDG_CONFIG_HOME="$home" \
    XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
    XDG_DOCUMENTS_DIR="$home/Documents" \
    timeout 90 "$exe" "$road" "$case_file" "$shots" </dev/null 2>"$root/$road.stderr") || rc=$?
  cp "$root/$road.stderr" "$shots/"
  printf '%s\n' "$out" >"$shots/$road.stdout"
  log=$(ls -t "$home/Pyrelta 8.0/logs"/*.log 2>/dev/null | head -n 1 || true)
  [[ -z "$log" ]] || cp "$log" "$shots/$road.log"
  ((rc == 0)) || fail "the $road road exited $rc: $(tail -n 20 "$root/$road.stderr")"
}
