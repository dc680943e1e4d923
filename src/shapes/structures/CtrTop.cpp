// The counter top's model: its sections, the record and state snapshot, the rebuild of the side
// lines and the outline with its corner treatments, the geometric operations, drawing, bounds
// and hit tests.
#include "shapes/structures/CtrTop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/Arc.h"
#include "model/figure/CfRect.h"
#include "model/figure/Intersect.h"
#include "model/geom/Matrix.h"
#include "model/geom/RectOps.h"

FW_IMPLEMENT_SERIAL(kCtrSeg, fw::Serializable, kCtrSeg::kSchema)
FW_IMPLEMENT_SERIAL(kCtrTop, kShape, kCtrTop::kSchema)

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kAngleTolerance = 0.0087266465;
// The side copies a joint intersects reach this many times the chain's length past both ends.
constexpr double kJointReach = 10.0;

// The line's ends each moved away from the other by the distance; a point line stays.
olLn Extended(const olLn& line, double distance) {
  SPoint start = line.Qry_StartPoint();
  SPoint end = line.Qry_EndPoint();
  if (start == end) return line;
  const SPoint oldStart = start;
  start.MoveToward(end, -distance);
  end.MoveToward(oldStart, -distance);
  return olLn(start, end);
}

// The angle brought into [0, 2 pi) by at most four turns (0 when that does not suffice), and 0
// near either end.
double TurnIntoRange(double angle) {
  for (int i = 0; i < 4 && angle < 0.0; ++i) angle += kTwoPi;
  for (int i = 0; i < 4 && angle >= kTwoPi; ++i) angle -= kTwoPi;
  if (angle < 0.0 || angle >= kTwoPi) return 0.0;
  if (angle < kAngleTolerance || kTwoPi - angle < kAngleTolerance) return 0.0;
  return angle;
}

// The coordinate moved by the distance, held at the 32-bit ends.
std::int32_t Moved(std::int32_t at, std::int64_t by) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{at} + by, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

SPoint Midpoint(const SPoint& a, const SPoint& b) {
  return SPoint(RoundToInt((static_cast<double>(a.x) + b.x) / 2.0),
                RoundToInt((static_cast<double>(a.y) + b.y) / 2.0));
}

}  // namespace

// ---- kCtrSeg ----

kCtrSeg::~kCtrSeg() = default;

void kCtrSeg::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  if (archive.IsStoring()) {
    archive << length << depth << angle;
  } else {
    archive >> length >> depth >> angle;
  }
}

SPoint kCtrSeg::EndPoint(const SPoint& start) const {
  const std::int64_t e = RoundToInt(length);
  if (angle == 0.0) return SPoint(Moved(start.x, e), start.y);
  int degrees = RadiansToDegrees(angle) % 360;
  if (degrees < 0) degrees += 360;
  switch (degrees) {
    case 0:
      return SPoint(Moved(start.x, e), start.y);
    case 90:
      return SPoint(start.x, Moved(start.y, e));
    case 180:
      return SPoint(Moved(start.x, -e), start.y);
    case 270:
      return SPoint(start.x, Moved(start.y, -e));
    default: {
      SPoint end(Moved(start.x, e), start.y);
      end.RotateAbout(angle, start);
      return end;
    }
  }
}

// ---- Construction ----

kCtrTop::kCtrTop() = default;

kCtrTop::kCtrTop(const kCtrTop& other)
    : kShape(), origin_(other.origin_), corners_(other.corners_) {
  CopyAttributes(other);
  for (const auto& section : other.sections_) {
    sections_.push_back(std::make_unique<kCtrSeg>(section->length, section->depth, section->angle));
  }
  Rebuild();
}

kCtrTop::~kCtrTop() = default;

void kCtrTop::AddSection(double length, double depth, double angle) {
  sections_.push_back(std::make_unique<kCtrSeg>(length, depth, angle));
}

void kCtrTop::SetCorner(std::uint32_t key, std::uint32_t style, std::int64_t setback) {
  const auto s = static_cast<std::uint32_t>(std::clamp<std::int64_t>(setback, 0, kSetbackMask));
  corners_[key] = s | ((style == kStyleRound ? kStyleRound : kStyleAngle) << 16);
}

