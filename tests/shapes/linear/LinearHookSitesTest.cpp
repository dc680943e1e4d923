// The model's sites that make linear shapes through the hooks the shape library installs: an
// outline's shape wrapper, the drawing's default and dimension lines, a polygon opened into a
// line and a rectangle ungrouped into four lines, each as one undoable action.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/figure/Arc.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/geom/RectOps.h"
#include "model/shape/CfWrap.h"
#include "model/shape/ShapeEditorFixture.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnWrap.h"
#include "support/EditorRecorders.h"

namespace shapes_linear_linear_hook_sites_test {
namespace {

// Commands sent straight to a shape through Act. Opening uses the event's point to choose the
// edge.
constexpr int kCmdOpen = 33142;
constexpr int kCmdUngroup = 33356;
// Colours hold red in the lowest byte, so 0x0000FF is red and not blue.
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kGreen = 0x00FF00;

// A shape whose style sets no line colour gives kUnset, so the tests can compare plain numbers.
std::int32_t LineRgb(const kShape& shape) {
  viColor color;
  return shape.GetStyle().Qry_LineColor(color) ? color.Color : viColor::kUnset;
}

// The pointers are borrowed from the layer. An action, undo or redo can replace the shapes, so the
// tests take a new list after each of them.
std::vector<kShape*> Members(kLayer& layer) {
  std::vector<kShape*> shapes;
  for (const auto& member : layer.Manager().Members()) shapes.push_back(member.get());
  return shapes;
}

// Builds on the shared editor fixture, which supplies the drawing, layer, context and action
// machine, and adds the shape classes, recording services and a closed shape with recognisable
// attributes.
class LinearHookSitesTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  LinearHookSitesTest() : ShapeEditorTest(10, 1) {}

  void SetUp() override {
    // The base fixture goes first. The shape classes are registered before a test makes a shape,
    // since the sites tested here create their lines through what the shape library installs.
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
    previous_ = EditorServices::Install(services_);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the former services are back before the base fixture
    // takes its own parts down.
    EditorServices::Install(previous_);
    ShapeEditorTest::TearDown();
  }

  // The red line, green fill, text and class are there so that a test can see which of them the
  // new lines take over. They are set directly on the shape and not through an action, so the
  // tests read the history's count after this call. The layer owns the shape; the returned pointer
  // must not be used once an action has replaced it.
  kCfWrap* AddWrap(std::unique_ptr<closedFigure> figure) {
    auto shape = std::make_unique<kCfWrap>(std::move(figure));
    kCfWrap* raw = shape.get();
    layer_->AddShape(std::move(shape), 0);
    raw->GetStyle().SetLineColorRgb(kRed, 0);
    raw->GetStyle().SetFillRgb(kGreen, 1, 0);
    fw::LogFont font;
    InitDefaultLogFont(font);
    raw->GetStyle().GetOrAddText(font, 1, 1)->SetText(L"Room");
    raw->SetProperty(kShape::kPropClass, L"room");
    return raw;
  }

  // The command at the point, run as one action of the drawing.
  int Act(kCfWrap& shape, int command, const SPoint& point) {
    event_cmd event(&context_, command);
    event.point = point;
    // The shape puts its commands into the machine, and nothing is carried out until the drawing
    // runs it.
    auto machine = Machine();
    // A result of 0 means the shape did not take the command. The machine is then dropped and the
    // history stays as it was.
    if (kShape::DispatchEvent(shape, event, *machine) == 0) return 0;
    return drawing_->RunAction(std::move(machine), context_);
  }

