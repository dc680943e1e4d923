#!/usr/bin/env bash
# The shared object's outside face: its dynamic symbol table defines exactly the eleven entry
# points of the C header (no C++ symbol), and nothing of Qt is loaded with it.
#   plotvane_symbols.sh <libplotvane.so>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
need_tool nm ldd
library=$1
expected="convertLegacyDiagram
convertLegacyDiagramToTemplate
convertSingleDiagram
convertSingleDiagramUtf8
finalizePlotvane
initializePlotvane
loadDiagramFromFile
loadDravelinFromFile
loadDravelinFromString
plotvaneFreeString
plotvaneFreeUtf8String"
defined=$(nm -D --defined-only "$library" | awk '{print $NF}' | sed 's/@.*//' | sort)
if [[ "$defined" != "$expected" ]]; then
  diff <(echo "$expected") <(echo "$defined") || true
  fail "the library defines other dynamic symbols than the eleven exports"
fi
ldd "$library" >"$root/ldd.txt" || fail "ldd cannot read $library"
if grep -E 'libQt[0-9A-Za-z]*\.so' "$root/ldd.txt"; then fail "the library loads Qt"; fi
if grep -q 'not found' "$root/ldd.txt"; then cat "$root/ldd.txt"; fail "a dependency is missing"; fi
echo "eleven exports, no Qt"
