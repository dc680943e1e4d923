# File, Exit ends the program with status 0 and leaves the case file as the user saved it; no
# run of the road logged an error.
wait_window '^Main Street\.qtv - Pyrelta 8\.0$'
exit_program
((status == 0)) || failed "Exit ended embrix with status $status"
case_has "$case_file" Attachments Contents FormsetMaster
# Nothing on the road was an error.
errors=$(grep -h '^\[ERR' "$world/.config/Pyrelta 8.0/logs"/*.log || true)
[[ -z "$errors" ]] || failed "error lines in the logs: $errors"
# Every run started the embedded browser over its resource database and shut it down last.
for log in "$world/.config/Pyrelta 8.0/logs"/*.log; do
  grep -q "Opening resource database:" "$log" || failed "no resource database in $log"
  shutdown=$(grep -n "Browser runtime shut down" "$log" | cut -d: -f1)
  completed=$(grep -n "Completed CEF Shutdown" "$log" | cut -d: -f1)
  [[ -n "$shutdown" && -n "$completed" && $shutdown -lt $completed ]] ||
    failed "the browser runtime was not shut down last in $log"
  ! grep -q "Browser runtime: not available" "$log" || failed "no browser runtime in $log"
done
