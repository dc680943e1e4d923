// The station line's writer.
#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfCirc.h"
#include "model/figure/LnTerm.h"
#include "model/scale/Scale.h"
#include "model/style/ViColor.h"
#include "plotvane/ColorText.h"
#include "plotvane/FmWriters.h"
#include "plotvane/LinearWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/StationLn.h"
#include "shapes/fm/TriangNet.h"

namespace plotvane {

namespace {

// Renders a station line as a group with metadata, followed by its geometry, labels and head
// arrow. RenderSvg does the work in numbered steps, while the helpers turn coordinates into path
// text and the stations into a separate XML document. The symbol step alters the line itself and
// so has to come before anything reads its origin, weight or baseline. Metadata must be set before
// the markup position moves into the group. Most sizes derive from u, a 110th of the larger side
// of the box in use.
constexpr double kDegree = 0.017453292519943295;
// This and kFoot are unit codes for kScale::MetresPerUnit, not lengths.
constexpr std::int32_t kInch = 4;
constexpr std::int32_t kFoot = 2;
// A symbol drawing's extents: 75 feet of real length to each side.
constexpr double kSymbolHalfFeet = 75.0;

// Gives how many real units make one "to" unit, so multiplying a length in "to" units by it yields
// real units. For an inch on a scale in feet it is 1/12.
double UnitFactor(std::int32_t to, std::int32_t realUnit) {
  return to == realUnit ? 1.0 : kScale::MetresPerUnit(to) / kScale::MetresPerUnit(realUnit);
}

// A line without a line colour counts as weight 0, whatever weight its style holds. The result
// feeds the strokeWidth metadata and the minimum size of the head.
std::int32_t LineWeight(const kStationLn& line) {
  viColor colour;
  return line.GetStyle().Qry_LineColor(colour) ? line.GetStyle().Qry_LineWeight() : 0;
}

// The trailing blank lets callers append one piece to the next.
std::wstring LinePath(const SPoint& a, const SPoint& b) {
  const auto n = [](std::int32_t v) { return std::to_wstring(v); };
  return L"M" + n(a.x) + L"," + n(a.y) + L" L" + n(b.x) + L"," + n(b.y) + L" ";
}

// Strips blanks only, no other white space; a text of nothing but blanks comes back empty.
std::wstring Trimmed(std::wstring text) {
  while (!text.empty() && text.back() == L' ') text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && text[start] == L' ') ++start;
  return text.substr(start);
}

// Code 0 means no letter.
std::wstring LetterOf(std::uint8_t letter) {
  return letter == 0 ? std::wstring() : std::wstring(1, static_cast<wchar_t>(letter));
}

// Lists the stations in the line's own order. Without stations the result is still a "markers"
// element, only with no items.
std::wstring MarkersXml(const kStationLn& line) {
  fw::XmlDocument doc;
  doc.AddElem(L"markers");
  doc.SetAttrib(L"type", L"array");
  doc.IntoElem();
  for (const auto& station : line.Stations()) {
    doc.AddElem(L"item");
    SetIntAttrib(doc, L"station", station->Station());
    SetIntAttrib(doc, L"offset", station->Offset());
    SetStringAttrib(doc, L"markerId", station->Name());
    SetStringAttrib(doc, L"description", station->Description());
  }
  doc.OutOfElem();
  doc.ResetPos();
  (void)doc.FindElem();
  return doc.GetSubDoc();
}

// One label in the current label group.
void WriteLabel(SvgWriteContext& context, const std::wstring& text, SPoint point,
                const SPoint& reference, std::int32_t u) {
  fw::XmlDocument& markup = context.Markup();
  markup.AddElem(L"text", text);
  markup.SetAttrib(L"text-anchor", L"middle");
  // A negative distance moves the point away from the reference, so the label stands u beyond the
  // place it names.
  point.MoveToward(reference, -static_cast<double>(u));
  SvgSetNumberAttrib(context, L"x", point.x);
  // Negated because the enclosing text group is flipped by scale(1,-1). With u 100, a point at y 0
  // is first lowered to -30 and then written as 30.
  SvgSetNumberAttrib(context, L"y", -(point.y - u / 2 + u / 5));
}

}  // namespace

std::wstring kStationLnWriter::Qry_SvgType(const kShape& /*shape*/) const { return L"stationline"; }

