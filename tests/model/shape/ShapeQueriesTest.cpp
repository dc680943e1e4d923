// The shape base's queries: property texts, command applicability, visibility in the drawing
// context's display modes, hit tolerance, flag words, handle cursors, the touch-screen setting,
// the search, the gradient frame, the property-bar profile, and the text-height helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/Line.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/LabelText.h"
#include "model/shape/SearchData.h"
#include "model/shape/Shape.h"
#include "model/shape/TouchScreen.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysFonts.h"

namespace model_shape_shape_queries_test {
namespace {

// A rectangle with a settable distance, street-part and rotation answers.
class kQueryShape : public kShape {
 public:
  LRect Qry_BoundRect() const override { return bound; }
  double Qry_Distance(const SPoint& /*point*/) const override { return distance; }
  bool Qry_IsStreetPart() const override { return streetPart; }
  int Qry_CanRotate() const override { return canRotate; }

  // The order is left, top, right, bottom with y growing upwards, so this rect is 100 wide and 50
  // high with its centre at (50, 25).
  LRect bound{0, 50, 100, 0};
  // The default is far beyond the tolerances used here, so a shape counts as hit only after a test
  // sets a smaller distance.
  double distance = 1e9;
  bool streetPart = false;
  int canRotate = 1;
};

ksText& AddText(kShape& shape, const std::wstring& text) {
  auto node = std::make_unique<ksText>();
  node->SetText(text);
  // The style chain takes ownership of the node, so the returned reference is good only while the
  // node stays in the shape's chain.
  return *static_cast<ksText*>(shape.GetStyle().InsertNext(std::move(node)));
}

// The touch-screen mode is remembered for the whole process once read. Resetting it before and
// after each test keeps one test's setting from leaking into the next.
class ShapeQueriesTest : public test::SDCImageFixture {
 protected:
  void SetUp() override {
    test::SDCImageFixture::SetUp();
    ResetTouchScreenMode();
  }
  void TearDown() override { ResetTouchScreenMode(); }
};

TEST_F(ShapeQueriesTest, PropertyTextsTurnTildesIntoLineBreaks) {
  kQueryShape shape;
  // Each tilde becomes its own line break when the property is read, so the double tilde leaves an
  // empty line between B and C. Id 17 is read back unchanged.
  shape.SetProperty(10, L"A~B~~C");
  shape.SetProperty(11, L"~");
  shape.SetProperty(17, L"A~B");
  EXPECT_EQ(shape.Qry_Property(10), L"A\r\nB\r\n\r\nC");
  EXPECT_EQ(shape.Qry_Property(11), L"\r\n");
  EXPECT_EQ(shape.Qry_Property(17), L"A~B");
  // Property 510 falls back to the text of the style's text node when it has no value of its own.
  // Without a node the answer is empty, id 12 has no such fallback, and a value of its own wins
  // over the node.
  EXPECT_EQ(shape.Qry_Property(510), L"");
  AddText(shape, L"Shape text");
  EXPECT_EQ(shape.Qry_Property(510), L"Shape text");
  EXPECT_EQ(shape.Qry_Property(12), L"");
  shape.SetProperty(510, L"Own");
  EXPECT_EQ(shape.Qry_Property(510), L"Own");
}

TEST_F(ShapeQueriesTest, CommandApplicability) {
  struct Case {
    const char* name;
    std::uint32_t flags;
    bool streetPart;
    int canRotate;
    std::vector<std::uint32_t> enabled;
    std::vector<std::uint32_t> disabled;
  };
  // These commands need all three conditions at once: position not locked, not a street part, and
  // a nonzero rotate answer. Each of the later rows breaks exactly one of them.
  const std::vector<std::uint32_t> rotations{192, 211, 33148, 33152, 33156};
  const std::vector<std::uint32_t> always{33009, 33110, 33112, 33280, 33281, 33350, 57634, 57635};
  // 191, 33147 and 33157 lie directly beside rotation ids, so a range check that is off by one
  // shows up here.
  const std::vector<std::uint32_t> never{0, 191, 33147, 33157, 32789, 32790, 32792, 32832};
  const Case cases[] = {
      {"free", 0, false, 1, rotations, never},
      {"position locked", kShape::kFlagPositionLocked, false, 1, {}, rotations},
      {"street part", 0, true, 1, {}, rotations},
      {"cannot rotate", 0, false, 0, {}, rotations},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kQueryShape shape;
    shape.SetFlags(c.flags);
    shape.streetPart = c.streetPart;
    shape.canRotate = c.canRotate;
    shape.SetProperty(1121, L"{guid}");
    for (const std::uint32_t id : c.enabled) EXPECT_TRUE(shape.Qry_CmdEnabled(id, nullptr)) << id;
    // The commands in this list stay enabled in every row, including those that block rotation.
    for (const std::uint32_t id : always) EXPECT_TRUE(shape.Qry_CmdEnabled(id, nullptr)) << id;
    for (const std::uint32_t id : c.disabled) EXPECT_FALSE(shape.Qry_CmdEnabled(id, nullptr)) << id;
  }
}

TEST_F(ShapeQueriesTest, VisibilityFollowsTheDisplayMode) {
  struct Case {
    const char* name;
    bool form;
    bool editor;
    std::uint32_t flags;
    bool hiddenUnderRowKey;
    bool tracking;
    bool visible;
  };
  // Each mode has its own reasons to hide a shape. Form display looks at property 509 and flag
  // 0x4000000, editor display at dragging and flag 0x800000, and a context in neither mode ignores
  // them all. With both modes on, the form rules win: the dragged shape in the second row stays
  // visible.
  const Case cases[] = {
      {"plain context", false, false, 0x04800000, true, true, true},
      {"form display", true, true, 0, false, true, true},
      {"form display, row key 509", true, false, 0, true, false, false},
      {"form display, flag 0x4000000", true, false, 0x04000000, false, false, false},
      {"editor display", false, true, 0x04000000, true, false, true},
      {"editor display, dragged", false, true, 0, false, true, false},
      {"editor display, flag 0x800000", false, true, 0x00800000, false, false, false},
  };
  SDC& sdc = MakeSdc(20, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kQueryShape shape;
    shape.SetFlags(c.flags);
    if (c.hiddenUnderRowKey) shape.SetProperty(509, L"1.2");
    // The drag tracker is a node in the style chain, and its presence is what makes the shape
    // count as dragged.
    if (c.tracking) shape.GetStyle().EnsureDragTracker(shape, LRect{}, 1, SPoint());
    // The context is shared by all rows, so both modes are written each time, or a row would
    // inherit the mode of the one before.
    sdc.formDisplay = c.form ? 1 : 0;
    sdc.editorDisplay = c.editor ? 1 : 0;
    EXPECT_EQ(shape.Qry_IsVisible(&sdc, 0, 0), c.visible);
    // The shape's own bound is passed as the rect, so the overlap test passes and only the display
    // mode can change the answer.
    EXPECT_EQ(shape.Qry_VisibleInRect(&sdc, shape.bound, 0), c.visible);
  }
  // An all-zero extent is visible in every rect while visible at all.
  kShape empty;
  sdc.formDisplay = 0;
  sdc.editorDisplay = 1;
  // The rect lies far from the origin, so an overlap test against the zero extent would fail. The
  // visibility check still comes first, which is why the flag set below hides the shape.
  EXPECT_TRUE(empty.Qry_VisibleInRect(&sdc, LRect{5000, 6000, 7000, 5500}, 0));
  empty.SetFlags(0x00800000);
  EXPECT_FALSE(empty.Qry_VisibleInRect(&sdc, LRect{5000, 6000, 7000, 5500}, 0));
}

TEST_F(ShapeQueriesTest, LineWeightNineWidensTheToleranceToFive) {
  kQueryShape shape;
  shape.GetStyle().SetLineWeight(9);
  shape.GetStyle().SetLineColorRgb(0, 0);
  shape.distance = 5.0;
  EXPECT_FALSE(shape.Qry_HitOutline(SPoint(), 1.0));
  shape.distance = 4.0;
  EXPECT_TRUE(shape.Qry_HitOutline(SPoint(), 1.0));
}

TEST_F(ShapeQueriesTest, FlagWordsAnswerMaskedBits) {
  kQueryShape shape;
  shape.SetFlags(0x2000);
  // The answer is the masked bits themselves, not a yes or no: 0x2000 & 0x6000 gives 0x2000.
  EXPECT_EQ(shape.Qry_Flag(1, 0x6000), 0x2000u);
  // This shape has no word 7, so the write is dropped without touching word 1, and the read gives
  // 0.
  shape.SetFlag(7, 0xFFFFFFFF, true);
  EXPECT_EQ(shape.GetFlags(), 0x2000u);
  EXPECT_EQ(shape.Qry_Flag(7, 0xFFFFFFFF), 0u);
}

TEST_F(ShapeQueriesTest, HandleCursorTakesTheHighestPriorityThenTheLaterHandle) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint64_t, std::int32_t>> handles;  // cursor, priority
    std::uint64_t cursor;
    std::int32_t priority;
  };
  // Among hit handles, one of equal priority replaces the one before it, so three handles of
  // priority 2 end at cursor 103. The arrow that the context starts with has priority 0 and gives
  // way only to a higher one.
  const Case cases[] = {
      {"2 then 3", {{101, 2}, {102, 3}}, 102, 3},
      {"3 then 2", {{101, 3}, {102, 2}}, 101, 3},
      {"equal", {{101, 2}, {102, 2}, {103, 2}}, 103, 2},
      {"priority 0 does not beat the arrow", {{101, 0}}, kEventContext::kArrowCursor, 0},
  };
  SDC& sdc = MakeSdc(400, 400, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kQueryShape shape;
    auto* cache =
        static_cast<ksHandleCache*>(shape.GetStyle().InsertNext(std::make_unique<ksHandleCache>()));
    const std::uint32_t flags = 0;
    // The handles of a row all sit on the same point, so every one of them is hit and only
    // priority and order decide.
    for (const auto& [cursor, priority] : c.handles) {
      cache->Handles.push_back(std::make_unique<CRectHandlePoint>(
          SPoint(1000, 1000), SPoint(), flags, cursor, priority, 1, sdc, -1));
    }
    // A handle elsewhere with a higher priority is not hit.
    cache->Handles.push_back(std::make_unique<CRectHandlePoint>(SPoint(3000, 3000), SPoint(), flags,
                                                                999, 9, 1, sdc, -1));
    kEventContext context;
    context.dc = &sdc;
    // The mouse is 10 units off the handles' point in both directions and must still hit them.
    event_mouse event(&context, 0, 0, SPoint(1010, 990), SPoint(1010, 990));
    // The result tells that a handle was hit, not that the cursor changed: it is 1 even in the row
    // where the arrow stays.
    EXPECT_EQ(shape.Qry_HandleCursor(event, context), 1);
    EXPECT_EQ(context.cursor, c.cursor);
    EXPECT_EQ(context.cursorPriority, c.priority);
  }
  kQueryShape bare;
  kEventContext noDc;
  event_mouse event(&noDc, 0, 0, SPoint(), SPoint());
  // With no handle cache in the style chain there is nothing to hit, and the answer is 0.
  EXPECT_EQ(bare.Qry_HandleCursor(event, noDc), 0);
}

