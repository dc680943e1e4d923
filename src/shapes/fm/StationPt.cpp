// A station's record, position, caches, drawing and bound.
#include "shapes/fm/StationPt.h"

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/dc/SDC.h"
#include "shapes/fm/FmRules.h"

FW_IMPLEMENT_SERIAL(kStationPt, fw::Serializable, kStationPt::kClassSchema)

void kStationPt::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    // The fields are written in the order in which the loading branch reads them, so both branches
    // must change together.
    SerializeByte(archive, kSchema);
    archive << station_ << offset_;
    archive.WriteString(name_);
    archive.WriteString(description_);
    return;
  }
  (void)SerializeByte(archive, 0);
  station_ = archive.Read<std::int32_t>();
  offset_ = archive.Read<std::int32_t>();
  name_ = archive.ReadString();
  description_ = archive.ReadString();
  // The old rectangles belong to the replaced position and name, so they are dropped until the
  // next drawing.
  ClearCaches();
}

std::wstring kStationPt::DisplayLabel() const {
  if (description_.empty()) return name_;
  if (name_.empty()) return description_;
  return name_ + L" - " + description_;
}

SPoint kStationPt::AbsolutePosition(const SPoint& origin, double angle) const {
  // The position is first laid out along the x axis and then turned: origin (100, 200), station 50
  // and offset -20 give (150, 180) before the rotation. The sums are made in 64 bits.
  SPoint p(fm::Sat(std::int64_t{origin.x} + station_), fm::Sat(std::int64_t{origin.y} + offset_));
  if (angle != 0.0) p.RotateAbout(angle, origin);
  return p;
}

void kStationPt::ClearCaches() {
  markRect_ = LRect{};
  labelRect_ = LRect{};
}

void kStationPt::CalcRects(SDC& dc, const SPoint& origin, double angle, std::int32_t d) {
  const SPoint s = AbsolutePosition(origin, angle);
  markRect_ = fm::SquareAround(s, d);
  labelRect_ = fm::LabelBox(dc, s, d, name_);
}

void kStationPt::RiraAt(SDC& dc, const SPoint& origin, double angle, std::int32_t d,
                        bool withLabel) {
  // The rectangles come first, because the cross, the name and the leader are all drawn from them.
  CalcRects(dc, origin, angle, d);
  fm::RiraCross(dc, markRect_);
  if (!withLabel || name_.empty()) return;
  fm::RiraLabel(dc, labelRect_, name_);
  fm::RiraLeader(dc, markRect_, labelRect_);
}

LRect kStationPt::BoundWithLabel(SDC& dc, const SPoint& origin, double angle,
                                 std::int32_t d) const {
  // Works out its own boxes and leaves the cached ones alone, so asking for an extent does not
  // alter what can be hit.
  const SPoint s = AbsolutePosition(origin, angle);
  LRect bound = fm::SquareAround(s, d);
  if (name_.empty()) return bound;
  const fw::Size size = dc.TextExtent(name_);
  const std::int32_t cx = size.cx > 0 ? size.cx : 1;
  const std::int32_t cy = size.cy > 0 ? size.cy : 1;
  // The label is anchored four thirds of d to the right of and above the station. Multiplying
  // first keeps precision: d = 10 gives 13.
  const std::int64_t lx = std::int64_t{s.x} + (std::int64_t{4} * d) / 3;
  const std::int64_t ly = std::int64_t{s.y} + (std::int64_t{4} * d) / 3;
  LRect label;
  label.left = fm::Sat(lx - cx / 2 - 1);
  label.right = fm::Sat(lx + cx / 2 + 1);
  label.bottom = fm::Sat(ly - 1);
  // Halving and doubling makes the height even: cy = 15 counts as 14, so the top is at ly + 15.
  label.top = fm::Sat(ly + 2 * (cy / 2) + 1);
  fm::Unite(bound, label);
  return bound;
}
