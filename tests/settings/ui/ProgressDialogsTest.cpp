// Tests of the progress dialogs: delayed showing with the wait cursor, the marquee of a scoped
// bar, percentages, Cancel, and the owner window disabled while a dialog is up.
#include <QProgressBar>
#include <QPushButton>
#include <chrono>
#include <thread>

#include "UiFixture.h"
#include "fw/ui/Cursor.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/Resources.h"
#include "resources/StringIds.h"
#include "settings/MarqueeBar.h"
#include "settings/ui/MarqueeBarDlg.h"
#include "settings/ui/PercentCompleteBarDlg.h"
#include "settings/ui/ProgressClock.h"
#include "settings/ui/ProgressDialogSink.h"
#include "settings/ui/ProgressDlg.h"

namespace settings_ui_progress_dialogs_test {
namespace {

using Clock = std::chrono::steady_clock;

// Exercises the progress dialogs with real widgets on the fixture's application. Some tests go
// through ScopedMarqueeBar, which keeps its dialog in globals_.marqueeDialog and is driven by
// PulseProgress; others build a dialog class directly and move it with calls such as SetPos,
// UpdatePercent or StepIt. Results are read back from the controls by id: 2 is Cancel, 4430 the
// percentage text and 4431 the bar. Where a MainWindow is present, it is the owner whose enabled
// state has to follow the dialog.
class ProgressDialogsTest : public test::UiFixture {
 protected:
  void Tick() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }
};

TEST_F(ProgressDialogsTest, ScopedMarqueeShowsOnlyForALongOperation) {
  // The two durations lie on either side of the showing delay: 500 ms must end before it, 1500 ms
  // must outlast it.
  const struct {
    int lastsMs;
    bool shows;
  } cases[] = {{1500, true}, {500, false}};
  fw::ui::MainWindow main(L"Main");
  main.Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastsMs);
    bool shown = false;
    bool ownerDisabled = false;
    {
      // The bar lives only in this inner block, so its destructor has run before the checks below
      // look for a cleared dialog pointer, an enabled owner and a normal cursor. The dialog
      // pointer taken next must not be used past the block either.
      ScopedMarqueeBar bar(globals_, ids::strings::kOpeningDravelin);
      kMarqueeBarDlg* dialog = ProgressDialogSink::DialogOf(globals_.marqueeDialog.get());
      ASSERT_NE(dialog, nullptr);
      // The wait cursor covers the time before the dialog appears; once the dialog is visible, the
      // loop expects it to be gone.
      EXPECT_TRUE(fw::ui::Cursor::IsWaiting());
      const auto end = Clock::now() + std::chrono::milliseconds(c.lastsMs);
      while (Clock::now() < end) {
        // Nothing else in this loop handles events, so showing the dialog has to happen within
        // this call.
        globals_.PulseProgress();
        if (dialog->IsMarqueeRunning() && dialog->Widget()->isVisible()) {
          shown = true;
          ownerDisabled = !main.IsEnabled();
          EXPECT_EQ(dialog->GetText(), L"Opening Dravelin");
          EXPECT_FALSE(dialog->IsItemVisible(2));     // no Cancel
          EXPECT_FALSE(dialog->IsItemVisible(4430));  // no percentage
          EXPECT_FALSE(fw::ui::Cursor::IsWaiting());
        }
        Tick();
      }
    }
    EXPECT_EQ(shown, c.shows);
    EXPECT_EQ(ownerDisabled, c.shows);
    EXPECT_EQ(globals_.marqueeDialog, nullptr);
    EXPECT_TRUE(main.IsEnabled());
    EXPECT_FALSE(fw::ui::Cursor::IsWaiting());
  }
}

