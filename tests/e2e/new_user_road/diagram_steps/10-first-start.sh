# First start, as on the first road: the formset selection over the main window, Enter keeps
# every shipped formset.
source "$here/steps/10-first-start.sh"
