// The backstage's Print page over a frame whose active view prints a few pages: activation
// with and without a printer (a private CUPS scheduler, or a socket that does not exist), the
// preview it builds and ends, the toolbar and its buttons, the page's command routing, the
// preview's scrolling and the sidebar's Print button.
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "document/DravelinDoc.h"
#include "editor/ViewDgmEditor.h"
#include "forms/FormsInstall.h"
#include "foundation/Log.h"
#include "frame/FrameContext.h"
#include "model/ModelHooks.h"
#include "model/geom/Rect.h"
#include "print/PrintContext.h"
#include "support/FormText.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "frame/FrameRibbon.h"
#include "frame/backstage/BackstagePagePrint.h"
#include "frame/backstage/BackstageView.h"
#include "frame/backstage/DravelinPrintPreviewBar.h"
#include "frame/backstage/DravelinPrintPreviewView.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"
#include "print/PrintJob.h"
#include "resources/StringIds.h"
#include "support/PrivateCups.h"
#include "fw/core/Text.h"

namespace frame_backstage_page_print_test {
namespace {

namespace msg = fw::ui::msg;
using Bar = CDravelinPrintPreviewBar;
using Preview = CDravelinPrintPreviewView;

// The activation test compares the painted page with these same numbers, so both places change
// together.
constexpr fw::ColorRef kInk = fw::MakeColor(20, 90, 200);

// A job of `pages` pages that keeps what the framework asked of it; each page is filled with
// ink in its top left inch.
class RecordingJob : public print::PrintJobView {
 public:
  // Gives the preview its page range, 1 to `pages`, afresh on each preparation. Returning false
  // refuses the job, and then no preview may come up.
  bool OnPreparePrinting(print::PrintInfo& info) override {
    ++preparations;
    preview = info.preview;
    info.minPage = 1;
    info.maxPage = pages;
    return accept;
  }
  void OnPrepareDC(fw::DeviceContext& dc, print::PrintInfo* info) override {
    // The three lists grow together, so entry i of each one describes the same prepared page.
    prepared.push_back(info->currentPage);
    printing.push_back(dc.IsPrinting());
    dpi.push_back(dc.DpiX());
  }
  void OnPrint(fw::DeviceContext& dc, print::PrintInfo& info) override {
    printed.push_back(info.currentPage);
    // One inch in device units at whatever resolution the context has, so the ink covers the same
    // part of the page at every zoom.
    dc.FillSolidRect({0, 0, dc.DpiX(), dc.DpiY()}, kInk);
  }
  void OnEndPrinting(fw::DeviceContext*, print::PrintInfo&) override { ++ends; }

  // Read at preparation, so a change takes effect with the next preview and not in the one that is
  // open.
  int pages = 3;
  bool accept = true;
  bool preview = false;
  int preparations = 0;
  // Compared with the number of previews: every preview that was prepared and shown must be ended
  // exactly once.
  int ends = 0;
  std::vector<int> prepared;
  std::vector<int> printed;
  std::vector<bool> printing;
  std::vector<int> dpi;
};

class PrintingView : public CFrameView {
 public:
  // The pane id 0xE900 turns up again in the preview's saved state as the pane it took over.
  explicit PrintingView(fw::ui::Window& frame) : CFrameView(frame, 0xE900, L"PrintingView") {}
  print::PrintJobView* PrintJobView() override { return &job; }
  // Lives in the view rather than in the preview, so its counters run on over several previews in
  // one test.
  RecordingJob job;
};

// A scheduler of the test's own with one queue, its default, for the rest of the test.
#define WITH_PRINTER() \
  PYR_REQUIRE_PRIVATE_CUPS(cups, std::filesystem::path(tree_.MakeDir("cups")), {"preview_queue"})

class BackstagePagePrintTest : public test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Stands in for real message boxes: a box is recorded and answered with 1 at once, so no test
    // waits for a user.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      messages_.push_back({text, flags});
      return 1;
    });
    CDravelinDoc& doc = MakeCase({{L"Page 1", 1}});
    frame_ = &MakeFrame(&doc);
    frame_->Widget()->resize(1100, 800);
    view_ = std::make_unique<PrintingView>(*frame_);
    // The page previews whatever view is active, so this must be done before the Print tab is
    // shown.
    frame_->SetActiveView(view_.get());
    page_ = dynamic_cast<CBackstagePagePrint*>(frame_->Pages().print);
    // A fatal failure in SetUp skips the test body, but TearDown still runs; that is why TearDown
    // checks its pointers for null.
    ASSERT_NE(page_, nullptr);
    backstage_ = frame_->Ribbon() != nullptr ? frame_->Ribbon()->Backstage() : nullptr;
    ASSERT_NE(backstage_, nullptr);
    // The main window the sidebar sends the print command to.
    fw::ui::Window::SetMainWidget(frame_->Widget());
    // Counts the print command where the main window receives it; nothing is printed.
    frame_->Commands().On(kCmdFilePrint, [this](unsigned) { ++printCommands_; });
  }

  void TearDown() override {
    // Closing first ends a preview that is still open and puts the view back. The frame then lets
    // go of the view, and after that the view can be destroyed; in another order the frame would
    // keep a pointer to a dead view.
    if (backstage_ != nullptr) backstage_->Close();
    if (frame_ != nullptr) frame_->SetActiveView(nullptr);
    view_.reset();
    fw::MessageBox::SetHandler(nullptr);
    noPrinters_.reset();
    FrameTest::TearDown();
  }

  // No printer: the scheduler's socket does not exist.
  void WithoutPrinter() {
    noPrinters_ = std::make_unique<test::NoPrinters>(std::filesystem::path(tree_.Path()));
  }

  // Shows the Print tab as a click on it does.
  void ShowPrintTab() {
    // The backstage is opened first; choosing the tab then activates the page, which builds the
    // preview.
    backstage_->Open();
    backstage_->SetActiveTab(backstage_->FindEntry(CBackstageView::kPagePrint));
  }
  void ShowOpenTab() { backstage_->SetActiveTab(backstage_->FindEntry(CBackstageView::kPageOpen)); }

  // Null while no preview is open. The preview goes with its activation, so a pointer from before
  // a tab change or a close must not be used again.
  Preview* ActivePreview() const { return page_->PreviewView().get(); }
  // Sends the page what a toolbar button would send: the id in the low word, the click code in the
  // high word.
  void Command(unsigned id) {
    page_->SendMessage(msg::kCommand, msg::MakeWParam(id, msg::kButtonClicked), 0);
  }

  static constexpr unsigned kCmdFilePrint = 57607;

  struct Message {
    std::wstring text;
    unsigned flags;
  };
  std::vector<Message> messages_;
  test::TestFrame* frame_ = nullptr;
  // Owned by the test, not by the frame, hence the careful order in TearDown.
  std::unique_ptr<PrintingView> view_;
  CBackstagePagePrint* page_ = nullptr;
  CBackstageView* backstage_ = nullptr;
  int printCommands_ = 0;
  std::unique_ptr<test::NoPrinters> noPrinters_;
};

