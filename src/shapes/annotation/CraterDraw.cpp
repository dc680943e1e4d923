// The crater's presentation: where each label goes (beside its line, pushed off it until it
// reads clearly), the drawing of lines, ellipse and labels, and the extent with the labels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/RectOps.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "shapes/annotation/Crater.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Half the chord that stands for the tangent at a dimension line's end (2.5 degrees).
constexpr double kChordHalfAngle = 0.04363323129985824;
// The chord is stretched this many of its lengths at each end.
constexpr double kTangentReach = 10.0;
// The longest pushes of a dimension label and of the depth label.
constexpr int kDimPushSteps = 30;
constexpr int kDepthPushSteps = 20;
// The smallest band half-width, and the line width from which the band follows the line.
constexpr std::int32_t kMinBandHalfWidth = 10;
constexpr std::int32_t kBandFollowsWidth = 20;
// Device pixels of the label margin and of each push step.
constexpr double kStepPixels = 3.0;
// The pattern of the depth line.
constexpr std::uint16_t kDepthLinePattern = 2;

// Coordinates saturate: a record may hold an ellipse or a depth at the ends of the range.
std::int32_t Sat(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A box of width w and height h centred on the point (halves truncate).
LRect CentredBox(const SPoint& centre, std::int32_t w, std::int32_t h) {
  LRect box;
  box.left = Sat(std::int64_t{centre.x} - w / 2);
  box.right = Sat(std::int64_t{box.left} + w);
  box.bottom = Sat(std::int64_t{centre.y} - h / 2);
  box.top = Sat(std::int64_t{box.bottom} + h);
  return box;
}

Quad QuadOf(const LRect& box) {
  Quad quad{};
  InitCornerPointsFromRect(quad, box);
  return quad;
}

bool Inside(const SPoint& p, const LRect& box) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.bottom && p.y <= box.top;
}

SPoint MovedAway(SPoint point, const SPoint& from, double distance) {
  point.MoveToward(from, -distance);
  return point;
}

}  // namespace

std::int32_t kCrater::BandHalfWidth(std::int32_t lineWidth) {
  if (lineWidth <= 0 || (lineWidth & ~1) < kBandFollowsWidth) return kMinBandHalfWidth;
  return lineWidth / 2;
}

bool kCrater::Qry_LabelBox(SDC& dc, int index, LRect& box) const {
  if (index < 0 || index >= kLabelCount) return false;
  if (Style.Qry_Text() == nullptr) return false;
  if (index == kLabelDepth && !depthLine_) return false;
  // A flat ellipse has no lines, and a label without its line no place.
  if (index == kLabelDim1 && !dimLine1_) return false;
  if (index == kLabelDim2 && !dimLine2_) return false;
  const std::wstring& label = labelTexts_[static_cast<std::size_t>(index)];
  const std::wstring text = label.empty() ? std::wstring(L"A") : label;
  const LRect frame = Qry_BoundRect();
  std::vector<std::wstring> lines;
  const auto measure = [&](std::wstring_view t) {
    return dc.LayoutTextLines(t, lines, frame, SDC::kWrapNone);
  };
  const double s = dc.luPerPixel;
  const std::int32_t g = RoundToInt(kStepPixels * s);

  if (index == kLabelDepth) {
    const SPoint p0 = ellipse_.PointAtAngle(depthAngle_);
    const SPoint p1 = ellipse_.PointAtAngle(depthAngle_ + kPi);
    const bool leftward = p0.x < p1.x;
    const std::wstring_view head =
        leftward
            ? std::wstring_view(text).substr(text.size() - std::min<std::size_t>(2, text.size()))
            : std::wstring_view(text).substr(0, 2);
    const fw::Size part = measure(head);
    const std::int32_t b = part.cx;
    const std::int32_t h = part.cy;
    const SPoint a = MovedAway(depthLine_->Qry_StartPoint(), p1, Qry_LineWidth() / 2.0);
    SPoint c = MovedAway(a, p1, h / 2.0);
    const std::int64_t wide = std::int64_t{b} + g;
    const auto place = [&] {
      box.left = Sat(c.x - wide / 2);
      box.right = Sat(box.left + wide);
      box.top = Sat(std::int64_t{c.y} + h - h / 2);
      box.bottom = Sat(std::int64_t{box.top} - h);
    };
    place();
    for (int step = 0; step < kDepthPushSteps && Inside(a, box); ++step) {
      c = MovedAway(c, p1, kStepPixels * s);
      place();
    }
    const std::int32_t l = measure(text).cx;
    if (leftward) {
      box.left = Sat(std::int64_t{box.right} - g - l);
    } else {
      box.right = Sat(std::int64_t{box.left} + l + g);
    }
    return true;
  }

  const double angle = index == kLabelDim1 ? dimAngle1_ : dimAngle2_;
  SPoint start = ellipse_.PointAtAngle(angle - kChordHalfAngle);
  SPoint end = ellipse_.PointAtAngle(angle + kChordHalfAngle);
  const double reach = kTangentReach * start.Distance(end);
  if (start != end) start.MoveToward(end, -reach);
  if (start != end) end.MoveToward(start, -reach);
  const olLn tangent(start, end);

  const fw::Size x = measure(L"X");
  const std::int32_t boxWidth = Sat(std::int64_t{x.cx} + g);
  const std::int32_t boxHeight = x.cy;

  // R: the midpoint moved by the larger axis along the left-hand normal, inside the ellipse.
  const std::int32_t m = std::max(ellipse_.Qry_Width(), ellipse_.Qry_Height());
  const SPoint mid = tangent.Qry_MidPoint();
  const double length = tangent.Qry_Length();
  SPoint r = mid;
  if (length > 0.0) {
    const double nx = -(static_cast<double>(end.y) - start.y) / length;
    const double ny = (static_cast<double>(end.x) - start.x) / length;
    r = SPoint(Sat(std::int64_t{mid.x} + RoundToInt(nx * m)),
               Sat(std::int64_t{mid.y} + RoundToInt(ny * m)));
  }
  SPoint centre = MovedAway(ellipse_.PointAtAngle(angle), r, boxHeight / 2.0);
  box = CentredBox(centre, boxWidth, boxHeight);

  const std::int32_t half = BandHalfWidth(Qry_LineWidth());
  Quad band{};
  if (length > 0.0) {
    const double nx = -(static_cast<double>(end.y) - start.y) / length;
    const double ny = (static_cast<double>(end.x) - start.x) / length;
    const std::int32_t ox = RoundToInt(nx * half);
    const std::int32_t oy = RoundToInt(ny * half);
    const auto at = [](const SPoint& p, std::int64_t dx, std::int64_t dy) {
      return SPoint(Sat(p.x + dx), Sat(p.y + dy));
    };
    InitCornerPoints(band, at(start, ox, oy), at(start, -ox, -oy), at(end, -ox, -oy),
                     at(end, ox, oy));
  } else {
    InitCornerPoints(band, start, start, end, end);
  }

  const std::int32_t wT = measure(text).cx;
  if (start.y > end.y) {
    box.left = Sat(std::int64_t{box.right} - wT - g);
  } else {
    box.right = Sat(std::int64_t{box.left} + wT + g);
  }

  for (int step = 0; step < kDimPushSteps && QuadsOverlap(QuadOf(box), band); ++step) {
    const SPoint moved = MovedAway(centre, r, kStepPixels * s);
    const std::int64_t dx = std::int64_t{moved.x} - centre.x;
    const std::int64_t dy = std::int64_t{moved.y} - centre.y;
    centre = moved;
    box.left = Sat(box.left + dx);
    box.right = Sat(box.right + dx);
    box.top = Sat(box.top + dy);
    box.bottom = Sat(box.bottom + dy);
  }
  return true;
}

