// The symbol line's model: construction, the record and the state snapshot, the pattern's
// layout and fill band, side extents and width, side flips, geometry edits, style, bounds, hits
// and texts.
#include "shapes/linear/LnSymb.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/figure/FigureMath.h"
#include "model/figure/Arc.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/Line.h"
#include "model/geom/Matrix.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/MultiFigWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "model/shape/TouchScreen.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "shapes/linear/LnShadow.h"
#include "shapes/linear/LnSymbInternal.h"

// Models a line whose look comes from members laid along its outline: repeated figures, repeated
// shapes and shadow lines. Rebuild is the centre: it lays the members, makes the fill band between
// the two edge members and renews the bounds. Edits such as Scale, the flips and SetWidth change
// the outline or the members' data and then call it, while Offset shifts its results directly.
// Widths are measured on clones placed across a straight reference line, and SetWidth reads the
// current one back from the dimension text.
FW_IMPLEMENT_SERIAL(kLnSymb, kLnWrap, kLnSymb::kClassSchema)

namespace lnsymb {

// A style flagged as having no line counts as weight 0, whatever weight it still stores, so
// extents are not widened by a stroke that is not drawn.
std::int32_t EffectiveWeight(const kStyle& style) {
  return (style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : style.LineWeightLu;
}

void LayOwnSettings(const kStyle& own, kStyle& target) {
  // Only settings marked as included are laid over the target; the others keep what the target
  // already had, which is how a parent's values show through.
  if ((own.IncludeBits & kStyle::kIncludeLineWeight) != 0) target.SetLineWeight(own.LineWeightLu);
  if ((own.IncludeBits & kStyle::kIncludeFill) != 0) {
    target.IncludeBits |= kStyle::kIncludeFill;
    if ((own.FlagBits & kStyle::kFlagNoFill) != 0) target.FlagBits |= kStyle::kFlagNoFill;
  }
  if (const kBaseStyle* next = own.FirstPersistentNext()) next->CopyTo(target);
}

void UnionInto(LRect& total, const LRect& rect) {
  // An all-zero rectangle stands for none. Uniting it like any other would stretch the total to
  // the origin.
  if (IsRectZero(rect)) return;
  if (IsRectZero(total)) {
    total = rect;
    return;
  }
  UniteRects(total, rect);
}

bool IsFillEdge(const kShape& member) { return member.Qry_Flag(1, kLnSymb::kFlagFillEdge) != 0; }

std::int64_t WidthField(std::wstring_view text) {
  constexpr std::wstring_view key = L"_width_=";
  const std::size_t at = text.find(key);
  if (at == std::wstring_view::npos) return 0;
  // Takes the digits between the key and the next semicolon or line end: "_width_=340;x" gives
  // 340. A missing key or text without a number gives 0, which SetWidth takes as no width.
  std::wstring digits(text.substr(at + key.size()));
  digits = digits.substr(0, digits.find_first_of(L";\r\n"));
  return std::wcstoll(digits.c_str(), nullptr, 10);
}

}  // namespace lnsymb

namespace {

using lnsymb::EffectiveWeight;
using lnsymb::IsFillEdge;
using lnsymb::UnionInto;

// How far a width change may carry a member's offset or prototype from the line.
constexpr double kLargestReach = 1 << 28;

// The property naming the symbol file the line came from.
constexpr std::uint16_t kPropSourceText = 32;

// The pieces as polygon edges: arcs stay, any other piece becomes the straight edge between its
// ends.
void AppendEdges(OutlineList& pieces, cfPolyg::Segments& edges) {
  for (auto& piece : pieces) {
    if (auto* arc = dynamic_cast<olArc*>(piece.get())) {
      // Ownership passes from the list to the edges, so the piece is released before the edge
      // takes the same pointer. The list is emptied at the end, and callers must not read it
      // afterwards.
      piece.release();
      edges.emplace_back(arc);
    } else {
      edges.push_back(std::make_unique<olArc>(piece->Qry_StartPoint(), piece->Qry_EndPoint(),
                                              olArc::kStraight, SPoint(0, 0)));
    }
  }
  pieces.clear();
}

std::unique_ptr<olArc> StraightEdge(const SPoint& from, const SPoint& to) {
  return std::make_unique<olArc>(from, to, olArc::kStraight, SPoint(0, 0));
}

std::int32_t UnitFactor(std::int32_t realUnit) {
  switch (realUnit) {
    case kScale::kRealFoot:
      return 24;
    case kScale::kRealMetre:
      return 200;
    case kScale::kRealInch:
      return 32;
    case kScale::kRealCentimetre:
      return 20;
    default:
      return 2;
  }
}

std::int32_t ClampToInt(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The other side's offset (the most negative one held at the largest positive).
std::int32_t Negated(std::int32_t value) { return ClampToInt(-std::int64_t{value}); }

// The axis a prototype flips about: its box's vertical centre less the member's side offset.
std::int32_t FlipAxis(const LRect& box, std::int32_t lateral) {
  // With top 30, bottom 10 and offset 5 the axis is 10 + 10 - 5 = 15. The flip takes the box's
  // centre from 20 to 10, and as the offset becomes -5, centre less offset is 15 both before and
  // after.
  const std::int64_t bottom = box.bottom;
  return ClampToInt(bottom + (std::int64_t{box.top} - bottom) / 2 - lateral);
}

// The line (0, 0) to (length, 0).
olLn ReferenceLine(std::int32_t length) { return olLn(SPoint(0, 0), SPoint(length, 0)); }

// The figure member across the reference line: a clone of its base figure centred on the line's
// middle, moved sideways by its side offset, its top and bottom widened by half the member's line
// weight. False without a base figure.
bool FigureExtent(const kMultiFigWrap& figures, std::int32_t& top, std::int32_t& bottom) {
  const kFigure* base = figures.GetBaseFigure();
  if (base == nullptr) return false;
  // The base figure is the pattern itself, so a clone is moved in its place. A figure 40 high at
  // side offset 100 with line weight 10 gives 125 and 75.
  std::unique_ptr<kFigure> clone = base->Clone();
  if (!clone) return false;
  clone->MoveCenterTo(SPoint(kLnSymb::kFigureReferenceLength / 2, figures.GetPlacement().lateral));
  const LRect box = clone->Qry_BoundRect();
  const std::int32_t half = EffectiveWeight(figures.GetStyle()) / 2;
  top = ClampToInt(std::int64_t{box.top} + half);
  bottom = ClampToInt(std::int64_t{box.bottom} - half);
  return true;
}

// Top and bottom of a clone of the shape whose centre is moved to the point.
bool PlacedShapeExtent(const kShape& prototype, const SPoint& at, std::int32_t weight,
                       std::int32_t& top, std::int32_t& bottom) {
  std::unique_ptr<kShape> clone = prototype.Clone(nullptr);
  if (!clone) return false;
  // A negative weight asks for the clone's own weight. Any other is applied only where the
  // prototype does not include one itself, and before the box is measured, since the weight may
  // widen it.
  if (weight >= 0 && (clone->GetStyle().IncludeBits & kStyle::kIncludeLineWeight) == 0) {
    clone->GetStyle().LineWeightLu = static_cast<std::uint16_t>(weight);
  }
  clone->MoveCenterTo(at);
  const LRect box = clone->Qry_BoundRect();
  top = box.top;
  bottom = box.bottom;
  return true;
}

// The members' side offsets and prototypes scaled across the line stay within the range that
// laying them along an outline can add path coordinates to.
bool ScalesWithinRange(const kShapeColl& members, double factor) {
  // Only tests the products and changes nothing, so SetWidth can still turn the whole change down
  // before the first member is scaled.
  const auto within = [factor](double value) { return std::abs(value * factor) <= kLargestReach; };
  const auto rectWithin = [&within](const LRect& box) {
    // Left and right are not tested because a width change scales across the line only.
    return within(box.top) && within(box.bottom);
  };
  for (const auto& member : members.Members()) {
    if (const auto* figures = dynamic_cast<const kMultiFigWrap*>(member.get())) {
      if (!within(figures->GetPlacement().lateral)) return false;
      if (const kFigure* base = figures->GetBaseFigure();
          base && !rectWithin(base->Qry_BoundRect()))
        return false;
    } else if (const auto* shapes = dynamic_cast<const kMultiShapeWrap*>(member.get())) {
      if (!within(shapes->GetPlacement().lateral)) return false;
      if (const kShape* prototype = shapes->GetPrototype();
          prototype != nullptr && !rectWithin(prototype->Qry_BoundRect())) {
        return false;
      }
    } else if (const auto* shadow = dynamic_cast<const kLnShadow*>(member.get())) {
      if (!within(shadow->Qry_SideDistance())) return false;
    }
  }
  return true;
}

}  // namespace

std::int32_t kLnSymb::SmallestClampedLength(const kScale& scale) {
  // The unit decides the fraction of the divisor: with feet, a divisor of 2400 gives 2400 / 24 =
  // 100. SetWidth uses the result as a lower limit.
  return static_cast<std::int32_t>(scale.divisor / UnitFactor(scale.realUnit));
}

kLnSymb::kLnSymb() = default;

kLnSymb::kLnSymb(const kLnSymb& other) : kLnWrap(other) {
  CopyAttributes(other);
  members_.Assign(other.members_);
  extent_ = other.extent_;
  // The fill band is not copied; it is made anew here from the copied members and outline.
  Rebuild();
}

kLnSymb::~kLnSymb() {
  widthSnapshot_.reset();
  fill_.reset();
  members_.DeleteAll();
}

// ---- Fields and operations ----

void kLnSymb::AddMember(std::unique_ptr<kShape> member) {
  // A null member is ignored. The new one is not laid along the outline here; that happens at the
  // next Rebuild.
  if (member) members_.AddTail(std::move(member));
}

void kLnSymb::SetOutline(const outlineFigure& outline) {
  std::unique_ptr<kFigure> clone = outline.Clone();
  auto* figure = dynamic_cast<outlineFigure*>(clone.get());
  if (figure == nullptr) return;
  // The figure is released only once it is known to be an outline; otherwise the clone frees it
  // and the current outline stays.
  clone.release();
  kLnWrap::SetOutline(std::unique_ptr<outlineFigure>(figure));
}

void kLnSymb::Qry_SideExtents(std::int32_t& above, std::int32_t& below) const {
  // Both extents start at the line itself, so above is never negative and below never positive,
  // even when the whole pattern lies on one side.
  above = 0;
  below = 0;
  for (const auto& member : members_.Members()) {
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    if (const auto* figures = dynamic_cast<const kMultiFigWrap*>(member.get())) {
      const kFigure* base = figures->GetBaseFigure();
      if (base == nullptr) continue;
      std::unique_ptr<kFigure> clone = base->Clone();
      if (!clone) continue;
      const kLnConn& at = figures->GetPlacement();
      // The reference line is at least twice the member's offset along it, so the point at that
      // offset always falls on the line, no further than its middle. The length is worked out in
      // 64 bits and clamped.
      const std::int32_t length =
          std::max(ClampToInt(2 * std::int64_t{at.offset}), kFigureReferenceLength);
      clone->MoveCenterTo(ReferenceLine(length).Qry_PointTangentAt(at.offset, at.lateral, nullptr));
      const LRect box = clone->Qry_BoundRect();
      const std::int32_t half = EffectiveWeight(figures->GetStyle()) / 2;
      top = ClampToInt(std::int64_t{box.top} + half);
      bottom = ClampToInt(std::int64_t{box.bottom} - half);
    } else if (const auto* shapes = dynamic_cast<const kMultiShapeWrap*>(member.get())) {
      if (shapes->GetPrototype() == nullptr) continue;
      const kLnConn& at = shapes->GetPlacement();
      const std::int32_t length =
          std::max(ClampToInt(2 * std::int64_t{at.offset}), kShapeReferenceLength);
      const SPoint point = ReferenceLine(length).Qry_PointTangentAt(at.offset, at.lateral, nullptr);
      // The weight -1 leaves the prototype's own line weight in force; MemberExtent passes the
      // member's weight instead.
      if (!PlacedShapeExtent(*shapes->GetPrototype(), point, -1, top, bottom)) continue;
    } else if (const auto* shadow = dynamic_cast<const kLnShadow*>(member.get())) {
      const std::int32_t half = EffectiveWeight(shadow->GetStyle()) / 2;
      top = ClampToInt(std::int64_t{shadow->Qry_SideDistance()} + half);
      bottom = ClampToInt(std::int64_t{shadow->Qry_SideDistance()} - half);
    } else {
      continue;
    }
    // A shadow at -50 with weight 10 spans -45 to -55: above stays 0 and below becomes -55.
    above = std::max({above, top, 0});
    below = std::min({below, bottom, 0});
  }
}

// Measures one member at the middle of the reference line, so its offset along the line plays no
// part, unlike in Qry_SideExtents. Gives false, with nothing to measure, for a member of another
// kind or one lacking its base figure or prototype.
bool kLnSymb::MemberExtent(const kShape& member, std::int32_t& top, std::int32_t& bottom) const {
  const olLn reference = ReferenceLine(kFigureReferenceLength);
  if (const auto* figures = dynamic_cast<const kMultiFigWrap*>(&member)) {
    return FigureExtent(*figures, top, bottom);
  }
  if (const auto* shapes = dynamic_cast<const kMultiShapeWrap*>(&member)) {
    if (shapes->GetPrototype() == nullptr) return false;
    const SPoint point = reference.Qry_PointTangentAt(kFigureReferenceLength / 2.0,
                                                      shapes->GetPlacement().lateral, nullptr);
    return PlacedShapeExtent(*shapes->GetPrototype(), point, EffectiveWeight(shapes->GetStyle()),
                             top, bottom);
  }
  if (const auto* shadow = dynamic_cast<const kLnShadow*>(&member)) {
    const std::int32_t half = EffectiveWeight(shadow->GetStyle()) / 2;
    top = ClampToInt(std::int64_t{shadow->Qry_SideDistance()} + half);
    bottom = ClampToInt(std::int64_t{shadow->Qry_SideDistance()} - half);
    return true;
  }
  return false;
}

bool kLnSymb::Qry_PatternWidth(std::int32_t& width) const {
  bool any = false;
  std::int64_t highest = 0;
  std::int64_t lowest = 0;
  for (const auto& member : members_.Members()) {
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    if (!MemberExtent(*member, top, bottom)) continue;
    // The first measured member sets both limits, so the line at 0 is not counted in: shadows at
    // 100 and 40 with no line weight give a width of 60, not 100.
    highest = any ? std::max<std::int64_t>(highest, top) : top;
    lowest = any ? std::min<std::int64_t>(lowest, bottom) : bottom;
    any = true;
  }
  if (!any) return false;
  // The limits are held in 64 bits because their difference can exceed 32 bits; the result is
  // clamped.
  width =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(highest - lowest, INT32_MIN, INT32_MAX));
  return true;
}

void kLnSymb::SetWidth(std::int32_t width, const kScale& scale) {
  // A single shadow line has no pattern to stretch, so the width becomes its line weight. It is
  // set on this line's style, and Recalc hands it down to the member.
  if (members_.GetCount() == 1) {
    if (dynamic_cast<const kLnShadow*>(members_.Members().front().get()) != nullptr) {
      Style.SetLineWeight(static_cast<std::uint16_t>(width));
      Recalc();
      return;
    }
  }
  // The current width comes from the same text that shows it. A line with nothing to measure has
  // no width field, gives 0 and is left unchanged below.
  const std::int64_t current = lnsymb::WidthField(Qry_DimensionText());
  // The upper limit is applied first and the two lower ones after it, so a lower limit has the
  // last word if they conflict.
  std::int64_t target = std::min<std::int64_t>(width, kLargestWidth);
  target = std::max<std::int64_t>(target, SmallestClampedLength(scale));
  target = std::max<std::int64_t>(target, kSmallestWidth);
  if (current == 0) return;
  const std::int64_t weight = Qry_EffectiveLineWeight();
  // A width equal to the line weight leaves no factor to scale by.
  if (current == target || current == weight) {
    Rebuild();
    return;
  }
  // The line weight does not grow with the pattern, so it is taken out of both widths. Going from
  // 110 to 210 with weight 10 gives 200 / 100 = 2, and a side offset of 50 becomes 100.
  const double factor =
      static_cast<double>(target - weight) / static_cast<double>(current - weight);
  // A factor that would carry the pattern past the coordinate range (a damaged record's
  // geometry) leaves it as it is.
  if (factor == 1.0 || !ScalesWithinRange(members_, factor)) {
    Rebuild();
    return;
  }
  // Scales y alone: the members are defined along the x axis, so their length and spacing along
  // the line stay as they are.
  kMatrix matrix(3, 3);
  matrix.At(0, 0) = 1.0;
  matrix.At(1, 1) = factor;
  matrix.At(2, 2) = 1.0;
  for (const auto& member : members_.Members()) {
    if (auto* figures = dynamic_cast<kMultiFigWrap*>(member.get())) {
      figures->GetPlacement().lateral = RoundToInt(figures->GetPlacement().lateral * factor);
      if (kFigure* base = figures->GetBaseFigure()) base->Transform(matrix);
    } else if (auto* shapes = dynamic_cast<kMultiShapeWrap*>(member.get())) {
      shapes->GetPlacement().lateral = RoundToInt(shapes->GetPlacement().lateral * factor);
      if (const kShape* prototype = shapes->GetPrototype()) {
        // The prototype is only readable through the member, so a scaled clone replaces it. If no
        // clone can be made the old prototype stays.
        std::unique_ptr<kShape> scaled = prototype->Clone(nullptr);
        if (scaled) {
          scaled->Transform(matrix);
          shapes->SetPrototype(std::move(scaled));
        }
      }
    } else if (auto* shadow = dynamic_cast<kLnShadow*>(member.get())) {
      shadow->SetSideDistance(RoundToInt(shadow->Qry_SideDistance() * factor));
    }
  }
  Rebuild();
}

// Mirrors the members' own data across the line but does not lay them out again; the callers
// follow it with Rebuild.
void kLnSymb::FlipSides() {
  for (const auto& member : members_.Members()) {
    if (auto* figures = dynamic_cast<kMultiFigWrap*>(member.get())) {
      kLnConn& at = figures->GetPlacement();
      if (kFigure* base = figures->GetBaseFigure()) {
        base->FlipVerticalAbout(FlipAxis(base->Qry_BoundRect(), at.lateral));
      }
      // Negated only after the flip, because the axis is worked out from the old offset.
      at.lateral = Negated(at.lateral);
    } else if (auto* shapes = dynamic_cast<kMultiShapeWrap*>(member.get())) {
      kLnConn& at = shapes->GetPlacement();
      if (const kShape* prototype = shapes->GetPrototype()) {
        std::unique_ptr<kShape> flipped = prototype->Clone(nullptr);
        if (flipped) {
          flipped->FlipVerticalAbout(FlipAxis(flipped->Qry_BoundRect(), at.lateral));
          shapes->SetPrototype(std::move(flipped));
        }
      }
      at.lateral = Negated(at.lateral);
    } else if (auto* shadow = dynamic_cast<kLnShadow*>(member.get())) {
      shadow->SetSideDistance(Negated(shadow->Qry_SideDistance()));
    }
  }
  FreeWidthSnapshot();
}

void kLnSymb::Rebuild() {
  // The base part is rebuilt first, and the old fill band is dropped at once, so a line that no
  // longer has an edge on both sides ends up without one.
  kLnWrap::Rebuild();
  fill_.reset();
  const outlineFigure& outline = Outline();
  OutlineList positive;
  OutlineList negative;
  for (const auto& member : members_.Members()) {
    if (auto* figures = dynamic_cast<kMultiFigWrap*>(member.get())) {
      std::int32_t top = 0;
      std::int32_t bottom = 0;
      // The extent is measured only for members marked as fill edges; the side it lies on decides
      // which side of the band the member can form.
      const bool edge = IsFillEdge(*figures) && FigureExtent(*figures, top, bottom);
      figures->Layout(outline);
      if (!edge) continue;
      // The first edge found on each side is used and later ones are ignored. A figure reaching
      // both sides, say from 5 to -5, serves the positive side, or the negative one if the
      // positive is already taken.
      if (top > 0 && positive.empty()) {
        figures->AppendSegments(positive, false);
      } else if (bottom < 0 && negative.empty()) {
        figures->AppendSegments(negative, true);
      }
    } else if (auto* shapes = dynamic_cast<kMultiShapeWrap*>(member.get())) {
      shapes->AddOutline(outline);
    } else if (auto* shadow = dynamic_cast<kLnShadow*>(member.get())) {
      shadow->LayAlong(outline);
      if (!IsFillEdge(*shadow)) continue;
      // A shadow's side is judged by its distance alone, without its line weight; at distance 0 it
      // forms neither side.
      const std::int32_t offset = shadow->Qry_SideDistance();
      if (offset >= 1 && positive.empty()) {
        shadow->AppendSegmentsTo(positive, false);
      } else if (offset < 0 && negative.empty()) {
        shadow->AppendSegmentsTo(negative, true);
      }
    }
  }
  // The bounds are gathered only after the loop, since the members' rectangles follow from where
  // they were just laid.
  bound_ = {};
  members_.Qry_BoundRect(bound_);

  if (!positive.empty() && !negative.empty()) {
    // The four ends are read before the pieces are handed over, because AppendEdges empties both
    // lists and the closing edges still need them.
    const SPoint positiveStart = positive.front()->Qry_StartPoint();
    const SPoint positiveEnd = positive.back()->Qry_EndPoint();
    const SPoint negativeStart = negative.front()->Qry_StartPoint();
    const SPoint negativeEnd = negative.back()->Qry_EndPoint();
    cfPolyg::Segments ring;
    AppendEdges(positive, ring);
    ring.push_back(StraightEdge(positiveEnd, negativeStart));
    AppendEdges(negative, ring);
    ring.push_back(StraightEdge(negativeEnd, positiveStart));
    if (ring.size() > 3) fill_ = std::make_unique<cfPolyg>(std::move(ring));
  }

  LRect own = Outline().Qry_BoundRect();
  // Half the line weight plus one unit of margin: a weight of 10 widens the box by 6 on each side.
  InflateClamped(own, std::int64_t{Qry_EffectiveLineWeight()} / 2 + 1);
  if (Terminator().kind != lnTerm::kNone) Terminator().Qry_UnionBounds(own);
  UnionInto(bound_, own);
  // Zero rectangles mark the label and the extent as not known; Offset and Qry_HitOutline test for
  // exactly that.
  labelRect_ = {};
  extent_ = {};
}

// ---- Record ----

void kLnSymb::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << kVersion;
    kLnWrap::Serialize(archive);
    members_.SerializeMembers(archive);
    return;
  }
  (void)archive.Read<std::uint8_t>();
  kLnWrap::Serialize(archive);
  members_.SerializeMembers(archive);
  FreeWidthSnapshot();
  // The fill band and the bounds are not part of the record, so a loaded line has to make them
  // again.
  Rebuild();
}

