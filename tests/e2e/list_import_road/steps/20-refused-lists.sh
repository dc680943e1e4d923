# The list import from the command line with a file that is no list: the program says so in a
# message box, the case opens unchanged, File, Exit asks nothing, and the exit status is the
# import's failure code 1705 (its low byte). The log names the file; no command exception log
# is written, as the program went on with its window.
exceptions="$world/.config/Pyrelta 8.0/logs/CmdException.xml"
for bad in damaged laughs list-less; do
  rm -f "$exceptions"
  start_embrix --action importlistfromxml --dravelinFilepathInCreate "$case_file" \
    --xmlListFilepathIn "$lists/$bad.xml"
  wait_log "Not a custom list file: $lists/$bad.xml" 60
  wait_window '^Pyrelta - Error$'
  focus_window
  if [[ "$bad" == damaged ]]; then
    shot list-refused
    keys Tab space   # More information: the reader's words
    shot list-refused-reason
    keys shift+Tab
  fi
  keys Return
  wait_log "Main window shown" 60
  wait_window '^Road\.qtv - Pyrelta 8\.0$'
  exit_program
  ((status == 1705 % 256)) || failed "$bad: the exit status is $status, not 1705 % 256"
  grep -q -F "Save changes to" "$(current_log)" && failed "$bad: Exit asked to save"
  grep -q -F "Failed to load document for XML creation: $lists/$bad.xml" "$(current_log)" ||
    failed "$bad: the failure is not logged"
  grep -q -F "Exiting with our internal exception code: 1705" "$(current_log)" ||
    failed "$bad: the exit does not log its code"
  [[ ! -e "$exceptions" ]] || failed "$bad: a command exception log was written"
  cmp -s "$case_file" "$root/case.before" || failed "$bad: the case file changed"
done
