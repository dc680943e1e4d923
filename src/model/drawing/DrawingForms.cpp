// The drawing's lookups of the form items on its "Form Entry" layer, the search of a form
// continued over earlier pages, and the in-place editors of the items.
#include <string>

#include "model/cmd/ParentResources.h"
#include "model/drawing/FormHelper.h"
#include "model/cmd/CmdHistory.h"
#include "model/DocumentHooks.h"
#include "model/cmd/BroadcastResources.h"
#include "fw/core/Object.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/RectOps.h"
#include "settings/EditTableServices.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace {

constexpr const wchar_t* kFormEntryLayer = L"Form Entry";
constexpr std::uint16_t kPropEnableRule = 1107;
// The script event a form's structure change raises, and the frame's refresh message.
constexpr std::int32_t kScriptFormRecalc = 9;
constexpr unsigned kMsgRefreshForDocument = 1822;

// Appends the members of the layer that are of the named class and pass the test.
template <typename Test>
void CollectNamedKind(const kLayer* layer, const char* className, std::vector<kShape*>& out,
                      Test test) {
  // The class is looked up once, not for every member.
  const fw::RuntimeClass* cls = fw::FindRuntimeClass(className);
  // A missing layer or an unknown class name adds nothing. Matches are appended, so entries
  // already in out are kept.
  if (layer == nullptr || cls == nullptr) return;
  for (const auto& member : layer->Manager().Members()) {
    if (member->IsKindOf(*cls) && test(*member)) out.push_back(member.get());
  }
}

}  // namespace

kShape* kDrawing::FindFormEntryItemById(std::int32_t id) {
  kLayer* layer = FindLayerByName(kFormEntryLayer);
  kShape* member = nullptr;
  // An id that belongs to a member of another kind gives null, just like an id that is not on the
  // layer.
  if (layer == nullptr || !layer->Manager().Lookup(id, member)) return nullptr;
  return member->IsKindOf("formItem") ? member : nullptr;
}

void kDrawing::Form_RegisterRuleDeps(kCaseDocument* document, kWrkBk& workbook) {
  kGlobals* globals = kGlobals::Current();
  kLayer* layer = FindLayerByName(kFormEntryLayer);
  if (document == nullptr || globals == nullptr || layer == nullptr) return;
  kParentResources resources;
  resources.document = document;
  resources.workbook = &workbook;
  resources.drawing = this;
  resources.layer = layer;
  // The items are gathered before the first rule is registered, so the loop that registers them
  // does not depend on the layer's member list.
  std::vector<kShape*> items;
  for (const auto& member : layer->Manager().Members()) {
    if (member->IsKindOf("formItem") && !member->Qry_Property(kPropEnableRule).empty()) {
      items.push_back(member.get());
    }
  }
  for (kShape* item : items) {
    fw::XmlDocument* rules = nullptr;
    // An item whose rule cannot be fetched is skipped, and the remaining items are still
    // registered.
    if (globals->EditTables()
                .Qry_EditingRule(*document, item->Qry_Property(kPropEnableRule), rules)
                .Code() != 1 ||
        rules == nullptr) {
      continue;
    }
    // A copy: the shared rules document moves with the next rules query.
    fw::XmlDocument rule;
    if (!rule.SetDoc(rules->GetSubDoc()) || !rule.FindElem()) continue;
    // A root element with an Action is itself the rule and is registered once. Otherwise its
    // Ruleset children are registered one by one, with the document standing on the child in
    // question at each call.
    if (!rule.GetAttrib(L"Action").empty()) {
      form_items::RegisterRuleDependents(*item, resources, rule);
      continue;
    }
    if (!rule.IntoElem()) continue;
    while (rule.FindElem(L"Ruleset")) form_items::RegisterRuleDependents(*item, resources, rule);
  }
}

kShape* kDrawing::FindFormEntryItem(const fw::RuntimeClass& cls, std::uint16_t id,
                                    std::wstring_view text) {
  kLayer* layer = FindLayerByName(kFormEntryLayer);
  return layer != nullptr ? layer->FindShapeByProperty(cls, id, text) : nullptr;
}

// Searches this page, then the pages before it in the workbook as long as they share its name in
// the formset. Called on scene 4, with 2 and 3 in the same formset and 1 in another, it looks at
// 4, 3 and 2 and then gives up. Without a workbook in the context, this page is the only one
// searched.
kShape* kDrawing::FindFormEntryItemByName(std::wstring_view name, const kParentResources* context,
                                          bool savedToo) {
  kDrawing* page = this;
  kWrkBk* workbook = context != nullptr ? context->workbook : nullptr;
  while (page != nullptr) {
    kLayer* layer = page->FindLayerByName(kFormEntryLayer);
    // A page without the entry layer ends the whole search, even if earlier pages have one.
    if (layer == nullptr) return nullptr;
    if (kShape* item = layer->FindFormItemByName(name, savedToo)) return item;
    if (workbook == nullptr) return nullptr;
    int position = 0;
    // Position 0 is the first scene and has no predecessor. The position drops by one with each
    // round, so the walk is bound to end.
    if (workbook->GetSceneIndex(page->Qry_Id(), position).Code() != 1 || position < 1) {
      return nullptr;
    }
    kDrawing* previous = workbook->Qry_SceneAt(position - 1);
    // The names are compared exactly, and two empty names count as equal, so neighbouring pages
    // without a formset name are searched as one form.
    if (previous == nullptr || previous->Qry_Property(kWrkBk::kPropNameInFormset) !=
                                   page->Qry_Property(kWrkBk::kPropNameInFormset)) {
      return nullptr;
    }
    page = previous;
  }
  return nullptr;
}

