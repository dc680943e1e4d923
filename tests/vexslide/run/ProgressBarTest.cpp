// The progress window's model: the fill, its failures, right-to-left layout and the view hooks.
#include "vexslide/run/MsgBoxUnicode.h"
#include "vexslide/run/ProgressBar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempTree.h"
#include "vexslide/support/FileBytes.h"
#include "vexslide/run/ErrorClass.h"

namespace vexslide_run_progress_bar_test {
namespace {

using test::ReadAll;

struct ProgressBarTest : ::testing::Test {
  test::TempTree tree;
  vex::ErrorClass log;
  void SetUp() override {
    log.SetLogFilePath(tree.Path() + L"/");
    log.SetLogFileName(L"tmp_job.log");
  }
  std::string LogText() { return ReadAll(tree.Root() / "tmp_job.log"); }
};

TEST_F(ProgressBarTest, FillFollowsPositionAndStaysOnTheBar) {
  struct Case {
    std::int16_t position, minimum, maximum;
    double left;
  };
  const Case cases[] = {
      {3, 0, 6, -1747.5},   // half filled
      {0, 0, 6, -3495.0},   // empty
      {6, 0, 6, 0.0},       // full
      {9, 0, 6, 0.0},       // past the maximum: kept full
      {-2, 0, 6, -3495.0},  // before the minimum: kept empty
  };
  for (const Case& c : cases) {
    vex::frmProgressBar bar(log);
    EXPECT_FALSE(bar.FillVisible());
    bar.UpdatePB(c.position, c.minimum, c.maximum, 10);
    EXPECT_TRUE(bar.FillVisible());
    EXPECT_DOUBLE_EQ(bar.FillLeft(), c.left) << c.position;
  }
}

TEST_F(ProgressBarTest, EmptyRangeLogsAndKeepsTheFill) {
  vex::frmProgressBar bar(log);
  bar.UpdatePB(3, 0, 6, 10);
  bar.UpdatePB(4, 5, 5, 10);
  EXPECT_DOUBLE_EQ(bar.FillLeft(), -1747.5);
  const std::string text = LogText();
  EXPECT_NE(text.find("FormItemInfoCls::UpdatePB - "), std::string::npos) << text;
  EXPECT_NE(text.find(" Error Line: 3\r\n"), std::string::npos) << text;
}

TEST_F(ProgressBarTest, RightToLeftOnlyForOne) {
  const struct {
    const wchar_t* value;
    bool rtl;
  } cases[] = {{L"1", true}, {L"0", false}, {L"", false}, {L"yes", false}, {L"11", false}};
  for (const auto& c : cases) {
    vex::frmProgressBar bar(log);
    bar.SetRTLLayout(c.value);
    EXPECT_EQ(bar.RightToLeft(), c.rtl) << c.value;
  }
}

struct RecordingView : vex::ProgressView {
  int* refreshes;
  int* pumps;
  int* closes;
  RecordingView(int* r, int* p, int* c) : refreshes(r), pumps(p), closes(c) {}
  void Refresh(const vex::frmProgressBar&) override { ++*refreshes; }
  void Pump() override { ++*pumps; }
  void Close() override { ++*closes; }
};

TEST_F(ProgressBarTest, ViewIsMadeByTheInstalledFactoryAndClosedOnce) {
  int refreshes = 0, pumps = 0, closes = 0;
  vex::frmProgressBar::SetViewFactory(
      [&] { return std::make_unique<RecordingView>(&refreshes, &pumps, &closes); });
  {
    vex::frmProgressBar bar(log);
    bar.SetAutomationCaption(L"Title");
    bar.Show();
    bar.UpdatePB(1, 0, 2, 10);
    bar.ClosePB();
    bar.ClosePB();
    bar.SetCaption(L"after close");
  }
  vex::frmProgressBar::SetViewFactory({});
  EXPECT_EQ(pumps, 1);
  EXPECT_EQ(refreshes, 3);
  EXPECT_EQ(closes, 1);
}

TEST(MsgBoxUnicode, EmptyTitleShowsTheProgramTitle) {
  std::wstring seenTitle;
  vex::SetMessageBoxHandler([&](std::wstring_view, unsigned, std::wstring_view title) {
    seenTitle = title;
    return 1;
  });
  EXPECT_EQ(vex::MsgBoxUnicode(L"text", 64, L""), 1);
  EXPECT_EQ(seenTitle, L"vexslide");
  vex::MsgBoxUnicode(L"text", 0, L"Other");
  EXPECT_EQ(seenTitle, L"Other");
  vex::SetMessageBoxHandler({});
}

}  // namespace
}  // namespace vexslide_run_progress_bar_test
