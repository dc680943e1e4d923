#!/usr/bin/env bash
# A circuit drawn in the legacy drawing editor of the running program, with input through the X
# server as a person gives it: on a virtual X display with a window manager, the fixture case's
# sketch opens in the legacy editor on its "Circuit" layer; the structure tool draws a rectangle
# clicked corner by corner and closed on its first corner, which on that layer is a circuit of
# four wires, one action; the case is saved. A second run of the program opens the saved case and
# finds the circuit with the same wires.
# Pictures after the drawing and after the reopening go to the shots folder.
# Usage: editor_circuit.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 1661 1690 \
  "Circuit case.qtv" circuit

run_editor_road draw-circuit
drawn=$(grep "^drawn circuit wires 4:" <<<"$out") || fail "no drawn circuit: $out"
grep -qxF "saved $case_file" <<<"$out" || fail "the circuit case was not saved: $out"
run_editor_road reopen-circuit
reopened=$(grep "^reopened circuit wires 4:" <<<"$out") ||
  fail "no circuit after the reopening: $out"
[[ "${reopened#reopened circuit wires 4:}" == "${drawn#drawn circuit wires 4:}" ]] ||
  fail "the reopened wires differ: $reopened, drawn $drawn"
[[ -s "$shots/draw-circuit.log" ]] || fail "no log of the circuit road"
grep -q "circuits not available" "$shots/draw-circuit.log" &&
  fail "the circuit tool is not available: $shots/draw-circuit.log"

expect_pictures "$shots" circuit-drawn circuit-reopened
echo "the circuit road ran end to end; pictures in $shots"
