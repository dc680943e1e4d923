// The multi-figure wrapper: the base figure turned at construction, layout along the path (copies
// at a spacing, at the ends, once, or a chain bent along the path), the copies' geometry, cached
// rects, hits, copies and the record.
#include "model/shape/MultiFigWrap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "model/SymbolHooks.h"
#include "fw/core/ArchiveSchema.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/Arc.h"
#include "model/figure/FigureMath.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "model/geom/RectOps.h"
#include "model/style/Style.h"

// Repeats one base figure along a path and handles the repeats as a single shape. Layout fills the
// copies from the base, the placement and the spacing, then refreshes their bounds; drawing, hit
// tests and moves work on those copies. The path is not kept and the record holds no copies, so
// Layout must be given the path again after reading, and after Scale, which changes only the
// inputs. The extent is a cache filled by drawing, in which an all-zero rect means "not known".
FW_IMPLEMENT_SERIAL(kMultiFigWrap, kShape, kMultiFigWrap::kSchema)

namespace {

std::int32_t TruncatedLength(double length) {
  // Written as a negated test so that a NaN length also gives 0. Otherwise 12.9 gives 12, and
  // lengths beyond the 32-bit range are held at its maximum.
  if (!(length > 0.0)) return 0;
  return static_cast<std::int32_t>(
      std::min(std::trunc(length), static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

// The union of the figures' rects, all-zero ones skipped; all zero for none.
template <typename RectOf>
LRect UnionFigureRects(const kMultiFigWrap::Figures& figures, RectOf rectOf) {
  LRect total;
  // The first usable rect replaces the total instead of being united with it; uniting with the
  // zero rect would pull the origin into the result.
  bool any = false;
  for (const auto& figure : figures) {
    const LRect rect = rectOf(*figure);
    if (IsRectZero(rect)) continue;
    if (any) {
      UniteRects(total, rect);
    } else {
      total = rect;
      any = true;
    }
  }
  return total;
}

LRect BoundsOf(const kMultiFigWrap::Figures& figures) {
  return UnionFigureRects(figures, [](const kFigure& f) { return f.Qry_BoundRect(); });
}

// Feeds the cached extent, while BoundsOf feeds the bounds used by the hit test.
LRect DrawnBoundsOf(const kMultiFigWrap::Figures& figures) {
  return UnionFigureRects(figures, [](const kFigure& f) { return f.Qry_BoundRect2(); });
}

// An outline running right to left replaced by its pieces reversed: one piece, or a chain of
// them. Anything else, or an outline that gives no pieces, stays as it is.
std::unique_ptr<kFigure> TurnedAround(std::unique_ptr<kFigure> figure) {
  const auto* outline = dynamic_cast<const outlineFigure*>(figure.get());
  // An outline whose ends share the same x is not turned.
  if (outline == nullptr || !(outline->Qry_EndPoint().x < outline->Qry_StartPoint().x)) {
    return figure;
  }
  OutlineList pieces;
  outline->AppendSegments(pieces, true);
  if (pieces.empty()) return figure;
  if (pieces.size() == 1) return std::move(pieces.front());
  olPolyArc::Segments segments;
  for (auto& piece : pieces) {
    if (auto* arc = dynamic_cast<olArc*>(piece.get())) {
      // Released only after the cast has succeeded, when the segment list takes ownership. A piece
      // of another kind stays owned by the pieces and is dropped with them.
      piece.release();
      segments.emplace_back(arc);
    }
  }
  auto chain = std::make_unique<olPolyArc>();
  chain->TakeSegments(segments);
  return chain;
}

// The rect moved, each edge held within the 32-bit range.
LRect Shifted(const LRect& rect, std::int32_t dx, std::int32_t dy) {
  const auto add = [](std::int32_t value, std::int32_t delta) {
    // Added in 64 bits and then clamped: 2147483600 moved by 100 gives 2147483647 instead of
    // wrapping to a negative edge.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(value) + delta, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max()));
  };
  return {add(rect.left, dx), add(rect.top, dy), add(rect.right, dx), add(rect.bottom, dy)};
}

}  // namespace

kMultiFigWrap::kMultiFigWrap() = default;

kMultiFigWrap::kMultiFigWrap(const kFigure& source, const outlineFigure& path, std::int32_t offset,
                             std::int32_t lateral, std::int32_t spacing)
    : base_(TurnedAround(source.Clone())), placement_(offset, lateral), spacing_(spacing) {
  Layout(path);
}

kMultiFigWrap::~kMultiFigWrap() {
  base_.reset();
  copies_.clear();
}

void kMultiFigWrap::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"kMultiFigWrap");
  kShape::Serialize(archive);
  placement_.Serialize(archive);
  if (archive.IsStoring()) {
    // The base comes before the spacing; the reading half below depends on this order.
    archive.WriteObject(base_.get());
    archive << spacing_;
    return;
  }
  base_.reset();
  base_ = archive.ReadObjectAs<kFigure>();
  archive >> spacing_;
  // The record brings neither copies nor bounds, so there is no drawn extent to keep.
  extent_ = {};
}

void kMultiFigWrap::Transform(const kMatrix& matrix) {
  // Only the placed copies change. The base and placement stay as they were, so a later Layout
  // follows the path it is given and not this transform.
  for (const auto& copy : copies_) copy->Transform(matrix);
  RefreshBounds();
  extent_ = {};
}

void kMultiFigWrap::RotateAbout(double radians, const SPoint& pivot) {
  for (const auto& copy : copies_) copy->RotateAbout(radians, pivot);
  // The bounds are taken from the turned copies, since turning the old rect would not give a tight
  // one.
  RefreshBounds();
  extent_ = {};
}

void kMultiFigWrap::FlipHorizontalAbout(std::int32_t x) {
  for (const auto& copy : copies_) copy->FlipHorizontalAbout(x);
  RefreshBounds();
  extent_ = {};
}

void kMultiFigWrap::FlipVerticalAbout(std::int32_t y) {
  for (const auto& copy : copies_) copy->FlipVerticalAbout(y);
  RefreshBounds();
  extent_ = {};
}

void kMultiFigWrap::Offset(std::int32_t dx, std::int32_t dy) {
  for (const auto& copy : copies_) copy->Offset(dx, dy);
  bounds_ = Shifted(bounds_, dx, dy);
  // An unknown extent must stay all zero; shifting it would make it look like a valid cached rect.
  if (!IsRectZero(extent_)) extent_ = Shifted(extent_, dx, dy);
}

void kMultiFigWrap::Scale(double factor) {
  Style.Scale(factor);
  if (base_) base_->Scale(factor);
  placement_.Scale(factor);
  // A spacing of zero or below is left alone, while 100 at a factor of 1.5 becomes 150. The copies
  // keep their size until the next Layout.
  if (spacing_ > 0) spacing_ = RoundToInt(spacing_ * factor);
  extent_ = {};
}

void kMultiFigWrap::Rira(SDC& dc) {
  SDCStyleScope scope(dc, Style);
  for (const auto& copy : copies_) copy->Rira(dc);
  // Taken after drawing and kept until a change clears it; this is the only place that computes
  // the cached extent.
  extent_ = DrawnBoundsOf(copies_);
}

void kMultiFigWrap::Ntfy_changed() {
  // The cached extent was taken with the old style, so it is dropped along with the style's
  // change.
  Style.Ntfy_changed();
  extent_ = {};
}

LRect kMultiFigWrap::Qry_ExtentRect(SDC* /*dc*/, int flag) const {
  // A non-zero flag bypasses the cache. A freshly computed rect is returned without being stored.
  if (flag == 0 && !IsRectZero(extent_)) return extent_;
  return DrawnBoundsOf(copies_);
}

// Half the line weight plus one unit of slack: a weight of 6 gives 4, and a weight of 0 still
// gives 1.
double kMultiFigWrap::Reach() const { return static_cast<double>(Style.Qry_LineWeight() / 2 + 1); }

bool kMultiFigWrap::Qry_HitOutline(const SPoint& point, double tolerance) const {
  // The larger of the two is used, not their sum: a tolerance of 2.5 with a line weight of 6 gives
  // a reach of 4.
  const double reach = std::max(tolerance, Reach());
  const double margin = std::ceil(reach);
  const double x = point.x;
  const double y = point.y;
  // A cheap rejection before the copies are asked. It relies on current bounds, so whatever
  // changes the copies must update them. The top is the larger y.
  if (x < bounds_.left - margin || x > bounds_.right + margin || y > bounds_.top + margin ||
      y < bounds_.bottom - margin) {
    return false;
  }
  const bool filled = (Style.FlagBits & kStyle::kFlagNoFill) == 0;
  const auto contains = [&](const auto& copy) { return copy->Qry_ContainsPoint(point); };
  // The inside of a copy counts only when the style fills it; otherwise just its edges can be hit.
  if (filled && std::any_of(copies_.begin(), copies_.end(), contains)) return true;
  return std::any_of(copies_.begin(), copies_.end(),
                     [&](const auto& copy) { return copy->Qry_OnEdge(point, reach); });
}

double kMultiFigWrap::Qry_Distance(const SPoint& point) const {
  const bool filled = (Style.FlagBits & kStyle::kFlagNoFill) == 0;
  double nearest = std::numeric_limits<double>::max();
  for (const auto& copy : copies_) {
    if (filled && copy->Qry_ContainsPoint(point)) return 0.0;
    nearest = std::min(nearest, copy->Qry_Distance(point));
  }
  // Points within the drawn line come out at 0. With no copies the result stays enormous, so an
  // empty wrapper loses against any real shape.
  return std::max(nearest - Reach(), 0.0);
}

std::unique_ptr<kShape> kMultiFigWrap::Clone(CloneContext* /*context*/) const {
  // Started empty and filled by hand, because no path is at hand for the laying-out constructor.
  // Cloning the placed copies makes the result usable without a Layout.
  auto copy = std::make_unique<kMultiFigWrap>();
  if (base_) copy->base_ = base_->Clone();
  copy->placement_ = placement_;
  copy->spacing_ = spacing_;
  copy->CopyAttributes(*this);
  for (const auto& figure : copies_) {
    if (auto clone = figure->Clone()) copy->copies_.push_back(std::move(clone));
  }
  copy->bounds_ = bounds_;
  copy->extent_ = extent_;
  return copy;
}

std::unique_ptr<kShape> kMultiFigWrap::Clone2(CloneContext* /*context*/) const {
  if (copies_.empty()) return nullptr;
  // A placed symbol of the copies' own shapes, with the wrapper's attributes.
  std::vector<std::unique_ptr<kShape>> shapes;
  for (const auto& figure : copies_) {
    // A figure that offers no shape of its own is left out of the symbol.
    if (std::unique_ptr<kShape> shape = figure->NewShapeWrapper())
      shapes.push_back(std::move(shape));
  }
  std::unique_ptr<kShape> symbol = SymbolHooks::NewPlacedSymbol(shapes);
  if (symbol) {
    // The attributes go in before Recalc, so that it works with the final ones.
    symbol->CopyAttributes(*this);
    symbol->Recalc();
  }
  return symbol;
}

// Rebuilds all copies from the base, so earlier changes made to the copies alone are lost. The
// special spacing values are tested first; what remains is a distance between repeats, used
// differently for a chain and for any other figure.
void kMultiFigWrap::Layout(const outlineFigure& path) {
  copies_.clear();
  if (base_) {
    const std::int32_t length = TruncatedLength(path.Qry_Length());
    // The offset measured back from the far end: a path of 1000 with an offset of 50 gives 950.
    const double far = static_cast<double>(length) - placement_.offset;
    if (spacing_ == kSpacingBothEnds) {
      PlaceCopy(path, placement_.offset, false);
      PlaceCopy(path, far, true);
    } else if (spacing_ < kSpacingBothEnds) {
      // One copy at the far end, not mirrored, unlike the second copy of the both-ends case.
      PlaceCopy(path, far, false);
    } else if (spacing_ == kSpacingOnce) {
      PlaceCopy(path, placement_.offset, false);
    } else if (const auto* chain = dynamic_cast<const olPolyArc*>(base_.get())) {
      const LRect frame = chain->Qry_BoundRect();
      const double half = (static_cast<double>(frame.right) - frame.left) / 2.0;
      const auto pieces = static_cast<std::size_t>(chain->Qry_SegmentCount());
      if (length > 0 && pieces > 0) {
        // The first chain is placed even on a path shorter than half its width; later ones must
        // start more than that half before the end. With length 100, frame width 40 and spacing 30
        // they start at 0, 30 and 60. The offset plays no part here.
        for (std::int64_t at = 0; at == 0 || at < length - half; at += spacing_) {
          // The limit counts pieces, and it is tested before a chain starts so that none is cut in
          // the middle.
          if (copies_.size() + pieces > static_cast<std::size_t>(kMaxCopies)) {
            KLOG(Log::kWrn, "kMultiFigWrap::Layout",
                 "layout cut at " << copies_.size() << " pieces (path " << length << ", spacing "
                                  << spacing_ << ")");
            break;
          }
          BendChain(*chain, path, static_cast<double>(at), frame);
        }
      }
    } else {
      double half = 0.0;
      std::int32_t placed = 0;
      // The position is 64-bit so that adding the spacing near the 32-bit limit cannot overflow.
      // With length 100, offset 10, spacing 30 and a first copy 40 wide, copies land at 10, 40 and
      // 70; 100 fails the limit of 80.
      for (std::int64_t at = placement_.offset; at < length - half; at += spacing_) {
        if (placed == kMaxCopies) {
          KLOG(Log::kWrn, "kMultiFigWrap::Layout",
               "layout cut at " << kMaxCopies << " copies (path " << length << ", spacing "
                                << spacing_ << ")");
          break;
        }
        PlaceCopy(path, static_cast<double>(at), false);
        // Attempts are counted, not successes, so failed clones cannot keep the loop going. The
        // half width is known only now, because it is measured on the first copy after its turn to
        // the path.
        if (placed++ == 0 && !copies_.empty()) {
          const LRect first = copies_.front()->Qry_BoundRect();
          half = (static_cast<double>(first.right) - first.left) / 2.0;
        }
      }
    }
  }
  // Runs without a base too, which resets the bounds to zero for the emptied list.
  RefreshBounds();
  extent_ = {};
}

void kMultiFigWrap::PlaceCopy(const outlineFigure& path, double distance, bool mirrored) {
  std::unique_ptr<kFigure> copy = base_->Clone();
  if (!copy) return;
  if (mirrored) {
    const LRect rect = copy->Qry_BoundRect();
    // Mirrored about its own centre before it is turned, so the flip follows the figure's own left
    // and right. The sum is made in 64 bits because two large edges could overflow.
    copy->FlipHorizontalAbout(static_cast<std::int32_t>(
        (static_cast<std::int64_t>(rect.left) + static_cast<std::int64_t>(rect.right)) / 2));
  }
  double angle = 0.0;
  const SPoint point = path.Qry_PointTangentAt(distance, placement_.lateral, &angle);
  // Centred on the path point first, then turned to the path's direction there.
  copy->MoveCenterTo(point);
  copy->Rotate(angle);
  copies_.push_back(std::move(copy));
}

void kMultiFigWrap::BendChain(const olPolyArc& chain, const outlineFigure& path, double from,
                              const LRect& frame) {
  const double centreY = (static_cast<double>(frame.top) + frame.bottom) / 2.0;
  const auto mapped = [&](const SPoint& p) {
    // The distance from the frame's left edge becomes distance along the path, and the height
    // above its centre becomes sideways offset. With left 10, centre 20, from 100 and lateral 5,
    // the point (30, 25) maps to distance 120 and offset 10.
    return path.Qry_PointTangentAt(p.x - frame.left + from, placement_.lateral + (p.y - centreY),
                                   nullptr);
  };
  for (int i = 0; i < chain.Qry_SegmentCount(); ++i) {
    const olArc& segment = chain.Qry_Segment(i);
    const SPoint start = mapped(segment.Qry_StartPoint());
    const SPoint end = mapped(segment.Qry_EndPoint());
    if (segment.Qry_IsStraight()) {
      // Only the ends follow the path, so a straight piece stays straight even where the path
      // curves.
      copies_.push_back(std::make_unique<olLn>(start, end));
    } else {
      // A curved piece is rebuilt through its mapped start, end and middle, so its bulge adapts to
      // the path.
      copies_.push_back(std::make_unique<olArc>(start, end, mapped(segment.Qry_MidPoint())));
    }
  }
}

void kMultiFigWrap::RefreshBounds() { bounds_ = BoundsOf(copies_); }

void kMultiFigWrap::AppendSegments(OutlineList& list, bool reversed) const {
  const auto append = [&](const auto& copy) {
    if (const auto* outline = dynamic_cast<const outlineFigure*>(copy.get())) {
      outline->AppendSegments(list, reversed);
    }
  };
  // Both the order of the copies and the direction within each are reversed, so the list reads as
  // one run backwards. Copies that are not outlines add nothing.
  if (reversed) {
    std::for_each(copies_.rbegin(), copies_.rend(), append);
  } else {
    std::for_each(copies_.begin(), copies_.end(), append);
  }
}

bool kMultiFigWrap::Qry_ExtentAtLineMiddle(const outlineFigure& line, std::int32_t& top,
                                           std::int32_t& bottom) const {
  if (!base_) return false;
  std::unique_ptr<kFigure> clone = base_->Clone();
  if (!clone) return false;
  const double middle = RoundToInt(line.Qry_Length() / 2.0);
  // The clone is centred at the middle of the line but not turned, so the rect describes the
  // upright figure. On the false returns above, top and bottom are not written.
  clone->MoveCenterTo(line.Qry_PointTangentAt(middle, placement_.lateral, nullptr));
  const LRect rect = clone->Qry_BoundRect();
  const std::int32_t half = Style.Qry_LineWeight() / 2;
  // Half the line weight widens the rect on both sides: edges 40 and -40 with a weight of 6 give
  // 43 and -43.
  top = WrapToInt32(std::int64_t{rect.top} + half);
  bottom = WrapToInt32(std::int64_t{rect.bottom} - half);
  return true;
}
