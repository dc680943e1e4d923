// The figure and shape repeaters: their own elements (the placed copies) and the source
// definitions a symbol line keeps in its hidden source group.
#include <memory>
#include <string>

#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/figure/OutlineFigure.h"
#include "model/shape/MultiFigWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SymbolLineWriters.h"

namespace plotvane {

namespace {

// Runs the figure's writer after the current element; false when it added no element.
bool AddFigureElement(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                      std::wstring_view role) {
  // Comparing the current element's key before and after shows whether anything was written; a key
  // of 0 means there is no current element.
  const std::size_t before = context.Markup().MainElemKey();
  plotvane::RenderSvg(figure, context, parents, role);
  const std::size_t after = context.Markup().MainElemKey();
  return after != 0 && after != before;
}

// Trimmed at both ends, every run of blanks one blank.
std::wstring CollapseBlanks(const std::wstring& text) {
  std::wstring result = fw::Trim(text);
  // The search resumes at the same position because a longer run still has a pair there: three
  // blanks need two erasures. Nothing before it can hold a pair any more.
  for (std::size_t at = result.find(L"  "); at != std::wstring::npos; at = result.find(L"  ", at)) {
    result.erase(at, 1);
  }
  return result;
}

// The metadata both source definitions share after the version and before the placement.
void WritePlacement(SvgWriteContext& context, const kLnConn& placement) {
  context.SetMetadataInt(L"distFromStart", placement.offset);
  context.SetMetadataInt(L"normalOffset", placement.lateral);
}

}  // namespace

// The value selects the rule: 500 writes "repeatOffset" 500, 0 writes "once", -1 and -2 the
// terminator rules, and anything lower writes nothing. The metadata goes to the current element,
// so the wrapper's group must be current and not yet entered.
void WriteRepeatRule(SvgWriteContext& context, std::int32_t repeat) {
  if (repeat > 0) {
    context.SetMetadataInt(L"repeatOffset", repeat);
  } else if (repeat == 0) {
    context.SetMetadataString(L"repeatRule", L"once");
  } else if (repeat == -1) {
    context.SetMetadataString(L"repeatRule", L"terminatorBoth");
  } else if (repeat == -2) {
    context.SetMetadataString(L"repeatRule", L"terminatorOne");
  }
}

// ---- kMultiFigWrap ----

void kMultiFigWrapWriter::RenderSvg(kShape& shape, SvgWriteContext& context,
                                    kParentResources& parents, LRect& extents) const {
  const auto* wrapper = dynamic_cast<const kMultiFigWrap*>(&shape);
  if (wrapper == nullptr) return;
  // The extents grow even when the copies yield no path and no element follows.
  GrowExtents(extents, wrapper->Qry_BoundRect());
  std::wstring path;
  // All copies go into one string, so a single element with a single style carries them, however
  // many there are.
  for (const std::unique_ptr<kFigure>& copy : wrapper->Copies()) {
    plotvane::AppendSvgPathData(*copy, path);
  }
  path = CollapseBlanks(path);
  // Tested before the element is added, so an empty path never leaves an element behind.
  if (path.empty()) return;
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithRole(context, L"path", L"repeat");
  context.SetPathData(path);
  // Where copies wound the same way overlap, the overlap stays filled; the even-odd rule would cut
  // a hole there.
  markup.SetAttrib(L"fill-rule", L"nonzero");
  context.WriteShapeStyle(shape, parents);
  // After the style, so that an outline's copies are never filled.
  if (dynamic_cast<const outlineFigure*>(wrapper->GetBaseFigure()) != nullptr) {
    markup.SetAttrib(L"fill", L"none");
  }
}

std::wstring kMultiFigWrapWriter::Qry_SvgType(const kShape& /*shape*/) const {
  return L"multifigure";
}

void kMultiFigWrapWriter::RenderSvgAsLineMember(const kMultiFigWrap& wrapper,
                                                SvgWriteContext& context,
                                                kParentResources& parents) {
  const kFigure* source = wrapper.GetBaseFigure();
  // Leaves before the group is added, so a wrapper without a source figure changes nothing.
  if (source == nullptr) return;
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithRole(context, L"g", L"multiFigWrapper");
  context.SetMetadataInt(L"version", 1);
  // The metadata has to be written before IntoElem, while the group itself is current.
  context.SetMetadataBool(L"fillBoundary", wrapper.Qry_Flag(1, kFlagFillBoundary) != 0);
  WriteRepeatRule(context, wrapper.GetSpacing());
  WritePlacement(context, wrapper.GetPlacement());
  markup.IntoElem();
  // The style belongs on the figure's own element, not on the group, and is skipped when the
  // figure added none.
  if (AddFigureElement(*source, context, parents, L"")) {
    context.WriteShapeStyle(wrapper, parents);
  }
  markup.OutOfElem();
}

// ---- kMultiShapeWrap ----

void kMultiShapeWrapWriter::RenderSvg(kShape& shape, SvgWriteContext& context,
                                      kParentResources& parents, LRect& extents) const {
  const auto* wrapper = dynamic_cast<const kMultiShapeWrap*>(&shape);
  if (wrapper == nullptr) return;
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithRole(context, L"g", L"msw");
  // The style sits on the group here and reaches the copies by inheritance, wherever they set
  // nothing themselves. The group is written even without copies.
  context.WriteShapeStyle(shape, parents);
  markup.IntoElem();
  // The extents are left to the members; unlike the figure repeater, this writer does not add the
  // wrapper's own bounds.
  RenderMembersSvg(wrapper->Copies(), context, parents, extents);
  markup.OutOfElem();
}

std::wstring kMultiShapeWrapWriter::Qry_SvgType(const kShape& /*shape*/) const {
  return L"multishape";
}

void kMultiShapeWrapWriter::RenderSvgAsLineMember(const kMultiShapeWrap& wrapper,
                                                  SvgWriteContext& context,
                                                  kParentResources& parents, LRect& extents) {
  // The writers take the shapes they write as they take the chain: not const.
  auto* source = const_cast<kShape*>(wrapper.GetPrototype());
  if (source == nullptr) return;
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithRole(context, L"g", L"multiShapeWrapper");
  context.SetMetadataInt(L"version", 1);
  // No "fillBoundary" and no wrapper style are written here, unlike for the figure repeater; the
  // prototype is a shape and goes through its own writer.
  WriteRepeatRule(context, wrapper.GetSpacing());
  WritePlacement(context, wrapper.GetPlacement());
  markup.IntoElem();
  {
    // The prototype has to be on the parents chain while it is written, and the block limits the
    // entry to that one call.
    kParentResources::ChainEntry entry(parents);
    entry.Set(source);
    plotvane::RenderSvg(*source, context, parents, extents);
  }
  markup.OutOfElem();
}

}  // namespace plotvane
