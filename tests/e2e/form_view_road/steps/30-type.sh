# The focus is on the form's first item (Officer): what is typed replaces its value, and Tab
# commits it and moves on.
focus_window
keys ctrl+a
type_text "Sergeant Ikeda"
keys Tab
shot typed-value
