# The case given on the command line opens in a frame of its own: its first form ("Incident")
# shows in the form entry view on a white page, the validation bar along the bottom.
start_embrix "$case_file"
wait_log "Main window shown" 60
wait_window '^Road\.qtv - Pyrelta 8\.0$'
wait_log "Form shown: Incident"
shot first-form
