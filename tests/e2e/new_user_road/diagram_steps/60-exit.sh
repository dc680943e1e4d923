# File, Exit: the saved and printed case closes without a question, the program ends with status
# 0, and no run logged an error.
wait_window '^Diagram\.qtv - Pyrelta 8\.0$'
exit_program
((status == 0)) || failed "Exit ended embrix with status $status"
grep -q -F "Save changes to" "$(current_log)" && failed "Exit asked to save the saved case"
errors=$(grep -h '^\[ERR' "$world/.config/Pyrelta 8.0/logs"/*.log || true)
[[ -z "$errors" ]] || failed "error lines in the logs: $errors"
