// The frame's part of printing: the print dialog the running frames install for
// print jobs, the default printer's context the frame makes on first use and
// drops when the printer changed, the print command sent to the main window
// reaching the active case view, and a view's print preview opening the
// backstage.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>

#include "FrameFixture.h"
#include "frame/backstage/BackstagePagePrint.h"
#include "app/AppCommon.h"
#include "editor/DravelinViewCommon.h"
#include "frame/FrameMessages.h"
#include "frame/MainFrames.h"
#include "frame/PrintDialogCustom.h"
#include "fw/ui/WindowMessages.h"
#include "print/PrintJob.h"
#include "support/PrivateCups.h"

namespace frame_frame_printing_test {
namespace {

namespace msg = fw::ui::msg;

// A case view that counts the print commands it is given.
class CountingView : public CDravelinViewCommon {
 public:
  CountingView(CFrameCommon& frame, unsigned paneId)
      : CDravelinViewCommon(frame, &frame, paneId, L"CountingView") {}
  void OnFilePrint() override { ++prints; }
  int prints = 0;
};

class FramePrintingTest : public test::FrameTest {
 protected:
  CAppCommon app_;
};

// The running program's frames install the print dialog for print jobs and the
// print set-up.
TEST_F(FramePrintingTest, TheFramesInstallThePrintDialog) {
  const test::NoPrinters none(tree_.Path("cups"));
  {
    MainFrames frames(app_);
    for (const bool setupOnly : {false, true}) {
      kPrintContext context;
      const std::unique_ptr<print::PrintDialog> dialog =
          print::CreatePrintDialog(setupOnly ? nullptr : &context, setupOnly);
      EXPECT_NE(dynamic_cast<CPrintDialogCustom*>(dialog.get()), nullptr);
    }
  }
  EXPECT_EQ(print::CreatePrintDialog(nullptr, true), nullptr);
}

TEST_F(FramePrintingTest, NoDefaultPrinterAnswersNull) {
  const test::NoPrinters none(tree_.Path("cups"));
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  test::TestFrame& frame = MakeFrame(&doc);
  EXPECT_EQ(frame.SendMessage(frame_msg::kPrinterDc), 0);
  EXPECT_EQ(frame.SendMessage(frame_msg::kPrinterDc), 0);
}

// The default printer's context is made once and kept; 1731 drops it, so the
// next question makes a new one.
TEST_F(FramePrintingTest, TheDefaultPrintersContextIsMadeOnceUntilDropped) {
  PYR_REQUIRE_PRIVATE_CUPS(cups, tree_.Path("cups"), {"frame-printer"});
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  test::TestFrame& frame = MakeFrame(&doc);
  const std::intptr_t first = frame.SendMessage(frame_msg::kPrinterDc);
  ASSERT_NE(first, 0);
  EXPECT_EQ(frame.SendMessage(frame_msg::kPrinterDc), first);
  EXPECT_EQ(frame.SendMessage(frame_msg::kDropPrinterDc), 0);
  const std::intptr_t second = frame.SendMessage(frame_msg::kPrinterDc);
  EXPECT_NE(second, 0);
  EXPECT_EQ(frame.SendMessage(frame_msg::kPrinterDc), second);
}

// The print command sent to the main window is the active case view's.
TEST_F(FramePrintingTest, PrintCommandReachesTheActiveView) {
  FrameParts::RegisterView(editor_kind::kLegacyDrawing, [](CFrameCommon& frame, unsigned paneId) {
    return std::make_unique<CountingView>(frame, paneId);
  });
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  test::TestFrame& frame = MakeFrame(&doc);
  auto* view = dynamic_cast<CountingView*>(frame.View(editor_kind::kLegacyDrawing));
  ASSERT_NE(view, nullptr);
  frame.SetActiveView(view);
  frame.SendMessage(msg::kCommand, CDravelinViewCommon::kCmdPrint, 0);
  EXPECT_EQ(view->prints, 1);
  // Without an active view nothing prints.
  frame.SetActiveView(nullptr);
  frame.SendMessage(msg::kCommand, CDravelinViewCommon::kCmdPrint, 0);
  EXPECT_EQ(view->prints, 1);
}

TEST_F(FramePrintingTest, PrintPreviewOpensTheBackstage) {
  CDravelinDoc& doc = MakeCase({{L"Form 1", 1}});
  test::TestFrame& frame = MakeFrame(&doc);
  ASSERT_FALSE(frame.IsBackstageOpen());
  frame.SendMessage(msg::kShowPrintPage);
  EXPECT_TRUE(frame.IsBackstageOpen());
  const CBackstageView* backstage = frame.Ribbon()->Backstage();
  const fw::ui::BackstageEntry* print = nullptr;
  for (int i = 0; i < backstage->GetCount(); ++i) {
    if (backstage->GetEntry(i)->id == CBackstageView::kPagePrint) print = backstage->GetEntry(i);
  }
  ASSERT_NE(print, nullptr);
  // The Print page shows when it is offered and its preview could be built (a printer is
  // installed); otherwise its activation is refused.
  const auto* page = dynamic_cast<CBackstagePagePrint*>(frame.Pages().print);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(backstage->GetActiveTab() == print, print->enabled && page->PreviewView() != nullptr);
}

}  // namespace
}  // namespace frame_frame_printing_test
