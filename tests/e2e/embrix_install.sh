#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the program folder is <prefix>/lib/pyrelta with every
# sub-folder the code names and the shipped slide templates, <prefix>/bin/embrix and
# <prefix>/bin/vexslide are relative links to their programs, the desktop files and icons are
# under share/; started through the link, embrix finds its program folder (profile defaults,
# locale library, splash picture and window icon).
# Usage: embrix_install.sh <build folder> <ProgramSubfolders test program>
set -euo pipefail
build=${1:?build folder}
layout_test=${2:?layout test program}
source "$(dirname "$0")/lib.sh"

prefix="$root/prefix"
cmake --install "$build" --prefix "$prefix" >"$root/install.log" 2>&1 ||
  { cat "$root/install.log"; fail "install failed"; }
program="$prefix/lib/pyrelta"

# The tree: the link, the program folder and nothing of it directly under the prefix.
[[ -L "$prefix/bin/embrix" ]] || fail "$prefix/bin/embrix is not a symbolic link"
[[ "$(readlink "$prefix/bin/embrix")" == ../lib/pyrelta/bin/embrix ]] ||
  fail "the link points to $(readlink "$prefix/bin/embrix")"
[[ -x "$program/bin/embrix" && ! -L "$program/bin/embrix" ]] || fail "no program in $program/bin"
# The slide-deck generator beside it, linked the same way.
[[ "$(readlink "$prefix/bin/vexslide")" == ../lib/pyrelta/bin/vexslide ]] ||
  fail "vexslide is not linked to its program"
[[ -x "$program/bin/vexslide" && ! -L "$program/bin/vexslide" ]] || fail "no vexslide in $program/bin"
for stray in Locale System Img Forms opt.ini; do
  [[ ! -e "$prefix/$stray" ]] || fail "$stray lies directly under the prefix"
done
for file in opt.ini lib/libplotvane.so System/app.install.ini System/tvptables.txt \
            System/editor_resource_prod.db \
            Locale/en-US/Lexivar_en-US.so Img/chk1sm.bmp \
            Img/embrix.ico Forms/AppSplash.bmp System/FormTools/ltseq.tvps \
            PptTemplates/Cover.pptx PptTemplates/TextForm.pptx PptTemplates/TableForm.pptx \
            PptTemplates/Continue.pptx PptTemplates/Diagram.pptx PptTemplates/Photo.pptx \
            PptTemplates/Video.pptx PptTemplates/vexslide.png \
            "../../share/applications/embrix.desktop" "../../share/mime/packages/pyrelta-case.xml" \
            "../../share/icons/hicolor/scalable/apps/embrix.svg" \
            "../../share/icons/hicolor/48x48/apps/embrix.png"; do
  [[ -s "$program/$file" ]] || fail "missing $program/$file"
done
# The spell engine's dictionary: links to the system's Hunspell files.
for ext in aff dic; do
  [[ -L "$program/dic/en_US.$ext" && -s "$program/dic/en_US.$ext" ]] ||
    fail "$program/dic/en_US.$ext is not a link to a dictionary file"
done
grep -qx "Icon=embrix" "$prefix/share/applications/embrix.desktop" || fail "no Icon=embrix"
grep -qx "Exec=embrix %u" "$prefix/share/applications/embrix.desktop" || fail "Exec is not embrix on PATH"
PYRELTA_LAYOUT_ROOT="$program" "$layout_test" --gtest_filter='ProgramLayout.*' >"$root/layout.log" ||
  { cat "$root/layout.log"; fail "sub-folders of the install tree differ from the table"; }

# Through the link, with fresh per-user folders and without the build tree's environment.
fresh=(env -u PYRELTA_PROGRAM_DIR HOME="$root/home")
run "$root/version" "${fresh[@]}" "$prefix/bin/embrix" --version
((rc == 0)) || fail "--version through the link exited $rc: $(cat "$root/version/stderr")"
[[ "$out" == *"Pyrelta 8.0 (64-bit) - Version: 8.0.2.11512" ]] || fail "unexpected output: $out"
# Paths below the program folder are logged as the system writes them.
in_order "ProgramInstallFolder    : $program" \
  "Loaded resource DLL: $program/Locale/en-US/Lexivar_en-US.so"
[[ -f "$root/version/Pyrelta 8.0/app.ini" ]] || fail "app.ini was not made from the program's defaults"

# A start with a user interface reads the splash picture and the window icon.
run "$root/gui" "${fresh[@]}" QT_QPA_PLATFORM=offscreen PYRELTA_EXIT_WHEN_SHOWN=1 timeout 30 \
  "$prefix/bin/embrix"
((rc == 0)) || fail "offscreen start through the link exited $rc"
in_order "SpellCheck enabled for language: en_US" "Splash screen shown" "Main window shown"
options="$root/gui/Pyrelta 8.0/SpellCheckOptions.cfg"
[[ -f "$options" ]] || fail "no spell options file in the per-user folder"
(($(stat -c %s "$options") == 38)) || fail "the spell options file is not the 38 bytes of en_US"
! grep -q "No splash picture\|No window icon" "$log" || fail "the pictures were not found: $log"
echo "install: tree, link, desktop files, dictionaries and starts through the link behave"
