// The scene's saved diagram views and its lines in the navigator's forms list.
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/JsonUtil.h"
#include "foundation/svgDiagramView.h"
#include "fw/core/Text.h"
#include "model/DocumentHooks.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/NavEntry.h"
#include "model/drawing/WrkBk.h"
#include "settings/GlobalOptions.h"

namespace {

constexpr int kDocTypeFormset = 1;
// The document's type; 0 (unknown) without document or hooks.
int DocTypeOf(kCaseDocument* document) {
  if (document == nullptr || DocumentHooks::Get().docType == nullptr) return 0;
  return DocumentHooks::Get().docType(document);
}

// A missing document or hook counts as writable.
bool IsReadOnly(kCaseDocument* document) {
  return document != nullptr && DocumentHooks::Get().isReadOnly != nullptr &&
         DocumentHooks::Get().isReadOnly(document);
}

}  // namespace

// Appends this scene's views with the primary one first, after whatever out already holds. With
// three entries present and JSON views A, P (primary) and B, the result from index 3 is P, A, B.
// If several are marked primary, the last one is kept.
void kDrawing::CollectDiagramEntries(std::vector<std::shared_ptr<svgDiagramView>>& out) const {
  // An index is kept instead of an iterator because push_back may reallocate the vector.
  const auto start = static_cast<std::ptrdiff_t>(out.size());
  std::shared_ptr<svgDiagramView> primary;
  const std::wstring json = Qry_Property(kPropDiagramViews);
  if (!json.empty()) {
    JsonDocument doc;
    if (JsonUtil::Parse(json, doc) && doc.IsArray()) {
      for (const auto& element : doc.GetArray()) {
        auto view = ParseDiagramView(element);
        if (view->isPrimary) {
          primary = std::move(view);
        } else {
          out.push_back(std::move(view));
        }
      }
    }
  }
  // Missing, unreadable or non-array JSON ends up here too, so the scene has a primary view in
  // each case.
  if (!primary) primary = MakeCaptionView(true, Qry_Caption());
  out.insert(out.begin() + start, std::move(primary));
}

void kDrawing::CollectNavEntries(kCaseDocument* document, kWrkBk* workbook,
                                 std::vector<NavEntry>& entries,
                                 std::vector<std::int32_t>& remainingIds) {
  const int docType = DocTypeOf(document);
  const bool formset = docType == kDocTypeFormset;
  std::vector<NavEntry> scratch;
  // A hidden scene still runs the whole collection, but its lines go to the scratch list and are
  // dropped. remainingIds is passed on as usual. In a formset the flag is ignored.
  const bool hidden = !formset && Qry_Flag(kFlagWordMain, kFlagHideInFormEditor) != 0;
  std::vector<NavEntry>& list = hidden ? scratch : entries;

  NavEntry entry;
  entry.text = formset ? GetName() : Qry_Caption();
  // The later test wins: in a case, a form whose maximum is not 1 gets the rows menu even if
  // deletion is allowed. A read-only document keeps the entry's default menu.
  if (!IsReadOnly(document)) {
    if (Qry_Flag(kFlagWordDrawing, kWrkBk::kFlagAllowDeleteNav) != 0)
      entry.menu = NavEntry::kMenuDeleteScene;
    if (docType == kDocTypeCase && Qry_PropertyInt(kWrkBk::kPropFormOccursMax) != 1)
      entry.menu = NavEntry::kMenuFormRows;
    if (formset && kGlobalOptions::AnnotationMode()) entry.menu = NavEntry::kMenuFormsetForm;
  }
  entry.kind = NavEntry::kKindForm;
  entry.id = static_cast<std::uint32_t>(Qry_Id());
  entry.name = GetName();
  list.push_back(std::move(entry));

  // Without this layer the scene contributes just its own line.
  kLayer* layer = FindLayerByName(L"Form Entry");
  if (layer == nullptr) return;
  kParentResources resources;
  resources.document = document;
  resources.workbook = workbook;
  resources.drawing = this;
  resources.layer = layer;
  // The items are gathered first, so no iterator into the layer's members is held while
  // CollectLinkedViews runs.
  std::vector<kShape*> items;
  for (const auto& member : layer->Manager().Members()) {
    if (member->IsKindOf("fiDrView") || member->IsKindOf("fiRichText"))
      items.push_back(member.get());
  }
  for (kShape* item : items) form_items::CollectLinkedViews(*item, &resources, list, remainingIds);
}
