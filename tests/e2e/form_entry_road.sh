#!/usr/bin/env bash
# A case's forms filled end to end in the form entry window (tests/e2e/FormEntryRoad.cpp), one
# process a step under Qt's offscreen platform: the fill step fills and saves the case, the reopen
# step opens it again and compares every item's value with what was saved; the forms' case XML
# written then must pass xmllint.
#
# Usage: form_entry_road.sh <form_entry_road>
# Exit 77 (skip) when xmllint is missing; under CI=true that fails instead.
set -euo pipefail
exe=${1:?form_entry_road}
source "$(dirname "$0")/lib.sh"
need_tool xmllint

folder="$root/road"
step() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$root/config" \
    timeout 90 "$exe" "$folder" "$@" </dev/null 2>"$root/stderr" ||
    fail "step $* failed: $(cat "$root/stderr")"
}

step setup
step fill
[[ -s "$folder/values.txt" ]] || fail "the fill step wrote no values"
step reopen
for xml in "$folder"/xml/Incident.xml "$folder"/xml/Crew.xml; do
  [[ -s "$xml" ]] || fail "missing $xml"
  xmllint --noout "$xml" || fail "xmllint refuses $xml"
done
# The values typed and picked are in the XML.
grep -q "EF-789" "$folder/xml/Incident.xml" || fail "the copied vehicle's plate is not in the XML"
grep -q "Blake" "$folder/xml/Crew.xml" || fail "the added crew member is not in the XML"
echo "the form entry road ran end to end"
