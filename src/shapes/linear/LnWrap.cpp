// The linear shape's model: construction, the record and the state snapshot, geometry edits,
// bounds, hit tests, texts and the property bar.
#include "shapes/linear/LnWrap.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/RiraTracker.h"
#include "model/style/StyleText.h"
#include "resources/StringIds.h"

// Models a line as an outline figure with terminators computed from it. Most edits change outline_
// and then call the virtual Rebuild, which fits term_ to the outline and the two head flags and
// lets a subclass drop its own caches. Offset moves everything in place instead. Bounds, distance
// and hit tests combine the outline, half the effective line weight and the terminators, so they
// rely on term_ being current.
FW_IMPLEMENT_SERIAL(kLnWrap, kShape, 1)

namespace {

// Drag tracker kinds that move or turn the whole line (no tracking text).
constexpr int kDragMove = 1;
constexpr int kDragSnap = 14;
// Flag word 4 bits the symbol profile's property bar toggles.
constexpr std::uint32_t kSymbolFlagA = 0x1;
constexpr std::uint32_t kSymbolFlagB = 0x4;
constexpr std::uint32_t kSymbolFlagC = 0x2;
constexpr std::uint8_t kLastTextPosition = kLnWrap::kTextStartRight;

// Clone answers a kFigure, so the cast checks that it really is an outline. Any other figure is
// destroyed with the local pointer and the result is null.
std::unique_ptr<outlineFigure> CloneOutline(const outlineFigure& figure) {
  std::unique_ptr<kFigure> clone = figure.Clone();
  if (auto* outline = dynamic_cast<outlineFigure*>(clone.get())) {
    // Ownership is given up only after the cast has succeeded, so the figure has one owner on
    // either path.
    clone.release();
    return std::unique_ptr<outlineFigure>(outline);
  }
  return nullptr;
}

// A zero-length line at the origin, which gives outline_ a figure where none was supplied.
std::unique_ptr<outlineFigure> EmptySegment() {
  return std::make_unique<olLn>(SPoint(0, 0), SPoint(0, 0));
}

}  // namespace

kLnWrap::kLnWrap() : outline_(EmptySegment()) {}

kLnWrap::kLnWrap(const SPoint& start, const SPoint& end, const SPoint& centre)
    : outline_(std::make_unique<olArc>(start, end, olArc::kStraight, centre)) {}

kLnWrap::kLnWrap(std::unique_ptr<outlineFigure> outline)
    : outline_(outline ? std::move(outline) : EmptySegment()) {}

kLnWrap::kLnWrap(const olLn& line) : outline_(CloneOutline(line)) {}

kLnWrap::kLnWrap(const kLnWrap& other)
    : kShape(),
      outline_(other.outline_),
      dimensionText_(other.dimensionText_),
      textPosition_(other.textPosition_),
      term_(other.term_) {
  CopyAttributes(other);
  // Needs the Flags that CopyAttributes brought, since they decide which ends carry a head. During
  // this constructor the call reaches kLnWrap's Rebuild even when a subclass is being built.
  Rebuild();
}

kLnWrap::~kLnWrap() = default;

// ---- Fields ----

void kLnWrap::SetTextPosition(std::uint8_t position) {
  // A position past the last one is ignored and the old value stays.
  if (position <= kLastTextPosition) textPosition_ = position;
}

