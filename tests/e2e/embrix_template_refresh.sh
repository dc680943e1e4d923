#!/usr/bin/env bash
# The background refresh of the template database at an interactive start: an offscreen start in
# a fresh home whose examples template folder holds two plain SVG diagrams runs the template work
# item (its start and end in the log, before the exit closes the database), which loads both
# diagrams in full: two rows the sqlite3 shell finds, a plural search that finds the singular name
# through the English full-text index, "LoadTemplates" 0 in the profile and the template element
# written into each file. A second start after one file was deleted drops that file's row.
set -euo pipefail
exe=${1:?embrix}
source "$(dirname "$0")/lib.sh"
need_tool sqlite3 xmllint

data="$root/gui/Pyrelta 8.0"
examples="$data/System/Templates/Data/en-US"
mkdir -p "$examples"
for name in crossing roundabout; do
  cat >"$examples/$name.svg" <<EOF
<svg xmlns="http://www.w3.org/2000/svg" diagramVersion="1" width="100" height="50"><g><g data-dojo-attach-point="viewport"><path d="M 10 40 C 30 0 70 80 90 10" stroke="black" fill="none"/></g></g></svg>
EOF
done

start() {
  run "$root/gui" env -u PYRELTA_PROGRAM_DIR QT_QPA_PLATFORM=offscreen PYRELTA_EXIT_WHEN_SHOWN=1 \
    timeout 60 "$exe"
  ((rc == 0)) || fail "offscreen start exited $rc: $(tail -n 5 "$root/gui/stderr")"
}
rows() { sqlite3 -batch "$db" "SELECT name FROM template ORDER BY name" | tr '\n' ' '; }

start
db="$data/System/Templates/DB/svgTemplates.db"
[[ -f "$db" ]] || fail "no $db"
in_order "Template database opened in $data/System/Templates/DB" " is starting." " is finished." \
  "Initiating CEF Shutdown"
# The run's two records name the same thread.
started=$(grep -o "TemplateWorkCallback [0-9]* is starting\." "$log" | cut -d' ' -f2)
[[ -n "$started" ]] && grep -q "TemplateWorkCallback $started is finished\." "$log" ||
  fail "the run's records do not name one thread: $(grep "TemplateWorkCallback" "$log")"
! grep -E "^\[(ERR|EXC) \]" "$log" | grep -q "Template" ||
  fail "template errors: $(grep -E "^\[(ERR|EXC) \]" "$log" | grep "Template")"
[[ "$(rows)" == "crossing roundabout " ]] || fail "the rows after the full load are: $(rows)"
found=$(sqlite3 -batch "$db" "SELECT t.name FROM templateFTS_en f JOIN template t ON t.rowid = f.rowid
  WHERE templateFTS_en MATCH 'crossings'")
[[ "$found" == crossing ]] || fail "the search for crossings found: $found"
grep -q "^LoadTemplates=0" "$data/app.ini" || fail "the full load left LoadTemplates set"
for name in crossing roundabout; do
  count=$(xmllint --xpath "count(/*[local-name()='svg']/*[local-name()='metadata']/*[local-name()='template'])" \
    "$examples/$name.svg")
  [[ "$count" == 1 ]] || fail "$name.svg holds $count template elements"
done
[[ ! -e "$db-wal" ]] || fail "the database was not closed at exit"

# The next start brings the rows in step with the files.
rm "$examples/crossing.svg"
mv "$log" "$root/first.log"
start
grep -q "TemplateWorkCallback [0-9]* is finished\." "$log" || fail "the second start ran no refresh"
[[ "$(rows)" == "roundabout " ]] || fail "the rows after the update are: $(rows)"
echo "embrix: the template database is refreshed in the background at an interactive start"
