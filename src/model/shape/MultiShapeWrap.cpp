// The multi-shape wrapper: layout along the line, the copies' geometry and style, cached rects,
// copies and the record.
#include "model/shape/MultiShapeWrap.h"

#include "model/geom/RectOps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "model/SymbolHooks.h"
#include "fw/core/ArchiveSchema.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/FigureMath.h"
#include "model/figure/OutlineFigure.h"
#include "model/style/Style.h"
#include "model/style/StyleAnnot.h"
#include "model/style/StyleText.h"

// Keeps a row of shapes cloned from one prototype along an outline, and answers drawing, hit and
// distance queries from those clones. AddOutline discards the old copies, works out distances from
// the spacing mode and has PlaceCopy clone, place and turn each one. Moves, turns and flips act on
// the placed copies alone, whereas Scale changes the prototype, placement and spacing, so its
// effect on the copies shows after the next AddOutline. The bounds follow the copies, while the
// extent is filled by drawing and an all-zero rectangle means it is not known.
FW_IMPLEMENT_SERIAL(kMultiShapeWrap, kShape, 1)

namespace {

// Lays a chain's own line weight, fill state and persistent nodes over the target chain.
void LayOwnSettings(const kStyle& own, kStyle& target) {
  if ((own.IncludeBits & kStyle::kIncludeLineWeight) != 0) target.SetLineWeight(own.LineWeightLu);
  if ((own.IncludeBits & kStyle::kIncludeFill) != 0) {
    target.IncludeBits |= kStyle::kIncludeFill;
    if ((own.FlagBits & kStyle::kFlagNoFill) != 0) target.FlagBits |= kStyle::kFlagNoFill;
  }
  if (const kBaseStyle* next = own.FirstPersistentNext()) next->CopyTo(target);
}

// Whole units of a length, with the fraction dropped: 2500.9 gives 2500. The negated test also
// sends NaN to 0, and the cap comes before the cast because converting a double beyond the int32
// range is undefined.
std::int32_t TruncatedLength(double length) {
  if (!(length > 0.0)) return 0;
  return static_cast<std::int32_t>(
      std::min(std::trunc(length), static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

kMultiShapeWrap::kMultiShapeWrap() = default;

kMultiShapeWrap::~kMultiShapeWrap() {
  prototype_.reset();
  copies_.DeleteAll();
}

void kMultiShapeWrap::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"kMultiShapeWrap");
  kShape::Serialize(archive);
  placement_.Serialize(archive);
  // The prototype must be read before the spacing, in the order they are written.
  if (archive.IsStoring()) {
    archive.WriteObject(prototype_.get());
    archive << spacing_;
    return;
  }
  prototype_.reset();
  prototype_ = archive.ReadObjectAs<kShape>();
  archive >> spacing_;
  extent_ = {};
}

void kMultiShapeWrap::Transform(const kMatrix& matrix) {
  copies_.TransformAll(matrix);
  // The bounds are taken afresh from the copies, since a turned or skewed rectangle would no
  // longer fit them tightly.
  RefreshBounds();
  extent_ = {};
}

void kMultiShapeWrap::Scale(double factor) {
  Style.Scale(factor);
  if (prototype_) prototype_->Scale(factor);
  placement_.Scale(factor);
  // Zero and negative spacings are mode codes, not distances. Scaling them would change the mode:
  // -1 (both ends) times 2 would become -2 (far end).
  if (spacing_ > 0) spacing_ = RoundToInt(spacing_ * factor);
  extent_ = {};
}

void kMultiShapeWrap::Offset(std::int32_t dx, std::int32_t dy) {
  for (const auto& copy : copies_.Members()) copy->Offset(dx, dy);
  // A pure shift leaves the rectangles' sizes alone, so a known extent is moved along and stays
  // usable instead of being cleared.
  ShiftCaches(dx, dy);
}

void kMultiShapeWrap::RotateAbout(double radians, const SPoint& pivot) {
  for (const auto& copy : copies_.Members()) copy->RotateAbout(radians, pivot);
  RefreshBounds();
  extent_ = {};
}

void kMultiShapeWrap::FlipHorizontalAbout(std::int32_t x) {
  for (const auto& copy : copies_.Members()) copy->FlipHorizontalAbout(x);
  RefreshBounds();
  extent_ = {};
}

void kMultiShapeWrap::FlipVerticalAbout(std::int32_t y) {
  for (const auto& copy : copies_.Members()) copy->FlipVerticalAbout(y);
  RefreshBounds();
  extent_ = {};
}

void kMultiShapeWrap::Rira(SDC& dc) {
  SDCStyleScope scope(dc, Style);
  copies_.RiraAll(dc);
  copies_.Qry_ExtentRect(extent_, &dc, 0);
}

void kMultiShapeWrap::Ntfy_changed() {
  Style.Ntfy_changed();
  extent_ = {};
}

void kMultiShapeWrap::Recalc() {
  copies_.InheritStyleAll(&Style);
  if (prototype_) prototype_->InheritStyle(&Style);
  RefreshBounds();
  extent_ = {};
}

void kMultiShapeWrap::InheritStyle(const kStyle* parent) {
  kStyle overlaid;
  if (parent != nullptr) parent->CopyTo(overlaid);
  // The overlay is built before the base call, so it takes the wrapper's settings as they stood on
  // entry. With a null parent it holds those settings alone.
  LayOwnSettings(Style, overlaid);
  kShape::InheritStyle(parent);
  copies_.InheritStyleAll(&overlaid);
  if (prototype_) prototype_->InheritStyle(&overlaid);
  extent_ = {};
}

int kMultiShapeWrap::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                                    kBroadcastResources* payload) {
  const int result = kShape::Ntfy_broadcast(name, text, payload);
  if (prototype_) {
    // A fresh payload for each shape keeps anything one handler puts there from reaching the next.
    // The returned result is the base handling's alone.
    kBroadcastResources empty(nullptr, nullptr);
    prototype_->Ntfy_broadcast(name, text, &empty);
  }
  for (const auto& copy : copies_.Members()) {
    kBroadcastResources empty(nullptr, nullptr);
    copy->Ntfy_broadcast(name, text, &empty);
  }
  extent_ = {};
  return result;
}

LRect kMultiShapeWrap::Qry_ExtentRect(SDC* dc, int flag) const {
  if (flag == 0 && !IsRectZero(extent_)) return extent_;
  // Computed for this call and not stored; Rira is what fills the cache.
  LRect rect;
  copies_.Qry_ExtentRect(rect, dc, flag);
  return rect;
}

bool kMultiShapeWrap::Qry_HitOutline(const SPoint& point, double tolerance) const {
  const int weight = Style.Qry_LineWeight();
  // Half the weight uses integer division: weight 5 gives 3, so a tolerance of 2.4 yields a reach
  // of 3 and one of 3.2 yields 4. The reach only widens this quick rejection; the copies are
  // tested with the caller's tolerance.
  const double reach = std::ceil(std::max(tolerance, static_cast<double>(weight / 2 + 1)));
  const double x = point.x;
  const double y = point.y;
  // Top is the larger y here. The comparison runs in doubles, so widening bounds near the int32
  // limits cannot overflow.
  if (x < bounds_.left - reach || x > bounds_.right + reach || y > bounds_.top + reach ||
      y < bounds_.bottom - reach) {
    return false;
  }
  return copies_.AnyHitOutline(point, tolerance);
}

double kMultiShapeWrap::Qry_Distance(const SPoint& point) const {
  return copies_.MinDistance(point);
}

std::unique_ptr<kShape> kMultiShapeWrap::Clone(CloneContext* context) const {
  auto copy = std::make_unique<kMultiShapeWrap>();
  // A wrapper without prototype gives one without prototype.
  if (prototype_) copy->prototype_ = prototype_->Clone(context);
  copy->placement_ = placement_;
  copy->spacing_ = spacing_;
  copy->CopyAttributes(*this);
  copy->copies_.Assign(copies_);
  copy->bounds_ = bounds_;
  copy->extent_ = extent_;
  return copy;
}

std::unique_ptr<kShape> kMultiShapeWrap::Clone2(CloneContext* context) const {
  if (copies_.IsEmpty()) return nullptr;
  if (copies_.GetCount() > 1) {
    // A placed symbol of clones of the copies, styled as the wrapper.
    std::vector<std::unique_ptr<kShape>> clones;
    for (const auto& member : copies_.Members()) {
      if (std::unique_ptr<kShape> clone = member->Clone(context))
        clones.push_back(std::move(clone));
    }
    std::unique_ptr<kShape> symbol = SymbolHooks::NewPlacedSymbol(clones);
    if (symbol) {
      symbol->GetStyle().Assign(Style);
      symbol->Recalc();
    }
    return symbol;
  }
  std::unique_ptr<kShape> copy = copies_.Members().front()->Clone(context);
  if (!copy) return nullptr;
  kStyle& chain = copy->GetStyle();
  // The copy's own style is kept aside.
  kStyle own;
  own.IncludeBits = chain.IncludeBits;
  own.FlagBits = chain.FlagBits;
  own.LineWeightLu = chain.LineWeightLu;
  // Moving the nodes out leaves the chain without them before the wrapper's style is copied in.
  own.Next = std::move(chain.Next);
  kStyle wrapper;
  Style.CopyTo(wrapper);
  // Text and annotation nodes are dropped from a temporary, so they do not reach the copy and the
  // wrapper's own style keeps them.
  wrapper.RemoveNodeOfClass(ksText::StaticClass());
  wrapper.RemoveNodeOfClass(ksAnnot::StaticClass());
  wrapper.CopyTo(chain);
  // Laid on last, so the line weight, fill and persistent nodes the copy set for itself win over
  // the wrapper's.
  LayOwnSettings(own, chain);
  return copy;
}

void kMultiShapeWrap::AddOutline(const outlineFigure& line) {
  copies_.DeleteAll();
  if (prototype_) {
    const std::int32_t length = TruncatedLength(line.Qry_Length());
    if (spacing_ == kSpacingBothEnds) {
      // Both ends ignore the placement's offset, though the lateral distance still applies in
      // PlaceCopy.
      PlaceCopy(line, 0.0, false);
      PlaceCopy(line, length, true);
    } else if (spacing_ == kSpacingOnce) {
      PlaceCopy(line, placement_.offset, false);
    } else if (spacing_ > 0) {
      std::int32_t placed = 0;
      // With length 2500, offset 200 and spacing 1000, copies land at 200, 1200 and 2200; a
      // position equal to the length gets none. The 64-bit counter keeps the last step from
      // overflowing when length and spacing are near the int32 limit.
      for (std::int64_t at = placement_.offset; at < length; at += spacing_) {
        // Tested before placing, so the warning appears only when a further copy was due.
        if (placed == kMaxCopies) {
          KLOG(Log::kWrn, "kMultiShapeWrap::AddOutline",
               "layout cut at " << kMaxCopies << " copies (line " << length << ", spacing "
                                << spacing_ << ")");
          break;
        }
        PlaceCopy(line, static_cast<double>(at), false);
        ++placed;
      }
    } else if (spacing_ != kSpacingNone) {
      // Reached by -2 and by any negative value below -3.
      PlaceCopy(line, length, false);
    }
  }
  RefreshBounds();
  extent_ = {};
}

// Needs a prototype, which AddOutline checks before calling.
void kMultiShapeWrap::PlaceCopy(const outlineFigure& line, double distance, bool mirrored) {
  std::unique_ptr<kShape> copy = prototype_->Clone(nullptr);
  if (!copy) return;
  double angle = 0.0;
  const SPoint point = line.Qry_PointTangentAt(distance, placement_.lateral, &angle);
  // Mirroring comes before the turn, while the clone still has the prototype's orientation;
  // flipping afterwards would reverse the line's angle as well.
  if (mirrored) copy->FlipHorizontal();
  copy->MoveCenterTo(point);
  copy->Rotate(angle);
  copies_.AddTail(std::move(copy));
}

void kMultiShapeWrap::RefreshBounds() { copies_.Qry_BoundRect(bounds_); }

void kMultiShapeWrap::ShiftCaches(std::int32_t dx, std::int32_t dy) {
  // Wrapped as the copies' own coordinates are, so the caches stay their copies' rectangles.
  const auto shifted = [dx, dy](const LRect& r) {
    return LRect{WrapToInt32(std::int64_t{r.left} + dx), WrapToInt32(std::int64_t{r.top} + dy),
                 WrapToInt32(std::int64_t{r.right} + dx), WrapToInt32(std::int64_t{r.bottom} + dy)};
  };
  bounds_ = shifted(bounds_);
  // An unknown extent must stay zero: shifted by 10, it would pass for a real cached rectangle in
  // Qry_ExtentRect.
  if (!IsRectZero(extent_)) extent_ = shifted(extent_);
}
