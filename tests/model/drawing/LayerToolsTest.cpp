// The drawing tools: the seed shape, tool id and selection rule of each tool, switching a tool
// off or starting it afresh, tools whose shapes cannot be built yet, and drawing each available
// shape with the mouse as one undoable action.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/cmd/Event.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/shape/CmdBtn.h"
#include "model/shape/Lasso.h"
#include "model/shape/RSect.h"
#include "model/drawing/WrkBk.h"
#include "model/style/ViColor.h"
#include "settings/SettingKeysDrawing.h"

#include "../cmd/EditorFixture.h"

namespace model_drawing_layer_tools_test {
namespace {

using namespace layer_cmd;

// The tests send commands and mouse events through the drawing, not straight to the layer, so the
// drawing's own routing is covered too. What comes of them is read from the layer: its tool shape,
// tool id, selection and members. The drawing, its layer and the shapes a_, b_ and c_ come from
// EditorTest.
class LayerToolsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterModelClasses();
  }

  // Only the third text can be given; the crop tool takes its target from it. The other two go out
  // empty.
  void Send(int id, const wchar_t* text3 = L"") {
    event_cmd event(&context_, id, L"", L"", text3);
    drawing_.Exec_EditorCommand(event);
  }

  // In a drag the callers pass the press point as previous for each event, not the point of the
  // last move. Hovering and clicking pass the same point twice.
  void Mouse(int kind, int keyFlags, const SPoint& point, const SPoint& previous) {
    event_mouse event(&context_, kind, keyFlags, point, previous);
    drawing_.DispatchEvent(event);
  }

  // The figure of the tool shape; null when there is no tool or it is not a figure shape.
  const closedFigure* ToolFigure() {
    // The pointer belongs to the running tool, so the tests ask for it again after each Send
    // instead of keeping it.
    kShape* tool = layer_->Qry_ToolShape();
    kCfWrap* wrap = tool != nullptr ? tool->Qry_AsCfWrap() : nullptr;
    return wrap != nullptr ? wrap->Figure() : nullptr;
  }
};

// ---- Choosing tools ----

struct ToolCase {
  const char* name;
  int command;
  // References, because a std::type_info cannot be copied; the object a typeid names lives until
  // the program ends.
  const std::type_info& shape;
  const std::type_info& figure;
  // The id expected while the tool runs. It equals the command in each row but the area tool's.
  std::int32_t toolId;
  // Whether choosing the tool drops the selection made just before. Only the two lassos leave it
  // alone.
  bool clearsSelection;
  // A second choice of the same tool only ends it.
  bool switchesOff;
  // The exact state flags of the tool shape, not a mask: only lasso zoom and crop set one, the
  // other rows expect 0.
  std::uint32_t stateFlags;
};

// These are the classes before the mouse is used. The circle starts as cfCirc here but ends as
// cfEllip once it has been dragged, as the drawing test below expects.
const ToolCase kAvailableTools[] = {
    {"circle", kToolCircle, typeid(kCfWrap), typeid(cfCirc), kToolCircle, true, true, 0},
    {"ellipse", kToolEllipse, typeid(kCfWrap), typeid(cfEllip), kToolEllipse, true, true, 0},
    {"rectangle", kToolRectangle, typeid(kCfWrap), typeid(cfRect), kToolRectangle, true, true, 0},
    {"square", kToolSquare, typeid(kCfWrap), typeid(cfSq), kToolSquare, true, true, 0},
    {"text box", kToolTextBox, typeid(kCfTxt), typeid(cfRect), kToolTextBox, true, true, 0},
    {"closed shape", kToolClosedShape, typeid(kCfWrap), typeid(cfPolyg), kToolClosedShape, true,
     true, 0},
    {"crosswalk", kToolCrosswalk, typeid(kCfWrap), typeid(cfCrossWalk), kToolCrosswalk, true, true,
     0},
    {"command button", kToolCommandButton, typeid(kCmdBtn), typeid(cfRect), kToolCommandButton,
     true, false, 0},
    {"lasso zoom", kToolLassoZoom, typeid(kCfWrap), typeid(cfRectLasso), kToolLassoZoom, false,
     true, kStateLassoZoom},
    {"crop", kToolCrop, typeid(kCfWrap), typeid(cfRectCrop), kToolCrop, true, false, kStateCrop},
    {"lasso output", kToolLassoOutput, typeid(kLasso), typeid(cfRect), kToolLassoOutput, false,
     true, 0},
    // The area tool records the closed shape's tool id.
    {"area tool", kToolArea, typeid(kRSect), typeid(cfPolyg), kToolClosedShape, true, true, 0},
};

