#!/usr/bin/env bash
# embrix starts on a fresh per-user folder: it writes its run log, creates app.ini from the
# shipped defaults with the [PreserveSettings] values, logs the folder lines in order, exits 0.
set -euo pipefail
exe=${1:?embrix}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
out=$(env -u PYRELTA_PROGRAM_DIR XDG_CONFIG_HOME="$home" "$exe" </dev/null)
shopt -s nullglob
logs=("$home/Pyrelta 8.0/logs"/tmp-embrix*.log)
if ((${#logs[@]} != 1)); then
  echo "expected one log file, found ${#logs[@]}"
  exit 1
fi
log=${logs[0]}
grep -q "Log initialization complete" "$log" || { echo "no start-up record"; exit 1; }
grep -q "^Application          : embrix$" "$log" || { echo "no header block"; exit 1; }
[[ "$out" == "Log file: $log" ]] || { echo "unexpected output: $out"; exit 1; }

ini="$home/Pyrelta 8.0/app.ini"
[[ -f "$ini" ]] || { echo "app.ini was not created"; exit 1; }
grep -q "^\[PreserveSettings\]" "$ini" || { echo "no [PreserveSettings] in app.ini"; exit 1; }
grep -q "^BuildVer=8.0.2.11512" "$ini" || { echo "no BuildVer in app.ini"; exit 1; }
grep -q "^Source=.*app.install.ini" "$ini" || { echo "no Source in app.ini"; exit 1; }

# The folder lines, in their order.
order=$(grep -oE "(ProgramInstallFolder    |ProgramDataFolder       |ProgramDataFolderShared |UserDataFolder          |Settings backup filename|Setting WinAppIni file to): " "$log" | tr -d '\n')
expected="ProgramInstallFolder    : ProgramDataFolder       : ProgramDataFolderShared : UserDataFolder          : Settings backup filename: Setting WinAppIni file to: "
[[ "$order" == "$expected" ]] || { echo "folder lines out of order: $order"; exit 1; }
echo "embrix wrote ${log##*/} and created app.ini"
