// The structure's unrotated frame, its recalculation after a change and the order of its walls.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/figure/Line.h"
#include "model/geom/RectOps.h"
#include "model/style/StyleText.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"

namespace {

// Keeps what is derived from the walls up to date: the frame, the cached wall lines and the walls'
// order in the list. The frame is built upright around the walls' extent and turned by angle_
// about its centre; ToUnrotated takes points back into the upright plan. Recalculate compares the
// members with the old frame_ and line cache before replacing both, so neither may be refreshed
// ahead of it. OrderWalls measures from the centre of the current frame_.
std::int32_t ClampedSize(std::int64_t size) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(size, INT32_MIN, INT32_MAX));
}

double SquaredDistance(const SPoint& a, const SPoint& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

// ---- Frame ----

cfRect scStructure::BuildFrame() const {
  const LRect extent = Qry_LinesExtent(walls_);
  // An extent from -2000000000 to 2000000000 is 4000000000 wide, which needs 64 bits and is then
  // capped at 2147483647.
  const std::int64_t width = static_cast<std::int64_t>(extent.right) - extent.left;
  const std::int64_t height = static_cast<std::int64_t>(extent.top) - extent.bottom;
  const SPoint centre = RectCenter(extent);
  cfRect frame(centre, ClampedSize(width), ClampedSize(height), 0.0);
  if (angle_ != 0.0) frame.RotateAbout(angle_, centre);
  return frame;
}

std::unique_ptr<cfRect> scStructure::Qry_FrameRect() const {
  return std::make_unique<cfRect>(BuildFrame());
}

SPoint scStructure::ToUnrotated(const SPoint& point) const {
  if (angle_ == 0.0) return point;
  const LRect extent = Qry_LinesExtent(walls_);
  const SPoint centre = RectCenter(extent);
  const double length = 4.0 * ((static_cast<double>(extent.right) - extent.left) +
                               (static_cast<double>(extent.top) - extent.bottom));
  // The pivot lies off the centre by the arm (k, s). Turning back carries that arm to (length, 0),
  // so adding k - length and s at the end leaves the point turned by -angle_ about the centre, up
  // to rounding. An extent of 1000 by 500 gives a length of 6000.
  const int k = length != 0.0 ? RoundToInt(length * std::cos(angle_)) : 0;
  const int s = length != 0.0 ? RoundToInt(length * std::sin(angle_)) : 0;
  const SPoint pivot(RoundToInt(static_cast<double>(centre.x) - k),
                     RoundToInt(static_cast<double>(centre.y) - s));
  SPoint turned = point;
  turned.RotateAbout(-angle_, pivot);
  return SPoint(RoundToInt(static_cast<double>(turned.x) + k - length),
                RoundToInt(static_cast<double>(turned.y) + s));
}

// Places the handle to the right of the upright frame and then turns it with the frame. The gap is
// given in pixels and scaled by luPerPixel, so it looks the same at every zoom.
SPoint scStructure::Qry_HandlePoint(SDC& dc) {
  const SPoint centre = frame_.Qry_Center();
  const double reach = std::ceil(frame_.Qry_Width() / 2.0 + kHandleGapPixels * dc.luPerPixel);
  SPoint handle(RoundToInt(centre.x + reach), centre.y);
  handle.RotateAbout(frame_.Qry_Rotation(), centre);
  handlePoint_ = std::make_unique<SPoint>(handle);
  return handle;
}

// ---- Maintenance ----

void scStructure::Recalculate() {
  std::vector<seWall*> walls;
  CollectLines(walls_, walls);
  const std::size_t wallCount = walls.size();
  // The size of the cache is the wall count at the last update, which is how a wall added or
  // removed since then shows.
  const std::size_t cached = wallLines_.size();

  // Walls were added or removed from a turned plan: the centre of the turn moves, so every
  // member moves by what keeps the unchanged walls where they are drawn.
  if (angle_ != 0.0 && wallCount > 0 && cached > 0 && wallCount != cached) {
    const SPoint now = RectCenter(Qry_LinesExtent(walls_));
    // frame_ has not been rebuilt yet and still gives the old centre. With a half turn, an old
    // centre at (0, 0) and a new one at (100, 0), the target is (-100, 0) and every member moves
    // by -200 in x.
    const SPoint before = frame_.Qry_Center();
    if (!(now == before)) {
      SPoint target = now;
      target.RotateAbout(angle_, before);
      const std::int32_t dx = RoundToInt(static_cast<double>(target.x) - now.x);
      const std::int32_t dy = RoundToInt(static_cast<double>(target.y) - now.y);
      for (const auto& member : walls_.Members()) member->Offset(dx, dy);
    }
  }

  JoinPass(walls_, angle_);
  frame_ = BuildFrame();

  handlePoint_.reset();
  if (ksText* label = Style.Qry_Text()) label->FreeLayout();
  DropDimensionLines();

  // With an unchanged count the lines are updated in place, so pointers to them stay valid.
  // Otherwise the cache is built anew.
  if (wallCount == wallLines_.size()) {
    for (std::size_t i = 0; i < wallCount; ++i) {
      const olLn& working = walls[i]->Qry_WorkingLine();
      wallLines_[i]->SetStart(working.Qry_StartPoint());
      wallLines_[i]->SetEnd(working.Qry_EndPoint());
    }
    return;
  }
  DropWallLineCache();
  wallLines_.reserve(wallCount);
  for (const seWall* wall : walls) {
    const olLn& working = wall->Qry_WorkingLine();
    wallLines_.push_back(std::make_unique<olLn>(working.Qry_StartPoint(), working.Qry_EndPoint()));
  }
}

void scStructure::OrderWalls() {
  std::vector<seWall*> walls;
  CollectLines(walls_, walls);
  if (walls.empty()) return;
  const SPoint middle = frame_.Qry_Center();
  std::vector<std::pair<double, seWall*>> order;
  order.reserve(walls.size());
  for (seWall* wall : walls) {
    const olLn& base = wall->Qry_BaseLine();
    // A wall counts by the base line end nearer to the centre.
    order.emplace_back(std::min(SquaredDistance(middle, base.Qry_StartPoint()),
                                SquaredDistance(middle, base.Qry_EndPoint())),
                       wall);
  }
  // Neighbours swap only when the later one is strictly nearer, so equal distances keep order.
  bool swappedAny = false;
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t i = 1; i < order.size(); ++i) {
      if (order[i].first < order[i - 1].first) {
        std::swap(order[i], order[i - 1]);
        swapped = true;
        swappedAny = true;
      }
    }
  }
  if (!swappedAny) return;
  // Goes from the farthest to the nearest, because each move puts a wall in front of those before
  // it: moving C, B, A leaves A, B, C at the head, ahead of the openings.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    std::int32_t next = 0;
    walls_.MoveToHead(it->second->GetId(), next);
  }
}

void scStructure::DropDimensionLines() { dimLines_.clear(); }

// Builds the element's lines only to learn which areas to repaint and then discards them;
// dimLines_ is not touched.
void scStructure::InvalidateElementDims(const seWallElement& element, kEventContext* context,
                                        SDC* dc) {
  if (context == nullptr || dc == nullptr) return;
  std::vector<std::unique_ptr<kStructDimLine>> lines;
  Qry_OpeningDims(element, lines, *dc);
  for (const auto& line : lines) context->InvalidateLogicalRect(line->Qry_ExtentRect(dc, 1));
}

void scStructure::DropWallLineCache() { wallLines_.clear(); }
