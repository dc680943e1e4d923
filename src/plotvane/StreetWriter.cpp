// The street's writer: the street-surface groups of its layer, the street group with its
// metadata, components document, axis, interior, stripes, crossing areas and name label, its
// metric keys and its preparation; and the registration of the street's writers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/figure/Arc.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/OutlineFigure.h"
#include "model/style/ViColor.h"
#include "plotvane/ColorText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/Number.h"
#include "plotvane/StreetShapeWriters.h"
#include "plotvane/StreetWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StCompColl.h"
#include "shapes/streets/Strt.h"

namespace plotvane {

namespace {

// The drawing kinds with a street branch of their own.
constexpr int kKindSurfaces = 3;
// Kind 9 draws a filled interior inside the street group. Kind 3 puts its colour in the shared
// surface group instead and drops the street group's own fill; other kinds do neither.
constexpr int kKindInterior = 9;

const kStrt* AsStreet(const kShape& shape) { return dynamic_cast<const kStrt*>(&shape); }

// The first and the last stripe (the last one met after the first); false without both.
bool EdgeStripes(const kStrt& street, const kSCStrp*& first, const kSCStrp*& last) {
  // Edges are taken by collection order, not by position. Each stripe after the first overwrites
  // the last, so a street with a single stripe ends with a null last and false. Callers then draw
  // no surface, interior or stripes.
  first = nullptr;
  last = nullptr;
  for (const auto& member : street.Components().Members()) {
    const auto* stripe = dynamic_cast<const kSCStrp*>(member.get());
    if (stripe == nullptr) continue;
    if (first == nullptr) {
      first = stripe;
    } else {
      last = stripe;
    }
  }
  return first != nullptr && last != nullptr;
}

// One segment's path data without its move: the arc's own, "L" and the end for another figure.
std::wstring SegmentPathData(const outlineFigure& segment) {
  // The arc is asked for its data without the move, so it continues from the point the path has
  // reached. Any other figure becomes a straight line to its end: an end of (10, 20) gives "L10,20
  // ".
  if (const auto* arc = dynamic_cast<const olArc*>(&segment)) {
    return olArcWriter::GetSvgPathData(*arc, false);
  }
  const SPoint end = segment.Qry_EndPoint();
  return L"L" + IntegerText(end.x) + L"," + IntegerText(end.y) + L" ";
}

// Trailing blanks removed, every run of blanks made one.
std::wstring TidyBlanks(std::wstring path) {
  path = fw::TrimRight(path);
  // The search resumes at the same index after each erase, so three blanks shrink to two and then
  // to one before it moves on.
  std::size_t at = 0;
  while ((at = path.find(L"  ", at)) != std::wstring::npos) path.erase(at, 1);
  return path;
}

// An empty path writes nothing, so RenderSurfaceSvg can pass its second path unchecked. Many
// streets share one surface group, and the link attribute records which street a path belongs to.
void AddFillPath(SvgWriteContext& context, const std::wstring& path, std::int32_t streetId) {
  if (path.empty()) return;
  fw::XmlDocument& markup = context.Markup();
  markup.AddElem(L"path");
  markup.SetAttrib(L"d", path);
  markup.SetAttrib(L"trv-link", IntegerText(streetId));
  markup.SetAttrib(L"trv-role", L"streetFill");
}

}  // namespace

// ---- Texts ----

std::wstring kStrtWriter::SurfaceName(int kind) {
  // These names are also part of the saved-position key that RenderSurfaceSvg builds. Code that
  // looks up the same group must use the same spelling, or it will not find the group.
  if (kind == kStrt::kGravel) return L"gravel";
  if (kind == kStrt::kDirt) return L"dirt";
  return L"paved";
}

std::wstring kStrtWriter::SurfaceColor(int kind) {
  // Red in the low byte.
  std::int32_t color = 0xFFFFFF;
  if (kind == kStrt::kGravel) color = 0xF0F0F0;
  // With red in the low byte this reads as red FF, green F2, blue D8. A kind that is neither
  // gravel nor dirt keeps the white set above.
  if (kind == kStrt::kDirt) color = 0xD8F2FF;
  return viColorWriter::ToSvgColor(viColor(color, 0));
}

int kStrtWriter::DrawingKind(const kParentResources& parents) {
  return parents.drawing != nullptr ? parents.drawing->Qry_SceneKind() : 0;
}

std::wstring kStrtWriter::Qry_SvgType(const kShape& /*shape*/) const { return L"street"; }

int kStrtWriter::Qry_SvgVersion(const kShape& /*shape*/) const { return 5; }

bool kStrtWriter::Qry_RaiseOverStreets(const kShape& /*shape*/) const { return false; }

// The axis class tag makes the profile key differ by the kind of axis. Component keys follow in
// collection order, and repeats are not removed here.
void kStrtWriter::Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const {
  kShapeWriter::Qry_MetricKeys(shape, keys);
  const kStrt* street = AsStreet(shape);
  if (street == nullptr) return;
  keys.push_back(L"/*/" + Qry_SvgType(shape) + L"/profile/" + street->Profile().Qry_ClassTag());
  for (const auto& member : street->Components().Members()) {
    if (const auto* component = dynamic_cast<const kStComp*>(member.get())) {
      AddComponentMetricKeys(*component, *street, keys);
    }
  }
}

void kStrtWriter::Ntfy_broadcast(kShape& shape, const std::wstring& name, const std::wstring& text,
                                 kBroadcastResources& payload) const {
  kShapeWriter::Ntfy_broadcast(shape, name, text, payload);
  auto* street = dynamic_cast<kStrt*>(&shape);
  if (street == nullptr) return;
  if (name == L"SVG_PRECONVERT_PREPARE") {
    // The label is re-anchored before the components hear the broadcast, so its own writer already
    // meets the new anchor. Edges of 100 and 140 give a centre of 120.
    if (kSCName* label = street->Components().Qry_Name()) {
      const LRect box = label->Qry_BoundRect();
      const SPoint centre(box.left + (box.right - box.left) / 2,
                          box.bottom + (box.top - box.bottom) / 2);
      label->PlaceAt(street->Profile(), centre);
    }
  }
  const kSvgWriterTable& table = kSvgWriterTable::Library();
  for (const auto& member : street->Components().Members()) {
    table.Find(*member).Ntfy_broadcast(*member, name, text, payload);
  }
}

// ---- Paths ----

std::wstring kStrtWriter::BuildSurfacePath(const olStrp& a, const olStrp& b) {
  // Runs forward along A and backward along B. With A from (0, 0) to (100, 0) and B from (0, 50)
  // to (100, 50), the path moves to (0, 0) and goes through (100, 0) and (100, 50) to (0, 50). No
  // closing command is written; an SVG fill closes the last side by itself.
  OutlineList along;
  OutlineList back;
  a.AppendSegments(along, false);
  b.AppendSegments(back, true);
  if (along.empty() || back.empty()) return {};
  std::wstring path;
  for (std::size_t i = 0; i < along.size(); ++i) {
    if (i == 0) path += L"M" + SvgPointText(along[i]->Qry_StartPoint()) + L" ";
    path += SegmentPathData(*along[i]) + L" ";
  }
  // SegmentPathData gives no start points, so this line across to B's end is needed. Without it
  // the first segment back would begin at A's end and cut off a corner.
  path += L"L" + SvgPointText(back.front()->Qry_StartPoint()) + L"   ";
  for (const auto& segment : back) path += SegmentPathData(*segment) + L" ";
  return TidyBlanks(std::move(path));
}

// ---- Surface, axis and interior ----

void kStrtWriter::RenderSurfaceSvg(const kStrt& street, SvgWriteContext& context,
                                   kParentResources& parents) {
  const kSCStrp* first = nullptr;
  const kSCStrp* last = nullptr;
  if (!EdgeStripes(street, first, last)) return;
  const std::wstring primary = BuildSurfacePath(first->MainLine(), last->MainLine());
  std::wstring axis;
  // When either edge is shifted, the outline between the base lines is filled as well, so the
  // surface covers both courses of the edge.
  if (first->Qry_HasShift() || last->Qry_HasShift()) {
    axis = BuildSurfacePath(first->BaseLine(), last->BaseLine());
  }
  const int kind = street.Qry_SurfaceKind();
  const std::wstring surface = SurfaceName(kind);
  if (primary.empty()) return;

  fw::XmlDocument& markup = context.Markup();
  // Marks where the street is to be written, because a successful RestorePos below moves the
  // document into the surface group.
  markup.SavePos(L"streetstart");
  // One key per surface and layer: a gravel street in a layer "Roads" uses
  // "streetsurfacegravelRoads".
  const std::wstring position = L"streetsurface" + surface + GetLayerName(parents);
  const std::int32_t id = street.Qry_Id();
  if (markup.RestorePos(position)) {
    AddFillPath(context, primary, id);
    AddFillPath(context, axis, id);
    // Saved again after the new paths so that the next street's paths follow them; then the
    // document returns to the start, where the street group is due.
    markup.SavePos(position);
    markup.RestorePos(L"streetstart");
    return;
  }
  SvgAddElementWithAgent(context, L"g", L"streetSurface");
  markup.SetAttrib(L"fill", SurfaceColor(kind));
  SvgHideStroke(context);
  context.SetMetadataInt(L"version", 1);
  context.SetMetadataString(L"surfaceType", surface);
  markup.IntoElem();
  AddFillPath(context, primary, id);
  AddFillPath(context, axis, id);
  // The position is saved while still inside the group, on its last path, so later streets add to
  // this group. OutOfElem then leaves the group itself current, and the street group comes after
  // it.
  markup.SavePos(position);
  markup.OutOfElem();
}

void kStrtWriter::RenderAxisSvg(const kStrt& street, SvgWriteContext& context,
                                kParentResources& parents) {
  fw::XmlDocument& markup = context.Markup();
  // Expects the street group as the current element and leaves it current, so the caller must not
  // have entered it yet.
  markup.IntoElem();
  const outlineFigure& figure = street.Profile().Qry_Figure();
  if (const auto* arc = dynamic_cast<const olOffsetArc*>(&figure)) {
    olOffsetArcWriter::WriteSvgGroup(*arc, context, parents, L"axis");
  } else {
    std::wstring path;
    plotvane::AppendSvgPathData(street.Profile(), path);
    SvgAddElement(context, L"path", L"axis", L"polyArc");
    markup.SetAttrib(L"d", fw::TrimRight(path));
    markup.SetAttrib(L"fill", L"none");
  }
  // These attributes go on whichever element the branch above wrote, the offset arc's group or the
  // plain path. Zero width and zero opacity hide the line, while the class still marks it for
  // selection.
  markup.SetAttrib(L"fill", L"none");
  markup.SetAttrib(L"stroke-width", 0);
  markup.SetAttrib(L"stroke-opacity", 0);
  markup.SetAttrib(L"class", L"trv-selection-line");
  markup.SetAttrib(L"stroke-linecap", L"butt");
  markup.OutOfElem();
}

// Uses the main lines alone, also for shifted edges. It must be called inside the street group,
// since it neither enters nor leaves an element.
void kStrtWriter::RenderInteriorSvg(const kStrt& street, SvgWriteContext& context,
                                    const std::wstring& fill) {
  const kSCStrp* first = nullptr;
  const kSCStrp* last = nullptr;
  if (!EdgeStripes(street, first, last)) return;
  const std::wstring path = BuildSurfacePath(first->MainLine(), last->MainLine());
  if (path.empty()) return;
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithRole(context, L"path", L"interior");
  markup.SetAttrib(L"d", path);
  markup.SetAttrib(L"stroke", L"none");
  markup.SetAttrib(L"stroke-width", L"0");
  // An explicit value is needed: a path without "fill" inherits one from its group, or black when
  // there is none.
  markup.SetAttrib(L"fill", fill.empty() ? std::wstring(L"transparent") : fill);
}

std::wstring kStrtWriter::ComponentsXml(const kStrt& street) {
  fw::XmlDocument components;
  components.AddElem(L"components");
  components.SetAttrib(L"type", L"array");
  components.IntoElem();
  // WriteComponentXml leaves its entry current, so the next AddElem makes a sibling. OutOfElem
  // after the loop returns to "components", and GetSubDoc then takes the whole element.
  for (const auto& member : street.Components().Members()) {
    const auto* component = dynamic_cast<const kStComp*>(member.get());
    if (component == nullptr) continue;
    const std::wstring tag = Qry_ComponentTag(*component);
    if (tag.empty()) continue;
    components.AddElem(tag);
    WriteComponentXml(*component, components);
  }
  components.OutOfElem();
  return components.GetSubDoc();
}

// ---- The street group ----

void kStrtWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                            LRect& extents) const {
  auto* street = dynamic_cast<kStrt*>(&shape);
  if (street == nullptr) return;
  fw::XmlDocument& markup = context.Markup();
  GrowExtents(extents, street->Qry_BoundRect());
  const int kind = DrawingKind(parents);
  // SVG paints in document order, so the surface goes in before the street group to lie beneath
  // the stripes.
  if (kind == kKindSurfaces) RenderSurfaceSvg(*street, context, parents);

  SvgAddElementWithAgent(context, L"g", L"street");
  markup.SetAttrib(L"stroke-linecap", L"butt");
  if (kind == kKindSurfaces) context.SetMetadataInt(L"key", street->Qry_Id());
  context.SetMetadataInt(L"laneWidth", street->Qry_LaneWidth());
  // The profile is copied so that the search cannot move the street's own.
  const std::unique_ptr<kFigure> axisCopy = street->Profile().Clone();
  const auto* axisFigure = dynamic_cast<const outlineFigure*>(axisCopy.get());
  std::wstring travel =
      axisFigure != nullptr ? Qry_TravelDirStripePath(street->Components(), *axisFigure) : L"";
  // Without a travel-direction stripe path, the street's whole axis serves as the border.
  if (travel.empty()) plotvane::AppendSvgPathData(street->Profile(), travel);
  context.SetMetadataString(L"travelDirBorder", travel);
  context.SetMetadataString(L"surfaceType", SurfaceName(street->Qry_SurfaceKind()));
  if (const std::wstring pattern = PatternPreDividerName(*street); !pattern.empty()) {
    context.SetMetadataString(L"patternPreDivider", pattern);
  }
  context.SetMetadataXml(ComponentsXml(*street));
  context.WriteShapeStyle(*street, parents);
  // Read back after WriteShapeStyle has set it, because RenderInteriorSvg needs the fill as text.
  const std::wstring fill = markup.GetAttrib(L"fill");
  if (kind == kKindSurfaces) markup.RemoveAttrib(L"fill");

  // Called before IntoElem because it enters the group itself; the axis thus becomes the group's
  // first child, below everything drawn later.
  RenderAxisSvg(*street, context, parents);

  markup.IntoElem();
  if (kind == kKindInterior) RenderInteriorSvg(*street, context, fill);
  const kSCStrp* first = nullptr;
  const kSCStrp* last = nullptr;
  // Stripes are drawn only when both edges exist. One chain entry serves them all and is set to
  // each stripe before it is drawn, as its style is resolved through the parents.
  if (EdgeStripes(*street, first, last)) {
    kParentResources::ChainEntry entry(parents);
    for (const auto& member : street->Components().Members()) {
      auto* stripe = dynamic_cast<kSCStrp*>(member.get());
      if (stripe == nullptr) continue;
      entry.Set(stripe);
      kSCStrpWriter::RenderStripeSvg(*stripe, context, parents, L"");
      // Applies to the stripe group that RenderStripeSvg has just left current.
      SvgSetAgent(context, L"stripe");
    }
  }
  // End caps follow the stripes so that they paint over them, and they are drawn even when the
  // edge stripes are missing.
  for (const auto& member : street->Components().Members()) {
    auto* area = dynamic_cast<kSCInt*>(member.get());
    if (area == nullptr) continue;
    kParentResources::ChainEntry entry(parents);
    entry.Set(area);
    kSCIntWriter::RenderEndCapsSvg(*area, context, parents, L"");
  }
  markup.OutOfElem();

  // Runs after OutOfElem because the label's writer puts metadata on the street group and enters
  // it by itself. Its text comes last and so lies on top.
  if (kSCName* label = street->Components().Qry_Name()) {
    kParentResources::ChainEntry entry(parents);
    entry.Set(label);
    plotvane::RenderSvg(*label, context, parents, extents);
  }
}

// Each writer is handed over to the table, which owns it from then on and finds it by the shape's
// class.
void RegisterStreetWriters(kSvgWriterTable& table) {
  table.Register(kStrt::StaticClass(), std::make_unique<kStrtWriter>());
  table.Register(kSCName::StaticClass(), std::make_unique<kSCNameWriter>());
  table.Register(kSCInt::StaticClass(), std::make_unique<kSCIntWriter>());
  table.Register(kCrbRet::StaticClass(), std::make_unique<kCrbRetWriter>());
}

}  // namespace plotvane
