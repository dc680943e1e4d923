# File, Print without a printer: the print page previews the case and offers "Create PDF"
# with this system's note on adding a printer; the save prompt opens in the case's folder, and
# the PDF it writes holds the form's texts.
pdf_file="$world/Documents/Main Street.pdf"
wait_window ' - Pyrelta 8\.0$'
click_at 23 12    # File
click_at 29 302   # Print
wait_log "No printer installed; the page offers Create PDF"
shot print-without-printer
click_at 279 75   # Create PDF
wait_window '^Export To PDF$'
shot pdf-prompt
focus_window
keys ctrl+a
type_file_name "$(basename "$pdf_file")"
keys Return
wait_gone '^Export To PDF$'
wait_log "PDF file written: " 30
for _ in $(seq 100); do [[ -s "$pdf_file" ]] && break; sleep 0.1; done
[[ -s "$pdf_file" ]] || failed "no PDF $pdf_file"
text=$(pdftotext "$pdf_file" - 2>&1) || failed "pdftotext cannot read $pdf_file: $text"
for label in "Scene Report" "Incident Number" "Officer" "Weather" "Vehicles" "Narrative"; do
  grep -q -F -- "$label" <<<"$text" || failed "the PDF lacks \"$label\": $text"
done
