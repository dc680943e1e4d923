// The pocket door: its record with the pocket side, the panel and the pocket, the STYLENEXT
// cycle and FLIPDOOR, drawing, bounds, hit test, the handle and the slide drag.
#include "shapes/structures/PocketDoor.h"

#include <algorithm>
#include <cmath>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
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
#include "resources/StringIds.h"
#include "shapes/structures/DoorKindsShared.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureMember.h"

// Splits the wall opening into halves, slides one panel out of its half and paints the other half
// as the pocket. STYLENEXT, FLIPDOOR and a drag change activeLeaf, leafPos1 and leafPos2; drawing,
// bounds, hit test and handles derive their rectangles from these through Qry_PanelLine and
// Qry_PanelRect. Qry_PanelRect also passes a slide offset member to SlidePanel, so it has to run
// before CollectHandles reads that offset. The pocket's layout needs activeLeaf 1 or 2, which Rira
// ensures before drawing.
FW_IMPLEMENT_SERIAL(sePocketDoor, seDoor, 1)

namespace {

constexpr int kDragPanel1 = 2;
constexpr int kDragPanel2 = 3;
constexpr int kFeedbackMode = 0;
constexpr unsigned kLabelFlip = ids::strings::kFlipDoorLabel;

}  // namespace

sePocketDoor::sePocketDoor() {
  // A record without the side byte leaves 0; the first drawing makes it a left door.
  activeLeaf = 0;
}

sePocketDoor::sePocketDoor(const sePocketDoor& source)
    : seDoor(source), slideOffset1_(source.slideOffset1_), slideOffset2_(source.slideOffset2_) {}

sePocketDoor::~sePocketDoor() = default;

// ---- Record ----

void sePocketDoor::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    SerializeByte(archive, kSchema);
    // Goes past the door's own Serialize, because the activeLeaf byte sits between leafMode and
    // the leaf words. Loading has to read in this same order.
    seWallElement::Serialize(archive);
    archive << extFlags << static_cast<std::uint8_t>(leafMode)
            << static_cast<std::uint8_t>(activeLeaf);
    archive << leafPos1 << leafPos2 << leafThickness << elemDepth << showOverhead;
    return;
  }
  const int schema = SerializeByte(archive, 0);
  seWallElement::Serialize(archive);
  archive >> extFlags;
  std::uint8_t byte = 0;
  archive >> byte;
  leafMode = byte;
  if (schema >= 2) {
    archive >> byte;
    activeLeaf = byte;
  }
  // Set before the conditional reads, so a short record loaded into a used object leaves no old
  // values: schema 1 keeps these five defaults, schema 2 replaces the first three.
  leafPos1 = 0;
  leafPos2 = 0;
  leafThickness = 0;
  elemDepth = 0;
  showOverhead = 1;
  if (schema >= 2) archive >> leafPos1 >> leafPos2 >> leafThickness;
  if (schema >= 3) archive >> elemDepth >> showOverhead;
}

// ---- Panel and pocket ----

void sePocketDoor::Qry_PanelLine(olLn& line, int panel) const {
  line = Qry_Segment();
  if (panel != 1 && panel != 2) return;
  SPoint start = line.Qry_StartPoint();
  SPoint end = line.Qry_EndPoint();
  // For an opening from 0 to 800, half is 400: panel 1 gets 0 to 400 and panel 2 gets 400 to 800.
  const double half = start.Distance(end) / 2.0;
  if (panel == 1) {
    end.MoveToward(start, half);
  } else {
    start.MoveToward(end, half);
  }
  line = olLn(start, end);
}

bool sePocketDoor::Qry_PanelRect(cfRect& rect, int panel) const {
  olLn line;
  Qry_PanelLine(line, panel);
  return door_kinds::SlidePanel(line, panel, leafThickness, leafPos1, leafPos2, rect,
                                panel == 2 ? slideOffset2_ : slideOffset1_);
}

