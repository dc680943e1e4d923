// The workbook's refresh of its form pages: rows, formulas and enable rules of the form items.
#include <atomic>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "model/DocumentHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "fw/core/RuntimeClass.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/RectOps.h"

namespace {

// The number of row helpers a form page holds.
constexpr std::uint16_t kPropRowHelperCount = 1017;

// Whether any layer of the page holds a form layout shape.
// The form items of the page's "Form Entry" layer, in member order, with the resources the items
// are handed; no items without the layer.
struct FormEntry {
  // Holds borrowed pointers only, valid while the page and its members exist. RefreshFormRows
  // therefore builds a new one for each page in each pass and keeps none.
  kParentResources resources;
  std::vector<kShape*> items;
};

FormEntry FormEntryOf(kCaseDocument* document, kWrkBk& workbook, kDrawing& page) {
  FormEntry entry;
  entry.resources.document = document;
  entry.resources.workbook = &workbook;
  entry.resources.drawing = &page;
  // May be null; the resources then still name the document, workbook and drawing, and the item
  // list stays empty.
  entry.resources.layer = page.FindLayerByName(L"Form Entry");
  const fw::RuntimeClass* itemClass = fw::FindRuntimeClass("formItem");
  if (entry.resources.layer != nullptr && itemClass != nullptr) {
    for (const auto& member : entry.resources.layer->Manager().Members()) {
      if (member->IsKindOf(*itemClass)) entry.items.push_back(member.get());
    }
  }
  return entry;
}

void RefreshRows(kDrawing& page) {
  if (page.Form_QryRowsLayerWithoutLayout() != nullptr) {
    kFormHelper& helper = page.GetFormHelper();
    // Must come before the count is taken, so that newly made helpers are numbered too.
    helper.EnsureRowHelpers();
    auto& rows = helper.RowHelpers();
    const auto count = static_cast<std::int32_t>(rows.size());
    for (std::int32_t i = 0; i < count; ++i) {
      // An empty slot is skipped but keeps its index: with three slots and the middle one empty,
      // rows 0 and 2 are renumbered with a count of 3, and 3 is stored on the page.
      if (rows[static_cast<std::size_t>(i)])
        rows[static_cast<std::size_t>(i)]->Renumber(page, i, count);
    }
    page.SetPropertyInt(kPropRowHelperCount, count);
  } else if (kLayer* entry = page.FindLayerByName(L"Form Entry")) {
    entry->LayoutFormRows();
  }
}

}  // namespace

// Works in four passes over all form pages, and each pass finishes before the next starts. No item
// is notified while a later page still has unprepared formulas, and no enable rule is applied
// before every page has registered its dependencies. Merging the loops would lose that order.
void kWrkBk::RefreshFormRows(kCaseDocument* document) {
  if (document == nullptr || DocumentHooks::Get().docType == nullptr ||
      DocumentHooks::Get().docType(document) != kDocTypeCase) {
    return;
  }
  // The ids are taken once and each pass looks its pages up again, so a page that is gone by then
  // is skipped and no stale pointer is used.
  const std::vector<std::int32_t> ids = Qry_FormSceneIds();
  for (const std::int32_t id : ids) {
    kDrawing* page = FindSceneById(id);
    if (page == nullptr) continue;
    RefreshRows(*page);
    FormEntry entry = FormEntryOf(document, *this, *page);
    for (kShape* item : entry.items) {
      std::wstring error;
      // The result and error text are dropped on purpose of the loop: one formula that cannot be
      // prepared does not keep the remaining items from being refreshed.
      static_cast<void>(form_items::PrepareFormula(*item, entry.resources, error));
    }
  }
  for (const std::int32_t id : ids) {
    kDrawing* page = FindSceneById(id);
    if (page == nullptr) continue;
    FormEntry entry = FormEntryOf(document, *this, *page);
    for (kShape* item : entry.items) form_items::NotifyFormula(*item, entry.resources);
  }
  for (const std::int32_t id : ids) {
    kDrawing* page = FindSceneById(id);
    if (page == nullptr) continue;
    page->Form_RegisterRuleDeps(document, *this);
  }
  for (const std::int32_t id : ids) {
    kDrawing* page = FindSceneById(id);
    if (page == nullptr) continue;
    FormEntry entry = FormEntryOf(document, *this, *page);
    for (kShape* item : entry.items) form_items::ApplyEnableRule(*item, entry.resources);
  }
}

// The first '#' becomes the page's number plus the offset, the second the page count of its
// numbering section; further ones stay as they are. With five pages, a restart on the third and
// the fourth asked for, "Page # of #" gives "Page 2 of 3", or "Page 12 of 3" with offset 10. A
// page that is not found or not printed counts as position 0.
std::wstring kWrkBk::Qry_PageNumberText(std::int32_t pageId, std::wstring_view text,
                                        int offset) const {
  constexpr std::uint32_t kRestartNumbering = 0x40;
  long long counter = 0;
  long long position = 0;
  bool met = false;
  for (const auto& member : scenes_.Members()) {
    const auto* page = dynamic_cast<const kDrawing*>(member.get());
    // Skipped before the restart flag is read, so a restart set on a page that is not printed has
    // no effect.
    if (page == nullptr || page->Qry_SceneKind() != kDrawing::kKindForm ||
        page->Qry_Flag(kShape::kFlagWordMain, kShape::kFlagSuppressPrint) != 0) {
      continue;
    }
    if (page->Qry_Flag(2, kRestartNumbering) != 0) {
      // The next section begins here, so counter already holds the size of the wanted page's
      // section. Until then the loop runs on past the page to count the rest.
      if (met) break;
      counter = 1;
    } else {
      ++counter;
    }
    if (page->Qry_Id() == pageId) {
      met = true;
      position = counter;
    }
  }
  std::wstring pattern(text);
  // Text without a placeholder gets the number at its end: "Page" becomes "Page 2".
  if (pattern.find(L'#') == std::wstring::npos) pattern += L" #";
  std::wstring out;
  int placeholders = 0;
  for (const wchar_t ch : pattern) {
    if (ch != L'#' || placeholders >= 2) {
      out += ch;
      continue;
    }
    out += std::to_wstring(placeholders == 0 ? offset + position : counter);
    ++placeholders;
  }
  return out;
}
