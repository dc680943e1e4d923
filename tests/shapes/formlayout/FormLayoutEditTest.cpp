// A form layout edited through the layer's input: Delete of a line or a tag, the context menus,
// the layout's width word, a shear, the nudge of a line (with Shift and Ctrl everything below
// it), dragging a line's end with snapping and the tags of a shortened line, and the Ctrl-drag
// of a line handing over its "ADDLINE" record. Each change is one action whose undo gives back
// the stored bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/geom/Matrix.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "shapes/formlayout/FormLayoutDragOut.h"
#include "shapes/linear/LnSymb.h"
#include "support/SPointPrint.h"

#include "FormLayoutTestKit.h"

namespace shapes_formlayout_edit_test {
namespace {

using form_layout_test::FormLayoutFixture;
using form_layout_test::Segment;

// A form frame: left and right verticals, three horizontals (ids 1 to 5).
const std::vector<Segment> kFrame = {
    {{0, 0}, {0, 3000}},       {{3000, 0}, {3000, 3000}}, {{0, 3000}, {3000, 3000}},
    {{0, 1500}, {3000, 1500}}, {{0, 0}, {3000, 0}},
};

class FormLayoutEditTest : public FormLayoutFixture {
 protected:
  void ExpectLayoutAction(const std::vector<std::uint8_t>& before, std::size_t actions) {
    EXPECT_EQ(Actions(), actions + 1);
    const auto after = LayoutBytes();
    EXPECT_NE(after, before);
    Undo();
    EXPECT_EQ(LayoutBytes(), before);
    Redo();
    EXPECT_EQ(LayoutBytes(), after);
  }
  std::wstring LastLabel() { return drawing_->History().Qry_Machine(Actions() - 1)->Qry_Label(); }
  std::size_t LineCount() {
    std::vector<flLine*> lines;
    Layout().Members().CollectLines(lines);
    return lines.size();
  }
};

TEST_F(FormLayoutEditTest, DeleteKeepsTwoLinesAndTakesTheTagsWithALine) {
  AddLayout({kFrame[0], kFrame[3]});
  Select(1);
  const std::size_t actions = Actions();
  Key(layer_cmd::kKeyDelete);
  EXPECT_EQ(LineCount(), 2u);
  EXPECT_EQ(Actions(), actions);

  rows_->RemoveShape(layoutId_);
  AddLayout({kFrame[0], kFrame[3], kFrame[4]});
  const std::int32_t tag = AddTag(1, 0.25, 200);
  AddTag(1, 0.75, 200);
  Select(1);
  const auto before = LayoutBytes();
  Key(layer_cmd::kKeyDelete);
  EXPECT_EQ(LineCount(), 2u);
  EXPECT_EQ(Layout().Members().GetCount(), 2u);
  EXPECT_EQ(Child<flInline>(tag), nullptr);
  ExpectLayoutAction(before, actions);
  EXPECT_EQ(LastLabel(), L"#5048");
}

TEST_F(FormLayoutEditTest, DeleteOfATagTakesOnlyTheTag) {
  AddLayout({kFrame[0], kFrame[3], kFrame[4]});
  const std::int32_t tag = AddTag(1, 0.25, 200);
  Select(tag);
  const auto before = LayoutBytes();
  const std::size_t actions = Actions();
  Key(layer_cmd::kKeyDelete);
  EXPECT_EQ(LineCount(), 3u);
  EXPECT_EQ(Child<flInline>(tag), nullptr);
  ExpectLayoutAction(before, actions);
  EXPECT_EQ(LastLabel(), L"#5043");
}

TEST_F(FormLayoutEditTest, ContextMenus) {
  AddLayout(kFrame);
  const std::int32_t tag = AddTag(1, 0.25, 200);
  struct Case {
    const char* name;
    std::int32_t selected;
    std::uint32_t menu;
  };
  const Case cases[] = {{"nothing selected", 0, 2588}, {"a tag", tag, 2642}, {"a line", 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.selected);
    context_.popupMenu = 0;
    event_mouse up(&context_, event_mouse::kRightUp, 0, SPoint(1500, 1500), SPoint(1500, 1500));
    kCmdMachine machine(drawing_.get());
    Layout().Ntfy_mouseClick(up, machine);
    EXPECT_EQ(context_.popupMenu, c.menu);
  }
}

TEST_F(FormLayoutEditTest, LayoutWidthWordClampsAndSkipsAnUnchangedWidth) {
  AddLayout(kFrame);
  // One unit to the pixel: the widest is 200 twips, 13 units.
  Layout().GetStyle().SetLineWeight(12);
  Layout().Recalc();
  const std::size_t actions = Actions();
  Attrib(L"LINEWIDTH", 12);
  EXPECT_EQ(Actions(), actions);
  const auto before = LayoutBytes();
  Attrib(L"LINEWIDTH", 6);
  EXPECT_EQ(Layout().GetStyle().LineWeightLu, 6);
  // Every line takes the layout's width.
  EXPECT_EQ(Child<flLine>(1)->Qry_Width(), 6);
  ExpectLayoutAction(before, actions);
  Attrib(L"LINEWIDTH", 100000);
  EXPECT_EQ(Layout().GetStyle().LineWeightLu, scale_.LuToRealRounded(200));
}

TEST_F(FormLayoutEditTest, AShearKeepsLinesAxisParallel) {
  AddLayout(kFrame);
  kMatrix shear;
  shear.SetTranslation(0, 0);
  shear.At(1, 0) = 0.5;   // x' = x + 0.5 y
  shear.At(0, 1) = 0.25;  // y' = y + 0.25 x
  Layout().Transform(shear);
  for (std::int32_t id = 1; id <= 5; ++id) {
    SCOPED_TRACE(id);
    const olLn& d = Child<flLine>(id)->Qry_Defined();
    if (id <= 2) {
      EXPECT_EQ(d.Qry_StartPoint().x, d.Qry_EndPoint().x);
    } else {
      EXPECT_EQ(d.Qry_StartPoint().y, d.Qry_EndPoint().y);
    }
  }
}

TEST_F(FormLayoutEditTest, ArrowUpNudgesALineAndTheAttachedLinesFollow) {
  // The middle horizontal line's neighbours end on the verticals; a vertical line from the
  // bottom line up to the middle one ends on it.
  AddLayout({kFrame[0], kFrame[1], kFrame[3], kFrame[4], {{1000, 0}, {1000, 1500}}});
  Select(3);
  const auto before = LayoutBytes();
  const std::size_t actions = Actions();
  Key(layer_cmd::kKeyUp);
  EXPECT_EQ(Child<flLine>(3)->Qry_Defined().Qry_StartPoint(), SPoint(0, 1501));
  EXPECT_EQ(Child<flLine>(5)->Qry_Defined().Qry_EndPoint(), SPoint(1000, 1501));
  ExpectLayoutAction(before, actions);
  Key(layer_cmd::kKeyUp, event_keyboard::kShiftDown);
  EXPECT_EQ(Child<flLine>(3)->Qry_Defined().Qry_StartPoint(), SPoint(0, 1511));
  EXPECT_EQ(Child<flLine>(5)->Qry_Defined().Qry_EndPoint(), SPoint(1000, 1511));
}

TEST_F(FormLayoutEditTest, ShiftCtrlUpMovesEverythingBelow) {
  AddLayout({kFrame[0], kFrame[1], kFrame[2], kFrame[3], kFrame[4], {{1000, 0}, {1000, 1400}}});
  // Tags on the long left line: one below the moved line, one above it.
  const std::int32_t low = AddTag(1, 0.2, 200);
  const std::int32_t high = AddTag(1, 0.8, 200);
  // Shapes of the other two layers: one below, one above.
  kLayer* lines = drawing_->AddLayer(std::make_unique<kLayer>(L"Form Lines"));
  kLayer* entry = drawing_->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
  const std::int32_t lowLine =
      lines->AddShape(std::make_unique<kCfWrap>(SPoint(500, 500), 100, 100), 0);
  const std::int32_t highEntry =
      entry->AddShape(std::make_unique<kCfWrap>(SPoint(500, 2500), 100, 100), 0);
  const std::int32_t lowEntry =
      entry->AddShape(std::make_unique<kCfWrap>(SPoint(500, 700), 100, 100), 0);
  drawing_->ActivateLayer(L"Form Rows", nullptr);
  Select(4);
  const double lowAt = Child<flInline>(low)->Qry_Position();
  const double highAt = Child<flInline>(high)->Qry_Position();
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Key(layer_cmd::kKeyUp, event_keyboard::kShiftDown | event_keyboard::kControlDown);
  // The moved line and the horizontal line below it.
  EXPECT_EQ(Child<flLine>(4)->Qry_Defined().Qry_StartPoint().y, 1501);
  EXPECT_EQ(Child<flLine>(5)->Qry_Defined().Qry_StartPoint().y, 1);
  // The vertical line wholly below moves by the step; its start also followed the bottom line.
  EXPECT_EQ(Child<flLine>(6)->Qry_Defined().Qry_StartPoint(), SPoint(1000, 2));
  EXPECT_EQ(Child<flLine>(6)->Qry_Defined().Qry_EndPoint(), SPoint(1000, 1401));
  // The line above stays; the long verticals only follow the bottom line with their start.
  EXPECT_EQ(Child<flLine>(3)->Qry_Defined().Qry_StartPoint().y, 3000);
  EXPECT_EQ(Child<flLine>(1)->Qry_Defined().Qry_StartPoint(), SPoint(0, 1));
  EXPECT_EQ(Child<flLine>(1)->Qry_Defined().Qry_EndPoint(), SPoint(0, 3000));
  // The tag below moves one step along its line; the one above keeps its place from the top.
  EXPECT_GT(Child<flInline>(low)->Qry_Position(), lowAt);
  EXPECT_NEAR((1 - Child<flInline>(high)->Qry_Position()) * 2999, (1 - highAt) * 3000, 1e-6);
  // The shapes below on the other layers move, those above stay.
  const auto centreY = [](kLayer* layer, std::int32_t id) {
    kShape* shape = nullptr;
    layer->Manager().Lookup(id, shape);
    return shape->Qry_Center().y;
  };
  EXPECT_EQ(centreY(lines, lowLine), 501);
  EXPECT_EQ(centreY(entry, lowEntry), 701);
  EXPECT_EQ(centreY(entry, highEntry), 2500);
  ExpectOneUndoableAction(before, actions);
}

TEST_F(FormLayoutEditTest, ShiftCtrlOnAVerticalLineMovesOnlyThatLine) {
  AddLayout(kFrame);
  Select(1);
  const auto bottom = Child<flLine>(5)->Qry_Defined().Qry_StartPoint();
  Key(layer_cmd::kKeyUp, event_keyboard::kShiftDown | event_keyboard::kControlDown);
  EXPECT_EQ(Child<flLine>(1)->Qry_Defined().Qry_StartPoint(), SPoint(0, 1));
  EXPECT_EQ(Child<flLine>(5)->Qry_Defined().Qry_StartPoint(), bottom);
}

TEST_F(FormLayoutEditTest, CtrlDragOfALineHandsOverItsAddLineRecord) {
  struct Case {
    SPoint end;
    const wchar_t* angle;
  };
  const double degrees = std::numbers::pi / 180;
  const auto at = [&](double angle) {
    return SPoint(static_cast<std::int32_t>(std::lround(10000 * std::cos(angle * degrees))),
                  static_cast<std::int32_t>(std::lround(10000 * std::sin(angle * degrees))));
  };
  const Case cases[] = {{at(88.6), L"90"}, {at(1.4), L"0"}, {at(135), L"135"}, {at(30), L"30"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.angle, c.angle + std::wcslen(c.angle)));
    const flLine line(SPoint(0, 0), c.end);
    EXPECT_EQ(form_layout_drag::LineAngleText(line), c.angle);
  }
  AddLayout(kFrame);
  context_.dragData.reset();
  Mouse(event_mouse::kMove, key_flags::kLeftButton | key_flags::kControl, SPoint(1500, 1510),
        SPoint(1500, 1500));
  ASSERT_NE(context_.dragData, nullptr);
  const auto record = SymbolDragRecord::Read(context_.dragData->data(), context_.dragData->size());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->cmd, L"ADDLINE");
  EXPECT_EQ(record->subCmd, L"0");
  EXPECT_EQ(record->dragCursor, L"ADDLINE");
  EXPECT_EQ(context_.dragData->size(), SymbolDragRecord::kBytes);
}

