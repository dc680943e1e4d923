// The parking-stall row's model: construction, the record, the stall layout, geometry edits,
// bounds, hits and the size text.
#include "shapes/linear/LnParking.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/StringTable.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "resources/StringIds.h"

FW_IMPLEMENT_SERIAL(kLnParking, kLnWrap, kLnParking::kClassSchema)

namespace {

constexpr double kHalfTurn = std::numbers::pi;
// More stall lines than this give a row without stalls: a stall width far below the row's
// length (a damaged record, a scale toward nothing) must not allocate without bound.
constexpr std::int64_t kMaxStallLines = 10000;

// Real units of the scale per metre-based length; 1 when the scale's unit is the one named.
double UnitsPer(const kScale& scale, std::int32_t unit, double metres) {
  if (scale.realUnit == unit) return 1.0;
  return metres / kScale::MetresPerUnit(scale.realUnit);
}

// The rounded length of the segment from the origin to (length, 0) once both ends are mapped.
template <typename Map>
std::int32_t MappedLength(std::int32_t length, Map map) {
  // Mapping both ends cancels any shift, and the distance is never negative: a factor of 0.5 or
  // -0.5 turns 1020 into 510. Only the x direction is measured.
  SPoint origin(0, 0);
  SPoint end(length, 0);
  map(origin);
  map(end);
  return RoundToInt(origin.Distance(end));
}

// The sign of the turn from a-b to a-c: 1 left, -1 right, 0 on the line.
int SideOf(const SPoint& a, const SPoint& b, const SPoint& c) {
  // The coordinates become double before the subtraction, so far-apart points cannot overflow
  // 32-bit arithmetic.
  const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                       (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
  return cross > 0.0 ? 1 : (cross < 0.0 ? -1 : 0);
}

}  // namespace

kLnParking::kLnParking() = default;

kLnParking::kLnParking(const SPoint& start, const SPoint& end, const SPoint& centre)
    : kLnWrap(start, end, centre) {}

kLnParking::kLnParking(const kLnParking& other)
    : kLnWrap(),
      stallStyle_(other.stallStyle_),
      stallWidth_(other.stallWidth_),
      stallLength_(other.stallLength_),
      stallAngle_(other.stallAngle_) {
  // The base starts out as a default shape and gets its linear part here; the layout has to follow
  // because it reads that outline.
  CopyFrom(other);
  LayoutStalls();
}

kLnParking::~kLnParking() = default;

// ---- Layout ----

SPoint kLnParking::Qry_StallFarPoint(const SPoint& foot, double tangent) const {
  // The stall is first laid along x and then turned: foot (100, 0), length 2160, tangent 0 and
  // angle pi/2 go from (2260, 0) to (100, 2160).
  SPoint far(RoundToInt(static_cast<double>(foot.x) + stallLength_), foot.y);
  far.RotateAbout(NormalizeAngle(tangent + stallAngle_, kAngleTolerance), foot);
  return far;
}

void kLnParking::LayoutStalls() {
  // Clearing comes before the early exits, so a row that no longer qualifies loses its old lines.
  stallLines_.clear();
  const outlineFigure& outline = Outline();
  const std::int64_t length = RoundToInt(outline.Qry_Length());
  if (stallWidth_ <= 0) return;
  // A length of 5000 and a width of 1020 give 4 + 1 = 5 lines, the last at 4080, with 920 left
  // over. The width test above also guards this division.
  const std::int64_t count = length / stallWidth_ + 1;
  if (count <= 1 || count > kMaxStallLines) return;
  stallLines_.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    double tangent = 0.0;
    const SPoint foot =
        outline.Qry_PointTangentAt(static_cast<double>(i * stallWidth_), 0.0, &tangent);
    stallLines_.emplace_back(foot, Qry_StallFarPoint(foot, tangent));
  }
}

SPoint kLnParking::Qry_RotationPoint() const {
  const outlineFigure& outline = Outline();
  double tangent = 0.0;
  (void)outline.Qry_PointTangentAt(outline.Qry_Length() / 2.0, 0.0, &tangent);
  // The handle need not match a drawn stall line; it exists even when the row has none.
  return Qry_StallFarPoint(outline.Qry_MidPoint(), tangent);
}

std::int32_t kLnParking::Qry_OneFoot(const kScale& scale) {
  return RoundToInt(scale.divisor * UnitsPer(scale, kScale::kRealFoot, 0.3048));
}

std::int32_t kLnParking::Qry_SixInches(const kScale& scale) {
  // The six is applied before rounding, so the rounding error is not multiplied by it.
  return RoundToInt(scale.divisor * UnitsPer(scale, kScale::kRealInch, 0.0254) * 6.0);
}

int kLnParking::Qry_RotationDeviation(double radians) {
  // The double remainder brings negative angles into 0 to 359: -90 becomes 270 and counts as
  // square. Likewise 60 and 300 both deviate by 30.
  const int b = ((RadiansToDegrees(radians) % 360) + 360) % 360;
  if (b == 0) return -1;
  if (b == 90 || b == 270) return 0;
  if (b == 180) return 90;
  if (b < 90) return 90 - b;
  if (b < 180) return b - 90;
  if (b < 270) return 270 - b;
  return b - 270;
}

// ---- Record ----

