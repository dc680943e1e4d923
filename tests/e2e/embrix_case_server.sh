#!/usr/bin/env bash
# embrix's case-server requests as processes against loopback servers: an HTTPS case server and
# an FTPS store with the test CA trusted. View and CheckOut download the case into the local
# cache (ViewOnly below it for View), CheckIn uploads the local copy with one more upload record
# in its edit history, checks it in and drops the copy, Cancel drops it without asking the
# server. A check-out with a user interface shows the main window. A failed upload, check-in or
# download (half a case, an HTML page) keeps the local copy as it was; missing options, a refused sign-in and a failed download end as their
# texts say; no password reaches a file of the run's home (the secret file aside) or its output.
#
# Usage: embrix_case_server.sh <embrix> <case_road> [python3]
# Exit 77 (skip) when a tool is missing; under CI=true that fails instead.
set -euo pipefail
exe=$(realpath "${1:?embrix}")
road=${2:?case_road}
python=${3:-/usr/bin/python3}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/../cloud/servers/lib_servers.sh"
need_tool xmllint openssl "$python"
need_olefile "$python"
if ! "$python" -c "import pyftpdlib" 2>/dev/null; then
  [[ "${CI:-}" == true ]] && fail "python3-pyftpdlib is not installed (required when CI=true)"
  echo "python3-pyftpdlib is not installed: skipped"
  exit 77
fi
servers_python=$python
trap 'stop_servers; rm -rf "$root"' EXIT
action_abort="One or more errors occurred during command line processing - Aborting!"
case_pw="Cz9Pq4Wd"
ftp_pw="Fx7Lm2Rt"
service=/Services/RIRI/ClientExplorer.asmx

# The fixture case, first saved by the case document.
"$road" "$root/road" setup || fail "case_road setup failed"
"$road" "$root/road" new >/dev/null 2>"$root/road.err" || fail "case_road new: $(cat "$root/road.err")"
mkdir -p "$root/srv" "$root/ftp/up"
cp "$root/road/cases/Road.qtv" "$root/srv/x.qtv"

make_test_tls "$root/tls"
start_case_server "$root/srv"
start_ftps_server "$root/ftp" ftpuser "$ftp_pw"
# The service's replies: the sign-in's code and message, the check-in's code (0 unless $3), the
# reply to the case's download (the served case unless $4).
replies() {
  local case_reply=${4:-"{\"body_file\": \"$root/srv/x.qtv\"}"}
  cat >"$root/srv/replies.json" <<JSON
{
  "$service/AuthenticateUser": {"body": "<return><code>$1</code><message>$2</message></return>"},
  "$service/GetQXName": {"body": "<return><code>0</code><message>ok</message><QXTVName>Loopback</QXTVName></return>"},
  "$service/CheckInDraveLin": {"body": "<return><code>${3:-0}</code><message>Check-in answer ${3:-0}</message></return>"},
  "/cases/x.qtv": $case_reply
}
JSON
}
replies 0 Welcome

# The profile of a run's home: the FTP store and its user. The password is in the profile for the
# first home (the client moves it to the secret file when it reads it), in the secret file for
# the others.
profile() {
  mkdir -p "$1/Pyrelta 8.0"
  printf '[Explorer]\nFtpUrl=ftp://127.0.0.1:%s/\nFtpUserName=ftpuser\n' "$ftp_port" \
    >"$1/Pyrelta 8.0/app.ini"
  if [[ ${2:-} == in-profile ]]; then
    printf 'FtpPassword=%s\n' "$ftp_pw" >>"$1/Pyrelta 8.0/app.ini"
  else
    (umask 077 && printf '[Explorer]\nFtpPassword=%s\n' "$ftp_pw" >"$1/Pyrelta 8.0/secrets.ini")
  fi
}

# One request in the home $1 (its earlier logs kept aside in the home); $2 names the run, the rest
# are the request's options after the action. Sets out, rc and log as run does.
outputs=()
qx() {
  local home=$1 name=$2
  shift 2
  if [[ -d "$home/Pyrelta 8.0/logs" ]]; then
    mkdir -p "$home/old-logs"
    mv "$home/Pyrelta 8.0/logs" "$home/old-logs/$name"
  fi
  # A run that hangs (a window that never shows) ends after a minute.
  run "$home" env -u PYRELTA_PROGRAM_DIR ${ui_env:-} PYRELTA_CA_BUNDLE="$tls_dir/ca.pem" timeout 60 "$exe" \
    "embrix:// --action qx2kolve $* --serverId 127.0.0.1:$case_port --userId u --password $case_pw"
  outputs+=("$out")
}

# The action codes of the file's edit history, comma-separated, then one line per other stream
# with its name and digest.
describe() {
  PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)" "$python" - "$1" <<'PY' || fail "$1 is not a readable case"
