#!/usr/bin/env bash
# Kill harness: writers killed by SIGKILL at random points, many times over, each run going on
# from what the last one left.
#  - embrix saves: "createpdf <case> <out.qtv>" saves case_road's cases (each at its own
#    generation) over one another in one per-user folder; case_road reads the case left at the
#    generation it had or the one of the killed save.
#  - check-ins: a check-out, then "CheckIn" killed, against the loopback HTTPS case server and
#    FTPS store; the local copy left is the checked-out case with or without its upload record,
#    and a store the case server was told of holds the whole uploaded case.
#  - profile writes, recent lists and deck saves (fault_writers): the file left is whole at one
#    generation, never an earlier one than before the kill.
# After the kills, one more run of each ("the next start") ends by itself, and nothing the killed
# writes left (temporaries, pending case files) is found anywhere. The seed is printed first;
# FAULTS_SEED=<seed> replays a run.
#
# Usage: faults_kill.sh <embrix> <case_road> <fault_writers> [python3] [rounds]
# Exit 77 (skip) when a tool is missing; under CI=true that fails instead.
set -euo pipefail
exe=$(realpath "${1:?embrix}")
road=${2:?case_road}
writers=${3:?fault_writers}
python=${4:-python3}
rounds=${5:-1}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/../cloud/servers/lib_servers.sh"
need_tool timeout openssl "$python"
need_olefile "$python"
if ! "$python" -c "import pyftpdlib" 2>/dev/null; then
  [[ "${CI:-}" == true ]] && fail "python3-pyftpdlib is not installed (required when CI=true)"
  echo "python3-pyftpdlib is not installed: skipped"
  exit 77
fi
servers_python=$python
trap 'stop_servers; rm -rf "$root"' EXIT

seed=${FAULTS_SEED:-$(($(od -An -N2 -tu2 /dev/urandom)))}
echo "seed $seed (FAULTS_SEED=$seed replays this run)"
RANDOM=$seed
started=$SECONDS
declare -A kills=()

# Runs the command and kills it after $1 milliseconds unless it ended before; rc is 137 for a
# kill. In the foreground, timeout kills the command alone and waits until it is gone; in a
# subshell of its own, so that the shell's note of the killed process stays out of the output.
killed_run() {
  local delay
  delay=$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))
  shift
  rc=0
  (timeout --foreground -s KILL "$delay" "$@" </dev/null >/dev/null 2>"$root/stderr"
   exit $?) 2>/dev/null || rc=$?
  # timeout answers 124 or 137 for a command it killed.
  ((rc == 124)) && rc=137
  ((rc == 0 || rc == 137)) || fail "$* ended with $rc: $(cat "$root/stderr")"
}

# Nothing that a killed write leaves is found below the folders.
nothing_left() {
  local left
  left=$(find "$@" \( -name '.*.tmp-*' -o -name 'tmp!*.qtvm' \) -print)
  [[ -z "$left" ]] || fail "left after the next start: $left"
}

# --- embrix saves --------------------------------------------------------------------------------
"$road" "$root/road" setup || fail "case_road setup failed"
"$road" "$root/road" kill first --generations 3 >/dev/null 2>"$root/stderr" ||
  fail "case_road first: $(cat "$root/stderr")"
"$road" "$root/road" kill rewrite --generations 2 >/dev/null 2>"$root/stderr" ||
  fail "case_road rewrite: $(cat "$root/stderr")"
inputs=("$root/road/cases/first-1.qtv" "$root/road/cases/first-2.qtv" "$root/road/cases/rewrite.qtv")
contents=()
for input in "${inputs[@]}"; do contents+=("$("$road" "$root/road" verify "$input")"); done
[[ "${contents[0]}" != "${contents[1]}" && "${contents[1]}" != "${contents[2]}" ]] ||
  fail "the inputs are not at distinct generations: ${contents[*]}"