void kLnParking::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    // Storing and loading must keep the same order of fields. The style is narrowed to one byte,
    // so only 0 to 255 survive the round trip.
    archive << kVersion;
    kLnWrap::Serialize(archive);
    archive << stallWidth_ << stallLength_ << stallAngle_ << static_cast<std::uint8_t>(stallStyle_);
    return;
  }
  (void)archive.Read<std::uint8_t>();
  kLnWrap::Serialize(archive);
  archive >> stallWidth_ >> stallLength_ >> stallAngle_;
  stallStyle_ = archive.Read<std::uint8_t>();
  // The stall lines are not in the record, and the layout needs both the outline and the
  // parameters, so it comes last.
  LayoutStalls();
}

// Restoring a snapshot therefore also lays out the stalls again.
void kLnParking::SerializeState(fw::Archive& archive) { Serialize(archive); }

// ---- Geometry ----

void kLnParking::Transform(const kMatrix& matrix) {
  const SPoint start = Outline().Qry_StartPoint();
  const SPoint end = Outline().Qry_EndPoint();
  // The ends and the handle point are taken before the base class moves the outline; afterwards
  // the old side of the curb could no longer be told.
  const SPoint rotation = Qry_RotationPoint();
  SPoint mapped = rotation;
  matrix.Transform(mapped);
  kLnWrap::Transform(matrix);
  // Mirroring about the x axis keeps the curb (0, 0) to (100, 0) but takes the handle from (50,
  // 40) to (50, -40): the signs 1 and -1 give a negative product. A handle on the line gives 0 and
  // leaves the angle alone.
  const int before = SideOf(start, end, rotation);
  const int after = SideOf(Outline().Qry_StartPoint(), Outline().Qry_EndPoint(), mapped);
  // A mirror takes the stalls to the other side of the curb unless they turn with it.
  if (before * after < 0) stallAngle_ = NormalizeAngle(stallAngle_ + kHalfTurn, kAngleTolerance);
  const auto map = [&matrix](SPoint& point) { matrix.Transform(point); };
  stallLength_ = MappedLength(stallLength_, map);
  stallWidth_ = MappedLength(stallWidth_, map);
  LayoutStalls();
}

void kLnParking::Scale(double factor) {
  kLnWrap::Scale(factor);
  const auto map = [factor](SPoint& point) { point.Scale(factor); };
  // The stall angle stays as it is, since even scaling keeps angles; only the two lengths follow
  // the factor.
  stallLength_ = MappedLength(stallLength_, map);
  stallWidth_ = MappedLength(stallWidth_, map);
  LayoutStalls();
}

void kLnParking::Offset(std::int32_t dx, std::int32_t dy) {
  kLnWrap::Offset(dx, dy);
  // Stall lines hold absolute points, so even a plain shift needs a new layout.
  LayoutStalls();
}

void kLnParking::RotateAbout(double radians, const SPoint& pivot) {
  // The stall angle is relative to the outline's tangent, so turning the outline turns the stalls
  // without changing the parameter.
  kLnWrap::RotateAbout(radians, pivot);
  LayoutStalls();
}

void kLnParking::FlipHorizontalAbout(std::int32_t x) { kShape::FlipHorizontalAbout(x); }

void kLnParking::FlipVerticalAbout(std::int32_t y) { kShape::FlipVerticalAbout(y); }

// ---- Queries ----

void kLnParking::WriteSizeText(std::wostream& out, const kScale* scale, int options) const {
  kLnWrap::WriteSizeText(out, scale, options);
  // An angle of pi/3 is 60 degrees and prints 30. A square stall still prints 0, while an angle of
  // 0 adds nothing.
  const int deviation = Qry_RotationDeviation(stallAngle_);
  if (deviation < 0) return;
  out << L", "
      << fw::StringTable::LoadFormat(ids::strings::kStallRotationText,
                                     {std::to_wstring(deviation)});
}

std::uint32_t kLnParking::Qry_ToolMessage() const { return ids::strings::kParkingToolMessage; }

std::uint32_t kLnParking::Qry_NameId() const { return ids::strings::kParkingStallName; }

LRect kLnParking::Qry_BoundRect() const {
  LRect box = Wrapper().Qry_BoundRect();
  for (const olLn& line : stallLines_) {
    const SPoint end = line.Qry_EndPoint();
    // The feet stand on the outline, which the box already covers, so only the far end is added,
    // as a rectangle of no size.
    UniteRects(box, LRect{end.x, end.y, end.x, end.y});
  }
  return box;
}

LRect kLnParking::Qry_ExtentRect(SDC* /*dc*/, int /*flag*/) const { return Qry_BoundRect(); }

bool kLnParking::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (kLnWrap::Qry_HitOutline(point, tolerance)) return true;
  // Thick lines can be hit across their drawn width: a weight of 5 gives at least 5 / 2 + 1 = 3 in
  // integer division.
  tolerance = std::max(tolerance, static_cast<double>(Qry_EffectiveLineWeight() / 2 + 1));
  return std::any_of(stallLines_.begin(), stallLines_.end(),
                     [&](const olLn& line) { return line.Qry_OnEdge(point, tolerance); });
}

double kLnParking::Qry_Distance(const SPoint& point) const {
  double d = kLnWrap::Qry_Distance(point);
  // Without stall lines the outline's distance stands.
  for (const olLn& line : stallLines_) d = std::min(d, line.Qry_Distance(point));
  return d;
}

std::unique_ptr<kShape> kLnParking::Clone(CloneContext* /*context*/) const {
  // The copy constructor lays out the stalls, so the clone is complete and shares no stall lines
  // with this row.
  return std::make_unique<kLnParking>(*this);
}