// The snapshot differs from the record: it has no version byte and stores the base part through
// Wrapper(). Reading and writing share one order, so a change to it must suit both.
void kLnSymb::SerializeState(fw::Archive& archive) {
  Wrapper().Serialize(archive);
  members_.SerializeMembers(archive);
  if (archive.IsLoading()) {
    FreeWidthSnapshot();
    Rebuild();
  }
}

// ---- Geometry ----

void kLnSymb::Transform(const kMatrix& matrix) {
  const SPoint start = Outline().Qry_StartPoint();
  const SPoint end = Outline().Qry_EndPoint();
  const std::int64_t dx = std::int64_t{end.x} - start.x;
  const std::int64_t dy = std::int64_t{end.y} - start.y;
  const std::int64_t middleX = start.x + dx / 2;
  const std::int64_t middleY = start.y + dy / 2;
  // The point the line's length to the left of its middle.
  const SPoint reference(ClampToInt(middleX - dy), ClampToInt(middleY + dx));
  const auto leftOf = [](const SPoint& s, const SPoint& e, const SPoint& r) {
    return (static_cast<double>(r.y) - s.y) * (static_cast<double>(e.x) - s.x) >
           (static_cast<double>(e.y) - s.y) * (static_cast<double>(r.x) - s.x);
  };
  const bool before = leftOf(start, end, reference);
  kLnWrap::Transform(matrix);
  SPoint mapped = reference;
  matrix.Transform(mapped);
  // The point lies left of the line before; if it does not after mapping, the matrix mirrors.
  // Turning y into -y takes (50, 100) to (50, -100), now on the right, so the pattern flips with
  // it. A rotation keeps the point on its side.
  if (before != leftOf(Outline().Qry_StartPoint(), Outline().Qry_EndPoint(), mapped)) FlipSides();
  Rebuild();
}

