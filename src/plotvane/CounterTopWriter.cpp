// The counter top's writer: the group with its description, core path, outline and selection
// line.
#include <cstdio>
#include <memory>
#include <string>

#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/figure/Arc.h"
#include "plotvane/CounterTopWriters.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/structures/CtrTop.h"

namespace plotvane {

namespace {

// The property a wall-aligned symbol keeps its alignment in ("AlignToWall").
constexpr std::uint16_t kPropAlignToWall = 13;

// Always two decimals, so 24 becomes "24.00". snprintf ends the text within the buffer even when
// it has to cut it, and the plain characters of a number widen one by one.
std::wstring TwoDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return std::wstring(text, text + std::char_traits<char>::length(text));
}

void TrimTrailingBlanks(std::wstring& text) {
  while (!text.empty() && text.back() == L' ') text.pop_back();
}

// One side's items: the vertices 0 to lines (inclusive) that have an entry.
void AddCornerItems(fw::XmlDocument& markup, const kCtrTop& top, std::uint32_t side,
                    std::size_t lines, wchar_t letter) {
  // The corners map is sparse and keyed by side plus vertex index. A run of n lines has n + 1
  // vertices, hence the inclusive bound in the loop.
  const kCtrTop::Corners& corners = top.Qry_Corners();
  for (std::size_t i = 0; i <= lines; ++i) {
    const auto found = corners.find(side + static_cast<std::uint32_t>(i));
    // Skipped vertices still use up their index: entries at 0 and 2 on the left side give "p0" and
    // "p2", so an id names the vertex and not the position in the list.
    if (found == corners.end()) continue;
    markup.AddElem(L"item");
    markup.SetAttrib(L"scornerId", std::wstring(1, letter) + std::to_wstring(i));
    // One entry packs two values: the setback in the bits of kSetbackMask and the corner style
    // from bit 16 upward. The masked value is whole, so its decimals are "00".
    markup.SetAttrib(L"nsetback", TwoDecimals(found->second & kCtrTop::kSetbackMask));
    markup.SetAttrib(L"brounded",
                     (found->second >> 16) == kCtrTop::kStyleRound ? L"true" : L"false");
  }
}

}  // namespace

std::wstring kCtrTopWriter::CentrePathData(const kCtrTop& top) {
  std::wstring path;
  bool first = true;
  for (const olLn& line : top.Qry_CentreLines()) {
    // Each centre line is passed as a straight arc, so the shared arc writer formats it. Only the
    // first piece asks for the move-to; the others continue from the point before.
    const olArc straight(line.Qry_StartPoint(), line.Qry_EndPoint(), olArc::kStraight, SPoint());
    path += olArcWriter::GetSvgPathData(straight, first);
    path += L' ';
    first = false;
  }
  TrimTrailingBlanks(path);
  // Each pass removes one blank of a pair and searches again, so a run of three blanks takes two
  // passes to become one.
  for (std::size_t at = path.find(L"  "); at != std::wstring::npos; at = path.find(L"  ")) {
    path.erase(at, 1);
  }
  TrimTrailingBlanks(path);
  return path;
}

// Builds the element in a document of its own, so the position in the main markup stays put.
// Without sections the result is still an empty "counterSegments" array, unlike CornersXml, which
// returns no text at all.
std::wstring kCtrTopWriter::SegmentsXml(const kCtrTop& top) {
  fw::XmlDocument markup;
  markup.AddElem(L"counterSegments");
  markup.SetAttrib(L"type", L"array");
  markup.IntoElem();
  for (const auto& section : top.Qry_Sections()) {
    markup.AddElem(L"item");
    markup.SetAttrib(L"nwidth", TwoDecimals(section->depth));
  }
  // Stepping out makes "counterSegments" current again, so GetSubDoc returns the whole element and
  // not just its last item.
  markup.OutOfElem();
  return markup.GetSubDoc();
}

std::wstring kCtrTopWriter::CornersXml(const kCtrTop& top) {
  if (top.Qry_Corners().empty()) return {};
  fw::XmlDocument markup;
  markup.AddElem(L"corners");
  markup.SetAttrib(L"type", L"array");
  markup.IntoElem();
  AddCornerItems(markup, top, 0, top.Qry_LeftLines().size(), L'p');
  // The same vertex index can occur on both sides; the kRightSide offset separates the map keys
  // and the letter separates the ids.
  AddCornerItems(markup, top, kCtrTop::kRightSide, top.Qry_RightLines().size(), L'n');
  markup.OutOfElem();
  return markup.GetSubDoc();
}

void kCtrTopWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                              LRect& /*extents*/) const {
  // The pointer form of the cast yields null for another kind of shape, which then writes nothing,
  // not even the group.
  const auto* top = dynamic_cast<const kCtrTop*>(&shape);
  if (top == nullptr) return;
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithAgent(context, L"g", L"counterTop");
  const std::wstring align = top->Qry_Property(kPropAlignToWall);
  // The wall alignment is written only when there is exactly one parent, the layer is named
  // "Symbol" in any casing, and the property holds text.
  if (parents.parents.size() == 1 && fw::EqualsNoCase(GetLayerName(parents), L"Symbol") &&
      !align.empty()) {
    context.SetMetadataString(L"symbolAlign", L"wall");
    context.SetMetadataString(L"symbolAlignInfo", align);
  }
  context.SetMetadataXml(SegmentsXml(*top));
  if (const std::wstring corners = CornersXml(*top); !corners.empty()) {
    context.SetMetadataXml(corners);
  }
  // Built once because the core path and the selection path must follow the same line.
  const std::wstring centre = CentrePathData(*top);
  markup.IntoElem();
  SvgAddElement(context, L"path", L"core", L"polyArc");
  markup.SetAttrib(L"fill", L"none");
  markup.SetAttrib(L"stroke-width", L"0");
  markup.SetAttrib(L"stroke-opacity", L"0");
  markup.SetAttrib(L"d", centre);
  plotvane::RenderSvg(top->Qry_Outline(), context, parents, L"riraPath");
  // The outline's path takes the counter top's agent (the core path has it already when the
  // outline wrote nothing).
  SvgSetAgent(context, L"polyArc");
  // Written after the outline because SVG paints later siblings on top, which puts the selection
  // line above the outline.
  SvgAddElement(context, L"path", L"selectable", L"polyArc");
  markup.SetAttrib(L"d", centre);
  context.SetSelectionLineStyle();
  markup.SetAttrib(L"fill", L"none");
  // Back to the group before the style is written; otherwise it would land on the selection path.
  markup.OutOfElem();
  context.WriteShapeStyle(*top, parents);
}

void RegisterCounterTopWriter(kSvgWriterTable& table) {
  table.Register(kCtrTop::StaticClass(), std::make_unique<kCtrTopWriter>());
}

}  // namespace plotvane
