// The nested wait loop and the transfer's progress dialog.
#include "cloud/ui/CloudUiWindows.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <thread>

#include "fw/ui/Application.h"
#include "fw/ui/Cursor.h"
#include "settings/ui/ProgressDlg.h"

namespace cloudui {
namespace {

// Owns the dialog for as long as the caller holds the ProgressWindow. The position is counted here
// and the dialog is given absolute positions, so the step set in OpenProgress plays no part in
// StepOnePoint.
class ProgressDialogWindow : public cloud::ProgressWindow {
 public:
  explicit ProgressDialogWindow(std::unique_ptr<CProgressDlg> dialog)
      : dialog_(std::move(dialog)) {}
  ~ProgressDialogWindow() override { dialog_->DestroyWindow(); }

  void StepOnePoint() override {
    // Stops at the upper end: 99 goes to 100, and a further step leaves it at 100.
    position_ = std::min(position_ + 1, kUpper);
    (void)dialog_->SetPos(position_);
  }

  void Refresh() override {
    // repaint() paints before it returns, so the bar shows even when the caller does not get back
    // to an event loop.
    if (QWidget* widget = dialog_->Widget()) widget->repaint();
  }

  static constexpr int kUpper = 100;

 private:
  std::unique_ptr<CProgressDlg> dialog_;
  int position_ = 0;
};

// Ends the wait cursor on every way out.
class WaitCursorScope {
 public:
  WaitCursorScope() { fw::ui::Cursor::BeginWait(); }
  ~WaitCursorScope() { fw::ui::Cursor::EndWait(); }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

}  // namespace

void CloudUiWindows::WaitFor(const std::function<bool()>& finished,
                             const std::function<void()>& poll) {
  WaitCursorScope cursor;
  // Work that is already done returns here without waiting for the first timer tick.
  if (finished()) return;
  if (QCoreApplication::instance() == nullptr) {
    // No event loop to run: poll until the work is done.
    while (!finished()) {
      poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    return;
  }
  QEventLoop loop;
  QTimer timer;
  timer.setInterval(kPollMs);
  // poll() runs before finished(), so work that poll() completes ends the loop in the same tick.
  // The lambda refers to locals of this call; with the loop as context object the connection
  // cannot outlive it.
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    poll();
    if (finished()) loop.quit();
  });
  timer.start();
  (void)loop.exec(QEventLoop::ExcludeUserInputEvents);
}

std::unique_ptr<cloud::ProgressWindow> CloudUiWindows::OpenProgress(unsigned captionId) {
  auto dialog = std::make_unique<CProgressDlg>(captionId);
  if (!dialog->Create()) return nullptr;
  dialog->SetRange(0, ProgressDialogWindow::kUpper);
  dialog->SetStep(1);
  return std::make_unique<ProgressDialogWindow>(std::move(dialog));
}

void CloudUiWindows::PumpMessages() {
  if (fw::ui::Application* app = fw::ui::Application::Instance()) app->PumpMessages();
}

}  // namespace cloudui