std::int32_t kCtrTop::Qry_EffectiveLineWeight() const {
  return (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
}

void kCtrTop::Clear() {
  sections_.clear();
  corners_.clear();
  ClearLines();
}

void kCtrTop::ClearLines() {
  centreLines_.clear();
  leftLines_.clear();
  rightLines_.clear();
}

// ---- Rebuild ----

void kCtrTop::Rebuild() {
  ClearLines();
  SPoint at = origin_;
  double total = 0.0;
  for (const auto& section : sections_) {
    const olLn centre(at, section->EndPoint(at));
    centreLines_.push_back(centre);
    leftLines_.push_back(*centre.NewOffsetBy(section->depth / 2.0));
    rightLines_.push_back(*centre.NewOffsetBy(-section->depth / 2.0));
    at = centre.Qry_EndPoint();
    total += section->length;
  }
  const std::size_t n = centreLines_.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const olLn a = Extended(leftLines_[i], kJointReach * total);
    const olLn b = Extended(leftLines_[i + 1], kJointReach * total);
    kSingleIntersectColl crossing;
    IntersectSegments(a, b, crossing, false);
    if (crossing.found == 0) continue;
    const SPoint x = crossing.point;
    const SPoint joint = centreLines_[i].Qry_EndPoint();
    const SPoint reflected(Moved(joint.x, std::int64_t{joint.x} - x.x),
                           Moved(joint.y, std::int64_t{joint.y} - x.y));
    leftLines_[i].SetEnd(x);
    leftLines_[i + 1].SetStart(x);
    rightLines_[i].SetEnd(reflected);
    rightLines_[i + 1].SetStart(reflected);
  }

  outline_.DeleteSegments();
  if (n == 0) return;
  // Outline points: the left side forward, then the right side back.
  std::vector<SPoint> points;
  std::vector<bool> hasCentre;
  std::vector<SPoint> centres;
  const auto append = [&](const SPoint& point) {
    points.push_back(point);
    hasCentre.push_back(false);
    centres.emplace_back();
  };
  const auto vertex = [&](std::uint32_t key, const SPoint& v, const SPoint& a, const SPoint& b) {
    const auto found = corners_.find(key);
    if (found == corners_.end()) {
      append(v);
      return;
    }
    const double setback = found->second & kSetbackMask;
    const double u = std::min(setback, std::min(v.Distance(a), v.Distance(b)) / 2.0);
    SPoint p1 = v;
    SPoint p2 = v;
    if (u != 0.0) {
      p1.MoveToward(a, u);
      p2.MoveToward(b, u);
    }
    append(p1);
    append(p2);
    if ((found->second >> 16) != kStyleRound) return;
    const SPoint m = Midpoint(p1, p2);
    const double phi = AngleBetween(v, p1, m);
    const double cosine = std::cos(phi);
    if (!(phi < std::numbers::pi / 2) || cosine == 0.0) return;
    SPoint centre = v;
    if (v != m) centre.MoveToward(m, v.Distance(p1) / cosine);
    hasCentre.back() = true;
    centres.back() = centre;
  };
  const auto last = n - 1;
  for (std::size_t i = 0; i <= n; ++i) {
    const SPoint v = i < n ? leftLines_[i].Qry_StartPoint() : leftLines_[last].Qry_EndPoint();
    const SPoint a = i == 0 ? rightLines_[0].Qry_StartPoint() : leftLines_[i - 1].Qry_StartPoint();
    const SPoint b = i == n ? rightLines_[last].Qry_EndPoint() : leftLines_[i].Qry_EndPoint();
    vertex(static_cast<std::uint32_t>(i), v, a, b);
  }
  for (std::size_t k = n + 1; k-- > 0;) {
    const SPoint v = k < n ? rightLines_[k].Qry_StartPoint() : rightLines_[last].Qry_EndPoint();
    const SPoint a = k == n ? leftLines_[last].Qry_EndPoint() : rightLines_[k].Qry_EndPoint();
    const SPoint b = k == 0 ? leftLines_[0].Qry_StartPoint() : rightLines_[k - 1].Qry_StartPoint();
    vertex(kRightSide + static_cast<std::uint32_t>(k), v, a, b);
  }

  cfPolyg::Segments edges;
  for (std::size_t k = 1; k < points.size(); ++k) {
    const SPoint& from = points[k - 1];
    const SPoint& to = points[k];
    if (hasCentre[k]) {
      const SPoint& c = centres[k];
      const double cross = (static_cast<double>(from.x) - c.x) * (static_cast<double>(to.y) - c.y) -
                           (static_cast<double>(from.y) - c.y) * (static_cast<double>(to.x) - c.x);
      edges.push_back(std::make_unique<olArc>(
          from, to, cross > 0.0 ? olArc::kCounterClockwise : olArc::kClockwise, c));
    } else {
      edges.push_back(std::make_unique<olArc>(from, to, olArc::kStraight, SPoint()));
    }
  }
  if (points.size() > 1 && points.back() != points.front()) {
    edges.push_back(
        std::make_unique<olArc>(points.back(), points.front(), olArc::kStraight, SPoint()));
  }
  outline_.TakeSegments(edges);
}

kCtrTop::NearCorner kCtrTop::NearestCorner(const SPoint& point) const {
  NearCorner best;
  best.distance = std::numeric_limits<double>::max();
  const std::size_t n = std::min({sections_.size(), leftLines_.size(), rightLines_.size()});
  if (n == 0) return best;
  const auto consider = [&](const SPoint& v, std::uint32_t key) {
    const double d = v.Distance(point);
    if (d < best.distance) {
      best.distance = d;
      best.point = v;
      best.key = key;
      best.found = true;
    }
  };
  for (std::size_t i = 0; i <= n; ++i) {
    consider(i < n ? leftLines_[i].Qry_StartPoint() : leftLines_[n - 1].Qry_EndPoint(),
             static_cast<std::uint32_t>(i));
  }
  for (std::size_t i = 0; i <= n; ++i) {
    consider(i < n ? rightLines_[i].Qry_StartPoint() : rightLines_[n - 1].Qry_EndPoint(),
             kRightSide + static_cast<std::uint32_t>(i));
  }
  return best;
}