TEST_F(LayerToolsTest, EachToolStartsItsSeedShapeAndAnswersASecondChoice) {
  for (const ToolCase& c : kAvailableTools) {
    SCOPED_TRACE(c.name);
    // The command button and crop rows end with their tool still running. Without this the next
    // row would start on top of it.
    layer_->EndTool();
    // Something must be selected first, or an empty selection afterwards would say nothing about
    // the tool.
    layer_->Manager().Select(*Shape(a_));
    const auto before = Settings(drawing_);
    Send(c.command);
    kShape* tool = layer_->Qry_ToolShape();
    ASSERT_NE(tool, nullptr);
    // typeid of the dereferenced pointer gives the object's own class, so a derived shape or
    // figure does not pass for its base, as it would with dynamic_cast.
    EXPECT_EQ(typeid(*tool), c.shape);
    ASSERT_NE(ToolFigure(), nullptr);
    EXPECT_EQ(typeid(*ToolFigure()), c.figure);
    EXPECT_EQ(layer_->Qry_ToolId(), c.toolId);
    EXPECT_EQ(layer_->Manager().Selection().empty(), c.clearsSelection);
    EXPECT_EQ(tool->GetStateFlags(), c.stateFlags);
    // The tool shape is not a member and nothing reaches the history.
    EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_EQ(drawing_.History().Qry_Count(), 0u);

    // The tool pointer taken above is not read after this, since the second choice may end the
    // shape it points to.
    Send(c.command);
    if (c.switchesOff) {
      EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
      EXPECT_EQ(layer_->Qry_ToolId(), 0);
    } else {
      // Crop and the command button are still running after the second choice, with the same
      // figure class and id.
      ASSERT_NE(ToolFigure(), nullptr);
      EXPECT_EQ(typeid(*ToolFigure()), c.figure);
      EXPECT_EQ(layer_->Qry_ToolId(), c.toolId);
    }
  }
}

// Choosing a different tool needs no step to end the first: one command ends it and starts the
// other.
TEST_F(LayerToolsTest, AnotherToolReplacesTheRunningOne) {
  Send(kToolRectangle);
  Send(kToolEllipse);
  ASSERT_NE(ToolFigure(), nullptr);
  EXPECT_EQ(typeid(*ToolFigure()), typeid(cfEllip));
  EXPECT_EQ(layer_->Qry_ToolId(), kToolEllipse);
  // The crop rectangle is a rectangle by class, not by name.
  Send(kToolCrop);
  // Matched by class, the crop figure would count as a rectangle, this command would only end it
  // and ToolFigure() would be null. The exact class check below also rules out that the crop
  // figure stayed.
  Send(kToolRectangle);
  ASSERT_NE(ToolFigure(), nullptr);
  EXPECT_EQ(typeid(*ToolFigure()), typeid(cfRect));
}

// The match works one way only: Rectangle ends a running command button, but Command button does
// not end a running rectangle. It agrees with the table above, where a second Command button does
// not switch the first off.
TEST_F(LayerToolsTest, TheRunningToolsNameDecidesWhatSwitchesItOff) {
  // A command button is named after its rectangle: "Rectangle" only ends it.
  Send(kToolCommandButton);
  // Nothing runs after this command, so the rectangle sent next starts a tool instead of ending
  // one.
  Send(kToolRectangle);
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  EXPECT_EQ(layer_->Qry_ToolId(), 0);
  // A rectangle tool is not a command button: the button starts.
  Send(kToolRectangle);
  Send(kToolCommandButton);
  ASSERT_NE(layer_->Qry_ToolShape(), nullptr);
  EXPECT_EQ(typeid(*layer_->Qry_ToolShape()), typeid(kCmdBtn));
}

