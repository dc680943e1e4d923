// The garage door: the closed panel, the overhead outline on the inner side of the wall, its
// three commands, drawing and bounds.
#include "shapes/structures/GarageDoor.h"

#include <algorithm>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/RectOps.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "shapes/structures/DoorKindsShared.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureMember.h"

// Derives the closed panel and the overhead outline from the door's shortened opening, each as a
// rectangle that drawing and bounds share. The commands change elemDepth or showOverhead and
// record the state from before the change. Drawing is not free of side effects: it resets both
// angles, and the rectangles read leafPos1, so a box asked for before the first drawing may still
// be turned.
FW_IMPLEMENT_SERIAL(seGarageDoor, seDoor, 1)

namespace {

constexpr unsigned kLabelShowOverhead = ids::strings::kShowOverheadDoorLabel;
constexpr std::uint16_t kDashedLine = 1;
constexpr std::uint16_t kSolidFill = 1;

}  // namespace

seGarageDoor::seGarageDoor() = default;

seGarageDoor::seGarageDoor(const seGarageDoor& source) : seDoor(source) {}

seGarageDoor::~seGarageDoor() = default;

// ---- Geometry ----

bool seGarageDoor::Qry_LeafRect(cfRect& rect) const {
  olLn line;
  SPoint hinge;
  Qry_HingeLine(line, hinge);
  // Built before the mode test, so a false result still leaves a rectangle in rect.
  rect = door_kinds::RectAlong(line, leafThickness);
  if (leafMode != kGarage) return false;
  // The pivot is the start of the line and not the hinge, which is why hinge goes unused here.
  if (leafPos1 != 0) rect.RotateAbout(DegreesToRadians(leafPos1), line.Qry_StartPoint());
  return true;
}

bool seGarageDoor::Qry_OverheadRect(cfRect& rect) const {
  olLn line;
  SPoint hinge;
  Qry_HingeLine(line, hinge);
  const SPoint a = line.Qry_StartPoint();
  const SPoint b = line.Qry_EndPoint();
  const std::int32_t depth = elemDepth;
  const SPoint middle(a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2);
  // The sides are told apart one unit off the line at least, so that a depth of 0 still faces
  // the inside.
  const double probe = std::max(depth, 1);
  const SPoint plus = line.Qry_OffsetPoint(middle, probe);
  const SPoint minus = line.Qry_OffsetPoint(middle, -probe);
  // The outline lies on the side of the reference point, the inside of the structure.
  const SPoint& reference = Qry_ReferencePoint();
  // Half the depth plus the panel thickness puts the near edge one thickness off the opening line.
  // With depth 2000 and thickness 40 the centre lies at 1040 and the outline spans 40 to 2040.
  // Equal distances choose the minus side, and an odd depth loses its half unit in the integer
  // division.
  const double shift = reference.Distance(plus) < reference.Distance(minus)
                           ? depth / 2 + leafThickness
                           : -(depth / 2) - leafThickness;
  const SPoint centre = line.Qry_OffsetPoint(middle, shift);
  rect = cfRect(centre, RoundToInt(a.Distance(b)), depth, kFullTurn - AngleOfLine(a, b));
  if (leafMode != kGarage) return false;
  if (leafPos1 != 0) rect.RotateAbout(DegreesToRadians(leafPos1), a);
  return true;
}

// ---- Commands ----

int seGarageDoor::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  if (word == L"ELEMSIZE") return ExecElemSize(event, machine);
  SDC* dc = event.Qry_Dc();
  scStructure* parent = Qry_ParentStructure(*this, machine);
  if (word == L"ELEMSIZEDEPTH") {
    kEventContext* context = event.Qry_Context();
    // The dimensions are invalidated here with the old depth and again after the change with the
    // new one. A door without a parent skips both but still takes the new depth.
    if (parent != nullptr) parent->InvalidateElementDims(*this, context, dc);
    // The snapshot must precede the assignment, or the recorded change would hold the new depth as
    // its old state.
    auto before = SerializeToMemory(*this);
    InvalidateOwnExtent(context, dc);
    elemDepth = event.number1;
    RecordMorph(machine, std::move(before), kLabelSize);
    if (parent != nullptr) parent->InvalidateElementDims(*this, context, dc);
    return 1;
  }
  if (word == L"SHOWOVERHEADDOOR") {
    // Taken ahead of the default thickness as well as the toggle, so the one record covers both.
    auto before = SerializeToMemory(*this);
    if (const kScale* scale = ScaleOf(event, machine)) ApplyDefaultThickness(*scale);
    // Any value other than 0 counts as shown and turns to 0, so the result is always 0 or 1.
    showOverhead = Qry_ShowOverhead() == 0 ? 1 : 0;
    RecordMorph(machine, std::move(before), kLabelShowOverhead);
    RefreshAfterCommand(event, machine);
    return 1;
  }
  return kShape::Exec_shapeAttrib(event, machine);
}

// ---- Drawing ----

void seGarageDoor::Rira(SDC& dc) {
  // Always drawn closed.
  leafPos1 = 0;
  // This writes to the door itself, so later queries also see a closed panel.
  leafPos2 = 0;
  RiraBlank(dc);
  const std::int32_t color = TakeDoorColor();
  cfRect outline;
  if (showOverhead != 0 && Qry_OverheadRect(outline)) {
    kStyle dashed;
    dashed.SetLinePattern(kDashedLine);
    dashed.SetLineWeight(0);
    dashed.SetLineColorRgb(viColor::kBlack, 0);
    dashed.SetFillColor(viColor(viColor::kWhite, 0), kSolidFill);
    // The dashed style lasts to the end of this block, so the panel below is painted outside it.
    const SDCStyleScope scope(dc, dashed);
    const auto& corners = outline.Rect().corners;
    dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
    // The polygon joins neighbouring corners, so the pairs 0-2 and 1-3 are the two diagonals.
    olLn(corners[0], corners[2]).Rira(dc);
    olLn(corners[1], corners[3]).Rira(dc);
  }
  cfRect panel;
  // Painted last, so the panel lies over the outline wherever they touch.
  if (Qry_LeafRect(panel)) door_kinds::PaintRect(dc, panel, color, color);
}

// ---- Queries ----

LRect seGarageDoor::OutlineBox(std::int32_t grow) const {
  LRect box = QuadBoundRect(Qry_ElementRect().Rect().corners);
  cfRect rect;
  if (Qry_LeafRect(rect)) door_kinds::JoinRect(box, rect);
  // showOverhead is not consulted, so the box has room for the outline even while it is hidden.
  // rect is reused, which is fine because the panel has already been joined.
  if (Qry_OverheadRect(rect)) {
    LRect outline = QuadBoundRect(rect.Rect().corners);
    // Only the outline grows; the opening and the panel enter the box at their exact size.
    InflateClamped(outline, grow);
    UniteRects(box, outline);
  }
  return box;
}

LRect seGarageDoor::Qry_BoundRect() const { return OutlineBox(0); }

LRect seGarageDoor::Qry_ExtentRect(SDC* dc, int /*flag*/) const {
  // Without a drawing context there is no scale to derive a width from, and the result equals
  // Qry_BoundRect.
  return OutlineBox(dc != nullptr ? door_kinds::HalfSwingWidth(dc->scale) : 0);
}

void seGarageDoor::CollectHandles(SDC& /*dc*/) {}

std::unique_ptr<kShape> seGarageDoor::Clone(CloneContext* /*context*/) const {
  return std::make_unique<seGarageDoor>(*this);
}
