// The case-server client's window half on Qt's offscreen platform: the wait loop returns once a
// worker is done and polls meanwhile under the wait cursor; the transfer's progress dialog
// disables the main window while it is open and counts to 100 percent.
#include "cloud/ui/CloudUiWindows.h"

#include <QApplication>
#include <QCursor>
#include <QProgressBar>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <thread>

#include "settings/ui/UiFixture.h"
#include "cloud/CloudUi.h"
#include "cloud/ui/CloudWindowHalf.h"
#include "fw/ui/Cursor.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/Window.h"
#include "resources/StringIds.h"
#include "settings/ui/ProgressClock.h"

namespace cloud_ui_cloud_ui_test {
namespace {

// The tests call ui_ directly. The last one instead goes through the pointer that cloud::Ui()
// returns.
class CloudUiTest : public test::UiFixture {
 protected:
  // The one visible progress dialog, or null.
  static fw::ui::Dialog* OpenDialog() {
    // A top-level widget counts only when it is visible, maps back to a framework dialog and has
    // the progress bar item, so the main window is passed over.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!widget->isVisible()) continue;
      if (auto* dialog = dynamic_cast<fw::ui::Dialog*>(fw::ui::Window::FromWidget(widget))) {
        if (dialog->Item(progress::kProgressBar) != nullptr) return dialog;
      }
    }
    return nullptr;
  }

  cloudui::CloudUiWindows ui_;
};

TEST_F(CloudUiTest, WaitReturnsOnceTheWorkerIsDoneAndPollsMeanwhileUnderTheWaitCursor) {
  // The two flags form a handshake across threads: the poll callback sets release, the worker
  // answers with done, and the wait loop's predicate reads done. Both are atomic because one
  // thread writes what the other reads.
  std::atomic<bool> done{false};
  std::atomic<bool> release{false};
  int polls = 0;
  // Each poll ANDs its finding into this flag, so a single poll without the wait cursor leaves it
  // false for the check after the loop.
  bool waitingWhilePolled = true;
  std::thread worker([&] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    done = true;
  });
  EXPECT_FALSE(fw::ui::Cursor::IsWaiting());
  // The worker cannot finish before the third poll, so a loop that never polled would hang here
  // rather than pass.
  ui_.WaitFor([&] { return done.load(); },
              [&] {
                ++polls;
                waitingWhilePolled = waitingWhilePolled && fw::ui::Cursor::IsWaiting() &&
                                     QApplication::overrideCursor() != nullptr &&
                                     QApplication::overrideCursor()->shape() == Qt::WaitCursor;
                // The worker may end only after the loop has polled a few times.
                if (polls == 3) release = true;
              });
  worker.join();
  EXPECT_TRUE(done);
  EXPECT_GE(polls, 3);
  EXPECT_TRUE(waitingWhilePolled);
  EXPECT_FALSE(fw::ui::Cursor::IsWaiting());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CloudUiTest, WaitOnFinishedWorkReturnsAtOnceAndLeavesNoWaitCursor) {
  int polls = 0;
  // The predicate holds from the start, so zero polls shows that it is tested before the first
  // poll.
  ui_.WaitFor([] { return true; }, [&] { ++polls; });
  EXPECT_EQ(polls, 0);
  EXPECT_FALSE(fw::ui::Cursor::IsWaiting());
}

TEST_F(CloudUiTest, ProgressDisablesTheMainWindowAndStepsToHundredPercent) {
  fw::ui::MainWindow main(L"Main");
  main.Show();
  ASSERT_TRUE(main.IsEnabled());
  {
    // The inner scope bounds the progress window's life: destroying it at the closing brace must
    // enable the main window again and take the dialog away.
    std::unique_ptr<cloud::ProgressWindow> progress = ui_.OpenProgress(ids::strings::kProcessing);
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(main.IsEnabled());
    fw::ui::Dialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetText(), L"Processing");
    auto* bar = qobject_cast<QProgressBar*>(dialog->Item(progress::kProgressBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    // Steps add up across the rows: 1, then 1 + 49 = 50, then 50 + 50 = 100. The last row steps
    // five more times and must stay at 100.
    const struct {
      int steps;
      int position;
      const wchar_t* percent;
    } cases[] = {{1, 1, L"1%"}, {49, 50, L"50%"}, {50, 100, L"100%"}, {5, 100, L"100%"}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.position);
      for (int i = 0; i < c.steps; ++i) progress->StepOnePoint();
      progress->Refresh();
      EXPECT_EQ(bar->value(), c.position);
      EXPECT_EQ(dialog->GetItemText(progress::kPercentText), c.percent);
    }
  }
  EXPECT_TRUE(main.IsEnabled());
  EXPECT_EQ(OpenDialog(), nullptr);
}

TEST_F(CloudUiTest, InstalledWhileTheWindowHalfIsInstalled) {
  // Constructing the fixture's ui_ installs nothing, so the pointer is still null until Install
  // runs.
  ASSERT_EQ(cloud::Ui(), nullptr);
  CloudWindowHalf::Install();
  EXPECT_NE(dynamic_cast<cloudui::CloudUiWindows*>(cloud::Ui()), nullptr);
  CloudWindowHalf::Uninstall();
  EXPECT_EQ(cloud::Ui(), nullptr);
}

}  // namespace
}  // namespace cloud_ui_cloud_ui_test
