// Tests of the scoped marquee bar and the progress tick, with a recording window layer and
// without any.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/MarqueeBar.h"
#include "settings/ProgressSink.h"
#include "support/LogFile.h"

namespace settings_marquee_bar_test {
namespace {

// Records what the scopes ask of the window layer.
class RecordingSink : public ProgressSink {
 public:
  // Writes into the sink's list by reference, so "deleted" can still be read after the dialog is
  // gone. The list must therefore outlive the dialog.
  class Dialog : public MarqueeDialog {
   public:
    explicit Dialog(std::vector<std::string>& calls) : calls_(calls) {}
    ~Dialog() override { calls_.push_back("deleted"); }
    // The flag due stands in for the elapsed delay, so a test decides when the window appears and
    // needs no timer.
    void ShowIfDue() override {
      calls_.push_back("ShowIfDue");
      shown_ = due;
    }
    bool HasWindow() const override { return shown_; }
    void PumpMessages() override { calls_.push_back("PumpMessages"); }
    void DestroyWindow() override { calls_.push_back("DestroyWindow"); }
    bool due = false;

   private:
    std::vector<std::string>& calls_;
    bool shown_ = false;
  };

  std::unique_ptr<MarqueeDialog> CreateMarqueeBar(unsigned title, unsigned delayMs,
                                                  bool showCancel) override {
    calls.push_back("Create " + std::to_string(title) + " " + std::to_string(delayMs) + " " +
                    (showCancel ? "cancel" : "no-cancel"));
    auto dialog = std::make_unique<Dialog>(calls);
    // A pointer without ownership: the caller holds the dialog, so last may be used only while the
    // scope that created it is open.
    last = dialog.get();
    return dialog;
  }

  std::vector<std::string> calls;
  Dialog* last = nullptr;
};

class MarqueeBarTest : public ::testing::Test {
 protected:
  MarqueeBarTest() { ProgressSink::Set(&sink_); }
  // The registered sink is process-wide. The destructor body runs before sink_ is destroyed, so no
  // pointer to a dead sink is left behind.
  ~MarqueeBarTest() override { ProgressSink::Set(nullptr); }

  RecordingSink sink_;
  kGlobals globals_;
};

using Calls = std::vector<std::string>;

TEST_F(MarqueeBarTest, ScopeShowsADelayedMarqueeWithoutCancel) {
  {
    ScopedMarqueeBar bar(globals_, ids::strings::kOpeningDravelin);
    ASSERT_NE(globals_.marqueeDialog, nullptr);
    EXPECT_TRUE(static_cast<bool>(globals_.progressCallback));
    // The recorded text is title id, delay in milliseconds and cancel state, so this is string 828
    // with a delay of one second and no cancel button.
    EXPECT_EQ(sink_.calls, (Calls{"Create 828 1000 no-cancel"}));
  }
  EXPECT_EQ(globals_.marqueeDialog, nullptr);
  EXPECT_FALSE(static_cast<bool>(globals_.progressCallback));
  // The window has to be destroyed before its dialog object is deleted, and the order of the list
  // checks that.
  EXPECT_EQ(sink_.calls, (Calls{"Create 828 1000 no-cancel", "DestroyWindow", "deleted"}));
}

TEST_F(MarqueeBarTest, TicksShowTheDialogWhenDueAndThenPumpIt) {
  ScopedMarqueeBar bar(globals_, ids::strings::kSavingDravelin);
  sink_.calls.clear();
  globals_.PulseProgress();  // not yet due: no window, nothing to pump
  sink_.last->due = true;
  globals_.PulseProgress();
  // The first tick asks and gets no window, so it stops there. The second gets one and pumps it
  // within the same tick.
  EXPECT_EQ(sink_.calls, (Calls{"ShowIfDue", "ShowIfDue", "PumpMessages"}));
}

TEST_F(MarqueeBarTest, InnerScopeLeavesTheOuterDialog) {
  {
    ScopedMarqueeBar outer(globals_, ids::strings::kLoadingAttachments);
    ProgressSink::MarqueeDialog* dialog = globals_.marqueeDialog.get();
    { ScopedMarqueeBar inner(globals_, ids::strings::kSavingAttachments); }
    // The same pointer after the inner scope shows that the dialog was neither replaced nor
    // closed; only the scope that created it may end it.
    EXPECT_EQ(globals_.marqueeDialog.get(), dialog);
    EXPECT_TRUE(static_cast<bool>(globals_.progressCallback));
    EXPECT_EQ(sink_.calls, (Calls{"Create 5456 1000 no-cancel"}));
  }
  EXPECT_EQ(globals_.marqueeDialog, nullptr);
}

TEST_F(MarqueeBarTest, RunWithoutUserInterfaceCreatesNothing) {
  // Zero means a run without user interface: the scope must not even ask the sink for a dialog,
  // and ticks must do nothing.
  globals_.messageDisplay = 0;
  {
    ScopedMarqueeBar bar(globals_, ids::strings::kOpeningDravelin);
    EXPECT_EQ(globals_.marqueeDialog, nullptr);
    globals_.PulseProgress();
  }
  EXPECT_TRUE(sink_.calls.empty());
}

TEST_F(MarqueeBarTest, TickRunsOnlyWithDisplayDialogAndCallback) {
  struct Case {
    int display;
    bool dialog;
    bool callback;
    bool runs;
  };
  const Case cases[] = {
      {1, true, true, true},   {0, true, true, false},   {1, false, true, false},
      {1, true, false, false}, {0, false, false, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> calls;
    globals_.messageDisplay = c.display;
    globals_.marqueeDialog.reset(c.dialog ? new RecordingSink::Dialog(calls) : nullptr);
    int runs = 0;
    // The callback refers to this pass's counter. The next pass replaces it before it pulses
    // again, so the old reference is never called.
    globals_.progressCallback = c.callback ? std::function<void()>([&runs] { ++runs; }) : nullptr;
    globals_.PulseProgress();
    EXPECT_EQ(runs, c.runs ? 1 : 0) << c.display << c.dialog << c.callback;
    // The dialog must go before the local list does, because its destructor adds "deleted" to that
    // list.
    globals_.marqueeDialog.reset();
  }
}

TEST(HeadlessMarqueeBarTest, WithoutWindowLayerOnlyLogs) {
  test::LogCapture log;
  ProgressSink::Set(nullptr);
  kGlobals globals;
  {
    ScopedMarqueeBar bar(globals, ids::strings::kOpeningDravelin);
    EXPECT_EQ(globals.marqueeDialog, nullptr);
    // No dialog means no callback either, so the tick below has nothing to run.
    EXPECT_FALSE(static_cast<bool>(globals.progressCallback));
    globals.PulseProgress();
  }
  EXPECT_EQ(log.Count(Log::kInf, "ScopedMarqueeBar::ScopedMarqueeBar", "No window layer"), 1);

  globals.messageDisplay = 0;
  { ScopedMarqueeBar quiet(globals, ids::strings::kOpeningDravelin); }
  // The count stays at 1: with messages off, the scope leaves before it gets to the log line about
  // the window layer.
  EXPECT_EQ(log.Count(Log::kInf, "ScopedMarqueeBar::ScopedMarqueeBar", "No window layer"), 1);
}

}  // namespace
}  // namespace settings_marquee_bar_test
