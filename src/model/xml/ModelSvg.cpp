// The plain SVG writers of the model's drawings, layers, closed wrappers and figures.
#include <algorithm>
#include <string>

#include "foundation/GlobalUtil.h"
#include "fw/core/XmlDocument.h"
#include "model/coll/ShapeColl.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Arc.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/figure/ClosedFigure.h"
#include "model/figure/Line.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/figure/PolyOffsetArc.h"
#include "model/shape/CfWrap.h"
#include "model/xml/SvgWriter.h"

namespace {

// Writes the drawing tree as SVG elements through one shared SvgWriter. Control passes from the
// drawing to its layers, from a layer to its members and from a closed wrapper to its figure.
// Drawing and layers open groups with Into and close them with OutOf, while figures add single
// elements or runs of them. Attributes belong to the element added last, so they must follow its
// Add directly. Figures write model coordinates with y pointing up; the viewport group turns the
// picture over.
constexpr wchar_t kSvgNamespace[] = L"http://www.w3.org/2000/svg";
constexpr wchar_t kXlinkNamespace[] = L"http://www.w3.org/1999/xlink";

void WriteLine(SvgWriter& writer, const SPoint& start, const SPoint& end) {
  // When nothing was added the attributes must be skipped too, as they would otherwise go to an
  // earlier element.
  if (!writer.Add(L"line")) return;
  writer.Attrib(L"x1", start.x);
  writer.Attrib(L"y1", start.y);
  writer.Attrib(L"x2", end.x);
  writer.Attrib(L"y2", end.y);
}

void WriteArc(SvgWriter& writer, const olArc& arc) {
  if (arc.Qry_Direction() == olArc::kStraight) {
    WriteLine(writer, arc.Qry_StartPoint(), arc.Qry_EndPoint());
    return;
  }
  if (!writer.Add(L"path")) return;
  writer.Attrib(L"d", arc.GetSvgPathData(true));
  // SVG fills even an open path by default, so an outline has to refuse it.
  writer.Attrib(L"fill", L"none");
}

// The path data of the arcs, the first with the move, each followed by one blank, trailing
// blanks removed.
template <typename Chain>
std::wstring ChainPathData(const Chain& chain) {
  std::wstring data;
  for (int i = 0; i < chain.Qry_SegmentCount(); ++i) {
    data += chain.Qry_Segment(i).GetSvgPathData(i == 0);
    data += L' ';
  }
  while (!data.empty() && data.back() == L' ') data.pop_back();
  return data;
}

void WritePolyArc(SvgWriter& writer, const olPolyArc& chain) {
  // The count is tested first, so that an empty chain adds no element at all.
  if (chain.Qry_SegmentCount() == 0 || !writer.Add(L"path")) return;
  writer.Attrib(L"d", ChainPathData(chain));
  writer.Attrib(L"fill", L"none");
}

void WriteRotation(SvgWriter& writer, double rotation, const SPoint& centre) {
  if (rotation == 0.0) return;
  writer.Attrib(L"transform", L"rotate(" + SvgDegrees(rotation) + L" " + std::to_wstring(centre.x) +
                                  L" " + std::to_wstring(centre.y) + L")");
}

void WriteRect(SvgWriter& writer, const SPoint& centre, std::int32_t width, std::int32_t height,
               double rotation) {
  if (!writer.Add(L"rect")) return;
  // Whole-number halves: centre 10 and width 5 give x = 8. With y pointing up, the y written next
  // is the lower edge in the model, which is the smaller value SVG expects.
  writer.Attrib(L"x", centre.x - width / 2);
  writer.Attrib(L"y", centre.y - height / 2);
  writer.Attrib(L"width", width);
  writer.Attrib(L"height", height);
  WriteRotation(writer, rotation, centre);
}

// Draws only the stretch between two lengths measured along the whole chain, each segment touched
// becoming an element of its own.
void WritePolyArcPart(SvgWriter& writer, const olPolyArc& chain, double start, double end) {
  const int count = chain.Qry_SegmentCount();
  if (count == 0) return;
  // The full range stays one path; the end must equal the chain's length exactly for this.
  if (start == 0.0 && end == chain.Qry_Length()) {
    WritePolyArc(writer, chain);
    return;
  }
  if (count == 1) {
    chain.Qry_Segment(0).SvgPathWrite(writer, start, end);
    return;
  }
  // Both limits are kept relative to the current segment's start. With lengths 10, 20, 30 and the
  // stretch 15 to 35, the first segment is skipped (leaving 5 and 25), the second is drawn from 5
  // to 20, and the third from 0 to 5, which ends the loop.
  double remainingStart = start;
  double remainingEnd = end;
  for (int i = 0; i < count; ++i) {
    const olArc& segment = chain.Qry_Segment(i);
    const double length = segment.Qry_Length();
    if (remainingStart > length) {
      remainingStart -= length;
      remainingEnd -= length;
      continue;
    }
    segment.SvgPathWrite(writer, std::max(remainingStart, 0.0), std::min(remainingEnd, length));
    remainingStart = 0.0;
    if (remainingEnd <= length) break;
    remainingEnd -= length;
  }
}

// Whether a writer called between the two keys added an element.
bool Added(const SvgWriter& writer, std::size_t before) {
  return writer.Document().MainElemKey() != before;
}

}  // namespace

