// The network line's model: the record and the state snapshot, the outline quadrilateral and
// rect, drawing, hit tests, handles and the width word.
#include "shapes/network/NetLine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/scale/Scale.h"
#include "model/shape/HandleCache.h"
#include "model/style/Style.h"
#include "shapes/network/NetHost.h"
#include "shapes/structures/LineBand.h"

kNetLine::kNetLine() = default;

// Both segments start out equal; they differ once the host sets an effective segment of its own.
kNetLine::kNetLine(const SPoint& start, const SPoint& end)
    : defined_(start, end), effective_(start, end) {}

kNetLine::~kNetLine() = default;

int kNetLine::Qry_Width() const { return line_band::WidthOf(Style); }

// The comparison is exact: ends one unit apart in x make the line oblique. A line of zero length
// is both vertical and horizontal.
bool kNetLine::Qry_IsVertical() const {
  return defined_.Qry_StartPoint().x == defined_.Qry_EndPoint().x;
}

bool kNetLine::Qry_IsHorizontal() const {
  return defined_.Qry_StartPoint().y == defined_.Qry_EndPoint().y;
}

// With a width of 21 the half width is 10, so a point 10 units away is inside and one 10.5 away is
// not. Drags use this to find a line that an end touches.
bool kNetLine::Qry_WithinDrawnWidth(const SPoint& point) const {
  return defined_.Qry_Distance(point) - Qry_HalfWidth() <= 0.0;
}

// Style and flag word are not copied; a clone has to get them elsewhere.
void kNetLine::CopySegments(const kNetLine& other) {
  defined_ = other.defined_;
  effective_ = other.effective_;
}

// ---- Record ----

void kNetLine::Serialize(fw::Archive& archive) {
  // The order of these calls is the stored layout, so moving one would make existing records
  // unreadable.
  fw::SerializeSchema(archive, kSchema, Qry_RecordName());
  line_band::SerializeFlagWord(archive, flags_);
  kShape::Serialize(archive);
  SerializeSegments(archive);
}

// Style and flag word stay out, so restoring a state in the middle of a drag brings back the
// geometry alone.
void kNetLine::SerializeState(fw::Archive& archive) { SerializeSegments(archive); }

void kNetLine::SerializeSegments(fw::Archive& archive) {
  line_band::SerializeSegments(archive, defined_, effective_);
}

// Hands out the member's address: a write through it changes this line, and it is valid only as
// long as the line lives.
kShape::ExtFlagWord kNetLine::Qry_ExtFlags() { return {Qry_FlagWordId(), &flags_}; }

// ---- Geometry ----

void kNetLine::LengthenSides(SPoint& /*n0*/, SPoint& /*n1*/, SPoint& /*o0*/, SPoint& /*o1*/) const {
}

// The offset is worked out once, at the start point, and reused at the end and, negated, on the
// other side. That keeps the two long sides parallel and equal before LengthenSides changes them.
std::array<SPoint, 4> kNetLine::Qry_OutlineQuad() const {
  const SPoint start = effective_.Qry_StartPoint();
  const SPoint end = effective_.Qry_EndPoint();
  SPoint n0 = start;
  SPoint n1 = end;
  SPoint o0 = start;
  SPoint o1 = end;
  const int half = Qry_HalfWidth();
  // With a half width of 0 both sides fall together on the segment itself.
  if (half != 0) {
    const SPoint moved = effective_.Qry_OffsetPoint(start, half);
    // Differences and sums are formed in 64 bits and the corners clamped, so coordinates near the
    // 32-bit limits do not wrap round.
    const std::int64_t dx = std::int64_t{moved.x} - start.x;
    const std::int64_t dy = std::int64_t{moved.y} - start.y;
    const auto at = [](const SPoint& p, std::int64_t x, std::int64_t y) {
      return SPoint(
          static_cast<std::int32_t>(std::clamp<std::int64_t>(p.x + x, INT32_MIN, INT32_MAX)),
          static_cast<std::int32_t>(std::clamp<std::int64_t>(p.y + y, INT32_MIN, INT32_MAX)));
    };
    n0 = at(start, dx, dy);
    n1 = at(end, dx, dy);
    o0 = at(start, -dx, -dy);
    o1 = at(end, -dx, -dy);
  }
  // A segment of zero length has no direction along which to lengthen its sides.
  if (start != end) LengthenSides(n0, n1, o0, o1);
  // This order walks round the outline; swapping the last two corners would make the polygon cross
  // itself.
  return {n0, n1, o1, o0};
}

