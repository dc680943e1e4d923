// The opening's model: construction, the record and the state snapshot, the placement along the
// wall, the opening's segment and rect, and geometry edits.
#include "shapes/structures/WallElement.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "model/dc/SDC.h"
#include "model/geom/Matrix.h"
#include "model/cmd/Event.h"
#include "model/shape/DragTracker.h"
#include "model/style/Style.h"
#include "shapes/structures/LineBand.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureMember.h"
#include "shapes/structures/Wall.h"

// Models a wall opening on its own copy of the wall's working line: position_ is a fraction of
// that line's length, width_ a length along it, and the segment and rect are computed from them on
// request. TakeWall refreshes the copy, after which the fraction applies to the new length. A drag
// runs through Ntfy_dragBegin, Ntfy_dragMove and Ntfy_dragEnd, which share the tracker held by
// Style; each move goes through DragOffset to SetPosition. SetPosition is the only place that
// keeps the opening within the line, so a constructed or loaded position is stored as given.
FW_IMPLEMENT_SERIAL(seWallElement, kShape, 1)

namespace {

// The tracker's slot that counts the moves of the drag.
constexpr std::size_t kMoveCountSlot = 3;
// The feedback's drawing mode.
constexpr int kFeedbackMode = 0;

}  // namespace

seWallElement::seWallElement() = default;

seWallElement::seWallElement(std::int32_t lineId, const olLn& line, double position, double width)
    : lineId_(lineId), position_(position), width_(width), lineCopy_(line) {}

seWallElement::~seWallElement() = default;

// The wall colour and the reference point are left out: a copy keeps its defaults until TakeWall
// and SetReferencePoint are called on it.
void seWallElement::CopyPlacement(const seWallElement& other) {
  lineId_ = other.lineId_;
  lineCopy_ = other.lineCopy_;
  position_ = other.position_;
  width_ = other.width_;
}

// ---- Operations ----

void seWallElement::TakeWall(const seWall& wall) {
  // A wall without a line colour gives none.
  viColor color{viColor::kNone, 0};
  if (!wall.GetStyle().Qry_LineColor(color)) color = viColor{viColor::kNone, 0};
  color_ = color;
  lineCopy_ = wall.Qry_WorkingLine();
}

// Width 200 on a line of 1000 gives a margin of 0.1, so a fraction of 0.95 becomes 0.9. Width 1200
// gives 0.6, which exceeds 1 - 0.6, and the opening is centred.
void seWallElement::SetPosition(double fraction) {
  const double length = lineCopy_.Qry_Length();
  const double margin = length > 0.0 ? width_ * 0.5 / length : 0.0;
  // This exit must come before std::clamp, whose behaviour is undefined when the lower bound
  // exceeds the upper.
  if (margin > 1.0 - margin) {
    position_ = 0.5;
    return;
  }
  position_ = std::clamp(fraction, margin, 1.0 - margin);
}

void seWallElement::SetReferencePoint(const SPoint& point) { referencePoint_ = point; }

// Nothing is clamped here: length 1000, position 0.25 and width 200 give 150 to 350, but position
// 0.05 gives -50 to 150.
std::pair<double, double> seWallElement::Qry_SpanAlongWall(double length) const {
  const double centre = length * position_;
  return {centre - width_ / 2.0, centre + width_ / 2.0};
}

olLn seWallElement::Qry_Segment() const {
  const auto [from, to] = Qry_SpanAlongWall(lineCopy_.Qry_Length());
  return olLn(lineCopy_.Qry_PointAtLength(from), lineCopy_.Qry_PointAtLength(to));
}

int seWallElement::Qry_EffectiveLineWeight() const { return line_band::WidthOf(Style); }

cfRect seWallElement::Qry_OpeningRect(SDC& dc, int n) const {
  const olLn segment = Qry_Segment();
  // The pixel size is rounded up before it is multiplied: with 2.4 units per pixel and n = 1 the
  // rect grows by 6 in each direction, 3 on each side.
  const double pixel = std::ceil(dc.luPerPixel);
  const double grow = 2.0 * n * pixel;
  // RoundToInt holds a width from a damaged record in range.
  const std::int32_t width = RoundToInt(grow + std::ceil(width_));
  const std::int32_t height = RoundToInt(grow + Qry_EffectiveLineWeight());
  // The angle is passed as a full turn less the line's angle, as in seWin::RectGrownBy, so both
  // rects turn the same way.
  return cfRect(segment.Qry_MidPoint(), width, height,
                kFullTurn - AngleOfLine(segment.Qry_StartPoint(), segment.Qry_EndPoint()));
}

