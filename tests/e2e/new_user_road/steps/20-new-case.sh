# The case wizard follows and lists the shipped formsets ("Basic Diagram", "Scene Report");
# a click on "Scene Report", Next and OK make the case, and the frame shows it with its ribbon
# (the saved file shows what it holds).
wait_window '^Case Wizard$'
wizard=$win
shot wizard-formsets
click_at 79 111   # the second line of "Select a Formset": Scene Report
click_at 337 369  # Next
shot wizard-scene-report
click_at 651 563  # OK
wait_gone '^Case Wizard$'
wait_window ' - Pyrelta 8\.0$'
shot new-case