TEST_F(FormLayoutEditTest, DraggingAnEndSnapsAndKeepsTheTagsFromTheFixedEnd) {
  AddLayout({kFrame[0], kFrame[3], kFrame[4], {{1000, 0}, {1000, 1000}}});
  // A tag at 0.4 of the line of length 1000 (400 from its start).
  const std::int32_t tag = AddTag(4, 0.4, 100);
  Select(4);
  const auto before = LayoutBytes();
  const std::size_t actions = Actions();
  Drag(SPoint(1000, 1000), SPoint(1000, 500));
  EXPECT_EQ(Child<flLine>(4)->Qry_Defined().Qry_EndPoint(), SPoint(1000, 500));
  EXPECT_DOUBLE_EQ(Child<flInline>(tag)->Qry_Position(), 0.8);
  ExpectLayoutAction(before, actions);
  EXPECT_EQ(LastLabel(), L"#5553");

  // Within 9 pixels of the middle line the end lands on it and the snap marker shows.
  Select(4);
  Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, SPoint(1000, 500), SPoint(1000, 500));
  context_.feedback.reset();
  Mouse(event_mouse::kMove, key_flags::kLeftButton, SPoint(1000, 1492), SPoint(1000, 500));
  EXPECT_NE(context_.feedback, nullptr);
  Mouse(event_mouse::kLeftUp, 0, SPoint(1000, 1492), SPoint(1000, 500));
  EXPECT_EQ(Child<flLine>(4)->Qry_Defined().Qry_EndPoint(), SPoint(1000, 1500));
  // Its start end stays, so the tag keeps 400 from the start: 400 / 1500.
  EXPECT_NEAR(Child<flInline>(tag)->Qry_Position(), 400.0 / 1500, 1e-9);
}

