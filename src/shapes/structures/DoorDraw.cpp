// The door's leaf geometry (hinge line, leaf line, leaf rectangle, swing arc), its drawing, its
// boxes, hit tests and texts.
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <ostream>

#include "foundation/FreeSub.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/draw/Color.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "shapes/structures/Door.h"

namespace {

constexpr std::int32_t kWhite = static_cast<std::int32_t>(fw::MakeColor(255, 255, 255));
constexpr std::int32_t kGrey = static_cast<std::int32_t>(fw::MakeColor(160, 160, 164));
constexpr std::int32_t kRed = static_cast<std::int32_t>(fw::MakeColor(255, 0, 0));
constexpr std::int32_t kBlack = static_cast<std::int32_t>(fw::MakeColor(0, 0, 0));
constexpr std::uint16_t kSolidFill = 1;
constexpr std::uint8_t kCopyPen = 13;
// Smallest open angle that shows a swing.
constexpr std::int32_t kMinSwingAngle = 15;

// Inches per real unit of the scale: 1 for the inch, 0.0254 / metres per unit otherwise.
double InchesPerUnit(const kScale& scale) {
  if (scale.realUnit == kScale::kRealInch) return 1.0;
  // The result is how many units one inch spans: 0.0254 for a metre, 2.54 for a centimetre. A unit
  // without a positive size gives 0, and widths built on it become 0.
  const double metres = kScale::MetresPerUnit(scale.realUnit);
  return metres > 0.0 ? 0.0254 / metres : 0.0;
}

// A 64-bit value held in the 32-bit range.
std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

double Radians(std::int32_t degrees) { return degrees * std::numbers::pi / 180.0; }

LRect BoxOfCorners(const cfRect& rect) { return rect.Qry_BoundRect(); }

// Sets no style of its own: the polygon takes the pen and fill the context holds at the time.
void PaintPolygon(SDC& dc, const cfRect& rect) {
  const auto& corners = rect.Rect().corners;
  dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
}

}  // namespace

// ---- Geometry ----

void seDoor::Qry_HingeLine(olLn& line, SPoint& hinge) const {
  const olLn opening = Qry_Segment();
  SPoint a = opening.Qry_StartPoint();
  SPoint b = opening.Qry_EndPoint();
  // With T = 127 the quarter is 31, so an opening from (0, 0) to (1000, 0) gives a hinge line from
  // (31, 0) to (969, 0).
  const std::int32_t quarter = leafThickness / 4;
  if (a != b) {
    a.MoveToward(b, quarter);
    // The test is repeated because the first shift may have put a on b, which leaves no direction
    // to move in.
    if (a != b) b.MoveToward(a, quarter);
  }
  line = olLn(a, b);
  const double half = leafThickness / 2.0;
  // Stays the answer for a closed start-hinged leaf and for modes other than 1 and 2.
  hinge = a;
  if (leafMode == kHingeStart) {
    if (leafPos1 > 0) {
      hinge = line.Qry_OffsetPoint(a, half);
    } else if (leafPos1 < 0) {
      hinge = line.Qry_OffsetPoint(a, -half);
    }
  } else if (leafMode == kHingeEnd) {
    // A closed leaf hinged at the end turns about B' itself.
    hinge = b;
    if (leafPos2 > 0) {
      hinge = line.Qry_OffsetPoint(b, -half);
    } else if (leafPos2 < 0) {
      hinge = line.Qry_OffsetPoint(b, half);
    }
  }
}

// Because the hinge lies T / 2 off the line, turning moves both ends. With the line (31, 0) to
// (969, 0), T = 127 and 90 degrees, the hinge is near (31, 63.5) and the leaf's centre line stands
// near x = 94.5, which puts the leaf's outer face at x = 31, level with the line's end.
void seDoor::Qry_LeafLine(olLn& line) const {
  SPoint hinge;
  Qry_HingeLine(line, hinge);
  std::int32_t alpha = 0;
  if (leafMode == kHingeStart) alpha = leafPos1;
  if (leafMode == kHingeEnd) alpha = leafPos2;
  if (alpha != 0) line.RotateAbout(Radians(alpha), hinge);
}

cfRect seDoor::LeafRectOf(const olLn& line, const SPoint& hinge, std::int32_t thickness,
                          std::int32_t alpha) {
  const SPoint a = line.Qry_StartPoint();
  const SPoint b = line.Qry_EndPoint();
  // The differences are taken in 64 bits, since two far-apart 32-bit coordinates can differ by
  // more than 32 bits hold.
  const SPoint centre(Clamp32(a.x + (static_cast<std::int64_t>(b.x) - a.x) / 2),
                      Clamp32(a.y + (static_cast<std::int64_t>(b.y) - a.y) / 2));
  cfRect rect(centre, RoundToInt(a.Distance(b)), thickness, kFullTurn - AngleOfLine(a, b));
  if (alpha != 0) rect.RotateAbout(Radians(alpha), hinge);
  return rect;
}

