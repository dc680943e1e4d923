// The stripe outline's drawing: each section painted by its kind along the base or the sides.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "foundation/FreeSub.h"
#include "model/dc/SDC.h"
#include "model/figure/PolyOffsetArc.h"
#include "model/figure/Tracer.h"
#include "model/scale/Scale.h"
#include "shapes/streets/OlStrp.h"

namespace {

// Most dots or irregular steps one section draws; a longer walk stops there.
constexpr std::size_t kMaxSteps = SDC::kMaxDashPoints;

// Narrows a 64-bit sum to the 32-bit coordinates, so a dot near the edge of the range is pinned
// there instead of wrapping to the far side.
std::int32_t Clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

void RiraTrace(SDC& dc, const kTracer& tracer) {
  // A trace of fewer than two points has no line to draw and is skipped.
  if (tracer.points.GetSize() >= 2)
    dc.RiraPolyline(tracer.points.GetData(), tracer.points.GetSize());
}

void RiraTraces(SDC& dc, const TracerList& list) {
  for (const auto& tracer : list) RiraTrace(dc, *tracer);
}

// The figure's stretch between the two fractions of its own length, solid.
void RiraSolid(SDC& dc, const outlineFigure* figure, double from, double to, double step) {
  if (figure == nullptr) return;
  // Fractions are scaled by this figure's own length, since a side can be longer or shorter than
  // the base. On a side 1100 long, 0.25 to 0.5 runs from 275 to 550.
  const double length = figure->Qry_Length();
  RiraTrace(dc, *figure->NewTracerForRange(step, length * from, length * to));
}

// The figure's stretch between the two fractions of its own length, dashed by the section.
void RiraDashed(SDC& dc, const outlineFigure* figure, const kStrpPtrn& section, double from,
                double to, double step) {
  if (figure == nullptr) return;
  const double length = figure->Qry_Length();
  TracerList dashes;
  figure->SplitIntoDashes(dashes, step, length * from, length * to, section.dashLength,
                          section.gapLength, section.initDash, section.initGap,
                          olStrp::kMinimumRest);
  RiraTraces(dc, dashes);
}

}  // namespace

void olStrp::Rira(SDC& dc) {
  // Drawing changes the stripe: the default pattern stays in the list, and it must be there before
  // the sections are derived from the patterns.
  if (patterns_.Empty()) patterns_.Add(DefaultPattern());
  if (sections_.Empty()) DeriveSections();
  // One solid section over a one-segment chain is drawn by that segment itself. A clone does the
  // drawing because the chain is only reachable as const here. This path returns before
  // pixelWidth_ is updated.
  if (sections_.Size() == 1 && sections_.At(0).pattern == kStrpPtrn::kSingleSolid) {
    const auto* chain = dynamic_cast<const olPolyOffsetArc*>(&Qry_Figure());
    if (chain != nullptr && chain->Qry_Outline().Qry_SegmentCount() == 1) {
      if (std::unique_ptr<kFigure> segment = chain->Qry_Outline().Qry_Segment(0).Clone()) {
        segment->Rira(dc);
      }
      return;
    }
  }
  const double step = dc.Qry_ArcPixelGap();
  // Two device pixels plus the line weight, kept within the 16 bits it is remembered in.
  const double wanted = std::ceil(2.0 * dc.luPerPixel) + static_cast<std::uint16_t>(dc.dashUnit);
  // With luPerPixel 1.5 and a weight of 10 this gives 3 + 10 = 13.
  const auto width = static_cast<std::int16_t>(wanted >= 0.0 ? std::min(wanted, 32767.0) : 0.0);
  // The sides are built from pixelWidth_, so a new zoom or weight must rebuild them before any
  // section is painted.
  if (width != pixelWidth_) {
    pixelWidth_ = width;
    if (leftSide_ || rightSide_) RebuildStripe();
  }
  const std::size_t count = sections_.Size();
  // A lone section covers the whole length whatever its startPct says.
  if (count == 1) {
    RiraSection(dc, sections_.At(0), 0.0, 1.0, step);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const double from = sections_.At(i).startPct;
    // Each section ends where the next starts and the last runs to 1.0: starts 0, 0.25 and 0.6
    // give 0–0.25, 0.25–0.6 and 0.6–1. Sections sharing a start leave an empty stretch, which the
    // test below skips.
    const double to = i + 1 < count ? sections_.At(i + 1).startPct : 1.0;
    if (from < to) RiraSection(dc, sections_.At(i), from, to, step);
  }
}