LRect kNetLine::Qry_OutlineRect() const {
  // A defined length of 99.2 with a width of 20 gives a rectangle of 120 by 20 about the midpoint,
  // so it reaches half a width past each end. The sum is formed in 64 bits and capped.
  const auto length = static_cast<std::int64_t>(std::ceil(defined_.Qry_Length()));
  const int width = Qry_Width();
  const cfRect rect(defined_.Qry_MidPoint(),
                    static_cast<std::int32_t>(std::min<std::int64_t>(length + width, INT32_MAX)),
                    width,
                    kFullTurn - AngleOfLine(defined_.Qry_StartPoint(), defined_.Qry_EndPoint()));
  return rect.Qry_BoundRect();
}

// ---- Geometry edits ----

void kNetLine::Transform(const kMatrix& matrix) {
  // Both segments go through the same change here and in the edits below, so the drawn line moves
  // at once without waiting for the host to derive it again.
  line_band::Transform(defined_, effective_, matrix);
}

void kNetLine::Scale(double factor) {
  Style.Scale(factor);
  line_band::Scale(defined_, effective_, factor);
}

void kNetLine::Offset(std::int32_t dx, std::int32_t dy) {
  line_band::Offset(defined_, effective_, dx, dy);
}

void kNetLine::RotateAbout(double radians, const SPoint& pivot) {
  line_band::RotateAbout(defined_, effective_, radians, pivot);
}

// ---- Drawing ----

void kNetLine::Rira(SDC& dc) {
  // The colour comes from the style, else from the context's pen, else it is 0.
  viColor color{viColor::kUnset, 0};
  std::int32_t rgb = 0;
  if (Style.Qry_LineColor(color) && color.IsColor()) {
    rgb = color.GetEffectiveRGB();
  } else {
    rgb = static_cast<std::int32_t>(dc.penColor != fw::kNoColor ? dc.penColor : 0);
  }
  // The band is filled as a polygon, not stroked. The border has no pattern and no weight, so it
  // adds nothing to the width already in the corners.
  kStyle fill;
  fill.SetLinePattern(0);
  fill.SetLineWeight(0);
  fill.SetLineColorRgb(rgb, 0);
  fill.SetFillColor(viColor(rgb, 0), 1);
  const SDCStyleScope scope(dc, fill);
  const std::array<SPoint, 4> corners = Qry_OutlineQuad();
  dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
}

void kNetLine::RiraActive(SDC& dc) { effective_.RiraActive(dc); }

// ---- Queries ----

LRect kNetLine::Qry_BoundRect() const { return line_band::BoundsOf(Qry_OutlineQuad()); }

void kNetLine::CollectHandles(SDC& dc) {
  // Handles are built on the effective segment, the same one Qry_HandleGrab tests. Without a
  // handle cache none are built.
  if (ksHandleCache* cache = Style.Qry_HandleCache()) effective_.BuildHandles(dc, cache->Handles);
}

bool kNetLine::Qry_HitOutline(const SPoint& point, double tolerance) const {
  // Measured from the effective segment, so hits match what is drawn; Qry_WithinDrawnWidth uses
  // the defined one.
  return line_band::HitsBand(effective_, point, tolerance, Qry_HalfWidth());
}

double kNetLine::Qry_Distance(const SPoint& point) const {
  return line_band::DistanceToBand(effective_, point, Qry_HalfWidth());
}

// ---- The width word ----

int kNetLine::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  // The base class runs first so that the limits below apply to the weight it leaves behind. Its
  // result is returned on every path.
  const int handled = kShape::Exec_shapeAttrib(event, machine);
  if (fw::ToUpper(event.command) != L"LINEWIDTH") return handled;
  SDC* dc = event.Qry_Dc();
  kDrawing* drawing = machine.Qry_Drawing();
  // The limits depend on the scale, so with neither a context nor a drawing the weight stays as it
  // is.
  if (dc != nullptr || drawing != nullptr) {
    const kScale& scale = dc != nullptr ? dc->scale : drawing->Qry_Scale();
    const std::int32_t minimum = scale.LuToRealRounded(20);
    const std::int32_t maximum = scale.LuToRealRounded(200);
    // If the limits come to 20 and 200 units, a weight of 5 becomes 20, 350 becomes 200 and 60 is
    // left alone.
    if (Style.LineWeightLu < minimum) {
      Style.SetLineWeight(minimum);
    } else if (Style.LineWeightLu > maximum) {
      Style.SetLineWeight(maximum);
    }
  }
  kNetHost* host = Qry_ParentNetHost(*this, machine);
  if (host == nullptr) return handled;
  // Done before ApplyLineStyle, while the host still reports its old extent.
  if (kEventContext* context = event.Qry_Context())
    context->InvalidateLogicalRect(host->Qry_ExtentRect(dc, 0));
  // Stays a default style when there is no drawing, the path is empty or its first id finds no
  // layer.
  kStyle layerStyle;
  if (drawing != nullptr && !machine.Qry_Path().empty()) {
    if (kLayer* layer = drawing->FindLayerById(machine.Qry_Path().front()))
      layer->GetStyle().CopyTo(layerStyle);
  }
  host->ApplyLineStyle(layerStyle);
  return handled;
}
