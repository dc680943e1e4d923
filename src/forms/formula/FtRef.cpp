// Reference terms: the value of another form item, found by its page and item ids.
#include "forms/formula/FtRef.h"

#include "forms/FormItem.h"
#include "forms/formula/FormulaCycle.h"
#include "forms/formula/FtFormula.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"

namespace {

// The page's "Form Entry" layer and its form item of the id.
formItem* FindOnPage(kDrawing* page, std::int32_t itemId, kLayer** layerOut) {
  // A null page is accepted, so callers pass on the result of FindSceneById without testing it.
  if (page == nullptr) return nullptr;
  kLayer* layer = page->FindLayerByName(L"Form Entry");
  if (layer == nullptr) return nullptr;
  kShape* shape = nullptr;
  if (!layer->Manager().Lookup(itemId, shape)) return nullptr;
  if (layerOut != nullptr) *layerOut = layer;
  return AsFormItem(shape);
}

}  // namespace

// Keeps the ids of the page and the item instead of pointers, and the other methods look the item
// up anew at each call. An item removed in the meantime is then simply not found.
int ftRef::Parse(const std::wstring& source, kParentResources* resources, formItem* item,
                 std::wstring& error) {
  text = source;
  // Zero marks an unresolved reference; Evaluate and RegisterDependent do nothing further with it.
  pageId = 0;
  itemId = 0;
  const std::size_t dot = source.find(L'.');
  // The first "." separates the item from the modifier: "A.text" gives "A" and "text". Without a
  // dot, substr up to npos takes the whole text.
  const std::wstring reference = source.substr(0, dot);
  modifier = dot == std::wstring::npos ? std::wstring() : source.substr(dot + 1);
  if (item != nullptr) {
    kDrawing* page = nullptr;
    formItem* found = nullptr;
    if (item->Qry_LinkedDravelinItem(reference, resources, page, found) != 0) {
      pageId = page->Qry_Id();
      itemId = found->Qry_Id();
      return 1;
    }
    // A row that does not exist yet: the term is dropped without a message.
    if (reference.find(L'[') != std::wstring::npos &&
        item->Qry_RowSelectedItemExists(reference, resources)) {
      return 0;
    }
  }
  error = L"Formula reference item \"" + reference + L"\" is not found in this dravelin";
  return 0;
}

formItem* ftRef::FindItem(kWrkBk& workbook) const {
  return FindOnPage(workbook.FindSceneById(pageId), itemId, nullptr);
}

int ftRef::Evaluate(kParentResources* resources, std::wstring& value) {
  value.clear();
  if (pageId == 0 || itemId == 0 || resources == nullptr || resources->workbook == nullptr) {
    return 0;
  }
  kDrawing* page = resources->workbook->FindSceneById(pageId);
  formItem* item = FindOnPage(page, itemId, nullptr);
  if (item == nullptr) return 0;
  // Tested before the value is asked for, so a formula that leads back to an item under evaluation
  // fails here instead of recursing.
  if (formula::IsBeingEvaluated(*item)) {
    formula::LogCycleOnce(*item, true);
    return 0;
  }
  // The item is read in the context of its own page: only the drawing differs from the caller's
  // resources.
  kParentResources itemResources;
  itemResources.document = resources->document;
  itemResources.workbook = resources->workbook;
  itemResources.layer = resources->layer;
  itemResources.drawing = page;
  value = item->Qry_ValueText(&itemResources, modifier);
  return 1;
}

void ftRef::RegisterDependent(kParentResources* resources, std::int32_t dependentId) {
  if (pageId == 0 || itemId == 0 || resources == nullptr || resources->workbook == nullptr ||
      resources->drawing == nullptr) {
    return;
  }
  // The dependent is identified by the page of the resources, which is the formula's page and not
  // the referenced item's. The recursion below therefore passes the resources on unchanged.
  const kDep dep{resources->drawing->Qry_Id(), dependentId};
  formItem* item = FindItem(*resources->workbook);
  if (item == nullptr) return;
  // The chain of references has come back to the dependent itself, so it is logged as a cycle and
  // not recorded.
  if (pageId == dep.pageId && itemId == dep.itemId) {
    formula::LogCycleOnce(*item, false);
    return;
  }
  // A record already there was walked on from before.
  if (!item->AddDependent(dep)) return;
  // Dependents are recorded through the whole chain: if A reads B and B reads C, A is recorded on
  // both.
  if (ftFormula* formula = item->CompiledFormula()) {
    formula->RegisterDependent(resources, dependentId);
  }
}

// Adds at most one issue: either the item is missing or it fails its own validation, which needs
// the layer it was found on.
int ftRef::CheckReferences(kWrkBk& workbook, std::vector<std::wstring>& issues) {
  kLayer* layer = nullptr;
  formItem* item = FindOnPage(workbook.FindSceneById(pageId), itemId, &layer);
  if (item == nullptr) {
    issues.emplace_back(L"unable to locate ref item");
    return 0;
  }
  std::wstring issue;
  if (item->Qry_ValidationIssue(*layer, issue) == 0) {
    issues.push_back(issue);
    return 0;
  }
  return 1;
}
