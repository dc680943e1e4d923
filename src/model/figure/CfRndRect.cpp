// The rounded rectangle: its outline of arcs and sides, tight box cache, drawing, transforms
// with the radius, conversion into a polygon, text and record.
#include "model/figure/CfRndRect.h"

#include <algorithm>
#include <cmath>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/dc/SDC.h"
#include "model/figure/Arc.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/FigureMath.h"
#include "model/figure/OutlineFigure.h"
#include "model/figure/PolyArc.h"
#include "model/geom/Matrix.h"

// Draws, measures, transforms and stores a rectangle whose corners are rounded by a radius kept
// beside the inherited geometry. BuildOutline turns centre, size, rotation and radius into a
// closed ring of segments, and the tight box, the traced drawing and the polygon conversion start
// from that ring. The radius field may exceed what the sides allow, since the limit is applied
// where the radius is used. The box cache compares its key on each query, so edits need not notify
// it.
FW_IMPLEMENT_SERIAL(cfRndRect, cfRect, 1)

namespace {

// The diagonals of a transformed copy may differ by twice this share of the second one.
constexpr double kShearShare = 0.01;

}  // namespace

LRect cacheBoxRndRect::Qry_BoundRect(const cfRndRect& figure) {
  const kRect& rect = figure.Rect();
  // The corners are left out of the key because BuildOutline reads only centre, size, rotation and
  // radius.
  if (radius_ == figure.Qry_CornerRadius() && geometry_.centre == rect.centre &&
      geometry_.width == rect.width && geometry_.height == rect.height &&
      geometry_.rotation == rect.rotation) {
    return box_;
  }
  radius_ = figure.Qry_CornerRadius();
  geometry_ = rect;
  ++computations_;
  cfRndRect::Outline outline;
  figure.BuildOutline(outline);
  box_ = LRect{0, 0, 0, 0};
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const LRect b = outline[i]->Qry_BoundRect();
    // The first segment seeds the box; joining it to the zero box would stretch the result to the
    // origin. With y up, top takes the larger value and bottom the smaller.
    if (i == 0) {
      box_ = b;
      continue;
    }
    box_.left = std::min(box_.left, b.left);
    box_.top = std::max(box_.top, b.top);
    box_.right = std::max(box_.right, b.right);
    box_.bottom = std::min(box_.bottom, b.bottom);
  }
  return box_;
}

cfRndRect::cfRndRect(const SPoint& centre, std::int32_t width, std::int32_t height,
                     std::int32_t radius, double rotation)
    : cfRect(centre, width, height, rotation), radius_(radius) {
  RecalcCorners();
}

// The cache is not copied, so the copy builds its own box on its first query.
cfRndRect::cfRndRect(const cfRndRect& other) : cfRect(other.rect_), radius_(other.radius_) {
  RecalcCorners();
}

// An odd size loses one unit: width 7 about x = 10 gives 7 to 13. The sums are 64-bit, so they
// cannot overflow before the wrap.
LRect cfRndRect::HalfBox() const {
  const SPoint c = rect_.centre;
  const std::int32_t hw = rect_.width / 2;
  const std::int32_t hh = rect_.height / 2;
  return LRect{WrapToInt32(std::int64_t{c.x} - hw), WrapToInt32(std::int64_t{c.y} + hh),
               WrapToInt32(std::int64_t{c.x} + hw), WrapToInt32(std::int64_t{c.y} - hh)};
}

void cfRndRect::BuildOutline(Outline& outline) const {
  outline.clear();
  const LRect box = HalfBox();
  const std::int32_t l = box.left;
  const std::int32_t rt = box.right;
  const std::int32_t t = box.top;
  const std::int32_t b = box.bottom;
  // For 101 x 41 and radius 30 the limits are 50 and 20, so r = 20; the two arcs on each short
  // side then meet and the straight side between them has no length.
  const std::int32_t r =
      std::min(radius_, std::min(2 * (rect_.width / 2), 2 * (rect_.height / 2)) / 2);
  // The corner arcs are built where the top-left one lands when moved and turned about its
  // centre; turning an arc would round its radius anew.
  std::unique_ptr<olArc> arcs[4] = {
      std::make_unique<olArc>(SPoint(l, t - r), SPoint(l + r, t), olArc::kClockwise,
                              SPoint(l + r, t - r)),
      std::make_unique<olArc>(SPoint(rt - r, t), SPoint(rt, t - r), olArc::kClockwise,
                              SPoint(rt - r, t - r)),
      std::make_unique<olArc>(SPoint(rt, b + r), SPoint(rt - r, b), olArc::kClockwise,
                              SPoint(rt - r, b + r)),
      std::make_unique<olArc>(SPoint(l + r, b), SPoint(l, b + r), olArc::kClockwise,
                              SPoint(l + r, b + r))};
  SPoint starts[4];
  // Taken before the next loop moves the arcs away: the last side ends at arc 0, whose pointer is
  // null by then.
  for (int i = 0; i < 4; ++i) starts[i] = arcs[i]->Qry_StartPoint();
  for (int i = 0; i < 4; ++i) {
    const SPoint from = arcs[i]->Qry_EndPoint();
    outline.push_back(std::move(arcs[i]));
    outline.push_back(
        std::make_unique<olArc>(from, starts[(i + 1) % 4], olArc::kStraight, SPoint()));
  }
  if (rect_.rotation != 0.0) {
    for (auto& segment : outline) segment->RotateAbout(rect_.rotation, rect_.centre);
  }
}