TEST_F(BackstagePagePrintTest, WithoutPrinterThePageOffersCreatePdfAndSaysWhereToAddAPrinter) {
  WithoutPrinter();
  const std::wstring note = fw::StringTable::Load(ids::strings::kInstallPrinterFirst);
  // This system's own directions: its printer settings or the CUPS web page.
  EXPECT_NE(note.find(L"printer settings"), std::wstring::npos);
  EXPECT_NE(note.find(L"http://localhost:631"), std::wstring::npos);
  // Directions for another system's menus must not appear in the note.
  EXPECT_EQ(note.find(L"click Start"), std::wstring::npos);
  CBackstagePagePrintSidebarDlg& sidebar = page_->Sidebar();
  auto* shown =
      qobject_cast<QLabel*>(sidebar.Item(CBackstagePagePrintSidebarDlg::kNoPrinterNoteId));
  ASSERT_NE(shown, nullptr);
  // Going to the tab twice shows that the missing printer brings up no message box either time,
  // and that each visit prepares a new preview: the count equals the attempt.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ShowPrintTab();
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(backstage_->GetActiveTab(), backstage_->FindEntry(CBackstageView::kPagePrint));
    EXPECT_FALSE(page_->HasPrinter());
    // The preview shows the pages on the paper they were made for.
    ASSERT_NE(ActivePreview(), nullptr);
    // 8.5 inches is the width of letter paper; without a printer to ask, the page still has a
    // paper size to lay out.
    EXPECT_EQ(ActivePreview()->Paper().widthInches, 8.5);
    EXPECT_EQ(view_->job.preparations, attempt);
    EXPECT_EQ(sidebar.ButtonCaption(), L"Create PDF");
    EXPECT_FALSE(shown->isHidden());
    EXPECT_EQ(shown->text().toStdWString(), note);
    // Leaves the tab, so that the next round is a real activation and not a repeat on the open
    // page.
    ShowOpenTab();
  }
  // The button asks the view that printed the preview for a PDF file, not for paper.
  int pdfCommands = 0;
  // Set on the frame's commands, where the button's request has to arrive. The file print command
  // is counted apart and must stay at 0.
  frame_->Commands().On(CBackstagePagePrint::kCmdCreatePdf,
                        [&pdfCommands](unsigned) { ++pdfCommands; });
  ShowPrintTab();
  // Clicks by message, the way the dialog hears of its button, so the sidebar's own handling is
  // part of the test.
  page_->Sidebar().SendMessage(
      msg::kCommand,
      msg::MakeWParam(CBackstagePagePrintSidebarDlg::kPrintButtonId, msg::kButtonClicked), 0);
  EXPECT_EQ(pdfCommands, 1);
  EXPECT_EQ(printCommands_, 0);
  EXPECT_FALSE(backstage_->IsOpen());
  EXPECT_EQ(ActivePreview(), nullptr);
  // The preview is no longer the active view once the command has run; the view it replaced is
  // back.
  EXPECT_EQ(frame_->GetActiveView(), view_.get());
}

