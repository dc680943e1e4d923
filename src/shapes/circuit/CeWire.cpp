// The circuit wire's model: construction, the record and the state snapshot, the outline
// quadrilateral and rect, the visible pieces, drawing with the junction dots, hit tests and
// handles.
#include "shapes/circuit/CeWire.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfRect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/HandleCache.h"
#include "model/style/Style.h"
#include "shapes/circuit/CeColl.h"
#include "shapes/circuit/CeElement.h"

FW_IMPLEMENT_SERIAL(ceWire, kShape, 1)

namespace {

// One point in metres.
constexpr double kPointMetres = 0.00035277777777777776;

bool SameSegment(const olLn& a, const olLn& b) {
  return a.Qry_StartPoint() == b.Qry_StartPoint() && a.Qry_EndPoint() == b.Qry_EndPoint();
}

// A black filled dot of the radius at the point.
void RiraDot(SDC& dc, const SPoint& centre, std::int32_t radius) {
  kCfWrap dot(std::make_unique<cfCirc>(centre, radius));
  kStyle& style = dot.GetStyle();
  style.SetLineWeight(0);
  style.SetLinePattern(0);
  style.SetLineColorRgb(0, 0);
  style.SetFillColor(viColor(0, 0), 1);
  dot.Rira(dc);
}

}  // namespace

ceWire::ceWire() = default;

ceWire::ceWire(const SPoint& start, const SPoint& end) : model_(start, end), drawn_(start, end) {}

ceWire::~ceWire() = default;

int ceWire::Qry_Width() const {
  return (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
}

// ---- Record ----

void ceWire::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"ceWire");
  if (archive.IsStoring()) {
    archive << static_cast<std::uint8_t>(flags_ != 0 ? 1 : 0);
    if (flags_ != 0) archive << flags_;
  } else {
    flags_ = 0;
    if (archive.Read<std::uint8_t>() != 0) archive >> flags_;
  }
  kShape::Serialize(archive);
  SerializeSegments(archive);
}

void ceWire::SerializeState(fw::Archive& archive) { SerializeSegments(archive); }

void ceWire::SerializeSegments(fw::Archive& archive) {
  if (archive.IsStoring()) {
    const bool same = SameSegment(model_, drawn_);
    archive << static_cast<std::uint8_t>(same ? 1 : 0);
    model_.Serialize(archive);
    if (!same) drawn_.Serialize(archive);
    return;
  }
  const auto same = archive.Read<std::uint8_t>();
  model_.Serialize(archive);
  if (same != 0) {
    drawn_ = model_;
  } else {
    drawn_.Serialize(archive);
  }
}

kShape::ExtFlagWord ceWire::Qry_ExtFlags() { return {kFlagWord, &flags_}; }

// ---- Geometry ----

std::array<SPoint, 4> ceWire::Qry_OutlineQuad() const {
  const SPoint start = drawn_.Qry_StartPoint();
  const SPoint end = drawn_.Qry_EndPoint();
  const int half = Qry_HalfWidth();
  if (half == 0) return {start, end, end, start};
  const SPoint moved = drawn_.Qry_OffsetPoint(start, half);
  const std::int64_t dx = std::int64_t{moved.x} - start.x;
  const std::int64_t dy = std::int64_t{moved.y} - start.y;
  const auto at = [](const SPoint& p, std::int64_t x, std::int64_t y) {
    return SPoint(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(p.x + x, INT32_MIN, INT32_MAX)),
        static_cast<std::int32_t>(std::clamp<std::int64_t>(p.y + y, INT32_MIN, INT32_MAX)));
  };
  return {at(start, dx, dy), at(end, dx, dy), at(end, -dx, -dy), at(start, -dx, -dy)};
}

LRect ceWire::Qry_OutlineRect() const {
  const auto length = static_cast<std::int64_t>(std::ceil(model_.Qry_Length()));
  const int width = Qry_Width();
  const cfRect rect(model_.Qry_MidPoint(),
                    static_cast<std::int32_t>(std::min<std::int64_t>(length + width, INT32_MAX)),
                    width, kFullTurn - AngleOfLine(model_.Qry_StartPoint(), model_.Qry_EndPoint()));
  return rect.Qry_BoundRect();
}

