// Tests of the print dialog's page tab: what the list shows and ticks for a job, the rules of the
// radio buttons and buttons, what OK and "Create PDF" store in the job (selection and the pages'
// exclusion flags), the English-only "Create PDF", and the set-up form without the tab. The
// dialog is built and driven through its modal runner; no printer is reachable.
#include "frame/PrintDialogCustom.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

#include "support/EnglishLibrary.h"
#include "document/DravelinDoc.h"
#include "editor/DravelinViewCommon.h"
#include "forms/FormsInstall.h"
#include "model/ModelHooks.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "print/PrintBookSteps.h"
#include "print/PrintContext.h"
#include "support/CaseViewFrameStub.h"
#include "support/PrivateCups.h"
#include "fw/core/Text.h"

namespace frame_print_dialog_custom_test {
namespace {

using Dialog = CPrintDialogCustom;

using ViewFrame = test::CaseViewFrameStub;

// A case view that counts its PDF commands.
class PdfCountingView : public CDravelinViewCommon {
 public:
  explicit PdfCountingView(ViewFrame& frame)
      : CDravelinViewCommon(frame, &frame, 59650, L"PdfCountingView") {}
  void OnFilePdfCreate() override {
    ++pdfCommands;
    modeSeen = PrintContext() ? PrintContext()->printMode : -1;
    selectionSeen = PrintContext() ? PrintContext()->selectedPageIds.size() : 0;
  }
  int pdfCommands = 0;
  int modeSeen = -1;
  std::size_t selectionSeen = 0;
};

class PrintDialogCustomTest : public test::EnglishLibraryTest {
 protected:
  void SetUp() override {
    test::EnglishLibraryTest::SetUp();
    print::AppPrinter() = {};
  }
  void TearDown() override {
    Dialog::SetModalRunner(nullptr);
    print::AppPrinter() = {};
    test::EnglishLibraryTest::TearDown();
  }

  // A job over a print book of the pages (captions "Page 1" ...); excluded lists the pages whose
  // exclusion flag is set beforehand.
  void MakeJob(int pages, const std::vector<int>& excluded = {}) {
    job_->printBook = std::make_unique<kWrkBk>();
    for (int i = 1; i <= pages; ++i) {
      auto page = std::make_unique<kDrawing>(L"Page " + std::to_wstring(i),
                                             kScale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 1));
      page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
      job_->pageIds.push_back(job_->printBook->AppendScene(std::move(page)));
    }
    for (const int index : excluded) Page(index).SetFlag(kShape::kFlagWordMain, kFlag, true);
  }
  kDrawing& Page(int index) {
    return *job_->printBook->FindSceneById(job_->pageIds.at(static_cast<std::size_t>(index)));
  }
  std::vector<bool> Excluded() {
    std::vector<bool> flags;
    for (std::size_t i = 0; i < job_->pageIds.size(); ++i)
      flags.push_back(Page(static_cast<int>(i)).Qry_Flag(kShape::kFlagWordMain, kFlag) != 0);
    return flags;
  }
  std::vector<std::int32_t> Ids(const std::vector<int>& indexes) const {
    std::vector<std::int32_t> ids;
    for (const int index : indexes)
      ids.push_back(job_->pageIds.at(static_cast<std::size_t>(index)));
    return ids;
  }
  static std::vector<bool> Ticks(const Dialog& dialog) {
    std::vector<bool> ticks;
    for (int i = 0; i < dialog.ItemCount(); ++i) ticks.push_back(dialog.IsItemTicked(i));
    return ticks;
  }