home=$root/home
saves=$root/saves
mkdir -p "$home" "$saves"
save() { killed_run "$1" env -u PYRELTA_PROGRAM_DIR -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$home" \
  "$exe" createpdf "$2" "$saves/case.qtv"; }
# The kills fall within twice the time of a save that ends by itself (at least 200 ms), so a
# loaded machine still sees saves end between them.
begun=$(date +%s%N)
save 60000 "${inputs[2]}"
((rc == 0)) || fail "the first save did not end by itself"
span=$((($(date +%s%N) - begun) / 500000))
((span >= 200)) || span=200
rm -f "$saves/case.qtv"
old=""
changes=0
# At least 100 saves, and more while fewer than 60 were killed (a slow machine ends fewer in
# the delays), up to 300.
for ((i = 0; i < 300 * rounds && (i < 100 * rounds || ${kills[save]:-0} < 60 * rounds); i++)); do
  n=$((RANDOM % 3))
  save $((20 + RANDOM % span)) "${inputs[n]}"
  ((rc == 137)) && kills[save]=$((${kills[save]:-0} + 1))
  [[ -e "$saves/case.qtv" ]] || { [[ -z "$old" ]] && continue; fail "save $i: the case is gone"; }
  now=$("$road" "$root/road" verify "$saves/case.qtv" 2>"$root/stderr") ||
    fail "save $i (seed $seed): the case does not open: $(cat "$root/stderr")"
  [[ "$now" == "$old" || "$now" == "${contents[n]}" ]] ||
    fail "save $i (seed $seed): '$now' is neither the old '$old' nor the new '${contents[n]}'"
  [[ "$now" != "$old" ]] && changes=$((changes + 1))
  old=$now
done
((changes > 0)) || fail "no save between the kills replaced the case (seed $seed)"
save 60000 "${inputs[0]}"
((rc == 0)) || fail "the last save did not end by itself"
[[ "$("$road" "$root/road" verify "$saves/case.qtv")" == "${contents[0]}" ]] || fail "the last save"
nothing_left "$home" "$saves"

# --- check-ins -----------------------------------------------------------------------------------
case_pw="Cz9Pq4Wd"
ftp_pw="Fx7Lm2Rt"
service=/Services/RIRI/ClientExplorer.asmx
"$road" "$root/road" new >/dev/null 2>"$root/stderr" || fail "case_road new: $(cat "$root/stderr")"
mkdir -p "$root/srv" "$root/ftp/up"
cp "$root/road/cases/Road.qtv" "$root/srv/x.qtv"
make_test_tls "$root/tls"
start_case_server "$root/srv"
start_ftps_server "$root/ftp" ftpuser "$ftp_pw"
cat >"$root/srv/replies.json" <<JSON
{
  "$service/AuthenticateUser": {"body": "<return><code>0</code><message>Welcome</message></return>"},
  "$service/GetQXName": {"body": "<return><code>0</code><message>ok</message><QXTVName>Loopback</QXTVName></return>"},
  "$service/CheckInDraveLin": {"body": "<return><code>0</code><message>Checked in</message></return>"},
  "/cases/x.qtv": {"body_file": "$root/srv/x.qtv"}
}
JSON
qx_home=$root/qx
mkdir -p "$qx_home/Pyrelta 8.0"
printf '[Explorer]\nFtpUrl=ftp://127.0.0.1:%s/\nFtpUserName=ftpuser\n' "$ftp_port" \
  >"$qx_home/Pyrelta 8.0/app.ini"
(umask 077 && printf '[Explorer]\nFtpPassword=%s\n' "$ftp_pw" >"$qx_home/Pyrelta 8.0/secrets.ini")
cache="$qx_home/Pyrelta 8.0/Explorer"
qx() {
  local delay=$1 operation=$2
  killed_run "$delay" env -u PYRELTA_PROGRAM_DIR -u DISPLAY -u WAYLAND_DISPLAY \
    XDG_CONFIG_HOME="$qx_home" PYRELTA_CA_BUNDLE="$tls_dir/ca.pem" "$exe" \
    "embrix:// --action qx2kolve --operation $operation --caseGuid g1 --incidentName I1 --formsetName F1 --dravelinFilepath cases/x.qtv --uploadFilepath up/ --serverId 127.0.0.1:$case_port --userId u --password $case_pw"
}

# The edit history's action codes, comma-separated, then each other stream's name and digest.
describe() {
  PYTHONPATH="$here" "$python" - "$1" <<'PY'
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
served=$(describe "$root/srv/x.qtv") || fail "the served case does not read"
served_history=$(head -n 1 <<<"$served")
served_streams=$(tail -n +2 <<<"$served")
checkins() { cat "$root/srv/requests.jsonl" 2>/dev/null | grep -c "CheckInDraveLin" || true; }
for ((i = 0; i < 24 * rounds; i++)); do
  qx 60000 CheckOut
  ((rc == 0)) || fail "check-out $i did not end by itself"
  told=$(checkins)
  rm -f "$root/ftp/up/x.qtv"
  qx $((60 + RANDOM % 300)) CheckIn
  ((rc == 137)) && kills[checkin]=$((${kills[checkin]:-0} + 1))
  if [[ -e "$cache/F1_I1.qtv" ]]; then
    got=$(describe "$cache/F1_I1.qtv" 2>"$root/stderr") ||
      fail "check-in $i (seed $seed): the local copy does not open: $(cat "$root/stderr")"
    [[ "$(head -n 1 <<<"$got")" == "$served_history,4" || "$(head -n 1 <<<"$got")" == "$served_history,4,3" ]] ||
      fail "check-in $i (seed $seed): the local copy's history is $(head -n 1 <<<"$got")"
    [[ "$(tail -n +2 <<<"$got")" == "$served_streams" ]] ||
      fail "check-in $i (seed $seed): the local copy's streams are not the checked-out case's"
  else
    # Dropped only once the case server has the check-in.
    (($(checkins) > told)) || fail "check-in $i (seed $seed): the local copy is gone, not checked in"
  fi
  # The case server is told of an upload only once it is whole.
  if (($(checkins) > told)); then
    got=$(describe "$root/ftp/up/x.qtv" 2>"$root/stderr") ||
      fail "check-in $i (seed $seed): the checked-in case does not open: $(cat "$root/stderr")"
    [[ "$(head -n 1 <<<"$got")" == "$served_history,4,3" ]] ||
      fail "check-in $i (seed $seed): the checked-in history is $(head -n 1 <<<"$got")"
  fi
done
qx 60000 CheckOut
qx 60000 CheckIn
((rc == 0)) || fail "the last check-in did not end by itself"
[[ ! -e "$cache/F1_I1.qtv" ]] || fail "the last check-in kept its local copy"
stop_servers
nothing_left "$qx_home"

# --- profile writes, recent lists, deck saves ----------------------------------------------------
for kind in ini recent deck; do
  folder=$root/writers/$kind
  mkdir -p "$folder"
  file=$folder/file.$kind
  "$writers" write "$kind" "$file" 1 1 || fail "the first $kind write failed"
  last=1
  for ((i = 0; i < 50 * rounds; i++)); do
    killed_run $((3 + RANDOM % 40)) "$writers" write "$kind" "$file" $((last + 1))
    ((rc == 137)) && kills[$kind]=$((${kills[$kind]:-0} + 1))
    now=$("$writers" check "$kind" "$file" 2>"$root/stderr") ||
      fail "$kind $i (seed $seed): $(cat "$root/stderr")"
    now=${now#generation }
    ((now >= last)) || fail "$kind $i (seed $seed): generation $now after $last"
    last=$now
  done
  "$writers" write "$kind" "$file" $((last + 1)) 1 || fail "the last $kind write failed"
  nothing_left "$folder"
  [[ "$(ls -A "$folder")" == "file.$kind" ]] ||
    fail "$kind: left beside the file: $(ls -A "$folder")"
done

total=0
summary=""
for name in save checkin ini recent deck; do
  total=$((total + ${kills[$name]:-0}))
  summary+="${kills[$name]:-0} $name, "
done
((total >= 200 * rounds)) || fail "only $total kills (${summary%, }; seed $seed)"
echo "$total kills (${summary%, }) in $((SECONDS - started)) s; every file whole at its old or new content, nothing left after the next start"
