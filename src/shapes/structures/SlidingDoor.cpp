// The sliding door: its panels on the two faces of the wall, the STYLENEXT cycle, drawing, hit
// test, handles and the slide drag.
#include "shapes/structures/SlidingDoor.h"

#include <algorithm>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/style/Style.h"
#include "shapes/structures/DoorKindsShared.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureMember.h"

// Lays two half-width panels on opposite faces of the wall and slides each by its own percentage.
// Rira remembers the opening's rotation, Qry_PanelLine picks the panels' faces from it, and
// Qry_PanelRect adds the slide and passes the offset member that CollectHandles reads afterwards.
// Hit test, feedback and dragging go through the same layout, so they work with the rotation of
// the last drawing. STYLENEXT and the drag both write leafPos1 and leafPos2, which hold panel 1's
// opening as a positive and panel 2's as a negative percentage.
FW_IMPLEMENT_SERIAL(seSlidingDoor, seDoor, 1)

namespace {

constexpr int kDragPanel1 = 2;
constexpr int kDragPanel2 = 3;
constexpr int kFeedbackMode = 0;
constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

seSlidingDoor::seSlidingDoor() = default;

seSlidingDoor::seSlidingDoor(const seSlidingDoor& source)
    : seDoor(source),
      slideOffset1_(source.slideOffset1_),
      slideOffset2_(source.slideOffset2_),
      cachedRotation_(source.cachedRotation_) {}

seSlidingDoor::~seSlidingDoor() = default;

// ---- Panels ----

SPoint seSlidingDoor::SideOffset(int h, std::int32_t half) {
  // Both casts cut toward zero, so the two values stay mirror images: half 25 gives 12 and -12.
  const auto halfHalf = static_cast<std::int32_t>(half * 0.5);
  const auto minusHalfHalf = static_cast<std::int32_t>(half * -0.5);
  // The range around 0 degrees wraps and is tested first; after it the upper limits suffice,
  // provided they stay in ascending order. With half 50, 30 degrees gives (-25, 25), 90 gives
  // (-50, 0) and 200 gives (25, -25).
  if (h >= 350 || h <= 10) return {0, half};
  if (h <= 45) return {minusHalfHalf, halfHalf};
  if (h <= 100) return {-half, 0};
  if (h <= 135) return {minusHalfHalf, minusHalfHalf};
  if (h <= 190) return {0, -half};
  if (h <= 260) return {halfHalf, minusHalfHalf};
  if (h <= 280) return {half, 0};
  if (h <= 315) return {halfHalf, halfHalf};
  // 316 to 349 keeps the full offset on both axes.
  return {half, half};
}

void seSlidingDoor::Qry_PanelLine(olLn& line, int panel) const {
  SPoint hinge;
  Qry_HingeLine(line, hinge);
  if (panel != 1 && panel != 2) return;
  // The rotation is in radians and the table wants whole degrees; the cast drops the fraction, so
  // 45.9 degrees still counts as 45 and takes the diagonal offset.
  const auto h = static_cast<int>(Qry_CachedRotation() * kDegreesPerRadian);
  SPoint side = SideOffset(h, leafThickness / 2);
  // Panel 2 lies on the opposite face, so it takes panel 1's offset mirrored.
  if (panel == 2) side = SPoint(-side.x, -side.y);
  line.Offset(side.x, side.y);
  const double half = line.Qry_Length() / 2.0;
  SPoint start = line.Qry_StartPoint();
  SPoint end = line.Qry_EndPoint();
  if (panel == 1) {
    end.MoveToward(start, half);
  } else {
    start.MoveToward(end, half);
  }
  line = olLn(start, end);
}

bool seSlidingDoor::Qry_PanelRect(cfRect& rect, int panel) const {
  olLn line;
  Qry_PanelLine(line, panel);
  return door_kinds::SlidePanel(line, panel, leafThickness, leafPos1, leafPos2, rect,
                                panel == 2 ? slideOffset2_ : slideOffset1_);
}

void seSlidingDoor::StepPair(std::int32_t& leafPos1, std::int32_t& leafPos2) {
  // leafPos1 is 0 while panel 2 is open, so this branch steps both panels. (20, 0) becomes (30,
  // 0), (0, -10) becomes (0, -20), and (0, -100) would reach -110 and closes instead. With both
  // panels open, as dragging can leave them, (40, -30) becomes (0, -40): panel 2 steps on and
  // panel 1 closes.
  if (leafPos1 >= 0 && leafPos1 <= 90 && leafPos1 % 10 == 0) {
    if (leafPos2 < 0) {
      leafPos2 = leafPos2 - 10 < -100 ? 0 : leafPos2 - 10;
      leafPos1 = 0;
    } else {
      leafPos2 = 0;
      leafPos1 += 10;
    }
    return;
  }
  // Panel 1 is fully open: it closes and panel 2 starts at its first step, with no closed state
  // between.
  if (leafPos1 == 100) {
    leafPos1 = 0;
    leafPos2 = -10;
    return;
  }
  leafPos1 = 0;
  leafPos2 = 0;
}

// ---- Commands ----

int seSlidingDoor::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  if (word == L"ELEMSIZE") return ExecElemSize(event, machine);
  // Words not handled here go straight to kShape, past the door's own handler.
  if (word != L"STYLENEXT") return kShape::Exec_shapeAttrib(event, machine);
  return ExecStyleStep(event, machine, [this] { StepPair(leafPos1, leafPos2); });
}

