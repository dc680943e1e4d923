// The reference point's record, geometry, caches, drawing, handle and hit test.
#include "shapes/fm/RefPt.h"

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/draw/DeviceContext.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/Matrix.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "shapes/fm/FmRules.h"

// Keeps a named point together with two rectangles, the mark square and the label box, which are
// measured at the first draw and reused by later draws. Loading, transforming, scaling and
// rotating end in Ntfy_changed, which empties both, so the next draw measures them again; Offset
// shifts them instead. The hit test reads nothing but these rectangles, so a point not drawn since
// its last change cannot be hit.
FW_IMPLEMENT_SERIAL(kRefPt, kShape, kRefPt::kClassSchema)

namespace {

constexpr std::int32_t kHandlePriority = 3;
constexpr int kDeviceCirclePoints = 4;

// An absent rectangle is all zero and must stay so: shifting it would make it look measured. The
// sums are formed in 64 bits and then limited, so no side overflows.
void OffsetIfPresent(LRect& rect, std::int32_t dx, std::int32_t dy) {
  if (!fm::IsPresent(rect)) return;
  rect.left = fm::Sat(std::int64_t{rect.left} + dx);
  rect.right = fm::Sat(std::int64_t{rect.right} + dx);
  rect.top = fm::Sat(std::int64_t{rect.top} + dy);
  rect.bottom = fm::Sat(std::int64_t{rect.bottom} + dy);
}

}  // namespace

void kRefPt::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    SerializeByte(archive, kSchema);
    kShape::Serialize(archive);
    // Each kind is stored in one byte, so only values 0 to 255 survive a save; the reads below
    // must keep this order.
    archive << static_cast<std::uint8_t>(markKind_) << static_cast<std::uint8_t>(outlineKind_);
    archive.WriteString(name_);
    archive.WriteString(description_);
    position_.Store(archive);
    return;
  }
  (void)SerializeByte(archive, 0);
  kShape::Serialize(archive);
  markKind_ = archive.Read<std::uint8_t>();
  outlineKind_ = archive.Read<std::uint8_t>();
  name_ = archive.ReadString();
  description_ = archive.ReadString();
  position_.Load(archive);
  Ntfy_changed();
}

void kRefPt::SerializeState(fw::Archive& archive) {
  if (archive.IsStoring()) {
    position_.Store(archive);
    return;
  }
  position_.Load(archive);
  Ntfy_changed();
}

void kRefPt::Transform(const kMatrix& matrix) {
  matrix.Transform(position_);
  Ntfy_changed();
}

void kRefPt::Scale(double factor) {
  position_.Scale(factor);
  Ntfy_changed();
}

void kRefPt::Offset(std::int32_t dx, std::int32_t dy) {
  position_.x = fm::Sat(std::int64_t{position_.x} + dx);
  position_.y = fm::Sat(std::int64_t{position_.y} + dy);
  // The size of mark and label does not depend on the position, so the rectangles travel with the
  // point and need no new measurement. That is why Ntfy_changed is not called here.
  OffsetIfPresent(markRect_, dx, dy);
  OffsetIfPresent(labelRect_, dx, dy);
}

void kRefPt::RotateAbout(double radians, const SPoint& pivot) {
  position_.RotateAbout(radians, pivot);
  Ntfy_changed();
}

void kRefPt::Ntfy_changed() {
  markRect_ = LRect{};
  labelRect_ = LRect{};
  kShape::Ntfy_changed();
}

// Both rectangles are filled together because the draw methods test only the mark square to decide
// whether the pair is missing.
void kRefPt::CalcRects(SDC& dc, std::int32_t d) {
  markRect_ = fm::SquareAround(position_, d);
  labelRect_ = fm::LabelBox(dc, position_, d, name_);
}

