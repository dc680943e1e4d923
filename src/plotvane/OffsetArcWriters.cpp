// The offset arc's writers: its path is its drawn chain's (four arcs, or one copy of the base),
// the structured group holds the base and the chain, and the transition attributes describe an
// end piece of a poly offset arc. The poly offset arc writes its outline and its transitions'
// offset attributes. Chains are read as the last rebuild left them.
#include <memory>
#include <stdexcept>
#include <string>

#include "fw/core/XmlDocument.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/figure/PolyOffsetArc.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/Number.h"
#include "plotvane/SvgWriteContext.h"

namespace plotvane {

namespace {

// Writes offset arcs by passing the work on to simpler figures: a single offset arc is drawn
// through its chain, a poly offset arc through its outline. The overrides receive a general
// figure, cast it to their own class and write nothing when the cast fails. WriteOffsetMetadata
// goes through the two ends of a poly offset arc and calls WriteTransitionAttributes for each
// transition present, which adds attributes to the markup's current element. The writers keep no
// state of their own and are reached through the table filled at the end.
constexpr unsigned kGroupDecimals = 2;
constexpr unsigned kTransitionDecimals = 4;

// The fraction of the base's length at which the point's foot on the base lies (a point off a
// straight base would otherwise count its sideways offset too); 0 on a base without length.
double FractionAlongBase(const olOffsetArc& arc, const SPoint& point) {
  const olArc& base = arc.Qry_BaseArc();
  const double length = base.Qry_Length();
  // Written as a negated comparison so that a NaN length also returns 0, as a zero length does,
  // instead of reaching the division.
  if (!(length > 0.0)) return 0.0;
  // The point is first projected onto the base and then measured from its start: a foot 50 units
  // along a base of length 200 gives 0.25.
  return base.Qry_DistanceFromStart(base.Qry_NearestPoint(point)) / length;
}

}  // namespace

// ---- olOffsetArc ----

void olOffsetArcWriter::RenderSvg(const kFigure& figure, SvgWriteContext& context,
                                  kParentResources& parents, std::wstring_view role) const {
  if (const auto* arc = dynamic_cast<const olOffsetArc*>(&figure)) {
    // The namespace must be spelled out, since the member of the same name hides the free
    // function. The role is passed on unchanged, so the chain appears under the role meant for the
    // arc.
    plotvane::RenderSvg(arc->Qry_Chain(), context, parents, role);
  }
}

void olOffsetArcWriter::AppendSvgPathData(const kFigure& figure, std::wstring& path) const {
  if (const auto* arc = dynamic_cast<const olOffsetArc*>(&figure)) {
    plotvane::AppendSvgPathData(arc->Qry_Chain(), path);
  }
}

void olOffsetArcWriter::AppendSvgPathRange(const kFigure& figure, std::wstring& path, double from,
                                           double to) const {
  if (const auto* arc = dynamic_cast<const olOffsetArc*>(&figure)) {
    // The limits go to the chain as they are, so they refer to the drawn chain and not to the base
    // arc.
    plotvane::AppendSvgPathRange(arc->Qry_Chain(), path, from, to);
  }
}

std::wstring olOffsetArcWriter::Qry_TypeTag(const kFigure& /*figure*/) const {
  return L"offsetarc";
}

int olOffsetArcWriter::Qry_SvgVersion(const olOffsetArc& /*arc*/) { return 1; }

// The metadata is set while the new "g" is still the current element, so it has to come before
// IntoElem. The base and the chain are then written as children, and OutOfElem makes the group
// current again for the caller.
void olOffsetArcWriter::WriteSvgGroup(const olOffsetArc& arc, SvgWriteContext& context,
                                      kParentResources& parents, std::wstring_view role) {
  fw::XmlDocument& markup = context.Markup();
  SvgAddElement(context, L"g", role, L"offsetArc");
  context.SetMetadataInt(L"version", Qry_SvgVersion(arc));
  context.SetMetadataNumber(L"transitionLengthFactor", arc.Qry_Ratio(), kGroupDecimals);
  context.SetMetadataNumber(L"stopOffset", arc.Qry_Offset(), kGroupDecimals);
  context.SetMetadataNumber(L"transitionPercentFromStart", arc.Qry_Position(), kGroupDecimals);
  context.SetMetadataNumber(L"transitionRadius", arc.Qry_CurveRadius(), kGroupDecimals);
  const SPoint middle = arc.Qry_CrossingPoint();
  // The point is written as two whole numbers joined by a comma, such as "120,-45".
  context.SetMetadataString(L"transitionMidPoint",
                            IntegerText(middle.x) + L',' + IntegerText(middle.y));
  markup.IntoElem();
  // The base goes first because SVG paints later siblings over earlier ones, which puts the chain
  // on top.
  plotvane::RenderSvg(arc.Qry_BaseArc(), context, parents, L"axis");
  plotvane::RenderSvg(arc.Qry_Chain(), context, parents, L"riraPath");
  markup.OutOfElem();
}

// The suffix is added to the shared attribute names, so "Start" gives stopOffsetStart, trLenStart
// and trPctStart. Any suffix other than "Start" or "Stop" gets these three and no curve offset.
void olOffsetArcWriter::WriteTransitionAttributes(const olOffsetArc& arc, fw::XmlDocument& markup,
                                                  std::wstring_view suffix) {
  const olPolyArc& chain = arc.Qry_Chain();
  // Checked before the first attribute is set, so a failing call leaves the markup as it was. The
  // first and last segments read below need a chain with at least one segment.
  if (chain.Qry_SegmentCount() == 0) {
    throw std::invalid_argument("olOffsetArc::WriteTransitionAttributes: the chain is empty");
  }
  const std::wstring end(suffix);
  SetNumberAttrib(markup, L"stopOffset" + end, arc.Qry_Offset(), kTransitionDecimals);
  SetNumberAttrib(markup, L"trLen" + end, arc.Qry_Ratio(), kTransitionDecimals);
  SetNumberAttrib(markup, L"trPct" + end, arc.Qry_Position(), kTransitionDecimals);
  if (suffix == L"Start") {
    // At the start the curve begins where the first chain segment ends. With a position of 0.5 and
    // that point at 0.3 of the base, the offset is 0.2.
    const double along = FractionAlongBase(arc, chain.Qry_Segment(0).Qry_EndPoint());
    SetNumberAttrib(markup, L"trCurveStartOffset", arc.Qry_Position() - along, kTransitionDecimals);
  } else if (suffix == L"Stop") {
    // At the stop the curve ends where the last segment starts, and the subtraction is turned
    // round: a point at 0.7 with position 0.5 again gives 0.2, positive when it lies beyond the
    // position. A chain of one segment serves as both first and last.
    const double along = FractionAlongBase(arc, chain.LastSegment().Qry_StartPoint());
    SetNumberAttrib(markup, L"trCurveStopOffset", along - arc.Qry_Position(), kTransitionDecimals);
  }
}

// ---- olPolyOffsetArc ----

void olPolyOffsetArcWriter::RenderSvg(const kFigure& figure, SvgWriteContext& context,
                                      kParentResources& parents, std::wstring_view role) const {
  if (const auto* arc = dynamic_cast<const olPolyOffsetArc*>(&figure)) {
    plotvane::RenderSvg(arc->Qry_Outline(), context, parents, role);
  }
}

void olPolyOffsetArcWriter::AppendSvgPathData(const kFigure& figure, std::wstring& path) const {
  if (const auto* arc = dynamic_cast<const olPolyOffsetArc*>(&figure)) {
    plotvane::AppendSvgPathData(arc->Qry_Outline(), path);
  }
}

void olPolyOffsetArcWriter::AppendSvgPathRange(const kFigure& figure, std::wstring& path,
                                               double from, double to) const {
  if (const auto* arc = dynamic_cast<const olPolyOffsetArc*>(&figure)) {
    plotvane::AppendSvgPathRange(arc->Qry_Outline(), path, from, to);
  }
}

// The two ends are independent: a null transition leaves out all attributes of its end, including
// the arc offset, and the other end is still written.
void olPolyOffsetArcWriter::WriteOffsetMetadata(const kFigure& figure,
                                                fw::XmlDocument& markup) const {
  const auto* arc = dynamic_cast<const olPolyOffsetArc*>(&figure);
  if (arc == nullptr) return;
  if (const olOffsetArc* start = arc->Qry_StartTransition()) {
    SetNumberAttrib(markup, L"arcOffsetStart", arc->Qry_StartOffset(), kTransitionDecimals);
    olOffsetArcWriter::WriteTransitionAttributes(*start, markup, L"Start");
  }
  if (const olOffsetArc* end = arc->Qry_EndTransition()) {
    SetNumberAttrib(markup, L"arcOffsetStop", arc->Qry_EndOffset(), kTransitionDecimals);
    olOffsetArcWriter::WriteTransitionAttributes(*end, markup, L"Stop");
  }
}

// Each writer is handed to the table as a unique_ptr under the class of the figure it casts to;
// under another class its casts could fail and nothing would be drawn.
void RegisterOffsetArcWriters(kSvgWriterTable& table) {
  table.Register(olOffsetArc::StaticClass(), std::make_unique<olOffsetArcWriter>());
  table.Register(olPolyOffsetArc::StaticClass(), std::make_unique<olPolyOffsetArcWriter>());
}

}  // namespace plotvane
