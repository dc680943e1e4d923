// The line terminator: its stored form, the size rules and the heads built along an outline.
#include "model/figure/LnTerm.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/figure/OutlineFigure.h"
#include "model/shape/Shape.h"
#include "model/style/StyleFill.h"
#include "model/style/Style.h"

FW_IMPLEMENT_SERIAL(lnTerm, fw::Serializable, 1)

namespace {

// No positive width and no positive height (y up).
bool HasNoExtent(const LRect& rect) {
  return std::int64_t{rect.right} - rect.left <= 0 && std::int64_t{rect.top} - rect.bottom <= 0;
}

}  // namespace

lnTerm::lnTerm() = default;

lnTerm::lnTerm(const lnTerm& other)
    : fw::Serializable(other),
      kind(other.kind),
      size(other.size),
      ratio(other.ratio),
      baseSize(other.baseSize) {}

lnTerm::~lnTerm() = default;

// ---- Stored form ----

void lnTerm::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  if (archive.IsStoring()) {
    if (kind == kNone && size == 0) {
      archive << std::uint8_t{0};
      return;
    }
    archive << std::uint8_t{1} << kind << size << ratio << baseSize;
    return;
  }
  std::uint8_t present = 0;
  archive >> present;
  if (present != 1) {
    Reset();
    return;
  }
  std::uint8_t readKind = 0;
  std::int32_t readSize = 0;
  double readRatio = 0.0;
  std::int32_t readBase = 0;
  archive >> readKind >> readSize >> readRatio >> readBase;
  kind = readKind;
  size = readSize;
  ratio = readRatio;
  baseSize = readBase;
  ClearFigures();
}

// ---- Settings ----

void lnTerm::Reset() {
  kind = kNone;
  size = 0;
  ratio = 0.0;
  baseSize = 0;
  ClearFigures();
}

void lnTerm::Assign(const lnTerm& other) {
  if (&other == this) {
    ClearFigures();
    return;
  }
  kind = other.kind;
  size = other.size;
  ratio = other.ratio;
  baseSize = other.baseSize;
  ClearFigures();
}

void lnTerm::SetLength(std::int32_t length) {
  size = length;
  ratio = 0.0;
  baseSize = 0;
}

void lnTerm::ClearFigures() { figures_.clear(); }

// ---- Size ----

void lnTerm::LimitSize(const outlineFigure& outline, std::int32_t weight, bool bothEnds) {
  const double length = std::trunc(outline.Qry_Length());
  std::int64_t limit = length >= static_cast<double>(std::numeric_limits<std::int32_t>::max())
                           ? std::numeric_limits<std::int32_t>::max()
                           : static_cast<std::int64_t>(length);
  if (bothEnds) limit /= 4;
  if (static_cast<std::int64_t>(size) < 2 * std::int64_t{weight}) {
    size = static_cast<std::int32_t>(
        std::min<std::int64_t>(2 * std::int64_t{weight}, std::numeric_limits<std::int32_t>::max()));
    ratio = 0.0;
    baseSize = 0;
  }
  if (limit < size) {
    size = static_cast<std::int32_t>(limit);
    ratio = 0.0;
    baseSize = 0;
  }
}

void lnTerm::Rebuild(const kShape& owner, const outlineFigure& outline, bool atStart, bool atEnd) {
  ClearFigures();
  if (kind == kNone || size == 0) return;
  LimitSize(outline, owner.GetStyle().Qry_LineWeight(), atStart && atEnd);
  if (atStart) Build(outline, true);
  if (atEnd) Build(outline, false);
}

void lnTerm::Fit(const outlineFigure& outline, std::int32_t oldWeight, std::int32_t newWeight,
                 const kDrawing* drawing, bool atStart, bool atEnd) {
  if (kind == kNone) return;
  if (ratio == 0.0 && size / 3 < newWeight) {
    baseSize = size;
    if (oldWeight != 0) ratio = static_cast<double>(size) / oldWeight;
  }
  if (ratio != 0.0) {
    size = RoundToInt(newWeight * ratio);
    if (newWeight < oldWeight && baseSize != 0 && baseSize > size) {
      size = baseSize;
      ratio = 0.0;
      baseSize = 0;
    }
  }
  if (size <= 0) {
    size = RoundToInt(3.0 * newWeight);
    if (size <= 0 && drawing != nullptr) size = drawing->Qry_SizeUnit();
  }
  LimitSize(outline, newWeight, atStart && atEnd);
}

