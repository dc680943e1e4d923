// The highlight region: its record, its painting under the other items, its colour from a
// formula or a linked item, its shown text, its context menu and its case XML type.
#include "forms/items/fiHighlightRgn.h"

#include <cstdio>
#include <cwchar>
#include <string>

#include "document/DravelinDoc.h"
#include "forms/CaseXmlItems.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfPolyg.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"

// Shows a coloured area beneath the other items of a page. The colour lives in the item's Style,
// which Recalc sets from a formula and ResolvePrintField copies from a linked item. Painting,
// Qry_IsLit and GetDisplayText all read that Style, so a colour change has to arrive there before
// they run. The editor display paints the region in the normal pass, other displays in the
// underlay pass.
FW_IMPLEMENT_SERIAL(fiHighlightRgn, formItem, 1)

void fiHighlightRgn::Serialize(fw::Archive& archive) {
  // The class's schema stands ahead of the formItem record; exchanging the two calls would change
  // the stored layout.
  fw::SerializeSchema(archive, kSchema, L"fiHighlightRgn");
  formItem::Serialize(archive);
}

std::unique_ptr<kShape> fiHighlightRgn::Clone(CloneContext* /*context*/) const {
  return CloneAs(*this);
}

std::uint32_t fiHighlightRgn::Qry_NameId() const { return kNameId; }

std::uint32_t fiHighlightRgn::Qry_ContextMenuId() const { return kContextMenu; }

// Because of this, fiFormRow::PrepareXmlOutputPaths empties the region's XML path instead of
// building one.
bool fiHighlightRgn::Qry_HasXmlOutput() const { return false; }

void fiHighlightRgn::Qry_PropBarIds(const std::wstring& /*profile*/,
                                    std::vector<std::uint16_t>& ids,
                                    std::vector<std::uint64_t>& optionCodes) const {
  // Both lists are appended to, so entries the caller already holds stay in front.
  ids.insert(ids.end(), {17, 1117, 18, 21, 1103, 54, 84, 93, 1107, 1101, 1115});
  optionCodes.insert(optionCodes.end(), {PropBarOption(kFlagWordMain, kHideInFrmEditor),
                                         PropBarOption(kFlagWordMain, kSuppressPrint),
                                         PropBarOption(kFlagWordMain, kExcludeRowEmpty)});
}

int fiHighlightRgn::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  // Apart from the release of the right button, clicks go straight to kShape, passing over
  // formItem's handling.
  if (event.kind != event_mouse::kRightUp) return kShape::Ntfy_mouseClick(event, machine);
  kEventContext* context = event.Qry_Context();
  if (context == nullptr) return 0;
  SPoint openAt = event.point;
  // Cleared first so that additions from an earlier click do not show up again when the figure is
  // not a polygon.
  context->popupItems.clear();
  if (dynamic_cast<const cfPolyg*>(Figure()) != nullptr) {
    context->popupItems = Qry_ContextMenuAdditions(event.point, event.Qry_Dc(), openAt);
  }
  context->popupMenu = kContextMenu;
  context->popupPoint = openAt;
  return 1;
}

// ---- Painting ----

bool fiHighlightRgn::Qry_IsLit() const {
  return (Style.FlagBits & kStyle::kFlagNoFill) == 0 && Style.Qry_Fill() != nullptr;
}

// Rira and RiraUnderlay test editorDisplay in opposite ways, so a display that runs both passes
// paints the region once.
void fiHighlightRgn::Rira(SDC& dc) {
  if (dc.editorDisplay != 0) formItem::Rira(dc);
}

void fiHighlightRgn::RiraUnderlay(SDC& dc) {
  if (dc.editorDisplay != 0) return;
  // Preparation comes before the lit test, so the test and the painting see the Style as it leaves
  // it.
  PreparePrintField(dc);
  if (Qry_IsLit()) formItem::Rira(dc);
}

std::wstring fiHighlightRgn::GetDisplayText(kParentResources* /*values*/) {
  viColor colour;
  if (!Qry_IsLit() || !Style.Qry_FillColor(colour) || colour.Color == viColor::kNone ||
      colour.Color == viColor::kUnset) {
    return {};
  }
  const auto rgb = static_cast<std::uint32_t>(colour.Color);
  // Room for "#", six digits and the terminator. Red is in the lowest byte, so the value 0x0080FF
  // is shown as "#FF8000".
  wchar_t text[8];
  std::swprintf(text, 8, L"#%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  return text;
}

// ---- Colour from a formula or a linked item ----

void fiHighlightRgn::Recalc(kParentResources* resources) {
  // Without a formula the Style stays untouched, which preserves a fixed or linked colour.
  if (CompiledFormula() == nullptr) return;
  const std::wstring value = Qry_ValueText(resources, L"");
  if (value.empty()) {
    // An empty result takes back the fill instead of leaving the colour of the previous
    // calculation.
    ResetFill(resources != nullptr ? resources->drawing : nullptr);
  } else {
    Style.SetFillRgb(fw::LeadingIntSaturated(value), ksFill::kSolid, 0);
  }
  if (resources != nullptr) resources->InvalidateShape(*this);
}

void fiHighlightRgn::ResolvePrintField(SDC& /*dc*/, kParentResources* resources) {
  const std::wstring link = Qry_Property(kPropLinkItem);
  if (link.empty()) return;
  kDrawing* page = resources != nullptr ? resources->drawing : nullptr;
  // A link through an intermediary is resolved anew on every call; the cache below serves direct
  // links.
  if (!fw::Trim(Qry_Property(kPropLinkIntermed)).empty()) {
    kLayer* layer = nullptr;
    formItem* found = nullptr;
    if (page != nullptr && resources->document != nullptr &&
        ResolveThroughIntermediary(*page, CDravelinDoc::From(resources->document)->Attachments(),
                                   layer, found)) {
      Style.Assign(found->GetStyle());
    }
    return;
  }
  kDrawing* source = FindSceneByNameNear(Qry_Property(kPropLinkScene), resources);
  if (source == nullptr) return;
  const std::int32_t stamp = Qry_LinkStamp(*source);
  // An unchanged stamp together with a cached id means the Style was already copied. An id of -1
  // stands for no item found yet.
  if (stamp == linkCacheRevision && linkCacheId != -1) return;
  formItem* found = Qry_CachedLinkedItem(*source, link);
  // Returns before the cache is updated, so a failed search is tried again next time. The region
  // keeps its present Style until then.
  if (found == nullptr) return;
  // The whole style is taken over, not just the fill colour.
  Style.Assign(found->GetStyle());
  linkCacheRevision = stamp;
  linkCacheId = found->Qry_Id();
}

void fiHighlightRgn::DravelinLoadFromImplicitXml(CXmlReader& /*reader*/,
                                                 kParentResources* resources) {
  // Nothing is read from the file for a region; its dependents are refreshed all the same.
  RefreshDependents(resources);
}

void fiHighlightRgn::StoreXsdType(fw::XmlDocument& xsd) {
  // The type is described with fixed values, so the result does not depend on the region's present
  // colour or link.
  caseXml::StoreXsdValueType(xsd, L"fiHighlightRgn", {L"placeholder"}, L"default");
}
