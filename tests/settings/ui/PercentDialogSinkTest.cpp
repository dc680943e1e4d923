// The percentage dialog of the installed sink: shown only once its delay has passed while the
// work is below half done, then moved with its percentage, and its owner enabled again when it
// goes.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include "UiFixture.h"
#include "fw/ui/MainWindow.h"
#include "resources/StringIds.h"
#include "settings/ProgressSink.h"
#include "settings/ui/ProgressClock.h"
#include "settings/ui/ProgressDialogSink.h"

namespace settings_ui_percent_dialog_sink_test {
namespace {

using PercentDialogSinkTest = test::UiFixture;

// The visible top-level window holding a progress bar.
QWidget* ShownProgressWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->findChild<QProgressBar*>() != nullptr) return widget;
  }
  return nullptr;
}

bool HasLabel(const QWidget& window, const char* text) {
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text() == QString(text)) return true;
  }
  return false;
}

TEST_F(PercentDialogSinkTest, ShowsOnlyWhenDueAndBelowHalf) {
  const std::uint64_t longAgo = progress::NowMs() - 5000;
  const struct {
    std::uint64_t start;
    int position;
    bool shows;
  } cases[] = {
      {longAgo, 10, true},
      {longAgo, 50, false},            // half done: never
      {progress::NowMs(), 10, false},  // not long yet
  };
  ProgressSink* sink = ProgressSink::Get();
  ASSERT_NE(sink, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    std::unique_ptr<ProgressSink::PercentDialog> dialog =
        sink->CreatePercentDialog(ids::strings::kSaving, c.start, 500);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->HasWindow());  // pending until asked
    dialog->ShowIfDue(c.position, 100);
    EXPECT_EQ(dialog->HasWindow(), c.shows);
  }
}

TEST_F(PercentDialogSinkTest, MovesWithItsPercentageAndEnablesTheOwnerWhenDestroyed) {
  fw::ui::MainWindow main(L"Main");
  main.Show();
  std::unique_ptr<ProgressSink::PercentDialog> entry = ProgressSink::Get()->CreatePercentDialog(
      ids::strings::kSaving, progress::NowMs() - 5000, 500);
  ASSERT_NE(entry, nullptr);
  entry->ShowIfDue(12, 100);
  ASSERT_TRUE(entry->HasWindow());
  EXPECT_FALSE(main.IsEnabled());
  QWidget* window = ShownProgressWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QString("Saving"));
  auto* bar = window->findChild<QProgressBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->maximum(), 100);
  EXPECT_EQ(bar->value(), 12);
  entry->PumpMessages();
  entry->SetPosition(37);
  EXPECT_EQ(bar->value(), 37);
  EXPECT_TRUE(HasLabel(*window, "37%"));
  entry->DestroyWindow();
  EXPECT_FALSE(entry->HasWindow());
  EXPECT_TRUE(main.IsEnabled());
  entry->DestroyWindow();  // twice is harmless
  EXPECT_TRUE(main.IsEnabled());
}

TEST(PercentDialogSinkWithoutQtTest, MakesNoDialog) {
  ProgressDialogSink sink;
  EXPECT_EQ(sink.CreatePercentDialog(ids::strings::kSaving, 0, 500), nullptr);
}

}  // namespace
}  // namespace settings_ui_percent_dialog_sink_test
