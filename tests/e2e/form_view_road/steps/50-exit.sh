# File, Exit asks whether to save the changed case; Yes saves it and the program ends with status
# 0. The typed value is in the case's "Contents"; no run logged an error.
wait_window '^Road\.qtv - Pyrelta 8\.0$'
exit_program yes
((status == 0)) || failed "Exit ended embrix with status $status"
stream_has "$case_file" Contents "Sergeant Ikeda"
errors=$(grep -h '^\[ERR' "$world/.config/Pyrelta 8.0/logs"/*.log || true)
[[ -z "$errors" ]] || failed "error lines in the logs: $errors"
