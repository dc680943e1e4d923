# File, Exit ends the program with status 0 and leaves the case file as the user saved it.
wait_window '^Main Street\.qtv - Pyrelta 8\.0$'
click_at 23 12    # File
click_at 40 411   # Exit
wait_exit 30
((status == 0)) || failed "Exit ended embrix with status $status"
case_has "$case_file" Attachments Contents FormsetMaster
