// Field exchange with the controls of a dialog.
#include "fw/ui/DataExchange.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QWidget>

#include "fw/core/CNumber.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/DialogControls.h"
#include "resources/StringIds.h"

namespace fw::ui {

// Moves values between a dialog's controls and the caller's variables: into the variables when
// saving_ is set, into the controls otherwise. The calls are meant to run one after another, each
// returning at once when Failed() holds, so the user sees one message and the focus stays on the
// first bad control. Variables saved before a failure keep their new values.
void DataExchange::Fail(unsigned id, unsigned messageId) {
  if (Failed()) return;
  failedControl_ = id;
  std::wstring text = fw::StringTable::Load(messageId);
  if (text.empty()) text = L"Please enter an integer.";
  fw::MessageBox::Show(text, fw::kMbOk | fw::kMbIconWarning);
  if (QWidget* item = dialog_.Item(id)) item->setFocus();
}

void DataExchange::Text(unsigned id, std::wstring& value) {
  if (Failed()) return;
  if (saving_)
    value = dialog_.GetItemText(id);
  else
    dialog_.SetItemText(id, value);
}

void DataExchange::Int(unsigned id, int& value) {
  if (Failed()) return;
  if (!saving_) {
    dialog_.SetItemText(id, std::to_wstring(value));
    return;
  }
  // Blanks around the number are allowed; the text ends at its first NUL, as the control holds it.
  if (const std::optional<int> parsed = ParseIntPadded(dialog_.GetItemText(id).c_str()))
    value = *parsed;
  else
    Fail(id, ids::strings::kParseIntPrompt);
}

void DataExchange::Check(unsigned id, int& value) {
  if (Failed()) return;
  if (saving_)
    value = dialog_.IsChecked(id);
  else
    dialog_.CheckItem(id, value);
}

void DataExchange::Radio(unsigned firstId, int& index) {
  if (Failed()) return;
  const DialogTemplate* tmpl = dialog_.Template();
  if (tmpl == nullptr) return;
  bool inGroup = false;
  int position = 0;
  // Stays -1 when no button of the group is checked; when loading, -1 matches no position and so
  // unchecks them all.
  if (saving_) index = -1;
  for (const DialogTemplate::Control& control : tmpl->controls) {
    // Positions follow the template's order, not the ids: the control firstId is 0, and counting
    // ends at the next control that has the group style or is no radio button. With the third
    // button checked, index becomes 2.
    if (!inGroup) {
      inGroup = control.id == firstId;
      if (!inGroup) continue;
    } else if (control.HasStyle(L"group") || !detail::IsRadio(dialog_.Item(control.id))) {
      break;
    }
    if (saving_ && dialog_.IsChecked(control.id) != 0) index = position;
    if (!saving_) dialog_.CheckItem(control.id, position == index ? 1 : 0);
    ++position;
  }
}

void DataExchange::ComboIndex(unsigned id, int& index) {
  if (Failed()) return;
  auto* combo = qobject_cast<QComboBox*>(dialog_.Item(id));
  // A missing control or one of another kind leaves index untouched.
  if (combo == nullptr) return;
  if (saving_)
    index = combo->currentIndex();
  else
    combo->setCurrentIndex(index);
}

void DataExchange::ListIndex(unsigned id, int& index) {
  if (Failed()) return;
  auto* list = qobject_cast<QListWidget*>(dialog_.Item(id));
  if (list == nullptr) return;
  // Qt uses -1 for no current row, both when read and when set.
  if (saving_)
    index = list->currentRow();
  else
    list->setCurrentRow(index);
}

}  // namespace fw::ui
