// The structure dimension line's label: layout beside and along the line, the free spot
// searches against the structure and the other dimension lines, and the outside probe.
#include <algorithm>
#include <vector>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/Size.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "model/style/StyleText.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"

namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2.0;
constexpr double kThreeQuarterTurn = 3.0 * std::numbers::pi / 2.0;
// Where along the line the label is tried, in order.
constexpr double kCandidates[] = {0.5, 0.7, 0.3};

// Sign of the cross product (b - a) x (c - a).
int Side(const SPoint& a, const SPoint& b, const SPoint& c) {
  // The products are taken in 64 bits, since sides of 50,000 units already give 2,500,000,000,
  // more than 32 bits signed can hold. With y up, 1 means that c lies left of the way from a to b.
  const std::int64_t cross = (std::int64_t{b.x} - a.x) * (std::int64_t{c.y} - a.y) -
                             (std::int64_t{b.y} - a.y) * (std::int64_t{c.x} - a.x);
  return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

// The ends of each segment lie strictly on opposite sides of the other's line.
bool CrossesProperly(const SPoint& a0, const SPoint& a1, const SPoint& b0, const SPoint& b1) {
  // An end lying on the other line has side 0, which makes the product 0 and not negative, so
  // touching and collinear segments do not count as crossing.
  return Side(b0, b1, a0) * Side(b0, b1, a1) < 0 && Side(a0, a1, b0) * Side(a0, a1, b1) < 0;
}

// The two diagonals stand in for the four edges: a segment passing right through a rect separates
// two opposite corners and so crosses the diagonal between them. A segment that ends inside can
// miss both, which is why the wall test also looks at the ends.
bool CrossesDiagonal(const LRect& rect, const SPoint& from, const SPoint& to) {
  return CrossesProperly(from, to, SPoint(rect.left, rect.top), SPoint(rect.right, rect.bottom)) ||
         CrossesProperly(from, to, SPoint(rect.left, rect.bottom), SPoint(rect.right, rect.top));
}

// Edges included (y up).
bool Inside(const LRect& rect, const SPoint& point) {
  return point.x >= rect.left && point.x <= rect.right && point.y >= rect.bottom &&
         point.y <= rect.top;
}

// The smaller right is at least the larger left, the smaller top at least the larger bottom.
bool Overlap(const LRect& a, const LRect& b) {
  // Rects that just touch count as overlapping: a right side of 10 against a left side of 10
  // passes the test.
  return std::min(a.right, b.right) >= std::max(a.left, b.left) &&
         std::min(a.top, b.top) >= std::max(a.bottom, b.bottom);
}

// The ends may come in either order; the top is the larger y, as the other rect tests here expect.
LRect BoxOf(const SPoint& a, const SPoint& b) {
  return {std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
}

// A wall line (or a door leaf, tested alike) in the way of the rect.
bool WallHitsRect(const LRect& rect, const SPoint& from, const SPoint& to) {
  // The box test settles most distant walls before the cross products are needed. The ends are
  // tested afterwards for a wall that stops or lies wholly inside the rect.
  if (Overlap(BoxOf(from, to), rect) && CrossesDiagonal(rect, from, to)) return true;
  return Inside(rect, from) || Inside(rect, to);
}

// A wall line whose box lies clear of the probe's is passed over before the segment routine,
// which rejects it the same way; the base collection keeps no hits, so one serves every wall.
bool MeetsAnyWall(const olLn& probe, std::span<const std::unique_ptr<olLn>> wallLines) {
  const SPoint p0 = probe.Qry_StartPoint();
  const SPoint p1 = probe.Qry_EndPoint();
  const LRect box = BoxOf(p0, p1);
  kIntersectColl hits;
  for (const auto& wall : wallLines) {
    if (!wall) continue;
    const SPoint w0 = wall->Qry_StartPoint();
    const SPoint w1 = wall->Qry_EndPoint();
    // The comparisons are strict, so a wall whose box merely touches the probe's box still goes to
    // the segment routine.
    if (std::max(w0.x, w1.x) < box.left || box.right < std::min(w0.x, w1.x) ||
        std::max(w0.y, w1.y) < box.bottom || box.top < std::min(w0.y, w1.y)) {
      continue;
    }
    if (probe.IntersectWithLine(*wall, hits, false)) return true;
  }
  return false;
}

// Null for a missing label as well as for one not laid out yet; the searches then skip the name
// test.
const ksText::TextLayoutCache* LaidOut(const ksText* label) {
  return label != nullptr ? label->LayoutCache.get() : nullptr;
}

}  // namespace

// ---- Layout ----

void kStructDimLine::LayoutLabelBeside(SDC& dc, fw::DeviceContext& measure) {
  // A padded box centred on the line's middle is shifted so that one of its corners comes onto the
  // line, and the label rect is then placed inside it. The resulting offset from the middle is
  // what the searches later add to each candidate point, so a layout has to come before a search.
  labelAngle_ = 0.0;
  if (label_.empty()) label_ = Qry_FormattedLength(dc.scale);
  fw::Size text{};
  if (!measure.GetTextExtent(label_, text)) text = fw::Size{0, 0};
  // The measured box, 4 pixels wider, and the padded box 2 pixels higher above and below.
  const std::int32_t w = std::abs(dc.DPtoLPX(text.cx + 4) - dc.DPtoLPX(0));
  const std::int32_t h = std::abs(dc.DPtoLPY(text.cy) - dc.DPtoLPY(0));
  const std::int32_t pw = w;
  // The larger of the two converted values is the top whichever way the device's y axis runs.
  const std::int32_t padTop = std::max(dc.DPtoLPY(-2), dc.DPtoLPY(text.cy + 2));
  const std::int32_t padBottom = std::min(dc.DPtoLPY(-2), dc.DPtoLPY(text.cy + 2));
  const std::int32_t ph = padTop - padBottom;
  const std::int32_t padCentre = padBottom + (padTop - padBottom) / 2;

  const SPoint start = Outline().Qry_StartPoint();
  const SPoint end = Outline().Qry_EndPoint();
  const SPoint mid = Outline().Qry_MidPoint();
  const std::int32_t boxTop = mid.y + (padTop - padCentre);
  const std::int32_t boxBottom = mid.y + (padBottom - padCentre);

  // Twice the padded width plus height, 280 for a box of 100 by 40, is more than the distance from
  // the middle to any corner. Lengthening the line by this much at both ends (a negative distance
  // moves away) lets the corner find its foot on the line even when the label is wider than the
  // line.
  const double reach = 2.0 * (static_cast<double>(pw) + ph);
  SPoint refStart = start;
  SPoint refEnd = end;
  refStart.MoveToward(end, -reach);
  refEnd.MoveToward(start, -reach);
  const double direction = AngleOfLine(start, end);
  const bool lowCorner =
      direction < kQuarterTurn || (direction > std::numbers::pi && direction < kThreeQuarterTurn);
  const SPoint corner(mid.x - pw / 2, lowCorner ? boxBottom : boxTop);
  const SPoint nearest = SPoint::FromNearestOnSegment(corner, refStart, refEnd);
  SPoint offset(0, 0);
  // A corner already on the line leaves the offset at 0 and the label centred on the middle.
  if (nearest != corner) {
    const SPoint v(nearest.x - corner.x, nearest.y - corner.y);
    const SPoint left = olLn(refStart, refEnd).Qry_OffsetPoint(mid, reach);
    const SPoint plus(mid.x + v.x, mid.y + v.y);
    const SPoint minus(mid.x - v.x, mid.y - v.y);
    // As the box is centred on the middle, v brings the chosen corner onto the line and -v the
    // opposite one, which puts the label on the other side. The one nearer the reference point
    // wins. For a line from (0, 0) to (1000, 0) and a padded box of 100 by 40, the corner (450,
    // -20) has its foot at (450, 0), so v is (0, 20).
    offset = plus.Distance(left) <= minus.Distance(left) ? v : SPoint(-v.x, -v.y);
  }
  const SPoint centre(mid.x + offset.x, mid.y + offset.y);
  labelRect_.left = centre.x - w / 2;
  // Right and bottom follow from left and top, so an odd size keeps its full value: a width of 5
  // runs from -2 to 3 around the centre. The rect takes the unpadded height, which leaves the
  // padding as a gap to the line.
  labelRect_.right = labelRect_.left + w;
  labelRect_.top = centre.y + h / 2;
  labelRect_.bottom = labelRect_.top - h;
  labelOffset_ = offset;
  InitCornerPointsFromRect(labelQuad_, labelRect_);
  DropLabelCache();
}

// The linear shape supplies rect and angle, and the offset is worked back from them, the reverse
// of the layout beside the line. When it supplies none, the rect and angle from before stay in
// force and the quadrilateral and offset are rebuilt from them.
void kStructDimLine::LayoutLabelAlong(SDC& dc) {
  if (label_.empty()) label_ = Qry_FormattedLength(dc.scale);
  if (ksText* text = GetStyle().Qry_Text()) {
    text->SetText(Qry_FormattedLength(dc.scale));
    // Measured in the label's own font, as when it is drawn.
    const SDCStyleScope scope(dc, GetStyle());
    LRect rect;
    double angle = 0.0;
    if (Qry_LabelRect(dc, rect, angle)) {
      labelRect_ = rect;
      labelAngle_ = angle;
    }
  }
  InitCornerPointsFromRect(labelQuad_, labelRect_);
  // Turning about the rect's own centre keeps that centre in place, so the offset taken below
  // holds for the rect and the quadrilateral alike.
  if (labelAngle_ != 0.0) RotateQuad(labelQuad_, labelAngle_, RectCenter(labelRect_));
  const SPoint centre = RectCenter(labelRect_);
  const SPoint mid = Outline().Qry_MidPoint();
  labelOffset_ = SPoint(centre.x - mid.x, centre.y - mid.y);
  DropLabelCache();
}

// ---- Free spot searches ----

kStructDimLine::Obstacles kStructDimLine::ObstaclesOf(const scStructure* structure) {
  kStructDimLine::Obstacles obstacles;
  if (structure == nullptr) return obstacles;
  obstacles.wallLines = structure->Qry_WallLines();
  obstacles.marker = structure->Qry_MarkerPoint();
  obstacles.nameLabel = structure->GetStyle().Qry_Text();
  for (const auto& member : structure->Qry_Walls().Members()) {
    const auto* door = dynamic_cast<const seDoor*>(member.get());
    if (door == nullptr) continue;
    const std::int32_t mode = door->Qry_LeafMode();
    // Leaves in the other modes are not gathered and so do not hinder a label.
    if (mode != seDoor::kHingeStart && mode != seDoor::kHingeEnd) continue;
    // The hinge line turned about the hinge by the open angle.
    olLn leaf;
    door->Qry_LeafLine(leaf);
    obstacles.leafLines.push_back(leaf);
  }
  return obstacles;
}

// Width and height are carried over exactly, so the searches can overwrite the label rect with
// each candidate and derive the next from it without the size drifting. A rect of 100 by 40 with
// offset (0, 20) at the point (500, 0) runs from 450 to 550 and from 0 up to 40.
LRect kStructDimLine::RectAt(const SPoint& point) const {
  const std::int32_t w = labelRect_.right - labelRect_.left;
  const std::int32_t h = labelRect_.top - labelRect_.bottom;
  LRect rect;
  rect.left = point.x - w / 2 + labelOffset_.x;
  rect.right = rect.left + w;
  rect.top = point.y + h / 2 + labelOffset_.y;
  rect.bottom = rect.top - h;
  return rect;
}

bool kStructDimLine::TestsAgainst(const kStructDimLine& other) const {
  // Lines with equal keys never hinder each other, and that includes two lines whose keys are both
  // empty.
  if (&other == this || other.groupKey_ == groupKey_) return false;
  // The test is one-sided: a line without the state bit is tested against lines with and without
  // it, while a line with the bit passes over those without.
  return (StateFlags & kStateSingleGroup) == 0 || (other.StateFlags & kStateSingleGroup) != 0;
}

int kStructDimLine::FindFreeLabelSpot(std::span<const std::unique_ptr<kStructDimLine>> lines,
                                      const scStructure* structure) {
  return FindFreeLabelSpot(lines, ObstaclesOf(structure));
}

int kStructDimLine::FindFreeLabelSpot(std::span<kStructDimLine* const> lines,
                                      const scStructure* structure) {
  return FindFreeLabelSpot(lines, ObstaclesOf(structure));
}

int kStructDimLine::FindFreeLabelSpot(std::span<const std::unique_ptr<kStructDimLine>> lines,
                                      const Obstacles& obstacles) {
  std::vector<kStructDimLine*> raw;
  raw.reserve(lines.size());
  // Null entries are carried along; the search itself skips them.
  for (const auto& line : lines) raw.push_back(line.get());
  return FindFreeLabelSpot(std::span<kStructDimLine* const>(raw), obstacles);
}

int kStructDimLine::FindFreeLabelSpot(std::span<kStructDimLine* const> lines,
                                      const Obstacles& obstacles) {
  if (label_.empty()) return 1;
  const double length = Outline().Qry_Length();
  const double halfWidth = (labelRect_.right - labelRect_.left) / 2.0;
  // The name label matters just to lines flagged as outside, so the outside probe has to run
  // before the search for this test to take effect.
  const ksText::TextLayoutCache* name = outside_ != 0 ? LaidOut(obstacles.nameLabel) : nullptr;
  DropLabelCache();
  for (const double fraction : kCandidates) {
    const SPoint at = Outline().Qry_PointAtLength(fraction * length);
    const LRect rect = RectAt(at);
    // Stored before the tests, so the label is already in place when a candidate is accepted, and
    // stays at the last one when none is.
    labelRect_ = rect;
    const auto lineInTheWay = [&](const kStructDimLine* other) {
      if (!other || !TestsAgainst(*other)) return false;
      // A label never laid out is nowhere.
      if (!other->Qry_LabelRectEmpty() && Overlap(other->labelRect_, rect)) return true;
      return CrossesDiagonal(rect, other->Outline().Qry_StartPoint(),
                             other->Outline().Qry_EndPoint());
    };
    if (std::any_of(lines.begin(), lines.end(), lineInTheWay)) continue;
    const auto wallInTheWay = [&](const std::unique_ptr<olLn>& wall) {
      return wall && WallHitsRect(rect, wall->Qry_StartPoint(), wall->Qry_EndPoint());
    };
    if (std::any_of(obstacles.wallLines.begin(), obstacles.wallLines.end(), wallInTheWay)) {
      continue;
    }
    const auto leafInTheWay = [&](const olLn& leaf) {
      return WallHitsRect(rect, leaf.Qry_StartPoint(), leaf.Qry_EndPoint());
    };
    if (std::any_of(obstacles.leafLines.begin(), obstacles.leafLines.end(), leafInTheWay)) {
      continue;
    }
    // A marker on the edge of the rect counts as covered.
    if (obstacles.marker != nullptr && Inside(rect, *obstacles.marker)) continue;
    // The distance runs from the point on the line, without the label's offset, to the centre of
    // the name. With widths of 100 and 60 a distance below 80 is a collision and exactly 80 is
    // not.
    if (name != nullptr && at.Distance(QuadCenter(name->corners)) < halfWidth + name->width / 2.0) {
      continue;
    }
    return 1;
  }
  return 0;
}

int kStructDimLine::FindFreeLabelSpotRotated(std::span<const std::unique_ptr<kStructDimLine>> lines,
                                             const scStructure* structure) {
  return FindFreeLabelSpotRotated(lines, ObstaclesOf(structure));
}

int kStructDimLine::FindFreeLabelSpotRotated(std::span<kStructDimLine* const> lines,
                                             const scStructure* structure) {
  return FindFreeLabelSpotRotated(lines, ObstaclesOf(structure));
}

int kStructDimLine::FindFreeLabelSpotRotated(std::span<const std::unique_ptr<kStructDimLine>> lines,
                                             const Obstacles& obstacles) {
  std::vector<kStructDimLine*> raw;
  raw.reserve(lines.size());
  for (const auto& line : lines) raw.push_back(line.get());
  return FindFreeLabelSpotRotated(std::span<kStructDimLine* const>(raw), obstacles);
}

// Takes the same candidates in the same order as the unturned search, and likewise leaves the
// label at the last one when it returns 0.
int kStructDimLine::FindFreeLabelSpotRotated(std::span<kStructDimLine* const> lines,
                                             const Obstacles& obstacles) {
  if (label_.empty()) return 1;
  const double length = Outline().Qry_Length();
  const ksText::TextLayoutCache* name = outside_ != 0 ? LaidOut(obstacles.nameLabel) : nullptr;
  DropLabelCache();
  for (const double fraction : kCandidates) {
    const SPoint at = Outline().Qry_PointAtLength(fraction * length);
    labelRect_ = RectAt(at);
    // The quadrilateral is built afresh from the unturned rect for each candidate and then turned
    // about the label's centre, the candidate point plus the offset. Turning the previous one
    // further would add up the angles.
    InitCornerPointsFromRect(labelQuad_, labelRect_);
    if (labelAngle_ != 0.0) {
      RotateQuad(labelQuad_, labelAngle_, SPoint(at.x + labelOffset_.x, at.y + labelOffset_.y));
    }
    const Quad& quad = labelQuad_;
    const auto lineInTheWay = [&](const kStructDimLine* other) {
      if (!other || !TestsAgainst(*other)) return false;
      return QuadCrossesSegment(quad, other->Outline().Qry_StartPoint(),
                                other->Outline().Qry_EndPoint()) ||
             QuadsOverlap(other->labelQuad_, quad);
    };
    if (std::any_of(lines.begin(), lines.end(), lineInTheWay)) continue;
    const auto wallInTheWay = [&](const std::unique_ptr<olLn>& wall) {
      // The wall is tested against the turned outline itself, so a slanted label can fit where its
      // upright box would not.
      return wall && QuadCrossesSegment(quad, wall->Qry_StartPoint(), wall->Qry_EndPoint());
    };
    if (std::any_of(obstacles.wallLines.begin(), obstacles.wallLines.end(), wallInTheWay)) {
      continue;
    }
    if (name != nullptr && QuadsOverlap(name->corners, quad)) continue;
    return 1;
  }
  return 0;
}

// ---- Outside probe ----

void kStructDimLine::ProbeOutside(const scStructure& structure, double distance) {
  ProbeOutside(structure.Qry_WallLines(), distance);
}

void kStructDimLine::ProbeOutside(std::span<const std::unique_ptr<olLn>> wallLines,
                                  double distance) {
  const SPoint mid = Outline().Qry_MidPoint();
  const SPoint end = Outline().Qry_EndPoint();
  // Without a distance between middle and end there is no direction to probe in.
  if (end == mid) {
    outside_ = 0;
    return;
  }
  SPoint probe = end;
  // The negative distance moves the end further out from the middle before the quarter turn. For a
  // line from (0, 0) to (1000, 0) and a distance of 200, the end goes to (1200, 0), and the turn
  // about (500, 0) leaves a probe of 700 at right angles to the line.
  probe.MoveToward(mid, -distance);
  probe.RotateAbout(kQuarterTurn, mid);
  // One clear side is enough, so the second probe is made just when the first meets a wall.
  // Without walls the first is clear at once.
  if (!MeetsAnyWall(olLn(probe, mid), wallLines)) {
    outside_ = 1;
    return;
  }
  // The same probe on the other side of the line.
  const SPoint across(2 * mid.x - probe.x, 2 * mid.y - probe.y);
  outside_ = MeetsAnyWall(olLn(mid, across), wallLines) ? 0 : 1;
}
