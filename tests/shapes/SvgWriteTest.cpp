// The model's plain SVG export: the root and its viewport, layers, styles, labels, figures,
// linear shapes, streets, stripes and curb returns, a golden drawing of every class that writes
// itself, and its rendering by rsvg-convert against a reviewed picture.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Arc.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "model/figure/PolyOffsetArc.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "model/xml/SvgWriter.h"
#include "shapes/ShapeClasses.h"
#include "shapes/artic/ArticParts.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/CurbReturnKit.h"
#include "shapes/symbols/RSymb.h"
#include "support/ObjectRecord.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"
#include "tests/TestTreePaths.h"

namespace shapes_svg_write_test {
namespace {

namespace fs = std::filesystem;

// Colours are packed with red in the low byte, so 0x0000FF is written to the SVG as #FF0000 and
// 0x336699 as #996633.
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;

// The document without its line breaks.
std::string Compact(const fw::XmlDocument& document) {
  std::string text = document.GetDocUtf8();
  // Both line-ending characters go, so an expected document can be given as one unbroken string
  // whatever line ends the XML class puts in.
  std::erase(text, '\r');
  std::erase(text, '\n');
  return text;
}

// What the writer puts inside a root element "T", without the root's tags.
std::string Written(const std::function<void(SvgWriter&)>& write) {
  // The callback needs an open parent to write into, so a root T is added and entered before the
  // writer is made. The true passed to the writer switches its output on.
  fw::XmlDocument document;
  document.AddElem(L"T");
  document.IntoElem();
  SvgWriter writer(document, nullptr, true);
  write(writer);
  const std::string text = Compact(document);
  // A callback that wrote nothing leaves the root self-closed, a form with no separate end tag to
  // cut off, so it is turned into an empty string here.
  if (text == "<T/>") return {};
  // The opening tag is 3 characters and the closing one 4, so the inner text starts at 3 and is 7
  // shorter than the whole.
  return text.substr(3, text.size() - 7);
}

// Takes whatever derives from kShape, and the tests pass whole drawings and layers through it as
// well as single shapes.
std::string ShapeSvg(kShape& shape) {
  return Written([&](SvgWriter& writer) { shape.SvgWrite(writer); });
}

std::string ReadText(const fs::path& path) {
  // Binary mode keeps the bytes as stored, which an exact comparison needs. A file that cannot be
  // opened gives an empty string, so a lost golden shows up as a mismatch.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path FixturePath(const std::string& name) {
  // PYR_SOURCE_TREE is joined to "/tests" as adjacent literals, so it has to be a string literal.
  // The path lies in the source tree, which is where rewritten goldens go.
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "shapes" / name;
}

bool WriteGoldens() {
  const char* keep = std::getenv("PYR_WRITE_GOLDEN");
  // Setting the variable to an empty string counts as not setting it.
  return keep != nullptr && *keep != '\0';
}

// Makes a closed shape with line colour, weight and fill all set, so its SVG carries each of those
// attributes. The figure's ownership passes to the shape.
std::unique_ptr<kCfWrap> Closed(std::unique_ptr<closedFigure> figure, std::int32_t line,
                                std::int32_t fill, std::uint16_t weight = 20) {
  auto shape = std::make_unique<kCfWrap>(std::move(figure));
  shape->GetStyle().SetLineColorRgb(line, 0);
  shape->GetStyle().SetLineWeight(weight);
  shape->GetStyle().SetFillRgb(fill, 1, 0);
  return shape;
}

// The counterpart of Closed for open outlines: the weight is fixed at 30 and no fill is set.
std::unique_ptr<kLnWrap> Linear(std::unique_ptr<outlineFigure> outline, std::int32_t line) {
  auto shape = std::make_unique<kLnWrap>(std::move(outline));
  shape->GetStyle().SetLineColorRgb(line, 0);
  shape->GetStyle().SetLineWeight(30);
  return shape;
}

// A pattern of one section.
kStrpPtrn Pattern(std::uint16_t type, double dash, double gap, double firstDash, double initialGap,
                  std::uint16_t dotSize = 0) {
  kStrpPtrn pattern;
  pattern.pattern = type;
  pattern.dashLength = dash;
  pattern.gapLength = gap;
  pattern.initDash = firstDash;
  pattern.initGap = initialGap;
  // For circle patterns this field holds the dot's diameter: 20 here comes out as a radius of 10
  // in the dots test.
  pattern.InnerStripeGap = dotSize;
  return pattern;
}

// The values of one attribute on the named elements, in document order.
std::vector<std::string> Attribs(const std::string& svg, const std::string& element,
                                 const std::string& name) {
  std::vector<std::string> values;
  // The trailing space stops a name from matching a longer one that begins with it, and also
  // passes over elements that have no attributes at all.
  const std::string open = "<" + element + " ";
  for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const std::size_t end = svg.find('>', at);
    // The leading space makes the match start at a whole attribute name, so asking for "x" does
    // not find "cx".
    const std::size_t found = svg.find(" " + name + "=\"", at);
    // An attribute found beyond the tag's closing bracket belongs to a later element. Elements
    // without the attribute are skipped, so the result can be shorter than the number of elements.
    if (found == std::string::npos || found > end) continue;
    // The 3 covers the space, the equals sign and the opening quote around the name: for x1 the
    // value starts 5 characters after the match.
    const std::size_t start = found + name.size() + 3;
    values.push_back(svg.substr(start, svg.find('"', start) - start));
  }
  return values;
}

class SvgWrite : public ::testing::Test {
 protected:
  // Runs before each test, so the two registrations are repeated many times in one process and
  // must tolerate that.
  void SetUp() override {
    RegisterModelClasses();
    RegisterShapeClasses();
  }

  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
};

// ---- Root, layers, style, label ----

TEST_F(SvgWrite, RootWritesAViewBoxOnlyForAnExtent) {
  kDrawing drawing(L"Page", scale_);
  const std::string empty = ShapeSvg(drawing);
  // Searching backwards from position 0 can only match at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(empty.rfind("<svg id=\"svgroot\" xmlns=\"http://www.w3.org/2000/svg\" "
                        "xlinkns=\"http://www.w3.org/1999/xlink\" ",
                        0),
            0u)
      << empty;
  EXPECT_TRUE(Attribs(empty, "svg", "viewBox").empty()) << empty;
  // Model y runs upwards and SVG y downwards. The viewport group's matrix turns y over once for
  // everything inside it, so figures write their model coordinates unchanged.
  EXPECT_NE(empty.find(" overflow=\"hidden\"><g data-dojo-attach-point=\"viewport\" "
                       "transform=\"matrix(1 0 0 -1 0 0)\"/></svg>"),
            std::string::npos)
      << empty;
  drawing.AddLayer(L"Main")->AddShape(
      Closed(std::make_unique<cfRect>(kRect(SPoint(100, 200), 400, 300, 0.0)), kRed, kBlue), 0);
  const std::string svg = ShapeSvg(drawing);
  // The top is the larger y here. Because the viewport flips y, the box starts at the negated top
  // and its height is top minus bottom: a top of 350 and a bottom of 50 would give y -350 and
  // height 300.
  const LRect bounds = drawing.Qry_BoundRect();
  EXPECT_EQ(
      Attribs(svg, "svg", "viewBox"),
      std::vector<std::string>{std::to_string(bounds.left) + " " + std::to_string(-bounds.top) +
                               " " + std::to_string(bounds.right - bounds.left) + " " +
                               std::to_string(bounds.top - bounds.bottom)});
}

