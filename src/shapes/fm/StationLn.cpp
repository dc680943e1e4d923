// The station line's model: construction, the record and its repairs, the baseline, the nearest
// station, transforms and the print flags.
#include "shapes/fm/StationLn.h"

#include <cmath>
#include <numbers>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/ConversionContext.h"
#include "model/figure/CfRect.h"
#include "model/geom/Matrix.h"
#include "model/style/ViColor.h"
#include "settings/SettingKeysPrint.h"
#include "shapes/fm/FmRules.h"

// Describes a line by an origin, an angle and two arm lengths, with stations held as distances
// along and across it; end points and station positions are worked out from these on demand.
// Moving or rotating therefore changes only origin and angle, while scaling and matrix transforms
// also adjust arms and stations. Each of these operations ends in Ntfy_changed, which drops the
// measured values of the line and its stations. The record and the undo snapshot share
// SerializeGeometry.
FW_IMPLEMENT_SERIAL(kStationLn, kShape, kStationLn::kClassSchema)

namespace {

constexpr double kPi = std::numbers::pi;
// The layer tool's line.
constexpr std::int32_t kSeedPositiveArm = 5500;
constexpr std::int32_t kSeedNegativeArm = 500;
// The repaired style: blue lines, white fill.
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kWhite = 0xFFFFFF;
// The square whose turn gives the angle after a transform.
constexpr std::int32_t kAngleSquareSide = 1000;
// Smallest stored size of one station: a class tag and a schema byte.
constexpr std::uint64_t kMinStationBytes = 3;

}  // namespace

kStationLn::kStationLn(const kStationLn& other)
    : kShape(),
      printFlags_(other.printFlags_),
      origin_(other.origin_),
      angle_(other.angle_),
      angle2_(other.angle2_),
      positiveLength_(other.positiveLength_),
      negativeLength_(other.negativeLength_),
      letters_(other.letters_),
      stationIncrement_(other.stationIncrement_) {
  CopyAttributes(other);
  // Stations are owned by one line, so the copy builds its own from the four stored values. The
  // list must hold no null entry, as the loops in this code dereference each station untested.
  for (const auto& station : other.stations_) {
    stations_.push_back(std::make_unique<kStationPt>(station->Station(), station->Offset(),
                                                     station->Name(), station->Description()));
  }
  Ntfy_changed();
}

kStationLn::~kStationLn() { DeleteStations(); }

std::unique_ptr<kStationLn> kStationLn::NewForTool(const kStyle* layerStyle) {
  auto line = std::make_unique<kStationLn>();
  line->positiveLength_ = kSeedPositiveArm;
  line->negativeLength_ = kSeedNegativeArm;
  line->letters_ = {'E', 'W', 'N', 'S'};
  line->stationIncrement_ = 100;
  line->printFlags_ = 0;
  line->InheritStyle(layerStyle);
  return line;
}

// ---- Record ----

void kStationLn::SerializeGeometry(fw::Archive& archive) {
  if (archive.IsStoring()) {
    origin_.Store(archive);
    // The member types fix the stored widths, so changing one of them changes the format; the
    // reads below name the same widths in the same order.
    archive << angle_ << angle2_ << positiveLength_ << negativeLength_ << stationIncrement_;
    archive.WriteCount(stations_.size());
    for (const auto& station : stations_) archive.WriteObject(station.get());
    return;
  }
  origin_.Load(archive);
  angle_ = archive.Read<double>();
  angle2_ = archive.Read<double>();
  positiveLength_ = archive.Read<std::int32_t>();
  negativeLength_ = archive.Read<std::int32_t>();
  stationIncrement_ = archive.Read<std::uint16_t>();
  // A snapshot is loaded into a line that already has stations. Without this, a line with 3
  // stations restored from a snapshot of 2 would end up with 5.
  DeleteStations();
  Ntfy_changed();
  const std::uint64_t count = archive.ReadCount(kMinStationBytes);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::unique_ptr<kStationPt> station = archive.ReadObjectAs<kStationPt>();
    // A null entry is refused here because later code does not test for it. Stations read before
    // the exception remain in the list.
    if (!station) {
      throw fw::ArchiveException(fw::ArchiveException::kGeneric, L"kStationLn: null station");
    }
    stations_.push_back(std::move(station));
  }
}