TEST_F(FormLayoutEditTest, DraggingAHorizontalLineSidewaysMovesItOnlyUpOrDown) {
  AddLayout({kFrame[0], kFrame[1], kFrame[3], kFrame[4]});
  Select(3);
  const auto before = LayoutBytes();
  const std::size_t actions = Actions();
  Drag(SPoint(1500, 1500), SPoint(1900, 1700));
  EXPECT_EQ(Child<flLine>(3)->Qry_Defined().Qry_StartPoint(), SPoint(0, 1700));
  EXPECT_EQ(Child<flLine>(3)->Qry_Defined().Qry_EndPoint(), SPoint(3000, 1700));
  ExpectLayoutAction(before, actions);
}

TEST_F(FormLayoutEditTest, ATagDraggedNearAnotherLineJumpsOntoIt) {
  AddLayout({kFrame[0], kFrame[1], kFrame[3], kFrame[4], {{1500, 0}, {1500, 1500}}});
  const std::int32_t tag = AddTag(1, 0.25, 200);
  // A tag is hit along its symbol.
  Child<flInline>(tag)->SetSymbol(std::make_unique<kLnSymb>());
  Select(tag);
  const auto before = LayoutBytes();
  const std::size_t actions = Actions();
  // Grabbed at its centre (0, 750), dropped beside the short vertical at x 1500.
  Drag(SPoint(0, 750), SPoint(1510, 1000));
  flInline& moved = *Child<flInline>(tag);
  EXPECT_EQ(moved.Qry_LineId(), 5);
  EXPECT_EQ(moved.Qry_SegmentCopy().Qry_StartPoint(), SPoint(1500, 0));
  // The straight distance from the line's start to the pointer, over its length.
  EXPECT_NEAR(moved.Qry_Position(), SPoint(1500, 0).Distance(SPoint(1510, 1000)) / 1500, 1e-9);
  ExpectLayoutAction(before, actions);
}

TEST_F(FormLayoutEditTest, ACopyRenumbersItsChildrenLineByLine) {
  AddLayout({kFrame[0], kFrame[3], kFrame[4]});
  // Ids with a gap: the first line's tag is added last.
  const std::int32_t second = AddTag(2, 0.5, 100);
  const std::int32_t first = AddTag(1, 0.5, 100);
  Layout().SetFlagByte(0x42);
  ASSERT_GT(first, second);
  const std::unique_ptr<kShape> copy = Layout().Clone(nullptr);
  auto& layout = dynamic_cast<kFormLayout&>(*copy);
  EXPECT_EQ(layout.Qry_FlagByte(), 0x42);
  // Each line followed by its tags, numbered from 1.
  std::vector<std::int32_t> lineIds;
  for (const auto& member : layout.Members().Members()) {
    if (const auto* tag = dynamic_cast<const flInline*>(member.get())) {
      lineIds.push_back(tag->Qry_LineId());
      EXPECT_EQ(tag->GetId(), tag->Qry_LineId() + 1);
    }
  }
  EXPECT_EQ(lineIds, (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(layout.Members().GetCount(), 5u);
}

}  // namespace
}  // namespace shapes_formlayout_edit_test