TEST_F(BackstagePagePrintTest, ActivationPreviewsTheActiveViewAndLeavingEndsIt) {
  WITH_PRINTER();
  ShowPrintTab();
  ASSERT_TRUE(messages_.empty()) << fw::WideToUtf8(messages_.front().text);
  Preview* first = ActivePreview();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(frame_->GetActiveView(), first);
  EXPECT_FALSE(first->Widget()->isHidden());
  // The preview keeps the view it replaced, and that is where leaving the page gets the view to
  // restore.
  EXPECT_EQ(first->State()->pViewActiveOld, view_.get());
  EXPECT_EQ(first->State()->nIDMainPane, 0xE900u);
  EXPECT_TRUE(view_->job.preview);
  EXPECT_EQ(view_->job.preparations, 1);
  // Painting prints the first page into a printing image context at the preview's
  // resolution and shows that picture where the page lies.
  const QImage shown = first->Widget()->grab().toImage();
  // Checked with ASSERT: the lines after it read the first entries, which exist if a page was
  // printed.
  ASSERT_EQ(view_->job.printed, (std::vector<int>{1}));
  EXPECT_EQ(view_->job.prepared, (std::vector<int>{1}));
  EXPECT_TRUE(view_->job.printing.front());
  // The page is printed at the resolution it is shown in, so the picture needs no scaling on the
  // screen.
  EXPECT_EQ(view_->job.dpi.front(), first->PixelsPerInch());
  const fw::Rect page = first->PageRect(1);
  ASSERT_FALSE(page.IsEmpty());
  // Three pixels in from the corner stays clear of the page's edge and is still well within the
  // inked inch. The opposite corner, read further down, lies outside that inch and shows bare
  // paper.
  const QColor ink = shown.pixelColor(page.left + 3, page.top + 3);
  EXPECT_EQ((std::vector<int>{ink.red(), ink.green(), ink.blue()}),
            (std::vector<int>{20, 90, 200}));
  const QColor paper = shown.pixelColor(page.right - 3, page.bottom - 3);
  EXPECT_EQ(paper, QColor(Qt::white));
  // One page is shown at first; a page that is not on display has an empty rectangle.
  EXPECT_TRUE(first->PageRect(2).IsEmpty());
  // With a printer the sidebar prints on paper; the note on adding one is hidden.
  EXPECT_TRUE(page_->HasPrinter());
  EXPECT_EQ(page_->Sidebar().ButtonCaption(), L"Print...");
  EXPECT_TRUE(page_->Sidebar().Item(CBackstagePagePrintSidebarDlg::kNoPrinterNoteId)->isHidden());
  // The preview fills the page right of the sidebar and below the toolbar.
  const QRect area = first->Widget()->geometry();
  EXPECT_EQ(area.x(), page_->Sidebar().Widget()->width());
  EXPECT_EQ(area.y(), Bar::kBarHeight);
  // QRect::right() is the last column inside, x + width - 1, so one is added to compare it with a
  // width.
  EXPECT_EQ(area.right() + 1, page_->Widget()->width());
  EXPECT_FALSE(first->Widget()->isRightToLeft());

  ShowOpenTab();
  EXPECT_EQ(ActivePreview(), nullptr);
  EXPECT_EQ(frame_->GetActiveView(), view_.get());
  EXPECT_EQ(view_->job.ends, 1);

  // The next preview must ask the view again: with the old range it would still end at page 3.
  view_->job.pages = 5;
  backstage_->SetActiveTab(backstage_->FindEntry(CBackstageView::kPagePrint));
  ASSERT_NE(ActivePreview(), nullptr);
  EXPECT_EQ(view_->job.preparations, 2);
  EXPECT_EQ(ActivePreview()->LastPage(), 5);
  // Closing the backstage ends the preview as well.
  backstage_->Close();
  EXPECT_EQ(ActivePreview(), nullptr);
  // One end for each of the two previews, whether the page was left by its tab or by closing the
  // backstage.
  EXPECT_EQ(view_->job.ends, 2);
  EXPECT_EQ(frame_->GetActiveView(), view_.get());
}

TEST_F(BackstagePagePrintTest, ViewThatDoesNotPreviewRefusesTheActivation) {
  WITH_PRINTER();
  // The view has a print job but declines to prepare it. The activation has to fail and leave the
  // active view as it was, not half replaced.
  view_->job.accept = false;
  EXPECT_FALSE(page_->OnSetActive());
  EXPECT_EQ(ActivePreview(), nullptr);
  EXPECT_EQ(frame_->GetActiveView(), view_.get());
  // Second way to be refused: no view is active at all, so there is nothing to preview and nothing
  // to restore.
  frame_->SetActiveView(nullptr);
  EXPECT_FALSE(page_->OnSetActive());
  EXPECT_EQ(ActivePreview(), nullptr);
  EXPECT_EQ(frame_->GetActiveView(), nullptr);
}

