// The free stripe's model: construction, the record and the state snapshot, geometry edits,
// drawing, bounds, hit tests and texts.
#include "shapes/linear/FrStrp.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/OffsetArc.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "resources/StringIds.h"

FW_IMPLEMENT_SERIAL(kFrStrp, kShape, kFrStrp::kSchema)

namespace {

// A line of zero length. It gives a stripe without an outline of its own a real figure, so Base()
// can return a reference and callers need no null test.
std::unique_ptr<outlineFigure> EmptySegment() {
  return std::make_unique<olLn>(SPoint(0, 0), SPoint(0, 0));
}

}  // namespace

kFrStrp::kFrStrp() : stripe_(EmptySegment()) {}

kFrStrp::kFrStrp(std::unique_ptr<outlineFigure> base)
    : stripe_(base ? std::move(base) : EmptySegment()) {}

kFrStrp::kFrStrp(const olStrp& stripe) : stripe_(stripe) {}

// kShape is default-constructed, not copied; what comes across from the base class is what
// CopyAttributes brings. Clone and the hover preview both build on this constructor.
kFrStrp::kFrStrp(const kFrStrp& other) : kShape(), stripe_(other.stripe_) { CopyAttributes(other); }

kFrStrp::~kFrStrp() = default;

// ---- Fields ----

std::int32_t kFrStrp::Qry_EffectiveLineWeight() const {
  // Bounds, hit tests and the arc's dimension text use this value, so a stripe with its line
  // switched off counts as having no width.
  return (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
}

void kFrStrp::SetBase(std::unique_ptr<outlineFigure> base) {
  if (!base) return;
  // The rebuild must follow the new figure, as the stripe is derived from it. Code that edits
  // Base() in place bypasses this method and has to call RebuildStripe itself, as the arc lengths
  // of SETDIMENSION do.
  stripe_.SetFigure(std::move(base));
  stripe_.RebuildStripe();
}

// ---- Record ----

void kFrStrp::Serialize(fw::Archive& archive) {
  // One function serves loading and storing, so the order of these three calls is the file format.
  SerializeByte(archive, kVersion);
  kShape::Serialize(archive);
  stripe_.Serialize(archive);
}

// The style is not part of this record. A change that touches line weight or colour needs a
// snapshot of the whole shape instead.
void kFrStrp::SerializeState(fw::Archive& archive) { stripe_.Serialize(archive); }

// ---- Geometry ----

void kFrStrp::Transform(const kMatrix& matrix) { stripe_.Transform(matrix); }

void kFrStrp::Scale(double factor) {
  // The painted width lives in the style, not in the stripe, so both are scaled to keep their
  // proportion.
  Style.Scale(factor);
  stripe_.Scale(factor);
}

void kFrStrp::Offset(std::int32_t dx, std::int32_t dy) { stripe_.Offset(dx, dy); }

void kFrStrp::RotateAbout(double radians, const SPoint& pivot) {
  stripe_.RotateAbout(radians, pivot);
}

void kFrStrp::FlipHorizontalAbout(std::int32_t x) { stripe_.FlipHorizontalAbout(x); }

void kFrStrp::FlipVerticalAbout(std::int32_t y) { stripe_.FlipVerticalAbout(y); }

// ---- Drawing ----

void kFrStrp::Rira(SDC& dc) {
  SDCStyleScope scope(dc, Style);
  stripe_.Rira(dc);
}

// Unlike Rira this sets no style: the stripe is drawn with the pen and mode the caller has put on
// the dc.
void kFrStrp::RiraActive(SDC& dc) { stripe_.RiraActive(dc); }

void kFrStrp::RiraSelected(SDC& dc, int /*mode*/) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  const std::size_t count = stripe_.Qry_Patterns().Size();
  if (tracker != nullptr && tracker->DragKind == kDragBoundary && count > 0) {
    int index = tracker->HandleParams.ints[0];
    // An index that no longer fits falls back to the first boundary: with 3 patterns, 5 becomes 0.
    // The count above 0 makes 0 a valid index.
    if (index < 0 || static_cast<std::size_t>(index) >= count) index = 0;
    stripe_.RiraBoundaryMark(dc, index);
    return;
  }
  stripe_.RiraSelected(dc);
}

// ---- Queries ----

std::wstring kFrStrp::Qry_DimensionText() const {
  // A default scale, shared by all calls; the arc's text therefore does not depend on a drawing's
  // scale.
  static const kScale noScale;
  const std::wstring patterns = stripe_.Qry_PatternText();
  const outlineFigure& base = Base();
  if (dynamic_cast<const olArc*>(&base) == nullptr) return patterns;
  std::wstring text = base.Qry_DimensionText(noScale, Qry_EffectiveLineWeight());
  // The separator is added only with a pattern text behind it. SetDimension looks up its keys in
  // this text, so the joined form must stay readable by key.
  if (!patterns.empty()) text += L";" + patterns;
  return text;
}

std::wstring kFrStrp::Qry_TypeTag() const {
  const outlineFigure& base = Base();
  if (const auto* arc = dynamic_cast<const olArc*>(&base)) return arc->Qry_SegmentTag();
  if (dynamic_cast<const olOffsetArc*>(&base) != nullptr) return L"arc_oa";
  return {};
}

void kFrStrp::WriteSizeText(std::wostream& out, const kScale* scale, int /*options*/) const {
  if (scale != nullptr) stripe_.WriteSizeText(out, *scale);
}

std::uint32_t kFrStrp::Qry_ToolMessage() const { return ids::strings::kStripeToolMessage; }

std::uint32_t kFrStrp::Qry_NameId() const { return ids::strings::kStripeName; }

std::uint32_t kFrStrp::Qry_ShapeCursor() const {
  return static_cast<std::uint32_t>(stripe_.Qry_Cursor());
}

// ---- Bounds and hits ----

LRect kFrStrp::Qry_BoundRect() const {
  LRect box = stripe_.Qry_BoundRect();
  // Half the painted width lies on either side, and the extra unit makes up for the half lost in
  // the division: a weight of 25 gives 12 + 1 = 13.
  InflateClamped(box, std::int64_t{Qry_EffectiveLineWeight()} / 2 + 1);
  return box;
}

// What the stripe draws covers both side lines, as its bound rect does.
LRect kFrStrp::Qry_ExtentRect(SDC* /*dc*/, int /*flag*/) const { return Qry_BoundRect(); }

void kFrStrp::CollectHandles(SDC& dc) {
  // The cache is filled here but not created; without one there is nowhere to put the handles.
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  stripe_.BuildHandles(dc, cache->Handles);
  stripe_.BuildBoundaryHandles(dc, cache->Handles);
}

bool kFrStrp::Qry_HitOutline(const SPoint& point, double tolerance) const {
  // A point on the paint hits even with a small tolerance: at weight 40 a tolerance of 5 is raised
  // to 21.
  tolerance = std::max(tolerance, static_cast<double>(Qry_EffectiveLineWeight() / 2 + 1));
  return stripe_.Qry_OnEdge(point, tolerance);
}

double kFrStrp::Qry_Distance(const SPoint& point) const {
  // Measured from the edge of the paint: at weight 40 a raw distance of 30 gives 9, and one of 15
  // lies on the paint and gives 0.
  return std::max(stripe_.Qry_Distance(point) - (Qry_EffectiveLineWeight() / 2 + 1), 0.0);
}

std::unique_ptr<kShape> kFrStrp::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kFrStrp>(*this);
}
