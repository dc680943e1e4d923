#!/usr/bin/env bash
# "exportdravelintoxml" with "saveAsXml" as a process on a case written by xml_case: exit 0, the
# output passes xmllint and, time stamps, GUIDs and image bits masked, equals the golden; each
# "ImageBits" decodes to a JPEG that identify gives at its SizeX and SizeY (at most 800 px); the
# "StreamBits" decode to the PDF byte for byte. A case whose formset names no XML root exits with
# the dispatch's 1702 (166), its command exception log (valid XML) holding 1705, the export's
# messages and "Failed to create xml file: ...", and writes nothing.
#
# Usage: embrix_xml_export.sh <embrix> <xml_case> <golden>   (UPDATE_GOLDEN=1 rewrites it)
# Exit 77 (skip) when xmllint, identify or base64 is missing; under CI=true that fails.
set -euo pipefail
exe=$(realpath "${1:?embrix}")
probe=${2:?xml_case}
golden=${3:?golden}
source "$(dirname "$0")/lib.sh"
need_tool xmllint identify base64 cmp iconv

build=$(cd "$(dirname "$exe")/.." && pwd)
mkdir -p "$root/probe/Forms" "$root/out"
cp "$build/Forms/"* "$root/probe/Forms/"
case_file=$root/Fire12.qtv
"$probe" "$root/probe" write "$case_file" || fail "the fixture case was not written"

run "$root/home" env -u PYRELTA_PROGRAM_DIR "$exe" exportdravelintoxml "$case_file" \
  "$root/out/out.xml" --xmlOutputType saveAsXml
((rc == 0)) || fail "exportdravelintoxml exited $rc: $(cat "$root/home/stderr")"
grep -q "Attempting to create XML: " "$log" || fail "the action logged no start"
out_xml=$root/out/out.xml
xmllint --noout "$out_xml" || fail "xmllint refuses $out_xml"

# Time stamps, GUIDs, versions, image bits and the probe's folder masked.
masked=$root/masked.xml
sed -E -e 's/[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z?/<TIME>/g' \
  -e 's/\{?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\}?/<GUID>/g' \
  -e 's#<CreatedByVersion>[^<]*#<CreatedByVersion><VERSION>#' \
  -e "s#$root/probe#<PROBE>#g" "$out_xml" |
  tr -d '\r' | awk '
    /<ImageBits encoding="base64">/ { print "<ImageBits encoding=\"base64\"><BITS></ImageBits>"; skip = 1; next }
    skip && /<\/ImageBits>/ { skip = 0; next }
    !skip' >"$masked"
if [[ "${UPDATE_GOLDEN:-}" == 1 ]]; then cp "$masked" "$golden"; fi
diff -u "$golden" "$masked" || fail "the export differs from $golden"

# The photos: JPEGs of the written sizes, within 800 pixels.
count=$(xmllint --xpath 'count(/CASE/Attachments/ImageList/Image)' "$out_xml")
((count == 2)) || fail "$count images written"
for n in 1 2; do
  image="/CASE/Attachments/ImageList/Image[$n]"
  width=$(xmllint --xpath "string($image/SizeX)" "$out_xml")
  height=$(xmllint --xpath "string($image/SizeY)" "$out_xml")
  ((width <= 800 && height <= 800)) || fail "image $n is $width x $height"
  xmllint --xpath "string($image/ImageBits)" "$out_xml" | tr -d "\r" | base64 -d >"$root/image-$n.jpg" ||
    fail "image $n does not decode"
  got=$(identify -format "%m %w %h" "$root/image-$n.jpg")
  [[ "$got" == "JPEG $width $height" ]] || fail "identify reads image $n as $got"
done
[[ "$(xmllint --xpath 'string(/CASE/Attachments/ImageList/Image[1]/SizeX)' "$out_xml")" == 800 ]] ||
  fail "the 3000 x 2000 photo is not 800 wide"
xmllint --xpath 'string(/CASE/Attachments/StreamList/Stream/StreamBits)' "$out_xml" |
  tr -d "\r" |
  base64 -d >"$root/report.pdf" || fail "the PDF does not decode"
cmp "$root/report.pdf" "$root/probe/report.pdf" || fail "the PDF's bytes differ"

# The case saved to an ".xml" path: UTF-16LE after its mark, read by xmllint; through iconv
# the batch output but for its time stamps and declaration; the case stays modified. A save
# that fails keeps the old file byte for byte.
saved=$root/out/x.xml
[[ "$("$probe" "$root/probe" savexml "$case_file" "$saved")" == "saved modified" ]] ||
  fail "the XML save did not keep the modified flag"
[[ "$(head -c 2 "$saved" | od -An -tx1 | tr -d ' ')" == fffe ]] || fail "x.xml has no UTF-16LE mark"
xmllint --noout "$saved" || fail "xmllint refuses x.xml"
no_times() { sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z?/<TIME>/g' | tr -d '\r'; }
diff <(iconv -f UTF-16 -t UTF-8 "$saved" | no_times) <(tail -n +2 "$out_xml" | no_times) >/dev/null ||
  { diff <(iconv -f UTF-16 -t UTF-8 "$saved" | no_times) <(tail -n +2 "$out_xml" | no_times) | head -20; fail "x.xml differs from the batch output"; }
cp "$saved" "$root/x-before.xml"
noroot=$root/NoRoot.qtv
"$probe" "$root/probe" noroot "$noroot" || fail "the case without a root was not written"
cp "$saved" "$root/out/noroot.xml"
[[ "$("$probe" "$root/probe" savexml "$noroot" "$root/out/noroot.xml")" == "not saved: "*"does not currently support"* ]] ||
  fail "the case without a root saved as XML"
cmp "$root/out/noroot.xml" "$root/x-before.xml" || fail "the failed save changed the old file"

# A formset without an XML root.
run "$root/bad" env -u PYRELTA_PROGRAM_DIR "$exe" exportdravelintoxml "$noroot" \
  "$root/out/bad.xml" --xmlOutputType saveAsXml
((rc == 1702 % 256)) || fail "the case without a root exited $rc"
xml="$root/bad/Pyrelta 8.0/logs/CmdException.xml"
[[ -f "$xml" ]] || fail "no $xml"
xmllint --noout "$xml" || fail "xmllint refuses $xml"
[[ "$(xmllint --xpath 'string(/CmdException/Code)' "$xml")" == 1705 ]] || fail "$xml: $(cat "$xml")"
messages=$(xmllint --xpath '/CmdException/Messages/Message/text()' "$xml")
[[ "$messages" == *"Dravelin XML document creation failed. Items in error:"* ]] ||
  fail "no 8502 in: $messages"
[[ "$messages" == *"does not currently support the Save as XML output option."* ]] ||
  fail "no 6799 in: $messages"
[[ "$messages" == *"Failed to create xml file: $root/out/bad.xml"* ]] || fail "messages: $messages"
[[ ! -e "$root/out/bad.xml" ]] || fail "the case without a root wrote bad.xml"
echo "ok"
