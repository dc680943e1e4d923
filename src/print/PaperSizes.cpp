// Paper sizes of the set-ups' paper-size codes and their CUPS (PWG) media names.
#include "print/PaperSizes.h"

#include <charconv>
#include <cmath>
#include <span>
#include <utility>

#include "model/drawing/PrtSettings.h"

namespace print {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kLandscape = 2;
// Two sizes are the same paper when they differ by no more than this (millimetres).
constexpr double kSameSizeMm = 0.1;

// Width and height have no unit of their own: whoever reads an entry must scale it by the table it
// came from. Several codes may share one media name, as 17, 4 and 3 do.
struct PaperCode {
  int code;
  double width;  // in the table's unit
  double height;
  const char* media;
};

// Searched first; sizes in inches.
constexpr PaperCode kInchPapers[] = {
    {1, 8.5, 11, "na_letter_8.5x11in"},    {5, 8.5, 14, "na_legal_8.5x14in"},
    {16, 10, 14, "na_10x14_10x14in"},      {17, 11, 17, "na_ledger_11x17in"},
    {24, 17, 22, "na_c_17x22in"},          {25, 22, 34, "na_d_22x34in"},
    {26, 34, 44, "na_e_34x44in"},          {7, 7.25, 10.5, "na_executive_7.25x10.5in"},
    {4, 17, 11, "na_ledger_11x17in"},      {3, 11, 17, "na_ledger_11x17in"},
    {14, 8.5, 13, "na_foolscap_8.5x13in"},
};

// Sizes in millimetres.
constexpr PaperCode kMmPapers[] = {
    {8, 297, 420, "iso_a3_297x420mm"},  {9, 210, 297, "iso_a4_210x297mm"},
    {11, 148, 210, "iso_a5_148x210mm"}, {12, 250, 354, "iso_b4_250x353mm"},
    {13, 182, 257, "jis_b5_182x257mm"},
};

// The result points into the constant table, so it stays valid and needs no release; null means
// the code is not in this table.
const PaperCode* FindCode(int code, std::span<const PaperCode> table) {
  for (const PaperCode& paper : table) {
    if (paper.code == code) return &paper;
  }
  return nullptr;
}

// The whole text must be one number above zero: "8.5" passes, while an empty text, "0" or "8.5in"
// fails. from_chars ignores the locale, so the decimal point is a dot everywhere.
bool ParseNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && value > 0;
}

// The size (millimetres) a self-describing media name ends in: "_<w>x<h>in" or "_<w>x<h>mm".
bool MediaSizeMm(std::string_view media, double& width, double& height) {
  // The last underscore counts, because the name part may hold underscores and sizes too:
  // "na_10x14_10x14in" leaves "10x14in".
  const std::size_t underscore = media.rfind('_');
  if (underscore == std::string_view::npos) return false;
  std::string_view size = media.substr(underscore + 1);
  if (size.size() < 2) return false;
  const std::string_view unit = size.substr(size.size() - 2);
  double scale = 0;
  if (unit == "in") {
    scale = kMmPerInch;
  } else if (unit == "mm") {
    scale = 1;
  } else {
    return false;
  }
  // With the unit gone, "8.5x11" splits at the x into 8.5 and 11, which scale to 215.9 by 279.4
  // mm.
  size.remove_suffix(2);
  const std::size_t cross = size.find('x');
  if (cross == std::string_view::npos) return false;
  // A failure at the height leaves the width already written, so the outputs count only when the
  // answer is true.
  if (!ParseNumber(size.substr(0, cross), width) || !ParseNumber(size.substr(cross + 1), height))
    return false;
  width *= scale;
  height *= scale;
  return true;
}

// Scale brings the table entry to millimetres. Sides are compared in the given order, so 11 x 17
// and 17 x 11 are different papers. For A4 a width of 210.05 matches and 210.2 does not.
bool SameSize(const PaperCode& paper, double scale, double width, double height) {
  return std::fabs(paper.width * scale - width) <= kSameSizeMm &&
         std::fabs(paper.height * scale - height) <= kSameSizeMm;
}

}  // namespace

std::optional<PaperSize> PaperSizeOfCode(int code) {
  PaperSize size;
  if (const PaperCode* paper = FindCode(code, kInchPapers)) {
    size = {paper->width, paper->height};
  } else if (const PaperCode* paper = FindCode(code, kMmPapers)) {
    // A4, for example, becomes about 8.27 by 11.69 inches.
    size = {paper->width / kMmPerInch, paper->height / kMmPerInch};
  } else {
    return std::nullopt;
  }
  if (size.widthInches == 0 || size.heightInches == 0) return std::nullopt;
  return size;
}

PaperSize PaperOf(int code, int orientation) {
  // An unknown code takes the defaults of PaperSize, 8.5 by 11. The swap comes after this, so an
  // unknown code in landscape gives 11 by 8.5.
  PaperSize paper = PaperSizeOfCode(code).value_or(PaperSize{});
  if (orientation == kLandscape) std::swap(paper.widthInches, paper.heightInches);
  return paper;
}

PaperSize PaperOfSetup(const kPrtSettingsEx& setup) {
  return PaperOf(setup.paperSize, setup.orientation);
}

std::string CupsMediaOfCode(int code) {
  if (const PaperCode* paper = FindCode(code, kInchPapers)) return paper->media;
  if (const PaperCode* paper = FindCode(code, kMmPapers)) return paper->media;
  return {};
}

int PaperCodeOfMedia(std::string_view media) {
  double width = 0;
  double height = 0;
  // A name that does not end in a readable size has no code, whatever paper the rest of it names.
  if (!MediaSizeMm(media, width, height)) return 0;
  return PaperCodeOfSizeMm(width, height);
}

int PaperCodeOfSizeMm(double width, double height) {
  // The first match wins, so table order settles ties: 279.4 by 431.8 mm fits codes 17 and 3, and
  // 17 is answered because it stands earlier.
  for (const PaperCode& paper : kInchPapers) {
    if (SameSize(paper, kMmPerInch, width, height)) return paper.code;
  }
  for (const PaperCode& paper : kMmPapers) {
    if (SameSize(paper, 1, width, height)) return paper.code;
  }
  return 0;
}

}  // namespace print