TEST_F(SvgWrite, LayersWriteTheirGroupsByName) {
  // An empty layer writes nothing unless its name is exactly "Symbols"; the lower-case spelling
  // does not count. A "Streets" layer gets the id suffix Base, and other names lose their spaces
  // and brackets, as "Skid marks (2)" becomes Skidmarks2.
  const struct {
    const wchar_t* name;
    bool empty;
    const char* expected;
  } cases[] = {
      {L"Symbols", true, "<g id=\"tarvon-gLayer-Symbols\"/>"},
      {L"Main", true, ""},
      {L"symbols", true, ""},
      {L"Streets", false,
       "<g id=\"tarvon-gLayer-Base\"><line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\"/></g>"},
      {L"Skid marks (2)", false,
       "<g id=\"tarvon-gLayer-Skidmarks2\"><line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\"/></g>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.name));
    kLayer layer(c.name);
    if (!c.empty) layer.AddShape(std::make_unique<kLnWrap>(olLn(SPoint(0, 0), SPoint(10, 0))), 0);
    EXPECT_EQ(ShapeSvg(layer), c.expected);
  }
}

TEST_F(SvgWrite, StyleWritesStrokeAndFillFromTheChain) {
  const struct {
    const char* name;
    std::function<void(kStyle&)> set;
    const char* expected;
  } cases[] = {
      {"none line, explicit weight",
       [](kStyle& style) {
         // With the line colour set to none the weight of 40 is dropped from the output, although
         // it was set explicitly after the colour.
         style.SetLineColorRgb(viColor::kNone, 0);
         style.SetLineWeight(40);
       },
       " stroke=\"none\""},
      {"colour and weight",
       [](kStyle& style) {
         style.SetLineColorRgb(0x336699, 0);
         style.SetLineWeight(40);
       },
       " stroke=\"#996633\" stroke-width=\"40\""},
      {"weight alone", [](kStyle& style) { style.SetLineWeight(25); }, " stroke-width=\"25\""},
      {"fill colour", [](kStyle& style) { style.SetFillRgb(kRed, 1, 0); }, " fill=\"#FF0000\""},
      {"no fill", [](kStyle& style) { style.SetFillRgb(viColor::kNone, 1, 0); }, " fill=\"none\""},
      {"nothing set", [](kStyle&) {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh shape, so only the properties that case sets can appear. A property
    // left unset writes no attribute at all, as the last case shows.
    kCfWrap shape(std::make_unique<cfCirc>(SPoint(0, 0), 50));
    c.set(shape.GetStyle());
    EXPECT_EQ(ShapeSvg(shape),
              std::string("<circle cx=\"0\" cy=\"0\" r=\"50\"") + c.expected + "/>");
  }
}

TEST_F(SvgWrite, RotationsAreDegreesAndAFullTurnIsZero) {
  // Degrees are written with six decimals: 0.785398 falls just short of a quarter of pi and gives
  // 44.999991. A full turn still writes a transform, with angle zero, while the unrotated
  // rectangles in the other tests write none.
  const struct {
    double radians;
    const char* expected;
  } cases[] = {
      {2.0 * std::numbers::pi, "rotate(0.000000 100 50)"},
      {0.785398, "rotate(44.999991 100 50)"},
      {std::numbers::pi / 2.0, "rotate(90.000000 100 50)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // The rectangle is given by its centre and turned about it. Half sizes drop the fraction: 41 /
    // 2 is 20, so x is 100 - 20 = 80, and 21 / 2 is 10, so y is 50 - 10 = 40.
    kCfWrap shape(std::make_unique<cfRect>(kRect(SPoint(100, 50), 41, 21, c.radians)));
    EXPECT_EQ(ShapeSvg(shape), std::string("<rect x=\"80\" y=\"40\" width=\"41\" height=\"21\" "
                                           "transform=\"") +
                                   c.expected + "\"/>");
  }
}

TEST_F(SvgWrite, LabelWritesItsFirstLineOnly) {
  kCfWrap shape(std::make_unique<cfRect>(kRect(SPoint(0, 0), 1000, 600, 0.0)));
  fw::LogFont font;
  ksText* text = shape.GetStyle().GetOrAddText(font, 0, 0);
  text->TheText = L"one\ntwo\nthree";
  // The layout is filled in by hand, so the expected position rests on the numbers below and not
  // on the fonts installed on the machine.
  text->LayoutCache = std::make_unique<ksText::TextLayoutCache>();
  text->LayoutCache->lines = {L"one", L"two", L"three"};
  // The first corner is the upper left one in model coordinates, where y grows upwards, and the
  // label is placed from it.
  text->LayoutCache->corners = {SPoint(-300, 200), SPoint(-300, -100), SPoint(280, -100),
                                SPoint(280, 200)};
  text->LayoutCache->fontHeight = 120;
  // The text's own scale(1, -1) undoes the viewport's flip, or the letters would stand on their
  // heads. Its y is therefore negated: the baseline lies one font height below the top, 200 - 120
  // = 80, written as -80.
  EXPECT_EQ(ShapeSvg(shape),
            "<rect x=\"-500\" y=\"-300\" width=\"1000\" height=\"600\"/>"
            "<text transform=\"scale(1, -1)\" x=\"-300\" y=\"-80\" font-family=\"Verdana\" "
            "font-size=\"120\" fill=\"black\">one</text>");
  // Without a built layout there is no label.
  text->LayoutCache.reset();
  EXPECT_EQ(ShapeSvg(shape), "<rect x=\"-500\" y=\"-300\" width=\"1000\" height=\"600\"/>");
}

// ---- Figures ----

TEST_F(SvgWrite, FiguresWriteTheirElements) {
  SPointArray triangle;
  triangle.Add(SPoint(0, 0));
  triangle.Add(SPoint(100, 0));
  triangle.Add(SPoint(0, 100));
  // The chain is built outside the table and moved into its shape when the last case runs, so that
  // case's function can be called only once.
  auto chain = std::make_unique<olPolyArc>();
  chain->AppendSegment(
      std::make_unique<olArc>(SPoint(0, 0), SPoint(100, 0), olArc::kStraight, SPoint(0, 0)));
  // A half circle of radius 100 about (200, 0), joined to the straight piece at (100, 0). In the
  // path data it continues from the current point, without a second move.
  chain->AppendSegment(std::make_unique<olArc>(SPoint(100, 0), SPoint(300, 0),
                                               olArc::kCounterClockwise, SPoint(200, 0)));
  const struct {
    const char* name;
    std::function<std::string()> write;
    const char* expected;
  } cases[] = {
      {"rounded rect",
       [] {
         kCfWrap shape(std::make_unique<cfRndRect>(SPoint(0, 0), 200, 100, 15, 0.0));
         return ShapeSvg(shape);
       },
       "<rect x=\"-100\" y=\"-50\" width=\"200\" height=\"100\" rx=\"15\" ry=\"15\"/>"},
      {"ellipse",
       [] {
         // The radii are half the odd sizes without the fraction: 301 gives 150 and 201 gives 100.
         kCfWrap shape(std::make_unique<cfEllip>(kRect(SPoint(10, 20), 301, 201, 0.0)));
         return ShapeSvg(shape);
       },
       "<ellipse cx=\"10\" cy=\"20\" rx=\"150\" ry=\"100\"/>"},
      {"polygon",
       [&] {
         // The outline is closed by writing the first point again at the end, so three points make
         // three line commands.
         kCfWrap shape(cfPolyg::FromPoints(triangle));
         return ShapeSvg(shape);
       },
       "<path d=\"M0,0 L100,0 L0,100 L0,0\"/>"},
      {"line",
       [] {
         kLnWrap shape(olLn(SPoint(1, 2), SPoint(3, 4)));
         return ShapeSvg(shape);
       },
       "<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"/>"},
      {"chain",
       [&] {
         // Open chains carry fill="none" because SVG would otherwise fill a path with black by
         // default.
         kLnWrap shape(std::move(chain));
         return ShapeSvg(shape);
       },
       "<path d=\"M0,0 L100,0 A100,100 0 1,1 300,0\" fill=\"none\"/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.write(), c.expected);
  }
}

TEST_F(SvgWrite, ArcPathDataCarriesTheLargeArcAndSweepFlags) {
  // The two digits after the zero rotation are the large-arc flag and the sweep flag.
  // Counter-clockwise gives sweep 1, since the viewport's flip turns SVG's positive angle
  // direction into the model's counter-clockwise one.
  const struct {
    SPoint end;
    std::uint8_t direction;
    SPoint centre;
    const char* expected;
  } cases[] = {
      // A half circle is large in the sweep's direction only.
      {SPoint(200, 0), olArc::kCounterClockwise, SPoint(100, 0), "M0,0 A100,100 0 1,1 200,0"},
      {SPoint(200, 0), olArc::kClockwise, SPoint(100, 0), "M0,0 A100,100 0 0,0 200,0"},
      // A centre above the chord: the short way round counter-clockwise, the long way clockwise.
      {SPoint(200, 0), olArc::kCounterClockwise, SPoint(100, 50), "M0,0 A112,112 0 0,1 200,0"},
      {SPoint(200, 0), olArc::kClockwise, SPoint(100, 50), "M0,0 A112,112 0 1,0 200,0"},
      {SPoint(200, 0), olArc::kStraight, SPoint(0, 0), "M0,0 L200,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const olArc arc(SPoint(0, 0), c.end, c.direction, c.centre);
    EXPECT_EQ(fw::WideToUtf8(arc.GetSvgPathData(true)), c.expected);
  }
}

TEST_F(SvgWrite, PartsOfOutlinesBetweenTwoLengths) {
  const olLn line(SPoint(0, 0), SPoint(1000, 0));
  EXPECT_EQ(Written([&](SvgWriter& writer) { line.SvgPathWrite(writer, 250, 600); }),
            "<line x1=\"250\" y1=\"0\" x2=\"600\" y2=\"0\"/>");
  // Equal points write nothing.
  EXPECT_EQ(Written([&](SvgWriter& writer) { line.SvgPathWrite(writer, 400, 400); }), "");
  // Three straight pieces of 100, 300 and 100, so the corners lie at lengths 100 and 400 and the
  // whole is 500 long.
  olPolyArc chain;
  chain.AppendSegment(
      std::make_unique<olArc>(SPoint(0, 0), SPoint(100, 0), olArc::kStraight, SPoint(0, 0)));
  chain.AppendSegment(
      std::make_unique<olArc>(SPoint(100, 0), SPoint(100, 300), olArc::kStraight, SPoint(0, 0)));
  chain.AppendSegment(
      std::make_unique<olArc>(SPoint(100, 300), SPoint(0, 300), olArc::kStraight, SPoint(0, 0)));
  // Length 150 is 50 past the first corner, at (100, 50), and 450 is 50 past the second, at (50,
  // 300). A part is written as one element for each piece it touches, and the first piece, which
  // ends at 100, is left out.
  EXPECT_EQ(Written([&](SvgWriter& writer) { chain.SvgPathWrite(writer, 150, 450); }),
            "<line x1=\"100\" y1=\"50\" x2=\"100\" y2=\"300\"/>"
            "<line x1=\"100\" y1=\"300\" x2=\"50\" y2=\"300\"/>");
  // The full range is written differently: as one path through all the corners, not as separate
  // lines.
  EXPECT_EQ(Written([&](SvgWriter& writer) { chain.SvgPathWrite(writer, 0, 500); }),
            "<path d=\"M0,0 L100,0 L100,300 L0,300\" fill=\"none\"/>");
}

TEST_F(SvgWrite, NothingIsWrittenWithoutTheWriteFlag) {
  kDrawing drawing(L"Page", scale_);
  // An empty "Symbols" layer would write its group if the flag were on, so there is something here
  // for the writer to hold back, besides the root itself.
  drawing.AddLayer(L"Symbols");
  fw::XmlDocument document;
  SvgWriter writer(document, nullptr, false);
  drawing.SvgWrite(writer);
  EXPECT_FALSE(document.HasRoot());
}

// ---- Stripes and streets ----

TEST_F(SvgWrite, DashesStartAfterEachGapAndTheLastIsCut) {
  const olLn line(SPoint(0, 0), SPoint(1000, 0));
  int next = 0;
  // Dashes of 100 and gaps of 50 repeat every 150, so the seventh starts at 900. It would run to
  // 1000 and is cut at the end length 980.
  const std::string dashes = Written(
      [&](SvgWriter& writer) { next = SvgWriteDashes(line, writer, 0, 980, 100, 50, 100, 0, 20); });
  EXPECT_EQ(Attribs(dashes, "line", "x1"),
            (std::vector<std::string>{"0", "150", "300", "450", "600", "750", "900"}));
  EXPECT_EQ(Attribs(dashes, "line", "x2").back(), "980");
  // The return value is 2 for this walk of seven dashes and also for the next one of three, so it
  // must not be read as the number of dashes written.
  EXPECT_EQ(next, 2);
  // With a first dash of 0 and an initial gap of 30, the full dashes begin at 30 and follow at
  // steps of 150.
  const std::string gapFirst = Written(
      [&](SvgWriter& writer) { next = SvgWriteDashes(line, writer, 0, 400, 100, 50, 0, 30, 0); });
  EXPECT_EQ(Attribs(gapFirst, "line", "x1"), (std::vector<std::string>{"30", "180", "330"}));
  EXPECT_EQ(next, 2);
  // Lengths that do not move on end the walk.
  const std::string stuck = Written([&](SvgWriter& writer) {
    // Neither call moves forward, the first by 0 and the second by 100 - 100 = 0 a step. Without a
    // stop they would loop for ever; between them they write a single dash.
    SvgWriteDashes(line, writer, 0, 400, 0, 0, 0, 0, 0);
    SvgWriteDashes(line, writer, 0, 400, 100, -100, 0, 0, 0);
  });
  EXPECT_EQ(Attribs(stuck, "line", "x1"), std::vector<std::string>{"0"});
}

TEST_F(SvgWrite, DotsOfAGaplessPatternAreAHundredApart) {
  olStrp stripe(SPoint(0, 0), SPoint(450, 0), SPoint(0, 0));
  kSPArray patterns;
  // The gap is 0, so nothing but the fixed spacing of 100 separates the dots. On a length of 450
  // they fall at 0 to 400, as the next one at 500 would be past the end.
  patterns.Add(Pattern(kStrpPtrn::kCircles, 100, 0, 100, 0, 20));
  stripe.ReplacePatterns(patterns);
  const std::string dots = Written([&](SvgWriter& writer) { stripe.SvgWrite(writer); });
  EXPECT_EQ(Attribs(dots, "circle", "cx"),
            (std::vector<std::string>{"0", "100", "200", "300", "400"}));
  EXPECT_EQ(Attribs(dots, "circle", "r"), std::vector<std::string>(5, "10"));
}

TEST_F(SvgWrite, AStripeWithoutPatternsGetsTheDefaultOneAndKeepsIt) {
  olStrp stripe;
  stripe.SetFigure(std::make_unique<olLn>(SPoint(0, 0), SPoint(700, 0)));
  // Replacing the patterns with an empty array puts the stripe in the state under test, and the
  // assertion below makes sure it is really there.
  stripe.ReplacePatterns(kSPArray());
  ASSERT_TRUE(stripe.Qry_Patterns().Empty());
  EXPECT_EQ(Written([&](SvgWriter& writer) { stripe.SvgWrite(writer); }),
            "<line x1=\"0\" y1=\"0\" x2=\"700\" y2=\"0\"/>");
  // Writing is not free of side effects: the default pattern is stored in the stripe itself, so a
  // later write or save finds one solid pattern.
  ASSERT_EQ(stripe.Qry_Patterns().Size(), 1u);
  EXPECT_EQ(stripe.Qry_Patterns().At(0).pattern, kStrpPtrn::kSingleSolid);
}

// The stripe's lines over (0, 0) to (1000, 0) with the one pattern, written inside a group of
// the stroke width (none for 0).
std::string StripeSvg(olStrp& stripe, const kStrpPtrn& pattern, int strokeWidth = 0) {
  kSPArray patterns;
  patterns.Add(pattern);
  stripe.ReplacePatterns(patterns);
  return Written([&](SvgWriter& writer) {
    // The width has to be put on the group after it is added and before it is entered, because the
    // stripe looks it up on the element that encloses it.
    writer.Add(L"g");
    if (strokeWidth != 0) writer.Attrib(L"stroke-width", strokeWidth);
    writer.Into();
    stripe.SvgWrite(writer);
    writer.OutOf();
  });
}

TEST_F(SvgWrite, StripeSidesCarryTheDoublePatterns) {
  // The side at +10 is written in full before the one at -10. Dashes of 300 and gaps of 200 on a
  // length of 1000 start at 0 and 500, so a dashed side gives two lines and a solid side one.
  const struct {
    const char* name;
    std::uint16_t type;
    std::vector<std::string> y1;
  } cases[] = {
      {"both solid", kStrpPtrn::kDoubleSolid, {"10", "-10"}},
      {"first dashed", kStrpPtrn::kDashSolid, {"10", "10", "-10"}},
      {"second dashed", kStrpPtrn::kSolidDash, {"10", "-10", "-10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    olStrp stripe(SPoint(0, 0), SPoint(1000, 0), SPoint(0, 0));
    const std::string svg = StripeSvg(stripe, Pattern(c.type, 300, 200, 300, 0));
    EXPECT_EQ(Attribs(svg, "line", "y1"), c.y1) << svg;
  }
  // Paired dashes: each dash on both sides.
  olStrp paired(SPoint(0, 0), SPoint(1000, 0), SPoint(0, 0));
  const std::string svg = StripeSvg(paired, Pattern(kStrpPtrn::kDoubleDash, 300, 200, 300, 0));
  // Here the sides alternate within each dash, so every start appears twice in a row before the
  // walk moves on.
  EXPECT_EQ(Attribs(svg, "line", "x1"), (std::vector<std::string>{"0", "0", "500", "500"}));
  EXPECT_EQ(Attribs(svg, "line", "y1"), (std::vector<std::string>{"10", "-10", "10", "-10"}));
  EXPECT_EQ(Attribs(svg, "line", "x2"), (std::vector<std::string>{"300", "300", "800", "800"}));
}

TEST_F(SvgWrite, ASolidStripeOverOneOffsetMemberWritesThatMember) {
  const auto stripeOver = [](int members) {
    auto chain = std::make_unique<olPolyOffsetArc>();
    for (int i = 0; i < members; ++i) {
      // Each member is 500 long and starts where the one before ends, so the chain is continuous.
      chain->Chain().AppendSegment(std::make_unique<olArc>(
          SPoint(500 * i, 0), SPoint(500 * (i + 1), 0), olArc::kStraight, SPoint(0, 0)));
    }
    chain->Rebuild();
    auto stripe = std::make_unique<olStrp>();
    stripe->SetFigure(std::move(chain));
    return stripe;
  };
  const auto one = stripeOver(1);
  // A lone member is written in its own form, a plain line element, where a longer chain becomes a
  // path.
  EXPECT_EQ(Written([&](SvgWriter& writer) { one->SvgWrite(writer); }),
            "<line x1=\"0\" y1=\"0\" x2=\"500\" y2=\"0\"/>");
  // Two members: the centre outline's whole part.
  const auto two = stripeOver(2);
  EXPECT_EQ(Written([&](SvgWriter& writer) { two->SvgWrite(writer); }),
            "<path d=\"M0,0 L500,0 L1000,0\" fill=\"none\"/>");
}

TEST_F(SvgWrite, StripeTakesItsWidthFromTheEnclosingElement) {
  olStrp stripe(SPoint(0, 0), SPoint(1000, 0), SPoint(0, 0));
  const std::string svg = StripeSvg(stripe, Pattern(kStrpPtrn::kDoubleSolid, 300, 200, 300, 0), 40);
  // The width is read from the group during the write and kept in the stripe, so this check only
  // holds after StripeSvg has run. The two sides then lie half of it, 20, from the centre.
  EXPECT_EQ(stripe.Qry_PixelWidth(), 40);
  EXPECT_EQ(Attribs(svg, "line", "y1"), (std::vector<std::string>{"20", "-20"}));
  // Twice the width is the least length a dash walk goes on for: 1000 - 900 is not more.
  olStrp dashed(SPoint(0, 0), SPoint(1000, 0), SPoint(0, 0));
  const std::string dashes =
      StripeSvg(dashed, Pattern(kStrpPtrn::kSingleDash, 100, 350, 100, 0), 50);
  // Starts come every 100 + 350 = 450. The third would be at 900, but the 100 left there only
  // equals twice the width of 50, so it is not written.
  EXPECT_EQ(Attribs(dashes, "line", "x1"), (std::vector<std::string>{"0", "450"}));
}

TEST_F(SvgWrite, AFigureThatWritesNothingTakesNoStyle) {
  kLayer layer(L"Main");
  layer.AddShape(Closed(std::make_unique<cfCirc>(SPoint(0, 0), 50), kRed, kBlue), 0);
  SPointArray point;
  // A polygon of one point has no outline and so adds no element. If its style were written all
  // the same, it would land on the element before it, the circle.
  point.Add(SPoint(5, 5));
  layer.AddShape(Closed(cfPolyg::FromPoints(point), kBlue, kRed), 0);
  const std::string svg = ShapeSvg(layer);
  // The circle is still the only one with a stroke and keeps its own red, not the blue of the
  // polygon that follows it.
  EXPECT_EQ(Attribs(svg, "circle", "stroke"), std::vector<std::string>{"#FF0000"});
  EXPECT_EQ(svg.find("#0000FF\" fill=\"#FF0000"), std::string::npos) << svg;
}

TEST_F(SvgWrite, StreetsWriteTheirPartsInOrder) {
  auto street = std::make_unique<kStrt>(SPoint(0, 0), SPoint(2000, 0), scale_, 2, 200, false, 0);
  std::vector<kSCStrp*> stripes;
  // The pointers are borrowed from the street's components and are not owned by the vector.
  street->Components().CollectStripes(stripes);
  ASSERT_EQ(stripes.size(), 3u);
  const std::string svg = ShapeSvg(*street);
  const std::vector<std::string> roles = Attribs(svg, "line", "data-tarvoncomponent");
  EXPECT_EQ(Attribs(svg, "g", "data-tarvonproxy"), std::vector<std::string>{"street"});
  // Axis, outline, border line 1, stripe 1, stripe 2 (inner), border line 2, stripe 3.
  std::vector<std::string> order;
  const char* marks[] = {"data-tarvoncomponent=\"axis\"", "<path stroke=\"none\"",
                         "data-tarvoncomponent=\"borderStripe1\"",
                         "data-tarvoncomponent=\"innerStripe\"",
                         "data-tarvoncomponent=\"borderStripe2\""};
  std::size_t at = 0;
  for (const char* mark : marks) {
    // Each search begins where the previous mark was found, so a part that is present but out of
    // order fails just as a missing one does.
    const std::size_t found = svg.find(mark, at);
    ASSERT_NE(found, std::string::npos) << mark << "\n" << svg;
    at = found;
  }
  // Only line elements are counted here. Four roles are searched for above, so one of them sits on
  // another kind of element.
  EXPECT_EQ(roles.size(), 3u);

  // One stripe left: the axis alone.
  std::vector<std::int32_t> ids;
  // All ids are read before the first removal, so no stripe pointer is used after its component
  // has been taken out.
  for (kSCStrp* stripe : stripes) ids.push_back(stripe->GetId());
  static_cast<void>(street->Components().Remove(ids[0]));
  static_cast<void>(street->Components().Remove(ids[1]));
  // The axis is still written although it cannot be seen: it has no stroke, zero width and a
  // transparent fill. The outline and the border lines are gone.
  EXPECT_EQ(ShapeSvg(*street),
            "<g data-tarvonproxy=\"street\" stroke-width=\"5\"><line x1=\"0\" y1=\"0\" "
            "x2=\"2000\" y2=\"0\" "
            "data-tarvoncomponent=\"axis\" stroke=\"none\" stroke-width=\"0\" "
            "fill=\"transparent\"/></g>");
}

TEST_F(SvgWrite, ArticulatedSymbolsWriteTheirPosedPartsInOrder) {
  auto arm = artic_test::Arm();
  // A quarter turn at the shoulder points the upper arm up and carries the limbs after it.
  arm->Events().push_back(std::make_unique<kArticEvCR>(2, std::numbers::pi / 2));
  // Rebuilding comes after the event is added, so that the pose being written takes the turn into
  // account.
  arm->Rebuild();
  const std::string svg = ShapeSvg(*arm);
  ASSERT_EQ(svg.rfind("<g", 0), 0u) << svg;
  // Every part ends at x 0, so the whole arm stands upright and the later parts have followed the
  // turn. Their ends climb in the order of the list, from 1000 to 2100.
  EXPECT_EQ(Attribs(svg, "line", "x2"), (std::vector<std::string>{"0", "0", "0", "0"})) << svg;
  EXPECT_EQ(Attribs(svg, "line", "y2"), (std::vector<std::string>{"1000", "1500", "2000", "2100"}))
      << svg;
  // Without parts the group is empty.
  kArtic empty;
  // The group is written even with nothing in it, unlike a figure without an outline, which leaves
  // no element.
  EXPECT_EQ(ShapeSvg(empty), "<g/>");
}

TEST_F(SvgWrite, CurbReturnsWriteAnArcOrAQuadraticCurve) {
  kLayer layer(L"Streets");
  const curb_return_test::Crossing crossing(layer, scale_);
  // The corner is built from the crossing's streets, so the crossing has to exist first.
  std::unique_ptr<kCrbRet> fitted = crossing.NorthEast(300);
  fitted->GetStyle().SetLineWeight(40);
  const std::string arc = ShapeSvg(*fitted);
  ASSERT_EQ(arc.rfind("<path d=\"M", 0), 0u) << arc;
  EXPECT_NE(arc.find(" A"), std::string::npos) << arc;
  EXPECT_NE(arc.find("data-tarvonproxy=\"curbreturn\""), std::string::npos);
  EXPECT_EQ(Attribs(arc, "path", "stroke-width"), std::vector<std::string>{"40"});

  // Loaded from its record the centre is the apex, the control point: a quadratic curve.
  kCrbRet loaded;
  test::LoadRecord(loaded, test::StoreRecord(*fitted));
  // This equality is what the curve rests on: with no separate centre there is no radius for an
  // arc, and the apex at (100, 100) serves as the control point between the two tangent points.
  ASSERT_EQ(loaded.Qry_Centre(), loaded.Qry_Apex());
  const std::string curve = ShapeSvg(loaded);
  EXPECT_EQ(Attribs(curve, "path", "d"),
            std::vector<std::string>{"M" + std::to_string(loaded.Qry_End(0).tangent.x) + "," +
                                     std::to_string(loaded.Qry_End(0).tangent.y) + " Q100,100 " +
                                     std::to_string(loaded.Qry_End(1).tangent.x) + "," +
                                     std::to_string(loaded.Qry_End(1).tangent.y)});
}

// ---- A drawing of every writer ----

std::unique_ptr<kDrawing> EveryClass(const kScale& scale) {
  // Every coordinate, colour and weight below is part of the stored golden, and so is the order in
  // which shapes are added. A change to any of them needs both fixture files written again.
  auto drawing = std::make_unique<kDrawing>(L"Page", scale);
  kLayer* main = drawing->AddLayer(L"Main");
  main->AddShape(
      Closed(std::make_unique<cfRect>(kRect(SPoint(-3000, 2000), 1600, 900, 0.4)), kRed, 0x40A0F0),
      0);
  main->AddShape(
      Closed(std::make_unique<cfRndRect>(SPoint(-800, 2000), 1400, 900, 200, 0.0), kBlue, 0x80F080),
      0);
  main->AddShape(Closed(std::make_unique<cfEllip>(kRect(SPoint(1200, 2000), 1600, 800, 0.0)),
                        0x000000, 0x20C0FF),
                 0);
  main->AddShape(Closed(std::make_unique<cfCirc>(SPoint(3200, 2000), 500), 0x008000, 0xFFFFFF), 0);
  SPointArray points;
  points.Add(SPoint(-3800, 300));
  points.Add(SPoint(-2200, 300));
  points.Add(SPoint(-3000, 1200));
  main->AddShape(Closed(cfPolyg::FromPoints(points), 0x000080, 0xC0C0FF), 0);
  main->AddShape(Linear(std::make_unique<olLn>(SPoint(-1800, 300), SPoint(-600, 1200)), kRed), 0);
  main->AddShape(Linear(std::make_unique<olArc>(SPoint(-400, 300), SPoint(1000, 300),
                                                olArc::kClockwise, SPoint(300, 300)),
                        kBlue),
                 0);
  auto chain = std::make_unique<olPolyArc>();
  chain->AppendSegment(std::make_unique<olArc>(SPoint(1400, 300), SPoint(2200, 300),
                                               olArc::kStraight, SPoint(0, 0)));
  chain->AppendSegment(std::make_unique<olArc>(SPoint(2200, 300), SPoint(2200, 1100),
                                               olArc::kCounterClockwise, SPoint(2200, 700)));
  main->AddShape(Linear(std::move(chain), 0x008080), 0);
  std::vector<std::unique_ptr<kShape>> members;
  members.push_back(Closed(std::make_unique<cfCirc>(SPoint(3200, 700), 300), kRed, kBlue));
  // The line colour 0 is black. The line is added after the circle, so it is drawn on top of it.
  members.push_back(Linear(std::make_unique<olLn>(SPoint(2900, 700), SPoint(3500, 700)), 0));
  main->AddShape(std::make_unique<kRSymb>(members), 0);
  auto stripe = std::make_unique<kFrStrp>();
  stripe->Stripe().SetFigure(std::make_unique<olLn>(SPoint(-3800, -600), SPoint(3800, -600)));
  kSPArray patterns;
  patterns.Add(Pattern(kStrpPtrn::kSingleDash, 300, 150, 300, 0));
  kStrpPtrn dots = Pattern(kStrpPtrn::kCircles, 100, 200, 100, 0, 60);
  dots.startPct = 0.5;
  patterns.Add(dots);
  stripe->Stripe().ReplacePatterns(patterns);
  stripe->GetStyle().SetLineColorRgb(0x000000, 0);
  stripe->GetStyle().SetLineWeight(25);
  main->AddShape(std::move(stripe), 0);

  kLayer* streets = drawing->AddLayer(L"Streets");
  // The crossing puts its streets on the layer it is given, which is why they can be found among
  // the layer's members further down.
  const curb_return_test::Crossing crossing(*streets, scale);
  std::unique_ptr<kCrbRet> corner = crossing.NorthEast(300);
  corner->GetStyle().SetLineColorRgb(kRed, 0);
  corner->GetStyle().SetLineWeight(30);
  streets->AddShape(std::move(corner), 0);
  for (const auto& member : streets->Manager().Members()) {
    // The cast picks out the streets, so the curb return on the same layer keeps the red line and
    // the weight of 30 set above.
    if (auto* street = dynamic_cast<kStrt*>(member.get())) {
      street->GetStyle().SetLineColorRgb(0x404040, 0);
      street->GetStyle().SetLineWeight(20);
      street->GetStyle().SetFillRgb(0xD0D0D0, 1, 0);
    }
  }
  // Left empty on purpose of the format: a layer of this name writes its group even without
  // shapes, so the golden covers that case too.
  drawing->AddLayer(L"Symbols");
  return drawing;
}

// The root-mean-square difference of two same-sized PNGs, channels scaled to 0..1; -1 when they
// cannot be compared.
double PngRmse(const fs::path& a, const fs::path& b) {
  // On failure cairo returns a surface in an error state, not null, so the status calls below are
  // valid and both surfaces can be destroyed on every path.
  cairo_surface_t* first = cairo_image_surface_create_from_png(a.string().c_str());
  cairo_surface_t* second = cairo_image_surface_create_from_png(b.string().c_str());
  double result = -1.0;
  if (cairo_surface_status(first) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_status(second) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_width(first) == cairo_image_surface_get_width(second) &&
      cairo_image_surface_get_height(first) == cairo_image_surface_get_height(second)) {
    const int width = cairo_image_surface_get_width(first);
    const int height = cairo_image_surface_get_height(first);
    double sum = 0.0;
    for (int y = 0; y < height; ++y) {
      // Rows are reached through the stride, since cairo may pad them, and each surface uses its
      // own. Pixels are read as 32-bit words, which takes both pictures to have four bytes a
      // pixel.
      const auto* rowA = reinterpret_cast<const std::uint32_t*>(
          cairo_image_surface_get_data(first) + y * cairo_image_surface_get_stride(first));
      const auto* rowB = reinterpret_cast<const std::uint32_t*>(
          cairo_image_surface_get_data(second) + y * cairo_image_surface_get_stride(second));
      for (int x = 0; x < width; ++x) {
        for (int shift = 0; shift < 32; shift += 8) {
          // The second operand is made a double so that the subtraction can go negative; with two
          // unsigned values it would wrap round.
          const double d =
              (((rowA[x] >> shift) & 0xFF) - static_cast<double>((rowB[x] >> shift) & 0xFF)) /
              255.0;
          sum += d * d;
        }
      }
    }
    // The mean is over four channels a pixel. If one channel differed fully everywhere and the
    // others matched, the result would be sqrt(1 / 4) = 0.5.
    result = std::sqrt(sum / (4.0 * width * height));
  }
  cairo_surface_destroy(first);
  cairo_surface_destroy(second);
  return result;
}

TEST_F(SvgWrite, DrawingOfEveryWriterIsTheGoldenAndRenders) {
  PYR_REQUIRE_TOOL(rsvg, "rsvg-convert");
  const std::unique_ptr<kDrawing> drawing = EveryClass(scale_);
  fw::XmlDocument document;
  SvgWriter writer(document, nullptr, true);
  drawing->SvgWrite(writer);
  const std::string svg = document.GetDocBytes();
  const fs::path golden = FixturePath("svgwrite.svg");
  const fs::path picture = FixturePath("svgwrite.png");
  test::TempTree tree;
  const fs::path written = tree.Root() / "svgwrite.svg";
  // The temporary stream is closed at the end of this statement, so the file is complete on disk
  // before the tool reads it. Binary mode keeps its bytes equal to the string compared below.
  std::ofstream(written, std::ios::binary) << svg;
  const fs::path rendered = tree.Root() / "svgwrite.png";
  const test::ToolResult result =
      test::RunTool({rsvg, "-w", "600", "-b", "white", "-o", rendered.string(), written.string()});
  // A failed rendering ends the test here, before the goldens could be overwritten with a bad
  // picture.
  ASSERT_EQ(result.status, 0);
  // After rewriting, the comparisons below still run but match the files just written, so the new
  // picture has to be looked at by a person.
  if (WriteGoldens()) {
    std::ofstream(golden, std::ios::binary) << svg;
    fs::copy_file(rendered, picture, fs::copy_options::overwrite_existing);
  }
  // The text must match byte for byte, line breaks included, while the picture below is allowed a
  // small difference.
  EXPECT_EQ(svg, ReadText(golden));
  EXPECT_TRUE(test::XmlLintAccepts(written.string()));
  const double rmse = PngRmse(rendered, picture);
  // The lower bound is needed because -1, the value for pictures that cannot be compared, would
  // pass the upper one. The limit of 0.01 is about 2.5 steps out of 255.
  EXPECT_GE(rmse, 0.0);
  EXPECT_LT(rmse, 0.01);
}

}  // namespace
}  // namespace shapes_svg_write_test