TEST_F(BackstagePagePrintTest, ToolbarShowsFiveButtonsWithTheirStates) {
  WITH_PRINTER();
  ShowPrintTab();
  ASSERT_NE(ActivePreview(), nullptr);
  Bar* bar = ActivePreview()->ToolBar();
  ASSERT_NE(bar, nullptr);
  struct Case {
    // The close and print buttons exist and are enabled but hidden; their commands still work when
    // sent to the page.
    unsigned id;
    bool shown;
    bool enabled;  // on the first page of three, fitted
  };
  const Case cases[] = {
      {Bar::kCmdClose, false, true},   {Bar::kCmdNumPage, true, true},
      {Bar::kCmdNext, true, true},     {Bar::kCmdPrev, true, false},
      {Bar::kCmdPrint, false, true},   {Bar::kCmdZoomIn, true, true},
      {Bar::kCmdZoomOut, true, false},
  };
  int shown = 0;
  // Starts at -1 so that a button at x = 0 passes the first comparison.
  int lastRight = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CDravelinPrintPreviewButton* button = bar->Button(c.id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(!button->Widget()->isHidden(), c.shown);
    // Hidden buttons have no place in the row, so they are left out of the order check.
    if (!c.shown) continue;
    ++shown;
    EXPECT_EQ(button->IsEnabled(), c.enabled);
    // Left to right in command order, without overlap.
    EXPECT_GT(button->Widget()->x(), lastRight);
    lastRight = button->Widget()->geometry().right();
  }
  EXPECT_EQ(shown, 5);
  // At the last page next is off, previous on; the two-page toggle names the other mode.
  Command(Bar::kCmdNext);
  // Two steps lead from page 1 to page 3, the last one of this job.
  Command(Bar::kCmdNext);
  EXPECT_FALSE(bar->Button(Bar::kCmdNext)->IsEnabled());
  EXPECT_TRUE(bar->Button(Bar::kCmdPrev)->IsEnabled());
  // The caption names what a click will do, not the present state: with one page on show it offers
  // two.
  EXPECT_EQ(bar->Button(Bar::kCmdNumPage)->GetText(), L"&Two Page");
  Command(Bar::kCmdNumPage);
  EXPECT_EQ(ActivePreview()->NumPages(), 2);
  EXPECT_EQ(bar->Button(Bar::kCmdNumPage)->GetText(), L"&One Page");
  // The sidebar's commands stay enabled while the preview is the active view.
  for (const unsigned id : {Preview::kCmdSidebarPrint, Preview::kCmdSidebarPrintOther})
    EXPECT_TRUE(frame_->QueryCommandState(id).enabled) << id;
}

