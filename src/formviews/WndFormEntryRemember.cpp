// The form entry window's remembered rows: a band row group stored to or restored from its
// remember file (1791, 1792), and one tagged keyed row stored or restored (1804, 1805), each
// after its question. A file that cannot be written or read is reported; the form stays.
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiFormRow.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "formviews/WndFormEntry.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "model/cmd/EditorServices.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "resources/StringIds.h"

namespace {

constexpr unsigned kAskFlags = fw::kMbYesNo | fw::kMbIconQuestion;
constexpr unsigned kErrorFlags = fw::kMbIconError;

// How many band rows of the page hold a value.
int FilledBands(kDrawing& page, kFormHelper& helper, kParentResources* resources) {
  std::vector<kFormRowHelper*> bands;
  helper.AppendRowHelpers(bands);
  int filled = 0;
  // Qry_RowIsEmpty answers 0 for a row that holds a value, so the count rises on 0.
  for (const kFormRowHelper* band : bands)
    if (band->Qry_RowIsEmpty(page, resources) == 0) ++filled;
  return filled;
}

}  // namespace

// ---- Band row groups ----

std::intptr_t kWndFormEntry::OnRememberRows(std::uintptr_t index) {
  FlushActivation();
  const feItem* button = EditorAt(static_cast<int>(index));
  if (button == nullptr || document_ == nullptr || m_pDrawing == nullptr) return 0;
  const std::wstring group = button->GetItemProperty(formItem::kPropRememberGroup);
  // A button without a group name does nothing and shows no message.
  if (group.empty()) return 0;
  kFormHelper& helper = m_pDrawing->GetFormHelper();
  std::unique_ptr<kParentResources> resources = Context().MakeParentResources();
  // The question follows the page: with two filled bands it asks about remembering the group, with
  // none about erasing it. A Yes leads to the same store call in both cases.
  const unsigned question = FilledBands(*m_pDrawing, helper, resources.get()) > 0
                                ? ids::strings::kFormRowGroupRemember
                                : ids::strings::kFormRowGroupErase;
  if (MessageText(fw::StringTable::LoadFormat(question, {group}), kAskFlags) != fw::kIdYes)
    return 0;
  std::wstring error;
  // The true argument stores. Storing does not go through RebuildAround, so the editors stay as
  // they are.
  if (!helper.RememberRows(resources.get(), group, true, &error)) MessageText(error, kErrorFlags);
  return 0;
}

std::intptr_t kWndFormEntry::OnLoadRememberedRows(std::uintptr_t index) {
  FlushActivation();
  const feItem* button = EditorAt(static_cast<int>(index));
  if (button == nullptr || document_ == nullptr || m_pDrawing == nullptr) return 0;
  const std::wstring group = button->GetItemProperty(formItem::kPropRememberGroup);
  if (group.empty()) return 0;
  kFormHelper& helper = m_pDrawing->GetFormHelper();
  std::unique_ptr<kParentResources> resources = Context().MakeParentResources();
  // The question comes up only when at least one band holds a value that the restore would
  // replace; with no filled band the restore goes ahead unasked.
  if (FilledBands(*m_pDrawing, helper, resources.get()) > 0 &&
      MessageText(fw::StringTable::LoadFormat(ids::strings::kFormRowGroupReplace, {group}),
                  kAskFlags) != fw::kIdYes)
    return 0;
  if (resources == nullptr) return 0;
  std::wstring error;
  bool restored = true;
  // The outcome is kept outside the lambda, so a failure is shown only after RebuildAround has
  // created the editors again, not while the form has none.
  RebuildAround([&] { restored = helper.RememberRows(resources.get(), group, false, &error); },
                false);
  if (!restored) MessageText(error, kErrorFlags);
  return 0;
}

// ---- One tagged row ----

std::intptr_t kWndFormEntry::OnRowRemember(std::uintptr_t index) {
  RememberRowContent(static_cast<int>(index), true);
  return 0;
}

std::intptr_t kWndFormEntry::OnRowRestore(std::uintptr_t index) {
  RememberRowContent(static_cast<int>(index), false);
  return 0;
}

// Both directions share the checks and the question and part only at the file access. A missing
// editor, tag, row or path ends the call silently; a failed save or load is reported at the end.
void kWndFormEntry::RememberRowContent(int index, bool store) {
  FlushActivation();
  const feItem* button = EditorAt(index);
  if (button == nullptr || document_ == nullptr || m_pDrawing == nullptr) return;
  // These resources live on the stack. The lambda below may use them by reference because
  // RebuildAround runs it before returning.
  kParentResources resources;
  resources.document = document_;
  resources.workbook = Qry_Workbook();
  resources.drawing = m_pDrawing;
  resources.eventContext = &Context();
  const std::wstring tag = button->GetItemProperty(fiBtn::kPropBtnRowTag);
  if (tag.empty()) return;
  // The tag may name an item that is not a form row; the cast then gives null and nothing happens.
  auto* row = dynamic_cast<fiFormRow*>(m_pDrawing->FindFormEntryItemByName(tag, &resources, true));
  if (row == nullptr) return;
  const std::wstring path = row->Qry_RememberFilePath(&resources);
  if (path.empty()) return;
  const std::wstring question = row->Qry_RememberQuestion(&resources, store);
  // An empty question means there is nothing to confirm. Otherwise the row is highlighted while
  // the question is open, and only Yes goes on.
  if (!question.empty() &&
      !AskAboutRow(*row, [&question](unsigned flags) { return MessageText(question, flags); }))
    return;

  // The scope starts after the question, so the wait cursor covers the file work and not the time
  // the user takes to answer.
  const WaitCursorScope wait;
  std::wstring error;
  bool done = true;
  if (store) {
    done = row->RememberSave(path, &resources, &error);
  } else {
    RebuildAround(
        [&] {
          done = row->RememberLoad(path, &resources, &error);
          // A failed load skips the recalculation and the broadcast, but RebuildAround still
          // creates the editors again.
          if (!done) return;
          // The recalculation runs first, so FORMROW_POSTLOAD goes out when the calculated values
          // already match the loaded row.
          m_pDrawing->Recalc(resources, false);
          kBroadcastResources payload(nullptr, nullptr);
          payload.editorContext = &Context();
          payload.document = document_;
          payload.workbook = resources.workbook;
          m_pDrawing->Ntfy_broadcast(L"FORMROW_POSTLOAD", std::wstring(), &payload);
        },
        false);
  }
  if (!done) MessageText(error, kErrorFlags);
}
