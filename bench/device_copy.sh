#!/usr/bin/env bash
# A 50 MB picture copied from the PTP/IP test camera (tests/cloud/ptpip_camera.py) through the
# device manager against gphoto2 --get-file of the same object, alternating in one run of
# bench_device_copy. Prints medians, MB/s and the ratios manager / gphoto2. Use a Release build.
# Usage: bench/device_copy.sh <build folder> [repetitions] [megabytes]
set -euo pipefail
build=$(realpath "${1:?build folder}")
repetitions=${2:-5}
megabytes=${3:-50}
here=$(dirname "$(realpath "$0")")
tool=$build/bin/bench_device_copy
[[ -x "$tool" ]] || { echo "no $tool" >&2; exit 1; }
command -v gphoto2 >/dev/null || { echo "gphoto2 is not installed" >&2; exit 1; }
[[ -x /usr/bin/python3 ]] || { echo "/usr/bin/python3 is not installed" >&2; exit 1; }
"$tool" "$here/../tests/cloud/ptpip_camera.py" "$repetitions" "$megabytes"
