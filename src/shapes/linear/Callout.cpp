// The callout's model: construction, the record and the state snapshot, the arrow's rebuild,
// geometry edits, bounds, hit tests and queries.
#include "shapes/linear/Callout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/draw/DrawConstants.h"
#include "model/geom/Matrix.h"
#include "model/geom/RectOps.h"
#include "model/style/ViColor.h"
#include "resources/StringIds.h"

FW_IMPLEMENT_SERIAL_VERSIONABLE(kCallout, kShape, kCallout::kClassSchema)

namespace {

constexpr std::int32_t kSeedBoxSize = 10;
// The length of the unit along the note that a transform turns.
constexpr double kAngleProbe = 1000.0;
// How many full turns the angle rule adds or takes away at most.
constexpr int kMaxTurns = 4;
// The old arrow flag's arrow: width = (line width / 2) x this.
constexpr std::int32_t kOldArrowWidthFactor = 8;

}  // namespace

kCallout::kCallout() { InitDefaultStyle(); }

// The 10 x 10 box is a placeholder centred on the leader's end. layoutNeeded_ starts at 1, so the
// first layout replaces it with one sized from the text.
kCallout::kCallout(const olLn& leader)
    : leader_(leader.Qry_StartPoint(), leader.Qry_EndPoint()),
      noteBox_(leader.Qry_EndPoint(), kSeedBoxSize, kSeedBoxSize, 0.0) {
  InitDefaultStyle();
}

// The layout flag, layout zoom and rotation handle are not copied but start at their defaults, so
// a copy lays its note out afresh. RebuildArrow comes after CopyAttributes because it reads the
// line width from the copied style.
kCallout::kCallout(const kCallout& other)
    : kShape(),
      leader_(other.leader_.Qry_StartPoint(), other.leader_.Qry_EndPoint()),
      arrow_(other.arrow_),
      noteAngle_(other.noteAngle_),
      noteStyle_(other.noteStyle_) {
  noteBox_.CopyGeometry(other.noteBox_);
  CopyAttributes(other);
  RebuildArrow();
}

kCallout::~kCallout() = default;

void kCallout::InitDefaultStyle() {
  Style.SetBkColor(viColor(viColor::kWhite, 0));
  Style.SetBkMode(static_cast<std::uint8_t>(fw::kOpaque));
  Style.SetRop2(static_cast<std::uint8_t>(fw::kR2CopyPen));
  Style.SetFillColor(viColor(viColor::kWhite, 0), 0);
}

// ---- Fields ----

std::int32_t kCallout::Qry_LineWidth() const { return Style.Qry_LineWeight(); }

// Both ends are set before the arrow is rebuilt, since its size is limited by the length of the
// finished leader.
void kCallout::SetLeader(const SPoint& anchor, const SPoint& note) {
  leader_.SetStart(anchor);
  leader_.SetEnd(note);
  layoutNeeded_ = 1;
  RebuildArrow();
}

void kCallout::SetArrow(std::uint8_t style, std::int32_t width) {
  arrow_.kind = style;
  arrow_.SetLength(width);
  RebuildArrow();
}

// The angle is stored as given, without NormalizeNoteAngle; the box turns at its next layout.
void kCallout::SetNoteAngle(double radians) {
  noteAngle_ = radians;
  layoutNeeded_ = 1;
}

void kCallout::SetNoteStyle(std::uint16_t style) {
  noteStyle_ = style;
  layoutNeeded_ = 1;
}

// ---- Operations ----

void kCallout::RebuildArrow() {
  arrow_.ClearFigures();
  if (arrow_.kind == lnTerm::kNone || arrow_.size == 0) return;
  const std::int32_t lineWidth = Qry_LineWidth();
  // The leader's limit is applied last and wins. With a line width of 20, a size of 30 grows to
  // 40, but on a leader 25 long it ends at 25. The result is written back to arrow_.size, so
  // lengthening the leader later does not bring the former size back.
  if (arrow_.size < 2 * lineWidth) arrow_.size = 2 * lineWidth;
  const auto length = static_cast<std::int32_t>(leader_.Qry_Length());
  if (arrow_.size > length) arrow_.size = length;
  if (arrow_.size > 0) arrow_.Build(leader_, true);
}

