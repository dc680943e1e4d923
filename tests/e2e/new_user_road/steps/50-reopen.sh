# The second start: no formset selection this time, the wizard again; Cancel leaves the frame
# without a case. File, Open lists the saved case under Recent Documents; a click opens it.
start_embrix
wait_log "Main window shown" 60
wait_window '^Case Wizard$'
click_at 750 562  # Cancel
wait_gone '^Case Wizard$'
xdotool search --onlyvisible --name '^Formset Selection$' >/dev/null 2>&1 &&
  failed "the formset selection shows again"
wait_window ' - Pyrelta 8\.0$'
click_at 23 12    # File
click_at 32 61    # Open
shot backstage-recent
click_at 560 160  # the first recent document
wait_window '^Main Street\.qtv - Pyrelta 8\.0$'
shot reopened-case
