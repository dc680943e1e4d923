// Placed symbols through the layer's input, as the editor window sends it: a two-member symbol
// placed by drag-to-size, a resize by each frame handle, a turn by the rotation handle and a
// move are one undoable action each, whose undo and redo give the drawing's bytes back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "model/drawing/Drawing.h"
#include "model/cmd/Event.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "resources/CursorIds.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/RSymb.h"
#include "support/LayerMouseFixture.h"
#include "support/SPointPrint.h"

namespace shapes_symbols_rsymb_drag_script_test {
namespace {

constexpr int kImageSize = 600;
constexpr double kPi = std::numbers::pi;

// Two 200 x 200 squares two units apart: members 406 by 202, centred at (0, 0).
std::unique_ptr<kRSymb> Pair() {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(std::make_unique<kCfWrap>(SPoint(-101, 0), 200, 200));
  shapes.push_back(std::make_unique<kCfWrap>(SPoint(101, 0), 200, 200));
  // Their own line weight: the drawing's does not widen their outlines when they are added.
  // Red outlines: their XOR feedback shows on the white image.
  for (const auto& shape : shapes) {
    shape->GetStyle().SetLineColorRgb(0x0000FF, 0);
    shape->GetStyle().SetLineWeight(0);
  }
  return std::make_unique<kRSymb>(shapes);
}

// The point d units from the centre toward p.
SPoint Toward(const SPoint& centre, const SPoint& p, double d) {
  const double dx = static_cast<double>(p.x) - centre.x;
  const double dy = static_cast<double>(p.y) - centre.y;
  const double length = std::hypot(dx, dy);
  return SPoint(static_cast<std::int32_t>(std::lround(p.x + d * dx / length)),
                static_cast<std::int32_t>(std::lround(p.y + d * dy / length)));
}

class RSymbDragScriptTest : public test::LayerMouseFixture {
 protected:
  RSymbDragScriptTest() : LayerMouseFixture(kImageSize) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }
  kRSymb* LastSymbol() { return LastShape<kRSymb>(); }
  // The pair halved, centred at (300, 300) and selected.
  kRSymb* AddSelectedSymbol() {
    std::unique_ptr<kRSymb> symbol = Pair();
    symbol->Scale(0.5);
    symbol->MoveCenterTo(SPoint(300, 300));
    kRSymb* raw = symbol.get();
    layer_->AddShape(std::move(symbol), 0);
    layer_->Manager().Select(*raw);
    return raw;
  }
  const ksHandleCache& Handles(kRSymb& symbol) {
    const ksHandleCache* cache = symbol.GetStyle().EnsureHandleCache(symbol, *dc_);
    EXPECT_NE(cache, nullptr);
    return *cache;
  }
};

TEST_F(RSymbDragScriptTest, ATwoMemberSymbolIsPlacedByDragToSizeAsOneUndoableAction) {
  const auto before = Bytes();
  const std::size_t actions = Actions();
  const std::vector<std::uint32_t> blank = Pixels();
  layer_->SetActiveTool(Pair(), 1);
  const SPoint from(300, 300);
  const SPoint to(400, 300);
  Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, from, from);
  Mouse(event_mouse::kMove, key_flags::kLeftButton, SPoint(350, 300), from);
  // The symbol follows the pointer as XOR feedback, sized to the drag so far.
  EXPECT_NE(Pixels(), blank);
  Mouse(event_mouse::kMove, key_flags::kLeftButton, to, from);
  EXPECT_NE(Pixels(), blank);
  Mouse(event_mouse::kLeftUp, 0, to, from);
  // The release took the feedback away and placed the symbol.
  EXPECT_EQ(Pixels(), blank);
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  kRSymb* symbol = LastSymbol();
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Members().GetCount(), 2u);
  // Twice the drag along the larger side, the members' proportions, centred on the press.
  const kRect& frame = symbol->Frame().Rect();
  EXPECT_EQ(frame.width, 200);
  EXPECT_EQ(frame.height, 100);
  EXPECT_EQ(frame.centre, from);
  EXPECT_FALSE(symbol->Qry_StyleHit(SPoint(), 0, 0));
  // Line widths are not rescaled while the symbol is placed.
  EXPECT_TRUE(symbol->Qry_Property(kRSymb::kPropLineWidthMemory).empty());
  ExpectOneUndoableAction(before, actions);
}

