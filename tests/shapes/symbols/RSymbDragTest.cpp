// The placed symbol's placing by drag-to-size, its cursor while placed, and its handles: the
// rotation handle beside the frame's right edge, none for a symbol that does not turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/TextRoutines.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "resources/CursorIds.h"
#include "settings/GlobalLocale.h"
#include "settings/Globals.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/Icon.h"
#include "shapes/symbols/RSymb.h"
#include "support/EnvVar.h"
#include "support/SPointPrint.h"

namespace shapes_symbols_rsymb_drag_test {
namespace {

constexpr int kLeft = key_flags::kLeftButton;

// Rectangles of line weight 0 (their bounds reach a unit further on every side).
std::unique_ptr<kRSymb> Symbol(const std::vector<kRect>& rects) {
  std::vector<std::unique_ptr<kShape>> shapes;
  for (const kRect& rect : rects)
    shapes.push_back(std::make_unique<kCfWrap>(rect.centre, rect.width, rect.height));
  return std::make_unique<kRSymb>(shapes);
}

// Two 200 x 200 squares two units apart: members 406 by 202.
std::unique_ptr<kRSymb> Pair() {
  return Symbol({kRect(SPoint(-101, 0), 200, 200, 0.0), kRect(SPoint(101, 0), 200, 200, 0.0)});
}

std::int32_t Dim(const kRSymb& symbol, const wchar_t* key) {
  return std::stoi(GetKeyedValue(symbol.Qry_DimensionText(), key, L"0"));
}

class RSymbDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    context_.drawing = &drawing_;
  }
  int Mouse(kRSymb& symbol, int kind, int flags, const SPoint& point, const SPoint& down) {
    event_mouse event(&context_, kind, flags, point, down);
    return symbol.Ntfy_toolMouse(event);
  }
  // Press, one move with the button held, a second move at the same point, release there.
  int Place(kRSymb& symbol, const SPoint& from, const SPoint& to) {
    EXPECT_EQ(Mouse(symbol, event_mouse::kLeftDown, kLeft, from, from), 0);
    EXPECT_EQ(Mouse(symbol, event_mouse::kMove, kLeft, to, from), 0);
    EXPECT_EQ(Mouse(symbol, event_mouse::kMove, kLeft, to, from), 0);
    return Mouse(symbol, event_mouse::kLeftUp, 0, to, from);
  }

  kDrawing drawing_{L"Scene", kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1)};
  kEventContext context_;
};

