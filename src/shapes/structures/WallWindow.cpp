// The window: its record, rectangle, drawing, hit tests, copy and the width command.
#include "shapes/structures/WallWindow.h"

#include <algorithm>
#include <cmath>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/style/Style.h"
#include "model/style/StyleDrwMod.h"
#include "resources/StringIds.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureMember.h"

// Derives the window's rectangle from the opening's segment and the style's line weight each time
// it is needed; RectGrownBy is the common source for drawing, bounds and hit tests, so they agree
// without any cached state. A change of width, line copy or line weight therefore shows at the
// next call. The ELEMSIZE command is the one edit made here as an undoable step: it takes a
// snapshot, sets the width and hands the snapshot to a morph command.
FW_IMPLEMENT_SERIAL(seWin, seWallElement, 1)

namespace {

constexpr std::uint16_t kSolidFill = 1;

// The four corners as one closed polygon.
void RiraCorners(SDC& dc, const cfRect& rect) {
  const auto& corners = rect.Rect().corners;
  dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
}

}  // namespace

seWin::seWin() = default;

seWin::seWin(std::int32_t lineId, const olLn& line, double position, double width)
    : seWallElement(lineId, line, position, width) {}

seWin::~seWin() = default;

cfRect seWin::Qry_Rect() const { return RectGrownBy(0.0); }

// The growth is the total for both sides: k = 1 at 2.4 units per pixel gives 2 x 3 = 6, which is 3
// on each side of the centred rectangle.
cfRect seWin::Qry_PaddedRect(SDC& dc, int k) const {
  return RectGrownBy(2.0 * k * std::ceil(dc.luPerPixel));
}

// Width 99.5, line weight 8 and a growth of 6 give a rectangle of 106 by 14. The width is rounded
// up before the growth is added.
cfRect seWin::RectGrownBy(double grow) const {
  const olLn segment = Qry_Segment();
  // A stored width past the coordinate range (or not a number) gives the largest rectangle
  // (or none) rather than an overflow.
  return cfRect(segment.Qry_MidPoint(), RoundToInt(std::ceil(Qry_Width()) + grow),
                RoundToInt(Qry_EffectiveLineWeight() + grow),
                kFullTurn - AngleOfLine(segment.Qry_StartPoint(), segment.Qry_EndPoint()));
}

// ---- Record ----

void seWin::Serialize(fw::Archive& archive) {
  // Any schema reads; the opening's record follows.
  SerializeByte(archive, kSchema);
  seWallElement::Serialize(archive);
}

// ---- Commands ----

int seWin::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  if (fw::ToUpper(event.command) != L"ELEMSIZE") return kShape::Exec_shapeAttrib(event, machine);
  const double length = Qry_LineCopy().Qry_Length();
  // The nearer end limits the size: on a line of 1000 at position 0.2 it is 200 away, so the limit
  // is 400 and a request for 500 gives 400. At position 0 or 1 the limit is 0 and the command
  // returns 1 without a change.
  const double position = Qry_Position();
  // About the centre, never past either end of the wall line.
  const double size = std::min(static_cast<double>(event.number1),
                               2.0 * length * std::min(position, 1.0 - position));
  // A window has a width: no size at or below 0, and no step for the same size.
  if (!(size > 0.0) || size == Qry_Width()) return 1;

  scStructure* parent = Qry_ParentStructure(*this, machine);
  kEventContext* context = event.Qry_Context();
  // The dimensions and the extent are invalidated both before and after the change, because the
  // old and the new areas differ and both need repainting.
  if (parent != nullptr) parent->InvalidateElementDims(*this, context, event.Qry_Dc());
  // The snapshot must be taken before SetWidth, as it is the state the command keeps for undo. If
  // it fails, the command returns 0 with the width unchanged.
  std::unique_ptr<GlobalBlock> before = SerializeToMemory(*this);
  if (!before) return 0;
  if (context != nullptr) context->InvalidateExtentOf(*this, 0);
  SetWidth(size);
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(before), std::wstring_view{},
                                                  ids::strings::kSetWindowSizeLabel));
  if (context != nullptr) context->InvalidateExtentOf(*this, 0);
  if (parent != nullptr) parent->InvalidateElementDims(*this, context, event.Qry_Dc());
  return 1;
}

// ---- Geometry ----

void seWin::Scale(double factor) {
  // The line weight is the rectangle's height, and the base scales only the width and the line
  // copy, so the style has to be scaled here.
  Style.Scale(factor);
  seWallElement::Scale(factor);
}

// ---- Drawing ----

void seWin::Rira(SDC& dc) {
  // The height comes from the window's own style, so the zero line weight of the local drawing
  // style below does not flatten the rectangle.
  const cfRect rect = Qry_PaddedRect(dc, 1);
  kStyle style;
  style.SetLinePattern(0);
  style.SetLineWeight(0);
  style.SetLineColorRgb(viColor::kBlack, 0);
  style.SetFillColor(viColor(viColor::kWhite, 0), kSolidFill);
  style.SetRop2(ksDrwMod::kRopCopyPen);
  const SDCStyleScope scope(dc, style);
  RiraCorners(dc, rect);
}

// Order 2 lies one device pixel outside the rectangle that Rira paints, on each side. No style is
// set, so the caller must prepare the context.
void seWin::RiraActive(SDC& dc) { RiraCorners(dc, Qry_PaddedRect(dc, 2)); }

void seWin::RiraSelected(SDC& dc, int /*mode*/) { RiraCorners(dc, Qry_PaddedRect(dc, 2)); }

void seWin::WriteSizeText(std::wostream& out, const kScale* scale, int /*options*/) const {
  if (scale != nullptr) Qry_Segment().WriteSizeText(out, *scale);
}

// ---- Queries ----

LRect seWin::Qry_BoundRect() const { return Qry_Rect().Qry_BoundRect(); }

bool seWin::Qry_HitOutline(const SPoint& point, double tolerance) const {
  const cfRect rect = Qry_Rect();
  return rect.Qry_ContainsPoint(point) || rect.Qry_OnEdge(point, tolerance);
}

double seWin::Qry_Distance(const SPoint& point) const {
  const cfRect rect = Qry_Rect();
  return rect.Qry_ContainsPoint(point) ? 0.0 : rect.Qry_Distance(point);
}

// The copy belongs to no wall line yet: its id is 0, and its wall colour stays none until TakeWall
// is called.
std::unique_ptr<kShape> seWin::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<seWin>(0, Qry_LineCopy(), Qry_Position(), Qry_Width());
  copy->CopyAttributes(*this);
  return copy;
}