// A symbol of the library: its drawing's "Symbol" layer holds the two squares; the drawing's
// AddSymbol makes the placed symbol the layer then places by drag-to-size.
TEST_F(RSymbDragScriptTest, ATwoMemberLibrarySymbolIsPlacedByDragToSizeAsOneUndoableAction) {
  kDrawing library(L"pair", scale_);
  kLayer* definition = library.AddLayer(std::wstring(L"Symbol"));
  std::unique_ptr<kRSymb> pair = Pair();
  for (const auto& member : pair->Members().Members()) {
    definition->AddShape(member->Clone(nullptr), 0);
  }
  std::unique_ptr<kShape> made = library.AddSymbol(scale_);
  ASSERT_NE(dynamic_cast<kRSymb*>(made.get()), nullptr);
  const auto before = Bytes();
  const std::size_t actions = Actions();
  layer_->SetActiveTool(std::move(made), 1);
  const SPoint from(300, 300);
  const SPoint to(400, 300);
  Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, from, from);
  Mouse(event_mouse::kMove, key_flags::kLeftButton, SPoint(350, 300), from);
  Mouse(event_mouse::kMove, key_flags::kLeftButton, to, from);
  Mouse(event_mouse::kLeftUp, 0, to, from);
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  kRSymb* symbol = LastSymbol();
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Members().GetCount(), 2u);
  const kRect& frame = symbol->Frame().Rect();
  EXPECT_EQ(frame.centre, from);
  EXPECT_NEAR(frame.width, 200, 2);
  ExpectOneUndoableAction(before, actions);
}

TEST_F(RSymbDragScriptTest, AReleaseWithoutADragPlacesNothing) {
  const auto before = Bytes();
  layer_->SetActiveTool(Pair(), 1);
  Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, SPoint(300, 300), SPoint(300, 300));
  Mouse(event_mouse::kLeftUp, 0, SPoint(300, 300), SPoint(300, 300));
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  EXPECT_EQ(Actions(), 0u);
  EXPECT_EQ(Bytes(), before);
}

// Handle 2k is corner k of the frame, handle 2k + 1 the middle of side k (corner k to k + 1):
// a drag on either keeps corner (k + 2) mod 4, for an upright and a turned symbol.
TEST_F(RSymbDragScriptTest, AResizeByAHandleKeepsTheOppositeCornerAsOneUndoableAction) {
  // The history counts an undone action until a new one replaces it.
  std::size_t undone = 0;
  for (const double turn : {0.0, kPi / 6}) {
    kRSymb* symbol = AddSelectedSymbol();
    if (turn != 0.0) symbol->RotateAbout(turn, SPoint(300, 300));
    for (std::size_t h = 0; h < 8; ++h) {
      SCOPED_TRACE(testing::Message() << "turn " << turn << ", handle " << h);
      symbol = LastSymbol();
      ASSERT_NE(symbol, nullptr);
      const auto before = Bytes();
      const std::size_t actions = Actions() - undone;
      const kRect old = symbol->Frame().Rect();
      const std::size_t kept = (h / 2 + 2) % 4;
      const SPoint grip = Handles(*symbol).Handles[h]->position;
      Drag(grip, Toward(old.centre, grip, 40.0));
      symbol = LastSymbol();
      ASSERT_NE(symbol, nullptr);
      EXPECT_FALSE(symbol->Qry_IsTracking());
      const kRect& now = symbol->Frame().Rect();
      EXPECT_NEAR(now.corners[kept].x, old.corners[kept].x, 1);
      EXPECT_NEAR(now.corners[kept].y, old.corners[kept].y, 1);
      EXPECT_NEAR(now.rotation, old.rotation, 0.01);
      EXPECT_GT(std::int64_t{now.width} * now.height, std::int64_t{old.width} * old.height);
      // The line widths follow the area; the undo takes their reference back too.
      EXPECT_FALSE(symbol->Qry_Property(kRSymb::kPropLineWidthMemory).empty());
      ExpectOneUndoableAction(before, actions);
      // Back to the symbol before the drag for the next handle.
      Undo();
      undone = 1;
    }
    layer_->Manager().DeselectAll(context_);
  }
}