// The sizes differ by tool: the circle has radius 5, the square and the ellipse are 5 wide, and
// the rectangle starts with no size at all. Each Send names another tool than the running one, so
// it replaces it and never switches it off.
TEST_F(LayerToolsTest, SeedShapesStartAtTheOriginWithTheirSeedSize) {
  Send(kToolCircle);
  // Radius and centre are asked of cfCirc itself, hence the cast; the other seeds are checked
  // through the common figure interface.
  const auto* circle = dynamic_cast<const cfCirc*>(ToolFigure());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->Qry_Radius(), 5);
  EXPECT_EQ(circle->Qry_Center(), SPoint(0, 0));
  Send(kToolSquare);
  ASSERT_NE(ToolFigure(), nullptr);
  EXPECT_EQ(ToolFigure()->Qry_Width(), 5);
  EXPECT_EQ(ToolFigure()->Qry_Rotation(), 0.0);
  Send(kToolEllipse);
  ASSERT_NE(ToolFigure(), nullptr);
  EXPECT_EQ(ToolFigure()->Qry_Width(), 5);
  EXPECT_EQ(ToolFigure()->Qry_Height(), 5);
  Send(kToolRectangle);
  ASSERT_NE(ToolFigure(), nullptr);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(ToolFigure()->Qry_BoundRect(), (LRect{0, 0, 0, 0}));
}

TEST_F(LayerToolsTest, CropKeepsItsTargetAndLassoZoomKeepsTheSelection) {
  layer_->Manager().Select(*Shape(b_));
  Send(kToolLassoZoom);
  // Compared as a whole list, so a further selected shape would fail as well as a lost one.
  EXPECT_EQ(layer_->Manager().Selection(), (std::vector<std::int32_t>{b_}));
  Send(kToolCrop, L"image-7");
  ASSERT_NE(layer_->Qry_ToolShape(), nullptr);
  // The third text of the command comes back as property 11001 of the tool shape.
  EXPECT_EQ(layer_->Qry_ToolShape()->Qry_Property(11001), L"image-7");
  // The same selection that outlived lasso zoom is gone once crop is chosen.
  EXPECT_TRUE(layer_->Manager().Selection().empty());
}

TEST_F(LayerToolsTest, CrosswalksTakeTheStreetDefaults) {
  // 100 logical units a foot.
  struct Case {
    const char* name;
    const wchar_t* width;  // null: not written
    const wchar_t* lineWidth;
    // Expected width in logical units: 5 ft is 5 * 100 = 500 and 6 ft is 600. A text that cannot
    // be read gives 600, not the 500 of a setting that was never written.
    std::int32_t bandWidth;
    // Expected line weight: 8 in is 8 / 12 * 100 = 66.7, so 67, and 1 ft is 100. The fallback for
    // an unreadable text is 80.
    std::int32_t lineWeight;
  } cases[] = {
      {"defaults 5 ft and 8 in", nullptr, nullptr, 500, 67},
      {"settings", L"6 ft", L"1 ft", 600, 100},
      {"unreadable texts give the fallbacks", L"wide", L"thin", 600, 80},
  };
  // The row with the nulls must stay first: the later rows write the settings and nothing here
  // takes them back, so after them the defaults could no longer be seen.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.width != nullptr) {
      ASSERT_TRUE(setting::kCrossWalkWidth.Set(c.width));
    }
    if (c.lineWidth != nullptr) {
      ASSERT_TRUE(setting::kCrossWalkLineWidth.Set(c.lineWidth));
    }
    // The row before leaves its crosswalk tool running, and a second choice of it would only
    // switch it off and leave no figure to check.
    layer_->EndTool();
    Send(kToolCrosswalk);
    const auto* crosswalk = dynamic_cast<const cfCrossWalk*>(ToolFigure());
    ASSERT_NE(crosswalk, nullptr);
    // One unit of slack allows for rounding when feet and inches become whole logical units.
    EXPECT_NEAR(crosswalk->BandWidth(), c.bandWidth, 1);
    EXPECT_NEAR(layer_->Qry_ToolShape()->GetStyle().LineWeightLu, c.lineWeight, 1);
    // Snapping to streets is expected in each row, whatever the width settings say.
    EXPECT_NE(layer_->Qry_ToolShape()->Qry_Flag(kCfWrap::kFlagWord, kCfWrap::kFlagSnapToStreet),
              0u);
  }
}

