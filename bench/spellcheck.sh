#!/usr/bin/env bash
# The spell manager's word test over a 1 MB English text (first pass and from the known-word
# cache) against Hunspell's spell() on the same words, in one run of bench_spellcheck. Prints
# words per second and the ratios manager / Hunspell. Use a Release build.
# Usage: bench/spellcheck.sh <build folder> [repetitions]
set -euo pipefail
build=$(realpath "${1:?build folder}")
repetitions=${2:-15}
tool=$build/bin/bench_spellcheck
[[ -x "$tool" ]] || { echo "no $tool" >&2; exit 1; }
[[ -f /usr/share/hunspell/en_US.dic ]] || { echo "hunspell-en-us is not installed" >&2; exit 1; }
"$tool" /usr/share/hunspell "$repetitions"
