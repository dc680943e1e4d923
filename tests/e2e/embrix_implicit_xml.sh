#!/usr/bin/env bash
# The implicit case XML from the command line: "exportdravelintoxml" of a case written by
# xml_case (pair), then "createdravelinfromxml" of that XML with the formset beside it (its own
# XML root), both exit 0; the new case opens in olefile and, as the program loads it, holds the
# same forms and values, latent data and case GUID, an edit-history entry of action 5 and every
# attachment under a new GUID. "allTypes" writes both files. A truncated XML exits 166 with 1708
# in CmdException.xml and writes no case file.
#
# The written file, time stamps, GUIDs, versions and base64 masked, equals the golden.
#
# Usage: embrix_implicit_xml.sh <embrix> <xml_case> <golden> [python3]   (UPDATE_GOLDEN=1 rewrites it)
# Exit 77 (skip) when xmllint or python3's olefile is missing; under CI=true that fails.
set -euo pipefail
exe=$(realpath "${1:?embrix}")
probe=$(realpath "${2:?xml_case}")
golden=${3:?golden}
python=${4:-/usr/bin/python3}
source "$(dirname "$0")/lib.sh"
need_tool xmllint
need_olefile "$python"

build=$(cd "$(dirname "$exe")/.." && pwd)
mkdir -p "$root/probe/Forms" "$root/out"
cp "$build/Forms/"* "$root/probe/Forms/"
case_file=$root/Fire.qtv
"$probe" "$root/probe" pair "$case_file" Fire.tvfs || fail "the fixture case was not written"
program=$root/program
link_program_folder "$build" "$program"
cp "$root/probe/Forms/Fire.tvfs" "$program/Forms/"

run "$root/export" env PYRELTA_PROGRAM_DIR="$program" "$exe" exportdravelintoxml "$case_file" \
  "$root/out/fire.xml"
((rc == 0)) || fail "exportdravelintoxml exited $rc: $(cat "$root/export/stderr")"
xmllint --noout "$root/out/fire.xml" || fail "xmllint refuses fire.xml"
[[ "$(xmllint --xpath 'count(/CASE/attachmentList/Attachment)' "$root/out/fire.xml")" == 3 ]] ||
  fail "not three attachments written"
masked=$root/masked.xml
sed -E -e 's/[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z?/<TIME>/g' \
  -e 's/\{?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\}?/<GUID>/g' \
  -e 's#<CreatedByVersion>[^<]*#<CreatedByVersion><VERSION>#' \
  "$root/out/fire.xml" | tr -d '\r' |
  "$python" -c 'import re, sys
text = sys.stdin.read()
text = re.sub(r"(<bits[^>]*>)[^<]*(</bits>)", r"\1<BITS>\2", text)
sys.stdout.write(re.sub(r"(<annotations>)[^<]*(</annotations>)", r"\1<BITS>\2", text))' >"$masked"
if [[ "${UPDATE_GOLDEN:-}" == 1 ]]; then cp "$masked" "$golden"; fi
diff -u "$golden" "$masked" || fail "the export differs from $golden"

run "$root/create" env PYRELTA_PROGRAM_DIR="$program" "$exe" createdravelinfromxml \
  "$root/out/fire.xml" "$root/out/new.qtv" Fire.tvfs
((rc == 0)) || fail "createdravelinfromxml exited $rc: $(cat "$root/create/stderr"; grep -E "^\[(ERR|FTL)" "$log" || true)"
grep -q "Dravelin was converted successfully" "$log" || fail "no success logged"
"$python" - "$root/out/new.qtv" <<'EOF' || fail "olefile refuses new.qtv"
import sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
names = ["/".join(e) for e in ole.listdir(storages=True)]
assert "Contents" in names, names
assert sum(1 for n in names if n.startswith("Attachments/") and n.endswith("/WorkBk")) == 3, names
EOF

"$probe" "$root/probe" describe "$case_file" >"$root/before.txt" || fail "the case does not load"
"$probe" "$root/probe" describe "$root/out/new.qtv" >"$root/after.txt" || fail "new.qtv does not load"
grep -q "^history 5$" "$root/after.txt" || fail "no edit-history entry of action 5"
same() { grep -v -e '^attachment ' -e '^history ' "$1"; }
diff <(same "$root/before.txt") <(same "$root/after.txt") || fail "new.qtv differs from the case"
old_guids=$(grep '^attachment ' "$root/before.txt" | cut -d' ' -f2 | sort)
new_guids=$(grep '^attachment ' "$root/after.txt" | cut -d' ' -f2 | sort)
[[ $(wc -l <<<"$new_guids") == 3 ]] || fail "not three attachments read: $new_guids"
[[ -z "$(comm -12 <(echo "$old_guids") <(echo "$new_guids"))" ]] || fail "an attachment kept its GUID"
files() { grep '^attachment ' "$1" | sed -E 's#.*[/\\]##' | sort; }
diff <(files "$root/before.txt") <(files "$root/after.txt") || fail "the attachments' files differ"

# "allTypes": both files.
run "$root/all" env PYRELTA_PROGRAM_DIR="$program" "$exe" exportdravelintoxml "$case_file" \
  "$root/out/all.xml" --xmlOutputType allTypes
((rc == 0)) || fail "allTypes exited $rc"
xmllint --noout "$root/out/all_SaveAs.xml" "$root/out/all_implicit.xml" || fail "allTypes files"

# A cut file: no case, 1708.
head -c 3000 "$root/out/fire.xml" >"$root/out/cut.xml"
run "$root/cut" env PYRELTA_PROGRAM_DIR="$program" "$exe" createdravelinfromxml \
  "$root/out/cut.xml" "$root/out/cut.qtv" Fire.tvfs
((rc == 166)) || fail "the cut file exited $rc"
xml="$root/cut/Pyrelta 8.0/logs/CmdException.xml"
[[ "$(xmllint --xpath 'string(/CmdException/Code)' "$xml")" == 1708 ]] || fail "$xml: $(cat "$xml")"
[[ ! -e "$root/out/cut.qtv" ]] || fail "the cut file made a case"
echo "ok"