TEST_F(LayerToolsTest, ToolsThatCannotBeBuiltEndTheRunningToolAndStartNone) {
  struct Case {
    const char* name;
    int command;
    // True in each row: the selection is dropped even though no tool comes of the command.
    bool clearsSelection;
  } cases[] = {
      // The street tools without the shape library's street hooks.
      {"straight street", kToolStraightStreet, true},
      {"roundabout", kToolRoundabout, true},
      {"curved street", kToolCurvedStreet, true},
      {"closed street", kToolClosedStreet, true},
      {"symbol paint", kSymbolPaint, true},
      // The line tools without the shape library's linear hooks.
      {"arc", kToolArc, true},
      {"callout", kToolCallout, true},
      {"dimension line", kToolDimensionLine, true},
      {"line", kToolLine, true},
      {"measuring tape", kToolMeasuringTape, true},
      {"parking stalls", kToolParkingStalls, true},
      {"connected lines", kToolConnectedLines, true},
      {"stripe", kToolStripe, true},
      {"highlighter", kToolHighlighter, true},
      {"structure", kToolStructure, true},
      // The crater tool without the shape library's crater hook.
      {"blast crater", kToolBlastCrater, true},
      {"star", kToolStar, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This starts a tool only because the row before ended with none running; otherwise it would
    // switch the rectangle off.
    Send(kToolRectangle);
    ASSERT_NE(layer_->Qry_ToolShape(), nullptr);
    // Selected after the rectangle is chosen, because choosing it clears the selection.
    layer_->Manager().Select(*Shape(c_));
    // Taken with the rectangle running and c_ selected, so the comparison below shows that ending
    // the tool and dropping the selection leave the drawing's settings alone.
    const auto before = Settings(drawing_);
    Send(c.command);
    EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
    EXPECT_EQ(layer_->Qry_ToolId(), 0);
    EXPECT_EQ(layer_->Manager().Selection().empty(), c.clearsSelection);
    EXPECT_EQ(Settings(drawing_), before);
    // Without a running tool the command starts nothing either.
    Send(c.command);
    // The first command had a rectangle to end. This one has nothing to end, so a null tool here
    // means it started none.
    EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  }
}

// ---- Drawing with the mouse ----

TEST_F(LayerToolsTest, EachAvailableToolDrawsItsShapeAsOneUndoableAction) {
  // The drag spans a box 100 wide and 70 high, and the corner clicks stay within the same box.
  const SPoint from(100, 50);
  const SPoint to(200, 120);
  // The left button flag is set on the press and the moves but not on the release, when the button
  // is already up.
  const auto drag = [&] {
    Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, from, from);
    Mouse(event_mouse::kMove, key_flags::kLeftButton, SPoint(150, 80), from);
    Mouse(event_mouse::kMove, key_flags::kLeftButton, to, from);
    Mouse(event_mouse::kLeftUp, 0, to, from);
  };
  // Each corner is a move without a button followed by a click. The three corners make a right
  // triangle, and the right button's release at the last one finishes the polygon.
  const auto corners = [&] {
    for (const SPoint& corner : {from, SPoint(200, 50), to}) {
      Mouse(event_mouse::kMove, 0, corner, corner);
      Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, corner, corner);
      Mouse(event_mouse::kLeftUp, 0, corner, corner);
    }
    Mouse(event_mouse::kRightUp, 0, to, to);
  };
  struct Case {
    const char* name;
    int command;
    const std::type_info& shape;
    const std::type_info& figure;
    // True for the two polygon tools, which are drawn by clicks instead of one drag.
    bool byCorners;
  } cases[] = {
      {"circle", kToolCircle, typeid(kCfWrap), typeid(cfEllip), false},
      {"ellipse", kToolEllipse, typeid(kCfWrap), typeid(cfEllip), false},
      {"rectangle", kToolRectangle, typeid(kCfWrap), typeid(cfRect), false},
      {"square", kToolSquare, typeid(kCfWrap), typeid(cfSq), false},
      {"crosswalk", kToolCrosswalk, typeid(kCfWrap), typeid(cfCrossWalk), false},
      {"command button", kToolCommandButton, typeid(kCmdBtn), typeid(cfRect), false},
      {"closed shape", kToolClosedShape, typeid(kCfWrap), typeid(cfPolyg), true},
      {"lasso output", kToolLassoOutput, typeid(kLasso), typeid(cfRect), false},
      {"area tool", kToolArea, typeid(kRSect), typeid(cfPolyg), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before ended with an undone action; clearing the history keeps it out of the count
    // of 1 below.
    drawing_.History().Clear();
    const auto before = Settings(drawing_);
    Send(c.command);
    if (c.byCorners) {
      corners();
    } else {
      drag();
    }
    // A finished drawing ends its tool by itself, so the next row starts without EndTool.
    EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
    EXPECT_EQ(layer_->Qry_ToolId(), 0);
    EXPECT_EQ(drawing_.History().Qry_Count(), 1u);
    const auto& members = layer_->Manager().Members();
    // The fixture's shapes A, B and C and the new one, which is added last.
    ASSERT_EQ(members.size(), 4u);
    // Read only up to the Undo below, which takes the shape out of the layer.
    kShape& drawn = *members.back();
    EXPECT_EQ(typeid(drawn), c.shape);
    ASSERT_NE(drawn.Qry_AsCfWrap(), nullptr);
    ASSERT_NE(drawn.Qry_AsCfWrap()->Figure(), nullptr);
    EXPECT_EQ(typeid(*drawn.Qry_AsCfWrap()->Figure()), c.figure);
    const LRect box = drawn.Qry_BoundRect();
    // Below the 70 of the shorter side, so a square or circle fitted to that side would pass too,
    // while a shape still at its seed size would not.
    EXPECT_GE(box.right - box.left, 60);
    const auto after = Settings(drawing_);
    Undo();
    EXPECT_EQ(Settings(drawing_), before);
    Redo();
    EXPECT_EQ(Settings(drawing_), after);
    // Takes the shape out again, so that the next row also begins with three members.
    Undo();
  }
}

