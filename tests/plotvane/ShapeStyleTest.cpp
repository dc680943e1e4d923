// Tests of WriteShapeStyle (writer version, stroke width with its minimum, line and fill
// writers, resize metadata) and WriteTextAlignment.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "plotvane/SvgWriteContext.h"
#include "SvgWriterFixture.h"

namespace plotvane_shape_style_test {
namespace {

using test::SvgWriter;

// Colours are packed with red in the low byte and blue in the high one, so 0x0000FF is expected as
// "#FF0000" and 0xFF0000 as "#0000FF".
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;

// A drawing in inches whose minimum stroke width is divisor / 10, a layer, and a shape written
// either as a member of the layer or nested inside a group member.
struct Scene {
  explicit Scene(std::int16_t divisor)
      : drawing(L"Scene", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, divisor)) {}

  // Builds the chain outermost first with the shape itself last: {shape} for a member, {group,
  // shape} when nested. The result points into this Scene, so the Scene has to outlive it.
  kParentResources Parents(bool nested, bool inLayer) {
    kParentResources parents;
    parents.drawing = &drawing;
    if (inLayer) parents.layer = &layer;
    if (nested) parents.parents.push_back(&group);
    parents.parents.push_back(&shape);
    return parents;
  }

  kDrawing drawing;
  kLayer layer{L"Layer"};
  kShape group;
  kShape shape;
};

// The setup changes a new Scene, the flags choose parents and options, and element is the whole
// text expected. The comparison is exact, so attribute order and the CRLF line ends count too.
struct StyleCase {
  const char* name;
  std::int16_t divisor;
  bool nested;
  bool inLayer;
  // Turns on the ensureMinStrokeWidth option; with divisor 1440 the expected width then goes from
  // 144 to 720.
  bool ensureMinimum;
  std::function<void(Scene&)> setup;
  const wchar_t* element;
};

TEST(ShapeStyleWriter, WidthLineFillAndResize) {
  const StyleCase cases[] = {
      {"member with weight 3 gets the minimum 7", 70, false, true, false,
       [](Scene& s) { s.shape.GetStyle().SetLineWeight(3); },
       L"<path stroke-width=\"7\">\r\n<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n"
       L"</path>"},
      {"member with weight 30", 70, false, true, false,
       [](Scene& s) { s.shape.GetStyle().SetLineWeight(30); },
       L"<path stroke-width=\"30\">\r\n<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n"
       L"</path>"},
      {"nested without own weight writes no width", 70, true, true, false,
       [](Scene& s) { s.group.GetStyle().SetLineWeight(40); },
       L"<path>\r\n<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n</path>"},
      {"nested with own weight", 70, true, true, false,
       [](Scene& s) {
         // The two weights differ so that the result shows its source: 20 is the shape's own.
         // Without an own weight, as in the row above, a nested shape gets no stroke-width at all,
         // neither the group's 40 nor the minimum 7.
         s.group.GetStyle().SetLineWeight(40);
         s.shape.GetStyle().SetLineWeight(20);
       },
       L"<path stroke-width=\"20\">\r\n<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n"
       L"</path>"},
      {"member takes the layer's weight", 70, false, true, false,
       [](Scene& s) {
         // Both are set to check precedence: the layer's 50 wins over the drawing's 60.
         s.layer.GetStyle().SetLineWeight(50);
         s.drawing.GetStyle().SetLineWeight(60);
       },
       L"<path stroke-width=\"50\">\r\n<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n"
       L"</path>"},
      {"member takes the drawing's weight", 70, false, true, false,
       [](Scene& s) { s.drawing.GetStyle().SetLineWeight(60); },
       L"<path stroke-width=\"60\">\r\n<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n"
       L"</path>"},
      {"the drawing's weight counts 0 when its line is none", 70, false, true, false,
       [](Scene& s) {
         // The no-line flag turns the 60 into 0, which is then raised to the minimum 7, so a width
         // is still written.
         s.drawing.GetStyle().SetLineWeight(60);
         s.drawing.GetStyle().FlagBits |= kStyle::kFlagNoLine;
       },
       L"<path stroke-width=\"7\">\r\n<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n"
       L"</path>"},
      {"minimum 144 in inches", 1440, false, true, false, [](Scene&) {},
       L"<path stroke-width=\"144\">\r\n<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n"
       L"</path>"},
      {"minimum 720 with the option", 1440, false, true, true, [](Scene&) {},
       L"<path stroke-width=\"720\">\r\n<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n"
       L"</path>"},
      {"outside a layer no pattern entry", 70, false, false, false, [](Scene&) {},
       L"<path stroke-width=\"7\">\r\n<metadata nversion=\"1\"/>\r\n</path>"},
      {"line node writes the stroke with the raised width", 70, false, true, false,
       [](Scene& s) {
         // The shape has a line colour and pattern but no weight. The dash lengths 56 and 14 are 8
         // and 2 times the raised width 7, so the width has to be raised before the dashes are
         // worked out.
         s.shape.GetStyle().SetLineColor(viColor(kRed, 0));
         s.shape.GetStyle().SetLinePattern(1);
       },
       L"<path stroke-width=\"7\" stroke=\"#FF0000\" stroke-dasharray=\"56,14\">\r\n"
       L"<metadata nversion=\"1\" sstrokePattern=\"dashes\"/>\r\n</path>"},
      {"fill of a member", 70, false, true, false,
       [](Scene& s) { s.shape.GetStyle().SetFillRgb(kBlue, ksFill::kSolid, 0); },
       L"<path stroke-width=\"7\" fill=\"#0000FF\">\r\n"
       L"<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n</path>"},
      {"inherited symbol colour of a member is written", 70, false, true, false,
       [](Scene& s) {
         s.shape.GetStyle().SetFillRgb(kBlue, ksFill::kSolid, 0);
         // The fill must exist before its colour can be flagged, hence SetFillRgb first. For a
         // member the flag does not hold back the fill.
         s.shape.GetStyle().Qry_Fill()->ColorAt(ksFill::kKeyFill).Flags =
             viColor::kFlagFollowsSymbol;
         s.shape.SetProperty(511, L"1");
       },
       L"<path stroke-width=\"7\" fill=\"#0000FF\">\r\n"
       L"<metadata nversion=\"1\" sstrokePattern=\"solid\" sresizeDelta=\"minor\"/>\r\n</path>"},
      {"inherited symbol colour of a nested shape stops the style", 70, true, true, false,
       [](Scene& s) {
         // The line colour shows where the style stops: the stroke is written, the flagged fill is
         // not, and the pattern entry still appears in the metadata.
         s.shape.GetStyle().SetLineColor(viColor(kRed, 0));
         s.shape.GetStyle().SetFillRgb(kBlue, ksFill::kSolid, 0);
         s.shape.GetStyle().Qry_Fill()->ColorAt(ksFill::kKeyFill).Flags =
             viColor::kFlagFollowsSymbol;
       },
       L"<path stroke=\"#FF0000\">\r\n<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n"
       L"</path>"},
      {"resize 2 is major", 70, false, true, false,
       [](Scene& s) { s.shape.SetProperty(511, L"2"); },
       L"<path stroke-width=\"7\">\r\n"
       L"<metadata nversion=\"1\" sstrokePattern=\"solid\" sresizeDelta=\"major\"/>\r\n</path>"},
      {"resize not a number is major", 70, false, true, false,
       [](Scene& s) { s.shape.SetProperty(511, L"small"); },
       L"<path stroke-width=\"7\">\r\n"
       L"<metadata nversion=\"1\" sstrokePattern=\"solid\" sresizeDelta=\"major\"/>\r\n</path>"},
      {"resize of a nested shape is not written", 70, true, true, false,
       [](Scene& s) { s.shape.SetProperty(511, L"1"); },
       L"<path>\r\n<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n</path>"},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene(c.divisor);
    c.setup(scene);
    plotvane::SvgOptions options;
    // The option is left out, not set to "false", when the row does not ask for it.
    if (c.ensureMinimum) options[L"ensureMinStrokeWidth"] = L"true";
    SvgWriter w(options);
    // Attributes and metadata go into the element opened here, so it must exist before the style
    // is written.
    w.Element(L"path");
    const kParentResources parents = scene.Parents(c.nested, c.inLayer);
    w.context.WriteShapeStyle(scene.shape, parents);
    EXPECT_EQ(w.Current(), c.element);
  }
}

// The layer is the shape being written and also the sole entry of the parent chain, as a member
// would be. Still no stroke-width is expected, although divisor 70 gives a minimum of 7.
TEST(ShapeStyleWriter, LayerIsNeverOutermost) {
  Scene scene(70);
  kParentResources parents;
  parents.drawing = &scene.drawing;
  parents.layer = &scene.layer;
  parents.parents.push_back(&scene.layer);
  // On a member this value gives sresizeDelta="minor"; on the layer it must leave no trace.
  scene.layer.SetProperty(511, L"1");
  SvgWriter w;
  w.Element(L"g");
  w.context.WriteShapeStyle(scene.layer, parents);
  EXPECT_EQ(w.Current(), L"<g>\r\n<metadata nversion=\"2\" sstrokePattern=\"solid\"/>\r\n</g>");
}

struct AlignCase {
  // Tells which of the two codes count. With 0 both are ignored and center and middle are written:
  // the first row's vertical 2 would otherwise be bottom.
  std::uint8_t bits;
  std::uint8_t horizontal;
  std::uint8_t vertical;
  const wchar_t* element;
};

// Codes 0, 2 and 3 mean left, right and center across, and top, bottom and middle down. The last
// row includes the vertical code alone, so its horizontal 2 falls back to center.
TEST(TextAlignmentWriter, WordsOfTheCodes) {
  const AlignCase cases[] = {
      {0, 0, 2,
       L"<g>\r\n<metadata nversion=\"0\" stextHorizontalAlign=\"center\" "
       L"stextVerticalAlign=\"middle\"/>\r\n</g>"},
      {ksText::kIncludeAlignHorz | ksText::kIncludeAlignVert, 0, 2,
       L"<g>\r\n<metadata nversion=\"0\" stextHorizontalAlign=\"left\" "
       L"stextVerticalAlign=\"bottom\"/>\r\n</g>"},
      {ksText::kIncludeAlignHorz | ksText::kIncludeAlignVert, 2, 0,
       L"<g>\r\n<metadata nversion=\"0\" stextHorizontalAlign=\"right\" "
       L"stextVerticalAlign=\"top\"/>\r\n</g>"},
      {ksText::kIncludeAlignHorz | ksText::kIncludeAlignVert, 3, 3,
       L"<g>\r\n<metadata nversion=\"0\" stextHorizontalAlign=\"center\" "
       L"stextVerticalAlign=\"middle\"/>\r\n</g>"},
      {ksText::kIncludeAlignVert, 2, 0,
       L"<g>\r\n<metadata nversion=\"0\" stextHorizontalAlign=\"center\" "
       L"stextVerticalAlign=\"top\"/>\r\n</g>"},
  };
  for (const AlignCase& c : cases) {
    // The casts make the codes print as numbers; a std::uint8_t would be streamed as a character.
    SCOPED_TRACE(testing::Message()
                 << int(c.bits) << " " << int(c.horizontal) << " " << int(c.vertical));
    ksText style;
    style.IncludeBits = c.bits;
    style.AlignHorz = c.horizontal;
    style.AlignVert = c.vertical;
    SvgWriter w;
    w.Element(L"g");
    w.context.WriteTextAlignment(style);
    EXPECT_EQ(w.Current(), c.element);
  }
}

}  // namespace
}  // namespace plotvane_shape_style_test