double kCallout::NormalizeNoteAngle(double angle) {
  // Brings the angle into one turn: -1.5708 becomes 4.7124. Whatever four turns cannot bring into
  // range becomes 0, as does an angle within half a degree of 0 or of the full turn, so rounding
  // in a transform does not leave a level note slightly tilted.
  for (int turn = 0; turn < kMaxTurns && angle < 0.0; ++turn) angle += kFullTurn;
  for (int turn = 0; turn < kMaxTurns && angle > kFullTurn; ++turn) angle -= kFullTurn;
  if (angle < 0.0 || angle > kFullTurn) return 0.0;
  if (angle < kAngleTolerance || kFullTurn - angle < kAngleTolerance) return 0.0;
  return angle;
}

// ---- Record ----

void kCallout::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    kShape::Serialize(archive);
    leader_.Serialize(archive);
    // kCalloutSchema is a std::uint8_t, so one byte is written, matching the ReadByte on loading.
    // The order here and in the loading branch must stay the same.
    archive << noteAngle_ << kCalloutSchema << noteStyle_;
    arrow_.Serialize(archive);
    return;
  }
  const int objectSchema = archive.ObjectSchema(classkCallout);
  kShape::Serialize(archive);
  leader_.Serialize(archive);
  archive >> noteAngle_;
  // Without a schema byte in the record the value stays 1, which leads to the conversion of the
  // old arrow flag below.
  int schema = 1;
  if (objectSchema >= 2) {
    schema = archive.ReadByte();
    if (schema > kCalloutSchema) fw::RefuseNewerSchema(schema, kCalloutSchema, L"kCallout");
  }
  archive >> noteStyle_;
  if (schema >= 2) {
    arrow_.Serialize(archive);
  } else {
    arrow_.Reset();
    // The property and the line width are available because kShape::Serialize has already run. A
    // line width of 20 gives 20 / 2 x 8 = 80; a width of 1 gives 0 by integer division, and
    // Qry_ArrowLength then supplies a size when drawing.
    if (schema == 1 && Qry_StoredPropertyInt(kPropOldArrow) == 1) {
      arrow_.kind = lnTerm::kArrow;
      arrow_.size = (Qry_LineWidth() / 2) * kOldArrowWidthFactor;
      // From here on the arrow lives in arrow_ alone, which the next save writes in the current
      // form.
      SetProperty(kPropOldArrow, L"");
    }
  }
  arrow_.ClearFigures();
  // The note box is not part of the record, so it has to be laid out again from the text.
  layoutNeeded_ = 1;
  RebuildArrow();
}

// Arrow kind, arrow size and note style are not part of this snapshot; after loading, the present
// arrow is refitted to the restored leader.
void kCallout::SerializeGeometry(fw::Archive& archive) {
  leader_.Serialize(archive);
  if (archive.IsStoring()) {
    archive << noteAngle_;
    return;
  }
  archive >> noteAngle_;
  layoutNeeded_ = 1;
  RebuildArrow();
}

void kCallout::SerializeState(fw::Archive& archive) { SerializeGeometry(archive); }

// ---- Geometry ----

void kCallout::Transform(const kMatrix& matrix) {
  // The matrix is applied to two points 1000 apart along the note, and the angle is read from
  // their difference, which cancels any shift. A quarter turn of a level note gives (0, 1000), so
  // atan2 returns 1.5708. With a much shorter probe, rounding to whole coordinates would distort
  // the angle.
  const SPoint centre = noteBox_.Qry_CenterPoint();
  SPoint from = centre;
  SPoint to(static_cast<std::int32_t>(std::lround(centre.x + kAngleProbe * std::cos(noteAngle_))),
            static_cast<std::int32_t>(std::lround(centre.y + kAngleProbe * std::sin(noteAngle_))));
  matrix.Transform(from);
  matrix.Transform(to);
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  // If the matrix collapses both points into one there is no direction, and the old angle stays.
  if (dx != 0.0 || dy != 0.0) noteAngle_ = NormalizeNoteAngle(std::atan2(dy, dx));
  leader_.Transform(matrix);
  arrow_.Transform(matrix);
  layoutNeeded_ = 1;
  RebuildArrow();
}