TEST_F(RSymbDrag, ADragSizesTheSymbolToTheMembersProportionsAroundThePressPoint) {
  struct Case {
    const char* name;
    std::vector<kRect> members;
    SPoint to;
    std::int32_t width;
    std::int32_t height;
  } cases[] = {
      // 100 units to the right: the larger side 200.
      {"wide, right",
       {{SPoint(-101, 0), 200, 200, 0.0}, {SPoint(101, 0), 200, 200, 0.0}},
       SPoint(600, 500),
       200,
       100},
      // The larger of the two distances counts, in any direction.
      {"wide, down left",
       {{SPoint(-101, 0), 200, 200, 0.0}, {SPoint(101, 0), 200, 200, 0.0}},
       SPoint(470, 400),
       200,
       100},
      // 102 by 402: the height takes the larger side.
      {"tall", {{SPoint(0, 0), 100, 400, 0.0}}, SPoint(500, 560), 30, 120},
      {"square", {{SPoint(7, 3), 398, 398, 0.0}}, SPoint(500, 450), 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<kRSymb> symbol = Symbol(c.members);
    const SPoint from(500, 500);
    EXPECT_EQ(Place(*symbol, from, c.to), 2);
    // The members' outlines come in whole units: a unit or two off the size asked for.
    EXPECT_NEAR(Dim(*symbol, L"_width_"), c.width, 2);
    EXPECT_NEAR(Dim(*symbol, L"_height_"), c.height, 2);
    EXPECT_EQ(symbol->Qry_Center(), from);
    EXPECT_FALSE(symbol->Qry_StyleHit(SPoint(), 0, 0));
  }
}

TEST_F(RSymbDrag, APlacementDragOfOneHundredUnitsGivesALargerSideOfTwoHundred) {
  const std::unique_ptr<kRSymb> symbol = Pair();
  EXPECT_EQ(Place(*symbol, SPoint(500, 500), SPoint(600, 500)), 2);
  EXPECT_EQ(Dim(*symbol, L"_width_"), 200);
  EXPECT_EQ(Dim(*symbol, L"_height_"), 100);
  EXPECT_EQ(symbol->Frame().Rect().centre, SPoint(500, 500));
}

TEST_F(RSymbDrag, AReleaseWithoutADragAnswersOneAndKeepsTheSize) {
  const std::unique_ptr<kRSymb> symbol = Pair();
  const std::wstring dims = symbol->Qry_DimensionText();
  EXPECT_EQ(Mouse(*symbol, event_mouse::kLeftDown, kLeft, SPoint(50, 50), SPoint(50, 50)), 0);
  // A move without the button does not start the drag.
  EXPECT_EQ(Mouse(*symbol, event_mouse::kMove, 0, SPoint(90, 50), SPoint(50, 50)), 0);
  EXPECT_EQ(Mouse(*symbol, event_mouse::kLeftUp, 0, SPoint(90, 50), SPoint(50, 50)), 1);
  EXPECT_EQ(symbol->Qry_DimensionText(), dims);
  EXPECT_FALSE(symbol->Qry_StyleHit(SPoint(), 0, 0));
}

// Members without an area: the square is kept instead of their proportions, and nothing is
// divided by their empty sides.
TEST_F(RSymbDrag, PlacingASymbolWithoutMembersDividesByNothing) {
  kRSymb empty;
  EXPECT_EQ(Place(empty, SPoint(10, 10), SPoint(110, 10)), 2);
  EXPECT_EQ(empty.Qry_DimensionText(), L"_height_=0;_width_=0;_rotation_=0.000000");
  EXPECT_FALSE(empty.Qry_StyleHit(SPoint(), 0, 0));
}

TEST_F(RSymbDrag, TheCursorWhilePlacedIsTheDragCursorThenTheAlternativeOne) {
  struct Case {
    const wchar_t* dragCursor;
    std::uint64_t before;
  } cases[] = {
      {L"", ids::cursors::kShapeMove},
      {L"4476", 4476},
      {L"#4476", 4476},
      // A cursor named by text waits for named cursors.
      {L"camera", ids::cursors::kShapeMove},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.dragCursor)));
    const std::unique_ptr<kRSymb> symbol = Pair();
    symbol->SetProperty(kRSymb::kPropDragCursor, c.dragCursor);
    context_.cursor = kEventContext::kArrowCursor;
    context_.cursorPriority = 0;
    Mouse(*symbol, event_mouse::kMove, 0, SPoint(5, 5), SPoint(5, 5));
    EXPECT_EQ(context_.cursor, c.before);
    EXPECT_EQ(context_.cursorPriority, 5);
    context_.cursor = kEventContext::kArrowCursor;
    context_.cursorPriority = 0;
    Mouse(*symbol, event_mouse::kMove, kLeft, SPoint(50, 5), SPoint(5, 5));
    EXPECT_EQ(context_.cursor, symbol->Qry_ShapeCursorAlt());
  }
  // A cursor of priority 5 or more stays.
  const std::unique_ptr<kRSymb> symbol = Pair();
  context_.cursor = ids::cursors::kCross;
  context_.cursorPriority = 5;
  Mouse(*symbol, event_mouse::kMove, 0, SPoint(5, 5), SPoint(5, 5));
  EXPECT_EQ(context_.cursor, ids::cursors::kCross);
}