TEST_F(BackstagePagePrintTest, PreviewCommandsReachThePreviewAndCloseAndPrintCloseTheBackstage) {
  WITH_PRINTER();
  struct Case {
    unsigned id;
    bool closesBackstage;
    int pageAfter;  // the preview's current page (0: the preview is gone)
    int zoomAfter;
    int numPagesAfter;
    int printsAfter;  // print commands the main window received
  };
  // Each case starts on page 2, so next gives 3 and previous gives 1. The last rows send ids that
  // are no toolbar command, one below close, one above zoom out and 40669, and the preview must
  // stay as it is.
  const Case cases[] = {
      {Bar::kCmdClose, true, 0, 0, 1, 0},        {Bar::kCmdNumPage, false, 2, 0, 2, 0},
      {Bar::kCmdNext, false, 3, 0, 1, 0},        {Bar::kCmdPrev, false, 1, 0, 1, 0},
      {Bar::kCmdPrint, true, 0, 0, 1, 1},        {Bar::kCmdZoomIn, false, 2, 1, 1, 0},
      {Bar::kCmdZoomOut, false, 2, 0, 1, 0},     {Bar::kCmdClose - 1, false, 2, 0, 1, 0},
      {Bar::kCmdZoomOut + 1, false, 2, 0, 1, 0}, {40669, false, 2, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Reset per case, because the handler counts over the whole test.
    printCommands_ = 0;
    ShowPrintTab();
    ASSERT_NE(ActivePreview(), nullptr);
    Command(Bar::kCmdNext);
    // Zoom out starts zoomed in.
    if (c.id == Bar::kCmdZoomOut) Command(Bar::kCmdZoomIn);
    Command(c.id);
    EXPECT_EQ(backstage_->IsOpen(), !c.closesBackstage);
    EXPECT_EQ(printCommands_, c.printsAfter);
    // Close and print both end the preview, so its page and zoom can no longer be read; what can
    // be checked is that the view is back.
    if (c.pageAfter == 0) {
      EXPECT_EQ(ActivePreview(), nullptr);
      EXPECT_EQ(frame_->GetActiveView(), view_.get());
    } else {
      ASSERT_NE(ActivePreview(), nullptr);
      EXPECT_EQ(ActivePreview()->CurrentPage(), c.pageAfter);
      EXPECT_EQ(ActivePreview()->ZoomLevel(), c.zoomAfter);
      EXPECT_EQ(ActivePreview()->NumPages(), c.numPagesAfter);
    }
    // Gives each case a fresh preview on page 1. After the cases that closed the backstage
    // themselves this is a second close, which must do no harm.
    backstage_->Close();
  }
}

TEST_F(BackstagePagePrintTest, ZoomStepsFromFitToFixedResolutionsAndBack) {
  WITH_PRINTER();
  ShowPrintTab();
  Preview* preview = ActivePreview();
  ASSERT_NE(preview, nullptr);
  // Shows two pages, so that the fitted scale has to make room for both and the second rectangle
  // is not empty.
  Command(Bar::kCmdNumPage);
  ASSERT_FALSE(preview->PageRect(2).IsEmpty());
  const int fit = preview->PixelsPerInch();
  // Two letter pages on a view about 700 pixels high fit below 96 pixels per inch.
  ASSERT_LT(fit, 96);
  // The fitted resolution depends on the window, so it is measured; the fixed steps are given as
  // numbers. The fourth zoom in has no further step and stays at 192.
  std::vector<int> seen = {fit};
  for (int step = 0; step < 4; ++step) {
    Command(Bar::kCmdZoomIn);
    seen.push_back(preview->PixelsPerInch());
  }
  EXPECT_EQ(seen, (std::vector<int>{fit, 96, 144, 192, 192}));
  // Zoomed in, one page shows (two pages only when fitted) and its picture has the
  // resolution's size.
  EXPECT_FALSE(preview->ToolBar()->Button(Bar::kCmdNumPage)->IsEnabled());
  EXPECT_FALSE(preview->PageRect(1).IsEmpty());
  EXPECT_TRUE(preview->PageRect(2).IsEmpty());
  const fw::ImageBuffer* image = preview->PageImage(1);
  ASSERT_NE(image, nullptr);
  // The picture grows with the zoom: on paper 8.5 inches wide it is 8.5 * 192 = 1632 pixels
  // across.
  EXPECT_EQ(image->Width(), static_cast<int>(preview->Paper().widthInches * 192));
  // Three steps lead back to the fitted view; the fourth one finds nothing below it and leaves
  // level 0.
  for (int step = 0; step < 4; ++step) Command(Bar::kCmdZoomOut);
  EXPECT_EQ(preview->ZoomLevel(), 0);
  EXPECT_EQ(preview->PixelsPerInch(), fit);
}

TEST_F(BackstagePagePrintTest, ScrollCodeRepeatsAreIgnoredAndTheFirstLineUpMoves) {
  WITH_PRINTER();
  view_->job.pages = 5;
  ShowPrintTab();
  Preview* preview = ActivePreview();
  ASSERT_NE(preview, nullptr);
  // Empty rather than 0: a start value that equalled the code for line up would make the first
  // line up look like a repeat.
  EXPECT_FALSE(preview->LastScrollCode().has_value());
  const auto scroll = [preview](unsigned code, unsigned position = 0) {
    preview->SendMessage(msg::kVScroll, msg::MakeWParam(code, position), 0);
  };
  // Moves by a command, not by scrolling, so the last scroll code stays unset for the line up that
  // follows.
  Command(Bar::kCmdNext);
  ASSERT_EQ(preview->CurrentPage(), 2);
  // A line up as the first scroll request of a new preview moves it.
  scroll(msg::kSbLineUp);
  EXPECT_EQ(preview->CurrentPage(), 1);
  struct Step {
    unsigned code;
    unsigned position;
    int pageAfter;
  };
  // Traced from page 1: line down gives 2, its repeat is dropped, end of scroll forgets the code,
  // and line down gives 3. Thumb tracking goes to 5 and drops its second message, although that
  // one names page 1. Thumb position is a different code, so it moves to 1; page down then gives
  // 2, bottom 5 and top 1.
  const Step steps[] = {
      {msg::kSbLineDown, 0, 2},      {msg::kSbLineDown, 0, 2},    // held arrow: once
      {msg::kSbEndScroll, 0, 2},     {msg::kSbLineDown, 0, 3},    // released: again
      {msg::kSbThumbTrack, 5, 5},    {msg::kSbThumbTrack, 1, 5},  // dragged thumb: once
      {msg::kSbThumbPosition, 1, 1}, {msg::kSbPageDown, 0, 2},
      {msg::kSbBottom, 0, 5},        {msg::kSbTop, 0, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.code);
    scroll(step.code, step.position);
    EXPECT_EQ(preview->CurrentPage(), step.pageAfter);
  }
  // The scroll bar follows the page.
  EXPECT_EQ(preview->VerticalBar()->GetScrollInfo().pos, 1);
  EXPECT_EQ(preview->VerticalBar()->GetScrollInfo().max, 5);
}

TEST_F(BackstagePagePrintTest, ButtonLabelsComeFromTheLocaleTextsElseTheWindowText) {
  WITH_PRINTER();
  ShowPrintTab();
  ASSERT_NE(ActivePreview(), nullptr);
  Bar* bar = ActivePreview()->ToolBar();
  struct Case {
    const char* name;
    std::string texts;  // the English text file's [PrintPreview] section
    unsigned id;
    std::wstring label;
  };
  // An empty text counts as no text: the button falls back to its window text, as it does when the
  // key or the whole section's content is absent.
  const Case cases[] = {
      {"localized", "[PrintPreview]\nTwoPage=Two pages\n", Bar::kCmdNumPage, L"Two pages"},
      {"no text", "[PrintPreview]\n", Bar::kCmdNumPage, L"&One Page"},
      {"empty text", "[PrintPreview]\nZoomIn=\n", Bar::kCmdZoomIn, L"Zoom &In"},
      {"no key", "[PrintPreview]\nClose=Shut\n", Bar::kCmdClose, L"&Close"},
  };
  // The framework's own change of the toggle's window text.
  Command(Bar::kCmdNumPage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes a file under its own name, so no case reads the texts of the one before.
    globals_.englishTextFile = tree_.WriteFile(std::string("texts-") + c.name + ".ini", c.texts);
    globals_.uiTextFile = globals_.englishTextFile;
    // The toolbar is not rebuilt between the cases, so Label must look the text up when it is
    // asked.
    EXPECT_EQ(bar->Button(c.id)->Label(), c.label);
  }
}

TEST_F(BackstagePagePrintTest, HoveredButtonIsBlueTintedAndWhiteAgainAfterTheMouseLeaves) {
  WITH_PRINTER();
  ShowPrintTab();
  ASSERT_NE(ActivePreview(), nullptr);
  CDravelinPrintPreviewButton* button = ActivePreview()->ToolBar()->Button(Bar::kCmdNext);
  // Draws the button into an image of its own and returns two pixels: (3, 3) inside, for the fill,
  // and (0, 0) in the corner, for the frame.
  const auto colours = [button] {
    fw::ImageBuffer image(200, 40);
    std::unique_ptr<fw::DeviceContext> dc = fw::DeviceContext::ForImage(image);
    button->RiraItem(*dc, {0, 0, 200, 40});
    return std::pair{dc->GetPixel({3, 3}), dc->GetPixel({0, 0})};
  };
  using Button = CDravelinPrintPreviewButton;
  EXPECT_EQ(colours(), (std::pair{Button::kFill, Button::kFrame}));
  button->SendMessage(msg::kMouseMove, 0, msg::MakeLParam(3, 3));
  EXPECT_TRUE(button->IsHovered());
  EXPECT_EQ(colours(), (std::pair{Button::kFillHovered, Button::kFrameHovered}));
  // A further move over the button must not switch the hover off or back.
  button->SendMessage(msg::kMouseMove, 0, msg::MakeLParam(4, 4));
  EXPECT_TRUE(button->IsHovered());
  button->SendMessage(msg::kMouseLeave, 0, 0);
  EXPECT_FALSE(button->IsHovered());
  EXPECT_EQ(colours(), (std::pair{Button::kFill, Button::kFrame}));
  // A click on the hovered button is the command to the page: the next page.
  button->SendMessage(msg::kMouseMove, 0, msg::MakeLParam(3, 3));
  // The command needs both halves of the click; press and release go to the same point inside the
  // button.
  button->SendMessage(msg::kLButtonDown, 0, msg::MakeLParam(3, 3));
  button->SendMessage(msg::kLButtonUp, 0, msg::MakeLParam(3, 3));
  // The click has taken the whole way from button to page to preview: page 1 has become page 2.
  EXPECT_EQ(ActivePreview()->CurrentPage(), 2);
}

TEST_F(BackstagePagePrintTest, PrintButtonEndsThePreviewClosesTheBackstageAndPrints) {
  WITH_PRINTER();
  struct Case {
    const char* name;
    bool mainWindow;
    int prints;
  };
  // Without a main window there is nobody to receive the print command, yet the preview ends and
  // the backstage closes just the same.
  for (const Case& c : {Case{"with a main window", true, 1}, Case{"without", false, 0}}) {
    SCOPED_TRACE(c.name);
    printCommands_ = 0;
    fw::ui::Window::SetMainWidget(c.mainWindow ? frame_->Widget() : nullptr);
    ShowPrintTab();
    ASSERT_NE(ActivePreview(), nullptr);
    // Both cases use one job, so the count is compared with its value before the click.
    const int ends = view_->job.ends;
    page_->Sidebar().SendMessage(
        msg::kCommand,
        msg::MakeWParam(CBackstagePagePrintSidebarDlg::kPrintButtonId, msg::kButtonClicked), 0);
    EXPECT_EQ(ActivePreview(), nullptr);
    EXPECT_FALSE(backstage_->IsOpen());
    EXPECT_EQ(view_->job.ends, ends + 1);
    EXPECT_EQ(frame_->GetActiveView(), view_.get());
    EXPECT_EQ(printCommands_, c.prints);
  }
  // Without a preview the button does nothing.
  fw::ui::Window::SetMainWidget(frame_->Widget());
  // Called directly, with a main window set again, so the missing preview is the one reason left
  // for not printing.
  page_->Sidebar().OnPrint();
  EXPECT_EQ(printCommands_, 0);
}

TEST_F(BackstagePagePrintTest, SidebarHoldsThePrintButtonWithItsIcon) {
  WITH_PRINTER();
  ShowPrintTab();
  // Lets pending layout events run first; the positions compared at the end depend on them.
  QCoreApplication::processEvents();
  CBackstagePagePrintSidebarDlg& sidebar = page_->Sidebar();
  ASSERT_TRUE(sidebar.HasWindow());
  QWidget* button = sidebar.Item(CBackstagePagePrintSidebarDlg::kPrintButtonId);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(sidebar.Images().HasImage(CBackstagePagePrintSidebarDlg::kPrintImage, 32,
                                        fw::ui::RibbonImageManager::kStateNormal));
  const auto* icon = button->findChild<QWidget*>(QStringLiteral("icon"));
  const auto* caption = button->findChild<QWidget*>(QStringLiteral("caption"));
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(caption, nullptr);
  // The icon stands above the caption, not beside it.
  EXPECT_LT(icon->y(), caption->y());
}

}  // namespace

