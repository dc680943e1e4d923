#!/usr/bin/env bash
# The browser tests of native windows on a virtual X server: the pages' views under xcb.
# Usage: browser_windows_on_x.sh <test_fw_ui_browser> <first display> <last display>
# Skips (exit 77) when Xvfb is missing, fails instead under CI=true.
set -u
exe=${1:?test_fw_ui_browser}
source "$(cd "$(dirname "$0")" && pwd)/lib.sh"
need_tool Xvfb
start_xvfb "$root" "${2:-941}" "${3:-950}"
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$root/xvfb.log")"
trap 'kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$root"' EXIT
DISPLAY=$display BROWSER_TEST_PLATFORM=xcb XDG_RUNTIME_DIR="$root" \
  "$exe" --gtest_filter='BrowserRuntimePages.WindowlessPagesMapNoWindow'