class RSymbHandles : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    dc_.SaveMapping();
  }
  fw::ImageBuffer image_{64, 64};
  std::unique_ptr<fw::DeviceContext> device_ = fw::DeviceContext::ForImage(image_, 96);
  SDC dc_{*device_, kScale(), 1};
};

// A 998-unit square of weight 0 has a 1000-unit frame.
TEST_F(RSymbHandles, TheRotationHandleStandsFifteenPixelsRightOfTheFrame) {
  struct Case {
    const char* name;
    double luPerPixel;
    double turn;
    SPoint expected;
  } cases[] = {
      {"one unit a pixel", 1.0, 0.0, SPoint(2515, 300)},
      // 500 + 37.5 rounded up.
      {"2.5 units a pixel", 2.5, 0.0, SPoint(2538, 300)},
      {"quarter turn", 1.0, std::numbers::pi / 2, SPoint(2000, 815)},
      {"half turn", 1.0, std::numbers::pi, SPoint(1485, 300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<kRSymb> symbol = Symbol({kRect(SPoint(2000, 300), 998, 998, 0.0)});
    if (c.turn != 0.0) symbol->RotateAbout(c.turn, SPoint(2000, 300));
    dc_.luPerPixel = c.luPerPixel;
    const ksHandleCache* cache = symbol->GetStyle().EnsureHandleCache(*symbol, dc_);
    ASSERT_NE(cache, nullptr);
    ASSERT_NE(symbol->RotateHandlePoint(), nullptr);
    EXPECT_NEAR(symbol->RotateHandlePoint()->x, c.expected.x, 1);
    EXPECT_NEAR(symbol->RotateHandlePoint()->y, c.expected.y, 1);
    // Eight frame handles, then the round one with the rotation cursor.
    ASSERT_EQ(cache->Handles.size(), 9u);
    const CHandlePoint& round = *cache->Handles.back();
    EXPECT_NE(dynamic_cast<const CCircleHandlePoint*>(&round), nullptr);
    EXPECT_EQ(round.position, *symbol->RotateHandlePoint());
    EXPECT_EQ(round.cursorId, ids::cursors::kRotate);
    EXPECT_EQ(round.cursorPriority, 3);
  }
}

TEST_F(RSymbHandles, ASymbolThatDoesNotTurnHasOnlyItsFrameHandles) {
  kIcon icon;
  icon.CopyFrom(*Pair());
  const ksHandleCache* cache = icon.GetStyle().EnsureHandleCache(icon, dc_);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->Handles.size(), 8u);
  EXPECT_EQ(icon.RotateHandlePoint(), nullptr);
  // No handle under the point: no grab.
  EXPECT_EQ(icon.Qry_HandleGrab(SPoint(0, 0), &dc_), 0);
  EXPECT_FALSE(icon.Qry_IsTracking());
}

// The rotation cursor ships in the English library.
TEST(RSymbCursorTest, TheRotationCursorIsInTheLocaleLibrary) {
  test::EnvVar program("PYRELTA_PROGRAM_DIR", nullptr);
  kGlobals globals;
  globals.uiLocaleName = L"en-US";
  ASSERT_TRUE(globals.LoadResourceLibrary());
  const auto bytes =
      kGlobalLocale::FindResource(L"cursors", std::to_wstring(ids::cursors::kRotate));
  ASSERT_TRUE(bytes.has_value());
  // Reserved 0, type 2 (cursor), one image of 32 x 32, hot spot (15, 15).
  ASSERT_GE(bytes->size(), 14u);
  EXPECT_EQ((*bytes)[2], 2);
  EXPECT_EQ((*bytes)[4], 1);
  EXPECT_EQ((*bytes)[6], 32);
  EXPECT_EQ((*bytes)[7], 32);
  EXPECT_EQ((*bytes)[10], 15);
  EXPECT_EQ((*bytes)[12], 15);
}

}  // namespace
}  // namespace shapes_symbols_rsymb_drag_test
