#!/usr/bin/env bash
# embrix started under the offscreen platform installs the form entry window's editors with its
# case frames, before the first frame is created, and only once.
set -euo pipefail
exe=${1:?embrix}
source "$(dirname "$0")/lib.sh"

run "$root/gui" env -u PYRELTA_PROGRAM_DIR QT_QPA_PLATFORM=offscreen PYRELTA_EXIT_WHEN_SHOWN=1 \
  timeout 30 "$exe"
((rc == 0)) || fail "offscreen start exited $rc"
in_order "Form entry editors installed" "Frame created (hex address): " \
  "Main window shown"
(($(grep -c "Form entry editors installed" "$log") == 1)) || fail "editors installed more than once"

# Without a user interface no frame is made and nothing is installed.
run "$root/headless" env -u PYRELTA_PROGRAM_DIR "$exe" --version
((rc == 0)) || fail "--version exited $rc"
! grep -q "Form entry editors installed" "$log" || fail "editors installed without frames"
echo "embrix: the form entry editors are installed by the start-up of the case frames"