void olStrp::RiraSection(SDC& dc, const kStrpPtrn& section, double from, double to, double step) {
  const outlineFigure& base = Qry_Figure();
  const double length = base.Qry_Length();
  // Lengths along the base, for the kinds that walk it directly; the solid and dashed helpers take
  // fractions and scale them per figure.
  const double begin = length * from;
  const double end = length * to;
  switch (section.pattern) {
    case kStrpPtrn::kSingleSolid:
      RiraSolid(dc, &base, from, to, step);
      break;
    case kStrpPtrn::kSingleDash:
      RiraDashed(dc, &base, section, from, to, step);
      break;
    case kStrpPtrn::kDoubleSolid:
      RiraSolid(dc, leftSide_.get(), from, to, step);
      RiraSolid(dc, rightSide_.get(), from, to, step);
      break;
    case kStrpPtrn::kDashSolid:
      RiraDashed(dc, leftSide_.get(), section, from, to, step);
      RiraSolid(dc, rightSide_.get(), from, to, step);
      break;
    case kStrpPtrn::kSolidDash:
      RiraSolid(dc, leftSide_.get(), from, to, step);
      RiraDashed(dc, rightSide_.get(), section, from, to, step);
      break;
    case kStrpPtrn::kCircles: {
      const double gap = section.gapLength > 0.0 ? section.gapLength : 100.0;
      const std::int32_t r = std::max<std::int32_t>(section.InnerStripeGap, pixelWidth_) / 2;
      std::size_t n = 0;
      // The end is exclusive: from 0 to 250 with a gap of 100, dots fall at 0, 100 and 200.
      for (double at = begin; at < end && n < kMaxSteps; at += gap, ++n) {
        const SPoint c = base.Qry_PointAtLength(at);
        // The top is y + r because y grows upwards here.
        dc.RiraEllipseLTRB(Clamped(std::int64_t{c.x} - r), Clamped(std::int64_t{c.y} + r),
                           Clamped(std::int64_t{c.x} + r), Clamped(std::int64_t{c.y} - r));
        // A gap too small to move on at this magnitude ends the walk.
        if (at + gap == at) break;
      }
      break;
    }
    case kStrpPtrn::kIrregular: {
      double gap = section.gapLength;
      if (gap == 0.0) {
        const int unit = dc.scale.realUnit;
        // Size of one inch in the drawing's real unit. For a unit of one metre at zoom 1 the gap
        // becomes 3 * 0.0254 * 100 = 7.62, rounded to 8; a result rounded to 0 falls to the
        // straight case below.
        const double k = unit == kScale::kRealInch ? 1.0 : 0.0254 / kScale::MetresPerUnit(unit);
        gap = RoundToInt(3.0 * k * dc.zoom * 100.0);
      }
      // A step that does not move on draws the stretch straight.
      if (!(gap > 0.0)) gap = end - begin;
      // Its own generator, seeded the same at every drawing.
      RoughenRandom random(1);
      const std::int32_t halfWeight = static_cast<std::uint16_t>(dc.dashUnit) / 2;
      dc.MoveTo(base.Qry_PointAtLength(begin));
      std::size_t n = 0;
      for (double at = begin; at < end && n < kMaxSteps; at += gap, ++n) {
        // Maps 0 to -1 and 32767 to 1, so the sideways shift stays within half the line weight for
        // draws in that range.
        const double j = (2.0 * random.Next() - 32767.0) / 32767.0;
        dc.LineTo(base.Qry_PointTangentAt(at, j * halfWeight, nullptr));
        if (at + gap == at) break;
      }
      // Finishing on the base itself lets the next section join without a jump, and also closes a
      // walk stopped by kMaxSteps.
      dc.LineTo(base.Qry_PointAtLength(end));
      break;
    }
    case kStrpPtrn::kDoubleDash: {
      if (!leftSide_ || !rightSide_) break;
      // The offset is measured from the built side, so it matches the outlines actually drawn.
      const double half = RoundToInt(base.Qry_StartPoint().Distance(leftSide_->Qry_StartPoint()));
      TracerList left;
      TracerList right;
      // Both sides are cut in one walk along the base, which keeps their dashes paired; dashing
      // each side by its own length would let them drift apart on curves.
      base.SplitIntoDashPairs(left, right, *leftSide_, *rightSide_, half, step, begin, end,
                              section.dashLength, section.gapLength, section.initDash,
                              section.initGap, kMinimumRest);
      RiraTraces(dc, left);
      RiraTraces(dc, right);
      break;
    }
    // A kind without a case above leaves its stretch blank.
    default:
      break;
  }
}
