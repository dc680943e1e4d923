#!/usr/bin/env bash
# Printing from the diagram editor's ribbon with a CUPS scheduler of the test's own: MANAGE >
# Print makes the page print, its print becomes a PDF through the print dialog, and the job's
# PDF at the queue is one that pdftoppm renders.
# Usage: svg_editor_print.sh <embrix> <diagram_case> <private-cupsd script> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?embrix}
probe=${2:?diagram_case}
cupsd_script=${3:?private-cupsd script}
shots=${4:?shots folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool xwininfo import identify convert cupsd lpadmin pdftoppm

cups="$root/cups"
CUPS_SERVER=$(bash "$cupsd_script" start "$cups" road-printer | tail -n 1) ||
  fail "the private CUPS scheduler did not start"
export CUPS_SERVER
unset PRINTER LPDEST
# The trap of the road's start stops the scheduler too.
on_exit='bash "$cupsd_script" stop "$cups"'
# Display numbers 761-780: a range no other test uses (see start_xvfb in lib.sh).
start_diagram_case_roads "$probe" "$shots" 761 780
wait_log_count "Rasterizer instance is online" 2 600
sleep 2
# MANAGE > Print: the page prints; its print goes through the print dialog.
xdotool mousemove 383 85 click 1
sleep 1
xdotool mousemove 313 135 click 1
printing=""
for _ in $(seq 100); do
  printing=$(xdotool search --onlyvisible --name '^Print' 2>/dev/null | head -n 1) &&
    [[ -n "$printing" ]] && break
  sleep 0.1
done
sleep 1
import -window root "$shots/print-dialog.png"
cp "$log" "$shots/embrix.log"
[[ -n "$printing" ]] || fail "no print dialog"
xdotool key Return
bash "$cupsd_script" wait "$cups" 1 30 || fail "no job reached the printer"
jobs=("$cups"/jobs/job-*.pdf)
[[ ${#jobs[@]} -eq 1 ]] || fail "expected one job, found ${#jobs[@]}"
cp "${jobs[0]}" "$shots/printed.pdf"
pdftoppm -png -r 50 -f 1 -l 1 "${jobs[0]}" "$shots/printed" || fail "pdftoppm cannot render the job"
page=("$shots"/printed-*.png)
identify -format '%m %w %h\n' "${page[0]}" | tee "$shots/printed.txt"
# The page shows the diagram, not a blank sheet.
[[ "$(convert "${page[0]}" -format '%[fx:mean<0.995?1:0]' info:)" == 1 ]] ||
  fail "the printed page is blank"
echo "svg_editor_print: ok"
