// The message box of a GUI run: a QMessageBox laid out from the platform's message-box flags.
#include "fw/ui/MessageDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QString>
#include <QThread>
#include <utility>
#include <vector>

#include "fw/core/MessageBox.h"

namespace fw::ui {
namespace {

struct ButtonSpec {
  int id;
  const char* text;
};

// The button sets of the flags' low nibble, left to right.
const std::vector<std::vector<ButtonSpec>>& ButtonSets() {
  static const std::vector<std::vector<ButtonSpec>> kSets = {
      {{kIdOk, "OK"}},
      {{kIdOk, "OK"}, {kIdCancel, "Cancel"}},
      {{kIdAbort, "&Abort"}, {kIdRetry, "&Retry"}, {kIdIgnore, "&Ignore"}},
      {{kIdYes, "&Yes"}, {kIdNo, "&No"}, {kIdCancel, "Cancel"}},
      {{kIdYes, "&Yes"}, {kIdNo, "&No"}},
      {{kIdRetry, "&Retry"}, {kIdCancel, "Cancel"}},
      {{kIdCancel, "Cancel"}, {kIdTryAgain, "&Try Again"}, {kIdContinue, "&Continue"}},
  };
  return kSets;
}

const std::vector<ButtonSpec>& ButtonsOf(unsigned flags) {
  const auto& sets = ButtonSets();
  const unsigned type = flags & 0xF;
  return type < sets.size() ? sets[type] : sets[0];
}

QMessageBox::Icon IconOf(unsigned flags) {
  switch (flags & 0xF0) {
    case kMbIconError: return QMessageBox::Critical;
    case kMbIconQuestion: return QMessageBox::Question;
    case kMbIconWarning: return QMessageBox::Warning;
    case kMbIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Adds the buttons; answers them in set order. Every button keeps the same role so the box lays
// them out in set order; only a Cancel button (or a lone OK) closes the box with Escape.
std::vector<std::pair<QAbstractButton*, int>> AddButtons(QMessageBox& box, unsigned flags) {
  std::vector<std::pair<QAbstractButton*, int>> buttons;
  for (const ButtonSpec& entry : ButtonsOf(flags)) {
    QPushButton* button = box.addButton(QString::fromUtf8(entry.text), QMessageBox::ActionRole);
    buttons.emplace_back(button, entry.id);
    if (entry.id == kIdCancel) box.setEscapeButton(button);
  }
  if (buttons.size() == 1) box.setEscapeButton(buttons.front().first);
  const size_t defaultIndex = (flags & 0xF00) >> 8;
  auto* defaultButton = static_cast<QPushButton*>(
      buttons[defaultIndex < buttons.size() ? defaultIndex : 0].first);
  box.setDefaultButton(defaultButton);
  return buttons;
}

int ShowOnGuiThread(const std::wstring& text, unsigned flags, const std::wstring& title) {
  QMessageBox box;
  box.setWindowTitle(QString::fromStdWString(title));
  box.setText(QString::fromStdWString(text));
  box.setIcon(IconOf(flags));
  const auto buttons = AddButtons(box, flags);
  box.exec();
  for (const auto& [button, id] : buttons)
    if (box.clickedButton() == button) return id;
  return fw::MessageBox::DefaultAnswer(flags);
}

}  // namespace

int MessageDialog::Show(const std::wstring& text, unsigned flags, const std::wstring& title) {
  QCoreApplication* app = QApplication::instance();
  if (app == nullptr) return fw::MessageBox::DefaultAnswer(flags);
  if (QThread::currentThread() == app->thread()) return ShowOnGuiThread(text, flags, title);
  int answer = fw::MessageBox::DefaultAnswer(flags);
  QMetaObject::invokeMethod(
      app, [&] { return ShowOnGuiThread(text, flags, title); }, Qt::BlockingQueuedConnection,
      &answer);
  return answer;
}

void MessageDialog::Install(const std::wstring& title) {
  fw::MessageBox::SetHandler(
      [title](const std::wstring& text, unsigned flags) { return Show(text, flags, title); });
}

}  // namespace fw::ui
