// The measured point's record, geometry, drawing, handle and hit test.
#include "shapes/fm/FMPt.h"

#include <algorithm>
#include <cmath>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/Matrix.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "shapes/fm/FmRules.h"

// Keeps one position and two kind bytes, and derives everything else from them on request. Drawing
// asks FmRules for a radius that suits the context, builds a square around the position and passes
// it to the outline and mark rules. Bounds and hit tests do not use that radius, so they do not
// depend on an output context.
FW_IMPLEMENT_SERIAL(kFMPt, kShape, kFMPt::kClassSchema)

namespace {
constexpr std::int32_t kHandlePriority = 3;
}  // namespace

kFMPt::kFMPt(const SPoint& position) : position_(position) {}

std::unique_ptr<kFMPt> kFMPt::NewForTool(const kStyle* layerStyle) {
  auto point = std::make_unique<kFMPt>(SPoint(kSeedPosition, kSeedPosition));
  point->InheritStyle(layerStyle);
  return point;
}

void kFMPt::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    SerializeByte(archive, kSchema);
    kShape::Serialize(archive);
    archive << static_cast<std::uint8_t>(markKind_) << static_cast<std::uint8_t>(outlineKind_);
    position_.Store(archive);
    return;
  }
  const int schema = SerializeByte(archive, 0);
  kShape::Serialize(archive);
  if (schema >= 2) {
    // The kinds are taken as stored, without a range check; the drawing rules draw nothing for a
    // value they do not know.
    markKind_ = archive.Read<std::uint8_t>();
    outlineKind_ = archive.Read<std::uint8_t>();
  } else {
    markKind_ = fm::kMarkCross;
    outlineKind_ = fm::kOutlineNone;
  }
  position_.Load(archive);
}

void kFMPt::SerializeState(fw::Archive& archive) {
  if (archive.IsStoring()) {
    position_.Store(archive);
  } else {
    position_.Load(archive);
  }
}

void kFMPt::Transform(const kMatrix& matrix) { matrix.Transform(position_); }
void kFMPt::Scale(double factor) { position_.Scale(factor); }

void kFMPt::Offset(std::int32_t dx, std::int32_t dy) {
  // Added in 64 bits and then clamped, so a large move stops at the coordinate limit instead of
  // wrapping round.
  position_.x = fm::Sat(std::int64_t{position_.x} + dx);
  position_.y = fm::Sat(std::int64_t{position_.y} + dy);
}

void kFMPt::RotateAbout(double radians, const SPoint& pivot) {
  position_.RotateAbout(radians, pivot);
}

void kFMPt::RiraMarkOnly(SDC& dc) {
  const LRect square = Qry_RiraRect(&dc, 0);
  fm::RiraOutline(dc, outlineKind_, square);
  fm::RiraMark(dc, markKind_, square, position_);
}

void kFMPt::Rira(SDC& dc) {
  // The scope has to outlive the drawing call, as it applies the point's style to the context.
  // RiraSelected skips it and draws with the style already in force.
  const SDCStyleScope scope(dc, Style);
  RiraMarkOnly(dc);
}

void kFMPt::RiraActive(SDC& dc) { Rira(dc); }
void kFMPt::RiraSelected(SDC& dc, int /*mode*/) { RiraMarkOnly(dc); }

LRect kFMPt::Qry_RiraRect(SDC* dc, int /*flag*/) const {
  if (dc == nullptr) {
    // Without a context the radius comes from a default-constructed SDC.
    SDC plain;
    return fm::SquareAround(position_, FmMeasuredRadius(plain));
  }
  return fm::SquareAround(position_, FmMeasuredRadius(*dc));
}

LRect kFMPt::Qry_BoundRect() const { return fm::SquareAround(position_, 0); }

void kFMPt::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  cache->Handles.push_back(std::make_unique<CCircleHandlePoint>(
      position_, position_, 0u, CHandlePoint::kCrossCursor, kHandlePriority, 0, dc, -1));
}

bool kFMPt::Qry_HitOutline(const SPoint& point, double tolerance) const {
  // The reach is the larger of the tolerance and the line allowance, rounded up: with line weight
  // 20 the allowance is 11, so a tolerance of 2.5 gives 11 and one of 12.3 gives 13. The area
  // tested is a square, not a circle.
  const double t = std::max(tolerance, static_cast<double>(fm::LineAllowance(Style)));
  const auto d = static_cast<std::int32_t>(std::ceil(t));
  return fm::Contains(fm::SquareAround(position_, d), point);
}

double kFMPt::Qry_Distance(const SPoint& point) const { return position_.Distance(point); }

std::unique_ptr<kShape> kFMPt::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kFMPt>(position_);
  // The constructor leaves the default kinds, so both must be copied over.
  copy->markKind_ = markKind_;
  copy->outlineKind_ = outlineKind_;
  copy->CopyAttributes(*this);
  return copy;
}
