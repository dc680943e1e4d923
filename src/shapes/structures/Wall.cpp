// The wall's model: construction, the record and the state snapshot, the side lines, outline and
// rect, geometry edits, bounds, hit tests, handles and the property bar.
#include "shapes/structures/Wall.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/shape/HandleCache.h"
#include "model/style/Style.h"
#include "shapes/structures/LineBand.h"

// Holds a wall as two lines, base_ and working_, and derives its sides, corners, rect and hit
// areas from them on request. Join geometry (side lines, touch test) reads base_, while outline,
// bounds, handles, hits and distance read working_. The geometry edits change both lines together,
// but the setters change one and leave bringing the other into step to the caller. Thickness is
// read from Style at each query, so a style change takes effect without any update here.
FW_IMPLEMENT_SERIAL(seWall, kShape, 1)

namespace {

// The property text read as a number the way the C library's wide conversion reads it: the
// leading number, 0 without one.
double PropertyNumber(const kShape& shape, std::uint16_t id) {
  // The copy gives wcstod terminated text. "12.5 ft" reads as 12.5 and "abc" as 0; the decimal
  // sign follows the C locale.
  const std::wstring text(shape.Qry_StoredProperty(id));
  return text.empty() ? 0.0 : std::wcstod(text.c_str(), nullptr);
}

// The line moved by the vector (rounded per coordinate).
olLn Shifted(const olLn& line, std::int32_t dx, std::int32_t dy) {
  olLn shifted(line);
  shifted.Offset(dx, dy);
  return shifted;
}

// The two side lines of a line for half a thickness.
void SideLinesOf(const olLn& line, int half, olLn& left, olLn& right) {
  left = line;
  right = line;
  if (half == 0) return;
  const SPoint start = line.Qry_StartPoint();
  // Only the start is offset, and both ends then move by that one vector, so rounding can't tilt a
  // side against the line. With start (100, 100) and moved (100, 90), left shifts by (0, -10) and
  // right by (0, 10).
  const SPoint moved = line.Qry_OffsetPoint(start, half);
  // Far out the step is clamped rather than overflowing.
  const auto clamped = [](std::int64_t value) {
    // The lower bound stops one short of INT32_MIN because the right side uses -dx and -dy, and
    // INT32_MIN has no positive counterpart.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN + 1, INT32_MAX));
  };
  const std::int32_t dx = clamped(std::int64_t{moved.x} - start.x);
  const std::int32_t dy = clamped(std::int64_t{moved.y} - start.y);
  left = Shifted(line, dx, dy);
  right = Shifted(line, -dx, -dy);
}

}  // namespace

seWall::seWall() = default;

seWall::seWall(const SPoint& start, const SPoint& end) : base_(start, end), working_(start, end) {}

seWall::~seWall() = default;

// ---- Fields ----

void seWall::SetBaseLine(const olLn& line) { base_ = line; }

void seWall::SetWorkingLine(const olLn& line) { working_ = line; }

int seWall::Qry_Thickness() const { return line_band::WidthOf(Style); }

// ---- Geometry ----

void seWall::Qry_SideLines(olLn& left, olLn& right) const {
  // An odd thickness loses a unit: 5 >> 1 is 2, so the sides lie 4 apart.
  SideLinesOf(base_, Qry_Thickness() >> 1, left, right);
}

std::array<SPoint, 4> seWall::Qry_Outline() const {
  olLn left;
  olLn right;
  SideLinesOf(working_, Qry_Thickness() >> 1, left, right);
  SPoint a0 = left.Qry_StartPoint();
  SPoint a1 = left.Qry_EndPoint();
  SPoint b0 = right.Qry_StartPoint();
  SPoint b1 = right.Qry_EndPoint();
  // A side without length has no direction to lengthen along. Testing the left one is enough, as
  // both sides are shifted copies of the same line.
  if (a0 != a1) {
    line_band::LengthenSide(a0, a1, *this, kPropExtStartN, kPropExtStopN, PropertyNumber);
    line_band::LengthenSide(b0, b1, *this, kPropExtStartO, kPropExtStopO, PropertyNumber);
  }
  // The right side is returned backwards so that the corners run round the band; a0, a1, b0, b1
  // would make a crossed polygon.
  return {a0, a1, b1, b0};
}

