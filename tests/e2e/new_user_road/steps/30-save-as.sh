# File, Save As, the Documents folder: the save prompt opens there with the case's proposed
# name; a name typed and Enter write the case file, with its form (the number typed into it and
# the date picked), drawings and storages. The backstage stays open after saving; Escape closes
# it.
case_file="$world/Documents/Main Street.qtv"
wait_window ' - Pyrelta 8\.0$'
click_at 23 12    # File
click_at 40 132   # Save As
shot backstage-save-as
click_at 545 135  # Documents
wait_window '^Save As$'
shot save-prompt
focus_window
keys ctrl+a
type_file_name "$(basename "$case_file")"
keys Return
wait_gone '^Save As$'
for _ in $(seq 100); do [[ -s "$case_file" ]] && break; sleep 0.1; done
case_has "$case_file" Attachments Contents FormsetMaster
stream_has "$case_file" Contents Incident Sketch "Scene Diagram" "2026-0417"
# The day the calendar gave, unless the clock passed midnight while it was open.
if [[ "${picked_dates[0]}" == "${picked_dates[1]}" ]]; then
  stream_has "$case_file" Contents "${picked_dates[0]}"
fi
wait_window '^Main Street\.qtv - Pyrelta 8\.0$'
focus_window
keys Escape
shot saved-case