// With a range of 8, position 3 is 37.5 percent and is cut to 37, not rounded; 10 would be 125 and
// is held at 100. The 1e300 case needs the value limited before it becomes an int, since
// converting a double that large is undefined.
TEST_F(ProgressDialogsTest, PercentageOfTheRangeHeldWithinZeroAndHundred) {
  kPercentCompleteBarDlg dialog(nullptr, ids::strings::kPreparingPdf, 0, false, 8);
  ASSERT_TRUE(dialog.HasWindow());
  EXPECT_EQ(dialog.GetText(), L"Preparing PDF");
  auto* bar = qobject_cast<QProgressBar*>(dialog.Item(4431));
  ASSERT_NE(bar, nullptr);
  const struct {
    double position;
    const wchar_t* text;
    int bar;
  } cases[] = {{3, L"37%", 37},   {10, L"100%", 100}, {-1, L"0%", 0},
               {8, L"100%", 100}, {4, L"50%", 50},    {1e300, L"100%", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    dialog.SetPos(c.position);
    EXPECT_EQ(dialog.GetItemText(4430), c.text);
    EXPECT_EQ(bar->value(), c.bar);
  }
}

TEST_F(ProgressDialogsTest, EmptyRangeShowsNoPercentage) {
  // A range of 0 leaves nothing to divide by: the label keeps its " 0 %" while the position itself
  // is still stored.
  kPercentCompleteBarDlg dialog(nullptr, ids::strings::kPreparingPdf, 0, false, 0);
  dialog.SetPos(3);
  EXPECT_EQ(dialog.GetItemText(4430), L" 0 %");
  EXPECT_EQ(dialog.GetPos(), 3);
}

TEST_F(ProgressDialogsTest, CancelStopsTheOperationAndLeavesTheDialogOpen) {
  fw::ui::MainWindow main(L"Main");
  main.Show();
  kPercentCompleteBarDlg dialog(nullptr, ids::strings::kPreparingPdf, 0, true, 100);
  ASSERT_TRUE(dialog.IsItemVisible(2));
  // The dialog was given a null parent, yet the main window is disabled: it finds its owner by
  // itself.
  EXPECT_FALSE(main.IsEnabled());
  auto* cancel = qobject_cast<QPushButton*>(dialog.Item(2));
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(cancel->isEnabled());
  // The user presses Cancel while the operation pumps messages at step 5.
  int step = 0;
  // The click is only queued at step 5. SetPos(5) pumps it and the flag is set, then the increment
  // makes step 6 and the condition ends the loop, hence the 6 expected below.
  for (; step < 100 && !dialog.Cancelled(); ++step) {
    if (step == 5) {
      // Input reaches the dialog through the pump, while the program's own messages wait.
      QMetaObject::invokeMethod(
          cancel, [cancel] { cancel->click(); }, Qt::QueuedConnection);
    }
    dialog.SetPos(step);
  }
  EXPECT_TRUE(dialog.Cancelled());
  EXPECT_EQ(step, 6);
  EXPECT_TRUE(dialog.HasWindow());
  EXPECT_TRUE(dialog.Widget()->isVisible());
  // Cancel leaves the window up and the owner disabled, so the code running the operation has to
  // take the dialog down itself.
  dialog.DestroyWindow();
  EXPECT_TRUE(main.IsEnabled());
}

TEST_F(ProgressDialogsTest, EscapeAndTheCloseBoxOnlySetTheCancelledFlag) {
  kMarqueeBarDlg dialog(nullptr, ids::strings::kProcessingDiagram, 0, false);
  ASSERT_TRUE(dialog.HasWindow());
  // close() sends a close event just as the title bar's box does; the dialog has to turn it into
  // the flag and stay visible.
  dialog.Widget()->close();
  EXPECT_TRUE(dialog.Cancelled());
  EXPECT_TRUE(dialog.HasWindow());
  EXPECT_TRUE(dialog.Widget()->isVisible());
}

TEST_F(ProgressDialogsTest, RangeDialogPercentagesAndSteps) {
  CProgressDlg dialog;
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.GetText(), L"Processing");
  EXPECT_FALSE(dialog.IsItemVisible(2));
  const struct {
    int position;
    const wchar_t* text;
  } cases[] = {{20, L"20%"}, {100, L"100%"}, {120, L"100%"}, {-5, L"0%"}, {0, L"0%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    dialog.UpdatePercent(c.position);
    EXPECT_EQ(dialog.GetItemText(4430), c.text);
  }
  dialog.SetRange(1, 4);
  dialog.SetStep(1);
  // SetPos and StepIt return the position held before the call. The first SetPos therefore only
  // prepares the 2 that the second one returns.
  dialog.SetPos(2);
  EXPECT_EQ(dialog.SetPos(2), 2);
  // Percentages count from the lower limit: in the range 1 to 4, stepping from 2 to 3 gives 2/3,
  // shown as 66%, and 4 gives 100%. A further step would reach 5, outside the range, and the bar
  // lands on 2.
  EXPECT_EQ(dialog.StepIt(), 2);
  EXPECT_EQ(dialog.GetItemText(4430), L"66%");
  EXPECT_EQ(dialog.StepIt(), 3);
  EXPECT_EQ(dialog.GetItemText(4430), L"100%");
  EXPECT_EQ(dialog.StepIt(), 4);  // past the end the bar starts over
  EXPECT_EQ(qobject_cast<QProgressBar*>(dialog.Item(4431))->value(), 2);
  // Puts a known 66% in the label, so the empty range set next can be seen to leave it unchanged.
  dialog.UpdatePercent(3);
  EXPECT_EQ(dialog.GetItemText(4430), L"66%");
  dialog.SetRange(5, 5);  // an empty range divides nothing
  dialog.UpdatePercent(7);
  EXPECT_EQ(dialog.GetItemText(4430), L"66%");
}

// Position 50 of 100 is already too far, so the limit is strictly below half. The start ahead of
// now comes with a delay of 0: an unsigned subtraction would wrap to a huge elapsed time and show
// the dialog at once.
TEST_F(ProgressDialogsTest, RangeDialogShowsOnlyWhenLongAndNotHalfDone) {
  const std::uint64_t longAgo = progress::NowMs() - 5000;
  const struct {
    std::uint64_t start;
    unsigned delay;
    int position;
    int total;
    bool shows;
    const wchar_t* percent;
  } cases[] = {
      {longAgo, 1000, 10, 100, true, L"10%"},
      {longAgo, 1000, 60, 100, false, L""},  // past half: never
      {longAgo, 1000, 50, 100, false, L""},
      {progress::NowMs(), 60000, 10, 100, false, L""},  // not long yet
      {longAgo, 1000, 0, 0, false, L""},
      {longAgo, 1000, 10000, 100000, true, L"10%"},         // totals past 16 bits keep their range
      {progress::NowMs() + 60000, 0, 10, 100, false, L""},  // a start ahead of now is no time yet
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << " of " << c.total);
    CProgressDlg dialog(c.start, c.delay, 0);
    EXPECT_EQ(dialog.ShowIfLong(c.position, c.total), c.shows);
    EXPECT_EQ(dialog.HasWindow(), c.shows);
    if (c.shows) {
      EXPECT_EQ(qobject_cast<QProgressBar*>(dialog.Item(4431))->maximum(), c.total);
      EXPECT_EQ(dialog.GetItemText(4430), c.percent);
      // The half-way limit governs only the first showing; with the window up, even 90 of 100
      // answers true.
      EXPECT_TRUE(dialog.ShowIfLong(90, 100));  // up already
    }
  }
}

