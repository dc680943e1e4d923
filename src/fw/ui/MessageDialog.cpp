// The message box of a GUI run: a QMessageBox laid out from the platform's message-box flags, or
// from a task description.
#include "fw/ui/MessageDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QStyle>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>
#include <vector>

#include "fw/core/MessageBox.h"

namespace fw::ui {
namespace {

std::atomic<bool> gTaskFormInstalled{false};

// The button sets of the flags' low nibble, left to right.
const std::vector<std::vector<int>>& ButtonSets() {
  static const std::vector<std::vector<int>> kSets = {
      {kIdOk},
      {kIdOk, kIdCancel},
      {kIdAbort, kIdRetry, kIdIgnore},
      {kIdYes, kIdNo, kIdCancel},
      {kIdYes, kIdNo},
      {kIdRetry, kIdCancel},
      {kIdCancel, kIdTryAgain, kIdContinue},
  };
  return kSets;
}

const std::vector<int>& ButtonsOf(unsigned flags) {
  const auto& sets = ButtonSets();
  const unsigned type = flags & 0xF;
  return type < sets.size() ? sets[type] : sets[0];
}

QString ButtonText(int id) {
  switch (id) {
    case kIdOk:
      return QStringLiteral("OK");
    case kIdCancel:
      return QStringLiteral("Cancel");
    case kIdAbort:
      return QStringLiteral("&Abort");
    case kIdRetry:
      return QStringLiteral("&Retry");
    case kIdIgnore:
      return QStringLiteral("&Ignore");
    case kIdYes:
      return QStringLiteral("&Yes");
    case kIdNo:
      return QStringLiteral("&No");
    case kIdTryAgain:
      return QStringLiteral("&Try Again");
    case kIdContinue:
      return QStringLiteral("&Continue");
    default:
      return QString::number(id);
  }
}

QMessageBox::Icon IconOf(unsigned flags) {
  switch (flags & 0xF0) {
    case kMbIconError:
      return QMessageBox::Critical;
    case kMbIconQuestion:
      return QMessageBox::Question;
    case kMbIconWarning:
      return QMessageBox::Warning;
    case kMbIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// The style's shield, or a drawn one for styles without it.
QPixmap ShieldPixmap(const QMessageBox& box) {
  QStyle* style = box.style();
  const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  const QIcon icon = style->standardIcon(QStyle::SP_VistaShield, nullptr, &box);
  if (!icon.isNull()) return icon.pixmap(size, size);
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  QPainterPath shield;
  shield.moveTo(s * 0.5, s * 0.05);
  shield.lineTo(s * 0.9, s * 0.2);
  shield.cubicTo(s * 0.9, s * 0.6, s * 0.7, s * 0.85, s * 0.5, s * 0.95);
  shield.cubicTo(s * 0.3, s * 0.85, s * 0.1, s * 0.6, s * 0.1, s * 0.2);
  shield.closeSubpath();
  painter.fillPath(shield, QColor(0x2B, 0x5B, 0xB8));
  painter.setPen(QColor(0x1A, 0x3A, 0x7A));
  painter.drawPath(shield);
  return pixmap;
}

void SetTaskIcon(QMessageBox& box, MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kWarning:
      return box.setIcon(QMessageBox::Warning);
    case MessageIcon::kError:
      return box.setIcon(QMessageBox::Critical);
    case MessageIcon::kInformation:
      return box.setIcon(QMessageBox::Information);
    case MessageIcon::kQuestion:
      return box.setIcon(QMessageBox::Question);
    case MessageIcon::kShield:
      return box.setIconPixmap(ShieldPixmap(box));
  }
}

// Adds the buttons; answers them in the given order. Every button keeps the same role so the
// box lays them out in that order; only a Cancel button (or a lone button) closes the box with
// Escape.
std::vector<std::pair<QAbstractButton*, int>> AddButtons(QMessageBox& box,
                                                         const std::vector<int>& ids,
                                                         std::size_t defaultIndex) {
  std::vector<std::pair<QAbstractButton*, int>> buttons;
  for (int id : ids) {
    QPushButton* button = box.addButton(ButtonText(id), QMessageBox::ActionRole);
    buttons.emplace_back(button, id);
    if (id == kIdCancel) box.setEscapeButton(button);
  }
  if (buttons.empty()) return buttons;
  if (buttons.size() == 1) box.setEscapeButton(buttons.front().first);
  auto* defaultButton =
      static_cast<QPushButton*>(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].first);
  box.setDefaultButton(defaultButton);
  return buttons;
}

// Runs the box modally; the id of the button that closed it, else fallback.
int RunBox(QMessageBox& box, const std::vector<std::pair<QAbstractButton*, int>>& buttons,
           int fallback) {
  box.exec();
  for (const auto& [button, id] : buttons)
    if (box.clickedButton() == button) return id;
  return fallback;
}

int ShowOnGuiThread(const std::wstring& text, unsigned flags, const std::wstring& title) {
  QMessageBox box;
  box.setWindowTitle(QString::fromStdWString(title));
  box.setText(QString::fromStdWString(text));
  box.setIcon(IconOf(flags));
  const auto buttons = AddButtons(box, ButtonsOf(flags), (flags & 0xF00) >> 8);
  return RunBox(box, buttons, fw::MessageBox::DefaultAnswer(flags));
}

// Rows under the box's own: the toggle with the expanded information, then the footer.
void AddTaskDetails(QMessageBox& box, const MessageTask& task) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const int columns = std::max(1, grid->columnCount());
  if (!task.expandedInformation.empty()) {
    const QString collapsed = QString::fromStdWString(task.collapsedText);
    const QString expanded = QString::fromStdWString(task.expandedText);
    auto* toggle = new QPushButton(collapsed, &box);
    toggle->setObjectName(QStringLiteral("expandedToggle"));
    toggle->setAutoDefault(false);
    toggle->setFlat(true);
    auto* details = new QLabel(QString::fromStdWString(task.expandedInformation), &box);
    details->setObjectName(QStringLiteral("expandedInformation"));
    details->setWordWrap(true);
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details->hide();
    QObject::connect(toggle, &QPushButton::clicked, details,
                     [toggle, details, collapsed, expanded] {
                       details->setVisible(!details->isVisible());
                       toggle->setText(details->isVisible() ? expanded : collapsed);
                     });
    const int row = grid->rowCount();
    grid->addWidget(toggle, row, 0, 1, columns, Qt::AlignLeft);
    grid->addWidget(details, row + 1, 0, 1, columns);
  }
  if (!task.footer.empty()) {
    auto* footer = new QLabel(QString::fromStdWString(task.footer), &box);
    footer->setObjectName(QStringLiteral("footer"));
    footer->setWordWrap(true);
    grid->addWidget(footer, grid->rowCount(), 0, 1, columns);
  }
}

int ShowTaskOnGuiThread(const MessageTask& task) {
  QMessageBox box;
  box.setWindowTitle(QString::fromStdWString(task.title));
  box.setText(QString::fromStdWString(task.text));
  SetTaskIcon(box, task.icon);
  AddTaskDetails(box, task);
  const std::vector<int> ids = task.buttons.empty() ? std::vector<int>{kIdOk} : task.buttons;
  const auto buttons = AddButtons(box, ids, task.defaultButton);
  return RunBox(box, buttons, 0);
}

// Runs the call on the application's thread, waiting for it from any other thread.
int OnGuiThread(const std::function<int()>& call, int withoutApplication) {
  QCoreApplication* app = QApplication::instance();
  if (app == nullptr) return withoutApplication;
  if (QThread::currentThread() == app->thread()) return call();
  int answer = withoutApplication;
  QMetaObject::invokeMethod(app, call, Qt::BlockingQueuedConnection, &answer);
  return answer;
}

}  // namespace

int MessageDialog::Show(const std::wstring& text, unsigned flags, const std::wstring& title) {
  return OnGuiThread([&] { return ShowOnGuiThread(text, flags, title); },
                     fw::MessageBox::DefaultAnswer(flags));
}

int MessageDialog::ShowTask(const MessageTask& task) {
  return OnGuiThread([&] { return ShowTaskOnGuiThread(task); }, 0);
}

void MessageDialog::Install(const std::wstring& title) {
  fw::MessageBox::SetHandler(
      [title](const std::wstring& text, unsigned flags) { return Show(text, flags, title); });
  gTaskFormInstalled = true;
}

bool MessageDialog::TaskFormAvailable() {
  return gTaskFormInstalled && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace fw::ui
