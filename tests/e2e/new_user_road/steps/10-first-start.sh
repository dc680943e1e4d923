# First start: embrix without arguments, as the desktop entry starts it. The main window shows
# with the formset selection over it, listing the groups of the shipped formsets; Enter keeps
# them all (OK is the default button).
start_embrix
wait_log "Main window shown" 60
wait_window ' - Pyrelta 8\.0$'
frame=$win
wait_window '^Formset Selection$'
shot formset-selection
focus_window
keys Return
wait_gone '^Formset Selection$'
