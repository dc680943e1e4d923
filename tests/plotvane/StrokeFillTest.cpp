// Tests of the stroke, fill and gradient writers: colours, dash lists and pattern names,
// coverage and pattern blends, the "sgradient" descriptions and their mean colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "model/drawing/Layer.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/ViColor.h"
#include "plotvane/StyleWriters.h"
#include "SvgWriterFixture.h"

namespace plotvane_stroke_fill_test {
namespace {

using plotvane::ksFillWriter;
using plotvane::ksLnWriter;
using test::SvgWriter;

// COLORREF values (red in the low byte).
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kBlack = 0;
// Red 200 and blue 100: an equal mix is red 100, blue 50 without a half to round.
constexpr std::int32_t kDarkRed = 0x0000C8;
constexpr std::int32_t kDarkBlue = 0x640000;

// ---- Stroke ----

struct StrokeCase {
  const char* name;
  // An empty optional skips SetLineColor, which is not the same as passing kNone or kUnset. Those
  // two hide the line with stroke-width and stroke-opacity 0, whereas a line with no colour set
  // gets no stroke attribute and still writes its dashes.
  std::optional<std::int32_t> color;  // none: no colour set
  std::int16_t brightness;
  // Held as int so that -1 can stand apart from pattern 0. Nested in a layer the two differ: 0
  // writes a dash list of "none", while -1 writes no dash attribute.
  int pattern;  // -1: no pattern set
  // Dash lengths are multiples of this width. Pattern 1 is 8 and 2 widths, so width 3 gives 24,6
  // and width 2 gives 16,4; pattern 2 is 2 and 2 widths, so width 5 gives 10,10. At width 0 the
  // list is left out and the pattern is named solid.
  std::int32_t width;
  // Matters for a pattern without a dash list of its own. Custom pattern 5 writes "none" when this
  // is false and the line is in a layer; at the top, or outside a layer, it writes no dash
  // attribute.
  bool topLevel;
  // Sets the layer pointer in the parents. The rows with a layer are exactly those that expect the
  // metadata child with the pattern name; without one the path closes itself.
  bool inLayer;
  const wchar_t* element;
};

TEST(StrokeWriter, ColourDashesAndPatternName) {
  const StrokeCase cases[] = {
      {"no colour hides the stroke", viColor::kNone, 0, -1, 3, true, true,
       L"<path stroke-width=\"0\" stroke-opacity=\"0\">\r\n"
       L"<metadata nversion=\"0\" sstrokePattern=\"solid\"/>\r\n</path>"},
      {"unset colour counts as none", viColor::kUnset, 0, -1, 3, true, false,
       L"<path stroke-width=\"0\" stroke-opacity=\"0\"/>"},
      {"no colour set", std::nullopt, 0, 1, 3, true, false, L"<path stroke-dasharray=\"24,6\"/>"},
      {"red", kRed, 0, -1, 3, true, false, L"<path stroke=\"#FF0000\"/>"},
      {"dashdot at width 3", kBlack, 0, 3, 3, true, true,
       L"<path stroke=\"#000000\" stroke-dasharray=\"24,6,6,6\">\r\n"
       L"<metadata nversion=\"0\" sstrokePattern=\"dashdot\"/>\r\n</path>"},
      {"dashes", kBlack, 0, 1, 2, true, false,
       L"<path stroke=\"#000000\" stroke-dasharray=\"16,4\"/>"},
      {"dots", kBlack, 0, 2, 5, false, false,
       L"<path stroke=\"#000000\" stroke-dasharray=\"10,10\"/>"},
      {"dashdotdot", kBlack, 0, 4, 1, true, true,
       L"<path stroke=\"#000000\" stroke-dasharray=\"8,2,2,2,2,2\">\r\n"
       L"<metadata nversion=\"0\" sstrokePattern=\"dashdotdot\"/>\r\n</path>"},
      {"width 0 writes no dashes", kBlack, 0, 1, 0, true, true,
       L"<path stroke=\"#000000\">\r\n<metadata nversion=\"0\" sstrokePattern=\"solid\"/>\r\n"
       L"</path>"},
      {"custom dash nested in a layer", kBlack, 0, 5, 3, false, true,
       L"<path stroke=\"#000000\" stroke-dasharray=\"none\">\r\n"
       L"<metadata nversion=\"0\" sstrokePattern=\"solid\"/>\r\n</path>"},
      {"custom dash at the top", kBlack, 0, 5, 3, true, true,
       L"<path stroke=\"#000000\">\r\n<metadata nversion=\"0\" sstrokePattern=\"solid\"/>\r\n"
       L"</path>"},
      {"custom dash outside a layer", kBlack, 0, 5, 3, false, false, L"<path stroke=\"#000000\"/>"},
      {"solid nested in a layer", kBlack, 0, 0, 3, false, true,
       L"<path stroke=\"#000000\" stroke-dasharray=\"none\">\r\n"
       L"<metadata nversion=\"0\" sstrokePattern=\"solid\"/>\r\n</path>"},
      {"no pattern nested in a layer", kBlack, 0, -1, 3, false, true,
       L"<path stroke=\"#000000\">\r\n<metadata nversion=\"0\" sstrokePattern=\"solid\"/>\r\n"
       L"</path>"},
  };
  kLayer layer(L"Layer");
  for (const StrokeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row, because the setters below are skipped in some rows and a colour or
    // pattern left from the row before would then show in the output.
    ksLn line;
    if (c.color) line.SetLineColor(viColor(*c.color, c.brightness));
    if (c.pattern >= 0) line.SetLinePattern(static_cast<std::uint16_t>(c.pattern));
    kParentResources parents;
    if (c.inLayer) parents.layer = &layer;
    SvgWriter w;
    // The stroke writer adds to the element opened here, so this has to come first. Comparing the
    // whole element text also pins the attribute order and the line breaks round the metadata.
    w.Element(L"path");
    ksLnWriter::WriteSvgStroke(line, w.context, c.width, c.topLevel, parents);
    EXPECT_EQ(w.Current(), c.element);
  }
}

// Brightness 50 moves each channel half way to 255: red stays 255, while green and blue go from 0
// to 127.5, rounded to 128, which is 80 in hex.
TEST(StrokeWriter, BrightnessLightensBeforeFormatting) {
  ksLn line;
  line.SetLineColor(viColor(kRed, 50));
  SvgWriter w;
  w.Element(L"path");
  ksLnWriter::WriteSvgStroke(line, w.context, 1, true, kParentResources{});
  EXPECT_EQ(w.Current(), L"<path stroke=\"#FF8080\"/>");
}

// ---- Fill ----

struct Entry {
  // Picks the colour's role. For patterns 0 is the pattern's own colour and 1 its background. For
  // gradients 2 is the start, 3 or 4 the end depending on the kind, and 101 upwards are the stops
  // between.
  std::int16_t key;
  viColor color;
};

struct Placement {
  std::int16_t key;
  // Positions count in ten-thousandths, so 5000 is written as 0.50 and -1000 as -0.10. Under key 6
  // the value is an angle in sixtieths of a degree: 5400 is 90 degrees, written in radians as
  // 1.57.
  std::int16_t value;
};

// A fill node of the kind holding exactly the entries given.
std::shared_ptr<ksFill> Fill(std::uint16_t pattern, std::initializer_list<Entry> colors,
                             std::initializer_list<Placement> placements = {}) {
  auto fill = std::make_shared<ksFill>();
  fill->Pattern = pattern;
  // Has to come before the entries are added. Many rows depend on a key being absent, such as a
  // missing background or placement, so nothing a new fill may start with can be left in the
  // lists.
  fill->ClearLists();
  for (const Entry& e : colors) fill->ColorAt(e.key) = e.color;
  for (const Placement& p : placements) fill->PlacementAt(p.key) = p.value;
  return fill;
}

viColor Symbol(std::int32_t color) {
  viColor c(color, 0);
  c.Flags = viColor::kFlagFollowsSymbol;
  return c;
}

struct FillCase {
  const char* name;
  std::shared_ptr<ksFill> fill;
  const wchar_t* element;
};

// The pattern's opacity is used in one of two ways. Over no background it becomes fill-opacity.
// Over a colour it becomes a mix: 114 has 0.2, so red on blue gives 255 * 0.2 = 51 (33 hex) red
// and 204 (CC hex) blue. If one colour is black or white, the other is darkened or lightened
// instead: 104 has 0.75, so black on red is red at -75, or 255 * 0.25, rounded to 64 (40 hex).
TEST(FillWriter, PlainColoursCoverageAndBlends) {
  const FillCase cases[] = {
      {"empty kind 0", Fill(0, {}), L"<path fill=\"transparent\"/>"},
      {"solid", Fill(1, {{0, viColor(kBlue, 0)}}), L"<path fill=\"#0000FF\"/>"},
      {"kind 7 with only key 5 answers nothing", Fill(7, {{5, viColor(kBlue, 0)}}), L"<path/>"},
      {"106 over no background", Fill(106, {{0, viColor(kBlue, 0)}, {1, viColor(-1, 0)}}),
       L"<path fill-opacity=\"0.5\" fill=\"#0000FF\"/>"},
      {"103 over no background", Fill(103, {{0, viColor(kRed, 0)}, {1, viColor(-1, 0)}}),
       L"<path fill-opacity=\"0.9\" fill=\"#FF0000\"/>"},
      {"107 over no background", Fill(107, {{0, viColor(kRed, 0)}, {1, viColor(-1, 0)}}),
       L"<path fill-opacity=\"0.66\" fill=\"#FF0000\"/>"},
      {"114 over no background", Fill(114, {{0, viColor(kRed, 0)}, {1, viColor(-1, 0)}}),
       L"<path fill-opacity=\"0.2\" fill=\"#FF0000\"/>"},
      {"unset background is a colour for the coverage",
       Fill(106, {{0, viColor(kBlue, 0)}, {1, viColor(viColor::kUnset, 0)}}),
       L"<path fill=\"#0000FF\"/>"},
      {"106 blue on white is blue at 50",
       Fill(106, {{0, viColor(kBlue, 0)}, {1, viColor(kWhite, 0)}}), L"<path fill=\"#8080FF\"/>"},
      {"106 white on red is red at 50", Fill(106, {{0, viColor(kWhite, 0)}, {1, viColor(kRed, 0)}}),
       L"<path fill=\"#FF8080\"/>"},
      {"104 black on red is red at -75",
       Fill(104, {{0, viColor(kBlack, 0)}, {1, viColor(kRed, 0)}}), L"<path fill=\"#400000\"/>"},
      {"106 red on black is red at -50",
       Fill(106, {{0, viColor(kRed, 0)}, {1, viColor(kBlack, 0)}}), L"<path fill=\"#800000\"/>"},
      {"106 red on blue mixes", Fill(106, {{0, viColor(kDarkRed, 0)}, {1, viColor(kDarkBlue, 0)}}),
       L"<path fill=\"#640032\"/>"},
      {"114 red on blue mixes 20 to 80", Fill(114, {{0, viColor(kRed, 0)}, {1, viColor(kBlue, 0)}}),
       L"<path fill=\"#3300CC\"/>"},
      {"105 over no background", Fill(105, {{0, viColor(kBlue, 0)}, {1, viColor(-1, 0)}}),
       L"<path fill=\"#0000FF\"/>"},
      {"105 over a colour", Fill(105, {{0, viColor(kBlue, 0)}, {1, viColor(kWhite, 0)}}),
       L"<path fill=\"#0000FF\"/>"},
      {"pattern without background", Fill(106, {{0, viColor(kBlue, 0)}}),
       L"<path fill=\"#0000FF\"/>"},
      {"gradient without a description keeps key 0",
       Fill(7, {{0, viColor(kBlue, 0)}, {2, viColor(kRed, 0)}}), L"<path fill=\"#0000FF\"/>"},
      {"gradient without a description keeps key 2", Fill(7, {{2, viColor(kRed, 0)}}),
       L"<path fill=\"#FF0000\"/>"},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    SvgWriter w;
    w.Element(L"path");
    // A background of -1 and an unset one part ways in this call: the first gets the fill-opacity,
    // the second counts as a colour there but is not blended, so the plain fill colour is left.
    ksFillWriter::WriteSvgFill(*c.fill, w.context);
    EXPECT_EQ(w.Current(), c.element);
  }
}

// Four ways out of the blend: a missing background, a background of none, an unset fill colour,
// and a pattern code the blend does not handle even though both colours are present.
TEST(FillWriter, BlendLeavesTheOutputWhenItDoesNotApply) {
  const std::pair<const char*, std::shared_ptr<ksFill>> cases[] = {
      {"no background", Fill(106, {{0, viColor(kBlue, 0)}})},
      {"background none", Fill(106, {{0, viColor(kBlue, 0)}, {1, viColor(-1, 0)}})},
      {"fill unset", Fill(106, {{0, viColor(viColor::kUnset, 0)}, {1, viColor(kRed, 0)}})},
      {"code not covered", Fill(110, {{0, viColor(kBlue, 0)}, {1, viColor(kRed, 0)}})},
  };
  for (const auto& [name, fill] : cases) {
    SCOPED_TRACE(name);
    // A text that is no colour, so that both clearing the string and writing a colour into it
    // would be noticed.
    std::wstring output = L"kept";
    ksFillWriter::BlendPatternColor(*fill, output);
    EXPECT_EQ(output, L"kept");
  }
}

// Codes without an entry of their own, such as 0, 1 and 120, answer 1.0. At 1.0 no fill-opacity is
// written, as the rows for 105 in the fill test show.
TEST(FillWriter, PatternOpacityTable) {
  const std::pair<std::uint16_t, double> cases[] = {
      {103, 0.9}, {104, 0.75}, {111, 0.75}, {118, 0.75}, {106, 0.5}, {115, 0.5},
      {117, 0.5}, {107, 0.66}, {119, 0.66}, {112, 0.95}, {114, 0.2}, {105, 1.0},
      {102, 1.0}, {0, 1.0},    {1, 1.0},    {120, 1.0},
  };
  for (const auto& [pattern, opacity] : cases) {
    EXPECT_EQ(ksFillWriter::PatternOpacity(pattern), opacity) << pattern;
  }
}

// ---- Gradients ----

struct GradientCase {
  const char* name;
  std::shared_ptr<ksFill> fill;
  const wchar_t* element;
};

TEST(GradientWriter, DescriptionsAndMeanColours) {
  // The last field of a description is the angle in radians, so the radial row's 15 degrees appear
  // as 0.26. In the stops row, key 102 has no placement and ends the list, so the end is key 101
  // with brightness 30. The sum 15 halves to 7, and 255 * 0.07 rounds to 18 (12 hex).
  const GradientCase cases[] = {
      {"two colours of one RGB", Fill(5, {{2, viColor(kRed, -15)}, {3, viColor(kRed, 10)}}),
       L"<path fill=\"#FF0000\">\r\n<metadata nversion=\"0\" "
       L"sgradient=\"linear2,#FF0000,-15,10,100.00,0.00\"/>\r\n</path>"},
      {"mean brightness", Fill(5, {{2, viColor(kRed, -20)}, {3, viColor(kRed, -10)}}),
       L"<path fill=\"#D90000\">\r\n<metadata nversion=\"0\" "
       L"sgradient=\"linear2,#FF0000,-20,-10,100.00,0.00\"/>\r\n</path>"},
      {"two RGB values mix without a description",
       Fill(5, {{2, viColor(kDarkRed, 0)}, {3, viColor(kDarkBlue, 0)}}),
       L"<path fill=\"#640032\"/>"},
      {"three bands", Fill(6, {{2, viColor(kRed, -15)}, {4, viColor(kRed, 10)}}, {{4, 5000}}),
       L"<path fill=\"#FF0000\">\r\n<metadata nversion=\"0\" "
       L"sgradient=\"linear2,#FF0000,-15,10,0.50,0.00\"/>\r\n</path>"},
      {"radial at 15 degrees",
       Fill(21, {{2, viColor(kBlue, -15)}, {4, viColor(kBlue, 10)}}, {{4, 2500}, {5, -1000}}),
       L"<path fill=\"#0000FF\">\r\n<metadata nversion=\"0\" "
       L"sgradient=\"radial,#0000FF,-15,10,0.25,-0.10,0.26\"/>\r\n</path>"},
      {"angle in sixtieths of a degree",
       Fill(5, {{2, viColor(kRed, -15)}, {3, viColor(kRed, 10)}}, {{6, 5400}}),
       L"<path fill=\"#FF0000\">\r\n<metadata nversion=\"0\" "
       L"sgradient=\"linear2,#FF0000,-15,10,100.00,1.57\"/>\r\n</path>"},
      {"stops end at the first missing placement; mean brightness (-15 + 30) / 2",
       Fill(7,
            {{2, viColor(kRed, -15)},
             {101, viColor(kRed, 30)},
             {102, viColor(kBlue, 0)},
             {3, viColor(kBlue, 0)}},
            {{101, 5000}}),
       L"<path fill=\"#FF1212\">\r\n<metadata nversion=\"0\" "
       L"sgradient=\"linearc,#FF0000,-15,30,0.00\"/>\r\n</path>"},
      {"stops without an end colour", Fill(7, {{2, viColor(kRed, -15)}}),
       L"<path fill=\"#D90000\"/>"},
      {"kind 5 without colour 3 but a radial set",
       Fill(5, {{2, viColor(kRed, -15)}, {4, viColor(kRed, 10)}}, {{4, 0}, {5, 10000}}),
       L"<path fill=\"#FF0000\">\r\n<metadata nversion=\"0\" "
       L"sgradient=\"radial,#FF0000,-15,10,0.00,1.00,0.00\"/>\r\n</path>"},
      {"symbol colour keeps its flag in the colour text",
       Fill(6, {{2, Symbol(kRed)}, {4, Symbol(kRed)}}, {{4, 2500}}),
       L"<path fill=\"#FF0000\">\r\n<metadata nversion=\"0\" "
       L"sgradient=\"linear2,#FF0000,0,0,0.25,0.00\"/>\r\n</path>"},
      {"no colour at one end keeps the first",
       Fill(5, {{2, viColor(kRed, -20)}, {3, viColor(viColor::kNone, 0)}}),
       L"<path fill=\"#CC0000\"/>"},
  };
  for (const GradientCase& c : cases) {
    SCOPED_TRACE(c.name);
    SvgWriter w;
    w.Element(L"path");
    ksFillWriter::WriteSvgFill(*c.fill, w.context);
    EXPECT_EQ(w.Current(), c.element);
  }
}

// Calls the gradient step directly, without the flat colour that WriteSvgFill falls back on. With
// kind 7 and only key 2, that call still writes a fill, while this one has to leave the string as
// it was.
TEST(GradientWriter, UnreadableGradientLeavesTheOutput) {
  const std::pair<const char*, std::shared_ptr<ksFill>> cases[] = {
      {"kind 6 without its placement", Fill(6, {{2, viColor(kRed, 0)}, {4, viColor(kRed, 0)}})},
      {"kind 7 without colour 3", Fill(7, {{2, viColor(kRed, 0)}})},
      {"kind 22 without placements", Fill(22, {{2, viColor(kRed, 0)}, {4, viColor(kRed, 0)}})},
  };
  for (const auto& [name, fill] : cases) {
    SCOPED_TRACE(name);
    SvgWriter w;
    w.Element(L"path");
    std::wstring output = L"kept";
    ksFillWriter::WriteSvgGradient(*fill, w.context, output);
    EXPECT_EQ(output, L"kept");
    // The element must be untouched as well: a gradient that cannot be read leaves no metadata
    // behind.
    EXPECT_EQ(w.Current(), L"<path/>");
  }
}

}  // namespace
}  // namespace plotvane_stroke_fill_test
