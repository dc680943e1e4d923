// The case document's validation findings: the visible forms' "Form Entry" items (without the
// items of empty dynamic rows after the first), then the photos' metadata forms; the validation
// source answers instead while one is set.
#include "document/validation/DocValidation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "document/ValidationItem.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"

namespace {

// Collects validation findings by walking the forms of the workbook and then asking the
// attachments for their photo messages. Each form gets its own resources, which serve both the
// test for empty rows and the validation of its items. Findings are appended to the caller's list
// in the order they are met, and the form findings carry the ids needed to locate the item.
constexpr const wchar_t* kEntryLayer = L"Form Entry";
constexpr std::uint16_t kPropValidationRule = 1114;
constexpr std::uint32_t kFlagHidden = kDrawing::kFlagHideInFormEditor;

// The ids of the items of every empty dynamic row but the first.
std::vector<std::uint32_t> EmptyRowItems(kDrawing& form, kParentResources& resources) {
  std::vector<std::uint32_t> excluded;
  // A form without this layer has no rows to leave out, so the helper is not touched.
  if (form.Form_QryRowsLayerWithoutLayout() == nullptr) return excluded;
  kFormHelper& helper = form.GetFormHelper();
  // The row helpers are built on first need and reused when the list is already filled.
  if (helper.Qry_HasFormRows() && helper.RowHelpers().empty()) helper.BuildRowHelpers();
  const auto& rows = helper.RowHelpers();
  // Starting at 1 keeps the first row's items under validation even when that row is empty. With
  // three empty rows, only the items of the second and third are excluded.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i]->Qry_RowIsEmpty(form, &resources) != 0) {
      excluded.insert(excluded.end(), rows[i]->entryIds.begin(), rows[i]->entryIds.end());
    }
  }
  return excluded;
}

}  // namespace

bool document::DocValidation::CollectValidationItems(int mask, CDravelinDoc::ValidationItems& out) {
  // The source is asked before the workbook is looked up, so it also answers for a case that has
  // none.
  if (state_.m_validationSource) {
    state_.m_validationSource(mask, out);
    return true;
  }
  kWrkBk* workbook = doc_.GetWorkbook();
  if (workbook == nullptr) return false;
  const bool essentialOnly = mask == CDravelinDoc::kValidateEssential;
  for (const std::int32_t id : workbook->Qry_FormSceneIds()) {
    kDrawing* form = workbook->FindSceneById(id);
    if (form == nullptr || form->Qry_Flag(1, kFlagHidden) != 0) continue;
    kLayer* entry = form->FindLayerByName(kEntryLayer);
    if (entry == nullptr) continue;
    kParentResources resources;
    resources.document = &doc_;
    resources.workbook = workbook;
    resources.drawing = form;
    const std::vector<std::uint32_t> excluded = EmptyRowItems(*form, resources);
    // The items are gathered before the first one is validated, so Validate never runs inside the
    // loop over the layer's members. The pointers are borrowed from the layer and must stay valid
    // until the second loop ends.
    std::vector<kShape*> items;
    for (const auto& member : entry->Manager().Members()) {
      if (member == nullptr || !member->IsKindOf("formItem")) continue;
      const auto itemId = static_cast<std::uint32_t>(member->Qry_Id());
      if (std::find(excluded.begin(), excluded.end(), itemId) != excluded.end()) continue;
      items.push_back(member.get());
    }
    for (kShape* item : items) {
      // With the essential mask an item of rule 63 is skipped and one of rule 64 is validated.
      if (essentialOnly &&
          item->Qry_PropertyInt(kPropValidationRule) < CDravelinDoc::kValidateEssential) {
        continue;
      }
      std::wstring message;
      // A nonzero result means the item passed. A failure without a message gives no finding
      // either, since there would be nothing to show.
      if (form_items::Validate(*item, &resources, message) != 0 || message.empty()) continue;
      auto finding = std::make_unique<kValidationItem>();
      finding->sceneId = static_cast<std::uint32_t>(form->Qry_Id());
      // The path runs from the layer to the item, while the form itself is named by sceneId.
      finding->idPath = {static_cast<std::uint32_t>(entry->Qry_Id()),
                         static_cast<std::uint32_t>(item->Qry_Id())};
      finding->message = std::move(message);
      out.push_back(std::move(finding));
    }
  }
  // The mask is passed on, so the attachments apply it to their own forms.
  std::vector<std::wstring> photoMessages;
  doc_.Attachments().CollectMetadataValidationItems(&doc_, mask, photoMessages);
  for (std::wstring& message : photoMessages) {
    auto finding = std::make_unique<kValidationItem>();
    finding->message = std::move(message);
    out.push_back(std::move(finding));
  }
  return true;
}