kShape* kDrawing::FindShapeByTag(std::wstring_view layerName, std::wstring_view text) {
  kLayer* layer = FindLayerByName(layerName);
  return layer != nullptr ? layer->FindShapeByTag(text) : nullptr;
}

void kDrawing::Qry_FormEntryItemsOfKind(const std::vector<const fw::RuntimeClass*>& classes,
                                        std::vector<kShape*>& out) {
  if (kLayer* layer = FindLayerByName(kFormEntryLayer)) layer->CollectOfClasses(classes, out);
}

// Appends to out without clearing it; CollectFormDiagramViews is the variant that starts from an
// empty list. The pointers still belong to the layer.
void kDrawing::Qry_FormDiagramViews(std::vector<kShape*>& out) {
  CollectNamedKind(FindLayerByName(kFormEntryLayer), "fiDrView", out,
                   [](const kShape&) { return true; });
}

void kDrawing::CollectFormDiagramViews(std::vector<kShape*>& out) {
  out.clear();
  Qry_FormDiagramViews(out);
}

std::vector<kShape*> kDrawing::Qry_FormDiagramViewList() {
  std::vector<kShape*> views;
  Qry_FormDiagramViews(views);
  return views;
}

void kDrawing::Qry_FormRichTexts(std::vector<kShape*>& out) {
  CollectNamedKind(FindLayerByName(kFormEntryLayer), "fiRichText", out,
                   [](const kShape&) { return true; });
}

void kDrawing::Qry_EvidenceLinksWithoutTarget(std::vector<kShape*>& out) {
  // Keeps the links whose target property is empty, that is, those that do not point to anything
  // yet.
  CollectNamedKind(FindLayerByName(kFormEntryLayer), "fiEvidLink", out, [](const kShape& link) {
    return link.Qry_Property(form_items::kPropEvidenceTarget).empty();
  });
}

void kDrawing::CreateEntryControls(std::vector<std::unique_ptr<fw::Object>>& out,
                                   kParentResources* resources) {
  kLayer* layer = FindLayerByName(kFormEntryLayer);
  if (layer == nullptr) return;
  std::vector<kShape*> items;
  // The items are listed first because CreateEntryControl receives the layer itself, and the loop
  // should not be iterating over its members meanwhile.
  CollectNamedKind(layer, "formItem", items, [](const kShape&) { return true; });
  for (kShape* item : items) {
    // Hidden items get no editor, and an item for which none is created is left out, so out holds
    // no null entries from here and may be shorter than the item list.
    if (!form_items::Qry_IsShown(*item)) continue;
    if (std::unique_ptr<fw::Object> editor =
            form_items::CreateEntryControl(*item, *layer, resources)) {
      out.push_back(std::move(editor));
    }
  }
}

// Returns the rows layer only when it has something to show and no member is a kFormLayout. Null
// therefore covers three cases: no layer, a layout present, or an empty extent.
kLayer* kDrawing::Form_QryRowsLayerWithoutLayout() {
  kLayer* rows = FindLayerByName(L"Form Rows");
  if (rows == nullptr) return nullptr;
  for (const auto& member : rows->Manager().Members()) {
    if (member->IsKindOf("kFormLayout")) return nullptr;
  }
  return IsRectEmpty(rows->Qry_ExtentRect(nullptr, 0)) ? nullptr : rows;
}

// The order matters: the undo history and the index's names are emptied first, then the script
// event runs, and only then are the form rows refreshed, so they see what the script changed. The
// broadcast follows the refresh, and the message to the frame comes last.
void kDrawing::Recalc(kParentResources& resources, bool postRefresh) {
  History().Clear();
  if (const std::shared_ptr<kFormIndex> index = Qry_FormIndex()) index->Names().clear();
  Ntfy_scriptEvent(kScriptFormRecalc, &resources);
  kWrkBk* workbook = resources.workbook;
  // Without a workbook the row refresh and the broadcast are skipped, but the script event has
  // already been raised and the frame can still be told.
  if (workbook != nullptr) {
    workbook->RefreshFormRows(resources.document);
    kBroadcastResources payload(nullptr, nullptr);
    payload.editorContext = resources.eventContext;
    payload.document = resources.document;
    workbook->Ntfy_broadcast(L"RECALC", std::wstring(), payload);
  }
  // The hook is optional, so it is tested before use; callers that refresh the frame themselves
  // pass false.
  if (postRefresh && DocumentHooks::Get().postToFrame != nullptr) {
    DocumentHooks::Get().postToFrame(resources.document, kMsgRefreshForDocument);
  }
}