std::int32_t kLnWrap::Qry_EffectiveLineWeight() const {
  return (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
}

bool kLnWrap::Qry_HasEndFlag() const { return (Flags & (kFlagHeadAtStart | kFlagHeadAtEnd)) != 0; }

// ---- Operations ----

void kLnWrap::CopyFrom(const kLnWrap& other) {
  if (&other == this) return;
  CopyAttributes(other);
  // The figure is cloned, so later edits to one line leave the other's outline alone.
  outline_.SetFigure(CloneOutline(other.Outline()));
  textPosition_ = other.textPosition_;
  dimensionText_ = other.dimensionText_;
  term_.Assign(other.term_);
  Rebuild();
}

void kLnWrap::SetOutline(std::unique_ptr<outlineFigure> outline) {
  // Null keeps the present outline.
  if (!outline) return;
  outline_.SetFigure(std::move(outline));
  Rebuild();
}

void kLnWrap::FitVerticalSpan(const LRect& span) {
  // Read before the ends move, because SetStart would shift the midpoint. For a straight line from
  // x 100 to x 300 both ends land on 200; read after SetStart it would be 250.
  const std::int32_t x = outline_.Qry_MidPoint().x;
  outline_.SetStart(SPoint(x, span.top));
  outline_.SetEnd(SPoint(x, span.bottom));
  Rebuild();
}

void kLnWrap::Rebuild() {
  term_.Rebuild(*this, Outline(), (Flags & kFlagHeadAtStart) != 0, (Flags & kFlagHeadAtEnd) != 0);
}

void kLnWrap::AppendSegmentsTo(OutlineList& list, bool reversed) const {
  outline_.AppendSegments(list, reversed);
}

// ---- Record ----

void kLnWrap::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"kLnWrap");
  if (archive.IsStoring()) {
    // One byte tells whether the flag word follows, so a line without extended flags spends no
    // more than that byte.
    archive << static_cast<std::uint8_t>(extFlags_ != 0 ? 1 : 0);
    if (extFlags_ != 0) archive << extFlags_;
    kShape::Serialize(archive);
    outline_.Serialize(archive);
    archive << textPosition_ << dimensionText_;
    term_.Serialize(archive);
    return;
  }
  // Cleared first because records below schema 3 have no such byte, and a zero byte means that no
  // word follows. Either way a reused object must not keep its old flags.
  extFlags_ = 0;
  if (schema >= 3 && archive.Read<std::uint8_t>() != 0) archive >> extFlags_;
  kShape::Serialize(archive);
  outline_.Serialize(archive);
  // Defaults for schema 1, which stored neither value.
  textPosition_ = kTextMiddleLeft;
  dimensionText_ = 0;
  if (schema >= 2) archive >> textPosition_ >> dimensionText_;
  term_.Reset();
  // Schema 4 held just a byte and a 32-bit size for the terminator. Both are read even when the
  // byte is 0, to keep the archive in step; a nonzero byte means an arrow of that size. Schemas
  // below 4 keep the reset terminator.
  if (schema == 4) {
    const auto legacy = archive.Read<std::uint8_t>();
    const auto size = archive.Read<std::int32_t>();
    if (legacy != 0) {
      term_.kind = lnTerm::kArrow;
      term_.size = size;
    }
  } else if (schema >= 5) {
    term_.Serialize(archive);
  }
  // Rebuild then makes the figures from the outline and flags just loaded.
  term_.ClearFigures();
  Rebuild();
}

void kLnWrap::SerializeState(fw::Archive& archive) {
  // The snapshot holds the outline alone: restoring it leaves style, flags and text position as
  // they are, and the terminators are recomputed.
  outline_.Serialize(archive);
  if (archive.IsLoading()) Rebuild();
}

// ---- Geometry ----

void kLnWrap::Transform(const kMatrix& matrix) {
  outline_.Transform(matrix);
  term_.Transform(matrix);
  Rebuild();
}

void kLnWrap::Scale(double factor) {
  // Style, outline and terminator all take the factor before Rebuild, which is handed this shape
  // and must find the new sizes.
  Style.Scale(factor);
  outline_.Scale(factor);
  term_.Scale(factor);
  Rebuild();
}

void kLnWrap::Offset(std::int32_t dx, std::int32_t dy) {
  outline_.Offset(dx, dy);
  if (ksText* text = Style.Qry_Text(); text != nullptr && text->LayoutCache) {
    // The cached text corners move along, as Qry_HitOutline tests against them and would otherwise
    // hit the text at its old place.
    for (SPoint& corner : text->LayoutCache->corners) corner.OffsetRounded(dx, dy);
  }
  // The terminators are shifted rather than rebuilt. As Rebuild does not run, a subclass with
  // cached geometry must override Offset and clear it there, as kLnTp does.
  term_.Offset(dx, dy);
}

void kLnWrap::RotateAbout(double radians, const SPoint& pivot) {
  // Only the outline is turned; Rebuild brings the terminators after it. The flips work the same
  // way.
  outline_.RotateAbout(radians, pivot);
  Rebuild();
}

void kLnWrap::FlipHorizontalAbout(std::int32_t x) {
  outline_.FlipHorizontalAbout(x);
  Rebuild();
}

void kLnWrap::FlipVerticalAbout(std::int32_t y) {
  outline_.FlipVerticalAbout(y);
  Rebuild();
}

// ---- Queries ----

std::uint32_t kLnWrap::Qry_ContextMenuId() const {
  const bool chain = dynamic_cast<const olPolyArc*>(&Outline()) != nullptr;
  // A head shows only with both a terminator kind and an end flag. A chain with an arrow kind but
  // no end flag still gets the chain menu.
  const bool headShown = term_.kind != lnTerm::kNone && Qry_HasEndFlag();
  return chain && !headShown ? kChainMenu : kLineMenu;
}

std::wstring kLnWrap::Qry_DimensionText() const {
  // A default scale, built once on the first call, so the text does not follow the drawing's
  // scale.
  static const kScale noScale;
  return outline_.Qry_DimensionText(noScale, Qry_EffectiveLineWeight());
}

// Answers the terminator's size, not its kind.
int kLnWrap::Qry_TermStyle() const { return term_.size; }

