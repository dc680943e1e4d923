#include "attribedit/TextToolButtons.h"

#include <QAction>
#include <QToolBar>

#include <string>

#include "fw/core/StringTable.h"

void AddTextToolButtons(QToolBar& bar, const std::vector<TextToolButton>& buttons) {
  for (const TextToolButton& button : buttons) {
    if (button.id == 0) {
      bar.addSeparator();
      continue;
    }
    QAction* action = bar.addAction(QString::fromStdWString(button.text));
    action->setObjectName(QString::number(button.id));
    action->setCheckable(true);
    std::wstring tip = fw::StringTable::Load(button.id);
    if (const std::size_t at = tip.find(L'\n'); at != std::wstring::npos) tip = tip.substr(at + 1);
    action->setToolTip(QString::fromStdWString(tip.substr(0, 80)));
    QObject::connect(action, &QAction::triggered, &bar, [run = button.run] { run(); });
  }
}
