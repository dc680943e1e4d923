// The stripe outline's writer: the visible pieces as one path (solid ranges, dash walks on the
// base or the side outlines, circles and the irregular edge), the axis, the pattern list and
// the boundary handles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyOffsetArc.h"
#include "model/figure/Tracer.h"
#include "model/scale/Scale.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/Number.h"
#include "plotvane/StripeWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/linear/LnParking.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/StrpPtrn.h"

namespace plotvane {

namespace {

// Turns a stripe's sections into the data of a single path element. RenderStripe first makes sure
// that patterns and sections exist, then builds a StripeLayout, which fixes the width and the two
// side outlines, and AppendStripePathData walks the sections over it. Sections are placed by
// fractions of the axis length; the helpers work in distances along whichever outline they draw
// on. The remaining methods write the axis, the pattern list and the boundary handles from the
// same stripe without changing it.
constexpr double kFullTurn = 6.28318531;
// Half a degree in radians: WholeDegrees treats an angle closer than this to 0 or to a full turn
// as 0.
constexpr double kHalfDegree = 0.0087266465;
constexpr double kRadiansPerDegree = 0.017453293;
// Circles stand this far apart when the pattern gives no gap.
constexpr double kDefaultCircleStep = 100.0;
// The irregular edge steps one and a half feet.
constexpr double kIrregularStepFeet = 1.5;
// Scales a random draw to a sideways shift: a draw of 0 gives one extreme and a draw of 32767 the
// other.
constexpr int kRandomMax = 32767;

// The kinds drawn on the side outlines. This list must agree with the cases of AppendPiecePathData
// that use them, because StripeLayout creates the sides only when a pattern passes this test.
bool IsDoubleKind(std::uint16_t kind) {
  return kind == kStrpPtrn::kDoubleSolid || kind == kStrpPtrn::kDashSolid ||
         kind == kStrpPtrn::kSolidDash || kind == kStrpPtrn::kDoubleDash;
}

// The dash run over p ... q: dashes of the pattern (the first dash, or a first gap, opening the
// run) until no more than the minimum rest remains; each dash is cut at q. A dash and gap that
// would not move the run on give the rest of the range as one dash.
void WalkDashes(const kStrpPtrn& pattern, double p, double q, double minimumRest,
                const std::function<void(double, double)>& emit) {
  // A positive initDash wins and initGap is then ignored. Both apply once; after that the run
  // alternates dashLength and gapLength. With dash 10, gap 30, range 0 to 100 and rest 4 the
  // dashes are 0-10, 40-50 and 80-90; an initGap of 5 moves them to 5-15, 45-55 and 85-95.
  double dash = pattern.initDash > 0 ? pattern.initDash : pattern.dashLength;
  const bool gapFirst = !(pattern.initDash > 0) && pattern.initGap > 0;
  double gap = gapFirst ? pattern.initGap : pattern.gapLength;
  bool inGap = gapFirst;
  // Tested before the zero-period case, so a range no longer than the rest draws nothing, even
  // when the pattern has no lengths.
  if (!(q - p > minimumRest)) return;
  if (!(pattern.dashLength + pattern.gapLength > 0)) {
    emit(p, q);
    return;
  }
  double pos = p;
  bool dashed = false;
  double lastDashAt = 0.0;
  while (q - pos > minimumRest) {
    if (inGap) {
      pos += gap;
      gap = pattern.gapLength;
      inGap = false;
      continue;
    }
    // Compares with the start of the previous dash, since a tiny period added to a large position
    // can round away and the loop would then never end.
    if (dashed && !(pos > lastDashAt)) {
      emit(pos, q);
      return;
    }
    dashed = true;
    lastDashAt = pos;
    emit(pos, std::min(pos + dash, q));
    pos += dash;
    dash = pattern.dashLength;
    inGap = true;
  }
}

// The distance along the side outline of the base point at the distance (its nearest point).
double SideDistance(const outlineFigure& side, const outlineFigure& base, double distance) {
  // The sides of a curve differ in length from the base, so a distance cannot be carried over as
  // it is; the base point is projected onto the side instead.
  return side.Qry_DistanceFromStart(side.Qry_NearestPoint(base.Qry_PointAtLength(distance)));
}

// Logical units of one and a half feet at the drawing's scale; 0 without a drawing.
double IrregularStep(const kParentResources& parents) {
  if (parents.drawing == nullptr) return 0.0;
  const kScale& scale = parents.drawing->Qry_Scale();
  // Converts feet to the drawing's real unit, which the divisor then takes to logical units. At a
  // divisor of 100 a drawing in feet gives 150, and one in metres 0.3048 x 1.5 x 100 = 45.72,
  // rounded to 46.
  const double perFoot =
      scale.realUnit == kScale::kRealFoot
          ? 1.0
          : kScale::MetresPerUnit(kScale::kRealFoot) / kScale::MetresPerUnit(scale.realUnit);
  return RoundToInt(kIrregularStepFeet * perFoot * scale.divisor);
}

void AppendCircles(const olStrp& stripe, const kStrpPtrn& piece, double p, double q,
                   std::wstring& path) {
  // Integer halving: a gap of 25 gives radius 12 and so a circle 24 wide.
  const std::int32_t r = piece.InnerStripeGap / 2;
  const double step = piece.gapLength > 0 ? piece.gapLength : kDefaultCircleStep;
  const std::wstring arc = L" a" + IntegerText(r) + L',' + IntegerText(r) + L" 0 1 1 ";
  // Centres run from p up to but not including q: 0, 100 and 200 for a range of 0 to 250 at the
  // default step. Each circle starts at its leftmost point and is closed by two half arcs, 2r to
  // the right and 2r back, because one SVG arc whose ends coincide draws nothing.
  for (double pos = p; q > pos; pos += step) {
    SPoint at = stripe.Qry_PointAtLength(pos);
    at.x -= r;
    path += L'M' + SvgPointText(at) + arc + IntegerText(2LL * r) + L",0" + arc +
            IntegerText(-2LL * r) + L",0 ";
    // A step lost at the position's magnitude would stand still.
    if (pos + step == pos) break;
  }
}

void AppendIrregular(const olStrp& stripe, double p, double q, const kParentResources& parents,
                     std::wstring& path) {
  // Only a straight stripe is roughened; any other shape gets the plain range.
  if (!stripe.Qry_IsStraight()) {
    AppendSvgPathRange(stripe.Qry_Figure(), path, p, q);
    return;
  }
  const double step = IrregularStep(parents);
  // The fixed seed starts the same sequence for every piece, so converting an unchanged stripe
  // again gives the same edge.
  RoughenRandom random(1);
  path += L'M' + SvgPointText(stripe.Qry_PointAtLength(p));
  // Without a step (no drawing, a divisor of 0) the edge is the straight range.
  if (step >= 1.0) {
    const double w = GetEffectiveLineWidth(parents);
    // Positions are computed from k rather than summed, so rounding does not build up. The points
    // at p and q lie on the axis itself; only those between are shifted.
    for (double k = 1.0;; k += 1.0) {
      const double pos = p + k * step;
      if (!(q > pos)) break;
      const int v = random.Next();
      // Maps a draw of 0 to -w/2 and one of 32767 to +w/2, so the edge stays within the line's
      // width.
      const double d = w * 0.5 * (2.0 * v - kRandomMax) / kRandomMax;
      path += L'L' + SvgPointText(stripe.Qry_PointTangentAt(pos, d, nullptr));
    }
  }
  path += L'L' + SvgPointText(stripe.Qry_PointAtLength(q));
}

// The piece's dashes (kinds 2, 4, 5) or solid range on one outline over the distances.
void AppendLine(const outlineFigure& outline, const kStrpPtrn& piece, bool dashed, double p,
                double q, double minimumRest, std::wstring& path) {
  if (!dashed) {
    AppendSvgPathRange(outline, path, p, q);
    return;
  }
  WalkDashes(piece, p, q, minimumRest,
             [&](double a, double b) { AppendSvgPathRange(outline, path, a, b); });
}

// The side outline's range beside the base's fractions s ... e.
std::pair<double, double> SideRange(const outlineFigure& side, const outlineFigure& base,
                                    double length, double s, double e) {
  const double sideLength = side.Qry_Length();
  if (!(sideLength > 0)) return {0.0, 0.0};
  const double to = SideDistance(side, base, length * e) / sideLength;
  // A start at fraction 0 is the side's own start, with no projection that could land slightly
  // further along and leave a gap there.
  const double from = s == 0.0 ? 0.0 : SideDistance(side, base, length * s) / sideLength;
  return {sideLength * from, sideLength * to};
}

// Kind 8: the run laid out on the base, each dash carried to both sides at +h and -h.
void AppendDashPairs(const StripeLayout& layout, const kStrpPtrn& piece, double p, double q,
                     double minimumRest, std::wstring& path) {
  const olStrp& stripe = layout.stripe;
  const outlineFigure& base = stripe.Qry_Figure();
  // Either side will do for measuring the offset, as both were made with the same half width.
  const outlineFigure* near = layout.left ? layout.left.get() : layout.right.get();
  if (near == nullptr) return;
  // Measures the offset back from the outlines, since the layout's half width is local to its
  // constructor. The left side takes +h and the right side -h, matching the signs given to
  // NewOffset.
  const double h = RoundToInt(stripe.Qry_StartPoint().Distance(near->Qry_StartPoint()));
  const auto side = [&](const outlineFigure* outline, double offset, double a, double b) {
    if (outline == nullptr) return;
    const double from =
        a == 0.0 ? 0.0
                 : outline->Qry_DistanceFromStart(base.Qry_PointTangentAt(a, offset, nullptr));
    const double to =
        std::min(outline->Qry_Length(),
                 outline->Qry_DistanceFromStart(base.Qry_PointTangentAt(b, offset, nullptr)));
    AppendSvgPathRange(*outline, path, from, to);
  };
  // The dashes are measured once on the base, so the two dashes of a pair stay side by side
  // through a curve. Walking each side by itself would let them drift apart.
  WalkDashes(piece, p, q, minimumRest, [&](double a, double b) {
    side(layout.left.get(), h, a, b);
    side(layout.right.get(), -h, a, b);
  });
}

}  // namespace

// ---- Layout ----

StripeLayout::StripeLayout(const olStrp& s, std::int16_t w)
    : stripe(s), width(w > 0 ? w : s.Qry_PixelWidth()) {
  // Starts below any real gap. One spacing serves the whole stripe, the widest gap among its
  // double patterns, so that neighbouring double sections line up.
  int widest = -1;
  bool doubled = false;
  const kSPArray& patterns = stripe.Qry_Patterns();
  for (std::size_t i = 0; i < patterns.Size(); ++i) {
    const kStrpPtrn& pattern = patterns.At(i);
    if (!IsDoubleKind(pattern.pattern)) continue;
    doubled = true;
    widest = std::max(widest, static_cast<int>(pattern.InnerStripeGap));
  }
  if (!doubled) return;
  // The spacing is never less than the line width: width 6 and gap 15 give 15 and, after integer
  // halving, sides at +7 and -7. The default stands in when both are 0, which would put the two
  // sides on the axis.
  int c = std::max(static_cast<int>(width), widest);
  if (c == 0) c = olStrp::kDefaultDoubleWidth;
  const int half = c / 2;
  left = stripe.Qry_Figure().NewOffset(half);
  right = stripe.Qry_Figure().NewOffset(-half);
}

// ---- olStrp ----

void olStrpWriter::RenderSvg(const kFigure& figure, SvgWriteContext& context,
                             kParentResources& parents, std::wstring_view role) const {
  const auto* stripe = dynamic_cast<const olStrp*>(&figure);
  if (stripe == nullptr) return;
  // The figure contract is const, but a stripe keeps its derived sections (and gains the default
  // pattern) as its drawing does; every stripe written belongs to a shape being converted.
  auto& owned = const_cast<olStrp&>(*stripe);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  // Width 0 makes the layout fall back on the stripe's own pixel width.
  RenderStripe(owned, context, parents, role, 0);
}

void olStrpWriter::RenderStripe(olStrp& stripe, SvgWriteContext& context, kParentResources& parents,
                                std::wstring_view role, std::int16_t width) {
  // The order matters: the pattern is set before the sections are derived, and both before the
  // layout, whose constructor reads the patterns to decide whether sides are needed.
  if (stripe.Qry_Patterns().Empty()) stripe.SetPattern(olStrp::DefaultPattern());
  if (stripe.Qry_Sections().Empty()) stripe.DeriveSections();
  const StripeLayout layout(stripe, width);
  std::wstring path;
  AppendStripePathData(layout, path, parents);
  path = fw::Trim(path);
  fw::XmlDocument& markup = context.Markup();
  if (!path.empty()) {
    SvgAddElementWithRole(context, L"path", role);
    markup.SetAttrib(L"fill", L"none");
    context.SetPathData(path);
    return;
  }
  // Nothing visible was produced, for instance by a stripe whose pieces are all invisible. The
  // core role still gets an element, the axis with zero width and opacity, so the stripe keeps its
  // geometry in the markup; other roles write nothing.
  if (!fw::EqualsNoCase(role, L"visibleCore")) return;
  std::wstring base;
  plotvane::AppendSvgPathData(stripe.Qry_Figure(), base);
  base = fw::Trim(base);
  if (base.empty()) return;
  SvgAddElementWithRole(context, L"path", role);
  markup.SetAttrib(L"fill", L"none");
  markup.SetAttrib(L"stroke-width", 0);
  markup.SetAttrib(L"stroke-opacity", 0);
  markup.SetAttrib(L"d", base);
}

void olStrpWriter::AppendStripePathData(const StripeLayout& layout, std::wstring& path,
                                        const kParentResources& parents) {
  const olStrp& stripe = layout.stripe;
  const kSPArray& pieces = stripe.Qry_Sections();
  // A lone solid piece on a chain of one segment is written as that segment itself, without
  // cutting a range out of the chain.
  if (pieces.Size() == 1 && pieces.At(0).pattern == kStrpPtrn::kSingleSolid) {
    const auto* chain = dynamic_cast<const olPolyOffsetArc*>(&stripe.Qry_Figure());
    if (chain != nullptr && chain->Qry_Outline().Qry_SegmentCount() == 1) {
      plotvane::AppendSvgPathData(chain->Qry_Outline().Qry_Segment(0), path);
      return;
    }
  }
  // A dash run stops once no more than two line widths remain, which avoids a stub at the end.
  const double minimumRest = 2.0 * layout.width;
  // A single piece covers the whole length, whatever its startPct says.
  if (pieces.Size() == 1) {
    AppendPiecePathData(layout, path, pieces.At(0), parents, 0.0, 1.0, minimumRest);
    return;
  }
  for (std::size_t i = 0; i < pieces.Size(); ++i) {
    const double from = pieces.At(i).startPct;
    // A piece ends where the next begins, the last one at 1. Starts of 0, 0.4 and 0.4 give 0 to
    // 0.4, nothing for the second and 0.4 to 1 for the third.
    const double to = i + 1 < pieces.Size() ? pieces.At(i + 1).startPct : 1.0;
    if (!(from < to)) continue;
    AppendPiecePathData(layout, path, pieces.At(i), parents, from, to, minimumRest);
  }
}

void olStrpWriter::AppendPiecePathData(const StripeLayout& layout, std::wstring& path,
                                       const kStrpPtrn& piece, const kParentResources& parents,
                                       double from, double to, double minimumRest) {
  const olStrp& stripe = layout.stripe;
  const outlineFigure& base = stripe.Qry_Figure();
  const double length = stripe.Qry_Length();
  const double p = length * from;
  const double q = length * to;
  // Converts the fractions separately for each side, so dash lengths here are measured along the
  // side and not along the axis.
  const auto onSide = [&](const outlineFigure* side, bool dashed) {
    if (side == nullptr) return;
    const auto [a, b] = SideRange(*side, base, length, from, to);
    AppendLine(*side, piece, dashed, a, b, minimumRest, path);
  };
  switch (piece.pattern) {
    case kStrpPtrn::kSingleSolid:
      plotvane::AppendSvgPathRange(base, path, p, q);
      break;
    case kStrpPtrn::kSingleDash:
      AppendLine(base, piece, true, p, q, minimumRest, path);
      break;
    case kStrpPtrn::kDoubleSolid:
      onSide(layout.left.get(), false);
      onSide(layout.right.get(), false);
      break;
    case kStrpPtrn::kDashSolid:
      onSide(layout.left.get(), true);
      onSide(layout.right.get(), false);
      break;
    case kStrpPtrn::kSolidDash:
      onSide(layout.left.get(), false);
      onSide(layout.right.get(), true);
      break;
    case kStrpPtrn::kCircles:
      AppendCircles(stripe, piece, p, q, path);
      break;
    case kStrpPtrn::kIrregular:
      AppendIrregular(stripe, p, q, parents, path);
      break;
    case kStrpPtrn::kDoubleDash:
      AppendDashPairs(layout, piece, p, q, minimumRest, path);
      break;
    // A kind without a case, kInvisible among them, adds nothing but still takes up its stretch of
    // the stripe.
    default:
      break;
  }
}

void olStrpWriter::WriteAxisSvg(const olStrp& stripe, SvgWriteContext& context,
                                kParentResources& parents, std::wstring_view role) {
  const std::size_t count = parents.parents.size();
  const auto* arc = dynamic_cast<const olOffsetArc*>(&stripe.Qry_Figure());
  // The entry before the last in the parent list decides: under a kFrStrp an offset arc is written
  // by its own group writer. The count test keeps the index from wrapping below zero.
  if (arc != nullptr && count >= 2 &&
      dynamic_cast<const kFrStrp*>(parents.parents[count - 2]) != nullptr) {
    olOffsetArcWriter::WriteSvgGroup(*arc, context, parents, role);
    return;
  }
  std::wstring path;
  plotvane::AppendSvgPathData(stripe.Qry_Figure(), path);
  SvgAddElement(context, L"path", role, L"polyArc");
  fw::XmlDocument& markup = context.Markup();
  markup.SetAttrib(L"d", fw::TrimRight(path));
  markup.SetAttrib(L"fill", L"none");
}

// Leaves the new "patterns" element current, so the caller can go on at the level where it
// started.
void olStrpWriter::WritePatternsSvg(const olStrp& stripe, fw::XmlDocument& markup) {
  markup.AddElem(L"patterns");
  markup.SetAttrib(L"type", L"array");
  markup.IntoElem();
  const kSPArray& patterns = stripe.Qry_Patterns();
  for (std::size_t i = 0; i < patterns.Size(); ++i) WritePatternItem(patterns.At(i), markup);
  markup.OutOfElem();
}

void olStrpWriter::WriteHandlesSvg(const olStrp& stripe, fw::XmlDocument& markup,
                                   std::int32_t stripeId, std::wstring_view stripePart) {
  const kSPArray& patterns = stripe.Qry_Patterns();
  const double length = stripe.Qry_Length();
  std::wstring constraint;
  plotvane::AppendSvgPathData(stripe.Qry_Figure(), constraint);
  // Starts at 1 because a handle sits on the boundary between a pattern and the one before it.
  // Both must be paintable: with three patterns and the middle one unpaintable there is no handle
  // at all. The index written is that of the later pattern.
  for (std::size_t i = 1; i < patterns.Size(); ++i) {
    if (patterns.At(i - 1).paintable == 0 || patterns.At(i).paintable == 0) continue;
    double angle = 0.0;
    const SPoint at = stripe.Qry_PointTangentAt(length * patterns.At(i).startPct, 0.0, &angle);
    const std::wstring point = SvgPointText(at);
    markup.AddElem(L"item");
    SetIntAttrib(markup, L"idStripe", stripeId);
    SetStringAttrib(markup, L"stripePart", stripePart);
    SetIntAttrib(markup, L"idHandle", olStrp::kBoundaryHandle);
    SetIntAttrib(markup, L"index", static_cast<std::int32_t>(i));
    SetStringAttrib(markup, L"ptRef", point);
    SetStringAttrib(markup, L"ptHandle", point);
    SetIntAttrib(markup, L"tangent", WholeDegrees(angle));
    SetTrimmedStringAttrib(markup, L"pathConstraint", constraint);
  }
}

void olStrpWriter::WritePatternItem(const kStrpPtrn& pattern, fw::XmlDocument& markup) {
  // A pattern starting this close to the end covers next to nothing and is left out, so the list
  // can be shorter than the stripe's own.
  if (pattern.startPct >= 0.999) return;
  markup.AddElem(L"item");
  SetStringAttrib(markup, L"pattern", PatternName(pattern.pattern));
  SetNumberAttrib(markup, L"startPct", pattern.startPct, 4);
  SetBoolAttrib(markup, L"paintable", pattern.paintable != 0);
  // These three kinds have no dashes, so their dash values are not written.
  const std::uint16_t kind = pattern.pattern;
  if (kind == kStrpPtrn::kInvisible || kind == kStrpPtrn::kSingleSolid ||
      kind == kStrpPtrn::kDoubleSolid) {
    return;
  }
  SetNumberAttrib(markup, L"dashLength", pattern.dashLength, 2);
  SetNumberAttrib(markup, L"gapLength", pattern.gapLength, 2);
  SetNumberAttrib(markup, L"initDash", pattern.initDash, 2);
  SetNumberAttrib(markup, L"initGap", pattern.initGap, 2);
}

std::wstring olStrpWriter::PatternName(std::uint16_t kind) {
  switch (kind) {
    case kStrpPtrn::kInvisible:
      return L"invisible";
    case kStrpPtrn::kSingleDash:
      return L"singledash";
    case kStrpPtrn::kDoubleSolid:
      return L"doublesolid";
    case kStrpPtrn::kDashSolid:
      return L"dashsolid";
    case kStrpPtrn::kSolidDash:
      return L"soliddash";
    case kStrpPtrn::kCircles:
      return L"circles";
    case kStrpPtrn::kIrregular:
      return L"irregular";
    case kStrpPtrn::kDoubleDash:
      return L"doubledash";
    // kSingleSolid and any unknown code share this name.
    default:
      return L"singlesolid";
  }
}

// Brings the angle into one turn and returns 0 to 359; -1.5708 becomes 4.7124 and so 270. The step
// count is shared by both loops, and an angle needing more than three turns gives 0, as does one
// that is not a number.
std::int32_t olStrpWriter::WholeDegrees(double radians) {
  double angle = radians;
  int steps = 0;
  while (angle < 0.0 && steps <= 3) {
    angle += kFullTurn;
    ++steps;
  }
  while (angle > kFullTurn && steps <= 3) {
    angle -= kFullTurn;
    ++steps;
  }
  if (steps > 3 || !std::isfinite(angle)) angle = 0.0;
  // Without this an angle just below a full turn, such as 359.7 degrees, would round to 360 rather
  // than 0.
  if (std::fabs(angle) < kHalfDegree || std::fabs(angle - kFullTurn) < kHalfDegree) angle = 0.0;
  const std::int32_t degrees = RoundToInt(angle / kRadiansPerDegree);
  return degrees == 360 ? 0 : degrees;
}

// Each writer is filed under the class of the object it writes, and its ownership passes to the
// table.
void RegisterStripeWriters(kSvgWriterTable& table) {
  table.Register(olStrp::StaticClass(), std::make_unique<olStrpWriter>());
  table.Register(kFrStrp::StaticClass(), std::make_unique<kFrStrpWriter>());
  table.Register(kLnParking::StaticClass(), std::make_unique<kLnParkingWriter>());
}

}  // namespace plotvane