import hashlib
import struct
import sys

import olefile


from case_streams import archive_string


ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
history = ole.openstream("EditHistory").read()
count = struct.unpack_from("<Q", history)[0]
at, codes = 8, []
for _ in range(count):
    codes.append(struct.unpack_from("<i", history, at)[0])
    at += 4
    for _ in range(4):
        _, at = archive_string(history, at)
if at != len(history):
    raise ValueError("EditHistory has bytes after its records")
print(",".join(str(c) for c in codes))
for entry in sorted(ole.listdir(streams=True, storages=False)):
    name = "/".join(entry)
    if name != "EditHistory":
        print(name, hashlib.sha256(ole.openstream(entry).read()).hexdigest())
PY
}

# Requests of the case server since line $1 of requests.jsonl, as "path" lines.
requests_since() {
  tail -n +"$(($1 + 1))" "$root/srv/requests.jsonl" | "$python" -c '
import json, sys
for line in sys.stdin:
    print(json.loads(line)["path"])'
}
request_count() { [[ -f "$root/srv/requests.jsonl" ]] && wc -l <"$root/srv/requests.jsonl" || echo 0; }

home=$root/home
profile "$home" in-profile
cache="$home/Pyrelta 8.0/Explorer"
names="--caseGuid g1 --incidentName I1 --formsetName F1 --dravelinFilepath cases/x.qtv"
served=$(describe "$root/srv/x.qtv")

# The requests of one case in turn. Columns: name, operation, what is in the cache afterwards
# (V: ViewOnly copy, C: checked-out copy), the log texts in order.
rows=(
  "view|View|V|Setting ViewOnly^Performing View operation for dravelin: $cache/ViewOnly/F1_I1.qtv^Dravelin download succeeded for case: g1"
  "checkout|CheckOut|VC|Performing Checkout operation for dravelin: $cache/F1_I1.qtv^Dravelin download succeeded for case: g1"
  "checkin|CheckIn|V|Performing FTP: ftp://127.0.0.1:$ftp_port/up/x.qtv^Performing Checkin operation for dravelin: $cache/F1_I1.qtv^No case from the case server to show - nothing to show"
  "checkout-again|CheckOut|VC|Performing Checkout operation for dravelin: $cache/F1_I1.qtv"
  "cancel|Cancel|V|Performing Cancel Checkout operation for dravelin: $cache/F1_I1.qtv^No case from the case server to show - nothing to show"
)
for entry in "${rows[@]}"; do
  IFS='|' read -r name operation kept texts <<<"$entry"
  before=$(request_count)
  [[ $name == checkin ]] && cp "$cache/F1_I1.qtv" "$root/checked-out.qtv"
  qx "$home" "$name" --operation "$operation" $names --uploadFilepath up/
  ((rc == 0)) || fail "$name exited $rc"
  IFS='^' read -r -a expected <<<"$texts"
  in_order "Parsed QX2KOLVE Command Line" "User authenticated: UserId: u" "${expected[@]}"
  if [[ $kept == *V* ]]; then [[ -f "$cache/ViewOnly/F1_I1.qtv" ]] || fail "$name: no viewed copy"; fi
  if [[ $kept == *C* ]]; then
    [[ -f "$cache/F1_I1.qtv" ]] || fail "$name: no checked-out copy"
  else
    [[ ! -e "$cache/F1_I1.qtv" ]] || fail "$name: the checked-out copy is still there"
  fi
  [[ -z "$(ls -A "$cache" | grep -v -x -e ViewOnly -e F1_I1.qtv)" ]] ||
    fail "$name: other files in the cache: $(ls -A "$cache")"
  made=$(requests_since "$before")
  case $name in
    view | checkout | checkout-again)
      grep -qx "/cases/x.qtv" <<<"$made" || fail "$name: the case was not downloaded: $made"
      copy=$cache/F1_I1.qtv
      [[ $name == view ]] && copy=$cache/ViewOnly/F1_I1.qtv
      got=$(describe "$copy")
      # The download's record (4) follows the served history; everything else is the served case.
      [[ "$(head -n 1 <<<"$got")" == "$(head -n 1 <<<"$served"),4" ]] ||
        fail "$name: history $(head -n 1 <<<"$got") after $(head -n 1 <<<"$served")"
      [[ "$(tail -n +2 <<<"$got")" == "$(tail -n +2 <<<"$served")" ]] ||
        fail "$name: the local copy's streams differ from the served case"
      ;;
    checkin)
      [[ -f "$root/ftp/up/x.qtv" ]] || fail "checkin: nothing arrived in the FTP store"
      local_before=$(describe "$root/checked-out.qtv")
      uploaded=$(describe "$root/ftp/up/x.qtv")
      [[ "$(head -n 1 <<<"$uploaded")" == "$(head -n 1 <<<"$local_before"),3" ]] ||
        fail "checkin: uploaded history $(head -n 1 <<<"$uploaded")"
      [[ "$(tail -n +2 <<<"$uploaded")" == "$(tail -n +2 <<<"$local_before")" ]] ||
        fail "checkin: the uploaded streams differ from the local copy"
      [[ "$(grep -v -x "$service/AuthenticateUser\|$service/GetQXName" <<<"$made")" == "$service/CheckInDraveLin" ]] ||
        fail "checkin: requests $made"
      "$python" - "$root/srv/requests.jsonl" <<'PY' || fail "checkin: the check-in request's parameters"