// Finds the layer through the drawing by name instead of using the given pointer. The loop runs to
// the end so that the last station line wins, and the comparison is by address, so a copy of the
// line yields false. A missing layer or drawing yields false too.
bool kStationLnWriter::Qry_AlignToGrid(const kStationLn& line, const kParentResources& parents) {
  if (parents.layer == nullptr || parents.drawing == nullptr) return false;
  const kLayer* layer = parents.drawing->FindLayerByName(parents.layer->GetName());
  if (layer == nullptr) return false;
  const kShape* last = nullptr;
  for (const auto& member : layer->Manager().Members()) {
    if (dynamic_cast<const kStationLn*>(member.get()) != nullptr) last = member.get();
  }
  return last == &line;
}

void kStationLnWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                                 LRect& extents) const {
  auto* line = dynamic_cast<kStationLn*>(&shape);
  if (line == nullptr) return;
  fw::XmlDocument& markup = context.Markup();
  const kScale scale = parents.drawing != nullptr ? parents.drawing->Qry_Scale() : kScale();
  LRect box = extents;
  // 1. A symbol drawing's line stands at the origin, an inch wide, in a square of 150 feet.
  if (parents.layer != nullptr && parents.layer->GetName() == L"Symbol") {
    // The line keeps its new place after the call. Rendering it again moves it by zero.
    line->Offset(-line->Origin().x, -line->Origin().y);
    // With a real unit of one foot and a divisor of 1200, an inch becomes a weight of 100.
    line->GetStyle().SetLineWeight(RoundToInt(scale.divisor * UnitFactor(kInch, scale.realUnit)));
    const std::int32_t e =
        RoundToInt(kSymbolHalfFeet * scale.divisor * UnitFactor(kFoot, scale.realUnit));
    // Only the local box changes; the caller's extents stay as they were. On a scale in feet with
    // divisor 12, e is 900 and the square's side 1800.
    box = LRect{-e, e, e, -e};
  }
  // 2 to 4.
  SvgAddElementWithAgent(context, L"g", L"stationLine");
  // Has to precede WriteShapeStyle, which writes the style as it stands at that moment.
  line->GetStyle().SetNoFill();
  context.WriteShapeStyle(*line, parents);
  // 5.
  const std::int32_t weight = LineWeight(*line);
  // The increment is taken as feet: 100 on a scale in feet with divisor 12 is written as 1200.
  context.SetMetadataInt(
      L"lenStation",
      RoundToInt(line->StationIncrement() * UnitFactor(kFoot, scale.realUnit) * scale.divisor));
  context.SetMetadataInt(L"lenZeroHead", line->PositiveLength());
  context.SetMetadataInt(L"lenZeroTail", line->NegativeLength());
  context.SetMetadataString(L"headDirection",
                            LetterOf(line->Letters()[kStationLn::kLetterPositive]));
  const SPoint origin = line->Origin();
  context.SetMetadataString(L"ptZero",
                            std::to_wstring(origin.x) + L"," + std::to_wstring(origin.y));
  double degrees = line->Angle() / kDegree;
  // The angle is kept in radians. Only a result of exactly 360 is folded to 0.
  if (degrees == 360.0) degrees = 0.0;
  context.SetMetadataNumber(L"rotation", degrees, 2);
  context.SetMetadataBool(L"alignToGrid", Qry_AlignToGrid(*line, parents));
  // Back from logical to real units, then to whole inches, truncated: weight 250 with divisor 1200
  // on a scale in feet is 2.5 inches and is written as 2. A zero divisor gives 0.
  const double real = scale.divisor != 0 ? static_cast<double>(weight) / scale.divisor : 0.0;
  context.SetMetadataInt(L"strokeWidth",
                         static_cast<std::int32_t>(real * UnitFactor(scale.realUnit, kInch) / 1.0));
  // 6.
  context.SetMetadataXml(MarkersXml(*line));
  markup.IntoElem();
  // 7.
  const std::int32_t u = std::max(box.right - box.left, box.top - box.bottom) / 110;
  // 8.
  const olLn baseline = line->Baseline();
  // The qualification is needed here: inside this member function a plain RenderSvg would find the
  // member and hide the namespace's functions.
  plotvane::RenderSvg(baseline, context, parents, L"core");
  SvgHideStroke(context);
  // 9.
  const cfCirc zero(origin, u / 3);
  plotvane::RenderSvg(zero, context, parents, L"");
  SvgSetRole(context, L"zero");
  // 10.
  const std::int32_t d = 4 * (u / 3);
  // The ends of the cross stroke through zero, used again below for the left and right letters.
  // The circle's radius is truncated before it is multiplied: u 100 gives radius 33 and d 132.
  const SPoint left = baseline.Qry_OffsetPoint(origin, -static_cast<double>(d));
  const SPoint right = baseline.Qry_OffsetPoint(origin, static_cast<double>(d));
  // 11.
  const std::wstring path =
      Trimmed(LinePath(baseline.Qry_StartPoint(), baseline.Qry_EndPoint()) + LinePath(left, right));
  if (!path.empty()) {
    SvgAddElement(context, L"path", L"riraPath", L"polyArc");
    context.SetPathData(path);
    markup.SetAttrib(L"fill", L"none");
    // Repeats the path just drawn, now in the selection line style, so both must keep the same
    // data.
    SvgAddElement(context, L"path", L"selectable", L"polyArc");
    context.SetPathData(path);
    context.SetSelectionLineStyle();
    markup.SetAttrib(L"fill", L"none");
  }
  // 12.
  const std::int32_t v = (u / 2) / 2;
  std::wstring marks;
  for (const auto& station : line->Stations()) {
    const SPoint m = station->AbsolutePosition(origin, line->Angle());
    // The strokes follow the drawing's axes, not the line's angle. Each reaches v to either side,
    // 25 for u 100.
    marks += LinePath(SPoint(m.x - v, m.y), SPoint(m.x + v, m.y));
    marks += LinePath(SPoint(m.x, m.y + v), SPoint(m.x, m.y - v));
  }
  // Without stations there is no "markers" path at all.
  if (!Trimmed(marks).empty()) {
    SvgAddElement(context, L"path", L"markers", L"polyArc");
    context.SetPathData(marks);
    markup.SetAttrib(L"fill", L"none");
  }
  // 13.
  SvgAddElementWithRole(context, L"g", L"text");
  context.SetMetadataBool(L"autoWrap", false);
  context.SetMetadataString(L"text", L"");
  markup.SetAttrib(L"text-anchor", L"middle");
  markup.SetAttrib(L"transform", L"scale(1,-1)");
  markup.SetAttrib(L"fill", viColorWriter::ToSvgColor(viColor(0, 0)));
  markup.SetAttrib(L"stroke-width", L"0");
  markup.SetAttrib(L"stroke-opacity", L"0");
  markup.SetAttrib(L"font-size", std::to_wstring(u));
  markup.IntoElem();
  // 14.
  const auto& letters = line->Letters();
  // The positive letter goes to the baseline's start and the negative one to its end. With the
  // origin as reference, all four letters move outward from zero. A missing letter still writes an
  // empty text element, whereas unnamed stations are skipped.
  WriteLabel(context, LetterOf(letters[kStationLn::kLetterPositive]), baseline.Qry_StartPoint(),
             origin, u);
  WriteLabel(context, LetterOf(letters[kStationLn::kLetterNegative]), baseline.Qry_EndPoint(),
             origin, u);
  WriteLabel(context, LetterOf(letters[kStationLn::kLetterLeft]), left, origin, u);
  WriteLabel(context, LetterOf(letters[kStationLn::kLetterRight]), right, origin, u);
  for (const auto& station : line->Stations()) {
    if (station->Name().empty()) continue;
    const SPoint m = station->AbsolutePosition(origin, line->Angle());
    // The reference lies diagonally below and to the left, so the name moves up and to the right,
    // by about 71 in x and y for u 100.
    WriteLabel(context, station->Name(), m, SPoint(m.x - u, m.y - u), u);
  }
  // 15.
  markup.OutOfElem();
  markup.OutOfElem();
  // 16.
  lnTerm head;
  head.kind = lnTerm::kArrow;
  head.size = u / 2;
  head.ratio = 4.0;
  // The order matters: the size is first raised to twice the weight, then capped at the line's
  // length, so the cap wins. With u 100, weight 40 and length 60 it goes from 50 to 80 to 60.
  // Either change drops the ratio of 4.0. When u is below 2 the size is 0 and the head is not
  // built.
  if (head.size != 0) {
    if (head.size < 2 * weight) {
      head.size = 2 * weight;
      head.ratio = 0.0;
    }
    const auto length = static_cast<std::int32_t>(baseline.Qry_Length());
    if (head.size > length) {
      head.size = length;
      head.ratio = 0.0;
    }
    head.Build(baseline, true);
  }
  plotvane::RenderSvg(head, context, parents, *line, true, false, baseline);
}

void RegisterFmWriters(kSvgWriterTable& table) {
  // The table takes ownership of the writers. kTriangNetWriter creates its own kRefPtWriter, so
  // replacing the entry for kRefPt does not change the points inside a network.
  table.Register(kTriangNet::StaticClass(), std::make_unique<kTriangNetWriter>());
  table.Register(kRefPt::StaticClass(), std::make_unique<kRefPtWriter>());
  table.Register(kStationLn::StaticClass(), std::make_unique<kStationLnWriter>());
}

}  // namespace plotvane
