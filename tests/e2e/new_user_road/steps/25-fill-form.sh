# The case's first form ("Incident") shows in the form entry view with the focus on its first
# item, Incident Number: the number typed and Tab put it into the form, and the focus moves on
# to the Date.
wait_window ' - Pyrelta 8\.0$'
wait_log "Form shown: Incident"
shot first-form
focus_window
type_text "2026-0417"
keys Tab
shot incident-number
