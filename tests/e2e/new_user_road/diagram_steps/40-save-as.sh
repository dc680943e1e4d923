# File, Save As, Documents: the case is written under the typed name; the editor stores its
# diagram into it first, so the saved diagram is an SVG diagram holding the drawn rectangle.
case_file="$world/Documents/Diagram.qtv"
wait_window ' - Pyrelta 8\.0$'
click_at 23 12    # File
click_at 40 132   # Save As
click_at 545 135  # Documents
wait_window '^Save As$'
shot save-prompt
focus_window
keys ctrl+a
type_file_name "$(basename "$case_file")"
keys Return
wait_gone '^Save As$'
for _ in $(seq 100); do [[ -s "$case_file" ]] && break; sleep 0.1; done
case_has "$case_file" Attachments Contents FormsetMaster
wait_window '^Diagram\.qtv - Pyrelta 8\.0$'
focus_window
keys Escape
shot saved-case
# The program holds the case file open: the probe reads a copy.
probe=${DIAGRAM_CASE:?the diagram_case program}
mkdir -p "$root/probe/Forms"
cp "$(dirname "$(realpath "$exe")")/../Forms/"* "$root/probe/Forms/"
cp "$case_file" "$root/saved.qtv"
diagrams=$("$probe" "$root/probe" svgs "$root/saved.qtv" 2>&1) || failed "diagram_case: $diagrams"
[[ "$diagrams" == "scene-1 diagram ok" ]] || failed "the saved case's diagrams: $diagrams"
cp "$root/probe/scene-1.svg" "$dest/diagram-saved.svg"
rects=$(grep -o '<rect [^>]*>' "$root/probe/scene-1.svg" || true)
(($(grep -c . <<<"$rects") == 1)) || failed "the saved diagram holds no single rectangle: $rects"
# Its width over its height, which the printed rectangle keeps.
rect_ratio=$(sed -E 's/.* width="([0-9.]+)px" height="([0-9.]+)px".*/\1 \2/' <<<"$rects" |
  awk '$2 > 0 {print $1 / $2}')
[[ -n "$rect_ratio" ]] || failed "the saved rectangle has no size: $rects"