void kStationLn::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    SerializeByte(archive, kSchema);
    kShape::Serialize(archive);
    for (const std::uint8_t letter : letters_) archive << letter;
    archive << printFlags_;
    SerializeGeometry(archive);
    return;
  }
  (void)SerializeByte(archive, 0);
  kShape::Serialize(archive);
  for (std::uint8_t& letter : letters_) letter = archive.Read<std::uint8_t>();
  printFlags_ = archive.Read<std::uint8_t>();
  // Runs after the shape record has been read, since that is where the style comes from.
  RepairStyle();
  // With the conversion option on, the setting overrides the two stored print bits. Otherwise they
  // are kept and only the suppress flag is derived: 0x02 leaves the line printable, 0x00
  // suppresses it.
  if (kConversionContext::Current().stationLinePrintFlagsFromSettings) {
    UpdatePrintFlags();
  } else {
    SetFlag(kFlagWordMain, kFlagSuppressPrint,
            (printFlags_ & (kPrintBaseline | kPrintStations)) == 0);
  }
  SerializeGeometry(archive);
}

void kStationLn::SerializeState(fw::Archive& archive) { SerializeGeometry(archive); }

void kStationLn::RepairStyle() {
  viColor line;
  // Only the presence of a line colour matters, not its value; a style that has one is left
  // entirely alone.
  if (Style.Qry_LineColor(line)) return;
  Style.DeleteNext();
  Style.FlagBits = 0;
  Style.SetLineColorRgb(kBlue, 0);
  Style.SetLinePattern(0);
  Style.SetLineWeight(0);
  Style.SetFillRgb(kWhite, 1, 0);
}

void kStationLn::UpdatePrintFlags() {
  // Only these two bits change. Flags 0x09 become 0x0F with the setting on, and 0x0F becomes 0x09
  // with it off.
  constexpr std::uint8_t both = kPrintBaseline | kPrintStations;
  if (setting::kInclFmMarkers.Get() != 0) {
    printFlags_ |= both;
  } else {
    printFlags_ &= static_cast<std::uint8_t>(~both);
  }
  SetFlag(kFlagWordMain, kFlagSuppressPrint, (printFlags_ & both) == 0);
}

void kStationLn::DeleteStations() { stations_.clear(); }

void kStationLn::Ntfy_changed() {
  kShape::Ntfy_changed();
  for (const auto& station : stations_) station->ClearCaches();
  tickSize_ = 0;
}

// ---- Geometry ----

olLn kStationLn::Baseline() const {
  // Both ends are first laid out on the horizontal through the origin, then turned around it.
  SPoint p(fm::Sat(std::int64_t{origin_.x} + positiveLength_), origin_.y);
  SPoint n(fm::Sat(std::int64_t{origin_.x} - negativeLength_), origin_.y);
  if (angle_ != 0.0) {
    p.RotateAbout(angle_, origin_);
    n.RotateAbout(angle_, origin_);
    // Whole degrees decide the snap, which removes the rounding left by the rotation. At 90.2
    // degrees the value is 90, so both ends take the origin's x and the line is exactly vertical.
    const std::int16_t degrees = RadiansToDegrees(angle_);
    if (degrees == 0 || degrees == 180) {
      p.y = origin_.y;
      n.y = origin_.y;
    } else if (degrees == 90 || degrees == 270) {
      p.x = origin_.x;
      n.x = origin_.x;
    }
  }
  return olLn(p, n);
}

bool kStationLn::NearestStation(const SPoint& point, SPoint& position, std::wstring& text) const {
  if (stations_.empty()) return false;
  const kStationPt* best = nullptr;
  double bestDistance = 0.0;
  SPoint bestPoint;
  for (const auto& station : stations_) {
    const SPoint s = station->AbsolutePosition(origin_, angle_);
    const double distance = s.Distance(point);
    // The first station is taken whatever its distance, so the initial 0.0 is never compared and
    // best is set once the loop ends.
    if (best == nullptr || distance < bestDistance) {
      best = station.get();
      bestDistance = distance;
      bestPoint = s;
    }
  }
  position = bestPoint;
  text = best->DisplayLabel();
  return true;
}

