#!/usr/bin/env bash
# embrix runs as a process on fresh per-user folders: "--version" without a display (start-up and
# exit records in order, app.ini created), globals that cannot be created (exit 1), a missing case
# file (exit code and command exception log), a headless plain start, and a plain start under the
# offscreen platform (the case's frame, splash, frame shown, exit, the user's symbol collections
# and regions).
set -euo pipefail
exe=${1:?embrix}
source "$(dirname "$0")/lib.sh"
need_tool xmllint

# --version: prints the version, exits 0, logs start-up and exit in order.
run "$root/version" env -u PYRELTA_PROGRAM_DIR "$exe" --version
((rc == 0)) || fail "--version exited $rc"
[[ "$out" == $'Pyrelta 8.0 (64-bit) - Version: 8.0.2.11512' ]] || fail "unexpected output: $out"
grep -q "^Application          : embrix$" "$log" || fail "no header block"
in_order "Log initialization complete" "VersionInfo:" "InitInstance complete" "Sys Locale: " \
  "ProgramInstallFolder    : " "ProgramDataFolder       : " "ProgramDataFolderShared : " \
  "UserDataFolder          : " "Settings backup filename: " "Setting WinAppIni file to: " \
  "Unable to load recent folders list" "Enable Symbol Edit Mode: 0" \
  "Device notifications: user-interface runs only" \
  "Document manager: not available" "OLE: not available" "Telemetry (startup): not available" \
  "Opening resource database:" "Client request socket bound: inproc://rasterizer_request" \
  "Rasterizer instance is online" \
  "OLE: not available" "Initiating CEF Shutdown" "Browser runtime shut down" \
  "Completed CEF Shutdown"
! grep -q "Rasterizer.*not available\|Failed to create the rasterizer pool" "$log" ||
  fail "the rasterizer is still logged as missing"
# The pool answered the exit's "close" before the browser runtime stopped.
closing_at=$(grep -n "OnRasterizerStatus .*) closing$" "$log" | head -n 1 | cut -d: -f1 || true)
stopped_at=$(grep -n -F "Browser runtime shut down" "$log" | head -n 1 | cut -d: -f1 || true)
[[ -n "$closing_at" && -n "$stopped_at" ]] && ((closing_at < stopped_at)) ||
  fail "no \"closing\" from the rasterizer before the browser runtime stopped"
! grep -q "Browser runtime: not available" "$log" || fail "the browser runtime is still logged as not available"
# The program links the rendering library and initialises it at start-up.
! grep -q "Plotvane: not available\|Failed to initialize plotvane" "$log" ||
  fail "plotvane was not initialised: $(grep "Plotvane\|plotvane" "$log")"
! grep -q "Symbol library\|SymbolMgr\|SpellCheck\|Template database\|Splash" "$log" ||
  fail "--version started interactive services"
# The folders and files the start-up names are written as the system writes them, with "/".
folder_lines=$(grep -E "(Folder|FolderShared) +: |(Settings backup filename|Setting WinAppIni file to): " \
  "$log"; grep "Loaded resource DLL: " "$log" || true)
(($(grep -c . <<<"$folder_lines") >= 8)) || fail "start-up folder lines missing: $folder_lines"
! grep -F '\' <<<"$folder_lines" || fail "stored separators in the start-up folder lines"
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

# A missing case file without a user interface: code 1710 and the command exception log.
run "$root/missing" env -u PYRELTA_PROGRAM_DIR "$exe" "$root/missing.qtv"
((rc == 1710 % 256)) || fail "missing case file exited $rc"
exception_log "$root/missing" 1710 "Cannot open file: $root/missing.qtv"
# Given in the stored form, the same file is named with "/" on the console and in the log.
run "$root/missing-stored" env -u PYRELTA_PROGRAM_DIR "$exe" "$root\\missing.qtv"
((rc == 1710 % 256)) || fail "missing case file in the stored form exited $rc"
exception_log "$root/missing-stored" 1710 "Cannot open file: $root/missing.qtv"
[[ "$out" == *"Cannot open file: $root/missing.qtv"* ]] || fail "console names no shown path: $out"