// ---- The lasso output and area tools ----

// The lasso's outline: dashed red, hollow, kept out of print, as wide as the drawing kind's
// setting (2 inches by default for kind 3) or the hit tolerance for a kind without one.
TEST_F(LayerToolsTest, LassoOutputStyleAndWidthByDrawingKind) {
  // Reads the text in the drawing's own scale, so the expected widths are not tied to fixed units.
  // ASSERT cannot be used in a lambda that returns a value; a text that fails leaves 0, which the
  // check for a width above 0 catches too.
  const auto length = [this](const wchar_t* text) {
    std::int32_t lu = 0;
    EXPECT_TRUE(drawing_.Qry_Scale().ParseLengthSettingText(text, lu));
    return lu;
  };
  struct Case {
    int kind;
    std::int32_t width;
  } cases[] = {
      {3, length(L"2 in")},
      {1, length(L".1 in")},
      {2, length(L".5 in")},
      {5, length(L".5 in")},
      {7, static_cast<std::int32_t>(kEventContext::DeviceTolerance(context_.dc, 3))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Lasso output switches off on a second choice, so the lasso of the row before has to go
    // first.
    layer_->EndTool();
    // Set before the tool is started, as the expected width is that of a lasso started under this
    // kind.
    drawing_.SetProperty(kDrawing::kPropSceneKind, std::to_wstring(c.kind));
    Send(kToolLassoOutput);
    auto* lasso = dynamic_cast<kLasso*>(layer_->Qry_ToolShape());
    ASSERT_NE(lasso, nullptr);
    EXPECT_GT(c.width, 0);
    EXPECT_EQ(lasso->GetStyle().LineWeightLu, c.width);
    std::uint16_t pattern = 0;
    ASSERT_TRUE(lasso->GetStyle().Qry_LinePattern(pattern));
    EXPECT_EQ(pattern, 1);
    viColor colour;
    ASSERT_TRUE(lasso->GetStyle().Qry_LineColor(colour));
    EXPECT_EQ(colour.Color, 0xFF0000u);
    EXPECT_TRUE(lasso->Qry_HollowFill());
    EXPECT_FALSE(lasso->Qry_IsPrintable());
  }
}

// Lasso output is on whatever the layer holds, but not on a picture page.
TEST_F(LayerToolsTest, LassoOutputIsOnExceptOnPicturePages) {
  EXPECT_TRUE(drawing_.Qry_IsCommandEnabled(kToolLassoOutput, nullptr));
  // Asked again while the left button is held down on the layer, then the button is let go.
  Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, SPoint(900, 900), SPoint(900, 900));
  EXPECT_TRUE(drawing_.Qry_IsCommandEnabled(kToolLassoOutput, nullptr));
  Mouse(event_mouse::kLeftUp, 0, SPoint(900, 900), SPoint(900, 900));
  drawing_.SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindImagePage);
  EXPECT_FALSE(drawing_.Qry_IsCommandEnabled(kToolLassoOutput, nullptr));
}

