// Fitting a band's text: the line count, wrapping and the ellipsis cut.
#include <gtest/gtest.h>

#include <string>

#include "fw/draw/TextEngine.h"
#include "vexslide/framer/BandText.h"

namespace vexslide_framer_band_text_test {
namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";

const std::string kLong =
    "a classification text long enough that it never fits on one line of a narrow band";

struct FitCase {
  const char* name;
  std::string text;
  double width;
  int lineMax;
  bool ellipsis;
  bool fits;
  std::size_t lines;
  bool cut;  // the last line ends with the ellipsis
};

TEST(BandTextTest, TextFitsOnItsLinesOrIsCut) {
  const FitCase cases[] = {
      {"empty", "", 200, 1, false, true, 0, false},
      {"blanks", "   ", 200, 1, false, true, 0, false},
      {"one_line", "SECRET", 400, 1, false, true, 1, false},
      {"wraps", "SECRET NOFORN", 140, 2, false, true, 2, false},
      {"cut_on_one_line", kLong, 200, 1, true, true, 1, true},
      {"cut_on_the_last_line", kLong, 200, 2, true, true, 2, true},
      {"too_long_uncut", kLong, 200, 2, false, false, 0, false},
      {"one_word_too_wide", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 100, 3, false, false, 0, false},
  };
  fw::TextEngine engine;
  ASSERT_TRUE(engine.Ok());
  for (const FitCase& c : cases) {
    vex::BandText text;
    EXPECT_EQ(text.Fit(engine, c.text, c.width, 40, c.lineMax, c.ellipsis), c.fits) << c.name;
    if (!c.fits) continue;
    ASSERT_EQ(text.Lines().size(), c.lines) << c.name;
    if (c.lines == 0) continue;
    const std::string& last = text.Lines().back();
    EXPECT_EQ(last.ends_with(kEllipsis), c.cut) << c.name << ": " << last;
  }
}

// Each line, cut or not, stays within the width at the font the fit chose.
TEST(BandTextTest, CutLinesKeepToTheWidth) {
  fw::TextEngine engine;
  vex::BandText text;
  ASSERT_TRUE(text.Fit(engine, kLong, 150, 40, 2, true));
  ASSERT_EQ(text.Lines().size(), 2u);
  // The first line is whole words of the text; the second takes the rest, cut.
  EXPECT_EQ(kLong.rfind(text.Lines()[0], 0), 0u) << text.Lines()[0];
  EXPECT_GT(text.Lines()[1].size(), std::string(kEllipsis).size());
  for (const std::string& line : text.Lines()) {
    EXPECT_LE(engine.Layout(line).width, 150) << line;
  }
  // Without the cut the second line would not fit.
  EXPECT_GT(engine.Layout(kLong.substr(text.Lines()[0].size() + 1)).width, 150);
}

// A text of one shown character, many code points long, repeated: every cut keeps whole
// characters, so the head before the ellipsis is whole repeats.
TEST(BandTextTest, CutsKeepCharactersWithTheirMarksAndJoiners) {
  const struct {
    const char* name;
    std::string unit;
  } cases[] = {
      {"marks", "e\xCC\x81\xCC\xA3"},                // e, acute, dot below
      {"flag", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"},  // regional indicators F R
      {"zwj_family", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"},
      {"hangul_jamo", "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8"},  // L V T
  };
  fw::TextEngine engine;
  ASSERT_TRUE(engine.Ok());
  for (const auto& c : cases) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += c.unit;
    for (double width = 20; width <= 200; width += 3) {
      vex::BandText band;
      ASSERT_TRUE(band.Fit(engine, text, width, 20, 1, true)) << c.name;
      ASSERT_EQ(band.Lines().size(), 1u) << c.name;
      const std::string& line = band.Lines()[0];
      if (line.empty()) continue;  // not even the ellipsis fits
      ASSERT_TRUE(line.ends_with(kEllipsis)) << c.name << " at " << width;
      const std::size_t head = line.size() - std::string(kEllipsis).size();
      EXPECT_EQ(head % c.unit.size(), 0u) << c.name << " at " << width << ": " << line;
      EXPECT_EQ(text.compare(0, head, line, 0, head), 0) << c.name << " at " << width;
    }
  }
}

}  // namespace
}  // namespace vexslide_framer_band_text_test