  std::shared_ptr<test::RecordingEditorServices> services_ =
      std::make_shared<test::RecordingEditorServices>();
  std::shared_ptr<EditorServices> previous_;
};

TEST_F(LinearHookSitesTest, AnOutlinesShapeWrapperIsALinearShapeOverAClone) {
  SPointArray points;
  for (const SPoint& point : {SPoint(0, 0), SPoint(400, 0), SPoint(400, 300)}) points.Add(point);
  const olLn segment(SPoint(-10, 5), SPoint(300, 200));
  const olArc arc(SPoint(0, 0), SPoint(200, 0), SPoint(100, 100));
  const olPolyArc chain(points);
  // The offset arc is built over the arc above, so the cases cover both plain outlines and one
  // derived from another.
  const olOffsetArc shift(arc, 20.0, olOffsetArc::kDefaultRatio, olOffsetArc::kDefaultPosition);
  const outlineFigure* const cases[] = {&segment, &arc, &shift, &chain};
  for (const outlineFigure* figure : cases) {
    SCOPED_TRACE(figure->GetRuntimeClass()->name);
    const std::unique_ptr<kShape> shape = figure->NewShapeWrapper();
    // The cast fails if the wrapper is any other shape, so it checks the hook's choice of class
    // for each kind of outline.
    auto* line = dynamic_cast<kLnWrap*>(shape.get());
    ASSERT_NE(line, nullptr);
    // The figures here are local objects, so the wrapper needs an outline of its own: another
    // address, but the same class, ends and length.
    EXPECT_NE(&line->Outline(), figure);
    EXPECT_STREQ(line->Outline().GetRuntimeClass()->name, figure->GetRuntimeClass()->name);
    EXPECT_EQ(line->Outline().Qry_StartPoint(), figure->Qry_StartPoint());
    EXPECT_EQ(line->Outline().Qry_EndPoint(), figure->Qry_EndPoint());
    EXPECT_DOUBLE_EQ(line->Outline().Qry_Length(), figure->Qry_Length());
  }
}

TEST_F(LinearHookSitesTest, TheDefaultLineSpansTheBaseSizeInTheLayersStyle) {
  drawing_->SetPropertyInt(kDrawing::kPropSceneKind, 3);
  // The drawing and the layer get different weights, 30 and 45, so the result shows whose style
  // was applied last.
  drawing_->GetStyle().SetLineWeight(30);
  layer_->GetStyle().SetLineWeight(45);
  // The drawing's text style sets a font; the layer's another font and both alignments.
  fw::LogFont drawingFont;
  InitDefaultLogFont(drawingFont);
  SetLogFontFaceName(drawingFont, L"DejaVu Sans");
  drawingFont.height = -260;
  drawing_->GetStyle().GetOrAddText(drawingFont, 0, 0)->SetFont(drawingFont);
  // Starts as a copy of the drawing's font and then differs in face and height, so the line's font
  // tells which of the two styles it came from.
  fw::LogFont font = drawingFont;
  SetLogFontFaceName(font, L"DejaVu Serif Condensed");
  font.height = -300;
  ksText* layerText = layer_->GetStyle().GetOrAddText(font, 0, 0);
  layerText->SetFont(font);
  layerText->SetAlignHorz(2);
  layerText->SetAlignVert(0);

  const std::unique_ptr<kShape> shape = drawing_->NewDefaultLine(layer_->Qry_Id());
  auto* line = dynamic_cast<kLnWrap*>(shape.get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Outline().Qry_StartPoint(), SPoint(0, 0));
  // The length is read from the drawing instead of being written out, so the test holds whatever
  // base size the drawing works out.
  EXPECT_EQ(line->Outline().Qry_EndPoint(), SPoint(drawing_->Qry_BaseSize(), 0));
  EXPECT_TRUE(line->Outline().Qry_IsStraight());
  // The drawing's style, then the layer's.
  EXPECT_EQ(line->GetStyle().LineWeightLu, 45);
  // The text node comes from the layer's text style, whole face name and all.
  const ksText* text = line->GetStyle().Qry_Text();
  // The line has a text node for its font and alignment even though its text is empty.
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(fw::WideToUtf8(text->Font.faceName), "DejaVu Serif Condensed");
  EXPECT_EQ(text->Font.height, -300);
  EXPECT_EQ(text->AlignHorz, 2);
  EXPECT_EQ(text->AlignVert, 0);
  EXPECT_TRUE(text->TheText.empty());
  // A plain line: no heads, no dimension text.
  EXPECT_FALSE(line->Qry_HasEndFlag());
  EXPECT_FALSE(line->Qry_ShowsDimension());

  // An id no layer has: the drawing's style and font, centred and middle.
  const std::unique_ptr<kShape> other = drawing_->NewDefaultLine(9999);
  ASSERT_NE(other, nullptr);
  // With no layer to apply, the drawing's own weight of 30 is left standing.
  EXPECT_EQ(other->GetStyle().LineWeightLu, 30);
  ASSERT_NE(other->GetStyle().Qry_Text(), nullptr);
  EXPECT_EQ(other->GetStyle().Qry_Text()->Font, drawingFont);
  EXPECT_EQ(other->GetStyle().Qry_Text()->AlignHorz, ksText::kAlignCentre);
}

TEST_F(LinearHookSitesTest, TheDimensionLineIsOneSizeUnitWithHeadsAndItsLength) {
  layer_->GetStyle().SetLineWeight(4);
  // A drawing 20000 wide: a size unit of 200.
  layer_->AddShape(
      std::make_unique<kCfWrap>(std::make_unique<cfRect>(SPoint(0, 0), 20000, 100, 0.0)), 0);
  const std::unique_ptr<kShape> shape = drawing_->NewDimensionLine(layer_->Qry_Id());
  auto* line = dynamic_cast<kLnWrap*>(shape.get());
  ASSERT_NE(line, nullptr);
  const std::int32_t unit = drawing_->Qry_SizeUnit();
  // The wrap is 20000 wide, which gives at least 200. The checks below use the unit the drawing
  // reports, not a fixed number.
  ASSERT_GE(unit, 200);
  EXPECT_EQ(line->Outline().Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(line->Outline().Qry_EndPoint(), SPoint(unit, 0));
  EXPECT_TRUE(line->Qry_ShowsDimension());
  // The mask leaves only the two head flags, so other flags on the line do not affect the check.
  // Both bits have to be set.
  EXPECT_EQ(line->GetFlags() & (kLnWrap::kFlagHeadAtStart | kLnWrap::kFlagHeadAtEnd),
            kLnWrap::kFlagHeadAtStart | kLnWrap::kFlagHeadAtEnd);
  EXPECT_EQ(line->Terminator().kind, lnTerm::kArrow);
  // Heads of one size unit, held to a quarter of the line for heads at both ends.
  EXPECT_EQ(line->Terminator().size, unit / 4);
  EXPECT_EQ(line->GetStyle().LineWeightLu, 4);
  ASSERT_NE(line->GetStyle().Qry_Text(), nullptr);
  // The flag on the text node marks it as the dimension's text, apart from the line's own setting
  // checked above.
  EXPECT_NE(line->GetStyle().Qry_Text()->FlagBits & kLnWrap::kDimensionTextFlag, 0);
}

TEST_F(LinearHookSitesTest, OpeningAPolygonGivesOneLineWithItsAttributesAndUndoBringsItBack) {
  kCfWrap* polygon = AddWrap(std::make_unique<cfPolyg>(
      Quad{SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000), SPoint(0, 1000)}));
  // Saved before the command, because the polygon is no longer the layer's shape afterwards and
  // its pointer should not be used then.
  const std::vector<std::uint8_t> before = *kShape::SerializeToMemory(*polygon);
  const std::size_t actions = drawing_->History().Qry_Count();

  // (500, 0) is the middle of the edge from (0, 0) to (1000, 0), and that is the edge that goes.
  ASSERT_EQ(Act(*polygon, kCmdOpen, SPoint(500, 0)), 1);
  EXPECT_EQ(drawing_->History().Qry_Count(), actions + 1);
  const std::vector<kShape*> after = Members(*layer_);
  ASSERT_EQ(after.size(), 1u);
  auto* line = dynamic_cast<kLnWrap*>(after[0]);
  ASSERT_NE(line, nullptr);
  ASSERT_NE(dynamic_cast<const olPolyArc*>(&line->Outline()), nullptr);
  // Opened at the bottom edge: the three other edges, from its end round to its start.
  EXPECT_EQ(line->Outline().Qry_StartPoint(), SPoint(1000, 0));
  EXPECT_EQ(line->Outline().Qry_EndPoint(), SPoint(0, 0));
  // Three sides of 1000 remain of the four.
  EXPECT_DOUBLE_EQ(line->Outline().Qry_Length(), 3000.0);
  EXPECT_EQ(LineRgb(*line), kRed);
  EXPECT_EQ(line->Qry_Property(kShape::kPropClass), L"room");
  ASSERT_NE(line->GetStyle().Qry_Text(), nullptr);
  EXPECT_EQ(line->GetStyle().Qry_Text()->TheText, L"Room");

  drawing_->History().Undo(context_);
  const std::vector<kShape*> undone = Members(*layer_);
  ASSERT_EQ(undone.size(), 1u);
  ASSERT_NE(dynamic_cast<kCfWrap*>(undone[0]), nullptr);
  // Equal bytes cover the figure together with its colours, text and properties, so undo has to
  // bring back more than the outline.
  EXPECT_EQ(*kShape::SerializeToMemory(*undone[0]), before);
}

TEST_F(LinearHookSitesTest, UngroupingARectangleIsOneActionOfFourLines) {
  kCfWrap* rect = AddWrap(std::make_unique<cfRect>(SPoint(500, 250), 1000, 500, 0.0));
  // Copied by value, since the rectangle and its figure leave the layer when it is ungrouped.
  const Quad corners = dynamic_cast<const cfRect&>(*rect->Figure()).Rect().corners;
  const std::vector<std::uint8_t> before = *kShape::SerializeToMemory(*rect);
  const std::size_t actions = drawing_->History().Qry_Count();

  // Kept as a lambda because the same four lines are expected after the action and again after the
  // redo. It reads the layer's members anew on each call. A failed ASSERT leaves only the lambda,
  // not the test.
  const auto expectFourSides = [&] {
    const std::vector<kShape*> shapes = Members(*layer_);
    ASSERT_EQ(shapes.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      auto* line = dynamic_cast<kLnWrap*>(shapes[k]);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->Outline().Qry_StartPoint(), corners[k]);
      // The modulo closes the outline: side 3 runs from corner 3 back to corner 0.
      EXPECT_EQ(line->Outline().Qry_EndPoint(), corners[(k + 1) % 4]);
      // The rectangle's line, without its text and fill.
      EXPECT_EQ(LineRgb(*line), kRed);
      EXPECT_EQ(line->GetStyle().Qry_Text(), nullptr);
      EXPECT_EQ(line->GetStyle().Qry_Fill(), nullptr);
    }
  };

