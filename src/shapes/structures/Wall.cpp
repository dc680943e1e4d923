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
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/style/Style.h"

FW_IMPLEMENT_SERIAL(seWall, kShape, 1)

namespace {

// The property text read as a number the way the C library's wide conversion reads it: the
// leading number, 0 without one.
double PropertyNumber(const kShape& shape, std::uint16_t id) {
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
  const SPoint moved = line.Qry_OffsetPoint(start, half);
  // Far out the step is clamped rather than overflowing.
  const auto clamped = [](std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN + 1, INT32_MAX));
  };
  const std::int32_t dx = clamped(std::int64_t{moved.x} - start.x);
  const std::int32_t dy = clamped(std::int64_t{moved.y} - start.y);
  left = Shifted(line, dx, dy);
  right = Shifted(line, -dx, -dy);
}

// The side's ends lengthened by the two properties (an empty one leaves its end).
void Lengthen(SPoint& start, SPoint& end, const kShape& shape, std::uint16_t startId,
              std::uint16_t endId) {
  const SPoint from = start;
  const SPoint to = end;
  if (!shape.Qry_StoredProperty(startId).empty())
    start.MoveToward(to, -PropertyNumber(shape, startId));
  if (!shape.Qry_StoredProperty(endId).empty()) end.MoveToward(from, -PropertyNumber(shape, endId));
}

}  // namespace

seWall::seWall() = default;

seWall::seWall(const SPoint& start, const SPoint& end) : base_(start, end), working_(start, end) {}

seWall::~seWall() = default;

// ---- Fields ----

void seWall::SetBaseLine(const olLn& line) { base_ = line; }

void seWall::SetWorkingLine(const olLn& line) { working_ = line; }

int seWall::Qry_Thickness() const {
  return (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
}

// ---- Geometry ----

void seWall::Qry_SideLines(olLn& left, olLn& right) const {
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
  if (a0 != a1) {
    Lengthen(a0, a1, *this, kPropExtStartN, kPropExtStopN);
    Lengthen(b0, b1, *this, kPropExtStartO, kPropExtStopO);
  }
  return {a0, a1, b1, b0};
}

cfRect seWall::Qry_Rect() const {
  const auto length = static_cast<std::int32_t>(std::ceil(working_.Qry_Length()));
  return cfRect(working_.Qry_MidPoint(), length, Qry_Thickness(),
                kFullTurn - AngleOfLine(working_.Qry_StartPoint(), working_.Qry_EndPoint()));
}

bool seWall::Qry_TouchesBaseLine(const SPoint& point) const {
  return base_.Qry_Distance(point) - (Qry_Thickness() >> 1) <= 0.0;
}

// ---- Record ----

void seWall::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"seWall");
  if (archive.IsStoring()) {
    archive << static_cast<std::uint8_t>(extFlags_ != 0 ? 1 : 0);
    if (extFlags_ != 0) archive << extFlags_;
    kShape::Serialize(archive);
  } else {
    extFlags_ = 0;
    if (schema >= 2 && archive.Read<std::uint8_t>() != 0) archive >> extFlags_;
    kShape::Serialize(archive);
  }
  SerializeState(archive);
}

void seWall::SerializeState(fw::Archive& archive) {
  if (archive.IsStoring()) {
    const bool same = working_.Qry_StartPoint() == base_.Qry_StartPoint() &&
                      working_.Qry_EndPoint() == base_.Qry_EndPoint();
    archive << static_cast<std::uint8_t>(same ? 1 : 0);
    base_.Serialize(archive);
    if (!same) working_.Serialize(archive);
    return;
  }
  const auto same = archive.Read<std::uint8_t>();
  base_.Serialize(archive);
  if (same != 0) {
    working_ = base_;
  } else {
    working_.Serialize(archive);
  }
}

// ---- Geometry edits ----

void seWall::Transform(const kMatrix& matrix) {
  base_.Transform(matrix);
  working_.Transform(matrix);
}

void seWall::Scale(double factor) {
  Style.Scale(factor);
  base_.Scale(factor);
  working_.Scale(factor);
}

void seWall::Offset(std::int32_t dx, std::int32_t dy) {
  base_.Offset(dx, dy);
  working_.Offset(dx, dy);
}

void seWall::RotateAbout(double radians, const SPoint& pivot) {
  base_.RotateAbout(radians, pivot);
  working_.RotateAbout(radians, pivot);
}

// ---- Queries ----

LRect seWall::Qry_BoundRect() const {
  const std::array<SPoint, 4> corners = Qry_Outline();
  LRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const SPoint& corner : corners) {
    box.left = std::min(box.left, corner.x);
    box.right = std::max(box.right, corner.x);
    box.bottom = std::min(box.bottom, corner.y);
    box.top = std::max(box.top, corner.y);
  }
  return box;
}

void seWall::CollectHandles(SDC& dc) {
  if (ksHandleCache* cache = Style.Qry_HandleCache()) working_.BuildHandles(dc, cache->Handles);
}

bool seWall::Qry_HitOutline(const SPoint& point, double tolerance) const {
  return working_.Qry_OnEdge(point,
                             std::max(tolerance, static_cast<double>((Qry_Thickness() >> 1) + 1)));
}

double seWall::Qry_Distance(const SPoint& point) const {
  return std::max(working_.Qry_Distance(point) - (Qry_Thickness() >> 1), 0.0);
}

int seWall::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<seWall&>(*this);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr && dc != nullptr) cache = self.Style.EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  const CHandlePoint* hit = cache->Qry_HandlePointAt(point);
  if (hit == nullptr) return 0;
  int role = 0;
  int index = 0;
  double angle = 0.0;
  if (!working_.Qry_HandleRole(hit->anchor, role, index, angle)) return 0;
  if (role != kDragStart && role != kDragEnd) return 0;
  ksDragTracker* tracker = self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), role, point);
  tracker->HandleParams.ints[0] = index;
  tracker->HandleParams.value = angle;
  return 1;
}

std::unique_ptr<kShape> seWall::Clone(CloneContext* /*context*/) const {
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

kShape::ExtFlagWord seWall::Qry_ExtFlags() { return {kFlagWord, &extFlags_}; }

void seWall::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  base_.Ntfy_dragEnd();
  kShape::Ntfy_dragEnd(event, machine);
}