import json, sys
last = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")][-1]
assert last["path"].endswith("/CheckInDraveLin"), last["path"]
assert last["params"]["caseGuid"] == ["g1"], last["params"]
assert last["params"]["dravelinFilename"] == ["x.qtv"], last["params"]
PY
      ;;
    cancel)
      [[ "$(grep -v -x "$service/AuthenticateUser" <<<"$made")" == "" ]] ||
        fail "cancel asked the server: $made"
      ;;
  esac
done
# The FTP password left the profile for the secret file, which only the user may read.
! grep -q "^FtpPassword=." "$home/Pyrelta 8.0/app.ini" || fail "app.ini still holds the FTP password"
[[ "$(stat -c %a "$home/Pyrelta 8.0/secrets.ini")" == 600 ]] || fail "the secret file is not 0600"
grep -qxF "FtpPassword=$ftp_pw" "$home/Pyrelta 8.0/secrets.ini" || fail "the secret file lacks the FTP password"

# A check-out with a user interface shows the main window on the downloaded case, without the
# splash of a plain start.
ui=$root/ui
profile "$ui"
ui_env="QT_QPA_PLATFORM=offscreen PYRELTA_EXIT_WHEN_SHOWN=1" qx "$ui" ui --operation CheckOut $names
((rc == 0)) || fail "checkout with a user interface exited $rc"
in_order "Dravelin download succeeded for case: g1" "Opening document: $ui" "Main window shown"
! grep -q "Splash screen shown" "$log" || fail "a case from the case server showed the splash"
[[ -f "$ui/Pyrelta 8.0/Explorer/F1_I1.qtv" ]] || fail "checkout with a user interface: no local copy"

# Failures. Columns: name, exit status, the request's options, the command exception log's
# messages split at ^ (empty: none is written), log texts split at ^.
dl_fail="Dravelin download failed for case: g1"
failures=(
  "no-upload|166|--operation CheckIn $names|CmdLine: --uploadFilepath was not specified and is required.^$action_abort|Error parsing QX2KOLVE Command Line"
  "nothing|166||CmdLine: --operation was not specified and is required.^CmdLine: --caseGuid was not specified and is required.^CmdLine: --incidentName was not specified and is required.^CmdLine: --formsetName was not specified and is required.^CmdLine: --dravelinFilepath was not specified and is required.^$action_abort|Error parsing QX2KOLVE Command Line"
  "not-served|0|--operation View --caseGuid g1 --incidentName I1 --formsetName F1 --dravelinFilepath cases/none.qtv||$dl_fail^No case from the case server to show - nothing to show"
)
for entry in "${failures[@]}"; do
  IFS='|' read -r name status options messages texts <<<"$entry"
  h=$root/$name
  profile "$h"
  qx "$h" "$name" $options
  ((rc == status)) || fail "$name exited $rc, not $status"
  IFS='^' read -r -a expected <<<"$texts"
  in_order "${expected[@]}"
  if [[ -n $messages ]]; then
    IFS='^' read -r -a listed <<<"$messages"
    exception_log "$h" 1702 "${listed[@]}"
  else
    [[ ! -e "$h/Pyrelta 8.0/logs/CmdException.xml" ]] || fail "$name wrote an exception log"
  fi
  [[ -z "$(ls -A "$h/Pyrelta 8.0/Explorer" 2>/dev/null | grep -v -x ViewOnly)" ]] &&
    [[ -z "$(ls -A "$h/Pyrelta 8.0/Explorer/ViewOnly" 2>/dev/null)" ]] || fail "$name left a local copy"
done

