#!/usr/bin/env bash
# embrix's batch actions on cases as processes. "createpdf" to a path that is not a PDF saves the
# case under that path: olefile finds the same streams and storages, case_probe the same scenes,
# shapes and attachments under a new case identity, and the new file goes through once more.
# Inputs that do not load, or that may not be saved, fail with the action's code and write
# nothing; a PDF of the fixture (a diagram only) fails with 1711 and writes nothing.
# "savetemplateasdravelin" over a folder saves the SVG templates as cases with fresh
# identities, reports the others one by one and leaves the profile as it was. The actions that
# are not built yet fail with their own codes.
#
# Usage: embrix_case_actions.sh <embrix> <case_road> <case_probe> [python3]
# Exit 77 (skip) when xmllint or python3's olefile is missing; under CI=true that fails instead.
set -euo pipefail
exe=$(realpath "${1:?embrix}")
road=${2:?case_road}
probe=${3:?case_probe}
python=${4:-python3}
source "$(dirname "$0")/lib.sh"
need_tool xmllint "$python"
need_olefile "$python"
action_abort="One or more errors occurred during command line processing - Aborting!"

embrix() {
  local home=$1; shift
  run "$home" env -u PYRELTA_PROGRAM_DIR "$exe" "$@"
}

# The messages of the run's command exception log, one a line; its code must be $2.
messages_of() {
  local xml="$1/Pyrelta 8.0/logs/CmdException.xml"
  [[ -f "$xml" ]] || fail "no $xml"
  xmllint --noout "$xml" || fail "xmllint refuses $xml"
  [[ "$(xmllint --xpath 'string(/CmdException/Code)' "$xml")" == "$2" ]] ||
    fail "$xml: code is not $2: $(cat "$xml")"
  messages=$(xmllint --xpath '/CmdException/Messages/Message/text()' "$xml")
}

# The case described by case_probe without its identity line; the identity goes to id.
describe() {
  local text
  text=$("$probe" "$root/probe" describe "$1") || fail "case_probe cannot read $1"
  id=$(sed -n 's/^id //p' <<<"$text")
  body=$(grep -v '^id ' <<<"$text")
}

# The fixture case: shapes in a diagram, an attachment, first saved by the case document.
"$road" "$root/road" setup || fail "case_road setup failed"
"$road" "$root/road" new >/dev/null 2>"$root/road.err" || fail "case_road new: $(cat "$root/road.err")"
in=$root/road/cases/Road.qtv
cp "$in" "$root/in.copy"
describe "$in"
in_id=$id in_body=$body
[[ -n "$in_id" ]] || fail "the fixture case has no identity"
grep -q "^    shape " <<<"$in_body" || fail "the fixture case has no shapes: $in_body"
grep -q "^attachment " <<<"$in_body" || fail "the fixture case has no attachment: $in_body"