void kRefPt::RiraMark(SDC& dc, const LRect& rect) {
  fw::DeviceContext* device = dc.Dc();
  if (outlineKind_ == fm::kOutlineCircle && markKind_ == fm::kMarkCross && dc.editorDisplay != 0 &&
      dc.dashEmulation == 0 && device != nullptr) {
    const std::int32_t a = fm::PointsToPixels(kDeviceCirclePoints, fm::DeviceDpiY(dc));
    // The centre is converted to device pixels before ResetMapping, while the logical mapping
    // still applies.
    const std::int64_t cx =
        dc.LPtoDPX(fm::Sat((std::int64_t{rect.left} + std::int64_t{rect.right}) / 2));
    const std::int64_t cy =
        dc.LPtoDPY(fm::Sat((std::int64_t{rect.bottom} + std::int64_t{rect.top}) / 2));
    // A mark at the edge of the coordinate range is held there, not wrapped.
    const auto at = [](std::int64_t x, std::int64_t y) {
      return fw::Point{fm::Sat(x), fm::Sat(y)};
    };
    // From here coordinates are pixels. End pixels are excluded, hence the larger positive side:
    // with cy = 100 the stroke runs from 98 to 103 and covers rows 98 to 102, five pixels centred
    // on 100.
    dc.ResetMapping();
    (void)device->Ellipse(
        fw::Rect{fm::Sat(cx - a), fm::Sat(cy - a), fm::Sat(cx + a + 1), fm::Sat(cy + a + 1)});
    (void)device->MoveTo(at(cx, cy - 2));
    (void)device->LineTo(at(cx, cy + 3));
    (void)device->MoveTo(at(cx - 2, cy));
    (void)device->LineTo(at(cx + 3, cy));
    // Whatever is drawn next, such as the label, expects logical coordinates again.
    dc.RestoreMapping();
    return;
  }
  fm::RiraOutline(dc, outlineKind_, rect);
  fm::RiraMark(dc, markKind_, rect, position_);
}

void kRefPt::RiraPlain(SDC& dc) {
  if (!fm::IsPresent(markRect_)) CalcRects(dc, FmMarkSize(dc));
  if (fm::IsPresent(markRect_)) RiraMark(dc, markRect_);
}

void kRefPt::RiraWithLabel(SDC& dc, std::int32_t d) {
  // The size d counts only while the square is absent; a different d has no effect until
  // Ntfy_changed empties the caches.
  if (!fm::IsPresent(markRect_)) CalcRects(dc, d);
  if (!fm::IsPresent(markRect_)) return;
  RiraMark(dc, markRect_);
  if (!name_.empty()) fm::RiraLabel(dc, labelRect_, name_);
}

void kRefPt::Rira(SDC& dc) {
  const SDCStyleScope scope(dc, Style);
  RiraPlain(dc);
}

void kRefPt::RiraActive(SDC& dc) { Rira(dc); }
// Unlike Rira, no style scope is opened, so the mark is drawn in the style already set on the dc.
void kRefPt::RiraSelected(SDC& dc, int /*mode*/) { RiraPlain(dc); }

// Computed afresh from the position, so it works before the first draw, and without the label.
// With no dc, a default SDC supplies the mark size.
LRect kRefPt::Qry_RiraRect(SDC* dc, int /*flag*/) const {
  if (dc == nullptr) {
    SDC plain;
    return fm::SquareAround(position_, FmMarkSize(plain));
  }
  return fm::SquareAround(position_, FmMarkSize(*dc));
}

LRect kRefPt::Qry_BoundRect() const { return fm::SquareAround(position_, 0); }

void kRefPt::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  cache->Handles.push_back(std::make_unique<CCircleHandlePoint>(
      position_, position_, 0u, CHandlePoint::kCrossCursor, kHandlePriority, 0, dc, -1));
}

bool kRefPt::Qry_HitOutline(const SPoint& point, double /*tolerance*/) const {
  return (fm::IsPresent(markRect_) && fm::Contains(markRect_, point)) ||
         (fm::IsPresent(labelRect_) && fm::Contains(labelRect_, point));
}

double kRefPt::Qry_Distance(const SPoint& point) const { return position_.Distance(point); }

std::unique_ptr<kShape> kRefPt::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kRefPt>(position_);
  copy->markKind_ = markKind_;
  copy->outlineKind_ = outlineKind_;
  copy->name_ = name_;
  copy->description_ = description_;
  copy->CopyAttributes(*this);
  copy->Ntfy_changed();
  return copy;
}
