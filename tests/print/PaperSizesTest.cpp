// Paper sizes of the set-ups' paper codes and the CUPS media names they go to the printer as.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/drawing/PrtSettings.h"
#include "print/PaperSizes.h"

namespace print_paper_sizes_test {
namespace {

constexpr double kMm = 1 / 25.4;

struct CodeCase {
  int code;
  int orientation;
  double width;  // inches, after the orientation
  double height;
  const char* media;  // the code's media name ("" for none)
};

// Every code of both tables upright, some turned, and codes of neither table.
const CodeCase kCodes[] = {
    {1, 1, 8.5, 11, "na_letter_8.5x11in"},
    {5, 1, 8.5, 14, "na_legal_8.5x14in"},
    {16, 1, 10, 14, "na_10x14_10x14in"},
    {17, 1, 11, 17, "na_ledger_11x17in"},
    {24, 1, 17, 22, "na_c_17x22in"},
    {25, 1, 22, 34, "na_d_22x34in"},
    {26, 1, 34, 44, "na_e_34x44in"},
    {7, 1, 7.25, 10.5, "na_executive_7.25x10.5in"},
    {4, 1, 17, 11, "na_ledger_11x17in"},
    {3, 1, 11, 17, "na_ledger_11x17in"},
    {14, 1, 8.5, 13, "na_foolscap_8.5x13in"},
    {8, 1, 297 * kMm, 420 * kMm, "iso_a3_297x420mm"},
    {9, 1, 210 * kMm, 297 * kMm, "iso_a4_210x297mm"},
    {11, 1, 148 * kMm, 210 * kMm, "iso_a5_148x210mm"},
    {12, 1, 250 * kMm, 354 * kMm, "iso_b4_250x353mm"},
    {13, 1, 182 * kMm, 257 * kMm, "jis_b5_182x257mm"},
    {1, 2, 11, 8.5, "na_letter_8.5x11in"},
    {9, 2, 297 * kMm, 210 * kMm, "iso_a4_210x297mm"},
    {4, 2, 11, 17, "na_ledger_11x17in"},
    {2, 1, 8.5, 11, ""},
    {0, 1, 8.5, 11, ""},
    {-1, 1, 8.5, 11, ""},
    {999, 2, 11, 8.5, ""},
};

class PaperCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(PaperCodes, GiveTheSetupsPaperAndMedia) {
  const CodeCase& c = GetParam();
  kPrtSettingsEx setup;
  setup.paperSize = static_cast<std::int16_t>(c.code);
  setup.orientation = static_cast<std::int16_t>(c.orientation);
  const print::PaperSize paper = print::PaperOfSetup(setup);
  EXPECT_NEAR(paper.widthInches, c.width, 1e-9);
  EXPECT_NEAR(paper.heightInches, c.height, 1e-9);
  EXPECT_EQ(print::CupsMediaOfCode(c.code), c.media);
  EXPECT_EQ(print::PaperSizeOfCode(c.code).has_value(), *c.media != '\0');
}

INSTANTIATE_TEST_SUITE_P(BothTables, PaperCodes, ::testing::ValuesIn(kCodes));

struct MediaCase {
  const char* media;
  int code;
};

// The first table is searched first (11 x 17 is code 17 before 3); sizes match within a tenth
// of a millimetre; names that describe no size, or a size of no code, give 0.
const MediaCase kMedia[] = {
    {"na_letter_8.5x11in", 1},
    {"na_legal_8.5x14in", 5},
    {"na_ledger_11x17in", 17},
    {"na_executive_7.25x10.5in", 7},
    {"na_foolscap_8.5x13in", 14},
    {"na_c_17x22in", 24},
    {"iso_a4_210x297mm", 9},
    {"iso_a3_297x420mm", 8},
    {"iso_a5_148x210mm", 11},
    {"jis_b5_182x257mm", 13},
    {"custom_letter_215.9x279.4mm", 1},
    {"custom_a4_8.2677x11.6929in", 9},
    {"custom_b4_250x354mm", 12},
    {"custom_a4_210.2x297mm", 0},
    {"iso_b4_250x353mm", 0},
    {"na_letter_11x8.5in", 0},
    {"custom_17x11in", 4},
    {"iso_a4_210x297", 0},
    {"iso_a4_x297mm", 0},
    {"iso_a4_210x297cm", 0},
    {"Letter", 0},
    {"", 0},
};

class MediaNames : public ::testing::TestWithParam<MediaCase> {};

TEST_P(MediaNames, GiveTheCodeOfTheirSize) {
  EXPECT_EQ(print::PaperCodeOfMedia(GetParam().media), GetParam().code) << GetParam().media;
}

INSTANTIATE_TEST_SUITE_P(Names, MediaNames, ::testing::ValuesIn(kMedia));

}  // namespace
}  // namespace print_paper_sizes_test
