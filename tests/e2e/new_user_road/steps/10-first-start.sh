# First start: embrix without arguments, as the desktop entry starts it; the main window shows.
start_embrix
wait_log "Main window shown" 60
wait_window ' - Pyrelta 8\.0$'
frame=$win
shot first-start