bool seDoor::Qry_LeafRect(cfRect& rect) const {
  olLn line;
  SPoint hinge;
  Qry_HingeLine(line, hinge);
  // The closed rectangle is stored before the mode is looked at, because Qry_HitOutline still uses
  // it when the result is false.
  rect = LeafRectOf(line, hinge, leafThickness, 0);
  std::int32_t alpha = 0;
  if (leafMode == kHingeStart) {
    alpha = leafPos1;
  } else if (leafMode == kHingeEnd) {
    alpha = leafPos2;
  } else {
    return false;
  }
  if (alpha != 0) rect.RotateAbout(Radians(alpha), hinge);
  return true;
}

bool seDoor::SwingArcOf(const olLn& hingeLine, const SPoint& hinge, const SPoint& openEnd,
                        const SPoint& closedEnd, std::int32_t alpha, bool hingedAtStart, double d,
                        olArc& arc) {
  if (std::abs(alpha) < kMinSwingAngle) return false;
  // A start-hinged leaf opens to the left of the line, an end-hinged one to its right.
  const double side = (alpha > 0) == hingedAtStart ? d : -d;
  const SPoint end = hingeLine.Qry_OffsetPoint(closedEnd, side);
  // The arc runs from the open end back to the closed one, so a leaf opened counter-clockwise has
  // a clockwise arc.
  const std::uint8_t direction = alpha > 0 ? olArc::kClockwise : olArc::kCounterClockwise;
  arc = olArc(openEnd, end, direction, hinge);
  return true;
}

// Takes the free end, the one opposite the hinge, from both the turned and the closed line.
// Callers choose h: drawing passes the blanked rectangle's height, the bound box twice the leaf
// thickness, and the extent box the pen width.
bool seDoor::Qry_SwingArc(olArc& arc, std::int32_t h) const {
  const double d = h / 2.0;
  olLn hingeLine;
  SPoint hinge;
  Qry_HingeLine(hingeLine, hinge);
  olLn leaf;
  Qry_LeafLine(leaf);
  if (leafMode == kHingeStart) {
    return SwingArcOf(hingeLine, hinge, leaf.Qry_EndPoint(), hingeLine.Qry_EndPoint(), leafPos1,
                      true, d, arc);
  }
  if (leafMode == kHingeEnd) {
    return SwingArcOf(hingeLine, hinge, leaf.Qry_StartPoint(), hingeLine.Qry_StartPoint(), leafPos2,
                      false, d, arc);
  }
  return false;
}

cfRect seDoor::Qry_ElementRect() const {
  // The height is the wall element's line weight, not the leaf thickness, so the rectangle spans
  // the wall.
  const olLn segment = Qry_Segment();
  // RoundToInt holds a width from a damaged record in range.
  return cfRect(segment.Qry_MidPoint(), RoundToInt(std::ceil(Qry_Width())),
                Qry_EffectiveLineWeight(),
                kFullTurn - AngleOfLine(segment.Qry_StartPoint(), segment.Qry_EndPoint()));
}

cfRect seDoor::Qry_PaddedRect(const SDC& dc, int k) const {
  const cfRect element = Qry_ElementRect();
  // At 1.5 logical units per pixel the pixel counts as 2, so k = 1 adds 4 to width and height and
  // k = 2 adds 8. The centre stays put, so each side gains half of that.
  const std::int64_t grow = RoundToInt(2 * k * std::ceil(dc.luPerPixel));
  return cfRect(element.Rect().centre, Clamp32(element.Rect().width + grow),
                Clamp32(element.Rect().height + grow), element.Rect().rotation);
}

// ---- Colours ----

std::int32_t seDoor::TakeDoorColor() {
  // Not a plain query: when the style has no usable colour, grey is stored in it and later calls
  // find it there.
  viColor color{viColor::kUnset, 0};
  if (Style.Qry_LineColor(color) && color.IsColor()) return color.GetEffectiveRGB();
  Style.SetLineColorRgb(kGrey, 0);
  return kGrey;
}

std::int32_t seDoor::Qry_SwingWidth(const kScale& scale) const {
  // With a divisor of 1000 and inches as the real unit the width is 100; Qry_ExtentRect grows the
  // arc's box by half this width.
  return RoundToInt(0.1 * scale.divisor * InchesPerUnit(scale));
}

std::int32_t seDoor::Qry_SwingColor() const {
  return fw::ToUpper(Qry_StoredProperty(kPropScheme)) == L"COLORRED" ? kRed : kBlack;
}

// ---- Drawing ----

void seDoor::PaintRect(SDC& dc, const cfRect& rect, std::int32_t color) {
  kStyle style;
  style.SetLinePattern(0);
  style.SetLineWeight(0);
  style.SetLineColorRgb(color, 0);
  style.SetFillColor(viColor(color, 0), kSolidFill);
  // Copy-pen drawing replaces what lies beneath, which RiraBlank relies on to cover the wall.
  style.SetRop2(kCopyPen);
  const SDCStyleScope scope(dc, style);
  PaintPolygon(dc, rect);
}