void kCrater::Rira(SDC& dc) {
  SDCStyleScope scope(dc, Style);
  if (depthLine_) {
    kStyle depth;
    depth.SetLineColorRgb(depthLineColour_, 0);
    depth.SetLinePattern(kDepthLinePattern);
    depth.SetLineWeight(Style.LineWeightLu);
    SDCStyleScope lineScope(dc, depth);
    depthLine_->Rira(dc);
  }
  if (dimLine1_ && dimLine2_) {
    kStyle dims;
    dims.SetLineColorRgb(dimLineColour_, 0);
    dims.SetLineWeight(Style.LineWeightLu);
    SDCStyleScope lineScope(dc, dims);
    const double trim = Qry_LineWidth() / 2.0;
    dimLine1_->RiraTrimmed(dc, trim, trim);
    dimLine2_->RiraTrimmed(dc, trim, trim);
  }
  {
    // The outline only: a fill would cover the lines inside it.
    kStyle outline;
    viColor colour;
    if (Style.Qry_LineColor(colour)) outline.SetLineColor(colour);
    outline.SetLineWeight(Style.LineWeightLu);
    outline.SetNoFill();
    SDCStyleScope outlineScope(dc, outline);
    ellipse_.Rira(dc);
  }
  if (Style.Qry_Text() == nullptr) return;
  for (int k = 0; k < kLabelCount; ++k) RiraLabel(dc, k);
}

void kCrater::RiraLabel(SDC& dc, int index) {
  auto& cached = labelBoxes_[static_cast<std::size_t>(index)];
  cached.reset();
  const std::wstring& label = labelTexts_[static_cast<std::size_t>(index)];
  LRect box;
  if (label.empty() || !Qry_LabelBox(dc, index, box)) return;
  cached = box;
  ksText* text = Style.Qry_Text();
  if (text == nullptr) return;
  text->SetText(label);
  text->LayoutText(dc, box, 0.0);
}

void kCrater::RiraActive(SDC& dc) { ellipse_.RiraActive(dc); }

LRect kCrater::Qry_ExtentRect(SDC* dc, int flag) const {
  if (flag == 0 || dc == nullptr) return Qry_RiraRect(dc, flag);
  LRect rect = Qry_BoundRect();
  SDCStyleScope scope(*dc, Style);
  for (int k = 0; k < kLabelCount; ++k) {
    LRect box;
    if (!Qry_LabelBox(*dc, k, box)) continue;
    rect.left = std::min(rect.left, box.left);
    rect.bottom = std::min(rect.bottom, box.bottom);
    rect.top = std::max(rect.top, box.top);
    rect.right = std::max(rect.right, box.right);
  }
  return rect;
}