// ---- Drawings, layers, closed wrappers ----

void kDrawing::SvgWrite(SvgWriter& writer) {
  if (!writer.Writes()) return;
  const LRect bounds = Qry_BoundRect();
  writer.Add(L"svg");
  writer.Attrib(L"id", L"svgroot");
  writer.Attrib(L"xmlns", kSvgNamespace);
  writer.Attrib(L"xlinkns", kXlinkNamespace);
  const std::int32_t width = bounds.right - bounds.left;
  // Top minus bottom, because y points up in the model.
  const std::int32_t height = bounds.top - bounds.bottom;
  if (width > 0 || height > 0) {
    // The flip turns y into -y, so the box begins at the negated top: top 300 and bottom 100 give
    // y -300 and height 200.
    writer.Attrib(L"viewBox", std::to_wstring(bounds.left) + L" " + std::to_wstring(-bounds.top) +
                                  L" " + std::to_wstring(width) + L" " + std::to_wstring(height));
  }
  SvgWriteStyle(writer, *this);
  writer.Attrib(L"overflow", L"hidden");
  writer.Into();
  writer.Add(L"g");
  writer.Attrib(L"data-dojo-attach-point", L"viewport");
  writer.Attrib(L"transform", L"matrix(1 0 0 -1 0 0)");
  writer.Into();
  // Has to run before the members are walked.
  Layers().EnsureInflated();
  for (const auto& layer : Layers().Members()) layer->SvgWrite(writer);
  writer.OutOf();
  writer.OutOf();
}

void kLayer::SvgWrite(SvgWriter& writer) {
  if (!writer.Writes()) return;
  const auto members = manager_.Members();
  // Empty layers leave no group, except "Symbols", whose group is written even without members.
  if (members.empty() && name_ != L"Symbols") return;
  writer.Add(L"g");
  // "Streets" gets a fixed id; other names pass through ToXmlName first.
  writer.Attrib(L"id", name_ == L"Streets" ? std::wstring(L"tarvon-gLayer-Base")
                                           : L"tarvon-gLayer-" + GlobalUtil::ToXmlName(name_));
  SvgWriteStyle(writer, *this);
  writer.Into();
  for (const auto& member : members) member->SvgWrite(writer);
  writer.OutOf();
}

// The style and the label go on the figure's element; a figure that writes nothing gets neither.
void kCfWrap::SvgWrite(SvgWriter& writer) {
  if (!writer.Writes() || !figure_) return;
  // The key is taken before the figure writes, so that a change of key shows whether there is an
  // element to carry style and label.
  const std::size_t before = writer.Document().MainElemKey();
  figure_->SvgWrite(writer);
  if (!Added(writer, before)) return;
  SvgWriteStyle(writer, *this);
  SvgWriteText(writer, *this);
}

// ---- Outline figures ----

std::wstring olArc::GetSvgPathData(bool withMove) const {
  std::wstring data;
  if (withMove) data = L"M" + SvgPointText(start_) + L" ";
  if (direction_ == kStraight) return data + L"L" + SvgPointText(end_);
  // Comparing the two products tells on which side of the chord the centre lies. They are doubles
  // because products of large coordinates could overflow an integer.
  const double cross =
      (static_cast<double>(centre_.y) - start_.y) * (static_cast<double>(end_.x) - start_.x);
  const double other =
      (static_cast<double>(end_.y) - start_.y) * (static_cast<double>(centre_.x) - start_.x);
  // Counterclockwise takes sweep flag 1, as positive angles run counterclockwise while y points
  // up.
  const bool sweep = direction_ == kCounterClockwise;
  // An arc is the short one when the centre lies left of the chord and it runs counterclockwise,
  // or right and clockwise. From (10,0) to (0,10) about (0,0), cross is 0 and other is -100:
  // counterclockwise gives 0, a quarter circle, and clockwise gives 1, the other three quarters.
  const int largeArc = (cross > other) != sweep ? 1 : 0;
  return data + L"A" + std::to_wstring(radius_) + L"," + std::to_wstring(radius_) + L" 0 " +
         std::to_wstring(largeArc) + L"," + std::to_wstring(sweep ? 1 : 0) + L" " +
         SvgPointText(end_);
}