# createpdf to a case path, word and option style. Columns: name, output file, arguments split
# at ^ ({in} and {out} are the input and output paths).
saves=(
  'word|word.qtv|createpdf^{in}^{out}'
  'option|option.qtv|--action^createpdf^--dravelinFilepathIn^{in}^--pdfFilepathOut^{out}'
  'capital-extension|capital.QTV|createpdf^{in}^{out}'
)
for entry in "${saves[@]}"; do
  IFS='|' read -r name file line <<<"$entry"
  target=$root/$file
  line=${line//\{in\}/$in}
  IFS='^' read -r -a args <<<"${line//\{out\}/$target}"
  embrix "$root/$name" "${args[@]}"
  ((rc == 0)) || fail "$name exited $rc: $out"
  [[ -f "$target" ]] || fail "$name wrote no $target"
  [[ ! -e "$root/$name/Pyrelta 8.0/logs/CmdException.xml" ]] || fail "$name wrote an exception log"
  cmp -s "$in" "$root/in.copy" || fail "$name changed its input"
  describe "$target"
  [[ -n "$id" && "$id" != "$in_id" ]] || fail "$name: identity '$id' is not new (input '$in_id')"
  [[ "$body" == "$in_body" ]] || fail "$name: the case differs:"$'\n'"$(diff <(echo "$in_body") <(echo "$body"))"
done

# olefile: the saved case holds the streams and storages of its input, the attachment and the
# formset master byte for byte.
"$python" - "$in" "$root/word.qtv" <<'EOF' || fail "the saved case is not its input's copy"
import sys

import olefile


def entries(path):
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
    if ole.sectorsize != 4096:
        raise ValueError(f"{path}: sector size {ole.sectorsize}")
    found = {}
    for entry in ole.listdir(streams=True, storages=True):
        name = "/".join(entry)
        stream = ole.get_type(entry) == olefile.STGTY_STREAM
        found[name] = ole.openstream(entry).read() if stream else None
    ole.close()
    return found


try:
    source, saved = (entries(path) for path in sys.argv[1:3])
    print(f"{sys.argv[2]}: {sorted(saved)}")
    if sorted(saved) != sorted(source):
        raise ValueError(f"entries {sorted(saved)}, not {sorted(source)}")
    for name, data in source.items():
        kept = name.startswith("Attachments/") and name.endswith("/Contents")
        if (kept or name == "FormsetMaster/Contents") and saved[name] != data:
            raise ValueError(f"{name} differs")
        if (data is None) != (saved[name] is None):
            raise ValueError(f"{name} is a stream in one file and a storage in the other")
except Exception as error:  # every defect olefile finds is a failure
    print(repr(error))
    sys.exit(1)
EOF

# The saved case goes through once more and gets an identity of its own again.
embrix "$root/again" createpdf "$root/word.qtv" "$root/again.qtv"
((rc == 0)) || fail "createpdf of the saved case exited $rc"
describe "$root/word.qtv"
word_id=$id
describe "$root/again.qtv"
[[ "$id" != "$word_id" && "$id" != "$in_id" && "$body" == "$in_body" ]] ||
  fail "the second save is not the same case under a new identity"

# The case saved onto itself is still the whole case.
cp "$in" "$root/self.qtv"
embrix "$root/self" createpdf "$root/self.qtv" "$root/self.qtv"
((rc == 0)) || fail "createpdf onto its own input exited $rc"
describe "$root/self.qtv"
[[ "$body" == "$in_body" ]] || fail "the case saved onto itself lost content: $body"

# A save that fails (no such folder): 1704 and the save's message, no file.
embrix "$root/no-folder" createpdf "$in" "$root/missing/out.qtv"
((rc == 1702 % 256)) || fail "a save into a missing folder exited $rc"
messages_of "$root/no-folder" 1704
[[ "$messages" == "Failure occurred saving document ($root/missing/out.qtv) error is: "?*$'\n'"$action_abort" ]] ||
  fail "missing folder: messages are: $messages"
[[ ! -e "$root/missing" ]] || fail "the failed save made $root/missing"

# Inputs that do not load (text, a case cut short, an empty file, a case of a later version):
# 1702 for the process, 1704 and the load message in the log, no output.
printf 'not a case at all\n' >"$root/text.qtv"
head -c 9000 "$in" >"$root/truncated.qtv"
: >"$root/empty.qtv"
cp "$in" "$root/later.qtv"
"$python" - "$root/later.qtv" <<'EOF' || fail "cannot make the later-version case"
import sys

import olefile

with olefile.OleFileIO(sys.argv[1], write_mode=True) as ole:
    contents = bytearray(ole.openstream("Contents").read())
    contents[0] = 200  # the header's version, above the one this edition writes
    ole.write_stream("Contents", bytes(contents))
EOF
for name in text truncated empty later; do
  input=$root/$name.qtv
  target=$root/$name-out.qtv
  embrix "$root/$name" createpdf "$input" "$target"
  ((rc == 1702 % 256)) || fail "$name exited $rc"
  messages_of "$root/$name" 1704
  [[ "$messages" == "Failed to load document for PDF creation: "*"$name.qtv"$'\n'"$action_abort" ]] ||
    fail "$name: messages are: $messages"
  in_order "Attempting to create PDF: " "Failed to load document for PDF creation: " \
    "$action_abort" "Exiting with our internal exception code: 1702"
  [[ ! -e "$target" ]] || fail "$name wrote $target"
done

# A case that may not be saved (in a "ViewOnly" folder): the same failure, and nothing written
# beside either file, however the path names the folder. Columns: name, working folder, input
# path ({root} is the scratch folder).
mkdir -p "$root/ViewOnly" "$root/viewonly-out"
cp "$in" "$root/ViewOnly/Road.qtv"
read_only=(
  'absolute|{root}|{root}/ViewOnly/Road.qtv'
  'relative|{root}|ViewOnly/Road.qtv'
  'inside|{root}/ViewOnly|Road.qtv'
)
for entry in "${read_only[@]}"; do
  IFS='|' read -r name folder input <<<"${entry//\{root\}/$root}"
  run "$root/viewonly-$name" env -u PYRELTA_PROGRAM_DIR -C "$folder" "$exe" createpdf "$input" \
    "$root/viewonly-out/Road.qtv"
  ((rc == 1702 % 256)) || fail "read-only $name exited $rc"
  messages_of "$root/viewonly-$name" 1704
  [[ "$messages" == ?*$'\n'"$action_abort" ]] || fail "read-only $name: messages are: $messages"
  [[ -z "$(ls -A "$root/viewonly-out")" ]] ||
    fail "read-only $name wrote: $(ls -A "$root/viewonly-out")"
  [[ "$(ls -A "$root/ViewOnly")" == Road.qtv ]] ||
    fail "read-only $name left beside the case: $(ls -A "$root/ViewOnly")"
  cmp -s "$root/ViewOnly/Road.qtv" "$in" || fail "read-only $name changed the case"
done

# A PDF name (letter case aside) prints the case instead of saving it (embrix_createpdf.sh checks
# the pages). This case is a diagram only, which the print cannot draw yet: its own code, the
# scene named, and no file of blank pages.
embrix "$root/pdf" createpdf "$in" "$root/case.PDF"
((rc == 1702 % 256)) || fail "createpdf of the diagram to a PDF exited $rc"
messages_of "$root/pdf" 1711
[[ "$messages" == *"error is: Nothing to print: The diagram scene '"*"' cannot be printed yet"$'\n'"$action_abort" ]] ||
  fail "createpdf of the diagram: messages are: $messages"
[[ ! -e "$root/case.PDF" ]] || fail "createpdf of the diagram wrote a PDF"

# The actions left for later fail with their own codes and say so. Columns: name, code,
# arguments after --action split at ^.
touch "$root/in.xml" "$root/in.xsd" "$root/formset.tvfs" "$root/mobile.zip"
waiting=(
  "convert|1707|convertdravelin^--dravelinFilepathIn^$in^--dravelinFilepathOut^$root/c.qtv^--xsdLinkFilepathIn^$root/in.xsd^--formsetFilepathIn^$root/formset.tvfs"
  "convert-xml|1707|convertdravelinfromxml^--xmlFilepathIn^$root/in.xml^--dravelinFilepathOut^$root/cx.qtv^--xsdLinkFilepathIn^$root/in.xsd^--formsetFilepathIn^$root/formset.tvfs"
  "create-xml|1708|createdravelinfromxml^--xmlFilepathIn^$root/in.xml^--dravelinFilepathOut^$root/x.qtv"
  "create-mobile|1708|createdravelinfrommobile^--mobileFilepathIn^$root/mobile.zip^--dravelinFilepathOut^$root/m.qtv"
)
for entry in "${waiting[@]}"; do
  IFS='|' read -r name code line <<<"$entry"
  IFS='^' read -r -a args <<<"$line"
  embrix "$root/$name" --action "${args[@]}"
  ((rc == 1702 % 256)) || fail "$name exited $rc"
  messages_of "$root/$name" "$code"
  [[ "$messages" == *"not available"*$'\n'"$action_abort" ]] || fail "$name: messages are: $messages"
  grep -Eq "CDravelinApp::Process[A-Za-z]+ .*not available" "$log" ||
    fail "$name: the action's log records do not say what is not available"
done
for file in c.qtv cx.qtv x.qtv m.qtv; do
  [[ ! -e "$root/$file" ]] || fail "a waiting action wrote $file"
done

# Templates saved as cases: two SVG diagram templates and a legacy template in one folder.
svg_template() {
  cat >"$1" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" diagramVersion="3" width="800" height="600">
  <g><g data-dojo-attach-point="viewport"><rect x="$2" y="10" width="100" height="50"/></g></g>
  <metadata><template><name>$3</name><category>Road</category></template></metadata>
</svg>
EOF
}
templates=$root/templates
mkdir -p "$templates/sub"
svg_template "$templates/Crossing.svg" 10 Crossing
svg_template "$templates/Curve.svg" 300 Curve
svg_template "$templates/sub/Nested.svg" 20 Nested
"$probe" "$root/probe" legacy "$templates/Legacy.tvt" || fail "cannot write the legacy template"
home=$root/template
# A first run makes the profile; the template run must leave its settings as they were.
embrix "$home" createpdf "$in" "$root/warmup.qtv"
((rc == 0)) || fail "the warm-up run exited $rc"
ini="$home/Pyrelta 8.0/app.ini"
[[ -f "$ini" ]] || fail "no $ini"
cp "$ini" "$root/app.ini.before"
rm -f "$home/Pyrelta 8.0/logs"/tmp-embrix*.log
embrix "$home" savetemplateasdravelin "$templates" "$root/made/cases"
((rc == 1709 % 256)) || fail "the template run exited $rc"
# The new cases' formset records that its custom settings were applied; nothing else changes.
settled() { grep -v -e '^\[FormsetCustomSettings\]$' -e '^VersionApplied_basic diagram.tvfs=1$' -e '^$' "$1"; }
cmp <(settled "$ini") <(settled "$root/app.ini.before") || fail "the template run changed app.ini"
[[ "$(ls "$root/made/cases" | tr '\n' ' ')" == "Crossing.qtv Curve.qtv " ]] ||
  fail "the template run wrote: $(ls "$root/made/cases")"
in_order "Unable to save template as dravelin: " "Exiting with our internal exception code: 1709"
[[ "$(grep -c "Unable to save template as dravelin: " "$log")" == 1 ]] ||
  fail "not one template reported: $(grep "Unable to save template" "$log")"
grep -q "Unable to save template as dravelin: .*Legacy.tvt" "$log" || fail "the legacy template was not reported"
ids=()
for stem in Crossing Curve; do
  describe "$root/made/cases/$stem.qtv"
  [[ "$id" =~ ^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$ ]] ||
    fail "$stem: case GUID '$id' is not a new upper-case GUID"
  grep -qx "type 7" <<<"$body" || fail "$stem was not saved as a case"
  ids+=("$id")
  embrix "$root/open-$stem" createpdf "$root/made/cases/$stem.qtv" "$root/$stem-again.qtv"
  ((rc == 0)) || fail "createpdf of the case made from $stem exited $rc"
done
[[ "${ids[0]}" != "${ids[1]}" ]] || fail "both templates got the case GUID ${ids[0]}"

# Two templates with one target ("Twin.svg" and "Twin.SVG"): the first case stays, the second
# is reported.
mkdir -p "$root/twins"
svg_template "$root/twins/Twin.svg" 10 Lower
svg_template "$root/twins/Twin.SVG" 300 Upper
embrix "$root/twin" savetemplateasdravelin "$root/twins" "$root/twin-cases"
((rc == 1709 % 256)) || fail "the twin run exited $rc"
[[ "$(ls "$root/twin-cases")" == Twin.qtv ]] || fail "the twin run wrote: $(ls "$root/twin-cases")"
[[ "$(grep -c "Unable to save template as dravelin: .*Twin\.\(svg\|SVG\)" "$log")" == 1 ]] ||
  fail "not one twin reported: $(grep "Unable to save template" "$log")"
describe "$root/twin-cases/Twin.qtv"

# One template file: saved to the output path as given, without the ".qtv" rule.
mkdir -p "$root/single"
embrix "$root/single-run" savetemplateasdravelin "$templates/Curve.svg" "$root/single/Curve case"
((rc == 0)) || fail "the single template exited $rc"
[[ "$(ls "$root/single")" == "Curve case" ]] || fail "the single template wrote: $(ls "$root/single")"
describe "$root/single/Curve case"
grep -qx "type 7" <<<"$body" || fail "the single template was not saved as a case"

# An empty folder: the action fails and writes nothing.
mkdir -p "$root/no-templates"
embrix "$root/empty-run" savetemplateasdravelin "$root/no-templates" "$root/no-cases"
((rc == 1702 % 256)) || fail "the empty folder exited $rc"
[[ -z "$(ls -A "$root/no-cases" 2>/dev/null)" ]] || fail "the empty folder made cases"

# Nothing to save: a folder of a legacy template alone fails with 1702 and logs 1709.
mkdir -p "$root/legacy-only"
cp "$templates/Legacy.tvt" "$root/legacy-only/"
embrix "$root/legacy" savetemplateasdravelin "$root/legacy-only" "$root/legacy-cases"
((rc == 1702 % 256)) || fail "the legacy-only run exited $rc"
messages_of "$root/legacy" 1709
[[ "$messages" == "Unable to save template as dravelin: "*"Legacy.tvt"*$'\n'"$action_abort" ]] ||
  fail "legacy-only: messages are: $messages"
[[ -z "$(ls -A "$root/legacy-cases" 2>/dev/null)" ]] || fail "the legacy-only run wrote a case"
echo "embrix: createpdf saves cases, refuses what it cannot load or save; templates become cases"
