// Lines through the layer's input, as the editor window sends it: each line tool draws its shape
// as one undoable action, and the handles of lines, arcs, chains and offset arcs drag as one
// undoable action each.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/style/Style.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnWrap.h"
#include "support/EditorRecorders.h"
#include "support/LayerMouseFixture.h"
#include "support/TempTree.h"

namespace shapes_linear_linear_tools_test {
namespace {

// Each test puts the layer into a known state, takes a snapshot with Bytes(), sends a command or
// mouse events, and then checks both the resulting outline and the history. Undo has to bring back
// the first snapshot and, in the table-driven tests of tools, commands and drags, Redo the one
// taken after the action. Lines that need to exist beforehand are put straight into the layer by
// AddSelected, while HandleAt turns a point of the outline into the place where the mouse must
// grab. The table-driven tests empty the layer and the history before each case, so a history
// count of one belongs to that case alone.
constexpr int kLeft = key_flags::kLeftButton;
constexpr int kImageSize = 400;

class LinearToolsTest : public test::LayerMouseFixture {
 protected:
  LinearToolsTest() : LayerMouseFixture(kImageSize) {}
  void SetUp() override {
    // Registration comes first, so that whatever the base set-up creates already finds the shape
    // classes registered.
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }

  // A full click without dragging: the pointer arrives with no button held, then presses and
  // releases on the same spot. The button flag is passed only with the press, and both points are
  // equal because the pointer never leaves the place of the press.
  void ClickAt(const SPoint& at) {
    Mouse(event_mouse::kMove, 0, at, at);
    Mouse(event_mouse::kLeftDown, kLeft, at, at);
    Mouse(event_mouse::kLeftUp, 0, at, at);
  }
  kLnWrap* LastLine() { return LastShape<kLnWrap>(); }
  // Puts a line into the layer directly, without a tool, and selects it so that commands and
  // handle drags have a target. The layer takes ownership and the returned pointer only observes.
  // After a command or drag the tests call LastLine() again before they read the outline.
  kLnWrap* AddSelected(std::unique_ptr<outlineFigure> outline) {
    auto line = std::make_unique<kLnWrap>(std::move(outline));
    line->GetStyle().SetLineColorRgb(0, 0);
    line->GetStyle().SetLineWeight(2);
    // Taken before the move below, which leaves the unique_ptr empty.
    kLnWrap* raw = line.get();
    layer_->AddShape(std::move(line), 0);
    layer_->Manager().Select(*raw);
    return raw;
  }
  // The device point of the handle whose anchor is the point.
  std::optional<SPoint> HandleAt(kLnWrap& line, const SPoint& anchor) {
    const ksHandleCache* cache = line.GetStyle().EnsureHandleCache(line, *dc_);
    if (cache == nullptr) return std::nullopt;
    for (const auto& handle : cache->Handles) {
      // The first handle within a distance of 1 wins, so a request for (150, 101) would still find
      // the handle anchored at (150, 100). The anchor identifies the handle, but the position is
      // what a drag has to start from.
      if (handle->anchor.Distance(anchor) <= 1.0) return handle->position;
    }
    return std::nullopt;
  }
};

// ---- Tools ----

TEST_F(LinearToolsTest, EachLineToolDrawsItsShapeAsOneUndoableAction) {
  // The dragged tools only pass over the corner, so it must not end up as either end of the line.
  // For the clicked tools it is a vertex of its own: three clicks give two segments with the
  // corner as vertex 1.
  const SPoint from(40, 60);
  const SPoint corner(200, 90);
  const SPoint to(300, 250);
  // The byClicks field chooses between clicking vertices and one press-drag-release stroke. The
  // extraFlags value is compared for equality, not as a mask, so a case has to name every extra
  // flag its tool sets.
  struct Case {
    const char* name;
    int command;
    const char* outlineClass;
    bool byClicks;
    std::uint32_t extraFlags;
    bool heads;
  } cases[] = {
      {"line", layer_cmd::kToolLine, "olLn", false, 0, false},
      {"arc", layer_cmd::kToolArc, "olArc", false, 0, false},
      {"dimension line", layer_cmd::kToolDimensionLine, "olArc", false, kLnWrap::kFlagDimensionLine,
       true},
      {"connected lines", layer_cmd::kToolConnectedLines, "olPolyArc", true, 0, false},
      {"highlighter", layer_cmd::kToolHighlighter, "olPolyArc", true, kLnWrap::kFlagHighlighter,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer_->Manager().DeleteAll();
    // Cleared after the deletion, so that anything the deletion might have recorded is not counted
    // as the tool's action.
    drawing_->History().Clear();
    const auto before = Bytes();
    // The picture before the tool starts. The rubber band must change it and the end of the stroke
    // must restore it exactly, so the finished line itself is not expected in these pixels.
    const std::vector<std::uint32_t> blank = Pixels();
    Command(c.command);
    ASSERT_NE(layer_->Qry_ToolShape(), nullptr);
    if (c.byClicks) {
      for (const SPoint& at : {from, corner}) ClickAt(at);
      Mouse(event_mouse::kMove, 0, to, to);
      // The rubber band follows the pointer.
      EXPECT_NE(Pixels(), blank);
      ClickAt(to);
      // Clicks only add vertices; the release of the right button is what finishes the chain.
      Mouse(event_mouse::kRightUp, 0, to, to);
    } else {
      Mouse(event_mouse::kLeftDown, kLeft, from, from);
      // The last argument stays at the press point for the whole stroke while the pointer moves
      // on.
      Mouse(event_mouse::kMove, kLeft, corner, from);
      EXPECT_NE(Pixels(), blank);
      Mouse(event_mouse::kMove, kLeft, to, from);
      Mouse(event_mouse::kLeftUp, 0, to, from);
    }
    // The finished stroke took its rubber band away.
    EXPECT_EQ(Pixels(), blank);
    EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
    EXPECT_EQ(drawing_->History().Qry_Count(), 1u);
    kLnWrap* line = LastLine();
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->Outline().GetRuntimeClass()->name, c.outlineClass);
    EXPECT_EQ(line->Outline().Qry_StartPoint(), from);
    EXPECT_EQ(line->Outline().Qry_EndPoint(), to);
    EXPECT_EQ(line->ExtraFlags(), c.extraFlags);
    EXPECT_EQ(line->Qry_HasEndFlag(), c.heads);
    if (c.byClicks) {
      // The cast to a reference throws if the outline is of another class, because the class name
      // check above reports a mismatch without stopping the test.
      const auto& chain = dynamic_cast<const olPolyArc&>(line->Outline());
      EXPECT_EQ(chain.Qry_SegmentCount(), 2);
      EXPECT_EQ(chain.Qry_Vertex(1), corner);
    }
    // The highlighter shares its outline class with the connected lines, so its colour and weight
    // are checked as well as its flag.
    if (c.extraFlags == kLnWrap::kFlagHighlighter) {
      viColor color;
      ASSERT_TRUE(line->GetStyle().Qry_LineColor(color));
      EXPECT_EQ(color.Color, 0xFFFF);
      EXPECT_EQ(line->GetStyle().LineWeightLu, 6);
    }
    if (c.heads) {
      // The heads were built for the drawn line.
      EXPECT_FALSE(line->Terminator().Qry_Figures().empty());
      EXPECT_TRUE(line->Qry_ShowsDimension());
    }
    const auto after = Bytes();
    Undo();
    EXPECT_EQ(Bytes(), before);
    Redo();
    EXPECT_EQ(Bytes(), after);
  }
}

TEST_F(LinearToolsTest, ChoosingTheRunningLineToolAgainEndsIt) {
  for (int command : {layer_cmd::kToolLine, layer_cmd::kToolArc, layer_cmd::kToolConnectedLines,
                      layer_cmd::kToolDimensionLine}) {
    SCOPED_TRACE(command);
    // Every pass leaves no tool running, so this first command starts a tool and the second one
    // ends it.
    Command(command);
    ASSERT_NE(layer_->Qry_ToolShape(), nullptr);
    Command(command);
    EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  }
  // The highlighter is a connected line: it ends the connected-lines tool.
  Command(layer_cmd::kToolConnectedLines);
  Command(layer_cmd::kToolHighlighter);
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
}

// ---- Commands of the selected line ----

std::unique_ptr<outlineFigure> TestChain() {
  // Three points make two segments that meet at (150, 200), which gives the commands below both a
  // segment to split and a vertex to merge.
  SPointArray points;
  for (const SPoint& p : {SPoint(50, 50), SPoint(150, 200), SPoint(300, 80)}) points.Add(p);
  return std::make_unique<olPolyArc>(points);
}

TEST_F(LinearToolsTest, EachCommandOfTheSelectedLineIsOneUndoableAction) {
  // Only split and merge depend on the point. (100, 125) is the middle of the chain's first
  // segment, from (50, 50) to (150, 200), and (150, 200) is the vertex between the two segments.
  struct Case {
    const char* name;
    int command;
    SPoint point;
  } cases[] = {
      {"line", 33243, {}},
      {"arc", 33240, {}},
      {"multiple arc", 33245, {}},
      {"offset arc", 33244, {}},
      {"mirror", 33353, {}},
      {"close", 33282, {}},
      {"duplicate", 33260, {}},
      {"split", 40080, SPoint(100, 125)},
      {"merge", 40081, SPoint(150, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer_->Manager().DeleteAll();
    drawing_->History().Clear();
    // Added after the history was cleared, yet the count below is still one: adding a shape
    // directly to the layer must not count as an action.
    AddSelected(TestChain());
    const auto before = Bytes();
    Command(c.command, c.point);
    EXPECT_EQ(drawing_->History().Qry_Count(), 1u);
    const auto after = Bytes();
    // Without this check, a command that records an action but changes nothing would pass the undo
    // and redo comparisons.
    EXPECT_NE(after, before);
    Undo();
    EXPECT_EQ(Bytes(), before);
    Redo();
    EXPECT_EQ(Bytes(), after);
  }
}

TEST_F(LinearToolsTest, TheRightButtonsSplitItemSplitsWhereTheMenuOpened) {
  kLnWrap* line = AddSelected(
      std::make_unique<olArc>(SPoint(50, 100), SPoint(250, 100), olArc::kStraight, SPoint(0, 0)));
  const std::optional<SPoint> handle = HandleAt(*line, SPoint(150, 100));
  ASSERT_TRUE(handle.has_value());
  Mouse(event_mouse::kRightUp, 0, *handle, *handle);
  EXPECT_EQ(context_.popupMenu, kLnWrap::kLineMenu);
  // Asserted rather than expected, because the next lines index the first item.
  ASSERT_EQ(context_.popupItems.size(), 1u);
  EXPECT_EQ(context_.popupItems[0].commandId, 40080u);
  const auto before = Bytes();
  // Sends the item back with the point recorded when the menu opened, so the split happens there
  // and not at some later pointer position.
  Command(static_cast<int>(context_.popupItems[0].commandId), context_.popupPoint);
  line = LastLine();
  // The split replaces the single arc by a chain, so the outline is fetched anew and its class
  // tested; the cast gives null for any other class.
  const auto* chain = dynamic_cast<const olPolyArc*>(&line->Outline());
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->Qry_SegmentCount(), 2);
  Undo();
  EXPECT_EQ(Bytes(), before);
}

// ---- Handle drags ----

TEST_F(LinearToolsTest, HandleDragsAreOneUndoableActionEach) {
  struct Case {
    const char* name;
    // A function rather than a ready outline, so that each case builds its own and hands over
    // ownership.
    std::unique_ptr<outlineFigure> (*outline)();
    SPoint anchor;
    SPoint to;
  } cases[] = {
      {"line's end",
       []() -> std::unique_ptr<outlineFigure> {
         return std::make_unique<olLn>(SPoint(50, 50), SPoint(250, 120));
       },
       SPoint(250, 120), SPoint(300, 200)},
      {"arc's middle",
       []() -> std::unique_ptr<outlineFigure> {
         return std::make_unique<olArc>(SPoint(50, 100), SPoint(250, 100), olArc::kStraight,
                                        SPoint(0, 0));
       },
       SPoint(150, 100), SPoint(150, 160)},
      {"chain's vertex",
       []() -> std::unique_ptr<outlineFigure> {
         SPointArray points;
         for (const SPoint& p : {SPoint(50, 50), SPoint(150, 200), SPoint(300, 80)}) points.Add(p);
         return std::make_unique<olPolyArc>(points);
       },
       SPoint(150, 200), SPoint(180, 260)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer_->Manager().DeleteAll();
    drawing_->History().Clear();
    kLnWrap* line = AddSelected(c.outline());
    // A copy of the line's own state, kept apart from the drawing's bytes: it shows that the drag
    // changed this shape.
    const std::vector<std::uint8_t> outlineBefore = *kShape::CaptureState(*line);
    const auto before = Bytes();
    const std::optional<SPoint> handle = HandleAt(*line, c.anchor);
    ASSERT_TRUE(handle.has_value());
    Drag(*handle, c.to);
    // Asked of the line that was grabbed, before it is fetched again: the release must have ended
    // the tracking.
    EXPECT_FALSE(line->Qry_IsTracking());
    EXPECT_EQ(drawing_->History().Qry_Count(), 1u);
    line = LastLine();
    ASSERT_NE(line, nullptr);
    EXPECT_NE(*kShape::CaptureState(*line), outlineBefore);
    const auto after = Bytes();
    Undo();
    EXPECT_EQ(Bytes(), before);
    Redo();
    EXPECT_EQ(Bytes(), after);
  }
}

TEST_F(LinearToolsTest, DraggingTheLinesEndMovesOnlyThatEnd) {
  kLnWrap* line = AddSelected(std::make_unique<olLn>(SPoint(50, 50), SPoint(250, 120)));
  const std::optional<SPoint> handle = HandleAt(*line, SPoint(250, 120));
  ASSERT_TRUE(handle.has_value());
  Drag(*handle, SPoint(300, 200));
  line = LastLine();
  EXPECT_EQ(line->Outline().Qry_StartPoint(), SPoint(50, 50));
  EXPECT_EQ(line->Outline().Qry_EndPoint(), SPoint(300, 200));
}

TEST_F(LinearToolsTest, DraggingAnArcsMiddleBendsIt) {
  kLnWrap* line = AddSelected(
      std::make_unique<olArc>(SPoint(50, 100), SPoint(250, 100), olArc::kStraight, SPoint(0, 0)));
  const std::optional<SPoint> handle = HandleAt(*line, SPoint(150, 100));
  ASSERT_TRUE(handle.has_value());
  Drag(*handle, SPoint(150, 160));
  line = LastLine();
  EXPECT_FALSE(line->Outline().Qry_IsStraight());
  EXPECT_EQ(line->Outline().Qry_StartPoint(), SPoint(50, 100));
  EXPECT_EQ(line->Outline().Qry_EndPoint(), SPoint(250, 100));
  // The chord stays at y 100 while the middle rises to the drop point's 160, with a tolerance of
  // 2.
  EXPECT_NEAR(line->Outline().Qry_MidPoint().y, 160, 2);
}

TEST_F(LinearToolsTest, TheOffsetArcsArrowHandlesDragAsOneActionEach) {
  const olArc base(SPoint(20, 150), SPoint(380, 150), olArc::kStraight, SPoint(0, 0));
  for (int which : {0, 1}) {
    SCOPED_TRACE(which);
    layer_->Manager().DeleteAll();
    drawing_->History().Clear();
    kLnWrap* line = AddSelected(std::make_unique<olOffsetArc>(
        base, 20.0, olOffsetArc::kDefaultRatio, olOffsetArc::kDefaultPosition));
    const auto& shift = dynamic_cast<const olOffsetArc&>(line->Outline());
    // These values are copied before the drag, since the outline they come from may change or be
    // replaced by it.
    const SPoint anchor = shift.Qry_ShiftHandlePoint(which);
    const SPoint start = shift.Qry_StartPoint();
    const SPoint end = shift.Qry_EndPoint();
    const double offset = shift.Qry_Offset();
    const auto before = Bytes();
    const std::optional<SPoint> handle = HandleAt(*line, anchor);
    ASSERT_TRUE(handle.has_value());
    // Moves straight up or down from the grabbed position, so only the 15 units in y can alter the
    // offset.
    Drag(*handle, SPoint(handle->x, handle->y + 15));
    EXPECT_EQ(drawing_->History().Qry_Count(), 1u);
    line = LastLine();
    const auto& moved = dynamic_cast<const olOffsetArc&>(line->Outline());
    EXPECT_NE(moved.Qry_Offset(), offset);
    // Handle 7 keeps the path's end, handle 8 its start.
    if (which == 0) {
      EXPECT_EQ(moved.Qry_EndPoint(), end);
    } else {
      EXPECT_EQ(moved.Qry_StartPoint(), start);
    }
    Undo();
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(LinearToolsTest, AMirroredChainsVertexDragMovesItsPartnerToo) {
  SPointArray points;
  for (const SPoint& p : {SPoint(50, 50), SPoint(100, 150), SPoint(150, 100)}) points.Add(p);
  kLnWrap* line = AddSelected(std::make_unique<olPolyArc>(points));
  line->SetFlags(line->GetFlags() | kLnWrap::kFlagMirroredChain);
  // Completes the chain about its last point: three points become five and two segments become
  // four, so vertex 1 at (100, 150) is paired with vertex 3 at (200, 150).
  dynamic_cast<olPolyArc&>(line->Outline()).MirrorExtend();
  // The mirror of (100, 150) about x = 150 is (200, 150).
  const std::optional<SPoint> handle = HandleAt(*line, SPoint(100, 150));
  ASSERT_TRUE(handle.has_value());
  Drag(*handle, SPoint(90, 190));
  line = LastLine();
  const auto& chain = dynamic_cast<const olPolyArc&>(line->Outline());
  // Vertex 3 exists only in the extended chain, so the count must hold before it is read.
  ASSERT_EQ(chain.Qry_SegmentCount(), 4);
  EXPECT_EQ(chain.Qry_Vertex(1), SPoint(90, 190));
  // The axis stays at x = 150, so the partner of x = 90 lies at 2 * 150 - 90 = 210, with the same
  // y.
  EXPECT_EQ(chain.Qry_Vertex(3), SPoint(210, 190));
}

}  // namespace
}  // namespace shapes_linear_linear_tools_test
