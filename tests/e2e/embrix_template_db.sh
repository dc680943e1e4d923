#!/usr/bin/env bash
# The template database of the running program: an offscreen start in a fresh home creates
# System/Templates/DB/svgTemplates.db under the data folder with its schema (the info row as the
# sqlite3 shell reads it), asks the profile for a full load, and exits with the database closed
# (SQLite removes the write-ahead log when the last connection closes); command-line runs make no
# template database manager.
set -euo pipefail
exe=${1:?embrix}
source "$(dirname "$0")/lib.sh"
need_tool sqlite3

run "$root/gui" env -u PYRELTA_PROGRAM_DIR QT_QPA_PLATFORM=offscreen PYRELTA_EXIT_WHEN_SHOWN=1 \
  timeout 60 "$exe"
((rc == 0)) || fail "offscreen start exited $rc: $(tail -n 5 "$root/gui/stderr")"
data="$root/gui/Pyrelta 8.0"
db="$data/System/Templates/DB/svgTemplates.db"
[[ -f "$db" ]] || fail "no $db: $(find "$data" -maxdepth 4 -type d | head -n 20)"
[[ "$(sqlite3 -batch "$db" "SELECT schemaVersion FROM info")" == 1 ]] ||
  fail "the info row of $db is not 1"
[[ "$(sqlite3 -batch "$db" "SELECT count(*) FROM template")" == 0 ]] || fail "templates in a new database"
[[ ! -e "$db-wal" && ! -e "$db-shm" ]] || fail "the database was not closed at exit"
# The request of the new database's full load (the folder run that follows it answers it, see
# embrix_template_refresh.sh).
grep -q "^\[PrivTemplates\]" "$data/app.ini" || fail "no [PrivTemplates] in app.ini"
grep -q "^LoadTemplates=" "$data/app.ini" || fail "the first start asked for no full load"
! grep -q "Template database: not available" "$log" || fail "the template database is logged as missing"
! grep -E "^\[(ERR|EXC) \]" "$log" | grep -q "TemplateDatabaseManager\|InitTemplateDbMgr" ||
  fail "template database errors: $(grep "TemplateDatabaseManager\|InitTemplateDbMgr" "$log")"
in_order "SymbolMgr Initialization Complete - Result: 0" \
  "Template database opened in $data/System/Templates/DB" "Main window shown" \
  "Closing document" "Completed CEF Shutdown"

# A second start opens the same file and keeps its rows' table.
mv "$log" "$root/first.log"
run "$root/gui" env -u PYRELTA_PROGRAM_DIR QT_QPA_PLATFORM=offscreen PYRELTA_EXIT_WHEN_SHOWN=1 \
  timeout 60 "$exe"
((rc == 0)) || fail "second offscreen start exited $rc"
[[ "$(sqlite3 -batch "$db" "SELECT schemaVersion FROM info")" == 1 ]] || fail "the second start lost the info row"
[[ ! -e "$db-wal" ]] || fail "the database was not closed at the second exit"

# Runs without a user interface make no manager: no database folder, no request in the profile.
for name in version missing; do
  case $name in
    version) args=(--version) ;;
    missing) args=("$root/missing.qtv") ;;
  esac
  run "$root/$name" env -u PYRELTA_PROGRAM_DIR "$exe" "${args[@]}"
  [[ ! -e "$root/$name/Pyrelta 8.0/System/Templates/DB" ]] || fail "$name made a template database"
  ! grep -q "LoadTemplates" "$root/$name/Pyrelta 8.0/app.ini" || fail "$name wrote a template request"
done
echo "embrix: the template database is created at an interactive start and closed at exit"