void kLnSymb::Scale(double factor) {
  kLnWrap::Scale(factor);
  // The members hold sizes and offsets of their own, so scaling the outline alone would leave the
  // pattern at its old size; Rebuild then lays them along the scaled line.
  for (const auto& member : members_.Members()) member->Scale(factor);
  FreeWidthSnapshot();
  Rebuild();
}

void kLnSymb::Offset(std::int32_t dx, std::int32_t dy) {
  kLnWrap::Offset(dx, dy);
  for (const auto& member : members_.Members()) member->Offset(dx, dy);
  // Moved in 64 bits and wrapped, as the figures move.
  const auto shift = [dx, dy](LRect& rect) {
    rect = {WrapToInt32(std::int64_t{rect.left} + dx), WrapToInt32(std::int64_t{rect.top} + dy),
            WrapToInt32(std::int64_t{rect.right} + dx),
            WrapToInt32(std::int64_t{rect.bottom} + dy)};
  };
  shift(bound_);
  // A zero rectangle means not known and must stay zero: shifted, it would pass for a real one at
  // (dx, dy).
  if (!IsRectZero(extent_)) shift(extent_);
  if (!IsRectZero(labelRect_)) shift(labelRect_);
  if (fill_) fill_->Offset(dx, dy);
}

void kLnSymb::RotateAbout(double radians, const SPoint& pivot) {
  kLnWrap::RotateAbout(radians, pivot);
}