void olLn::SvgWrite(SvgWriter& writer) { WriteLine(writer, start_, end_); }

void olLn::SvgPathWrite(SvgWriter& writer, double start, double end) const {
  const SPoint from = Qry_PointAtLength(start);
  const SPoint to = Qry_PointAtLength(end);
  // A stretch whose ends fall on the same point writes nothing.
  if (from != to) WriteLine(writer, from, to);
}

void olArc::SvgWrite(SvgWriter& writer) { WriteArc(writer, *this); }

void olArc::SvgPathWrite(SvgWriter& writer, double start, double end) const {
  const SPoint from = Qry_PointAtLength(start);
  const SPoint to = Qry_PointAtLength(end);
  if (direction_ == kStraight) {
    if (from != to) WriteLine(writer, from, to);
    return;
  }
  // The partial arc is built anew from its two ends and the point halfway between them along the
  // arc.
  WriteArc(writer, olArc(from, to, Qry_PointAtLength((start + end) / 2.0)));
}

void olPolyArc::SvgWrite(SvgWriter& writer) { WritePolyArc(writer, *this); }

void olPolyArc::SvgPathWrite(SvgWriter& writer, double start, double end) const {
  WritePolyArcPart(writer, *this, start, end);
}

void olOffsetArc::SvgWrite(SvgWriter& writer) { WritePolyArc(writer, Qry_Chain()); }

void olOffsetArc::SvgPathWrite(SvgWriter& writer, double start, double end) const {
  WritePolyArcPart(writer, Qry_Chain(), start, end);
}

void olPolyOffsetArc::SvgWrite(SvgWriter& writer) { WritePolyArc(writer, Qry_Outline()); }

void olPolyOffsetArc::SvgPathWrite(SvgWriter& writer, double start, double end) const {
  WritePolyArcPart(writer, Qry_Outline(), start, end);
}

// ---- Closed figures ----

void cfRect::SvgWrite(SvgWriter& writer) {
  WriteRect(writer, rect_.centre, rect_.width, rect_.height, rect_.rotation);
}

void cfRndRect::SvgWrite(SvgWriter& writer) {
  WriteRect(writer, Qry_CenterPoint(), Qry_Width(), Qry_Height(), Qry_Rotation());
  // WriteRect does not report whether it added an element, so the writer is asked again before the
  // corner attributes.
  if (!writer.Writes() || Qry_CornerRadius() == 0) return;
  writer.Attrib(L"rx", Qry_CornerRadius());
  writer.Attrib(L"ry", Qry_CornerRadius());
}

void cfEllip::SvgWrite(SvgWriter& writer) {
  if (!writer.Add(L"ellipse")) return;
  const SPoint centre = Qry_CenterPoint();
  writer.Attrib(L"cx", centre.x);
  writer.Attrib(L"cy", centre.y);
  writer.Attrib(L"rx", Qry_Width() / 2);
  writer.Attrib(L"ry", Qry_Height() / 2);
  WriteRotation(writer, Qry_Rotation(), centre);
}

void cfCirc::SvgWrite(SvgWriter& writer) {
  if (!writer.Add(L"circle")) return;
  const SPoint centre = Qry_CenterPoint();
  writer.Attrib(L"cx", centre.x);
  writer.Attrib(L"cy", centre.y);
  // The radius comes from the width alone, and a circle needs no rotation.
  writer.Attrib(L"r", Qry_Width() / 2);
}

void cfPolyg::SvgWrite(SvgWriter& writer) {
  if (Qry_SegmentCount() == 0 || !writer.Add(L"path")) return;
  // Unlike the open outlines, no "none" fill is set, which leaves the inside to the style put on
  // the element afterwards.
  writer.Attrib(L"d", ChainPathData(*this));
}

void cfWrap::SvgWrite(SvgWriter& writer) {
  // Adds no element of its own. Without an inner figure nothing is written, and kCfWrap then
  // leaves out style and label.
  if (inner_) inner_->SvgWrite(writer);
}