# A plain start without a display has nothing to show and ends cleanly.
run "$root/headless" env -u PYRELTA_PROGRAM_DIR "$exe"
((rc == 0)) || fail "headless plain start exited $rc"
in_order "No user interface available - nothing to show" "Completed CEF Shutdown"

# Under the offscreen platform: the new case's frame, the splash, then the frame shown as the main
# window; the test hook closes it, which closes the last case and runs the exit sequence.
run "$root/gui" env -u PYRELTA_PROGRAM_DIR QT_QPA_PLATFORM=offscreen PYRELTA_EXIT_WHEN_SHOWN=1 \
  timeout 30 "$exe"
((rc == 0)) || fail "offscreen start exited $rc"
in_order "Enable Symbol Edit Mode: 0" "Device notifications started" "Creating a new document"
in_order "SymbolMgr Initialization Complete - Result: 0" \
  "Creating a new document" "Frame created (hex address): " \
  "Splash screen shown" "Splash screen closed" "Main window shown" "FrameAddr: " \
  "Closing document" "Frame destructor: " \
  "Device notifications stopped" "Completed CEF Shutdown"
! grep -q "Template database: not available" "$log" || fail "the template database is still logged as missing"
in_order "Rasterizer instance is online" "Main window shown" "Closing document" \
  "Initiating CEF Shutdown" "Browser runtime shut down"
! grep -q "\[ERR \]\|\[FTL \]" "$log" || fail "errors logged: $(grep "\[ERR \]\|\[FTL \]" "$log")"
# The program's own symbol set loads on the start-up worker of a fresh user: the statistics block
# counts every shipped symbol (one stream of the data file each) and nothing is rejected.
shipped=$(grep -c "<Filename>" "$(dirname "$exe")/../System/Symbols/Metadata/Runtime/en-US/SymbolMetadataRuntime_en-US.xml")
((shipped >= 20)) || fail "only $shipped shipped symbols"
in_order "++++++++++++++++++++++++++++++++++++++" "Total symbols parsed        : $shipped" \
  "Total symbols rejected      : 0" "Total symbols loaded        : " "Load time in seconds        : " \
  "++++++++++++++++++++++++++++++++++++++" "SymbolMgr Initialization Complete - Result: 0"
loaded=$(grep -o "Total symbols loaded        : [0-9]*" "$log" | grep -o "[0-9]*$")
((loaded >= shipped)) || fail "$loaded symbols loaded of $shipped shipped"
# The same first start writes the user's symbol collections (the shipped ones enabled for QTV,
# without "buildver") and a byte copy of the shipped regions.
user_folder="$root/gui/Pyrelta 8.0"
config="$(dirname "$exe")/../System/Symbols/Config"
collections="$user_folder/SymbolCollectionConfig.xml"
[[ -f "$collections" ]] || fail "no SymbolCollectionConfig.xml in the user folder"
xmllint --noout "$collections" || fail "SymbolCollectionConfig.xml is not well-formed"
enabled=$(grep -c 'enabled="1"[^>]*>QTV</Product>' "$config/SymbolCollectionsCanonical.xml")
((enabled >= 1)) || fail "no shipped collection is enabled for QTV"
(($(grep -c "<SymbolCollection " "$collections") == enabled)) ||
  fail "not the $enabled collections enabled for QTV: $(cat "$collections")"
! grep -q "buildver" "$collections" || fail "a first start wrote buildver"
cmp "$user_folder/SymbolRegionConfig.xml" "$config/SymbolRegionConfig.xml" ||
  fail "SymbolRegionConfig.xml is not a copy of the shipped one"
! grep -qi "symbol collections.*not available\|symbol documents.*not available" "$log" ||
  fail "the symbol library is still logged as not available"
echo "embrix: version, failing globals, missing case, headless and offscreen starts behave"