void seDoor::RiraBlank(SDC& dc) const { PaintRect(dc, Qry_PaddedRect(dc, 1), kWhite); }

void seDoor::Rira(SDC& dc) {
  // Blanking must come first, as it would otherwise paint over the leaf and the swing.
  RiraBlank(dc);
  const std::int32_t color = TakeDoorColor();
  cfRect leaf;
  if (Qry_LeafRect(leaf)) PaintRect(dc, leaf, color);
  olArc arc;
  // Using the blanked rectangle's height ends the swing at the edge of the blanked strip instead
  // of on the hinge line.
  if (!Qry_SwingArc(arc, Qry_PaddedRect(dc, 1).Rect().height)) return;
  kStyle pen;
  pen.SetLinePattern(0);
  pen.SetLineWeight(Qry_SwingWidth(dc.scale));
  pen.SetLineColorRgb(Qry_SwingColor(), 0);
  pen.SetNoFill();
  const SDCStyleScope scope(dc, pen);
  arc.Rira(dc);
}

// Drawn with k = 2, this frame lies outside the k = 1 strip that Rira blanks.
void seDoor::RiraActive(SDC& dc) { PaintPolygon(dc, Qry_PaddedRect(dc, 2)); }

// Paints from the door's current words, so Ntfy_dragMove can call it before and after a change to
// show both positions. Without a tracker nothing is drawn.
void seDoor::RiraSelected(SDC& dc, int /*mode*/) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->DragKind == kDragAlong) {
    PaintPolygon(dc, Qry_PaddedRect(dc, 2));
    return;
  }
  cfRect leaf;
  if (Qry_LeafRect(leaf)) PaintPolygon(dc, leaf);
}

// ---- Boxes and hit tests ----

LRect seDoor::Qry_BoundRect() const {
  LRect box = BoxOfCorners(Qry_ElementRect());
  cfRect leaf;
  if (Qry_LeafRect(leaf)) UniteRects(box, BoxOfCorners(leaf));
  olArc arc;
  // No drawing context is at hand to give a padded height, so the arc's end is set one full leaf
  // thickness off the hinge line.
  const std::int32_t across = Clamp32(2LL * leafThickness);
  if (Qry_SwingArc(arc, across)) UniteRects(box, arc.Qry_BoundRect());
  return box;
}

LRect seDoor::Qry_ExtentRect(SDC* dc, int /*flag*/) const {
  LRect box = BoxOfCorners(Qry_ElementRect());
  cfRect leaf;
  if (Qry_LeafRect(leaf)) UniteRects(box, BoxOfCorners(leaf));
  std::int32_t penWidth = 0;
  std::int32_t grow = 0;
  if (dc != nullptr) {
    SDCExtLogPen pen;
    dc->Qry_CurrentPen(pen);
    penWidth = pen.pen.width.x;
    // Half the swing pen's width, since a stroke reaches that far to either side of its arc.
    // Without a context both values stay 0.
    grow = RoundToInt(0.05 * dc->scale.divisor * InchesPerUnit(dc->scale));
  }
  olArc arc;
  if (Qry_SwingArc(arc, penWidth)) {
    LRect arcBox = arc.Qry_BoundRect();
    InflateClamped(arcBox, grow);
    UniteRects(box, arcBox);
  }
  return box;
}

bool seDoor::Qry_HitOutline(const SPoint& point, double tolerance) const {
  const cfRect element = Qry_ElementRect();
  if (point.IsInsidePolygon(element.Rect().corners.data(), 4)) return true;
  cfRect leaf;
  if (Qry_LeafRect(leaf)) {
    return point.IsInsidePolygon(leaf.Rect().corners.data(), 4) ||
           leaf.Qry_OnEdge(point, tolerance);
  }
  // A doorway has no leaf to hit, yet the edge of the closed rectangle left by Qry_LeafRect still
  // counts.
  return leaf.Qry_OnEdge(point, tolerance);
}

double seDoor::Qry_Distance(const SPoint& point) const {
  // Measures to the opening only; an open leaf does not bring the door nearer.
  const cfRect element = Qry_ElementRect();
  if (point.IsInsidePolygon(element.Rect().corners.data(), 4)) return 0.0;
  return element.Qry_Distance(point);
}

// ---- Texts ----

std::wstring seDoor::Qry_TooltipText(const kScale* /*scale*/, int /*options*/) const {
  std::int32_t angle = 0;
  if (leafMode == kHingeStart) angle = leafPos1;
  if (leafMode == kHingeEnd) angle = leafPos2;
  if (angle == 0) return {};
  // The side is dropped from the text: -45 and 45 both read as 45.
  return fw::StringTable::LoadFormat(ids::strings::kDoorOpenTooltip,
                                     {std::to_wstring(std::abs(angle))});
}

void seDoor::WriteSizeText(std::wostream& out, const kScale* scale, int /*options*/) const {
  if (scale == nullptr) return;
  Qry_Segment().WriteSizeText(out, *scale);
}
