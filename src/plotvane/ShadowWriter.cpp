// The shadow line: its outline as one element, alone or inside a symbol source's wrapper group.
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SymbolLineWriters.h"
#include "shapes/linear/LnShadow.h"

namespace plotvane {

namespace {

// The outline's element (role "shadow") with the shadow's style after the current element.
void WriteShadowOutline(const kLnShadow& shadow, SvgWriteContext& context,
                        kParentResources& parents) {
  // The current element's key is compared before and after the outline is written. An unchanged or
  // zero key means no new element became current, and the style is skipped, because it would
  // otherwise land on the element written earlier.
  const std::size_t before = context.Markup().MainElemKey();
  plotvane::RenderSvg(shadow.Wrapper(), context, parents, L"shadow");
  const std::size_t after = context.Markup().MainElemKey();
  if (after != 0 && after != before) context.WriteShapeStyle(shadow, parents);
}

}  // namespace

void kLnShadowWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                                LRect& extents) const {
  // A shape of another class leaves both the markup and the extents as they were.
  const auto* shadow = dynamic_cast<const kLnShadow*>(&shape);
  if (shadow == nullptr) return;
  // The bounds count even when the outline then adds no element.
  GrowExtents(extents, shadow->Qry_BoundRect());
  WriteShadowOutline(*shadow, context, parents);
}

std::wstring kLnShadowWriter::Qry_SvgType(const kShape& /*shape*/) const { return L"linearshadow"; }

// Takes no extents and grows none, unlike RenderSvg, so the bounds are left to the caller.
void kLnShadowWriter::RenderShadowWrapperSvg(const kLnShadow& shadow, SvgWriteContext& context,
                                             kParentResources& parents) {
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithRole(context, L"g", L"shadowWrapper");
  // The metadata has to be set while the group is the current element, before IntoElem moves
  // inside it for the outline. OutOfElem then returns to the group, so that what the caller adds
  // next does not end up inside.
  context.SetMetadataInt(L"version", 1);
  context.SetMetadataBool(L"fillBoundary", shadow.Qry_Flag(1, kFlagFillBoundary) != 0);
  context.SetMetadataInt(L"distFromStart", shadow.Connection().offset);
  context.SetMetadataInt(L"normalOffset", shadow.Connection().lateral);
  markup.IntoElem();
  WriteShadowOutline(shadow, context, parents);
  markup.OutOfElem();
}

}  // namespace plotvane
