// The triangulation marker's record, location, caches and drawing.
#include "shapes/fm/MarkerTrPt.h"

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/dc/SDC.h"
#include "model/figure/Intersect.h"
#include "shapes/fm/FmRules.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/TriangNet.h"

// Stores no position of its own: Locate finds it by intersecting two circles around reference
// points of the network. The drawing and output extent calls fill the mark and label rectangles on
// first need and reuse them afterwards. Ntfy_changed empties both, so it must run after any change
// to the network, the distances or the mark size, or the old place stays in use.
FW_IMPLEMENT_SERIAL(kMarkerTrPt, kShape, kMarkerTrPt::kClassSchema)

kMarkerTrPt::kMarkerTrPt(std::int32_t refPt1, std::int32_t refPt2, double distance1,
                         double distance2, std::wstring name, std::wstring description)
    : refPt1_(refPt1),
      refPt2_(refPt2),
      distance1_(distance1),
      distance2_(distance2),
      name_(std::move(name)),
      description_(std::move(description)) {}

void kMarkerTrPt::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    SerializeByte(archive, kSchema);
    // The flag word lies between the schema byte and the shape record, and reading must keep that
    // order.
    fm::SerializeFlagWord(archive, markerFlags_, kSchema);
    kShape::Serialize(archive);
    archive << refPt1_ << refPt2_ << distance1_ << distance2_;
    archive.WriteString(name_);
    archive.WriteString(description_);
    return;
  }
  const int schema = SerializeByte(archive, 0);
  fm::SerializeFlagWord(archive, markerFlags_, schema);
  kShape::Serialize(archive);
  refPt1_ = archive.Read<std::int32_t>();
  refPt2_ = archive.Read<std::int32_t>();
  distance1_ = archive.Read<double>();
  distance2_ = archive.Read<double>();
  name_ = archive.ReadString();
  description_ = archive.ReadString();
  // The rectangles are not part of the record, so any left from before the load are dropped.
  Ntfy_changed();
}

bool kMarkerTrPt::Locate(const kTriangNet& network, SPoint& point) const {
  const kRefPt* a = network.FindRefPt(refPt1_);
  const kRefPt* b = network.FindRefPt(refPt2_);
  if (a == nullptr || b == nullptr) return false;
  const std::int32_t s = network.UnitsPerMetre();
  if (s <= 0) return false;
  const double ra = s * distance1_;
  const double rb = s * distance2_;
  // Radii past the coordinate range cannot meet anything drawn.
  if (!(ra > -2e9 && ra < 2e9 && rb > -2e9 && rb < 2e9)) return false;
  SPoint p1;
  SPoint p2;
  const SPoint& pa = a->Position();
  const SPoint& pb = b->Position();
  if (IntersectCircles(pa, static_cast<int>(ra), pb, static_cast<int>(rb), p1, p2) == 0) {
    return false;
  }
  // A cross product tells on which side of the line from the first to the second reference point
  // p1 lies, with y up. From (0, 0) to (10, 0), p1 at (5, 5) gives 50 > 0, so it is on the left,
  // and the flag then decides between p1 and p2.
  const bool firstOnLeft = (static_cast<double>(p1.y) - pa.y) * (static_cast<double>(pb.x) - pa.x) >
                           (static_cast<double>(pb.y) - pa.y) * (static_cast<double>(p1.x) - pa.x);
  const bool wantLeft = (markerFlags_ & kFlagLeftSide) != 0;
  point = firstOnLeft == wantLeft ? p1 : p2;
  return true;
}

void kMarkerTrPt::CalcRects(SDC& dc, const kTriangNet& network, std::int32_t d) {
  SPoint point;
  if (!Locate(network, point)) {
    // Emptying the caches makes the callers' second presence test fail, so a marker that cannot be
    // located draws nothing and adds no extent.
    Ntfy_changed();
    return;
  }
  markRect_ = fm::SquareAround(point, d);
  labelRect_ = fm::LabelBox(dc, point, d, name_);
}

void kMarkerTrPt::RiraIn(SDC& dc, const kTriangNet& network, std::int32_t d, bool withLabel) {
  // The half-size d counts only when the rectangles are computed; later calls use the cached ones
  // whatever they pass.
  if (!fm::IsPresent(markRect_)) CalcRects(dc, network, d);
  if (!fm::IsPresent(markRect_)) return;
  fm::RiraCross(dc, markRect_);
  if (!withLabel || name_.empty()) return;
  fm::RiraLabel(dc, labelRect_, name_);
  fm::RiraLeader(dc, markRect_, labelRect_);
}

void kMarkerTrPt::AddOutputExtent(SDC& dc, const kTriangNet& network, std::int32_t d, LRect& rect) {
  if (!fm::IsPresent(markRect_)) CalcRects(dc, network, d);
  if (!fm::IsPresent(markRect_)) return;
  fm::Unite(rect, markRect_);
  if (fm::IsPresent(labelRect_)) fm::Unite(rect, labelRect_);
}

void kMarkerTrPt::AddBound(const kTriangNet& network, LRect& rect) const {
  if (fm::IsPresent(markRect_)) {
    fm::Unite(rect, markRect_);
    if (fm::IsPresent(labelRect_)) fm::Unite(rect, labelRect_);
    return;
  }
  // With no context to measure text, an uncached marker adds just its point.
  SPoint point;
  if (Locate(network, point)) fm::Unite(rect, point);
}

// Moves only the cached rectangles, since the position itself follows the reference points. Absent
// ones are skipped and stay all zero.
void kMarkerTrPt::Offset(std::int32_t dx, std::int32_t dy) {
  for (LRect* rect : {&markRect_, &labelRect_}) {
    if (!fm::IsPresent(*rect)) continue;
    rect->left = fm::Sat(std::int64_t{rect->left} + dx);
    rect->right = fm::Sat(std::int64_t{rect->right} + dx);
    rect->top = fm::Sat(std::int64_t{rect->top} + dy);
    rect->bottom = fm::Sat(std::int64_t{rect->bottom} + dy);
  }
}

void kMarkerTrPt::Ntfy_changed() {
  markRect_ = LRect{};
  labelRect_ = LRect{};
  kShape::Ntfy_changed();
}

std::unique_ptr<kShape> kMarkerTrPt::Clone(CloneContext* /*context*/) const {
  // The cached rectangles are not passed on; the copy works out its own.
  auto copy =
      std::make_unique<kMarkerTrPt>(refPt1_, refPt2_, distance1_, distance2_, name_, description_);
  copy->markerFlags_ = markerFlags_;
  copy->CopyAttributes(*this);
  return copy;
}

kShape::ExtFlagWord kMarkerTrPt::Qry_ExtFlags() { return {kFlagWord, &markerFlags_}; }