namespace {

TEST_F(BackstagePagePrintTest, EscapeInThePreviewClosesItAndTheBackstage) {
  WITH_PRINTER();
  ShowPrintTab();
  Preview* preview = ActivePreview();
  ASSERT_NE(preview, nullptr);
  // The frame's close during a preview arrives as Escape.
  preview->SendMessage(msg::kKeyDown, fw::ui::vk::kEscape, 1);
  EXPECT_EQ(frame_->GetActiveView(), view_.get());
  EXPECT_EQ(view_->job.ends, 1);
  // The view is back and the job ended right after the key; the closing of the backstage is
  // checked after waiting events have run.
  QCoreApplication::processEvents();
  EXPECT_FALSE(backstage_->IsOpen());
  EXPECT_EQ(ActivePreview(), nullptr);
  // Still 1: closing the backstage afterwards must not end the same preview a second time.
  EXPECT_EQ(view_->job.ends, 1);
}

}  // namespace

namespace {

// A case frame as the program makes it: the legacy editor view is the case view, which prints
// the whole case; the form entry view shows the forms and prints nothing itself. No printer.
class PlainCaseFramePrintTest : public test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The hooks and form items are installed before the document is made, so that everything built
    // below can rely on them.
    InstallModelHooks();
    InstallFormItems();
    CDravelinDoc::InstallModelHooks();
    // Registered before MakeFrame, as the frame's legacy editor view comes from this factory. Both
    // the frame and its window argument are the same object.
    FrameParts::RegisterView(editor_kind::kLegacyDrawing, [](CFrameCommon& frame, unsigned pane) {
      return std::make_unique<CViewDgmEditor>(frame, &frame, pane);
    });
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned) {
      messages_.push_back(text);
      return 1;
    });
    noPrinters_ = std::make_unique<test::NoPrinters>(std::filesystem::path(tree_.Path()));
    CDravelinDoc& doc = MakeCase({});
    auto form = std::make_unique<kDrawing>(
        L"Witness", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
    form->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    form->SetPropertyInt(kWrkBk::kPropSceneType, 1);
    // The PDF test looks for this text in the written file, which ties the form's content to the
    // output.
    test::AddFormText(*form->AddLayer(L"Form Entry"), L"Statement",
                      kRect(SPoint(4250, -900), 6700, 400, 0.0), L"Statement of J. Smith");
    // The workbook takes the form over; the local pointer is empty from here on.
    doc.GetWorkbook()->AppendScene(std::move(form));
    caseFolder_ = tree_.MakeDir("cases");
    // Folder and title are where the save prompt gets its suggestion: "Main Street.qtv" becomes
    // "Main Street.pdf" in the folder "cases".
    doc.SetPathName(caseFolder_ + L"/Main Street.qtv", false);
    doc.SetTitle(L"Main Street.qtv");
    frame_ = &MakeFrame(&doc);
    frame_->Widget()->resize(1100, 800);
    formView_ = frame_->View(editor_kind::kFormEntry);
    // The form view is the active one, so the page has to find the view that prints by itself.
    frame_->SetActiveView(formView_);
    fw::ui::Window::SetMainWidget(frame_->Widget());
    page_ = dynamic_cast<CBackstagePagePrint*>(frame_->Pages().print);
    backstage_ = frame_->Ribbon() != nullptr ? frame_->Ribbon()->Backstage() : nullptr;
    print::SetPdfSavePrompt([this](print::PdfSaveRequest& request) {
      // Copied before the file name is replaced, so the tests see what the program proposed and
      // not the answer given here.
      prompts_.push_back(request);
      request.fileName = tree_.Path("chosen/statement.pdf");
      return true;
    });
    // Records the path instead of starting a viewer.
    print::SetPdfOpener([this](const std::wstring& path) { opened_.push_back(path); });
    // Made in advance, because the answer to the prompt names a file in this folder.
    tree_.MakeDir("chosen");
  }
  void TearDown() override {
    if (backstage_ != nullptr) backstage_->Close();
    if (frame_ != nullptr) frame_->SetActiveView(nullptr);
    // The prompt, the opener and the message handler all hold this fixture's pointer, so they are
    // taken back before it goes.
    print::SetPdfSavePrompt(nullptr);
    print::SetPdfOpener(nullptr);
    fw::MessageBox::SetHandler(nullptr);
    fw::ui::Window::SetMainWidget(nullptr);
    noPrinters_.reset();
    FrameTest::TearDown();
  }

  std::unique_ptr<test::NoPrinters> noPrinters_;
  test::TestFrame* frame_ = nullptr;
  CFrameView* formView_ = nullptr;
  CBackstagePagePrint* page_ = nullptr;
  CBackstageView* backstage_ = nullptr;
  std::wstring caseFolder_;
  std::vector<std::wstring> messages_;
  std::vector<print::PdfSaveRequest> prompts_;
  std::vector<std::wstring> opened_;
};