std::wstring kLnWrap::Qry_TypeTag() const { return outline_.Qry_SegmentTag(); }

void kLnWrap::WriteSizeText(std::wostream& out, const kScale* scale, int /*options*/) const {
  if ((extFlags_ & kFlagHighlighter) != 0 || scale == nullptr) return;
  // A draw tracker takes precedence over a drag tracker: nonzero State writes the size, zero the
  // handle text. Without one, a drag writes tracking text unless it moves or snaps the whole line,
  // which falls through to the plain size.
  if (const ksRiraTracker* draw = Style.Qry_RiraTracker()) {
    if (draw->State != 0) {
      outline_.WriteSizeText(out, *scale);
    } else {
      outline_.WriteHandleText(out, *scale);
    }
    return;
  }
  if (const ksDragTracker* drag = Style.Qry_DragTracker();
      drag != nullptr && drag->DragKind != kDragMove && drag->DragKind != kDragSnap) {
    outline_.WriteTrackingText(out, *scale, drag->DragKind, drag->HandleParams.ints[0]);
    return;
  }
  outline_.WriteSizeText(out, *scale);
}

std::uint32_t kLnWrap::Qry_ToolMessage() const {
  // The dimension line flag wins when both flags are set.
  if ((extFlags_ & kFlagDimensionLine) != 0) return ids::strings::kDimensionLineToolMessage;
  if ((extFlags_ & kFlagHighlighter) != 0) return ids::strings::kHighlighterToolMessage;
  return static_cast<std::uint32_t>(outline_.Qry_ToolMessageId());
}

LRect kLnWrap::Qry_BoundRect() const {
  LRect box = outline_.Qry_BoundRect();
  // Half the weight plus one unit for rounding: weight 5 inflates by 3, and a line that draws
  // nothing still by 1.
  InflateClamped(box, std::int64_t{Qry_EffectiveLineWeight()} / 2 + 1);
  term_.Qry_UnionBounds(box);
  return box;
}

void kLnWrap::CollectHandles(SDC& dc) {
  if (ksHandleCache* cache = Style.Qry_HandleCache()) outline_.BuildHandles(dc, cache->Handles);
}

bool kLnWrap::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (const ksText* text = Style.Qry_Text(); text != nullptr && text->LayoutCache) {
    if (point.IsInsidePolygon(text->LayoutCache->corners.data(), 4)) return true;
  }
  if (term_.kind != lnTerm::kNone && term_.Qry_HitTest(point, tolerance)) return true;
  // Widened only after the terminator test, which keeps the caller's tolerance. With weight 20 and
  // tolerance 3 the outline is hit within 11.
  tolerance = std::max(tolerance, static_cast<double>(Qry_EffectiveLineWeight() / 2 + 1));
  return outline_.Qry_OnEdge(point, tolerance);
}

double kLnWrap::Qry_Distance(const SPoint& point) const {
  // Measured from the drawn edge, not the centre line. With weight 20, a point 30 away gives 19,
  // and one 5 away gives -6, which the final max turns into 0.
  double d = outline_.Qry_Distance(point) - (Qry_EffectiveLineWeight() / 2 + 1);
  if (Qry_HasEndFlag() && term_.kind != lnTerm::kNone) d = std::min(d, term_.Qry_Distance(point));
  return std::max(d, 0.0);
}

std::unique_ptr<kShape> kLnWrap::Clone(CloneContext* /*context*/) const {
  // Makes a plain kLnWrap, so each subclass needs its own override to keep its type and fields.
  return std::make_unique<kLnWrap>(*this);
}

std::uint32_t kLnWrap::Qry_NameId() const {
  return static_cast<std::uint32_t>(outline_.Qry_NameId());
}

std::uint32_t kLnWrap::Qry_ShapeCursor() const {
  return static_cast<std::uint32_t>(outline_.Qry_Cursor());
}

void kLnWrap::Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                             std::vector<std::uint64_t>& optionCodes) const {
  kShape::Qry_PropBarIds(profile, ids, optionCodes);
  if (profile == L"Symbol") {
    optionCodes.insert(optionCodes.end(), {PropBarOption(kFlagWord, kSymbolFlagA),
                                           PropBarOption(kFlagWord, kSymbolFlagB),
                                           PropBarOption(kFlagWord, kSymbolFlagC)});
  }
  // Added for every profile, after the Symbol options where those apply.
  optionCodes.push_back(PropBarOption(kFlagWordMain, kFlagMirroredChain));
}

// Hands out a pointer to the member itself: a write through it changes the shape at once without a
// Rebuild, and the pointer is valid only while the shape lives.
kShape::ExtFlagWord kLnWrap::Qry_ExtFlags() { return {kFlagWord, &extFlags_}; }
