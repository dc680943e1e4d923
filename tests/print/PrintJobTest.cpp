// Paper printing over a CUPS scheduler of the test's own: a view whose dialog chooses pages 1
// and 3 of three hands the printer a two-page PDF in the chosen paper and orientation; a
// cancelled dialog, a destination that is gone and a missing printer print nothing; the
// dialog factory slot; the preparation of direct printing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "print/PrintJob.h"
#include "support/LogFile.h"
#include "support/PrivateCups.h"
#include "support/TempTree.h"

namespace print_print_job_test {
namespace {

using print::DevMode;
using print::PrintInfo;

struct Choice {
  bool ok = true;
  std::wstring printer = L"Desk";
  DevMode mode{DevMode::kOrientation | DevMode::kPaperSize, 2, 9, 7};
  std::vector<int> pages = {1, 3};
  bool namesPrinter = true;  // false: OK without a printer
};

class PageView;

class ChoosingDialog : public print::PrintDialog {
 public:
  ChoosingDialog(PageView& view, Choice choice) : view_(view), choice_(std::move(choice)) {}
  bool DoModal() override;
  void SetPageRange(int minPage, int maxPage) override;
  print::PrinterHandles& Printer() override { return printer_; }

 private:
  PageView& view_;
  Choice choice_;
  print::PrinterHandles printer_;
};

// Three pages "Page 1" to "Page 3"; the dialog's choice says which are printed.
class PageView : public print::PrintJobView {
 public:
  explicit PageView(Choice choice) : choice_(std::move(choice)) {}

  bool OnPreparePrinting(PrintInfo& info) override {
    info.title = L"Scene report";
    info.maxPage = 3;
    if (!info.direct) {
      info.dialog = std::make_unique<ChoosingDialog>(*this, choice_);
    }
    if (!print::DoPreparePrinting(info)) return false;
    if (!chosen.empty()) info.maxPage = static_cast<int>(chosen.size());
    return true;
  }
  void OnPrepareDC(fw::DeviceContext&, PrintInfo* info) override {
    prepared.push_back(info->currentPage);
    if (info->currentPage == stopAt) info->continuePrinting = false;
    if (const auto own = ownSizes.find(info->currentPage); own != ownSizes.end())
      info->setPageSize(own->second.first, own->second.second);
  }
  void OnPrint(fw::DeviceContext& dc, PrintInfo& info) override {
    const int page = chosen.empty() ? info.currentPage : chosen.at(info.currentPage - 1);
    extents.emplace_back(dc.DeviceWidth(), dc.DeviceHeight());
    dc.TextOut(300, 300, L"Page " + std::to_wstring(page));
  }
  void OnEndPrinting(fw::DeviceContext*, PrintInfo&) override { ++ended; }

  Choice choice_;
  // What the dialog was given: its page range and the printer it opened with.
  std::pair<int, int> range;
  print::PrinterHandles opened;
  std::vector<int> chosen;
  std::vector<int> prepared;
  std::vector<std::pair<int, int>> extents;
  // Pages (by number) that tell the device a size of their own, in inches.
  std::map<int, std::pair<double, double>> ownSizes;
  // The page (by number) whose preparation ends the job; 0 for none.
  int stopAt = 0;
  int ended = 0;
};

void ChoosingDialog::SetPageRange(int minPage, int maxPage) { view_.range = {minPage, maxPage}; }

bool ChoosingDialog::DoModal() {
  view_.opened = printer_;
  if (!choice_.ok) return false;
  view_.chosen = choice_.pages;
  printer_.devMode = choice_.mode;
  printer_.devNames = print::DevNames{L"", choice_.printer, L""};
  if (!choice_.namesPrinter) printer_.devNames.reset();
  return true;
}

class PrintJobTest : public ::testing::Test {
 protected:
  void SetUp() override { print::AppPrinter() = {}; }
  void TearDown() override { print::AppPrinter() = {}; }

  // The job files the runs left in $TMPDIR.
  static int LeftJobFiles() {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
      count += entry.path().filename().string().rfind("pyrelta-print-", 0) == 0;
    return count;
  }