void kCallout::Scale(double factor) {
  // Style, leader and arrow size are all scaled before RebuildArrow, which compares the three with
  // each other.
  Style.Scale(factor);
  leader_.Scale(factor);
  if (noteBox_.Qry_Width() != 0) noteBox_.Scale(factor);
  arrow_.size = RoundToInt(arrow_.size * factor);
  layoutNeeded_ = 1;
  RebuildArrow();
}

// A shift changes neither the length nor the direction of the leader, so the arrow's figures move
// along without a rebuild.
void kCallout::Offset(std::int32_t dx, std::int32_t dy) {
  leader_.Offset(dx, dy);
  noteBox_.Offset(dx, dy);
  arrow_.Offset(dx, dy);
  layoutNeeded_ = 1;
}

void kCallout::Rotate(double radians) {
  leader_.RotateAbout(radians, leader_.Qry_StartPoint());
  layoutNeeded_ = 1;
  RebuildArrow();
}

// The note angle is kept: the box follows the leader's end to its new place but does not turn.
void kCallout::RotateAbout(double radians, const SPoint& pivot) {
  leader_.RotateAbout(radians, pivot);
  layoutNeeded_ = 1;
  RebuildArrow();
}

// Mirrors the leader alone; the note moves with its end and keeps its angle, so the text is not
// mirrored.
void kCallout::FlipHorizontalAbout(std::int32_t x) {
  leader_.FlipHorizontalAbout(x);
  layoutNeeded_ = 1;
  RebuildArrow();
}

void kCallout::FlipVerticalAbout(std::int32_t y) {
  leader_.FlipVerticalAbout(y);
  layoutNeeded_ = 1;
  RebuildArrow();
}

// ---- Bounds and hits ----

LRect kCallout::Qry_BoundRect() const {
  LRect box = leader_.Qry_BoundRect();
  // A box of no size is left out, as its corners at (0, 0) in a new callout would stretch the
  // bounds to the origin.
  if (noteBox_.Qry_Width() != 0 || noteBox_.Qry_Height() != 0) {
    CRectUnionQuad(box, noteBox_.Rect().corners);
  }
  // Half the line width plus 1 on each side, so 11 for a width of 20, computed in 64 bits.
  InflateClamped(box, std::int64_t{Qry_LineWidth()} / 2 + 1);
  return box;
}

bool kCallout::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (noteBox_.Qry_OnEdge(point, tolerance) || noteBox_.Qry_ContainsPoint(point)) return true;
  if (arrow_.kind != lnTerm::kNone && arrow_.Qry_HitTest(point, tolerance)) return true;
  tolerance = std::max(tolerance, static_cast<double>(Qry_LineWidth() / 2 + 1));
  return leader_.Qry_OnEdge(point, tolerance);
}

double kCallout::Qry_Distance(const SPoint& point) const {
  // The clamp turns a negative distance into 0; the arrow is not measured.
  return std::max(0.0, std::min(leader_.Qry_Distance(point), noteBox_.Qry_Distance(point)));
}

// ---- Queries ----

std::unique_ptr<kShape> kCallout::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kCallout>(*this);
}

std::uint32_t kCallout::Qry_NameId() const { return ids::strings::kCalloutName; }

std::uint32_t kCallout::Qry_ToolMessage() const { return ids::strings::kCalloutToolMessage; }

std::uint32_t kCallout::Qry_ShapeCursor() const {
  return static_cast<std::uint32_t>(leader_.Qry_Cursor());
}