bool sePocketDoor::Qry_PocketRect(cfRect& rect, bool thickness, double extra) const {
  olLn line;
  Qry_PanelLine(line, activeLeaf);
  const SPoint start = line.Qry_StartPoint();
  const SPoint end = line.Qry_EndPoint();
  std::int32_t height = leafThickness;
  if (!thickness) {
    const cfRect element = Qry_ElementRect();
    // An element less than 1 wide gives no height to use, so twice the leaf thickness serves;
    // doubling in 64 bits and clamping avoids overflow.
    height = element.Rect().width >= 1 ? element.Rect().height
                                       : door_kinds::Clamp32(2 * std::int64_t{leafThickness});
  }
  const double length = start.Distance(end);
  SPoint centre = activeLeaf == 1 ? start : end;
  // length is that of the panel's half, so 1.5 lengths from its outer end is the middle of the
  // other half. For an opening from 0 to 800, activeLeaf 1 moves the centre from 0 to 600, and 2
  // moves it from 800 to 200. A zero length gives no direction to move in.
  if (length > 0.0) centre.MoveToward(activeLeaf == 1 ? end : start, 1.5 * length);
  rect = cfRect(centre, RoundToInt(extra + length), height, kFullTurn - AngleOfLine(start, end));
  return leafMode == kPocket;
}

// Changes the words in place. A left door at 90 goes to 100, and from 100 to a closed right door,
// which runs down to -100 and returns to the left. An off-step value such as 35 closes the door
// without changing its hand; activeLeaf 0 changes nothing.
void sePocketDoor::Step(std::int32_t& activeLeaf, std::int32_t& leafPos1, std::int32_t& leafPos2) {
  if (activeLeaf == 1) {
    if (leafPos1 >= 0 && leafPos1 <= 90 && leafPos1 % 10 == 0) {
      leafPos1 += 10;
      return;
    }
    if (leafPos1 == 100) activeLeaf = 2;
    leafPos1 = 0;
    leafPos2 = 0;
    return;
  }
  if (activeLeaf == 2) {
    if (leafPos2 <= 0 && leafPos2 >= -90 && leafPos2 % 10 == 0) {
      leafPos2 -= 10;
      return;
    }
    if (leafPos2 == -100) activeLeaf = 1;
    leafPos1 = 0;
    leafPos2 = 0;
  }
}

// ---- Commands ----

int sePocketDoor::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  if (word == L"ELEMSIZE") return ExecElemSize(event, machine);
  if (word == L"STYLENEXT") {
    return ExecStyleStep(event, machine, [this] { Step(activeLeaf, leafPos1, leafPos2); });
  }
  if (word == L"FLIPDOOR") {
    auto before = SerializeToMemory(*this);
    if (activeLeaf == 1) {
      activeLeaf = 2;
      // The hands differ in sign: a left door at 30 becomes a right door at -30. Negating in 64
      // bits covers the lowest 32-bit value, which has no positive counterpart.
      leafPos2 = door_kinds::Clamp32(-std::int64_t{leafPos1});
    } else if (activeLeaf == 2) {
      activeLeaf = 1;
      leafPos1 = door_kinds::Clamp32(-std::int64_t{leafPos2});
    }
    if (const kScale* scale = ScaleOf(event, machine)) ApplyDefaultThickness(*scale);
    RecordMorph(machine, std::move(before), kLabelFlip);
    RefreshAfterCommand(event, machine);
    return 1;
  }
  return kShape::Exec_shapeAttrib(event, machine);
}

// ---- Drawing ----

void sePocketDoor::Rira(SDC& dc) {
  // Has to come before the rectangles: with 0 the panel line is the whole opening, and the
  // pocket's centre would land half a length beyond its start.
  if (activeLeaf == 0) activeLeaf = 1;
  RiraBlank(dc);
  const std::int32_t color = TakeDoorColor();
  cfRect rect;
  // Widens the wall patch by three pixels in total, each rounded up to whole units: 2.4 units per
  // pixel gives 9. The paint order matters: wall patch, white pocket over it, panel last.
  const double extra = 3.0 * std::ceil(dc.luPerPixel);
  if (Qry_PocketRect(rect, false, extra)) {
    // The wall again over the pocket half; the pen's colour as the wall draws without its own.
    const viColor& wall = Qry_Color();
    const auto wallRgb =
        wall.IsColor() ? wall.GetEffectiveRGB() : static_cast<std::int32_t>(dc.penColor);
    door_kinds::PaintRect(dc, rect, wallRgb, wallRgb);
  }
  if (Qry_PocketRect(rect, true, 1.0))
    door_kinds::PaintRect(dc, rect, viColor::kWhite, viColor::kWhite);
  if (Qry_PanelRect(rect, activeLeaf)) door_kinds::PaintRect(dc, rect, color, color);
}

