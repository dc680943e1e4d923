// The line, element and tag of a form layout on their own: the line's outline, width clamp,
// visible pieces, hit test and distance; the element's stay-on-the-line rules, keyboard nudge
// and formset broadcasts; the tag's label, commands, length word and hit test.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "model/cmd/CmdMachine.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/style/Style.h"
#include "resources/CommandIds.h"
#include "support/SPointPrint.h"

#include "FormLayoutTestKit.h"

namespace shapes_formlayout_shapes_test {
namespace {

using form_layout_test::FormLayoutFixture;

class FormLayoutShapesTest : public FormLayoutFixture {};

TEST_F(FormLayoutShapesTest, OutlineQuadAndWidth) {
  struct Case {
    const char* name;
    int weight;
    bool noLine;
    SPoint n0, n1, o1, o0;
  };
  const Case cases[] = {
      {"width 40", 40, false, {0, 20}, {1000, 20}, {1000, -20}, {0, -20}},
      {"width 0 is the segment", 0, false, {0, 0}, {1000, 0}, {1000, 0}, {0, 0}},
      {"no line counts as width 0", 40, true, {0, 0}, {1000, 0}, {1000, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flLine line(SPoint(0, 0), SPoint(1000, 0));
    line.GetStyle().SetLineWeight(c.weight);
    if (c.noLine) line.GetStyle().FlagBits |= kStyle::kFlagNoLine;
    const auto quad = line.Qry_OutlineQuad();
    EXPECT_EQ(quad[0], c.n0);
    EXPECT_EQ(quad[1], c.n1);
    EXPECT_EQ(quad[2], c.o1);
    EXPECT_EQ(quad[3], c.o0);
    // The hit tolerance is at least half the width + 1.
    EXPECT_TRUE(line.Qry_HitOutline(SPoint(500, line.Qry_HalfWidth() + 1), 0.0));
    EXPECT_FALSE(line.Qry_HitOutline(SPoint(500, line.Qry_HalfWidth() + 3), 0.0));
    // Inside the drawn width the distance is 0, never negative.
    EXPECT_EQ(line.Qry_Distance(SPoint(500, line.Qry_HalfWidth() / 2)), 0.0);
    EXPECT_EQ(line.Qry_Distance(SPoint(500, 100)), 100.0 - line.Qry_HalfWidth());
  }
}

TEST_F(FormLayoutShapesTest, EndExtensionsLengthenTheSides) {
  flLine line(SPoint(0, 0), SPoint(1000, 0));
  line.GetStyle().SetLineWeight(40);
  line.SetProperty(flLine::kPropExtStartN, L"15.5abc");
  line.SetProperty(flLine::kPropExtStopO, L"-10");
  const auto quad = line.Qry_OutlineQuad();
  EXPECT_EQ(quad[0], SPoint(-15, 20));
  EXPECT_EQ(quad[1], SPoint(1000, 20));
  EXPECT_EQ(quad[2], SPoint(990, -20));
  EXPECT_EQ(quad[3], SPoint(0, -20));
  EXPECT_EQ(line.Qry_OutlineRect(), (LRect{-20, 20, 1020, -20}));
}

TEST_F(FormLayoutShapesTest, VisiblePiecesAroundTags) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> tags;  // position, length
    std::vector<form_layout_test::Segment> pieces;
  };
  const Case cases[] = {
      {"no tag", {}, {{{0, 0}, {0, 2000}}}},
      {"one tag in the middle", {{0.5, 200}}, {{{0, 0}, {0, 900}}, {{0, 1100}, {0, 2000}}}},
      {"a tag reaching the start", {{0.05, 200}}, {{{0, 200}, {0, 2000}}}},
      {"a tag reaching the end", {{0.95, 200}}, {{{0, 0}, {0, 1800}}}},
      {"two tags",
       {{0.75, 200}, {0.25, 200}},
       {{{0, 0}, {0, 400}}, {{0, 600}, {0, 1400}}, {{0, 1600}, {0, 2000}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kFormLayout& layout = AddLayout({{{0, 0}, {0, 2000}}, {{-500, 1000}, {-100, 1000}}});
    for (const auto& [position, length] : c.tags) AddTag(1, position, length);
    std::vector<olLn> pieces;
    Child<flLine>(1)->Qry_VisiblePieces(layout, pieces);
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].Qry_StartPoint(), c.pieces[i].start);
      EXPECT_EQ(pieces[i].Qry_EndPoint(), c.pieces[i].end);
    }
    rows_->RemoveShape(layoutId_);
  }
}

TEST_F(FormLayoutShapesTest, LineWidthIsClampedAndTheLayoutTold) {
  struct Case {
    std::int32_t asked;
    std::int32_t kept;
  };
  // One unit to the pixel: 20 twips are 1 unit (20 / 15 rounded), 200 twips 13.
  const std::int32_t least = scale_.LuToRealRounded(20);
  const std::int32_t most = scale_.LuToRealRounded(200);
  ASSERT_LT(least + 3, most);
  const Case cases[] = {{0, least}, {most + 50, most}, {least + 3, least + 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    AddLayout({{{0, 0}, {0, 2000}}, {{0, 1000}, {1000, 1000}}});
    Attrib(L"LINEWIDTH", c.asked, {1});
    EXPECT_EQ(Child<flLine>(1)->GetStyle().LineWeightLu, c.kept);
    rows_->RemoveShape(layoutId_);
  }
}

TEST_F(FormLayoutShapesTest, ALineStyleReachesEveryLineUnlessTheLayoutSetsItsOwnWeight) {
  struct Case {
    const char* name;
    bool layoutWeight;
    int want;
  };
  const Case cases[] = {{"the given weight", false, 9}, {"the layout's own weight", true, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<kShape>> lines;
    lines.push_back(std::make_unique<flLine>(SPoint(0, 0), SPoint(0, 2000)));
    lines.push_back(std::make_unique<flLine>(SPoint(0, 1000), SPoint(1000, 1000)));
    kFormLayout layout(lines);
    if (c.layoutWeight) layout.GetStyle().SetLineWeight(7);
    kStyle given;
    given.SetLineWeight(9);
    layout.ApplyLineStyle(given);
    std::vector<flLine*> all;
    layout.Members().CollectLines(all);
    for (const flLine* line : all) EXPECT_EQ(line->Qry_Width(), c.want);
  }
}

TEST_F(FormLayoutShapesTest, ElementStaysOnItsLine) {
  struct Case {
    const char* name;
    double length;
    double asked;
    double position;
  };
  const Case cases[] = {
      {"longer than 1.5 lines is centred", 1600, 0.1, 0.5},
      {"a third of its length from the start", 300, 0.0, 0.1},
      {"a third of its length from the end", 300, 1.0, 0.9},
      {"inside", 300, 0.4, 0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flElement element(1, olLn(SPoint(0, 0), SPoint(0, 1000)), 0.5, c.length);
    element.SetPosition(c.asked);
    EXPECT_DOUBLE_EQ(element.Qry_Position(), c.position);
  }
  flElement element(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 0.25, 100);
  element.SetLength(800);
  EXPECT_DOUBLE_EQ(element.Qry_Length(), 500);
  element.SetLength(300);
  EXPECT_DOUBLE_EQ(element.Qry_Length(), 300);
  EXPECT_EQ(element.Qry_Segment().Qry_StartPoint(), SPoint(100, 0));
  EXPECT_EQ(element.Qry_Segment().Qry_EndPoint(), SPoint(400, 0));
  EXPECT_EQ(element.Qry_DimensionText(), L"_length_=300");
}

TEST_F(FormLayoutShapesTest, ArrowsMoveATagAlongItsLineInOneAction) {
  struct Case {
    const char* name;
    int key;
    int flags;
    double position;
  };
  // The vertical line runs up from its start: Right (across it) moves towards its end.
  const Case cases[] = {
      {"up", layer_cmd::kKeyUp, 0, 0.5 + 1 / 2000.0},
      {"right", layer_cmd::kKeyRight, 0, 0.5 + 1 / 2000.0},
      {"down with shift", layer_cmd::kKeyDown, event_keyboard::kShiftDown, 0.5 - 10 / 2000.0},
      {"down with shift and ctrl", layer_cmd::kKeyDown,
       event_keyboard::kShiftDown | event_keyboard::kControlDown, 0.5 - 1 / 2000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddLayout({{{0, 0}, {0, 2000}}, {{0, 1000}, {1000, 1000}}, {{0, 0}, {1000, 0}}});
    const std::int32_t tag = AddTag(1, 0.5, 200);
    Select(tag);
    const auto before = Bytes();
    const std::size_t actions = Actions();
    Key(c.key, c.flags);
    EXPECT_DOUBLE_EQ(Child<flInline>(tag)->Qry_Position(), c.position);
    ExpectOneUndoableAction(before, actions);
    rows_->RemoveShape(layoutId_);
  }
}

TEST_F(FormLayoutShapesTest, FormsetBroadcasts) {
  struct Case {
    const char* name;
    const wchar_t* type;
    const wchar_t* affinity;
    const wchar_t* name17;
    const wchar_t* want;
  };
  const Case cases[] = {
      {"CH", L"0", L"30", L"", L"CH"},         {"row", L"", L"", L"", L"row"},
      {"IC", L"10", L"0", L"", L"IC"},         {"unnamed", L"10", L"10", L"", L"unnamed"},
      {"kept", L"0", L"30", L"MINE", L"MINE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flElement element;
    element.SetProperty(flElement::kPropFormRowType, c.type);
    element.SetProperty(flElement::kPropFormRowAffinity, c.affinity);
    element.SetProperty(flElement::kPropName, c.name17);
    element.Ntfy_broadcast(L"FORMSET_PRESAV", L"", nullptr);
    EXPECT_EQ(std::wstring(element.Qry_StoredProperty(flElement::kPropName)), c.want);
  }
  flElement element;
  element.Ntfy_broadcast(L"ASSIGN_GUIDS", L"", nullptr);
  const std::wstring guid(element.Qry_StoredProperty(flElement::kPropFormItemGuid));
  EXPECT_EQ(guid.size(), 36u);
  element.Ntfy_broadcast(L"ASSIGN_GUIDS", L"", nullptr);
  EXPECT_EQ(std::wstring(element.Qry_StoredProperty(flElement::kPropFormItemGuid)), guid);
  element.Ntfy_broadcast(L"OTHER", L"", nullptr);
  EXPECT_EQ(std::wstring(element.Qry_StoredProperty(flElement::kPropName)), L"");
}

TEST_F(FormLayoutShapesTest, TagLabelAndCommands) {
  AddLayout({{{0, 0}, {0, 2000}}, {{0, 1000}, {1000, 1000}}, {{0, 0}, {1000, 0}}});
  const std::int32_t id = AddTag(1, 0.5, 200);
  flInline& tag = *Child<flInline>(id);
  tag.SetProperty(flElement::kPropName, L"  PERSON \t");
  EXPECT_EQ(tag.Qry_LabelText(), L"PERSON");
  tag.SetProperty(flElement::kPropFormRowType, L"10");
  EXPECT_EQ(tag.Qry_LabelText(), L"PERSON []");

  Select(id);
  const std::size_t actions = Actions();
  // GUID and the XML mark change at once, outside the history, and mark the document modified.
  EXPECT_TRUE(tag.Qry_CmdEnabled(flInline::kCmdCreateGuid, nullptr));
  EXPECT_FALSE(tag.Qry_CmdEnabled(flInline::kCmdClearGuid, nullptr));
  Command(static_cast<int>(flInline::kCmdCreateGuid));
  const std::wstring guid(tag.Qry_StoredProperty(flElement::kPropFormItemGuid));
  EXPECT_EQ(guid.size(), 36u);
  EXPECT_FALSE(tag.Qry_CmdEnabled(flInline::kCmdCreateGuid, nullptr));
  Command(static_cast<int>(flInline::kCmdCreateGuid));
  EXPECT_EQ(std::wstring(tag.Qry_StoredProperty(flElement::kPropFormItemGuid)), guid);
  Command(static_cast<int>(flInline::kCmdClearGuid));
  EXPECT_TRUE(tag.Qry_StoredProperty(flElement::kPropFormItemGuid).empty());
  EXPECT_TRUE(tag.Qry_CmdEnabled(flInline::kCmdIgnoreInXml, nullptr));
  Command(static_cast<int>(flInline::kCmdIgnoreInXml));
  EXPECT_NE(tag.Qry_Flag(kShape::kFlagWordMain, flInline::kFlagIgnoreInXml), 0u);
  EXPECT_FALSE(tag.Qry_CmdEnabled(flInline::kCmdIgnoreInXml, nullptr));
  EXPECT_TRUE(tag.Qry_CmdEnabled(flInline::kCmdDontIgnoreInXml, nullptr));
  Command(static_cast<int>(flInline::kCmdDontIgnoreInXml));
  EXPECT_EQ(tag.Qry_Flag(kShape::kFlagWordMain, flInline::kFlagIgnoreInXml), 0u);
  EXPECT_EQ(Actions(), actions);
  EXPECT_EQ(services_->modified.size(), 4u);
}

TEST_F(FormLayoutShapesTest, LengthWordHasALeastLengthAndNoLineLimit) {
  AddLayout({{{0, 0}, {0, 2000}}, {{0, 1000}, {1000, 1000}}, {{0, 0}, {1000, 0}}});
  const std::int32_t id = AddTag(1, 0.5, 200);
  const std::int32_t least = scale_.LuToRealRounded(100);
  const std::size_t actions = Actions();
  Attrib(L"SETDIMENSION", least - 10, {id}, L"_length_");
  EXPECT_DOUBLE_EQ(Child<flInline>(id)->Qry_Length(), least);
  Attrib(L"SETDIMENSION", 5000, {id}, L"_length_");
  EXPECT_DOUBLE_EQ(Child<flInline>(id)->Qry_Length(), 5000);
  Attrib(L"SETDIMENSION", 300, {id}, L"_width_");
  EXPECT_DOUBLE_EQ(Child<flInline>(id)->Qry_Length(), 5000);
  EXPECT_EQ(Actions(), actions);
}

TEST_F(FormLayoutShapesTest, TagWithoutSymbolIsItsRectangle) {
  AddLayout({{{0, 0}, {0, 2000}}, {{0, 1000}, {1000, 1000}}, {{0, 0}, {1000, 0}}});
  flInline& tag = *Child<flInline>(AddTag(1, 0.5, 200));
  tag.GetStyle().SetLineWeight(40);
  EXPECT_EQ(tag.Qry_BoundRect(), (LRect{-20, 1100, 20, 900}));
  EXPECT_EQ(tag.Qry_Distance(SPoint(10, 1000)), 0.0);
  EXPECT_EQ(tag.Qry_Distance(SPoint(120, 1000)), 100.0);
  // Its hit cache stays empty without a symbol.
  EXPECT_FALSE(tag.Qry_HitOutline(SPoint(0, 1000), 3.0));
  // It draws nothing.
  const auto before = Pixels();
  tag.Rira(*dc_);
  EXPECT_EQ(Pixels(), before);
  // LINECOLOR makes the fill follow.
  Attrib(L"LINECOLOR", 0, {tag.GetId()});
}

}  // namespace
}  // namespace shapes_formlayout_shapes_test
