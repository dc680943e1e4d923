// The editor of combo boxes: its code-list combo control, prepared with the item's value and
// list for every opening, and the value sent back as the combo's SETTEXT command.
#include <QWidget>
#include <memory>
#include <string>

#include "forms/FormItem.h"
#include "forms/items/fiCombo.h"
#include "formviews/FormCtrlCombo.h"
#include "formviews/FormEditors.h"
#include "formviews/WndFormEntry.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EditorServices.h"
#include "model/drawing/Drawing.h"

namespace {

namespace msg = fw::ui::msg;

std::intptr_t Self(feItem& item) { return fw::ui::PassBorrowed(&item); }

}  // namespace

fvCombo::~fvCombo() = default;

void fvCombo::DestroyControl() { combo_.reset(); }

void fvCombo::PrepareEdit(fw::Rect& rect, int& extraHeight) {
  kWndFormEntry* window = EntryWindowOf(*this);
  kDrawing* drawing = Drawing();
  if (window == nullptr || drawing == nullptr || GetFormItem() == nullptr) return;
  const std::wstring table = GetItemProperty(formItem::kPropEditTable);
  if (table != listName) {
    DestroyControl();
    listName = table;
  }
  shortList = GetItemProperty(fiCombo::kPropComboShortList);
  if (combo_ && !shortList.empty()) combo_->ResetToShortList();
  ComputeEditorFont(*this, *window, *drawing, rect);
  if (!combo_) {
    kFormCtrlCombo::Modes modes;
    modes.display = showMode;
    modes.completion = completeMode;
    modes.output = displayMode;
    modes.restricted = limitToList;
    combo_ = std::make_unique<kFormCtrlCombo>(*window, modes, shortList,
                                              static_cast<unsigned>(window->TakeControlId()));
  }
  valueCode = GetItemProperty(formItem::kPropComboValueCode);
  valueText = GetItemProperty(formItem::kPropComboValueText);
  suggestion = GetItemProperty(fiCombo::kPropComboSuggestion);
  suggestion = suggestion.substr(0, suggestion.find(L'|'));
  combo_->Prepare(*this, rect, extraHeight);
}

void fvCombo::BeginEdit(const fw::Rect& rect, const fw::Point* click) {
  if (!combo_ || EntryWindowOf(*this) == nullptr || GetFormItem() == nullptr) return;
  open_ = true;
  openedCode_ = valueCode;
  openedText_ = valueText;
  combo_->ShowCombo(*this, rect, click, false);
}

void fvCombo::PostValue(bool final) { SendEditorText(*this, final, valueCode, valueText); }

void fvCombo::EndEdit() {
  if (!combo_) return;
  if (combo_->IsActive() && combo_->IsCheckDialogOpen() != 0) return;
  if (combo_->IsBoundTo(*this)) combo_->HideCombo();
  if (!open_) return;
  open_ = false;
  // Passing through a combo changes nothing: no step, and the case stays as it was.
  if (valueCode == openedCode_ && valueText == openedText_) return;
  PostValue(true);
  // A value outside the list is only signalled.
  if (limitToList && valueCode.empty() && !valueText.empty()) EditorServices::Get().MessageBeep();
}

bool fvCombo::IsActive() const { return combo_ && combo_->IsBoundTo(*this) && combo_->IsActive(); }

void fvCombo::Relocate() {
  kWndFormEntry* window = EntryWindowOf(*this);
  if (window == nullptr || !IsActive()) return;
  window->SendMessage(msg::kFormDeactivateEditor, static_cast<std::uintptr_t>(Index()),
                      Self(*this));
  window->PostMessage(msg::kFormActivateEditor, static_cast<std::uintptr_t>(Index()), 0);
}

void fvCombo::OnScrolled(int dy) {
  kWndFormEntry* window = EntryWindowOf(*this);
  if (window == nullptr || !IsActive() || !combo_->IsVisible()) return;
  const QRect place = combo_->Widget()->geometry();
  const fw::Rect client = window->ClientRect();
  if (place.top() >= 0 && place.top() + place.height() <= client.bottom) {
    combo_->MoveList(dy);
    return;
  }
  window->SendMessage(msg::kFormDeactivateEditor, static_cast<std::uintptr_t>(Index()),
                      Self(*this));
}

bool fvCombo::CanEditCommand(unsigned commandId) const {
  return IsActive() && EditCommandApplies(*combo_, commandId);
}