void cfRndRect::TraceOutline(SPointArray& points, double step) const {
  Outline outline;
  BuildOutline(outline);
  olPolyArc chain;
  for (auto& segment : outline) chain.AppendSegment(std::move(segment));
  for (int i = 0; i < chain.Qry_SegmentCount(); ++i) chain.Qry_Segment(i).Tessellate(points, step);
}

void cfRndRect::Serialize(fw::Archive& archive) {
  // Loading and storing share this order, so a change to it changes the record in both directions.
  SerializeByte(archive, 1);
  cfRect::Serialize(archive);
  if (archive.IsStoring()) {
    archive << radius_;
  } else {
    radius_ = archive.Read<std::int32_t>();
  }
}

LRect cfRndRect::Qry_BoundRect() const { return cache_.Qry_BoundRect(*this); }

std::unique_ptr<kFigure> cfRndRect::Clone() const { return std::make_unique<cfRndRect>(*this); }

void cfRndRect::Transform(const kMatrix& matrix) {
  cfRect copy(rect_);
  copy.Transform(matrix);
  const kRect& n = copy.Rect();
  double factor = 1.0;
  // The radius follows the longer side, or the height when both are equal. A 200 x 100 figure
  // stretched to 400 x 100 has factor 2, so radius 10 becomes 20. Without a positive side to
  // divide by, the factor stays 1.
  if (rect_.height < rect_.width && rect_.width > 0) {
    factor = static_cast<double>(n.width) / rect_.width;
  } else if (rect_.height >= 1) {
    factor = static_cast<double>(n.height) / rect_.height;
  }
  // Must come after the factor, which needs the old size still in rect_.
  CopyGeometry(copy);
  radius_ = RoundToInt(radius_ * factor);
}

void cfRndRect::Scale(double factor) {
  cfRect::Scale(factor);
  // Each call rounds, so scaling back may not restore the radius: 7 by 0.25 gives 2, and 2 by 4
  // gives 8.
  radius_ = RoundToInt(radius_ * factor);
}

void cfRndRect::Rira(SDC& dc) {
  const LRect box = HalfBox();
  if (radius_ >= 1) {
    SDCExtLogPen pen;
    dc.Qry_CurrentPen(pen);
    if (rect_.rotation == 0.0 && pen.lineStyle == SDC::kLineSolid) {
      // RiraRoundRect gets a corner diameter, limited to the shorter side: radius 30 on a 100 x 40
      // box gives min(60, 40) = 40.
      const std::int64_t side =
          std::min(std::int64_t{box.right} - box.left, std::int64_t{box.top} - box.bottom);
      dc.RiraRoundRect(box, WrapToInt32(std::min(2 * std::int64_t{radius_}, side)));
      return;
    }
    // A turned figure or a pen that is not solid is drawn as a polygon traced at the context's arc
    // gap.
    SPointArray points;
    TraceOutline(points, dc.Qry_ArcPixelGap());
    if (points.GetSize() > 0) dc.RiraPolygon(points.GetData(), points.GetSize());
    return;
  }
  if (rect_.rotation == 0.0) {
    dc.RiraRect(box);
    return;
  }
  cfRect::Rira(dc);
}

std::unique_ptr<closedFigure> cfRndRect::Qry_AsPolygon() const {
  if (rect_.rotation == 0.0) {
    Outline outline;
    BuildOutline(outline);
    return std::make_unique<cfPolyg>(std::move(outline));
  }
  // The polygon is made from an upright copy and turned afterwards, so that it carries the
  // rotation itself instead of merely having turned points.
  cfRndRect upright(*this);
  upright.rect_.rotation = 0.0;
  upright.RecalcCorners();
  Outline outline;
  upright.BuildOutline(outline);
  auto polygon = std::make_unique<cfPolyg>(std::move(outline));
  polygon->SetRotation(rect_.rotation);
  return polygon;
}

std::unique_ptr<closedFigure> cfRndRect::Qry_TransformedCopy(const kMatrix& matrix) const {
  Quad c = rect_.corners;
  for (SPoint& p : c) matrix.Transform(p);
  const double a = c[0].Distance(c[2]);
  const double b = c[1].Distance(c[3]);
  std::unique_ptr<closedFigure> result;
  // The moved corners serve only this test. Diagonals of 103 and 100 differ by more than 2, so the
  // polygon is used; 101 and 100 keep the rounded rectangle. Either result starts untransformed
  // and gets the matrix below.
  if (std::fabs(a - b) > 2 * b * kShearShare) {
    result = Qry_AsPolygon();
  } else {
    result = std::make_unique<cfRndRect>(*this);
  }
  if (result) result->Transform(matrix);
  return result;
}

std::wstring cfRndRect::Qry_DimensionText(int /*unused*/, std::uint16_t addition) const {
  // The addition widens height and width but not the radius, which is the stored value and not the
  // one limited by BuildOutline.
  return L"_height_=" + FormatDimensionInt(std::int64_t{addition} + rect_.height) + L";_width_=" +
         FormatDimensionInt(std::int64_t{addition} + rect_.width) + L";_rotation_=" +
         FormatDimensionReal(rect_.rotation) + L";_rcorner_=" + FormatDimensionInt(radius_);
}
