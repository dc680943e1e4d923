# The "Date..." button beside the Date opens the month calendar under it on today; Enter takes
# that day and the Date reads it in the form's format, month/day/year.
picked_dates=("$(date +%m/%d/%Y)")
click_at 1162 392  # Date...
shot date-calendar
keys Return
picked_dates+=("$(date +%m/%d/%Y)")
shot date-picked
