#!/usr/bin/env bash
# embrix runs as a process on fresh per-user folders: "--version" without a display (start-up and
# exit records in order, app.ini created), globals that cannot be created (exit 1), batch runs
# whose start-up fails (exit code and command exception log), a headless plain start, and a plain
# start under the offscreen platform (splash, main window, exit).
set -euo pipefail
exe=${1:?embrix}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "$*"; exit 1; }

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
    line=$(tail -n +"$((at + 1))" "$log" | grep -n -F -m1 -- "$text" | cut -d: -f1) ||
      fail "missing or out of order: $text"
    at=$((at + line))
  done
}

# --version: prints the version, exits 0, logs start-up and exit in order.
run "$root/version" env -u PYRELTA_PROGRAM_DIR "$exe" --version
((rc == 0)) || fail "--version exited $rc"
[[ "$out" == "Embrix (Pyrelta 8.0) 8.0.2.11512" ]] || fail "unexpected output: $out"
grep -q "^Application          : embrix$" "$log" || fail "no header block"
in_order "Log initialization complete" "VersionInfo:" "InitInstance complete" "Sys Locale: " \
  "ProgramInstallFolder    : " "ProgramDataFolder       : " "ProgramDataFolderShared : " \
  "UserDataFolder          : " "Settings backup filename: " "Setting WinAppIni file to: " \
  "Unable to load recent folders list" "Enable Symbol Edit Mode: 0" "Portable devices: not available" \
  "Document manager: not available" "OLE: not available" "Telemetry (startup): not available" \
  "Document template: not available" "Browser runtime: not available" \
  "Rasterizer: not available" "Plotvane: not available" \
  "OLE: not available" "Initiating CEF Shutdown" "Browser runtime: not available" \
  "Completed CEF Shutdown"
! grep -q "Symbol library\|Spell engine\|Template database\|Splash" "$log" ||
  fail "--version started interactive services"
ini="$root/version/Pyrelta 8.0/app.ini"
[[ -f "$ini" ]] || fail "app.ini was not created"
grep -q "^\[PreserveSettings\]" "$ini" || fail "no [PreserveSettings] in app.ini"
grep -q "^BuildVer=8.0.2.11512" "$ini" || fail "no BuildVer in app.ini"
grep -q "^Source=.*app.install.ini" "$ini" || fail "no Source in app.ini"

# No profile anywhere: the globals fail, exit 1 with the fatal record.
mkdir -p "$root/empty-program"
run "$root/noglobals" env PYRELTA_PROGRAM_DIR="$root/empty-program" "$exe" --version
((rc == 1)) || fail "failing globals exited $rc"
grep -q "^\[FTL \] .*CAppCommon::InitGlobals .*Unable to initialize global variables - Exiting...$" \
  "$log" || fail "no fatal record"

# A batch run the build cannot parse: code 1701 (the process status keeps its low 8 bits) and the
# command exception log.
run "$root/badoption" env -u PYRELTA_PROGRAM_DIR "$exe" --frobnicate
((rc == 1701 % 256)) || fail "unknown option exited $rc"
xml="$root/badoption/Pyrelta 8.0/logs/CmdException.xml"
grep -q "<Code>1701</Code>" "$xml" || fail "no code in $xml"
grep -q "<Message>One or more errors occurred during command line parsing - Aborting!</Message>" \
  "$xml" || fail "no parse message in $xml"
in_order "Command line options: not available" \
  "One or more errors occurred during command line parsing - Aborting!" \
  "Completed CEF Shutdown" "Exiting with our internal exception code: 1701"

# A missing case file without a user interface: non-zero exit and the command exception log.
run "$root/missing" env -u PYRELTA_PROGRAM_DIR "$exe" "$root/missing.qtv"
((rc == 1704 % 256)) || fail "missing case file exited $rc"
grep -q "<Message>Cannot open file: $root/missing.qtv</Message>" \
  "$root/missing/Pyrelta 8.0/logs/CmdException.xml" || fail "no message for the missing file"

# A plain start without a display has nothing to show and ends cleanly.
run "$root/headless" env -u PYRELTA_PROGRAM_DIR "$exe"
((rc == 0)) || fail "headless plain start exited $rc"
in_order "No user interface available - nothing to show" "Completed CEF Shutdown"

# Under the offscreen platform: splash, then the main window; the test hook closes it.
run "$root/gui" env -u PYRELTA_PROGRAM_DIR QT_QPA_PLATFORM=offscreen PYRELTA_EXIT_WHEN_SHOWN=1 \
  timeout 30 "$exe"
((rc == 0)) || fail "offscreen start exited $rc"
in_order "Symbol library: not available" "Template database: not available" \
  "Splash screen shown" "Splash screen closed" "Main window shown" \
  "Template database: not available" "Rasterizer: not available" "Completed CEF Shutdown"
echo "embrix: version, failing globals, batch failures, headless and offscreen starts behave"