  ASSERT_EQ(Act(*rect, kCmdUngroup, SPoint(0, 0)), 1);
  EXPECT_EQ(drawing_->History().Qry_Count(), actions + 1);
  expectFourSides();

  drawing_->History().Undo(context_);
  const std::vector<kShape*> undone = Members(*layer_);
  ASSERT_EQ(undone.size(), 1u);
  // One undo removes the four lines and restores the single rectangle, which shows that they
  // belong to one action.
  EXPECT_EQ(*kShape::SerializeToMemory(*undone[0]), before);

  drawing_->History().Redo(context_);
  expectFourSides();
}

TEST_F(LinearHookSitesTest, UngroupingWithShiftKeepsANewLinesStyle) {
  kCfWrap* rect = AddWrap(std::make_unique<cfRect>(SPoint(0, 0), 400, 200, 0.0));
  // The recording services now report Shift as held down, which the shape learns through the
  // installed services and not from the event.
  services_->keysDown = {EditorServices::kKeyShift};
  ASSERT_EQ(Act(*rect, kCmdUngroup, SPoint(0, 0)), 1);
  const std::vector<kShape*> shapes = Members(*layer_);
  ASSERT_EQ(shapes.size(), 4u);
  // AddWrap made the rectangle red, so a line that is not red did not take over the rectangle's
  // line colour.
  for (kShape* line : shapes) EXPECT_NE(LineRgb(*line), kRed);
}

TEST_F(LinearHookSitesTest, OnlyRectanglesUngroupAndOnlyPolygonsOpen) {
  kCfWrap* polygon = AddWrap(std::make_unique<cfPolyg>(
      Quad{SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000), SPoint(0, 1000)}));
  kCfWrap* rect = AddWrap(std::make_unique<cfRect>(SPoint(0, 0), 400, 200, 0.0));
  // Each command goes to the kind of figure that does not support it.
  const struct {
    const char* name;
    kCfWrap* shape;
    int command;
  } cases[] = {{"ungroup a polygon", polygon, kCmdUngroup}, {"open a rectangle", rect, kCmdOpen}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    event_cmd event(&context_, c.command);
    event.point = SPoint(500, 0);
    // The event is dispatched without Act so that the machine can be looked at afterwards: the
    // shape must refuse with 0 and must not have left a command behind.
    auto machine = Machine();
    EXPECT_EQ(kShape::DispatchEvent(*c.shape, event, *machine), 0);
    EXPECT_TRUE(machine->Commands().empty());
  }
  // Both shapes are still in the layer after the refused commands.
  EXPECT_EQ(layer_->Manager().GetCount(), 2u);
}

}  // namespace
}  // namespace shapes_linear_linear_hook_sites_test
