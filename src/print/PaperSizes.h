// Paper sizes of the printer set-ups' paper-size codes (the Windows codes the stored set-ups
// keep) and the CUPS media names they go to the printer as.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class kPrtSettingsEx;

namespace print {

struct PaperSize {
  double widthInches = 8.5;
  double heightInches = 11.0;
};

// The size of a paper-size code: the inch table is searched first, then the millimetre table;
// nothing for a code in neither (or a size of 0).
[[nodiscard]] std::optional<PaperSize> PaperSizeOfCode(int code);
// The paper of a code in an orientation: the code's size, Letter for an unknown code, width and
// height swapped for orientation 2 (landscape).
[[nodiscard]] PaperSize PaperOf(int code, int orientation);
// PaperOf the set-up's paper size and orientation.
[[nodiscard]] PaperSize PaperOfSetup(const kPrtSettingsEx& setup);
// The CUPS (PWG) media name of a paper-size code ("na_letter_8.5x11in", "iso_a4_210x297mm");
// empty for a code without one.
[[nodiscard]] std::string CupsMediaOfCode(int code);
// The paper-size code of a CUPS media name; 0 when no code has that size.
[[nodiscard]] int PaperCodeOfMedia(std::string_view media);
// The paper-size code of a width and height in millimetres, within a tenth of a millimetre; 0
// when no code has that size.
[[nodiscard]] int PaperCodeOfSizeMm(double widthMm, double heightMm);

}  // namespace print