void ceWire::Qry_VisiblePieces(const ceColl& coll, std::vector<olLn>& out) const {
  std::vector<ceElement*> elements;
  coll.ElementsOfWire(GetId(), elements);
  if (elements.empty()) {
    out.push_back(drawn_);
    return;
  }
  const double length = model_.Qry_Length();
  SPoint running = drawn_.Qry_StartPoint();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const ceElement& element = *elements[i];
    const olLn span = element.Qry_Segment();
    if (i > 0 || length * element.Qry_Position() > element.Qry_Length() / 2)
      out.emplace_back(running, span.Qry_StartPoint());
    running = span.Qry_EndPoint();
  }
  const ceElement& last = *elements.back();
  if (length - last.Qry_Length() / 2 > length * last.Qry_Position())
    out.emplace_back(running, drawn_.Qry_EndPoint());
}

// ---- Geometry edits ----

void ceWire::Transform(const kMatrix& matrix) {
  model_.Transform(matrix);
  drawn_.Transform(matrix);
}

void ceWire::Scale(double factor) {
  Style.Scale(factor);
  model_.Scale(factor);
  drawn_.Scale(factor);
}

void ceWire::Offset(std::int32_t dx, std::int32_t dy) {
  model_.Offset(dx, dy);
  drawn_.Offset(dx, dy);
}

void ceWire::RotateAbout(double radians, const SPoint& pivot) {
  model_.RotateAbout(radians, pivot);
  drawn_.RotateAbout(radians, pivot);
}

// ---- Drawing ----

std::int32_t ceWire::JunctionRadius(const kScale& scale) {
  const double point = scale.realUnit == kScale::kRealPoint
                           ? 1.0
                           : kPointMetres / kScale::MetresPerUnit(scale.realUnit);
  return RoundToInt(2.0 * point * scale.divisor);
}

void ceWire::RiraWithJunctions(SDC& dc, const ceColl& coll) {
  const SDCStyleScope scope(dc, Style);
  std::vector<olLn> pieces;
  Qry_VisiblePieces(coll, pieces);
  for (olLn& piece : pieces) piece.Rira(dc);
  if ((flags_ & (kFlagStartOnWire | kFlagEndOnWire)) == 0) return;
  const std::int32_t radius = JunctionRadius(dc.scale);
  const int half = Qry_HalfWidth();
  const auto dotAt = [&](std::uint16_t property, const SPoint& centre) {
    int larger = half;
    const ceWire* other = coll.FindWire(Qry_StoredPropertyInt(property));
    if (other != nullptr) larger = std::max(larger, other->Qry_HalfWidth());
    RiraDot(dc, centre, radius + larger);
  };
  if ((flags_ & kFlagStartOnWire) != 0) dotAt(kPropStartWire, drawn_.Qry_StartPoint());
  if ((flags_ & kFlagEndOnWire) != 0) dotAt(kPropEndWire, drawn_.Qry_EndPoint());
}

void ceWire::Rira(SDC& dc) {
  viColor color{viColor::kUnset, 0};
  std::int32_t rgb = 0;
  if (Style.Qry_LineColor(color) && color.IsColor()) {
    rgb = color.GetEffectiveRGB();
  } else {
    rgb = static_cast<std::int32_t>(dc.penColor != fw::kNoColor ? dc.penColor : 0);
  }
  kStyle fill;
  fill.SetLinePattern(0);
  fill.SetLineWeight(0);
  fill.SetLineColorRgb(rgb, 0);
  fill.SetFillColor(viColor(rgb, 0), 1);
  const SDCStyleScope scope(dc, fill);
  const std::array<SPoint, 4> corners = Qry_OutlineQuad();
  dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
}

void ceWire::RiraActive(SDC& dc) { drawn_.RiraActive(dc); }

// ---- Queries ----

LRect ceWire::Qry_BoundRect() const {
  const std::array<SPoint, 4> corners = Qry_OutlineQuad();
  LRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const SPoint& corner : corners) {
    box.left = std::min(box.left, corner.x);
    box.right = std::max(box.right, corner.x);
    box.bottom = std::min(box.bottom, corner.y);
    box.top = std::max(box.top, corner.y);
  }
  return box;
}

void ceWire::CollectHandles(SDC& dc) {
  if (ksHandleCache* cache = Style.Qry_HandleCache()) drawn_.BuildHandles(dc, cache->Handles);
}

bool ceWire::Qry_HitOutline(const SPoint& point, double tolerance) const {
  return drawn_.Qry_OnEdge(point, std::max(tolerance, static_cast<double>(Qry_HalfWidth() + 1)));
}

double ceWire::Qry_Distance(const SPoint& point) const {
  return std::max(drawn_.Qry_Distance(point) - Qry_HalfWidth(), 0.0);
}

std::unique_ptr<kShape> ceWire::Clone(CloneContext* /*context*/) const {
  auto wire = std::make_unique<ceWire>();
  wire->model_ = model_;
  wire->drawn_ = drawn_;
  wire->CopyAttributes(*this);
  return wire;
}
