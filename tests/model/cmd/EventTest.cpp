// Tests of the editor events and their context: snapping, hit tolerance, invalidation, the
// context's outputs and parent resources, and the selection set.
#include "model/cmd/Event.h"
#include "model/cmd/MultShapePath.h"
#include "model/figure/CfCirc.h"
#include "model/shape/CfWrap.h"
#include "model/style/ViColor.h"
#include "model/shape/TouchScreen.h"
#include "EditorFixture.h"

namespace model_cmd_event_test {
namespace {

using EventTest = EditorTest;

event_mouse Mouse(kEventContext& context, const SPoint& point) {
  return event_mouse(&context, 0, 0, point, point);
}

// An axis locks when the point is under 4 pixels from it, or when the direction from the anchor is
// within 2 degrees of it. At (104, 0) the offset is 4 over 500, about 0.5 degrees, and x snaps; at
// (104, 450) it is 4 over 50, about 4.6 degrees, and nothing does.
TEST_F(EventTest, SnapToAxisByDistanceAndDirection) {
  struct Case {
    const char* name;
    SPoint point;
    SPoint expected;
    // Set when x was taken from the anchor, which lines the point up vertically; y then keeps its
    // value unless it locks too.
    int xLocked;
    int yLocked;
  } cases[] = {
      // The anchor is (100, 500); one logical unit is one device pixel.
      {"3 px left", {97, 0}, {100, 0}, 1, 0},
      {"3 px right", {103, 0}, {100, 0}, 1, 0},
      {"4 px right, off vertical", {104, 450}, {104, 450}, 0, 0},
      {"4 px right, within 2 degrees of vertical", {104, 0}, {100, 0}, 1, 0},
      {"3 px below", {0, 497}, {0, 500}, 0, 1},
      {"far off, within 2 degrees of horizontal", {-1000, 520}, {-1000, 500}, 0, 1},
      {"on the anchor", {100, 500}, {100, 500}, 1, 1},
  };
  for (const Case& c : cases) {
    event_mouse event = Mouse(context_, c.point);
    event.SnapToAxis(SPoint(100, 500));
    EXPECT_EQ(event.point, c.expected) << c.name;
    EXPECT_EQ(event.xLocked, c.xLocked) << c.name;
    EXPECT_EQ(event.yLocked, c.yLocked) << c.name;
  }
}

// Each axis locks once. The second anchor is only 1 pixel away in x, but x already holds 100. The
// third is far off in x and 2 pixels away in y, so it fixes y at 2, and the fourth finds both axes
// taken.
TEST_F(EventTest, AnAxisLocksOnTheFirstAnchorOnly) {
  event_mouse event = Mouse(context_, SPoint(102, 0));
  event.SnapToAxis(SPoint(100, 500));
  ASSERT_EQ(event.point, SPoint(100, 0));
  event.SnapToAxis(SPoint(101, -300));  // x is taken; y is far
  EXPECT_EQ(event.point, SPoint(100, 0));
  event.SnapToAxis(SPoint(-900, 2));  // y locks here
  EXPECT_EQ(event.point, SPoint(100, 2));
  EXPECT_EQ(event.yLocked, 1);
  event.SnapToAxis(SPoint(-900, 1));
  EXPECT_EQ(event.point, SPoint(100, 2));
}

// Both distances must be below 4 pixels: (203, 303) is 3 off on each axis and snaps, while (204,
// 300) fails on x alone although y matches exactly.
TEST_F(EventTest, SnapToPointNeedsBothAxesUnderFourPixelsAndNoLock) {
  struct Case {
    SPoint point;
    int snapped;
  } cases[] = {{{203, 303}, 1}, {{197, 297}, 1}, {{204, 300}, 0}, {{200, 296}, 0}};
  for (const Case& c : cases) {
    event_mouse event = Mouse(context_, c.point);
    EXPECT_EQ(event.SnapToPoint(SPoint(200, 300)), c.snapped);
    EXPECT_EQ(event.point, c.snapped ? SPoint(200, 300) : c.point);
    EXPECT_EQ(event.xLocked, c.snapped);
  }
  // One locked axis rules out the whole snap, even at 1 pixel's distance, because snapping to a
  // point would have to move both coordinates.
  event_mouse locked = Mouse(context_, SPoint(201, 301));
  locked.yLocked = 1;
  EXPECT_EQ(locked.SnapToPoint(SPoint(200, 300)), 0);
  EXPECT_EQ(locked.point, SPoint(201, 301));
}

// With 15 units a pixel, 30 units are 2 pixels and 75 units are 5.
TEST_F(EventTest, SnapDistancesAreDevicePixels) {
  MapPixels(15);
  event_mouse near = Mouse(context_, SPoint(1030, 0));  // 2 px
  near.SnapToAxis(SPoint(1000, 9000));
  EXPECT_EQ(near.point.x, 1000);
  // The point lies 1000 units below the anchor, so its direction is about 4.3 degrees off
  // vertical. That keeps the 2 degree rule out, and the 5 pixels alone decide.
  event_mouse far = Mouse(context_, SPoint(1075, 8000));  // 5 px, 67 px below
  far.SnapToAxis(SPoint(1000, 9000));
  EXPECT_EQ(far.point.x, 1075);
}

// The tolerance is returned in logical units, so it grows with the mapping: 3 pixels at 10 units a
// pixel are 30.
TEST_F(EventTest, HitToleranceIsThreePixelsOrTwelveInTouchMode) {
  ResetTouchScreenMode();
  EXPECT_DOUBLE_EQ(context_.Qry_HitTolerance(), 3.0);
  MapPixels(10);
  EXPECT_DOUBLE_EQ(context_.Qry_HitTolerance(), 30.0);
  MapPixels(1);
  // The order matters: the profile is put in place, the settings are built from it, and only then
  // is the touch mode reset, so that the next query answers from the new file.
  fw::Profile::SetPath(tree_.WriteFile("touch.ini", "[TouchScreen]\nOverrideTouchScreen=1\n"));
  settings_ = std::make_unique<CKVSettings>();
  ResetTouchScreenMode();
  EXPECT_DOUBLE_EQ(context_.Qry_HitTolerance(), 12.0);
  ResetTouchScreenMode();
}

// The fifteen pixels are the radius: 15 x 10 units a pixel = 150. The marker is handed over
// through the context's feedback, which owns it.
TEST_F(EventTest, SnapMarkerIsACyanCircleOfFifteenPixels) {
  MapPixels(10);
  context_.ShowSnapMarker(SPoint(100, 200));
  auto* marker = dynamic_cast<kCfWrap*>(context_.feedback.get());
  ASSERT_NE(marker, nullptr);
  const auto* circle = dynamic_cast<const cfCirc*>(marker->Figure());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->Qry_CenterPoint(), SPoint(100, 200));
  EXPECT_EQ(circle->Qry_Radius(), 150);
  viColor colour;
  ASSERT_TRUE(marker->GetStyle().Qry_LineColor(colour));
  // Red is in the low byte of a colour, so 0xFFFF00 is full blue and green, which makes cyan.
  EXPECT_EQ(colour.Color, 0xFFFF00);
  // A pending marker stays.
  context_.ShowSnapMarker(SPoint(0, 0));
  EXPECT_EQ(context_.feedback.get(), marker);
  MapPixels(1);
}

// The result is in device pixels with y down, so the logical top of 50 becomes -50 and the margin
// of 28 is taken off the top and added to the bottom.
TEST_F(EventTest, InvalidatingARectRepaintsTwentyEightPixelsBeyondEachEdge) {
  context_.InvalidateLogicalRect(LRect{10, 50, 40, 20});
  ASSERT_EQ(window_.invalidated.size(), 1u);
  const fw::Rect r = window_.invalidated.front();
  EXPECT_EQ(r.left, 10 - 28);
  EXPECT_EQ(r.right, 40 + 28);
  EXPECT_EQ(r.top, -50 - 28);
  EXPECT_EQ(r.bottom, -20 + 28);
  kEventContext windowless;
  windowless.InvalidateLogicalRect(LRect{0, 1, 1, 0});  // nothing to repaint, no failure
}

// A batch repaints once: the rect that covers the rects each invalidation would have given, or
// the whole window when the mapping changed meanwhile; nested batches close with the outer one.
TEST_F(EventTest, ABatchRepaintsTheRectCoveringAllItsRectsOnce) {
  const LRect rects[] = {{10, 50, 40, 20}, {-300, 10, -200, -5}, {0, 400, 5, 390}};
  std::vector<fw::Rect> single;
  // Sent one by one first, to learn what each would repaint without a batch. The swap below also
  // empties the window's list, so the batch starts from nothing.
  for (const LRect& rect : rects) context_.InvalidateLogicalRect(rect);
  single.swap(window_.invalidated);
  {
    // The repaint comes when the batch is destroyed, so the braces are part of the test and the
    // checks on the window stand after them.
    kEventContext::InvalidationBatch batch(context_);
    {
      kEventContext::InvalidationBatch inner(context_);
      context_.InvalidateLogicalRect(rects[0]);
    }
    context_.InvalidateLogicalRect(rects[1]);
    context_.InvalidateLogicalRect(rects[2]);
    // The inner batch has already closed here and must not have repainted; only the outer one
    // does.
    EXPECT_TRUE(window_.invalidated.empty());
  }
  ASSERT_EQ(window_.invalidated.size(), 1u);
  const fw::Rect r = window_.invalidated.front();
  for (const fw::Rect& each : single) {
    EXPECT_LE(r.left, each.left);
    EXPECT_LE(r.top, each.top);
    EXPECT_GE(r.right, each.right);
    EXPECT_GE(r.bottom, each.bottom);
  }
  // Left comes from the second rect, right from the first and top from the third. Bottom is again
  // the second's, whose logical -5 becomes device 5.
  EXPECT_EQ(r.left, -300 - 28);
  EXPECT_EQ(r.right, 40 + 28);
  EXPECT_EQ(r.top, -400 - 28);
  EXPECT_EQ(r.bottom, 5 + 28);

  window_.invalidated.clear();
  const int fullRepaints = window_.fullRepaints;
  {
    // The first rect is turned into pixels at one unit a pixel and the second at ten. Their union
    // would not describe one view, so the batch asks for a full repaint and sends no rect.
    kEventContext::InvalidationBatch batch(context_);
    context_.InvalidateLogicalRect(rects[0]);
    MapPixels(10);
    context_.InvalidateLogicalRect(rects[1]);
  }
  EXPECT_TRUE(window_.invalidated.empty());
  EXPECT_EQ(window_.fullRepaints, fullRepaints + 1);
  MapPixels(1);
}

TEST_F(EventTest, ResettingOutputsKeepsPointPathFeedbackAndFlags) {
  context_.OfferCursor(4117, 5);
  context_.popupMenu = 2553;
  context_.popupPoint = SPoint(3, 4);
  context_.text = L"tip";
  context_.dragData = std::make_unique<GlobalBlock>(GlobalBlock{1, 2});
  context_.dragFormat = L"QTV163_Shape";
  context_.flags = 9;
  context_.path = {1, 2};
  context_.formEntry = 1;
  context_.ResetOutputs();
  // With the arrow back at priority 0, the next offer of a positive priority is accepted again.
  EXPECT_EQ(context_.cursor, kEventContext::kArrowCursor);
  EXPECT_EQ(context_.cursorPriority, 0);
  EXPECT_EQ(context_.popupMenu, 0u);
  EXPECT_TRUE(context_.text.empty());
  EXPECT_EQ(context_.dragData, nullptr);
  EXPECT_TRUE(context_.dragFormat.empty());
  EXPECT_EQ(context_.popupPoint, SPoint(3, 4));
  EXPECT_EQ(context_.flags, 9u);
  EXPECT_EQ(context_.path, (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(context_.formEntry, 1u);
}

// The priority has to be strictly higher, so on a tie the cursor offered first stays. The return
// value says whether the offer was taken.
TEST_F(EventTest, ACursorIsReplacedOnlyByAHigherPriority) {
  EXPECT_TRUE(context_.OfferCursor(32515, 2));
  EXPECT_FALSE(context_.OfferCursor(4117, 2));
  EXPECT_TRUE(context_.OfferCursor(4117, 3));
  EXPECT_EQ(context_.cursor, 4117u);
  EXPECT_EQ(context_.cursorPriority, 3);
}

TEST_F(EventTest, ParentResourcesNeedDocumentWorkbookAndDrawing) {
  event_mouse bare = Mouse(context_, SPoint());
  EXPECT_EQ(bare.Qry_Resources(), nullptr);
  EXPECT_FALSE(context_.MakeParentResources());
  // Made-up addresses that are only compared, never followed. The context must not be given to
  // code that would use the document or workbook.
  auto* document = reinterpret_cast<kCaseDocument*>(0x10);
  auto* workbook = reinterpret_cast<kWrkBk*>(0x20);
  context_.document = document;
  context_.workbook = workbook;
  event_cmd full(&context_, 33009);
  ASSERT_NE(full.Qry_Resources(), nullptr);
  EXPECT_EQ(full.Qry_Resources()->document, document);
  EXPECT_EQ(full.Qry_Resources()->workbook, workbook);
  EXPECT_EQ(full.Qry_Resources()->drawing, &drawing_);
  EXPECT_EQ(full.Qry_Resources()->context, &context_);
  const auto shared = context_.MakeParentResources();
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->drawing, &drawing_);
  // A command event has no mouse position, so its point is the origin.
  EXPECT_EQ(full.point, SPoint(0, 0));
}

// Starting from -1 shows that each sync writes the flag, also when nothing changed. It compares
// the set with the layer's present selection, so a second sync without a new selection gives 0.
TEST_F(EventTest, SelectionSetFollowsTheActiveLayer) {
  const auto id = static_cast<std::uint32_t>(layer_->GetId());
  kMultShapePath set;
  int changed = -1;
  set.SyncWithActiveLayer(drawing_, changed);
  EXPECT_EQ(changed, 0);
  layer_->Manager().Select(*Shape(c_));
  layer_->Manager().Select(*Shape(a_));
  set.SyncWithActiveLayer(drawing_, changed);
  EXPECT_EQ(changed, 1);
  ASSERT_EQ(set.GetCount(), 2u);
  // C was selected before A, yet A's path comes first, so the order of selecting does not decide
  // the order of the paths.
  EXPECT_EQ(set.Paths()[0], (kMultShapePath::Path{id, static_cast<std::uint32_t>(a_)}));
  set.SyncWithActiveLayer(drawing_, changed);
  EXPECT_EQ(changed, 0);
  // The same paths in another order count as a change.
  kMultShapePath reversed;
  reversed.Add({id, static_cast<std::uint32_t>(c_)});
  reversed.Add({id, static_cast<std::uint32_t>(a_)});
  reversed.SyncWithActiveLayer(drawing_, changed);
  EXPECT_EQ(changed, 1);
  // The parent path is the first path without its last id: {layer, A} gives {layer}. An empty set
  // has none and returns null.
  auto parent = set.Qry_FirstParentPath();
  ASSERT_TRUE(parent);
  EXPECT_EQ(*parent, (kMultShapePath::Path{id}));
  layer_->Manager().DeselectAll(context_);
  set.SyncWithActiveLayer(drawing_, changed);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(set.GetCount(), 0u);
  EXPECT_EQ(set.Qry_FirstParentPath(), nullptr);
}

// A shape that names one of its parts after itself in an id path (as composite shapes do).
class PartedShape : public kRectShape {
 public:
  PartedShape() : kRectShape(LRect{600, 100, 700, 0}, L"P") {}
  // Adds its own id and then the part's. The layer's id goes in front, so the full path has three
  // ids.
  bool Qry_CollectIds(std::vector<std::uint32_t>& ids) const override {
    ids.push_back(static_cast<std::uint32_t>(GetId()));
    ids.push_back(kPart);
    return true;
  }
  static constexpr std::uint32_t kPart = 7;
};

// The set takes the paths the layer gives its selection: a composite member's path goes down
// to its part.
TEST_F(EventTest, SelectionSetTakesTheMembersOwnPaths) {
  const auto layer = static_cast<std::uint32_t>(layer_->GetId());
  const std::int32_t parted = layer_->AddShape(std::make_unique<PartedShape>(), 0);
  layer_->Manager().Select(*Shape(parted));
  kMultShapePath set;
  int changed = -1;
  set.SyncWithActiveLayer(drawing_, changed);
  EXPECT_EQ(changed, 1);
  ASSERT_EQ(set.GetCount(), 1u);
  EXPECT_EQ(set.Paths()[0],
            (kMultShapePath::Path{layer, static_cast<std::uint32_t>(parted), PartedShape::kPart}));
  // Dropping the last id of {layer, shape, 7} leaves the shape as the parent, where a plain member
  // has the layer.
  EXPECT_EQ(*set.Qry_FirstParentPath(),
            (kMultShapePath::Path{layer, static_cast<std::uint32_t>(parted)}));
}

}  // namespace
}  // namespace model_cmd_event_test