double kStationLn::NormalizeAngle(double angle) {
  double a = angle;
  // An angle of -1.0 becomes 5.28318531 after one turn. 30.0 needs all four turns and gives about
  // 4.867; 32.0 is still too large after four and yields 0, as does an infinite angle.
  for (int step = 0; a < 0.0 || a > kFullTurn; ++step) {
    if (step == 4 || !std::isfinite(a)) return 0.0;
    a += a < 0.0 ? kFullTurn : -kFullTurn;
  }
  // Angles within about half a degree of either end collapse to exactly 0, so 6.28 returns 0.0 and
  // Baseline skips its rotation.
  if (a < kAngleTolerance || kFullTurn - a < kAngleTolerance) return 0.0;
  return a;
}

// ---- Transforms ----

void kStationLn::Offset(std::int32_t dx, std::int32_t dy) {
  origin_.x = fm::Sat(std::int64_t{origin_.x} + dx);
  origin_.y = fm::Sat(std::int64_t{origin_.y} + dy);
  Ntfy_changed();
}

void kStationLn::Scale(double factor) {
  // Factor 1 skips the arithmetic but still drops the caches. With 0.5, arms of 5500 and 500
  // become 2750 and 250, and station distances and offsets shrink alike.
  if (factor != 1.0) {
    origin_.Scale(factor);
    positiveLength_ = RoundToInt(positiveLength_ * factor);
    negativeLength_ = RoundToInt(negativeLength_ * factor);
    for (const auto& station : stations_) {
      station->SetStation(RoundToInt(station->Station() * factor));
      station->SetOffset(RoundToInt(station->Offset() * factor));
    }
  }
  Ntfy_changed();
}

void kStationLn::Rotate(double radians) {
  angle_ = NormalizeAngle(angle_ + radians);
  Ntfy_changed();
}

void kStationLn::RotateAbout(double radians, const SPoint& pivot) {
  // Origin and direction must turn by the same angle, or the line would not keep its place
  // relative to the pivot.
  origin_.RotateAbout(radians, pivot);
  angle_ = NormalizeAngle(angle_ + radians);
  Ntfy_changed();
}

void kStationLn::Transform(const kMatrix& matrix) {
  // Taken before the origin is transformed, because Baseline reads the origin and every later step
  // measures against the old line.
  const olLn before = Baseline();
  matrix.Transform(origin_);
  SPoint p = before.Qry_StartPoint();
  SPoint n = before.Qry_EndPoint();
  matrix.Transform(p);
  matrix.Transform(n);
  const double length = before.Qry_Length();
  // A baseline without length keeps its lengths and offsets (factor 1).
  const double e = length > 0.0 ? p.Distance(n) / length : 1.0;
  // The factor e is the stretch along the line. A matrix that doubles x and keeps y gives a
  // horizontal line e = 2 and m = 1, so a station at 300 with offset 40 moves to 600 and keeps its
  // offset.
  positiveLength_ = RoundToInt(positiveLength_ * e);
  negativeLength_ = RoundToInt(negativeLength_ * e);
  SPoint a = before.Qry_StartPoint();
  SPoint b = before.Qry_EndPoint();
  const SPoint mid = before.Qry_MidPoint();
  // Turning the old baseline a quarter turn about its midpoint gives a segment across it; its
  // change in length is the stretch m for the station offsets.
  a.RotateAbout(kPi / 2.0, mid);
  b.RotateAbout(kPi / 2.0, mid);
  const double across = a.Distance(b);
  matrix.Transform(a);
  matrix.Transform(b);
  const double m = across > 0.0 ? a.Distance(b) / across : 1.0;
  for (const auto& station : stations_) {
    bool changed = false;
    if (e != 1.0) {
      station->SetStation(RoundToInt(station->Station() * e));
      changed = true;
    }
    if (m != 1.0) {
      station->SetOffset(RoundToInt(station->Offset() * m));
      changed = true;
    }
    if (changed) station->ClearCaches();
  }
  // The new direction is read from a square turned to the old angle and sent through the same
  // matrix, so angle_ must still hold its old value here.
  cfRect square(SPoint(0, 0), kAngleSquareSide, kAngleSquareSide, angle_);
  square.Transform(matrix);
  angle_ = square.Qry_Rotation();
  Ntfy_changed();
}

std::unique_ptr<kShape> kStationLn::Clone(CloneContext* /*context*/) const {
  // The copy constructor lists its fields by hand, so a new member reaches clones only if it is
  // added there.
  return std::make_unique<kStationLn>(*this);
}
