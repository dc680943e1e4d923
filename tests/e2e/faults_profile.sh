#!/usr/bin/env bash
# Faults of the profile's rebuild and first creation, each against the real embrix: a backup that
# cannot be written (a folder in its way; no inode left), what a rebuild of the earlier program
# left when killed right after its defaults copy, three starts at once, a full disk on a first
# start, an empty profile, files a crashed write left, kills at random moments and missing
# program files. In every case the old profile's Name=Alice ends in the new profile or the old
# profile stays as it was, and no run reports a success it did not have. The tmpfs rows need
# root (a private mount namespace); they skip with a reason otherwise.
set -euo pipefail
exe=${1:?embrix}
source "$(dirname "$0")/lib.sh"
build=$(cd "$(dirname "$exe")/.." && pwd)
build_ver=8.0.2.11512
old_profile=$'[PreserveSettings]\r\nBuildVer=8.0.1.7\r\n[User]\r\nName=Alice\r\n'
old_profile+=$'[General]\r\nUnits=metric\r\n'

# A program folder like the build tree's, with a list of kept settings.
program="$root/program"
mkdir -p "$program"
for item in Locale System Img opt.ini; do ln -s "$build/$item" "$program/$item"; done
printf 'User,Name\r\nGeneral,Units\r\n' >"$program/options.dat"

start() {
  local home=$1
  shift
  run "$home" env PYRELTA_PROGRAM_DIR="$program" "$@" "$exe" --version
}
data() { echo "$1/Pyrelta 8.0"; }
old_build_profile() {
  mkdir -p "$(data "$1")"
  printf '%s' "$old_profile" >"$(data "$1")/app.ini"
}
# The profile in $1 is the rebuilt one: the kept value and this build's marker.
rebuilt() { grep -q "^Name=Alice" "$1" && grep -q "^BuildVer=$build_ver" "$1"; }
same_as_old() { [[ -f "$1" && "$(cat "$1" && echo .)" == "$old_profile." ]]; }
# The old profile is still in place: its value and its build's marker (a start that goes on with
# it writes its ordinary settings there).
kept_old() { grep -q "^Name=Alice" "$1" && grep -q "^BuildVer=8.0.1.7" "$1"; }
stderr_says() { grep -qF -- "$2" "$1/stderr" || fail "$1: stderr lacks: $2 ($(cat "$1/stderr"))"; }
claims_rebuild() { grep -q "Finished preserving settings" "$log"; }

# ---- A backup that cannot be written: the rebuild stops, the profile stays byte for byte ----
home="$root/backup-blocked"
old_build_profile "$home"
mkdir -p "$(data "$home")/app.old.ini/in-the-way"
start "$home"
kept_old "$(data "$home")/app.ini" || fail "backup-blocked: the old profile is gone"
stderr_says "$home" "Settings were not carried over: the backup"
! claims_rebuild || fail "backup-blocked: the log claims a rebuild"

# ---- What the earlier program left when killed right after its defaults copy ----
home="$root/interrupted"
mkdir -p "$(data "$home")"
cp "$build/System/app.install.ini" "$(data "$home")/app.ini"
printf '%s' "$old_profile" >"$(data "$home")/app.old.ini"
start "$home"
((rc == 0)) || fail "interrupted: exited $rc"
rebuilt "$(data "$home")/app.ini" || fail "interrupted: Alice was not brought back"
same_as_old "$(data "$home")/app.old.ini" || fail "interrupted: the backup was replaced"

# ---- An empty profile (a failed first start of the earlier program) and a crash's leftovers ----
home="$root/empty"
mkdir -p "$home/Pyrelta 7.0" "$(data "$home")"
printf '%s' "$old_profile" >"$home/Pyrelta 7.0/app.ini"
: >"$(data "$home")/app.ini"
true &
dead=$!
wait "$dead"
: >"$(data "$home")/.app.ini.tmp-$dead-1-17"
: >"$(data "$home")/.app.ini.tmp-$$-1-17"
start "$home"
((rc == 0)) || fail "empty: exited $rc"
rebuilt "$(data "$home")/app.ini" || fail "empty: the older version's Alice was not carried over"
[[ ! -e "$(data "$home")/.app.ini.tmp-$dead-1-17" ]] || fail "empty: a dead writer's file stayed"
[[ -e "$(data "$home")/.app.ini.tmp-$$-1-17" ]] || fail "empty: a live writer's file was removed"

# ---- Three starts at once, twenty times ----
home="$root/concurrent"
for trial in $(seq 1 20); do
  rm -rf "$(data "$home")"
  old_build_profile "$home"
  pids=()
  for i in 1 2 3; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$home" \
      PYRELTA_PROGRAM_DIR="$program" "$exe" --version </dev/null >/dev/null 2>>"$home.stderr" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || fail "concurrent $trial: a start failed"; done
  rebuilt "$(data "$home")/app.ini" || fail "concurrent $trial: $(cat "$(data "$home")/app.ini")"
  same_as_old "$(data "$home")/app.old.ini" ||
    fail "concurrent $trial: the backup is not the old profile"
done

# ---- Kills at random moments of starts that rebuild the profile ----
home="$root/kills"
old_build_profile "$home"
begin=$(date +%s%N)
start "$home"
span=$((($(date +%s%N) - begin) / 1000))  # microseconds of one whole start
for round in $(seq 1 10); do
  rm -rf "$(data "$home")"
  old_build_profile "$home"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$home" \
    PYRELTA_PROGRAM_DIR="$program" "$exe" --version </dev/null >/dev/null 2>&1 &
  pid=$!
  wait_us=$(((RANDOM * 32768 + RANDOM) % (span + 1)))
  sleep "$((wait_us / 1000000)).$(printf %06d $((wait_us % 1000000)))"
  kill -KILL "$pid" 2>/dev/null || true
  { wait "$pid"; } 2>/dev/null || true
  ini="$(data "$home")/app.ini"
  kept_old "$ini" || rebuilt "$ini" || fail "kill $round: the profile is $(cat "$ini")"
  [[ ! -e "$(data "$home")/app.old.ini" ]] || same_as_old "$(data "$home")/app.old.ini" ||
    fail "kill $round: the backup is not the old profile"