// ---- Drawing ----

void seSlidingDoor::Rira(SDC& dc) {
  const cfRect padded = Qry_PaddedRect(dc, 1);
  RiraBlank(dc);
  // Has to be set before the panel loop, since Qry_PanelLine chooses the faces from it; set later,
  // the panels would be drawn for the previous rotation.
  cachedRotation_ = padded.Qry_Rotation();
  const std::int32_t color = TakeDoorColor();
  for (int panel = 1; panel <= 2; ++panel) {
    cfRect rect;
    if (Qry_PanelRect(rect, panel)) door_kinds::PaintRect(dc, rect, color, color);
  }
}

void seSlidingDoor::RiraSelected(SDC& dc, int /*mode*/) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->DragKind == kDragAlong) {
    Qry_PaddedRect(dc, 2).Rira(dc);
    return;
  }
  // Shows both panels, although a drag moves one of them.
  for (int panel = 1; panel <= 2; ++panel) {
    cfRect rect;
    if (Qry_PanelRect(rect, panel)) rect.Rira(dc);
  }
}

// ---- Queries ----

bool seSlidingDoor::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (door_kinds::InsideRect(Qry_ElementRect(), point)) return true;
  for (int panel = 1; panel <= 2; ++panel) {
    cfRect rect;
    if (Qry_PanelRect(rect, panel) && door_kinds::RectHit(rect, point, tolerance)) return true;
  }
  return false;
}

std::wstring seSlidingDoor::Qry_TooltipText(const kScale* /*scale*/, int /*options*/) const {
  return door_kinds::OpenTooltip(activeLeaf, leafPos1, leafPos2);
}

// ---- Handles and dragging ----

void seSlidingDoor::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  // Laying out the panels refreshes the slide offsets the handles sit at.
  cfRect rect;
  Qry_PanelRect(rect, 1);
  Qry_PanelRect(rect, 2);
  olLn line;
  // The line is the panel's closed place; the offset passed with it carries the slide to the
  // handle.
  Qry_PanelLine(line, 1);
  line.BuildEndHandle(dc, cache->Handles, 1, false, slideOffset1_.x, slideOffset1_.y);
  Qry_PanelLine(line, 2);
  line.BuildEndHandle(dc, cache->Handles, 2, false, slideOffset2_.x, slideOffset2_.y);
}

int seSlidingDoor::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  return GrabLineHandle(
      point, dc, [this](olLn& line, int index) { Qry_PanelLine(line, index); }, kDragPanel1,
      kDragPanel2);
}

void seSlidingDoor::DragOffset(const SPoint& point) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->DragKind == kDragAlong) {
    seWallElement::DragOffset(point);
    return;
  }
  const int panel = tracker->DragKind == kDragPanel1 ? 1 : tracker->DragKind == kDragPanel2 ? 2 : 0;
  if (panel == 0) return;
  olLn line;
  Qry_PanelLine(line, panel);
  const door_kinds::PanelReach reach = door_kinds::ReachOf(line, point);
  const auto o = static_cast<std::int32_t>(reach.fromStart);
  const auto u = static_cast<std::int32_t>(reach.fromEnd);
  // A point whose distance to either end reaches the panel's length leaves the position unchanged.
  // Otherwise results are cut toward zero: with length 400, o 101 gives 25.25 and leafPos1 25, and
  // u 101 gives leafPos2 -25. The other panel keeps its position.
  if (reach.length >= 1 && o < reach.length && u < reach.length) {
    const auto length = static_cast<float>(reach.length);
    if (panel == 1) {
      leafPos1 = static_cast<std::int32_t>(static_cast<float>(o) / length * 100.0F);
    } else {
      leafPos2 = static_cast<std::int32_t>(static_cast<float>(u) / length * -100.0F);
    }
  }
  leafPos1 = std::min(leafPos1, 100);
  leafPos2 = std::max(leafPos2, -100);
}

void seSlidingDoor::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  scStructure* parent = Qry_ParentStructure(*this, machine);
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (parent == nullptr || tracker == nullptr) return;
  if (tracker->DragKind == kDragAlong) {
    seWallElement::Ntfy_dragMove(event, machine);
    return;
  }
  SDC* dc = event.Qry_Dc();
  // Draws the feedback at the old position; the call after DragOffset draws it at the new one.
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
  DragOffset(event.point);
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
}

std::unique_ptr<kShape> seSlidingDoor::Clone(CloneContext* /*context*/) const {
  return std::make_unique<seSlidingDoor>(*this);
}
