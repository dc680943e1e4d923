#!/usr/bin/env bash
# embrix's command line as a process: the help table, runs whose command line fails to parse,
# a batch action that fails with its own code, URL-protocol starts (also percent-encoded),
# passwords kept out of every file and output, file names that are not UTF-8, and the
# permissions of the files a run creates.
set -euo pipefail
exe=${1:?embrix}
source "$(dirname "$0")/lib.sh"
need_tool xmllint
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
not_loaded="Failed to load document for PDF creation: $root/case.qtv"
[[ "$out" == $'\n'"$not_loaded"$'\n'"$action_abort" ]] || fail "action printed: $out"
exception_log "$root/action" 1704 "$not_loaded" "$action_abort"
in_order "Running in command line mode" "$not_loaded" "$action_abort" \
  "Exiting with our internal exception code: 1702"
! grep -q "Symbol library\|SymbolMgr\|SpellCheck\|Template database" "$log" ||
  fail "the batch run started interactive services"

# A case-server request through a URL scheme: cleansed, parsed in option style and dispatched; the
# password never reaches the log.
request="--action qx2kolve --operation 1 --serverId s1 --userId someone --password s3cr3t --caseGuid g1"
run "$root/url" env -u PYRELTA_PROGRAM_DIR "$exe" "embrix:// $request"
((rc == 1702 % 256)) || fail "URL request exited $rc"
in_order "Dravelin tool was invoked from Dravelin Explorer via the protocol: embrix://" \
  "Command Line (cleansed): --action qx2kolve --operation 1 --serverId s1 --userId someone --password ********" \
  "Action specified is invalid: 1" "CmdLine: --incidentName was not specified and is required." \
  "Error parsing QX2KOLVE Command Line" "$action_abort" \
  "Exiting with our internal exception code: 1702"
! grep -q "s3cr3t" "$log" || fail "the password reached the log"
! grep -q "Running in command line mode" "$log" || fail "a case-server request dropped the interface"
exception_log "$root/url" 1702 "Action specified is invalid: 1" \
  "CmdLine: --incidentName was not specified and is required." \
  "CmdLine: --formsetName was not specified and is required." \
  "CmdLine: --dravelinFilepath was not specified and is required." "$action_abort"

# Any other action through a URL starts no batch action: a new case, nothing failed.
run "$root/url-other" env -u PYRELTA_PROGRAM_DIR "$exe" \
  "kvdraw:// --action createpdf --dravelinFilepathIn $root/case.qtv --pdfFilepathOut $root/out.pdf"
((rc == 0)) || fail "URL with another action exited $rc"
in_order "via the protocol: kvdraw://" "No user interface available - nothing to show"
! grep -q "Attempting to create PDF" "$log" || fail "a URL started a batch action"
[[ ! -e "$root/url-other/Pyrelta 8.0/logs/CmdException.xml" ]] || fail "URL start wrote an exception log"
# The desktop and browsers hand a URL over percent-encoded: decoded once, it runs like the form
# written out. Columns: name, exit status, cleansed command line, the URL argument.
url_requests=(
  'qx-plain|166|--action qx2kolve --operation 1 --serverId s1 --caseGuid g1"|embrix:// --action qx2kolve --operation 1 --serverId s1 --caseGuid g1'
  'qx-encoded|166|--action qx2kolve --operation 1 --serverId s1 --caseGuid g1"|embrix://%20--action%20qx2kolve%20--operation%201%20--serverId%20s1%20--caseGuid%20g1'
  'quoted-plain|166|--action qx2kolve --formsetName "F S" --caseGuid g1"|kolve:// --action qx2kolve --formsetName "F S" --caseGuid g1'
  'quoted-encoded|166|--action qx2kolve --formsetName "F S" --caseGuid g1"|kolve://%20--action%20qx2kolve%20--formsetName%20%22F%20S%22%20--caseGuid%20g1'
  'decoded-once|166|--action qx2kolve --incidentName a%20b --caseGuid g1"|gth://%20--action%20qx2kolve%20--incidentName%20a%2520b%20--caseGuid%20g1'
  'other-plain|0|--action createpdf"|kvdraw:// --action createpdf'
  'other-encoded|0|--action createpdf"|kvdraw://%20--action%20createpdf'
)
for entry in "${url_requests[@]}"; do
  IFS='|' read -r name status cleansed url <<<"$entry"
  run "$root/$name" env -u PYRELTA_PROGRAM_DIR "$exe" "$url"
  ((rc == status)) || fail "$name exited $rc, not $status"
  [[ "$(sed -n 's/.*Command Line (cleansed): //p' "$log")" == "$cleansed" ]] ||
    fail "$name cleansed to: $(grep 'Command Line (cleansed)' "$log")"
  if ((status == 0)); then
    in_order "No user interface available - nothing to show"
  else
    in_order "Error parsing QX2KOLVE Command Line" "$action_abort"
  fi