done

# ---- Missing program files: the start fails and says why on stderr and in the log ----
mkdir -p "$root/no-locale" "$root/no-defaults"
ln -s "$build/System" "$root/no-locale/System"
ln -s "$build/Locale" "$root/no-defaults/Locale"
missing=(
  "no-folder|$root/nowhere|The program folder $root/nowhere does not exist"
  "no-locale|$root/no-locale|The locale resource library $root/no-locale/Locale/"
  "no-defaults|$root/no-defaults|nor $root/no-defaults/System/app.install.ini exists"
)
for entry in "${missing[@]}"; do
  IFS='|' read -r name folder reason <<<"$entry"
  run "$root/$name-home" env PYRELTA_PROGRAM_DIR="$folder" "$exe" --version
  ((rc == 1)) || fail "$name: exited $rc"
  stderr_says "$root/$name-home" "$reason"
  stderr_says "$root/$name-home" "Unable to initialize global variables - Exiting..."
  grep -q "Unable to initialize global variables" "$log" || fail "$name: no fatal record"
done

# ---- A small tmpfs as the data folder, in a private mount namespace (root only) ----
if [[ $(id -u) -ne 0 ]]; then
  echo "skipped: the tmpfs rows (no inode left, full disk) need root for a private mount namespace"
  echo "embrix: profile faults leave the user's values in place"
  exit 0
fi
need_tool unshare mount dd

# Runs embrix twice on a data folder that is a tmpfs of the given options, prepared from
# $home/fixture: first with the tmpfs filled up by $fill (inodes or space), then after the filler
# is gone. Each run's data folder is copied to $home/after1 and $home/after2, its exit code to
# rc1 and rc2, its stderr to stderr1 and stderr2; the logs stay outside the tmpfs.
on_tmpfs() {
  local home=$1 options=$2 fill=$3
  mkdir -p "$home/logs" "$home/after1" "$home/after2" "$(data "$home")"
  unshare -m bash -euo pipefail -c '
    home=$1 options=$2 fill=$3 program=$4 exe=$5
    data="$home/Pyrelta 8.0"
    mount -t tmpfs -o "$options" tmpfs "$data"
    cp -a "$home/fixture/." "$data/"
    ln -s "$home/logs" "$data/logs"
    if [[ $fill == inodes ]]; then
      n=0
      while : 2>/dev/null >"$data/.fill$n"; do n=$((n + 1)); done
    else
      dd if=/dev/zero of="$data/.fill" bs=4k 2>/dev/null || true
    fi
    for pass in 1 2; do
      rc=0
      env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$home" \
        PYRELTA_PROGRAM_DIR="$program" "$exe" --version </dev/null >/dev/null \
        2>"$home/stderr$pass" || rc=$?
      echo "$rc" >"$home/rc$pass"
      rm -f "$data"/.fill*
      cp -a "$data/." "$home/after$pass/"
    done
    umount "$data"
  ' _ "$home" "$options" "$fill" "$program" "$exe" || fail "$home: no tmpfs in a private namespace"
}

# No inode left for the backup: the profile stays; the next start with room rebuilds it.
home="$root/no-inode"
mkdir -p "$home/fixture"
printf '%s' "$old_profile" >"$home/fixture/app.ini"
: >"$home/fixture/.upgrade.lock"
on_tmpfs "$home" nr_inodes=16,size=1m inodes
kept_old "$home/after1/app.ini" || fail "no-inode: the old profile is gone"
grep -qF "Settings were not carried over: the backup" "$home/stderr1" ||
  fail "no-inode: stderr lacks the reason: $(cat "$home/stderr1")"
[[ ! -e "$home/after1/app.old.ini" ]] || fail "no-inode: a backup appeared"
rebuilt "$home/after2/app.ini" || fail "no-inode: the next start did not rebuild"
same_as_old "$home/after2/app.old.ini" || fail "no-inode: the next backup is not the old profile"

# A full disk on the first start of this version: no profile, no empty file, a failed start that
# says why; the older version's profile stays, and the next start with room carries it over.
home="$root/full-disk"
mkdir -p "$home/fixture" "$home/Pyrelta 7.0"
printf '%s' "$old_profile" >"$home/Pyrelta 7.0/app.ini"
on_tmpfs "$home" size=64k full
(($(cat "$home/rc1") == 1)) || fail "full-disk: the first start exited $(cat "$home/rc1")"
[[ ! -e "$home/after1/app.ini" ]] ||
  fail "full-disk: a profile of $(stat -c %s "$home/after1/app.ini") bytes was left"
grep -qF "No space left on device" "$home/stderr1" || fail "full-disk: stderr lacks the reason"
grep -qF "Unable to initialize global variables - Exiting..." "$home/stderr1" ||
  fail "full-disk: stderr lacks the failed start"
same_as_old "$home/Pyrelta 7.0/app.ini" || fail "full-disk: the older version's profile changed"
(($(cat "$home/rc2") == 0)) || fail "full-disk: the start with room exited $(cat "$home/rc2")"
rebuilt "$home/after2/app.ini" || fail "full-disk: Alice was not carried over"
echo "embrix: profile faults leave the user's values in place"