  test::TempTree tree_;
};

TEST_F(PrintJobTest, ChosenPagesReachThePrinterAsOnePdfWithTheSetUp) {
  PYR_REQUIRE_TOOL(pdfinfo, "pdfinfo");
  PYR_REQUIRE_TOOL(pdftotext, "pdftotext");
  PYR_REQUIRE_PRIVATE_CUPS(cups, tree_.Root() / "cups", {"Front", "Desk"});
  PageView view{Choice{}};
  std::wstring error;
  ASSERT_TRUE(print::RunPrintJob(view, false, error)) << fw::WideToUtf8(error);
  EXPECT_EQ(error, L"");
  EXPECT_EQ(view.ended, 1);
  EXPECT_EQ(view.prepared, (std::vector<int>{1, 2}));
  // The dialog offered the whole range and opened with the default destination.
  EXPECT_EQ(view.range, (std::pair<int, int>{1, 3}));
  ASSERT_TRUE(view.opened.devNames);
  EXPECT_EQ(view.opened.devNames->device, L"Front");
  // A4 landscape at the raw queue's 600 dpi.
  const std::pair<int, int> landscapeA4{7016, 4961};
  EXPECT_EQ(view.extents, (std::vector<std::pair<int, int>>{landscapeA4, landscapeA4}));
  // The chosen printer is now the application's.
  ASSERT_TRUE(print::AppPrinter().devNames);
  EXPECT_EQ(print::AppPrinter().devNames->device, L"Desk");

  ASSERT_TRUE(cups.WaitJobs(1));
  const std::filesystem::path pdf = cups.JobPdf(1);
  const test::ToolResult info = test::RunTool({pdfinfo, "-f", "1", "-l", "2", pdf.string()});
  ASSERT_EQ(info.status, 0);
  EXPECT_NE(info.out.find("Pages:           2\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Page    1 size:  841.89 x 595.276 pts"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Page    2 size:  841.89 x 595.276 pts"), std::string::npos) << info.out;
  const std::pair<const char*, const char*> pages[] = {{"1", "Page 1"}, {"2", "Page 3"}};
  for (const auto& [page, text] : pages) {
    const test::ToolResult shown =
        test::RunTool({pdftotext, "-f", page, "-l", page, pdf.string(), "-"});
    EXPECT_NE(shown.out.find(text), std::string::npos) << page << ": " << shown.out;
  }
  const std::string options = cups.JobOptions(1);
  EXPECT_NE(options.find("media=iso_a4_210x297mm"), std::string::npos) << options;
  EXPECT_NE(options.find("orientation-requested=4"), std::string::npos) << options;
  // The bin is not in the device mode's mask.
  EXPECT_EQ(options.find("InputSlot"), std::string::npos) << options;
  EXPECT_EQ(LeftJobFiles(), 0);
}

TEST_F(PrintJobTest, NothingIsPrintedWhenTheJobCannotGoOn) {
  PYR_REQUIRE_PRIVATE_CUPS(cups, tree_.Root() / "cups", {"Desk"});
  struct Case {
    const char* what;
    Choice choice;
    bool errorText;
    int ended;
  };
  Choice cancelled;
  cancelled.ok = false;
  Choice gone;
  gone.printer = L"Gone";
  Choice noPrinter;
  noPrinter.namesPrinter = false;
  const Case cases[] = {
      // The view stops the job itself: no text, no end.
      {"cancelled", cancelled, false, 0},
      // Once prepared, the job always ends.
      {"destination gone", gone, true, 1},
      {"no printer", noPrinter, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageView view{c.choice};
    std::wstring error = L"stale";
    EXPECT_FALSE(print::RunPrintJob(view, false, error));
    EXPECT_EQ(!error.empty(), c.errorText) << fw::WideToUtf8(error);
    EXPECT_EQ(view.ended, c.ended);
  }
  EXPECT_EQ(LeftJobFiles(), 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree_.Root() / "cups" / "jobs"),
                          std::filesystem::directory_iterator()),
            0);
}

TEST_F(PrintJobTest, DirectPrintingTakesTheDefaultPrinter) {
  {
    test::NoPrinters none(tree_.Root());
    PageView view{Choice{}};
    std::wstring error;
    EXPECT_FALSE(print::RunPrintJob(view, true, error));
    EXPECT_EQ(view.ended, 0);
  }
  PYR_REQUIRE_PRIVATE_CUPS(cups, tree_.Root() / "cups", {"Front", "Desk"});
  PrintInfo info;
  info.direct = true;
  ASSERT_TRUE(print::DoPreparePrinting(info));
  ASSERT_TRUE(info.printer.devNames);
  EXPECT_EQ(info.printer.devNames->device, L"Front");
  // Once the application holds a printer, that one is the default.
  print::AppPrinter().devMode = DevMode{};
  print::AppPrinter().devNames = print::DevNames{L"", L"Desk", L""};
  PrintInfo again;
  again.preview = true;
  ASSERT_TRUE(print::DoPreparePrinting(again));
  EXPECT_EQ(again.printer.devNames->device, L"Desk");

  // Direct printing prints every page, each in the size its preparation gave it.
  PYR_REQUIRE_TOOL(pdfinfo, "pdfinfo");
  PageView view{Choice{}};
  view.ownSizes[2] = {11.0, 8.5};
  std::wstring error;
  ASSERT_TRUE(print::RunPrintJob(view, true, error)) << fw::WideToUtf8(error);
  EXPECT_EQ(view.prepared, (std::vector<int>{1, 2, 3}));
  // The application's printer: no paper in its mask, the device mode's Letter.
  EXPECT_EQ(view.extents,
            (std::vector<std::pair<int, int>>{{5100, 6600}, {6600, 5100}, {5100, 6600}}));
  ASSERT_TRUE(cups.WaitJobs(1));
  const test::ToolResult info2 =
      test::RunTool({pdfinfo, "-f", "1", "-l", "3", cups.JobPdf(1).string()});
  EXPECT_NE(info2.out.find("Page    1 size:  612 x 792 pts"), std::string::npos) << info2.out;
  EXPECT_NE(info2.out.find("Page    2 size:  792 x 612 pts"), std::string::npos) << info2.out;
  EXPECT_NE(info2.out.find("Page    3 size:  612 x 792 pts"), std::string::npos) << info2.out;
}

TEST_F(PrintJobTest, AViewThatEndsTheJobLeavesNoEmptyPage) {
  PYR_REQUIRE_TOOL(pdfinfo, "pdfinfo");
  PYR_REQUIRE_PRIVATE_CUPS(cups, tree_.Root() / "cups", {"Front"});
  PageView view{Choice{}};
  view.stopAt = 2;
  std::wstring error;
  ASSERT_TRUE(print::RunPrintJob(view, true, error)) << fw::WideToUtf8(error);
  EXPECT_EQ(view.prepared, (std::vector<int>{1, 2}));
  EXPECT_EQ(view.ended, 1);
  ASSERT_TRUE(cups.WaitJobs(1));
  const test::ToolResult info = test::RunTool({pdfinfo, cups.JobPdf(1).string()});
  EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
}

TEST(PrintDialogFactory, WithoutAFactoryThereIsNoDialog) {
  const test::LogCapture log;
  print::SetPrintDialogFactory({});
  EXPECT_EQ(print::CreatePrintDialog(nullptr, false), nullptr);
  EXPECT_EQ(print::CreatePrintDialog(nullptr, true), nullptr);
  EXPECT_EQ(log.Count(Log::kWrn, "print::CreatePrintDialog", "Print dialog not available"), 1);
  PrintInfo info;
  EXPECT_FALSE(print::DoPreparePrinting(info));

  std::vector<bool> asked;
  print::SetPrintDialogFactory(
      [&](kPrintContext*, bool setupOnly) -> std::unique_ptr<print::PrintDialog> {
        asked.push_back(setupOnly);
        return nullptr;
      });
  (void)print::CreatePrintDialog(nullptr, true);
  EXPECT_EQ(asked, (std::vector<bool>{true}));
  print::SetPrintDialogFactory({});
}

}  // namespace
}  // namespace print_print_job_test
