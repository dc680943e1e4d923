# Tab past the form's last item leaves it for the next form ("Crew"); Shift+Tab on that form's
# first item goes back to "Incident", again with the focus on its first item.
for _ in $(seq 60); do
  grep -q -F "Form shown: Crew" "$(current_log)" && break
  keys Tab
done
wait_log "Form shown: Crew" 5
shot second-form
keys shift+Tab
for _ in $(seq 50); do
  [[ $(grep -c -F "Form shown: Incident" "$(current_log)") -ge 2 ]] && break
  sleep 0.1
done
[[ $(grep -c -F "Form shown: Incident" "$(current_log)") -ge 2 ]] ||
  failed "Shift+Tab did not go back to the first form"
shot first-form-again