// ---- Record ----

void seWallElement::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  kShape::Serialize(archive);
  if (archive.IsStoring()) {
    archive << lineId_;
  } else {
    archive >> lineId_;
  }
  // The qualified call bypasses virtual dispatch, so a subclass that overrides SerializeState does
  // not change this part of the record.
  seWallElement::SerializeState(archive);
}

void seWallElement::SerializeState(fw::Archive& archive) {
  lineCopy_.Serialize(archive);
  if (archive.IsStoring()) {
    archive << position_ << width_;
  } else {
    archive >> position_ >> width_;
  }
}

// ---- Geometry edits ----

void seWallElement::Transform(const kMatrix& matrix) {
  // position_ needs no update in any of the geometry edits: as a fraction it stays valid when the
  // line is stretched, moved or turned.
  line_band::TransformStretch(matrix, width_, lineCopy_);
}

void seWallElement::Scale(double factor) { line_band::ScaleStretch(factor, width_, lineCopy_); }

void seWallElement::Offset(std::int32_t dx, std::int32_t dy) { lineCopy_.Offset(dx, dy); }

void seWallElement::RotateAbout(double radians, const SPoint& pivot) {
  lineCopy_.RotateAbout(radians, pivot);
}

// ---- Dragging ----

ksDragTracker* seWallElement::Ntfy_dragBegin(event_mouse& event) {
  ksDragTracker* tracker = kShape::Ntfy_dragBegin(event);
  const olLn segment = Qry_Segment();
  // For a segment from 300 to 500 pressed at 350 the offset is 100 - 50 = 50. DragOffset adds it
  // to the pointer's distance, 350 + 50 = 400, the old centre, so the opening does not jump when
  // grabbed.
  tracker->HandleParams.value =
      segment.Qry_Length() / 2.0 - segment.Qry_StartPoint().Distance(event.point);
  return tracker;
}

void seWallElement::Ntfy_dragEnd(kEvent& /*event*/, kCmdMachine& /*machine*/) {
  Style.RemoveDragTracker();
}

void seWallElement::DragOffset(const SPoint& point) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  const double length = lineCopy_.Qry_Length();
  // The negated comparison also rejects a length that is not a number, before it is used as a
  // divisor.
  if (tracker == nullptr || !(length > 0.0)) return;
  const SPoint start = lineCopy_.Qry_StartPoint();
  const SPoint nearest = lineCopy_.Qry_NearestPoint(point);
  double along = start.Distance(point);
  // A distance has no sign, so a pointer before the start would read as a point inside the line;
  // the nearest-point tests pin both ends instead.
  if (nearest == start) {
    along = 0.0;
  } else if (nearest == lineCopy_.Qry_EndPoint()) {
    along = length;
  }
  const double half = width_ * 0.5;
  const double low = half / length;
  const double high = (length - half) / length;
  // Clamped as the bounds allow; SetPosition settles an opening wider than its wall.
  const double fraction =
      std::max(low, std::min((along + tracker->HandleParams.value) / length, high));
  if (tracker->DragKind == kDragAlong) SetPosition(fraction);
}

// The feedback is drawn once at the old position and once at the new, so the two RiraSelected
// calls must stay on either side of DragOffset.
void seWallElement::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  scStructure* parent = Qry_ParentStructure(*this, machine);
  // The counter advances on every move, but the highlight is erased only on the first, while the
  // opening is still at its old position.
  if (tracker->HandleParams.ints[kMoveCountSlot]++ == 0 && parent != nullptr) {
    if (SDC* first = event.Qry_Dc()) parent->EraseHighlight(*this, *first);
  }
  SDC* dc = event.Qry_Dc();
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
  DragOffset(event.point);
  if (parent != nullptr) {
    // The structure is recalculated before the dimension lines are collected, so that they follow
    // the moved opening.
    parent->Recalculate();
    if (dc != nullptr) {
      std::vector<std::unique_ptr<kStructDimLine>> lines;
      parent->Qry_OpeningDims(*this, lines, *dc);
      std::vector<std::unique_ptr<fw::Object>> shown;
      for (auto& line : lines) shown.push_back(std::move(line));
      tracker->UpdateDimLines(shown, *dc);
    }
  }
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
}
