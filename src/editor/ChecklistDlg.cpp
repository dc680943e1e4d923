// The check-list dialog: the list box becomes a list of check boxes, filled from the caller's
// texts; OK hands back the ticked ones.
#include "editor/ChecklistDlg.h"

#include <QListWidget>
#include <QListWidgetItem>

#include "fw/ui/DataExchange.h"
#include "fw/ui/WindowMessages.h"
#include "resources/DialogIds.h"

namespace msg = fw::ui::msg;

// The caller's vector is bound by reference, not copied: OnInitDialog reads it and OnOK rewrites
// it, so it is both input and result.
kChecklistDlg::kChecklistDlg(std::vector<std::wstring>& texts, fw::ui::Window* parent)
    : fw::ui::Dialog(ids::dialogs::kChecklist, parent), texts_(texts) {}

kChecklistDlg::~kChecklistDlg() = default;

void kChecklistDlg::DoDataExchange(fw::ui::DataExchange& exchange) {
  fw::ui::Dialog::DoDataExchange(exchange);
  exchange.Text(kPromptId, m_strPrompt);
}

bool kChecklistDlg::OnInitDialog() {
  const bool focus = fw::ui::Dialog::OnInitDialog();
  auto* list = qobject_cast<QListWidget*>(Item(kListId));
  if (list == nullptr) return focus;
  // Switched off before filling, so that rows keep the order of texts_; OnOK walks the rows and
  // relies on it.
  list->setSortingEnabled(false);
  list->clear();
  for (const std::wstring& text : texts_) {
    auto* line = new QListWidgetItem(QString::fromStdWString(text), list);
    line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
    // Qt draws no box for an item that has no check state, so the flag alone would not be enough.
    line->setCheckState(Qt::Unchecked);
  }
  return focus;
}

void kChecklistDlg::CheckAll(bool checked) {
  auto* list = qobject_cast<QListWidget*>(Item(kListId));
  if (list == nullptr) return;
  for (int row = 0; row < list->count(); ++row) {
    list->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
}

void kChecklistDlg::OnOK() {
  const auto* list = qobject_cast<QListWidget*>(Item(kListId));
  // UpdateData(true) runs DoDataExchange; when it refuses, the dialog stays open and the caller's
  // list is untouched.
  if (list == nullptr || !UpdateData(true)) return;
  // The rows hold their own copies of the texts, so the vector can be emptied first: A, B, C with
  // A and C ticked becomes A, C.
  texts_.clear();
  for (int row = 0; row < list->count(); ++row) {
    const QListWidgetItem* line = list->item(row);
    if (line->checkState() == Qt::Checked) texts_.push_back(line->text().toStdWString());
  }
  EndDialog(kIdOk);
}

std::intptr_t kChecklistDlg::WindowProc(unsigned message, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
  if (message == msg::kCommand) {
    const unsigned id = msg::LowWord(wParam);
    if (id == kSelectAllId || id == kSelectNoneId) {
      CheckAll(id == kSelectAllId);
      return 1;
    }
  }
  return fw::ui::Dialog::WindowProc(message, wParam, lParam);
}
