# HOME, Add, Attachment: the picker opens in the Documents folder; three photos chosen at once
# (their names typed in quotes) and Open make three attachments. Ctrl+S in the form saves them:
# the case file holds three attachment storages more and the later steps find nothing to save.
attachment_storages() {
  "$python" - "$1" <<'PY'
import sys, olefile
with olefile.OleFileIO(sys.argv[1]) as ole:
    print(sum(1 for entry in ole.listdir(streams=False, storages=True)
              if len(entry) == 2 and entry[0] == "Attachments"))
PY
}
need_tool convert
photos=(scene-north.jpg scene-south.jpg skid-marks.jpg)
colours=(firebrick seagreen steelblue)
for i in 0 1 2; do
  convert -size 320x240 "xc:${colours[$i]}" "$world/Documents/${photos[$i]}" ||
    failed "convert could not make ${photos[$i]}"
done
before=$(attachment_storages "$case_file") || failed "olefile cannot read $case_file"
wait_window '^Main Street\.qtv - Pyrelta 8\.0$'
click_at 31 32    # HOME
click_at 463 75   # Attachment
wait_window '^Add Attachments$'
focus_window
typed=""
for photo in "${photos[@]}"; do typed+="\"$photo\" "; done
type_file_name "${typed% }"
shot attachment-picker
keys Return
wait_gone '^Add Attachments$'
wait_window '^Main Street\.qtv - Pyrelta 8\.0$'
grep -q -F "Unable to display Add Attachments dialog." "$(current_log)" &&
  failed "the picker logged a failure"
saved_at=$(stat -c %Y.%s "$case_file")
focus_window
keys ctrl+s
for _ in $(seq 100); do [[ "$(stat -c %Y.%s "$case_file")" != "$saved_at" ]] && break; sleep 0.1; done
sleep 0.5
after=$(attachment_storages "$case_file") || failed "olefile cannot read $case_file"
((after == before + 3)) || failed "attachment storages: $before before, $after after the picker"
wait_window '^Main Street\.qtv - Pyrelta 8\.0$'
focus_window
keys Escape
shot attached-photos