TEST_F(LayerToolsTest, AreaToolFillsLightBlue) {
  Send(kToolArea);
  auto* area = dynamic_cast<kRSect*>(layer_->Qry_ToolShape());
  ASSERT_NE(area, nullptr);
  viColor colour;
  ASSERT_TRUE(area->GetStyle().Qry_FillColor(colour));
  EXPECT_EQ(colour.Color, 0xF0CAA6u);
  // A new area starts without pitch, so the first size text in the next test is that of the flat
  // area.
  EXPECT_EQ(area->Pitch(), 0);
}

// The area tool's polygon drawn corner by corner shows its area; with a pitch the area grows.
TEST_F(LayerToolsTest, DrawnAreaShowsItsCorrectedArea) {
  Send(kToolArea);
  // At the 100 units a foot of the crosswalk test, the sides of 3000 are 30 ft each.
  for (const SPoint& corner :
       {SPoint(0, 0), SPoint(3000, 0), SPoint(3000, -3000), SPoint(0, -3000)}) {
    Mouse(event_mouse::kMove, 0, corner, corner);
    Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, corner, corner);
    Mouse(event_mouse::kLeftUp, 0, corner, corner);
  }
  // The right button's release closes the polygon at its last corner; the first corner is not
  // clicked again.
  Mouse(event_mouse::kRightUp, 0, SPoint(0, -3000), SPoint(0, -3000));
  auto* area = dynamic_cast<kRSect*>(layer_->Manager().Members().back().get());
  ASSERT_NE(area, nullptr);
  const kScale scale = drawing_.Qry_Scale();
  const auto sizeText = [&] {
    std::wostringstream out;
    area->WriteSizeText(out, &scale, 0);
    return out.str();
  };
  const std::wstring flat = sizeText();
  // rfind with position 0 looks at the start only, so this tests for a prefix.
  EXPECT_EQ(flat.rfind(L"Area: ", 0), 0u) << fw::WideToUtf8(flat);
  EXPECT_EQ(flat, area->AreaText(scale));
  // Set on the shape itself, not by a command, so only the size text is under test.
  area->SetPitch(12);
  const std::wstring pitched = sizeText();
  EXPECT_NE(pitched, flat);
  EXPECT_EQ(pitched.rfind(L"Area: ", 0), 0u);
}

// A lasso drawn over the diagram in an editor window asks it for its two buttons (1813 twice)
// with its place, and shows them.
TEST_F(LayerToolsTest, DrawnLassoAsksItsWindowForTheButtons) {
  // Only the address matters: it makes the document pointer non-null.
  int document = 0;
  dc_->document = &document;
  kWrkBk workbook;
  dc_->workbook = &workbook;
  // The scene id comes back as the first part of the path sent with each button.
  dc_->sceneId = 7;
  Send(kToolLassoOutput);
  const SPoint from(100, 50);
  const SPoint to(300, 220);
  Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, from, from);
  Mouse(event_mouse::kMove, key_flags::kLeftButton, to, from);
  Mouse(event_mouse::kLeftUp, 0, to, from);
  const auto& members = layer_->Manager().Members();
  ASSERT_EQ(members.size(), 4u);
  const auto* lasso = dynamic_cast<const kLasso*>(members.back().get());
  ASSERT_NE(lasso, nullptr);
  // Scene, layer, shape and a last number that tells the two buttons apart: 0 for the first, 1 for
  // the second.
  const kShapePath place(7, layer_->Qry_Id(), lasso->Qry_Id(), 0);
  EXPECT_EQ(lasso->PrintButton(), place);
  const auto made = window_.ButtonMessagesOf(EditorWindow::kMsgCreateButton);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].record, place);
  EXPECT_EQ(made[1].record, kShapePath(7, layer_->Qry_Id(), lasso->Qry_Id(), 1));
  ASSERT_EQ(window_.buttons.size(), 2u);
  EXPECT_TRUE(window_.buttons[0].second);
  // Undone, the lasso is taken out and its buttons go.
  Undo();
  EXPECT_TRUE(window_.buttons.empty());
  // document and workbook are locals that end with this test, while the context belongs to the
  // fixture, so it must not keep their addresses.
  dc_->document = nullptr;
  dc_->workbook = nullptr;
}

}  // namespace
}  // namespace model_drawing_layer_tools_test
