#!/usr/bin/env bash
# embrix's command line as a process: the help table, runs whose command line fails to parse,
# a batch action that fails with its own code, and URL-protocol starts.
set -euo pipefail
exe=${1:?embrix}
source "$(dirname "$0")/lib.sh"
parse_abort="One or more errors occurred during command line parsing - Aborting!"
action_abort="One or more errors occurred during command line processing - Aborting!"

# --help prints the option table (help wins over version) and ends without a user interface.
run "$root/help" env -u PYRELTA_PROGRAM_DIR "$exe" --help --version
((rc == 0)) || fail "--help exited $rc"
[[ "$out" == $'\n\nCommand line options:\n'* ]] || fail "no option table: $out"
grep -q -- "--dravelinFilepathInCreate arg specify the dravelin filepath in create" <<<"$out" ||
  fail "option line missing: $out"
options=$(grep -o -- "^  --[A-Za-z]*" <<<"$out" | tr -d ' ' | tr '\n' ' ')
[[ "$options" == "--help --version --action --dravelinFilepathIn "*" --pdfFilepath " ]] ||
  fail "options out of order: $options"
(($(grep -c -- "^  --" <<<"$out") == 27)) || fail "not 27 options: $out"
! grep -q "Version:" <<<"$out" || fail "--help also printed the version"

# Failed parses: exit with the low byte of 1701, the messages on standard output after an empty
# line, and the same messages in the command exception log.
touch "$root/case.qtv"
parse_failures=(
  "createpdf-option|CmdLine: --dravelinFilepathIn was not specified and is required.|--action createpdf --pdfFilepathOut $root/out.pdf"
  "createpdf-word|CmdLine: --dravelinFilepathIn File doesn't exist.|createpdf $root/none.qtv $root/out.pdf"
  "surplus|Exception thrown during Boost program_options handling: too many positional options have been specified on the command line|createpdf $root/case.qtv $root/out.pdf extra"
  "unknown|Exception thrown during Boost program_options handling: unrecognised option '--frobnicate'|--frobnicate"
)
for entry in "${parse_failures[@]}"; do
  IFS='|' read -r name message line <<<"$entry"
  read -r -a args <<<"$line"
  run "$root/$name" env -u PYRELTA_PROGRAM_DIR "$exe" "${args[@]}"
  ((rc == 1701 % 256)) || fail "$name exited $rc"
  [[ "$out" == $'\n'"$message"$'\n'"$parse_abort" ]] || fail "$name printed: $out"
  exception_log "$root/$name" 1701 "$message" "$parse_abort"
  in_order "$message" "$parse_abort" "Completed CEF Shutdown" \
    "Exiting with our internal exception code: 1701"
done

# An action that fails with its own code: the process exits with the dispatch code, the log keeps
# the action's code and both messages in order.
run "$root/action" env -u PYRELTA_PROGRAM_DIR "$exe" --action createpdf \
  --dravelinFilepathIn "$root/case.qtv" --pdfFilepathOut "$root/out.pdf"
((rc == 1702 % 256)) || fail "failing action exited $rc"
[[ "$out" == $'\n'"createpdf: not yet available"$'\n'"$action_abort" ]] || fail "action printed: $out"
exception_log "$root/action" 1704 "createpdf: not yet available" "$action_abort"
in_order "Running in command line mode" "createpdf: not yet available" "$action_abort" \
  "Exiting with our internal exception code: 1702"
! grep -q "Symbol library\|Spell engine\|Template database" "$log" ||
  fail "the batch run started interactive services"

# A case-server request through a URL scheme: cleansed, parsed in option style and dispatched; the
# password never reaches the log.
request="--action qx2kolve --operation 1 --serverId s1 --userId someone --password s3cr3t --caseGuid g1"
run "$root/url" env -u PYRELTA_PROGRAM_DIR "$exe" "embrix:// $request"
((rc == 1702 % 256)) || fail "URL request exited $rc"
in_order "Dravelin tool was invoked from Dravelin Explorer via the protocol: embrix://" \
  "Command Line (cleansed): --action qx2kolve --operation 1 --serverId s1 --userId someone --password ********" \
  "qx2kolve: not yet available" "Error parsing QX2KOLVE Command Line" "$action_abort" \
  "Exiting with our internal exception code: 1702"
! grep -q "s3cr3t" "$log" || fail "the password reached the log"
! grep -q "Running in command line mode" "$log" || fail "a case-server request dropped the interface"
exception_log "$root/url" 1702 "qx2kolve: not yet available" "$action_abort"

# Any other action through a URL starts no batch action: a new case, nothing failed.
run "$root/url-other" env -u PYRELTA_PROGRAM_DIR "$exe" \
  "kvdraw:// --action createpdf --dravelinFilepathIn $root/case.qtv --pdfFilepathOut $root/out.pdf"
((rc == 0)) || fail "URL with another action exited $rc"
in_order "via the protocol: kvdraw://" "No user interface available - nothing to show"
! grep -q "createpdf: not yet available" "$log" || fail "a URL started a batch action"
[[ ! -e "$root/url-other/Pyrelta 8.0/logs/CmdException.xml" ]] || fail "URL start wrote an exception log"
echo "embrix: help, parse failures, a failing action and URL starts behave"