TEST_F(ShapeQueriesTest, TouchScreenSetting) {
  struct Case {
    const wchar_t* value;
    int mode;
  };
  // Only the text 1 turns the mode on; other words, 0 and an empty setting all give 0.
  const Case cases[] = {{L"1", 1}, {L"yes", 0}, {L"0", 0}, {L"", 0}};
  for (const Case& c : cases) {
    ResetTouchScreenMode();
    ASSERT_TRUE(setting::kOverrideTouchScreen.Set(c.value));
    EXPECT_EQ(Qry_TouchScreenMode(), c.mode) << c.value;
    // Known once read: a changed setting waits for the next process.
    ASSERT_TRUE(setting::kOverrideTouchScreen.Set(c.mode == 1 ? L"0" : L"1"));
    EXPECT_EQ(Qry_TouchScreenMode(), c.mode) << c.value;
  }
  // -1 is on for the one query; the setting is read again next time.
  ResetTouchScreenMode();
  ASSERT_TRUE(setting::kOverrideTouchScreen.Set(L"-1"));
  EXPECT_EQ(Qry_TouchScreenMode(), -1);
  ASSERT_TRUE(setting::kOverrideTouchScreen.Set(L"1"));
  EXPECT_EQ(Qry_TouchScreenMode(), 1);
  // After -1, an emptied setting turns the mode off.
  ResetTouchScreenMode();
  ASSERT_TRUE(setting::kOverrideTouchScreen.Set(L"-1"));
  // This query must not store its answer. If -1 were remembered like 0 and 1 are, the emptied
  // setting below would go unnoticed.
  EXPECT_EQ(Qry_TouchScreenMode(), -1);
  ASSERT_TRUE(setting::kOverrideTouchScreen.Set(L""));
  EXPECT_EQ(Qry_TouchScreenMode(), 0);
}

