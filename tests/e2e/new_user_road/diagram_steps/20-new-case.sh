# The case wizard: a click on "Basic Diagram" (the first line), Next; its form "Diagram Page" is
# the whole case content and OK makes the case. The frame starts on the diagram that page's
# view shows, in the diagram editor page with the ribbon of diagrams.
wait_window '^Case Wizard$'
click_at 79 98    # the first line of "Select a Formset": Basic Diagram
click_at 337 369  # Next
shot wizard-basic-diagram
click_at 651 563  # OK
wait_gone '^Case Wizard$'
wait_window ' - Pyrelta 8\.0$'
wait_log "Starting the editor of diagram" 30
# The page takes a moment to draw its canvas after it starts.
sleep 3
shot diagram-editor
# The frame is embrix's only window on the screen: the pages it keeps out of sight map none (an
# unpainted one showed as "Untitled" under twm once the frame moved off it).
wait_window ' - Pyrelta 8\.0$'
! xdotool search --onlyvisible --name '^Untitled$' >/dev/null 2>&1 || failed "a window named Untitled"
for id in $(xdotool search --onlyvisible --class '^embrix$' 2>/dev/null); do
  ((id == win)) && continue
  size=$(xwininfo -id "$id" 2>/dev/null | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')
  read -r w h <<<"$size"
  ((${w:-0} > 10 && ${h:-0} > 10)) && failed "a second window of embrix on the screen: $id ($w x $h)"
done