# A check-in that fails keeps the local copy for another try. Columns: name, upload folder,
# check-in code, the message's start, whether the file reached the store, whether the
# check-in was asked.
checkin_failures=(
  "upload-refused|nowhere/|0|FTP Upload failed|no|no"
  "checkin-refused|up/again/|7|Unable to check in dravelin|yes|yes"
)
mkdir -p "$root/ftp/up/again"
for entry in "${checkin_failures[@]}"; do
  IFS='|' read -r name folder code message arrived asked <<<"$entry"
  h=$root/$name
  profile "$h"
  qx "$h" "$name-checkout" --operation CheckOut $names
  ((rc == 0)) || fail "$name: the check-out exited $rc"
  replies 0 Welcome "$code"
  before=$(request_count)
  qx "$h" "$name" --operation CheckIn $names --uploadFilepath "$folder"
  replies 0 Welcome
  ((rc == 0)) || fail "$name exited $rc"
  in_order "$message"
  ! grep -q "Performing Checkin operation" "$log" || fail "$name: reported as checked in"
  [[ -f "$h/Pyrelta 8.0/Explorer/F1_I1.qtv" ]] || fail "$name: the local copy is gone"
  if [[ $arrived == yes ]]; then
    [[ -f "$root/ftp/${folder}x.qtv" ]] || fail "$name: nothing arrived in the store"
  else
    [[ ! -e "$root/ftp/${folder}x.qtv" ]] || fail "$name: a file arrived in the store"
  fi
  if [[ $asked == yes ]]; then
    requests_since "$before" | grep -qx "$service/CheckInDraveLin" || fail "$name: no check-in asked"
  else
    ! requests_since "$before" | grep -qx "$service/CheckInDraveLin" || fail "$name: check-in asked"
  fi
done

# A download that fails keeps the local copy byte for byte, checked out or viewed, and says so:
# a server that closes after half the case, and one that answers an HTML page.
head -c $(($(stat -c %s "$root/srv/x.qtv") / 2)) "$root/srv/x.qtv" >"$root/srv/half.qtv"
download_failures=(
  "half|{\"body_file\": \"$root/srv/half.qtv\", \"mode\": \"truncate\"}"
  "html|{\"headers\": {\"Content-Type\": \"text/html\"}, \"body\": \"<html><body>Please sign in</body></html>\"}"
)
for entry in "${download_failures[@]}"; do
  IFS='|' read -r fault reply <<<"$entry"
  h=$root/kept-$fault
  profile "$h"
  qx "$h" "$fault-view" --operation View $names
  qx "$h" "$fault-checkout" --operation CheckOut $names
  ((rc == 0)) || fail "$fault: the first check-out exited $rc"
  for operation in View CheckOut; do
    copy="$h/Pyrelta 8.0/Explorer/F1_I1.qtv"
    [[ $operation == View ]] && copy="$h/Pyrelta 8.0/Explorer/ViewOnly/F1_I1.qtv"
    [[ -f "$copy" ]] || fail "$fault $operation: no local copy to begin with"
    before=$(sha256sum <"$copy")
    replies 0 Welcome 0 "$reply"
    qx "$h" "$fault-$operation-again" --operation "$operation" $names
    replies 0 Welcome
    ((rc == 0)) || fail "$fault $operation exited $rc"
    [[ -f "$copy" ]] || fail "$fault $operation: the local copy is gone"
    [[ "$(sha256sum <"$copy")" == "$before" ]] || fail "$fault $operation: the local copy changed"
    in_order "The case could not be downloaded from the case server. The local copy is kept unchanged: $copy" \
      "$dl_fail" "No case from the case server to show - nothing to show"
    [[ -z "$(ls -A "$(dirname "$copy")" | grep -v -x -e ViewOnly -e F1_I1.qtv)" ]] ||
      fail "$fault $operation: a temporary was left: $(ls -A "$(dirname "$copy")")"
  done
done

# A refused sign-in: the server's answer reaches the exception log, one line a message.
replies 5 "Unknown user or password"
h=$root/refused
profile "$h"
qx "$h" refused --operation View $names
((rc == 166)) || fail "refused sign-in exited $rc"
exception_log "$h" 1702 "200: OK" "5: Unknown user or password" "HTTP error occurred" "$action_abort"
[[ ! -e "$h/Pyrelta 8.0/Explorer/ViewOnly/F1_I1.qtv" ]] || fail "refused sign-in downloaded the case"

# Neither password reached a file of a run's home (the secret file aside) or its output.
for secret in "$case_pw" "$ftp_pw"; do
  leaked=$(grep -rlF --exclude=secrets.ini -- "$secret" "$home" "$ui" "$root/no-upload" "$root/nothing" \
    "$root/not-served" "$root/upload-refused" "$root/checkin-refused" "$root/refused" \
    "$root/kept-half" "$root/kept-html" || true)
  [[ -z "$leaked" ]] || fail "a password reached $leaked"
  for text in "${outputs[@]}"; do
    ! grep -qF -- "$secret" <<<"$text" || fail "a password reached standard output"
  done
done
echo "embrix: case-server View, CheckOut, CheckIn and Cancel, missing options and refusals behave"