  static constexpr std::uint32_t kFlag = print::kFlagReplacedByOutput;
  std::unique_ptr<kPrintContext> job_ = std::make_unique<kPrintContext>();
  // No printer is reachable.
  test::NoPrinters noPrinters_{tree_.Path("cups")};
};

TEST_F(PrintDialogCustomTest, TheListShowsTheBooksPagesInPrintOrder) {
  MakeJob(3);
  // A page id no longer in the book is left out.
  job_->pageIds.insert(job_->pageIds.begin() + 1, 99999);
  job_->printMode = kPrintContext::kModeCreatePdf;
  Dialog dialog(job_.get(), false);
  dialog.OnInitDialog();
  EXPECT_EQ(job_->printMode, kPrintContext::kModeDialog);
  ASSERT_EQ(dialog.ItemCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(dialog.ItemText(i), L"Page " + std::to_wstring(i + 1));
    EXPECT_EQ(dialog.ItemData(i), job_->pageIds.at(i == 0 ? 0 : i + 1));
  }
  EXPECT_EQ(dialog.ControlText(Dialog::kIdOk), L"Print");
  EXPECT_EQ(dialog.ControlText(Dialog::kIdSelection), L"Selected Pages");
  EXPECT_EQ(dialog.ControlText(Dialog::kIdSelectAll), L"Select All");
  EXPECT_EQ(dialog.ControlText(Dialog::kIdSelectNone), L"Select None");
  EXPECT_EQ(dialog.ControlText(Dialog::kIdCreatePdf), L"Create PDF");
}

// What the dialog opens with: ticks, the chosen radio, the list's and the buttons' states.
TEST_F(PrintDialogCustomTest, OpeningStates) {
  struct Case {
    const char* what;
    int pages;
    std::vector<int> selected;
    bool lasso;
    std::vector<bool> ticks;
    bool selectionChosen;
    bool listEnabled;
    bool selectionEnabled;
    bool selectButtons;
  };
  const Case cases[] = {
      {"no selection: all ticked, list off",
       3,
       {},
       false,
       {true, true, true},
       false,
       false,
       true,
       false},
      {"a selection ticks its pages",
       3,
       {0, 2},
       false,
       {true, false, true},
       true,
       true,
       true,
       true},
      {"a lasso print ticks all and offers no choice",
       3,
       {},
       true,
       {true, true, true},
       false,
       false,
       false,
       false},
      {"a lasso print with a selection",
       3,
       {1},
       true,
       {true, true, true},
       true,
       true,
       false,
       false},
      {"one page has no select buttons", 1, {0}, false, {true}, true, true, true, false},
      {"no page has no select buttons", 0, {}, false, {}, false, false, true, false},
      {"two pages have them", 2, {0}, false, {true, false}, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    job_ = std::make_unique<kPrintContext>();
    MakeJob(c.pages);
    job_->selectedPageIds = Ids(c.selected);
    if (c.lasso) {
      job_->lassoSceneId = 7;
      job_->lassoShapeId = 8;
    }
    Dialog dialog(job_.get(), false);
    dialog.OnInitDialog();
    EXPECT_EQ(Ticks(dialog), c.ticks);
    EXPECT_EQ(dialog.IsChecked(Dialog::kIdSelection), c.selectionChosen);
    EXPECT_EQ(dialog.IsChecked(Dialog::kIdAll), !c.selectionChosen);
    EXPECT_EQ(dialog.IsControlEnabled(Dialog::kIdPageList), c.listEnabled);
    EXPECT_EQ(dialog.IsControlEnabled(Dialog::kIdSelection), c.selectionEnabled);
    EXPECT_EQ(dialog.IsControlEnabled(Dialog::kIdSelectAll), c.selectButtons);
    EXPECT_EQ(dialog.IsControlEnabled(Dialog::kIdSelectNone), c.selectButtons);
  }
}

// OK stores the ticked pages (empty for all) and the pages' exclusion flags.
TEST_F(PrintDialogCustomTest, OkStoresTheSelectionAndTheExclusionFlags) {
  struct Case {
    const char* what;
    std::vector<int> selectedBefore;
    bool chooseSelection;
    std::vector<int> untick;
    std::vector<int> selected;
    std::vector<bool> excluded;
  };
  // Page 2 is excluded beforehand.
  const Case cases[] = {
      {"all pages: empty selection, flags left", {}, false, {}, {}, {false, true, false}},
      {"every page ticked is all pages", {}, true, {}, {}, {false, true, false}},
      {"pages 1 and 3", {}, true, {1}, {0, 2}, {false, true, false}},
      {"page 2 alone", {}, true, {0, 2}, {1}, {true, false, true}},
      {"a selection kept as it opened", {2}, false, {}, {2}, {true, true, false}},
      {"All after a selection is all pages", {0}, false, {}, {}, {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    job_ = std::make_unique<kPrintContext>();
    MakeJob(3, {1});
    job_->selectedPageIds = Ids(c.selectedBefore);
    Dialog::SetModalRunner([&c](Dialog& dialog) {
      if (c.chooseSelection) dialog.Click(Dialog::kIdSelection);
      if (!c.selectedBefore.empty() && !c.chooseSelection && c.selected.empty())
        dialog.Click(Dialog::kIdAll);
      for (const int index : c.untick) dialog.TickItem(index, false);
      dialog.Click(Dialog::kIdOk);
    });
    Dialog dialog(job_.get(), false);
    EXPECT_TRUE(dialog.DoModal());
    EXPECT_EQ(job_->printMode, kPrintContext::kModePrint);
    EXPECT_EQ(job_->selectedPageIds, Ids(c.selected));
    EXPECT_EQ(Excluded(), c.excluded);
  }
}

// "Print" and "Create PDF" need a ticked page while the list chooses; the select buttons work
// only on the list in use.
TEST_F(PrintDialogCustomTest, PrintNeedsATickedPage) {
  MakeJob(3);
  Dialog dialog(job_.get(), false);
  dialog.OnInitDialog();
  const auto printable = [&dialog] {
    EXPECT_EQ(dialog.IsControlEnabled(Dialog::kIdOk),
              dialog.IsControlEnabled(Dialog::kIdCreatePdf));
    return dialog.IsControlEnabled(Dialog::kIdOk);
  };
  // The list is off: Select None does nothing.
  dialog.Click(Dialog::kIdSelectNone);
  EXPECT_EQ(Ticks(dialog), (std::vector<bool>{true, true, true}));
  dialog.Click(Dialog::kIdSelection);
  EXPECT_TRUE(dialog.IsControlEnabled(Dialog::kIdPageList));
  EXPECT_TRUE(dialog.IsControlEnabled(Dialog::kIdSelectAll));
  dialog.Click(Dialog::kIdSelectNone);
  EXPECT_EQ(Ticks(dialog), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(printable());
  dialog.TickItem(1, true);
  EXPECT_TRUE(printable());
  dialog.TickItem(1, false);
  EXPECT_FALSE(printable());
  dialog.Click(Dialog::kIdSelectAll);
  EXPECT_EQ(Ticks(dialog), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(printable());
  // Back to All with nothing ticked: every page prints, so Print is there again.
  dialog.Click(Dialog::kIdSelectNone);
  EXPECT_FALSE(printable());
  dialog.Click(Dialog::kIdAll);
  EXPECT_FALSE(dialog.IsControlEnabled(Dialog::kIdPageList));
  EXPECT_FALSE(dialog.IsControlEnabled(Dialog::kIdSelectAll));
  EXPECT_FALSE(dialog.IsControlEnabled(Dialog::kIdSelectNone));
  EXPECT_TRUE(printable());
  // Choosing the list again ticks every page.
  dialog.Click(Dialog::kIdSelection);
  EXPECT_EQ(Ticks(dialog), (std::vector<bool>{true, true, true}));
}

TEST_F(PrintDialogCustomTest, CreatePdfOnlyWithTheEnglishUserInterface) {
  struct Case {
    const wchar_t* locale;
    bool offered;
  };
  const Case cases[] = {{L"en-US", true}, {L"EN-us", true}, {L"de-DE", false}, {L"en-GB", false}};
  MakeJob(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.locale));
    globals_.uiLocaleName = c.locale;
    Dialog dialog(job_.get(), false);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.HasControl(Dialog::kIdCreatePdf), c.offered);
    EXPECT_TRUE(dialog.HasControl(Dialog::kIdPageList));
  }
}

// "Create PDF" keeps the selection and its flags in the job, sets mode 5 and cancels.
TEST_F(PrintDialogCustomTest, CreatePdfStoresTheSelectionAndCancels) {
  MakeJob(3);
  Dialog::SetModalRunner([](Dialog& dialog) {
    dialog.Click(Dialog::kIdSelection);
    dialog.TickItem(0, false);
    dialog.Click(Dialog::kIdCreatePdf);
  });
  Dialog dialog(job_.get(), false);
  EXPECT_FALSE(dialog.DoModal());
  EXPECT_EQ(job_->printMode, kPrintContext::kModeCreatePdf);
  EXPECT_EQ(job_->selectedPageIds, Ids({1, 2}));
  EXPECT_EQ(Excluded(), (std::vector<bool>{true, false, false}));
  // Nothing of a cancelled dialog reaches the application's printer.
  EXPECT_FALSE(print::AppPrinter().devNames.has_value());
}

// Printing from a case view: "Create PDF" in its dialog keeps the job in the view and posts the
// view's PDF command, which finds the job with mode 5 and the ticked pages.
TEST_F(PrintDialogCustomTest, CreatePdfPostsThePdfCommandToTheView) {
  InstallModelHooks();
  InstallFormItems();
  CDravelinDoc::InstallModelHooks();
  CDravelinDoc document;
  for (int i = 1; i <= 3; ++i) {
    auto page = std::make_unique<kDrawing>(
        L"Form " + std::to_wstring(i), kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    page->AddLayer(L"Form Lines")
        ->AddShape(std::make_unique<kCfWrap>(SPoint(4250, -5500), 8500, 11000), 0);
    document.GetWorkbook()->AppendScene(std::move(page));
  }
  ViewFrame frame;
  PdfCountingView view(frame);
  view.SetDocument(&document);
  print::SetPrintDialogFactory([](kPrintContext* context, bool setupOnly) {
    return std::unique_ptr<print::PrintDialog>(std::make_unique<Dialog>(context, setupOnly));
  });
  int items = 0;
  Dialog::SetModalRunner([&items](Dialog& dialog) {
    items = dialog.ItemCount();
    dialog.Click(Dialog::kIdSelection);
    dialog.TickItem(1, false);
    dialog.Click(Dialog::kIdCreatePdf);
  });
  print::PrintInfo info;
  EXPECT_FALSE(view.OnPreparePrinting(info));
  print::SetPrintDialogFactory(nullptr);
  EXPECT_EQ(items, 3);
  ASSERT_NE(view.PrintContext(), nullptr);
  EXPECT_EQ(view.pdfCommands, 0);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(view.pdfCommands, 1);
  EXPECT_EQ(view.modeSeen, kPrintContext::kModeCreatePdf);
  EXPECT_EQ(view.selectionSeen, 2u);
}

TEST_F(PrintDialogCustomTest, CancelLeavesTheJobAndTheApplicationsPrinter) {
  MakeJob(3, {1});
  Dialog::SetModalRunner([](Dialog& dialog) {
    dialog.Click(Dialog::kIdSelection);
    dialog.TickItem(0, false);
    dialog.Click(Dialog::kIdCancel);
  });
  Dialog dialog(job_.get(), false);
  EXPECT_FALSE(dialog.DoModal());
  EXPECT_EQ(job_->printMode, kPrintContext::kModeDialog);
  EXPECT_TRUE(job_->selectedPageIds.empty());
  EXPECT_EQ(Excluded(), (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(print::AppPrinter().devMode.has_value());
}

// The set-up form has no page tab; OK puts the set-up it opened with (the application's
// printer) back, with the paper and orientation the dialog holds.
TEST_F(PrintDialogCustomTest, TheSetupFormHasNoPageTab) {
  struct Case {
    int paperSize;
    int orientation;
  };
  const Case cases[] = {{1, 1}, {9, 2}, {5, 1}, {11, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paperSize);
    print::DevMode mode;
    mode.fields = print::DevMode::kOrientation | print::DevMode::kPaperSize;
    mode.paperSize = c.paperSize;
    mode.orientation = c.orientation;
    print::AppPrinter().devMode = mode;
    Dialog::SetModalRunner([](Dialog& dialog) {
      EXPECT_FALSE(dialog.HasControl(Dialog::kIdPageList));
      EXPECT_FALSE(dialog.HasControl(Dialog::kIdCreatePdf));
      dialog.Click(Dialog::kIdOk);
    });
    Dialog dialog(nullptr, true);
    ASSERT_TRUE(dialog.DoModal());
    ASSERT_TRUE(dialog.Printer().devMode.has_value());
    EXPECT_EQ(dialog.Printer().devMode->paperSize, c.paperSize);
    EXPECT_EQ(dialog.Printer().devMode->orientation, c.orientation);
    ASSERT_TRUE(print::AppPrinter().devMode.has_value());
    EXPECT_EQ(print::AppPrinter().devMode->paperSize, c.paperSize);
  }
}

}  // namespace
}  // namespace frame_print_dialog_custom_test