TEST_F(ProgressDialogsTest, DialogThatCannotBeMadeLeavesTheOwnerEnabledForGood) {
  fw::ui::MainWindow main(L"Main");
  main.Show();
  fw::ui::Resources::SetProvider(nullptr);  // no template
  kMarqueeBarDlg dialog(nullptr, ids::strings::kOpeningDravelin, 0, false);
  EXPECT_FALSE(dialog.HasWindow());
  EXPECT_TRUE(main.IsEnabled());
  // Brings the resources back, so a second attempt could find the template. The dialog must still
  // have no window, which shows that the failed creation is remembered.
  SettingsWindowHalf::Install();
  dialog.ShowIfDue();  // not tried again
  EXPECT_FALSE(dialog.HasWindow());
}

TEST_F(ProgressDialogsTest, NestedScopesShareTheOuterDialog) {
  ScopedMarqueeBar outer(globals_, ids::strings::kSavingDravelin);
  ProgressSink::MarqueeDialog* dialog = globals_.marqueeDialog.get();
  ASSERT_NE(dialog, nullptr);
  {
    ScopedMarqueeBar inner(globals_, ids::strings::kSavingAttachments);
    // Comparing the pointers shows that the inner scope neither replaces the outer dialog nor,
    // once it ends, destroys it.
    EXPECT_EQ(globals_.marqueeDialog.get(), dialog);
  }
  EXPECT_EQ(globals_.marqueeDialog.get(), dialog);
}

TEST_F(ProgressDialogsTest, RunWithoutUserInterfaceMakesNoDialog) {
  // Must be set before the scope opens, as the bar decides on construction whether to make a
  // dialog. PulseProgress then has to cope with a null marqueeDialog.
  globals_.messageDisplay = 0;
  {
    ScopedMarqueeBar bar(globals_, ids::strings::kOpeningDravelin);
    EXPECT_EQ(globals_.marqueeDialog, nullptr);
    globals_.PulseProgress();
  }
  EXPECT_FALSE(fw::ui::Cursor::IsWaiting());
}

}  // namespace

namespace {

// Uses no fixture, so no application object exists and the sink has to answer null instead of
// creating a widget.
TEST(ProgressDialogSinkTest, RunWithoutQtMakesNoDialog) {
  ProgressDialogSink sink;
  EXPECT_EQ(sink.CreateMarqueeBar(ids::strings::kOpeningDravelin, 1000, false), nullptr);
}

}  // namespace
}  // namespace settings_ui_progress_dialogs_test