void lnTerm::Transform(const kMatrix& matrix) {
  if (size == 0) return;
  cfSq square(SPoint(0, 0),
              static_cast<std::int32_t>(std::min<std::int64_t>(
                  2 * std::int64_t{size}, std::numeric_limits<std::int32_t>::max())),
              0.0);
  square.Transform(matrix);
  size = RoundToInt(square.Qry_Width() / 2.0);
  ratio = 0.0;
  baseSize = 0;
  ClearFigures();
}

void lnTerm::Scale(double factor) {
  if (size == 0) return;
  size = RoundToInt(size * factor);
  ratio = 0.0;
  baseSize = 0;
  ClearFigures();
}

void lnTerm::Offset(std::int32_t dx, std::int32_t dy) {
  for (const auto& figure : figures_) figure->Offset(dx, dy);
}

// ---- Heads ----

double lnTerm::Qry_Depth() const {
  switch (kind) {
    case kNone:
      return 0.0;
    case kArrowBar:
      return 0.5 * size;
    default:
      return 1.5 * size;
  }
}

double lnTerm::Qry_TrimLength() const { return kind == kArrowBar ? 0.5 * size : 1.5 * size; }

std::int32_t lnTerm::Qry_Trim() const {
  switch (kind) {
    case kArrow:
    case kArrowBarbed:
      return size;
    case kArrowBar:
      return size / 2;
    default:
      return 0;
  }
}

void lnTerm::Build(const outlineFigure& outline, bool atStart) {
  if (kind != kArrow && kind != kArrowBar && kind != kArrowBarbed) return;
  const double depth = Qry_Depth();
  const double length = outline.Qry_Length();
  const SPoint tip = atStart ? outline.Qry_StartPoint() : outline.Qry_EndPoint();
  const SPoint base = outline.Qry_PointAtLength(atStart ? depth : length - depth);
  const double half = size / 2.0;
  SPointArray points;
  points.Add(tip);
  points.Add(outline.Qry_OffsetPoint(base, half));
  if (kind == kArrowBarbed) points.Add(outline.Qry_PointAtLength(atStart ? size : length - size));
  points.Add(outline.Qry_OffsetPoint(base, -half));
  if (auto polygon = cfPolyg::FromPoints(points)) figures_.push_back(std::move(polygon));
  if (kind == kArrowBar) {
    figures_.push_back(std::make_unique<olLn>(outline.Qry_OffsetPoint(tip, half),
                                              outline.Qry_OffsetPoint(tip, -half)));
  }
}

// ---- Drawing and queries ----

void lnTerm::Rira(SDC& dc) const {
  if (kind == kNone) return;
  const fw::ColorRef pen = dc.penColor == fw::kNoColor ? 0 : dc.penColor;
  const auto weight = static_cast<std::int32_t>(static_cast<std::uint16_t>(dc.dashUnit) >> 2);
  kStyle style;
  style.SetLineColorRgb(static_cast<std::int32_t>(pen), 0);
  style.SetFillRgb(static_cast<std::int32_t>(pen), ksFill::kSolid, 0);
  bool others = false;
  {
    const SDCStyleScope scope(dc, style);
    for (const auto& figure : figures_) {
      if (dynamic_cast<const closedFigure*>(figure.get()) != nullptr) {
        figure->Rira(dc);
      } else {
        others = true;
      }
    }
  }
  if (!others) return;
  style.SetLineWeight(weight);
  const SDCStyleScope scope(dc, style);
  for (const auto& figure : figures_) {
    if (dynamic_cast<const closedFigure*>(figure.get()) == nullptr) figure->Rira(dc);
  }
}

bool lnTerm::Qry_HitTest(const SPoint& point, double tolerance) const {
  if (kind == kNone) return false;
  return std::any_of(figures_.begin(), figures_.end(), [&](const auto& figure) {
    return figure->Qry_ContainsPoint(point) || figure->Qry_OnEdge(point, tolerance);
  });
}

double lnTerm::Qry_Distance(const SPoint& point) const {
  double best = kNoDistance;
  for (const auto& figure : figures_) {
    if (figure->Qry_ContainsPoint(point)) return 0.0;
    best = std::min(best, figure->Qry_Distance(point));
  }
  return best;
}

void lnTerm::Qry_UnionBounds(LRect& rect) const {
  if (kind == kNone || figures_.empty()) return;
  bool any = false;
  LRect total;
  for (const auto& figure : figures_) {
    const LRect box = figure->Qry_BoundRect();
    if (box == LRect{}) continue;
    if (!any) {
      total = box;
      any = true;
    } else {
      UniteRects(total, box);
    }
  }
  if (!any) return;
  if (HasNoExtent(rect)) {
    rect = total;
  } else {
    UniteRects(rect, total);
  }
}
