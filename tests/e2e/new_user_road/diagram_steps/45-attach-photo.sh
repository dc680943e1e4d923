# HOME, Add, Attachment over the diagram: one photo chosen in the Documents folder becomes an
# attachment, and Ctrl+S saves it into the case, whose printed pages then end with its photo page.
need_tool convert
photo=scene-photo.jpg
convert -size 320x240 xc:darkorange "$world/Documents/$photo" || failed "convert could not make $photo"
wait_window '^Diagram\.qtv - Pyrelta 8\.0$'
click_at 31 32    # HOME
click_at 1094 95  # Add
sleep 0.5
click_at 1120 171 # Attachment
wait_window '^Add Attachments$'
focus_window
type_file_name "$photo"
shot diagram-attachment-picker
keys Return
wait_gone '^Add Attachments$'
wait_window '^Diagram\.qtv - Pyrelta 8\.0$'
saved_at=$(stat -c %Y.%s "$case_file")
focus_window
keys ctrl+s
for _ in $(seq 100); do [[ "$(stat -c %Y.%s "$case_file")" != "$saved_at" ]] && break; sleep 0.1; done
sleep 0.5
[[ "$(stat -c %Y.%s "$case_file")" != "$saved_at" ]] || failed "Ctrl+S did not save the attachment"
shot diagram-with-attachment
