# File, Exit ends the program with status 0 and leaves the case file as the user saved it; no
# run of the road logged an error.
wait_window '^Main Street\.qtv - Pyrelta 8\.0$'
exit_program
((status == 0)) || failed "Exit ended embrix with status $status"
case_has "$case_file" Attachments Contents FormsetMaster
# Nothing on the road was an error.
errors=$(grep -h '^\[ERR' "$world/.config/Pyrelta 8.0/logs"/*.log || true)
[[ -z "$errors" ]] || failed "error lines in the logs: $errors"