cfRect seWall::Qry_Rect() const {
  // The corner extensions don't enter here, so the outline can reach beyond this rect.
  const auto length = static_cast<std::int32_t>(std::ceil(working_.Qry_Length()));
  return cfRect(working_.Qry_MidPoint(), length, Qry_Thickness(),
                kFullTurn - AngleOfLine(working_.Qry_StartPoint(), working_.Qry_EndPoint()));
}

bool seWall::Qry_TouchesBaseLine(const SPoint& point) const {
  // Halving comes before the comparison: at thickness 7 a point 3 units away touches, one at 3.5
  // does not.
  return base_.Qry_Distance(point) - (Qry_Thickness() >> 1) <= 0.0;
}

// ---- Record ----

void seWall::Serialize(fw::Archive& archive) {
  // The order of these calls is the record's layout, so moving one makes stored walls unreadable.
  const int schema = fw::SerializeSchema(archive, kSchema, L"seWall");
  line_band::SerializeFlagWord(archive, extFlags_, schema >= 2);
  kShape::Serialize(archive);
  SerializeState(archive);
}

void seWall::SerializeState(fw::Archive& archive) {
  line_band::SerializeSegments(archive, base_, working_);
}

// ---- Geometry edits ----

void seWall::Transform(const kMatrix& matrix) { line_band::Transform(base_, working_, matrix); }

void seWall::Scale(double factor) {
  // Thickness comes from Style, so without this step the wall would change length but not width.
  Style.Scale(factor);
  line_band::Scale(base_, working_, factor);
}

void seWall::Offset(std::int32_t dx, std::int32_t dy) {
  line_band::Offset(base_, working_, dx, dy);
}

void seWall::RotateAbout(double radians, const SPoint& pivot) {
  line_band::RotateAbout(base_, working_, radians, pivot);
}

// ---- Queries ----

LRect seWall::Qry_BoundRect() const { return line_band::BoundsOf(Qry_Outline()); }

void seWall::CollectHandles(SDC& dc) {
  // Without a handle cache on the style, nothing is collected.
  if (ksHandleCache* cache = Style.Qry_HandleCache()) working_.BuildHandles(dc, cache->Handles);
}

bool seWall::Qry_HitOutline(const SPoint& point, double tolerance) const {
  // Only the half thickness is passed on, so corner extensions don't widen the hit area.
  return line_band::HitsBand(working_, point, tolerance, Qry_Thickness() >> 1);
}

double seWall::Qry_Distance(const SPoint& point) const {
  return line_band::DistanceToBand(working_, point, Qry_Thickness() >> 1);
}

int seWall::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  // The cast is needed because the helper takes a non-const wall. The two roles are those
  // DragOffsetIn later finds in DragKind.
  return line_band::GrabEndHandle(const_cast<seWall&>(*this), working_, point, dc, kDragStart,
                                  kDragEnd);
}

std::unique_ptr<kShape> seWall::Clone(CloneContext* /*context*/) const {
  // Copying is deleted for walls, so a new geometry field must be added here by hand.
  auto wall = std::make_unique<seWall>();
  wall->base_ = base_;
  wall->working_ = working_;
  wall->CopyAttributes(*this);
  return wall;
}

void seWall::Qry_PropBarIds(const std::wstring& /*profile*/, std::vector<std::uint16_t>& ids,
                            std::vector<std::uint64_t>& optionCodes) const {
  ids.insert(ids.end(), {kPropExtStart, kPropExtStartN, kPropExtStartO, kPropExtStop, kPropExtStopN,
                         kPropExtStopO});
  optionCodes.insert(optionCodes.end(), {PropBarOption(kFlagWord, kFlagStartJoined),
                                         PropBarOption(kFlagWord, kFlagEndJoined)});
}

// Hands out the address of the member itself: writes through it change the wall, and it must not
// outlive the wall.
kShape::ExtFlagWord seWall::Qry_ExtFlags() { return {kFlagWord, &extFlags_}; }

void seWall::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  // Only base_ is told, being the line that MoveHandle worked on during the drag.
  base_.Ntfy_dragEnd();
  kShape::Ntfy_dragEnd(event, machine);
}
