// The layer's group and its members, the layer and drawing writers, and their registration.
#include <memory>
#include <string>
#include <string_view>

#include "foundation/GlobalUtil.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/Shape.h"
#include "plotvane/DrawingWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SvgWriters.h"

namespace plotvane {

namespace {

// Streets are asked by name, so that they are skipped once the class is registered and never
// before.
constexpr char kStreetClass[] = "kStrt";

struct GroupName {
  std::wstring written;  // empty: the layer is not written
  std::wstring_view agent;
};

// The written name and the agent of a layer, its name compared ignoring case.
GroupName GroupNameOf(const std::wstring& name) {
  if (fw::EqualsNoCase(name, L"Drag Image")) return {};
  if (fw::EqualsNoCase(name, L"Streets")) return {L"base", L"layer"};
  if (fw::EqualsNoCase(name, L"Field Measurements")) return {L"measurement", L"measurementLayer"};
  if (fw::EqualsNoCase(name, L"Map")) return {L"map", L"mapLayer"};
  return {name, L"layer"};
}

// A "Symbol" layer hides behind a "Thumbnail" layer (that name exactly) with members.
bool ThumbnailHidesSymbol(const kParentResources& parents) {
  if (parents.drawing == nullptr) return false;
  const kLayer* thumbnail = parents.drawing->FindLayerByName(L"Thumbnail");
  return thumbnail != nullptr && thumbnail->Manager().GetCount() > 0;
}

const kLayerWriter& BaseLayerWriter() {
  static const kLayerWriter writer;
  return writer;
}

}  // namespace

void RenderSvgGroup(kLayer& layer, SvgWriteContext& context, kParentResources& parents,
                    LRect& extents) {
  const std::wstring& name = layer.GetName();
  const GroupName group = GroupNameOf(name);
  if (group.written.empty()) return;

  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithAgent(context, L"g", group.agent);
  const std::wstring xmlName = fw::ToLower(GlobalUtil::ToXmlName(group.written));
  if (fw::EqualsNoCase(name, L"Field Measurements")) markup.SetAttrib(L"display", L"none");
  if (fw::EqualsNoCase(name, L"Symbol") && ThumbnailHidesSymbol(parents)) {
    markup.SetAttrib(L"display", L"none");
  }
  context.SetMetadataAttribute(L"slayer", xmlName);
  context.WriteShapeStyle(layer, parents);

  markup.IntoElem();
  RenderChildrenSvg(layer, context, parents, extents, true);
  markup.OutOfElem();
}

void RenderChildrenSvg(kLayer& layer, SvgWriteContext& context, kParentResources& parents,
                       LRect& extents, bool withStreets) {
  const auto* writer = dynamic_cast<const kLayerWriter*>(&kSvgWriterTable::Library().Find(layer));
  (writer != nullptr ? *writer : BaseLayerWriter())
      .RenderChildrenSvg(layer, context, parents, extents, withStreets);
}

// ---- kLayerWriter ----

void kLayerWriter::RenderSvg(kShape& /*shape*/, SvgWriteContext& /*context*/,
                             kParentResources& /*parents*/, LRect& /*extents*/) const {}

std::wstring kLayerWriter::Qry_SvgType(const kShape& /*shape*/) const { return L"layer"; }

int kLayerWriter::Qry_SvgVersion(const kShape& /*shape*/) const { return 2; }

LRect kLayerWriter::Qry_ExtentRect(const kShape& shape, kParentResources& parents) const {
  const auto& layer = static_cast<const kLayer&>(shape);
  return Qry_UnionExtentRect(layer.Manager(), parents);
}

void kLayerWriter::RenderChildrenSvg(kLayer& layer, SvgWriteContext& context,
                                     kParentResources& parents, LRect& extents,
                                     bool withStreets) const {
  kParentResources::ChainEntry entry(parents);
  for (const std::unique_ptr<kShape>& member : layer.Manager().Members()) {
    if (!withStreets && member->IsKindOf(kStreetClass)) continue;
    entry.Set(member.get());
    plotvane::RenderSvg(*member, context, parents, extents);
  }
}

// ---- kDrawingWriter ----

std::wstring kDrawingWriter::Qry_SvgType(const kShape& /*shape*/) const { return L"drawing"; }

LRect kDrawingWriter::Qry_ExtentRect(const kShape& shape, kParentResources& parents) const {
  // Reading the layers may inflate the drawing's stored block; the layers themselves stay as
  // they are.
  auto& drawing = const_cast<kDrawing&>(static_cast<const kDrawing&>(shape));
  return Qry_RenderExtent(drawing, parents);
}

void RegisterDrawingWriters(kSvgWriterTable& table) {
  table.Register(kLayer::StaticClass(), std::make_unique<kLayerWriter>());
  table.Register(kDrawing::StaticClass(), std::make_unique<kDrawingWriter>());
}

}  // namespace plotvane
