// The plain SVG writers of streets, street stripes, curb returns and stripe outlines. Elements
// that only mark a street's geometry carry no paint ("stroke" none, width 0, a transparent fill).
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/CNumber.h"
#include "fw/core/XmlDocument.h"
#include "model/figure/Arc.h"
#include "model/figure/PolyOffsetArc.h"
#include "model/xml/SvgWriter.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StCompColl.h"
#include "shapes/streets/Strt.h"

namespace {

// These say what a dash walk would place next; WalkDashes and the two writers built on it return
// one of them.
constexpr int kNextDash = 1;
constexpr int kNextGap = 2;
// The dot spacing of a dotted section without a gap.
constexpr double kDefaultDotGap = 100.0;

void WriteMarker(SvgWriter& writer) {
  writer.Attrib(L"stroke", L"none");
  writer.Attrib(L"stroke-width", L"0");
  writer.Attrib(L"fill", L"transparent");
}

// The outline's pieces as arcs, zero-length ones left out.
std::vector<std::unique_ptr<olArc>> ArcsOf(const outlineFigure& outline, bool reversed) {
  OutlineList pieces;
  outline.AppendSegments(pieces, reversed);
  std::vector<std::unique_ptr<olArc>> arcs;
  // An arc is released from its list entry before the new list takes it, so it has one owner.
  // Pieces of other classes stay behind and are deleted with the list.
  for (auto& piece : pieces) {
    if (piece == nullptr || !(piece->Qry_Length() > 0.0)) continue;
    if (auto* arc = dynamic_cast<olArc*>(piece.get())) {
      piece.release();
      arcs.emplace_back(arc);
    }
  }
  return arcs;
}

double Distance(const SPoint& a, const SPoint& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// The alternation of dashes and gaps shared by the single and the paired walk: each dash from
// f to min(f + d, c) goes to the writer.
template <typename WriteDash>
int WalkDashes(double start, double end, double dash, double gap, double firstDash,
               double initialGap, double minRemaining, WriteDash writeDash) {
  // A positive firstDash wins over initialGap; the gap opens the walk only without one. From 0 to
  // 100 with dash 30, gap 10 and minRemaining 5 the dashes are 0-30, 40-70 and 80-100, and the
  // answer is kNextGap. With minRemaining 25 the walk stops at 80 and answers kNextDash.
  double position = start;
  int next = kNextDash;
  double length = firstDash > 0.0 ? firstDash : dash;
  if (!(firstDash > 0.0) && initialGap > 0.0) {
    next = kNextGap;
    length = initialGap;
  }
  // Each dash with its gap has to move on; lengths that do not (none, or negative ones of a
  // damaged record) end the walk.
  double cycleStart = position;
  int steps = 0;
  while (end - position > minRemaining) {
    // Progress is checked after two steps, not one, because a gap of 0 alone is harmless as long
    // as the dash beside it moves the position on.
    if (steps != 0 && steps % 2 == 0) {
      if (!(position > cycleStart)) break;
      cycleStart = position;
    }
    ++steps;
    if (next == kNextGap) {
      position += length;
      next = kNextDash;
      length = dash;
    } else {
      // The written dash is cut at the end, but the position moves on by the full length, which
      // ends the loop.
      writeDash(position, std::min(position + length, end));
      position += length;
      next = kNextGap;
      length = gap;
    }
  }
  return next;
}

// The distance along the side of the centre's point at the position moved sideways.
double SideDistance(const outlineFigure& centre, const outlineFigure& side, double position,
                    double offset) {
  return side.Qry_DistanceFromStart(centre.Qry_PointTangentAt(position, offset, nullptr));
}

}  // namespace

int SvgWriteDashes(const outlineFigure& outline, SvgWriter& writer, double start, double end,
                   double dash, double gap, double firstDash, double initialGap,
                   double minRemaining) {
  return WalkDashes(start, end, dash, gap, firstDash, initialGap, minRemaining,
                    [&](double from, double to) { outline.SvgPathWrite(writer, from, to); });
}

int SvgWritePairedDashes(const outlineFigure& centre, SvgWriter& writer, const outlineFigure& first,
                         const outlineFigure& second, double offset, double start, double end,
                         double dash, double gap, double firstDash, double initialGap,
                         double minRemaining) {
  // Dash positions are measured on the centre and carried over to each side, so the two dashes of
  // a pair stay level in a bend, where the sides differ in length. A dash from 0 starts at the
  // side's own start without a projection, and the far end is held to the side's length.
  const auto writeSide = [&](const outlineFigure& side, double sideOffset, double from, double to) {
    const double sideStart = from == 0.0 ? 0.0 : SideDistance(centre, side, from, sideOffset);
    const double sideEnd = std::min(SideDistance(centre, side, to, sideOffset), side.Qry_Length());
    side.SvgPathWrite(writer, sideStart, sideEnd);
  };
  return WalkDashes(start, end, dash, gap, firstDash, initialGap, minRemaining,
                    [&](double from, double to) {
                      // The sides lie on opposite sides of the centre, hence the opposite signs of
                      // the offset.
                      writeSide(first, offset, from, to);
                      writeSide(second, -offset, from, to);
                    });
}

// ---- Streets ----

void kStrt::SvgWrite(SvgWriter& writer) {
  if (!writer.Add(L"g")) return;
  writer.Attrib(L"data-tarvonproxy", L"street");
  SvgWriteStyle(writer, *this);
  writer.Into();
  // The key shows whether the profile wrote an element. If it wrote none, the axis attributes
  // would land on an element that is already there.
  const std::size_t before = writer.Document().MainElemKey();
  profile_.SvgWrite(writer);
  if (writer.Document().MainElemKey() != before) {
    writer.Attrib(L"data-tarvoncomponent", L"axis");
    WriteMarker(writer);
  }
  // SVG paints in document order, so the outline goes in before the stripes and lies beneath them.
  SvgWriteOutline(writer);
  std::vector<kSCStrp*> stripes;
  components_.CollectStripes(stripes);
  if (stripes.size() >= 2) {
    const auto writeBorder = [&](kSCStrp& stripe, const wchar_t* role) {
      // The marker is a straight line between the base line's end points, even where the stripe
      // bends. Its attributes are set before the stripe is written, because they go to the element
      // added last.
      const olStrp& second = stripe.BaseLine();
      olLn(second.Qry_StartPoint(), second.Qry_EndPoint()).SvgWrite(writer);
      writer.Attrib(L"data-tarvoncomponent", role);
      WriteMarker(writer);
      stripe.SvgWrite(writer);
    };
    writeBorder(*stripes.front(), L"borderStripe1");
    // The first and last stripes are the borders and are left out here: of four stripes, numbers 1
    // and 2 counted from 0 are inner ones.
    for (std::size_t i = 1; i + 1 < stripes.size(); ++i) {
      stripes[i]->SvgWrite(writer);
      writer.Attrib(L"data-tarvoncomponent", L"innerStripe");
    }
    writeBorder(*stripes.back(), L"borderStripe2");
  }
  SvgWriteText(writer, *this);
  writer.OutOf();
}

void kStrt::SvgWriteOutline(SvgWriter& writer) {
  if (!writer.Writes()) return;
  std::vector<kSCStrp*> stripes;
  components_.CollectStripes(stripes);
  if (stripes.size() < 2) return;
  // The second border is taken in reverse, so the path runs along one edge, across the street's
  // end and back along the other. In the same direction the connecting line would cut through the
  // street.
  const auto firstArcs = ArcsOf(stripes.front()->MainLine().Qry_Figure(), false);
  const auto secondArcs = ArcsOf(stripes.back()->MainLine().Qry_Figure(), true);
  if (firstArcs.empty() || secondArcs.empty()) return;
  std::wstring data;
  for (std::size_t i = 0; i < firstArcs.size(); ++i) {
    // Only the first arc is asked for its starting move; another move later would split the
    // outline into separate subpaths and spoil the fill.
    data += firstArcs[i]->GetSvgPathData(i == 0);
    data += L' ';
  }
  data += L"L" + SvgPointText(secondArcs.front()->Qry_StartPoint()) + L" ";
  for (const auto& arc : secondArcs) {
    data += arc->GetSvgPathData(false);
    data += L' ';
  }
  while (!data.empty() && data.back() == L' ') data.pop_back();
  writer.Add(L"path");
  WriteMarker(writer);
  writer.Attrib(L"d", data);
}

void kSCStrp::SvgWrite(SvgWriter& writer) {
  if (!writer.Add(L"g")) return;
  SvgWriteStyle(writer, *this);
  writer.Into();
  mainLine_.SvgWrite(writer);
  // The base line is drawn as well only when the stripe's main line is shifted from it.
  if (hasShift_ != 0) baseLine_.SvgWrite(writer);
  writer.OutOf();
}

void kCrbRet::SvgWrite(SvgWriter& writer) {
  if (!writer.Writes()) return;
  const SPoint& start = ends_[0].tangent;
  const SPoint& end = ends_[1].tangent;
  const SPoint& control = apex_;
  const std::int32_t weight = Style.Qry_LineWeight();
  // A circular arc needs the same radius at both ends, so a difference under a quarter of the line
  // weight is let through: with weight 20, radii of 300 and 304 give an arc, 300 and 306 a
  // quadratic curve. Weight 0 leads to the curve, since no difference is below 0.
  if (control != centre_ &&
      std::abs(Distance(centre_, start) - Distance(centre_, end)) < weight * 0.25) {
    // The sign of a cross product tells on which side of the chord the apex lies. From (0,0) to
    // (100,0), an apex at (50,-50) compares 0 > -5000 and gives counter-clockwise; one at (50,50)
    // gives clockwise.
    const bool left = (static_cast<double>(end.y) - start.y) * (control.x - start.x) >
                      (static_cast<double>(control.y) - start.y) * (end.x - start.x);
    olArc(start, end, left ? olArc::kCounterClockwise : olArc::kClockwise, centre_)
        .SvgWrite(writer);
  } else {
    writer.Add(L"path");
    writer.Attrib(L"d", L"M" + SvgPointText(start) + L" Q" + SvgPointText(control) + L" " +
                            SvgPointText(end));
    // SVG fills an open path by default, so the fill is switched off.
    writer.Attrib(L"fill", L"none");
  }
  writer.Attrib(L"data-tarvonproxy", L"curbreturn");
  SvgWriteStyle(writer, *this);
  writer.Attrib(L"stroke-width", weight);
}

// ---- Stripe outlines ----

void olStrp::SvgWrite(SvgWriter& writer) {
  if (!writer.Writes()) return;
  // The patterns must be there before the sections, which are derived from them.
  if (patterns_.Empty()) patterns_.Add(DefaultPattern());
  if (sections_.Empty()) DeriveSections();
  // A solid stripe of a single segment needs no cutting into parts, so the segment writes itself
  // as a whole and the width search below is skipped.
  if (sections_.Size() == 1 && sections_.At(0).pattern == kStrpPtrn::kSingleSolid) {
    const auto* chain = dynamic_cast<const olPolyOffsetArc*>(&Qry_Figure());
    if (chain != nullptr && chain->Qry_Outline().Qry_SegmentCount() == 1) {
      chain->Qry_Outline().Qry_Segment(0).Clone()->SvgWrite(writer);
      return;
    }
  }
  // The width of the nearest enclosing element that sets one.
  fw::XmlDocument& document = writer.Document();
  std::int32_t width = 0;
  // The climb through the parents moves the document's position, so it is saved and restored;
  // otherwise the stripe's elements would be added at the wrong level.
  document.SavePos(L"olStrp");
  while (width == 0 && document.OutOfElem()) {
    width = fw::LeadingIntWrapping(document.GetAttrib(L"stroke-width"));
  }
  document.RestorePos(L"olStrp");
  // A remainder of at most two line widths gets no dash of its own: with width 20, a rest of 40 is
  // left blank.
  const double minRemaining = 2.0 * width;
  // The side lines are rebuilt when the width differs from the stored one, so that the parts below
  // are cut from sides made for the width being written.
  if (width > 0 && width != pixelWidth_) {
    pixelWidth_ = static_cast<std::int16_t>(width);
    if (leftSide_) RebuildStripe();
  }
  if (sections_.Size() == 1) {
    SvgWritePart(writer, sections_.At(0), 0.0, 1.0, minRemaining);
    return;
  }
  for (std::size_t i = 0; i < sections_.Size(); ++i) {
    // A section runs to the start of the next one, the last to 1.0: starts of 0, 0.4 and 0.7 give
    // 0-0.4, 0.4-0.7 and 0.7-1. Sections of no length are skipped.
    const double from = sections_.At(i).startPct;
    const double to = i + 1 < sections_.Size() ? sections_.At(i + 1).startPct : 1.0;
    if (from < to) SvgWritePart(writer, sections_.At(i), from, to, minRemaining);
  }
}

void olStrp::SvgWritePart(SvgWriter& writer, const kStrpPtrn& part, double from, double to,
                          double minRemaining) {
  const outlineFigure& centre = Qry_Figure();
  const auto solid = [&](const outlineFigure* side) {
    if (side == nullptr) return;
    // The fractions are applied to the side's own length, which differs from the centre's in a
    // bend: 0.25 to 0.5 is 200 to 400 on a side of 800 but 250 to 500 on a centre of 1000.
    const double length = side->Qry_Length();
    side->SvgPathWrite(writer, from * length, to * length);
  };
  const auto dashed = [&](const outlineFigure* side) {
    if (side == nullptr) return;
    const double length = side->Qry_Length();
    SvgWriteDashes(*side, writer, from * length, to * length, part.dashLength, part.gapLength,
                   part.initDash, part.initGap, minRemaining);
  };
  const double length = Qry_Length();
  switch (part.pattern) {
    case kStrpPtrn::kSingleSolid:
      centre.SvgPathWrite(writer, from * length, to * length);
      break;
    case kStrpPtrn::kSingleDash:
      dashed(&centre);
      break;
    case kStrpPtrn::kDoubleSolid:
      solid(leftSide_.get());
      solid(rightSide_.get());
      break;
    case kStrpPtrn::kDashSolid:
      dashed(leftSide_.get());
      solid(rightSide_.get());
      break;
    case kStrpPtrn::kSolidDash:
      solid(leftSide_.get());
      dashed(rightSide_.get());
      break;
    case kStrpPtrn::kCircles: {
      // A gap that does not move on (0, or negative in a damaged record) is the default one.
      const double step = part.gapLength > 0.0 ? part.gapLength : kDefaultDotGap;
      // The section's end is excluded, so a dot there is left to the section that follows: 0 to
      // 200 with step 100 gives dots at 0 and 100.
      for (double position = from * length; to * length > position; position += step) {
        const SPoint point = Qry_PointAtLength(position);
        writer.Add(L"circle");
        writer.Attrib(L"cx", point.x);
        writer.Attrib(L"cy", point.y);
        writer.Attrib(L"r", part.InnerStripeGap / 2);
      }
      break;
    }
    case kStrpPtrn::kDoubleDash:
      // Both sides are needed, since the dashes are written in pairs. Their offset is measured at
      // the start of the left side and used with the opposite sign for the right.
      if (leftSide_ && rightSide_) {
        const double offset = RoundToInt(Distance(Qry_StartPoint(), leftSide_->Qry_StartPoint()));
        SvgWritePairedDashes(centre, writer, *leftSide_, *rightSide_, offset, from * length,
                             to * length, part.dashLength, part.gapLength, part.initDash,
                             part.initGap, minRemaining);
      }
      break;
    default:
      break;
  }
}