TEST_F(PlainCaseFramePrintTest, FormViewPreviewsTheCaseAndCreatePdfWritesItThroughTheSavePrompt) {
  ASSERT_NE(page_, nullptr);
  ASSERT_NE(backstage_, nullptr);
  // The premise of the test: were the form view to offer a print job, the page would not need the
  // case view at all.
  ASSERT_EQ(formView_->PrintJobView(), nullptr);
  const test::LogCapture log;
  backstage_->Open();
  backstage_->SetActiveTab(backstage_->FindEntry(CBackstageView::kPagePrint));
  EXPECT_EQ(log.Count(Log::kErr, "CBackstagePagePrint::_EmulateDoPrintPreview",
                      "Failed to associate print preview view with active view"),
            0);
  ASSERT_NE(page_->PreviewView(), nullptr);
  EXPECT_EQ(page_->PreviewView()->LastPage(), 1);
  // Two views play a part here: the case view prints the pages, and the form view is remembered as
  // the one to return to. Mixing them up would leave the user in the wrong view after the preview.
  EXPECT_EQ(page_->PrintingView(), frame_->View(editor_kind::kLegacyDrawing));
  EXPECT_EQ(page_->PreviewView()->State()->pViewActiveOld, formView_);
  EXPECT_EQ(page_->Sidebar().ButtonCaption(), L"Create PDF");

  page_->Sidebar().SendMessage(
      msg::kCommand,
      msg::MakeWParam(CBackstagePagePrintSidebarDlg::kPrintButtonId, msg::kButtonClicked), 0);
  EXPECT_FALSE(backstage_->IsOpen());
  EXPECT_EQ(frame_->GetActiveView(), formView_);
  // Checked with ASSERT, as the next lines read the first prompt.
  ASSERT_EQ(prompts_.size(), 1u);
  // The prompt opens in the case's folder with the case's name.
  EXPECT_EQ(prompts_[0].initialFolder, caseFolder_);
  EXPECT_EQ(prompts_[0].fileName, L"Main Street.pdf");
  const std::wstring written = tree_.Path("chosen/statement.pdf");
  // The opener gets the path chosen in the prompt, once, and not the name that was proposed.
  EXPECT_EQ(opened_, (std::vector<std::wstring>{written}));
  EXPECT_TRUE(messages_.empty()) << fw::WideToUtf8(messages_.front());
  EXPECT_EQ(log.Count(Log::kInf, "kPrintContext::PrintToPdfFile",
                      "PDF file written: " + fw::WideToUtf8(written)),
            1);
  PYR_REQUIRE_TOOL(pdftotext, "pdftotext");
  // The "-" makes pdftotext write to its standard output, where the form's text is then searched.
  // This proves that the file holds the page's text and not merely that it exists.
  const test::ToolResult text = test::RunTool({pdftotext, fw::WideToUtf8(written), "-"});
  EXPECT_NE(text.out.find("Statement of J. Smith"), std::string::npos) << text.out;
}