// ---- Record ----

void kCtrTop::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  kShape::Serialize(archive);
  SerializeBody(archive);
}

void kCtrTop::SerializeState(fw::Archive& archive) { SerializeBody(archive); }

void kCtrTop::SerializeBody(fw::Archive& archive) {
  if (archive.IsStoring()) {
    origin_.Store(archive);
    archive.WriteCount(sections_.size());
    for (const auto& section : sections_) archive.WriteObject(section.get());
    archive.WriteCount(corners_.size());
    for (const auto& [key, value] : corners_) archive << key << value;
    return;
  }
  origin_.Load(archive);
  Clear();
  // A section's object record takes at least its class reference and its record.
  const std::uint64_t count = archive.ReadCount(2);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::unique_ptr<kCtrSeg> section = archive.ReadObjectAs<kCtrSeg>();
    if (!section) {
      throw fw::ArchiveException(fw::ArchiveException::kGeneric, L"kCtrTop: a null section");
    }
    sections_.push_back(std::move(section));
  }
  const std::uint64_t entries = archive.ReadCount(8);
  for (std::uint64_t i = 0; i < entries; ++i) {
    std::uint32_t key = 0;
    std::uint32_t value = 0;
    archive >> key >> value;
    corners_[key] = value;
  }
  Rebuild();
}

// ---- Geometry ----

void kCtrTop::Transform(const kMatrix& matrix) {
  matrix.Transform(origin_);
  for (auto& section : sections_) {
    cfRect rect(SPoint(0, 0), RoundToInt(section->length), RoundToInt(section->depth),
                section->angle);
    rect.Transform(matrix);
    section->length = rect.Qry_Width();
    section->depth = rect.Qry_Height();
    section->angle = rect.Qry_Rotation();
  }
  for (auto& [key, value] : corners_) {
    SPoint zero(0, 0);
    SPoint reach(static_cast<std::int32_t>(value & kSetbackMask), 0);
    matrix.Transform(zero);
    matrix.Transform(reach);
    const std::int64_t setback = RoundToInt(zero.Distance(reach));
    value = static_cast<std::uint32_t>(std::clamp<std::int64_t>(setback, 0, kSetbackMask)) |
            (value & ~kSetbackMask);
  }
  Rebuild();
}

void kCtrTop::Scale(double factor) {
  origin_.Scale(factor);
  for (auto& section : sections_) {
    section->length *= factor;
    section->depth *= factor;
  }
  Rebuild();
}

void kCtrTop::Offset(std::int32_t dx, std::int32_t dy) {
  origin_ = SPoint(Moved(origin_.x, dx), Moved(origin_.y, dy));
  outline_.Offset(dx, dy);
  for (Lines* lines : {&centreLines_, &leftLines_, &rightLines_}) {
    for (olLn& line : *lines) line.Offset(dx, dy);
  }
}

void kCtrTop::RotateAbout(double radians, const SPoint& pivot) {
  for (auto& section : sections_) section->angle = TurnIntoRange(section->angle + radians);
  origin_.RotateAbout(radians, pivot);
  Rebuild();
}

// ---- Drawing, bounds and hits ----

void kCtrTop::Rira(SDC& dc) {
  SDCStyleScope scope(dc, Style);
  outline_.Rira(dc);
}

void kCtrTop::RiraActive(SDC& dc) {
  outline_.Rira(dc);
  for (olLn& line : centreLines_) line.Rira(dc);
}

void kCtrTop::RiraSelected(SDC& dc, int /*mode*/) { outline_.RiraSelected(dc); }

LRect kCtrTop::Qry_BoundRect() const {
  LRect rect = outline_.Qry_BoundRect();
  InflateClamped(rect, std::int64_t{Qry_EffectiveLineWeight() / 2} + 1);
  return rect;
}

LRect kCtrTop::Qry_ExtentRect(SDC* /*dc*/, int /*flag*/) const { return Qry_BoundRect(); }

bool kCtrTop::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (outline_.Qry_SegmentCount() == 0) return false;
  if (outline_.Qry_ContainsPoint(point)) return true;
  tolerance = std::max(tolerance, static_cast<double>(Qry_EffectiveLineWeight() / 2 + 1));
  return outline_.Qry_OnEdge(point, tolerance);
}

double kCtrTop::Qry_Distance(const SPoint& point) const {
  if (outline_.Qry_SegmentCount() == 0) return std::numeric_limits<double>::max();
  if (outline_.Qry_ContainsPoint(point)) return 0.0;
  return std::max(0.0, outline_.Qry_Distance(point) - Qry_EffectiveLineWeight() / 2);
}

std::unique_ptr<kShape> kCtrTop::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kCtrTop>(*this);
}