void kLnSymb::FlipHorizontalAbout(std::int32_t x) {
  kLnWrap::FlipHorizontalAbout(x);
  // Mirroring a line swaps the sides lying to its left and right, so the members' side offsets are
  // turned over to keep the pattern a true mirror image. Rebuild must come after both steps.
  FlipSides();
  Rebuild();
}

void kLnSymb::FlipVerticalAbout(std::int32_t y) {
  kLnWrap::FlipVerticalAbout(y);
  FlipSides();
  Rebuild();
}

// ---- Style ----

void kLnSymb::Ntfy_changed() {
  kLnWrap::Ntfy_changed();
  // Both rectangles can depend on the style, so they are marked as not known again.
  labelRect_ = {};
  extent_ = {};
}

void kLnSymb::Recalc() {
  // The style goes to the members before the rebuild, because the fill edges and the bounds are
  // worked out with the members' line weights.
  members_.InheritStyleAll(&Style);
  Rebuild();
}

// The line's merged chain is the parent's overlaid with the line's own weight, fill state and
// nodes, which the members wear; the same chain as Recalc gives them, so that a restore followed
// by Recalc leaves the members as they were.
void kLnSymb::InheritStyle(const kStyle* parent) {
  // The line's own chain is merged first; Recalc then passes the result on to the members.
  kLnWrap::InheritStyle(parent);
  Recalc();
}