void sePocketDoor::RiraSelected(SDC& dc, int /*mode*/) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->DragKind == kDragAlong) {
    Qry_PaddedRect(dc, 2).Rira(dc);
    return;
  }
  cfRect rect;
  if (Qry_PanelRect(rect, activeLeaf)) rect.Rira(dc);
}

// ---- Queries ----

LRect sePocketDoor::Qry_BoundRect() const {
  LRect box = QuadBoundRect(Qry_ElementRect().Rect().corners);
  // Joins the panels of both hands, whichever is active. Even in this const query Qry_PanelRect
  // can update the mutable slide offsets.
  for (int panel = 1; panel <= 2; ++panel) {
    cfRect rect;
    if (Qry_PanelRect(rect, panel)) door_kinds::JoinRect(box, rect);
  }
  return box;
}

LRect sePocketDoor::Qry_ExtentRect(SDC* /*dc*/, int /*flag*/) const { return Qry_BoundRect(); }

bool sePocketDoor::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (door_kinds::InsideRect(Qry_ElementRect(), point)) return true;
  for (int panel = 1; panel <= 2; ++panel) {
    cfRect rect;
    if (Qry_PanelRect(rect, panel) && door_kinds::RectHit(rect, point, tolerance)) return true;
  }
  return false;
}

std::wstring sePocketDoor::Qry_TooltipText(const kScale* /*scale*/, int /*options*/) const {
  return door_kinds::OpenTooltip(activeLeaf, leafPos1, leafPos2);
}

// ---- Handle and dragging ----

void sePocketDoor::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  // Laying out the panels refreshes the slide offsets the handles sit at.
  cfRect rect;
  Qry_PanelRect(rect, activeLeaf);
  olLn line;
  if (activeLeaf == 2) {
    Qry_PanelLine(line, 2);
    line.BuildEndHandle(dc, cache->Handles, 2, false, slideOffset2_.x, slideOffset2_.y);
  } else {
    Qry_PanelLine(line, 1);
    line.BuildEndHandle(dc, cache->Handles, 1, false, slideOffset1_.x, slideOffset1_.y);
  }
}

int sePocketDoor::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  return GrabLineHandle(
      point, dc, [this](olLn& line, int index) { Qry_PanelLine(line, index); }, kDragPanel1,
      kDragPanel2);
}

void sePocketDoor::DragOffset(const SPoint& point) {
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
  const auto length = static_cast<float>(reach.length);
  if (panel == 1) {
    // Distances and percentage round up here: with length 400, fromStart 100.2 and fromEnd 299.8,
    // o is 101, u is 300 and 25.25 percent becomes 26. If either distance reaches the length, the
    // position stays as it was.
    const auto o = static_cast<std::int32_t>(std::ceil(reach.fromStart));
    const auto u = static_cast<std::int32_t>(std::ceil(reach.fromEnd));
    if (reach.length >= 1 && o < reach.length && u < reach.length)
      leafPos1 = static_cast<std::int32_t>(std::ceil(static_cast<float>(o) / length * 100.0F));
  } else {
    // Here the distances are cut and the percentage alone rounds up: fromEnd 100.9 of 400 gives u
    // 100 and leafPos2 -25.
    const auto o = static_cast<std::int32_t>(reach.fromStart);
    const auto u = static_cast<std::int32_t>(reach.fromEnd);
    if (reach.length >= 1 && o < reach.length && u < reach.length)
      leafPos2 = -static_cast<std::int32_t>(std::ceil(static_cast<float>(u) / length * 100.0F));
  }
  leafPos1 = std::min(leafPos1, 100);
  leafPos2 = std::max(leafPos2, -100);
}

void sePocketDoor::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  scStructure* parent = Qry_ParentStructure(*this, machine);
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (parent == nullptr || tracker == nullptr) return;
  if (tracker->DragKind == kDragAlong) {
    seWallElement::Ntfy_dragMove(event, machine);
    return;
  }
  SDC* dc = event.Qry_Dc();
  // The feedback follows the current leaf position, so this call shows the panel before the move
  // and the second one after it. Without a device context the position still changes.
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
  DragOffset(event.point);
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
}

std::unique_ptr<kShape> sePocketDoor::Clone(CloneContext* /*context*/) const {
  return std::make_unique<sePocketDoor>(*this);
}
