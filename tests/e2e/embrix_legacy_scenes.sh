#!/usr/bin/env bash
# A case whose diagram scene was saved before SVG diagrams existed (plotvane's legacy-case.qtv)
# is opened by embrix as a process: the started program converts the scene through
# libplotvane.so's convertSingleDiagram and logs it, with no "not available" for the library.
#
# Usage: embrix_legacy_scenes.sh <embrix> <plotvane fixture folder>
set -euo pipefail
exe=$(realpath "${1:?embrix}")
fixtures=$(realpath "${2:?plotvane fixtures}")
source "$(dirname "$0")/lib.sh"

[[ -f "$fixtures/legacy-case.qtv" ]] || fail "no $fixtures/legacy-case.qtv"
cp "$fixtures/legacy-case.qtv" "$root/legacy-case.qtv"
run "$root/home" "$exe" createpdf "$root/legacy-case.qtv" "$root/scene.pdf"
in_order "Template metadata: " "Converted legacy diagram to svg"
! grep -q -i "plotvane: not available\|plotvane not available\|Error converting legacy diagram" "$log" ||
  fail "the conversion did not run: $(grep -i -m3 "plotvane\|legacy diagram" "$log")"
# The case on disk is not changed by the open.
cmp -s "$fixtures/legacy-case.qtv" "$root/legacy-case.qtv" || fail "opening changed the case file"
echo "legacy scene converted on open"