// ---- Queries ----

std::wstring kLnSymb::Qry_DimensionText() const {
  std::wstring text = kLnWrap::Qry_DimensionText();
  std::int32_t width = 0;
  if (!Qry_PatternWidth(width)) return text;
  if (!text.empty()) text += L';';
  // Joined to the base text with a semicolon only when there is some. WidthField reads this field
  // back, so its key and the separator must stay in step with that function.
  text += L"_width_=" + std::to_wstring(width);
  return text;
}

std::uint32_t kLnSymb::Qry_ToolMessage() const {
  if (Qry_Property(kPropSourceText).find(L"Dimension") != std::wstring::npos) {
    return ids::strings::kDimensionLineToolMessage;
  }
  return Qry_TouchScreenMode() != 0 ? ids::strings::kSymbolLineTouchToolMessage
                                    : ids::strings::kSymbolLineToolMessage;
}

bool kLnSymb::Qry_HitOutline(const SPoint& point, double tolerance) const {
  // A quick box test comes first, on the extent if known and the bounds otherwise. A negative
  // tolerance counts as 0 and a fraction is rounded up, so the box never turns away a point within
  // tolerance of it. Top is the larger y here.
  LRect reach = IsRectZero(extent_) ? bound_ : extent_;
  InflateClamped(reach, static_cast<std::int64_t>(std::ceil(std::max(tolerance, 0.0))));
  if (point.x < reach.left || point.x > reach.right || point.y > reach.top ||
      point.y < reach.bottom) {
    return false;
  }
  if (kLnWrap::Qry_HitOutline(point, tolerance)) return true;
  // The inside of the fill band counts as a hit, so the line can be picked between its edges and
  // not just on them.
  if (fill_ && fill_->Qry_ContainsPoint(point)) return true;
  return members_.AnyHitOutline(point, tolerance);
}

// Measured to the members alone; the line's own outline does not enter into it.
double kLnSymb::Qry_Distance(const SPoint& point) const { return members_.MinDistance(point); }

std::unique_ptr<kShape> kLnSymb::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kLnSymb>(*this);
}

std::uint32_t kLnSymb::Qry_NameId() const { return ids::strings::kSymbolLineName; }
