// The command prompt's data exchange with its two edits.
#include "editor/CommandDlg.h"

#include <QString>
#include <QWidget>

#include "fw/ui/DataExchange.h"
#include "resources/DialogIds.h"

kCommandDlg::kCommandDlg(fw::ui::Window* parent) : fw::ui::Dialog(ids::dialogs::kCommand, parent) {}

kCommandDlg::~kCommandDlg() = default;

void kCommandDlg::DoDataExchange(fw::ui::DataExchange& exchange) {
  fw::ui::Dialog::DoDataExchange(exchange);
  exchange.Text(kPromptId, m_strPrompt);
  exchange.Text(kCommandId, m_strCommand);
}

bool kCommandDlg::OnInitDialog() {
  const bool focus = fw::ui::Dialog::OnInitDialog();
  if (!m_strPrompt.empty() && Widget() != nullptr) {
    Widget()->setWindowTitle(QString::fromStdWString(m_strPrompt));
  }
  // Typing goes to the command, not to the read-only prompt.
  if (QWidget* edit = Item(kCommandId)) {
    edit->setFocus();
    return false;
  }
  return focus;
}