// With a printer the sidebar's Print button reaches the case view too: its print dialog opens.
TEST_F(PlainCaseFramePrintTest, FormViewPrintsThroughTheCaseView) {
  noPrinters_.reset();
  PYR_REQUIRE_PRIVATE_CUPS(cups, std::filesystem::path(tree_.MakeDir("cups")), {"plain_queue"});
  // Counts how often it is run and answers as a cancelled dialog, so the path is followed up to
  // the dialog and no job goes to the queue.
  struct CancelledDialog : print::PrintDialog {
    explicit CancelledDialog(int& runs) : runs_(runs) {}
    bool DoModal() override {
      ++runs_;
      return false;
    }
    void SetPageRange(int, int) override {}
    print::PrinterHandles& Printer() override { return handles_; }
    int& runs_;
    print::PrinterHandles handles_;
  };
  int dialogs = 0;
  print::SetPrintDialogFactory([&dialogs](kPrintContext*, bool) {
    // Converted to the base pointer explicitly, so that the lambda returns the type the factory
    // deals in.
    return std::unique_ptr<print::PrintDialog>(std::make_unique<CancelledDialog>(dialogs));
  });
  backstage_->Open();
  backstage_->SetActiveTab(backstage_->FindEntry(CBackstageView::kPagePrint));
  ASSERT_NE(page_->PreviewView(), nullptr);
  EXPECT_EQ(page_->Sidebar().ButtonCaption(), L"Print...");
  page_->Sidebar().SendMessage(
      msg::kCommand,
      msg::MakeWParam(CBackstagePagePrintSidebarDlg::kPrintButtonId, msg::kButtonClicked), 0);
  // The factory refers to the local counter, so it is removed before the test returns.
  print::SetPrintDialogFactory(nullptr);
  EXPECT_EQ(dialogs, 1);
  // With a printer the same button must not take the PDF path.
  EXPECT_TRUE(prompts_.empty());
  EXPECT_EQ(frame_->GetActiveView(), formView_);
}

}  // namespace
}  // namespace frame_backstage_page_print_test
