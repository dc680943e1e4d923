# File, Exit: the saved case closes without a question and the program ends with status 0.
wait_window ' - Pyrelta 8\.0$'
click_at 23 12    # File
shot backstage-exit
click_at 40 411   # Exit
wait_exit 30
((status == 0)) || failed "Exit ended embrix with status $status"
xdotool search --onlyvisible --name 'Save changes' >/dev/null 2>&1 && failed "a save question"
grep -q -F "Save changes to" "$(current_log)" && failed "Exit asked to save the saved case"
true
