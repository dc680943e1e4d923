# The list import from the command line with a list file: the list becomes an attachment of the
# case, which opens modified; File, Exit asks to save, Yes saves, and the program ends with 0.
# olefile finds one attachment storage more, whose "Contents" is the list file.
rm -f "$exceptions"
before=$(case_entries "$case_file" | grep -c '^Attachments/[^/]*$')
start_embrix --action importlistfromxml --dravelinFilepathInCreate "$case_file" \
  --xmlListFilepathIn "$lists/vehicles.xml"
wait_log "Attachment added: $lists/vehicles.xml" 60
wait_log "Main window shown" 60
wait_window '^Road\.qtv.* - Pyrelta 8\.0$'
shot list-imported
exit_program yes
((status == 0)) || failed "the import ended embrix with status $status"
[[ ! -e "$exceptions" ]] || failed "the import wrote an exception log: $(cat "$exceptions")"
after=$(case_entries "$case_file" | grep -c '^Attachments/[^/]*$')
((after == before + 1)) || failed "attachment storages: $before before, $after after"
"$python" - "$case_file" "$lists/vehicles.xml" <<'PY' || failed "no attachment holds the list"
import sys, olefile
with olefile.OleFileIO(sys.argv[1]) as ole:
    for entry in ole.listdir(streams=True, storages=False):
        if len(entry) == 3 and entry[0] == "Attachments" and entry[2] == "Contents":
            data = ole.openstream(entry).read()
            if b"Vehicles" in data and b"Goods truck" in data:
                sys.exit(0)
sys.exit(1)
PY