done

# Passwords reach no file of the run, nor its output: values with blanks, misspelled options
# (echoed by the parser), one dash, and URL requests. Columns: name, secret, arguments split at ^.
secret_lines=(
  'blank-in-value|Zq1 Xk1|--action^qx2kolve^--userId^u^--password=Zq1 Xk1^--caseGuid^g1'
  'misspelled|Zq2Xk2|--action^qx2kolve^--passwordx=Zq2Xk2'
  'misspelled-apart|Zq3 Xk3|--action^createpdf^--pasword^Zq3 Xk3'
  'misspelled-word-style|Zq4Xk4|createpdf^--passwd=Zq4Xk4'
  'one-dash|Zq5Xk5|-password=Zq5Xk5'
  'url-quoted|Zq6 Xk6|embrix:// --action qx2kolve --userId u --password "Zq6 Xk6" --caseGuid g1'
  'url-encoded|Zq7 Xk7|embrix://%20--action%20qx2kolve%20--password%20%22Zq7%20Xk7%22%20--caseGuid%20g1'
  'url-misspelled|Zq8 Xk8|kolve://%20--action%20qx2kolve%20--passwrd%3DZq8%20Xk8'
)
for entry in "${secret_lines[@]}"; do
  IFS='|' read -r name secret line <<<"$entry"
  IFS='^' read -r -a args <<<"$line"
  run "$root/$name" env -u PYRELTA_PROGRAM_DIR "$exe" "${args[@]}"
  grep -qF "********" "$log" || fail "$name: nothing was masked in the log"
  for word in $secret; do
    leaked=$(grep -rlF -- "$word" "$root/$name" || true)
    [[ -z "$leaked" ]] || fail "$name: the password reached $leaked"
    ! grep -qF -- "$word" <<<"$out" || fail "$name: the password reached standard output"
  done
done

# A file name that is not UTF-8 (Latin-1) is found like any other. Columns: name, exit status,
# arguments split at ^ ({f} is the Latin-1 name in the scratch folder).
latin1=$root/$'caf\xe9.qtv'
touch "$latin1"
latin1_lines=(
  'latin1-open|0|{f}'
  'latin1-missing|174|{f}.missing'
  'latin1-createpdf|166|createpdf^{f}^out.pdf'
)
for entry in "${latin1_lines[@]}"; do
  IFS='|' read -r name status line <<<"$entry"
  IFS='^' read -r -a args <<<"${line//\{f\}/$latin1}"
  run "$root/$name" env -u PYRELTA_PROGRAM_DIR "$exe" "${args[@]}"
  ((rc == status)) || fail "$name exited $rc, not $status"
done

# Files the run creates follow the umask: a fresh per-user folder, a failing batch action that
# writes the exception log. Columns: umask, permission bits.
for entry in 077:600 022:644 002:664; do
  IFS=: read -r mask bits <<<"$entry"
  old_mask=$(umask)
  umask "$mask"
  run "$root/umask$mask" env -u PYRELTA_PROGRAM_DIR "$exe" --action createpdf \
    --dravelinFilepathIn "$root/case.qtv" --pdfFilepathOut "$root/out.pdf"
  umask "$old_mask"
  ((rc == 1702 % 256)) || fail "umask $mask: the failing action exited $rc"
  ini=$(find "$root/umask$mask" -name app.ini)
  [[ -n "$ini" ]] || fail "umask $mask: no app.ini written"
  for file in "$ini" "$root/umask$mask/Pyrelta 8.0/logs/CmdException.xml"; do
    [[ "$(stat -c %a "$file")" == "$bits" ]] || fail "umask $mask: $file has $(stat -c %a "$file")"
  done
done
echo "embrix: help, parse failures, a failing action, URL starts, secrets, names and modes behave"
