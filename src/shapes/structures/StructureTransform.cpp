// The structure's geometric operations and its style: the walls keep their shape in the unrotated
// frame, the plan's turn lives in the angle.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "model/figure/Line.h"
#include "model/geom/RectOps.h"
#include "model/style/StyleText.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"

namespace {

constexpr double kFullTurn = 6.28318531;
constexpr double kRadiansPerDegree = 0.017453293;
constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kHalfTurn = 3.141592653589793;
constexpr double kThreeQuarterTurn = 4.71238898038469;

// The angle of the reference wall's direction; exactly a quarter turn when it is one in whole
// degrees.
double SnappedAngle(const SPoint& start, const SPoint& end) {
  const double angle = kFullTurn - AngleOfLine(start, end);
  int degrees = RoundToInt(angle / kRadiansPerDegree);
  if (degrees == 360) degrees = 0;
  switch (degrees) {
    case 0:
      return 0.0;
    case 90:
      return kQuarterTurn;
    case 180:
      return kHalfTurn;
    case 270:
      return kThreeQuarterTurn;
    default:
      return angle;
  }
}

SPoint Moved(const SPoint& point, std::int64_t dx, std::int64_t dy) {
  return SPoint(RoundToInt(static_cast<double>(point.x) + static_cast<double>(dx)),
                RoundToInt(static_cast<double>(point.y) + static_cast<double>(dy)));
}

}  // namespace

void scStructure::Offset(std::int32_t dx, std::int32_t dy) {
  for (const auto& member : walls_.Members()) member->Offset(dx, dy);
  frame_.Offset(dx, dy);
  OffsetLabelFrame(Style, dx, dy);
  for (const auto& line : dimLines_) line->Offset(dx, dy);
  for (const auto& line : wallLines_) line->Offset(dx, dy);
}

void scStructure::Scale(double factor) {
  Style.Scale(factor);
  for (const auto& member : walls_.Members()) member->Scale(factor);
  Recalculate();
}

void scStructure::RotateAbout(double radians, const SPoint& pivot) {
  cfRect frame = BuildFrame();
  const SPoint before = frame.Qry_Center();
  frame.RotateAbout(radians, pivot);
  const SPoint after = frame.Qry_Center();
  const std::int32_t dx = RoundToInt(static_cast<double>(after.x) - before.x);
  const std::int32_t dy = RoundToInt(static_cast<double>(after.y) - before.y);
  for (const auto& member : walls_.Members()) member->Offset(dx, dy);
  angle_ = frame.Qry_Rotation();
  Recalculate();
}

void scStructure::Transform(const kMatrix& matrix) {
  // A reference wall across the middle of the walls' extent tells the plan's new direction.
  const LRect extent = Qry_LinesExtent(walls_);
  const std::int32_t middleY = RectCenter(extent).y;
  // The reference wall is temporary: its id goes back, so that undoing by a snapshot gives back
  // the same record.
  const std::uint32_t lastId = walls_.Qry_LastId();
  const std::int32_t referenceId = walls_.AddTail(
      std::make_unique<seWall>(SPoint(extent.left, middleY), SPoint(extent.right, middleY)));
  JoinPass(walls_, angle_);

  std::vector<seWall*> walls;
  CollectLines(walls_, walls);
  std::vector<std::unique_ptr<olLn>> moved;
  moved.reserve(walls.size());
  std::size_t referenceIndex = 0;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const olLn& working = walls[i]->Qry_WorkingLine();
    moved.push_back(std::make_unique<olLn>(working.Qry_StartPoint(), working.Qry_EndPoint()));
    moved.back()->Transform(matrix);
    if (walls[i]->GetId() == referenceId) referenceIndex = i;
  }
  const olLn& referenceLine = *moved[referenceIndex];
  const double angle = SnappedAngle(referenceLine.Qry_StartPoint(), referenceLine.Qry_EndPoint());

  // Back into the unrotated frame: the inverse of the join pass's turn about the new centre.
  SPoint pivot;
  SPoint shift;
  if (angle != 0.0) {
    LRect bounds = moved.front()->Qry_BoundRect();
    for (std::size_t i = 1; i < moved.size(); ++i) UniteRects(bounds, moved[i]->Qry_BoundRect());
    const SPoint centre = RectCenter(bounds);
    const double length = 4.0 * ((static_cast<double>(bounds.right) - bounds.left) +
                                 (static_cast<double>(bounds.top) - bounds.bottom));
    const SPoint farPivot(RoundToInt(centre.x - length), centre.y);
    SPoint turned = centre;
    turned.RotateAbout(angle, farPivot);
    shift = SPoint(RoundToInt(static_cast<double>(centre.x) - turned.x),
                   RoundToInt(static_cast<double>(centre.y) - turned.y));
    pivot = Moved(farPivot, shift.x, shift.y);
  }
  for (std::size_t i = 0; i < walls.size(); ++i) {
    SPoint start = moved[i]->Qry_StartPoint();
    SPoint end = moved[i]->Qry_EndPoint();
    if (angle != 0.0) {
      start.RotateAbout(-angle, pivot);
      end.RotateAbout(-angle, pivot);
      start =
          Moved(start, -static_cast<std::int64_t>(shift.x), -static_cast<std::int64_t>(shift.y));
      end = Moved(end, -static_cast<std::int64_t>(shift.x), -static_cast<std::int64_t>(shift.y));
    }
    // Axis-parallel walls stay exactly axis-parallel.
    const olLn& old = walls[i]->Qry_BaseLine();
    if (old.Qry_StartPoint().y == old.Qry_EndPoint().y) {
      end.y = start.y;
    } else if (old.Qry_StartPoint().x == old.Qry_EndPoint().x) {
      end.x = start.x;
    }
    walls[i]->SetBaseLine(olLn(start, end));
  }
  angle_ = angle;
  walls_.Remove(referenceId);
  walls_.SetLastId(lastId);
  Recalculate();
}

void scStructure::InheritStyle(const kStyle* parent) {
  if (parent == nullptr) return;
  // What the walls inherit: the parent's style with the structure's own settings over it.
  kStyle walls;
  parent->CopyTo(walls);
  if ((Style.IncludeBits & kStyle::kIncludeLineWeight) != 0)
    walls.SetLineWeight(Style.LineWeightLu);
  if ((Style.IncludeBits & kStyle::kIncludeFill) != 0) {
    walls.IncludeBits |= kStyle::kIncludeFill;
    if ((Style.FlagBits & kStyle::kFlagNoFill) != 0) walls.FlagBits |= kStyle::kFlagNoFill;
  }
  if (Style.Next) Style.Next->CopyTo(walls);
  Style.Inherit(*parent);
  InheritStyleAll(walls_, &walls);
  Recalculate();
}