TEST_F(ShapeQueriesTest, SearchFoldsCaseAndNamesTheShape) {
  struct Case {
    const char* name;
    const wchar_t* text;
    const wchar_t* search;
    const wchar_t* label;
    bool matches;
    const wchar_t* line;
  };
  // A result line is the given path, the label and the text, joined by bars. The text keeps its
  // own case although the match ignores it. Without a label in property 18 the class name stands
  // in, and it reads kShape because the test class does not override it. A shape without text
  // never matches, not even an empty search.
  const Case cases[] = {
      {"case folded", L"xABCx", L"abc", L"Pump", true, L"P1|Pump|xABCx"},
      {"search text folded too", L"xabcx", L"ABC", L"Pump", true, L"P1|Pump|xabcx"},
      {"class name without label", L"abc", L"b", nullptr, true, L"P1|kShape|abc"},
      {"no match", L"xABx", L"abc", L"Pump", false, nullptr},
      {"no text", nullptr, L"", L"Pump", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kQueryShape shape;
    if (c.text != nullptr) AddText(shape, c.text);
    if (c.label != nullptr) shape.SetProperty(18, c.label);
    // Each row starts with a fresh search object, so the results hold only what this one call
    // added.
    kSearchData search;
    search.searchText = c.search;
    EXPECT_EQ(shape.Qry_MatchesSearch(search, L"P1"), c.matches);
    if (c.matches) {
      EXPECT_EQ(search.results, std::vector<std::wstring>{c.line});
    } else {
      EXPECT_TRUE(search.results.empty());
    }
  }
}

TEST_F(ShapeQueriesTest, GradientFrameAndLineCross) {
  kQueryShape shape;
  shape.bound = LRect{0, 50, 100, 0};
  kRect frame;
  olLn middle(SPoint(1, 1), SPoint(2, 2));
  olLn top;
  olLn bottom;
  EXPECT_FALSE(shape.Qry_AnnotFrame(frame));  // no fill
  shape.GetStyle().SetFillRgb(0xFF, ksFill::kSolid, 0);
  EXPECT_FALSE(shape.Qry_AnnotFrame(frame));
  EXPECT_FALSE(shape.Qry_LineCross(middle, top, bottom));
  // A refused query leaves the caller's lines as they were.
  EXPECT_EQ(middle.Qry_StartPoint(), SPoint(1, 1));

  ksFill* fill = shape.GetStyle().Qry_Fill();
  ASSERT_NE(fill, nullptr);
  // The fill is changed in place inside the chain, and the next query must see it at once, so the
  // frame cannot be cached on the shape.
  fill->Pattern = ksFill::kBlendLinear;
  ASSERT_TRUE(shape.Qry_AnnotFrame(frame));
  EXPECT_EQ(frame.centre, SPoint(50, 25));
  EXPECT_EQ(frame.width, 100);
  EXPECT_EQ(frame.height, 50);
  ASSERT_TRUE(shape.Qry_LineCross(middle, top, bottom));
  // The corners run around the frame: 0 and 3 are the ends of the top line, 1 and 2 those of the
  // bottom one. The middle line joins the midpoints of sides 0-1 and 2-3, so a change of corner
  // order breaks all three lines.
  const Quad& c = frame.corners;
  EXPECT_EQ(middle.Qry_StartPoint(), SPoint((c[0].x + c[1].x) / 2, (c[0].y + c[1].y) / 2));
  EXPECT_EQ(middle.Qry_EndPoint(), SPoint((c[2].x + c[3].x) / 2, (c[2].y + c[3].y) / 2));
  EXPECT_EQ(top.Qry_StartPoint(), c[0]);
  EXPECT_EQ(top.Qry_EndPoint(), c[3]);
  EXPECT_EQ(bottom.Qry_StartPoint(), c[1]);
  EXPECT_EQ(bottom.Qry_EndPoint(), c[2]);

  // A quarter-turned gradient covers the rect with a frame turned the same way.
  fill->SetFillRotation(std::numbers::pi / 2);
  ASSERT_TRUE(shape.Qry_AnnotFrame(frame));
  // Width and height are measured along the frame's own turned axes, so covering the 100 by 50
  // rect at a quarter turn swaps them to 50 by 100.
  EXPECT_EQ(frame.width, 50);
  EXPECT_EQ(frame.height, 100);
  EXPECT_NEAR(frame.rotation, std::numbers::pi / 2, 1e-9);

  // A radial gradient covers the ellipse through the rect's corners.
  fill->Pattern = ksFill::kBlendRadial;
  ASSERT_TRUE(shape.Qry_AnnotFrame(frame));
  EXPECT_EQ(frame.centre, SPoint(50, 25));
  // An ellipse through the corners must reach outside the rect; with the rect's proportions it
  // would be about 141 by 71. The fill still has its quarter turn here, and the width must exceed
  // 100 all the same.
  EXPECT_GT(frame.width, 100);
  EXPECT_GT(frame.height, 50);
}

TEST_F(ShapeQueriesTest, PropertyBarProfiles) {
  struct Case {
    const wchar_t* profile;
    std::vector<std::uint16_t> ids;
    std::vector<std::uint64_t> codes;
  };
  // Both lists are compared in order, so the order of ids and codes is part of the contract. Form
  // Entry is the Diagram list with 508 and 509 put in after 9 and one more code at the end. The
  // codes need 64 bits: each has 1 in the upper half and a single bit in the lower, as 0x100004000
  // is 1 over 0x4000.
  const Case cases[] = {
      {L"Diagram", {17, 18, 9, 21, 22, 20, 32, 4, 60}, {0x100004000, 0x100008000, 0x100002000}},
      {L"Form Entry",
       {17, 18, 9, 508, 509, 21, 22, 20, 32, 4, 60},
       {0x100004000, 0x100008000, 0x100002000, 0x104000000}},
      {L"Symbol",
       {17, 18, 9, 28, 16, 12, 49, 50, 51, 507},
       {0x100000001, 0x100000002, 0x100000040, 0x100000080, 0x100000100, 0x100000200, 0x100000800}},
  };
  for (const Case& c : cases) {
    kQueryShape shape;
    shape.SetProperty(60, L"{guid}");
    std::vector<std::uint16_t> ids;
    std::vector<std::uint64_t> codes;
    shape.Qry_PropBarIds(c.profile, ids, codes);
    EXPECT_EQ(ids, c.ids) << c.profile;
    EXPECT_EQ(codes, c.codes) << c.profile;
  }
}

TEST_F(ShapeQueriesTest, RowHeightExpandedAndAnnotText) {
  struct Case {
    const wchar_t* value;
    bool expanded;
  };
  // Only a value above zero counts as expanded. Setting the empty text stores no property, which
  // reads as 0.
  for (const Case& c :
       {Case{L"2", true}, Case{L"0", false}, Case{L"-1", false}, Case{L"", false}}) {
    kQueryShape shape;
    shape.SetProperty(1905, c.value);
    EXPECT_EQ(shape.Qry_RowHeightExpanded(), c.expanded) << c.value;
  }
  kQueryShape shape;
  // A shape with no annotation and no text node answers with empty texts.
  EXPECT_EQ(shape.Qry_AnnotText(), L"");
  EXPECT_EQ(shape.Qry_Text(), L"");
}

TEST_F(ShapeQueriesTest, FixTextHeightTurnsPointsIntoUnitsOnOneToOneScales) {
  // With 1440 units to the inch, one unit is a twentieth of a point. A height of -240 means 12
  // points and is also 240 units, so on this scale the conversion is only a change of sign.
  const kScale oneToOne(kScale::kPaperInch, kScale::kRealInch, 1.0, 1440);
  const kScale reduced(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);
  struct Case {
    const char* name;
    const kScale& scale;
    bool fontSet;
    std::int32_t height;
    std::int32_t expected;
  };
  // The conversion needs a 1:1 scale, a font marked as set and a negative height. Each of the last
  // three rows lacks one of these and keeps its height.
  const Case cases[] = {
      {"points on 1:1", oneToOne, true, -240, 240},
      {"units stay", oneToOne, true, 300, 300},
      {"font not set", oneToOne, false, -240, -240},
      {"not 1:1", reduced, true, -240, -240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kQueryShape shape;
    ksText& text = AddText(shape, L"T");
    text.Font.height = c.height;
    // Writing the height into the node does not mark the font as set; SetFont does, which is why
    // the call passes the node's own font back to it.
    if (c.fontSet) text.SetFont(text.Font);
    shape.FixTextHeight(c.scale);
    EXPECT_EQ(text.Font.height, c.expected);
  }
}

TEST_F(ShapeQueriesTest, DefaultTextHeightFromASettingText) {
  const kScale oneToOne(kScale::kPaperInch, kScale::kRealInch, 1.0, 1440);
  struct Case {
    const wchar_t* text;
    bool ok;
    std::int32_t height;
  };
  // Point sizes are stored as negative twentieths, so 10 points give -200, and a bare number is
  // taken as points. A length such as 1 in is stored as positive units of the scale, here 1440.
  // Both 80 and 0 are refused.
  const Case cases[] = {{L"10 pts", true, -200},
                        {L"80", false, 0},
                        {L"0", false, 0},
                        {L"12", true, -240},
                        {L"1 in", true, 1440}};
  for (const Case& c : cases) {
    kStyle style;
    ksText* node = static_cast<ksText*>(style.InsertNext(std::make_unique<ksText>()));
    // A refused text must leave the height alone, so the node's default is read first rather than
    // assumed.
    const std::int32_t before = node->Font.height;
    EXPECT_EQ(SetDrawingDefaultTextHeight(style, c.text, oneToOne), c.ok) << c.text;
    EXPECT_EQ(node->Font.height, c.ok ? c.height : before) << c.text;
    EXPECT_EQ((node->IncludeBits & ksText::kIncludeFont) != 0, c.ok) << c.text;
  }
  kStyle bare;
  // Even a valid text fails when the style has no text node to receive the height.
  EXPECT_FALSE(SetDrawingDefaultTextHeight(bare, L"10 pts", oneToOne));
}

TEST_F(ShapeQueriesTest, LabelTextKeepsTheWholeFaceNameAndCentres) {
  // A new label node takes its face name from this setting, so it has to be set before the label
  // is made. The name contains blanks and must not be cut at the first one.
  ASSERT_TRUE(setting::kTypeFaceShapes.Set(L"Times New Roman"));
  kQueryShape symbol;
  symbol.GetStyle().SetFillRgb(0xFF, ksFill::kSolid, 0);  // a node behind the head already
  EnsureLabelText(symbol, nullptr, ShapeIdPath{1, 2}, L"12");
  const ksText* text = symbol.GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(symbol.GetStyle().Next.get(), text);  // right after the head
  EXPECT_EQ(text->TheText, L"12");
  EXPECT_EQ(std::wstring(text->Font.faceName), L"Times New Roman");
  // A new node starts at 12 points, stored as -240.
  EXPECT_EQ(text->Font.height, -240);
  EXPECT_EQ(text->AlignHorz, ksText::kAlignCentre);
  EXPECT_EQ(text->AlignVert, ksText::kAlignMiddle);

  // An existing node keeps its font and only takes the text.
  kQueryShape other;
  ksText& own = AddText(other, L"old");
  own.SetAlignHorz(ksText::kAlignRight);
  EnsureLabelText(other, nullptr, ShapeIdPath{1, 3}, L"new");
  // The same node must still be there: adding a second one would leave two texts in the chain and
  // lose the alignment chosen for the first.
  EXPECT_EQ(other.GetStyle().Qry_Text(), &own);
  EXPECT_EQ(own.TheText, L"new");
  EXPECT_EQ(own.AlignHorz, ksText::kAlignRight);
}

}  // namespace
}  // namespace model_shape_shape_queries_test