TEST_F(RSymbDragScriptTest, ACornerDragOfNumberZeroKeepsCornerTwo) {
  kRSymb* symbol = AddSelectedSymbol();
  const kRect old = symbol->Frame().Rect();
  // Corner 0 is the top left: dragged 50 units left, the frame grows to the left and up.
  const SPoint grip = Handles(*symbol).Handles[0]->position;
  Drag(grip, SPoint(grip.x - 50, grip.y));
  symbol = LastSymbol();
  ASSERT_NE(symbol, nullptr);
  const kRect& now = symbol->Frame().Rect();
  EXPECT_NEAR(now.corners[2].x, old.corners[2].x, 1);
  EXPECT_NEAR(now.corners[2].y, old.corners[2].y, 1);
  EXPECT_LT(now.corners[0].x, old.corners[0].x - 40);
  EXPECT_GT(now.corners[0].y, old.corners[0].y);
}

TEST_F(RSymbDragScriptTest, TheRotationHandleTurnsTheSymbolSnappingToQuarterTurns) {
  kRSymb* symbol = AddSelectedSymbol();
  const SPoint centre = symbol->Frame().Rect().centre;
  static_cast<void>(Handles(*symbol));
  ASSERT_NE(symbol->RotateHandlePoint(), nullptr);
  const SPoint handle = *symbol->RotateHandlePoint();
  // Beside the right edge: half the width and 15 pixels (one unit each), rounded up.
  const std::int32_t width = symbol->Frame().Rect().width;
  EXPECT_EQ(handle, SPoint(centre.x + (width + 1) / 2 + 15, centre.y));
  // Over the handle the pointer shows the rotation cursor.
  event_mouse over(&context_, event_mouse::kMove, 0, handle, handle);
  EXPECT_EQ(symbol->Qry_HandleCursor(over, context_), 1);
  EXPECT_EQ(context_.cursor, ids::cursors::kRotate);
  EXPECT_EQ(context_.cursorPriority, 3);
  struct Case {
    const char* name;
    SPoint to;
    double rotation;
  } cases[] = {
      // 2 degrees short of a quarter turn: within the snap tolerance of 3 degrees.
      {"near a quarter turn", SPoint(centre.x + 5, centre.y + 150), kPi / 2},
      // 45 degrees counter-clockwise stays as it is.
      {"an eighth turn", SPoint(centre.x + 100, centre.y + 100), kPi / 4},
  };
  std::size_t undone = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    symbol = LastSymbol();
    ASSERT_NE(symbol, nullptr);
    const auto before = Bytes();
    const std::size_t actions = Actions() - undone;
    static_cast<void>(Handles(*symbol));
    ASSERT_NE(symbol->RotateHandlePoint(), nullptr);
    Drag(*symbol->RotateHandlePoint(), c.to);
    symbol = LastSymbol();
    ASSERT_NE(symbol, nullptr);
    EXPECT_NEAR(symbol->Frame().Rect().rotation, c.rotation, 0.005);
    EXPECT_NEAR(symbol->Frame().Rect().centre.x, centre.x, 1);
    EXPECT_NEAR(symbol->Frame().Rect().centre.y, centre.y, 1);
    ExpectOneUndoableAction(before, actions);
    // The undo gives the old turn back.
    Undo();
    undone = 1;
    EXPECT_NEAR(LastSymbol()->Frame().Rect().rotation, 0.0, 1e-9);
  }
}

TEST_F(RSymbDragScriptTest, ADragOfTheSymbolMovesItAsOneUndoableAction) {
  kRSymb* symbol = AddSelectedSymbol();
  const auto before = Bytes();
  const std::size_t actions = Actions();
  const kRect old = symbol->Frame().Rect();
  // On the right square's left edge, away from the handles.
  const SPoint from(old.centre.x + 1, old.centre.y + 20);
  ASSERT_TRUE(symbol->Qry_HitOutline(from, context_.Qry_HitTolerance()));
  Drag(from, SPoint(from.x + 80, from.y - 60));
  symbol = LastSymbol();
  ASSERT_NE(symbol, nullptr);
  EXPECT_FALSE(symbol->Qry_IsTracking());
  const kRect& now = symbol->Frame().Rect();
  EXPECT_EQ(now.width, old.width);
  EXPECT_EQ(now.height, old.height);
  // The layer starts the drag at the first move, a quarter of the way.
  EXPECT_EQ(now.centre.x - old.centre.x, 60);
  EXPECT_EQ(now.centre.y - old.centre.y, -45);
  ExpectOneUndoableAction(before, actions);
}

}  // namespace
}  // namespace shapes_symbols_rsymb_drag_script_test
