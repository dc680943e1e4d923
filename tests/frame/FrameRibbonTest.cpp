// Tests of a main frame's ribbon set-up over the built English resource library: the order's
// results (menu gone, system button and backstage, quick access toolbar by document and reader
// mode, accelerators, tooltips, font and icon sizes, first context) on Qt's offscreen platform.
#include "frame/FrameRibbon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/EnglishLibrary.h"
#include "document/DravelinDoc.h"
#include "frame/RibbonBar.h"
#include "fw/ui/DialogTemplate.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/Menu.h"

namespace frame_frame_ribbon_test {
namespace {

using Ids = std::vector<std::uint32_t>;

// Stands in for the main frame behind both interfaces that FrameRibbon::Create asks for, so the
// fixture passes the same object twice. It reports no active case document, lets essential values
// pass, and records requests to show the toolbar instead of acting on them.
class Frame : public BackstageViewFrame, public BackstageFrame {
 public:
  explicit Frame(fw::ui::Window& window) : window_(window) {}
  CDravelinDoc* ActiveCaseDocument() override { return nullptr; }
  bool CheckEssentialValues(CDravelinDoc&) override { return true; }
  void ShowQuickAccessToolbar(bool show) override { toolbar.push_back(show); }
  fw::ui::Window& FrameWindow() override { return window_; }
  std::vector<bool> toolbar;

 private:
  // Borrowed, not owned: the window has to outlive this object, which is why the fixture creates
  // it first and destroys it last.
  fw::ui::Window& window_;
};

class FrameRibbonTest : public test::EnglishLibraryTest {
 protected:
  // The base set-up runs first so that the resource library is there before a ribbon is created.
  // The frame comes after the window because it stores a reference to it.
  void SetUp() override {
    test::EnglishLibraryTest::SetUp();
    window_ = std::make_unique<fw::ui::MainWindow>(L"Host");
    window_->Move(0, 0, 1200, 500);
    frame_ = std::make_unique<Frame>(*window_);
  }

  // Releases in reverse order of dependence: the ribbon was given the window and the frame, and
  // the frame refers to the window. The library's own tear-down comes last, when nothing built
  // from it is left.
  void TearDown() override {
    ribbon_.reset();
    frame_.reset();
    window_.reset();
    test::EnglishLibraryTest::TearDown();
  }

  // Replaces the ribbon of an earlier call, so a test can run several states on one window. The
  // backstage gets no pages here; the answer is that of FrameRibbon::Create, false when the
  // loading failed.
  bool Create(const FrameRibbonState& state) {
    ribbon_ = std::make_unique<FrameRibbon>();
    return ribbon_->Create(*window_, frame_.get(), frame_.get(), BackstagePages{}, state);
  }

  // Lists the ids in the bar's own order, so comparing the result with an expected list checks the
  // sequence as well as the content. It needs a ribbon with a bar.
  Ids QuickAccess() const {
    Ids ids;
    for (const fw::ui::RibbonControl* control : ribbon_->Bar()->QuickAccessControls())
      ids.push_back(control->Id());
    return ids;
  }

  std::unique_ptr<fw::ui::MainWindow> window_;
  std::unique_ptr<Frame> frame_;
  std::unique_ptr<FrameRibbon> ribbon_;
};

TEST_F(FrameRibbonTest, TheQuickAccessToolbarFollowsTheDocumentAndReaderMode) {
  // The two conditions act independently: a document that is not writable loses 57603 and 40020,
  // and reader mode loses 57643 and 57644. With both, only 57600 and 57601 remain.
  const struct {
    bool writable;
    bool reader;
    Ids expected;
  } kCases[] = {
      {true, false, {57600, 57601, 57603, 40020, 57643, 57644}},
      {false, false, {57600, 57601, 57643, 57644}},
      {true, true, {57600, 57601, 57603, 40020}},
      {false, true, {57600, 57601}},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(Create({.writableCaseDocument = c.writable, .readerMode = c.reader}));
    EXPECT_EQ(QuickAccess(), c.expected) << c.writable << c.reader;
    // Reader mode also leaves New out of the backstage.
    EXPECT_EQ(ribbon_->Backstage()->FindEntry(CBackstageView::kCmdNew) == nullptr, c.reader);
  }
}

TEST_F(FrameRibbonTest, TheSetUpLeavesTheBarReadyForTheFirstContext) {
  // The window gets a menu first, since the check for no menu after Create would otherwise pass
  // without Create having removed anything.
  window_->SetMenu(fw::ui::Menu::FromXml([] {
    // A named string is needed because both iterators of the byte vector must come from the same
    // object.
    const std::string xml =
        R"(<menu><popup text="&amp;File"><item id="57601" text="Open"/></popup></menu>)";
    return std::vector<std::uint8_t>(xml.begin(), xml.end());
  }()));
  ASSERT_NE(window_->GetMenu(), nullptr);
  ASSERT_TRUE(Create({}));
  EXPECT_EQ(window_->GetMenu(), nullptr);

  kRibbonBar* bar = ribbon_->Bar();
  EXPECT_EQ(bar->GetText(), L"Ribbon Bar");
  // Only the tab for no document view shows.
  for (int i = 0; i < bar->TabCount(); ++i)
    EXPECT_EQ(bar->Tab(i)->IsVisible(), bar->Tab(i)->Id() == 40641u) << bar->Tab(i)->Id();

  // The system button shows its caption and opens the File backstage.
  fw::ui::RibbonControl* system = bar->SystemButton();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->Id(), 40628u);
  EXPECT_EQ(system->ButtonStyle(), fw::ui::RibbonControl::kStyleCaption);
  ASSERT_NE(ribbon_->Backstage(), nullptr);
  // Exit has to be the last entry, whatever the number of entries before it.
  EXPECT_EQ(ribbon_->Backstage()->GetEntry(ribbon_->Backstage()->GetCount() - 1)->id,
            CBackstageView::kCmdExit);
  system->Execute();
  EXPECT_TRUE(ribbon_->Backstage()->IsOpen());
  ribbon_->Backstage()->Close();

  const auto& tooltips = bar->GetTooltipOptions();
  EXPECT_EQ(tooltips.delayMs, 900);
  EXPECT_EQ(tooltips.maxWidth, 500);
  EXPECT_EQ(tooltips.margin, 2);
  EXPECT_TRUE(tooltips.showTitleAndDescription);
  EXPECT_TRUE(tooltips.showImage);
}

TEST_F(FrameRibbonTest, TouchModeTakesTheLargerFontAndIcons) {
  // Touch mode enlarges both icon sizes by half, 16 to 24 and 32 to 48, while the font only goes
  // from 12 to 14.
  const struct {
    bool touch;
    int font;
    int small;
    int large;
  } kCases[] = {{false, 12, 16, 32}, {true, 14, 24, 48}};
  for (const auto& c : kCases) {
    ASSERT_TRUE(Create({.touchScreen = c.touch}));
    kRibbonBar* bar = ribbon_->Bar();
    EXPECT_EQ(bar->FontHeight(), c.font) << c.touch;
    EXPECT_EQ(bar->IsTouchMode(), c.touch);
    EXPECT_EQ(bar->SmallIconWidth(), c.small) << c.touch;
    EXPECT_EQ(bar->LargeIconWidth(), c.large) << c.touch;
    // The system button's height is separate from the bar's: without touch it reports 0 while the
    // bar reports 12, and in touch mode both report 14.
    EXPECT_EQ(bar->SystemButton()->FontHeight(), c.touch ? 14 : 0) << c.touch;
  }
}

// A frame ribbon whose bar takes only some tabs.
class NarrowFrameRibbon : public FrameRibbon {
 protected:
  // Create obtains its bar here, so the limit is in place before any tab is loaded. With room for
  // two tabs the loading cannot complete, which gives the test its failure without a damaged
  // resource.
  std::unique_ptr<kRibbonBar> MakeBar(fw::ui::Window& mainWindow) override {
    auto bar = FrameRibbon::MakeBar(mainWindow);
    bar->SetMaxTabs(2);
    return bar;
  }
};

TEST_F(FrameRibbonTest, AFailedLoadingLeavesTheQuickAccessToolbarEmptyAndCarriesOn) {
  ribbon_ = std::make_unique<NarrowFrameRibbon>();
  // False reports the failed loading but does not end the set-up: the ribbon stays usable, and the
  // two tabs that fitted stay on the bar, as the last check shows.
  EXPECT_FALSE(ribbon_->Create(*window_, frame_.get(), frame_.get(), {}, {}));
  EXPECT_TRUE(QuickAccess().empty());
  // The rest of the set-up ran.
  EXPECT_EQ(ribbon_->Bar()->FontHeight(), 12);
  EXPECT_EQ(ribbon_->Bar()->GetTooltipOptions().delayMs, 900);
  EXPECT_NE(ribbon_->Backstage(), nullptr);
  EXPECT_EQ(ribbon_->Bar()->TabCount(), 2);
}

// Pages for every backstage tab.
struct AllPages {
  // Builds seven separate pages from one empty dialog template; the tests need them to exist, not
  // to show anything.
  AllPages() {
    const std::string xml = R"(<dialog id="900" width="200" height="100" caption="Page"></dialog>)";
    for (auto& page : pages)
      page = std::make_unique<CBackstagePageBase>(
          fw::ui::DialogTemplate::FromXml({xml.begin(), xml.end()}));
  }
  // Hands out plain pointers in the order of the members of BackstagePages. This object keeps
  // ownership, so it must outlive any ribbon created with them.
  BackstagePages Get() const {
    return {pages[0].get(), pages[1].get(), pages[2].get(), pages[3].get(),
            pages[4].get(), pages[5].get(), pages[6].get()};
  }
  std::unique_ptr<CBackstagePageBase> pages[7];
};

TEST_F(FrameRibbonTest, TheContextSetsTheBackstageTabsTheWordAndTheToolbar) {
  using D = CDravelinDoc;
  // Each row gives a context and what it must leave behind. `off` lists the entries that must be
  // disabled; an id outside it is only required to exist, so a new disabled entry has to be added
  // there to be checked.
  const struct {
    const char* what;
    RibbonContextState state;
    bool preview;
    std::vector<unsigned> off;
    unsigned defaultItem;
    bool toolbarShown;
    bool managerOnToolbar;
    int exitCaptionUpdates;
  } kCases[] = {
      {"legacy editor on a case",
       {.editorKind = editor_kind::kLegacyDrawing, .documentType = D::kTypeCase},
       false,
       {},
       40419,
       true,
       true,
       0},
      {"diagram template in the SVG editor",
       {.editorKind = editor_kind::kSvg, .documentType = D::kTypeSvgTemplate},
       false,
       {8912, 8068, 821},
       40419,
       true,
       false,
       0},
      {"shell preview of a case",
       {.editorKind = editor_kind::kFormEntry, .documentType = D::kTypeCase},
       true,
       {40419, 40420, 8912, 8068},
       8913,
       false,
       true,
       1},
  };
  for (const auto& c : kCases) {
    AllPages pages;
    ribbon_ = std::make_unique<FrameRibbon>();
    // A writable case puts 40020 on the toolbar at creation, so its absence in the diagram
    // template row is the work of ApplyContext.
    ASSERT_TRUE(ribbon_->Create(*window_, frame_.get(), frame_.get(), pages.Get(),
                                {.writableCaseDocument = true}));
    int exitCaptionUpdates = 0;
    // The callback runs once for the shell preview and not at all for the other two rows.
    ribbon_->ApplyContext(c.state, c.preview, [&] { ++exitCaptionUpdates; });
    CBackstageView& backstage = *ribbon_->Backstage();
    for (const unsigned id : {40419u, 40420u, 8913u, 8912u, 8068u, 821u, 8914u}) {
      const fw::ui::BackstageEntry* entry = backstage.FindEntry(id);
      ASSERT_NE(entry, nullptr) << c.what << " " << id;
      const bool off = std::count(c.off.begin(), c.off.end(), id) == 1;
      if (off) {
        EXPECT_FALSE(entry->enabled) << c.what << " " << id;
        EXPECT_NE(entry->flags & fw::ui::BackstageEntry::kFlagManualUpdate, 0u) << c.what;
      }
    }
    ASSERT_NE(backstage.GetDefaultItem(), nullptr);
    // The default is 40419 unless the context disables it: in the shell preview 40419 is off, and
    // 8913 takes its place.
    EXPECT_EQ(backstage.GetDefaultItem()->id, c.defaultItem) << c.what;
    EXPECT_EQ(ribbon_->Bar()->IsQuickAccessVisible(), c.toolbarShown) << c.what;
    const Ids toolbar = QuickAccess();
    EXPECT_EQ(std::count(toolbar.begin(), toolbar.end(), 40020u) == 1, c.managerOnToolbar)
        << c.what;
    EXPECT_EQ(exitCaptionUpdates, c.exitCaptionUpdates) << c.what;
    // The word reached the filter: the view's tabs show, the empty one does not.
    EXPECT_FALSE(ribbon_->Bar()->FindTab(40641)->IsVisible()) << c.what;
    // The ribbon is a member of the fixture and would outlive the pages, which end with this pass
    // of the loop.
    ribbon_.reset();  // before its pages
  }
}

TEST_F(FrameRibbonTest, AViewOnlyCaseInTheFormEntryViewSelectsTheSecondTab) {
  ASSERT_TRUE(Create({}));
  // Form entry view, case document and view-only are set together, and the preview argument is
  // false. Tab indexes start at 0, so Tab(1) is the second tab.
  ribbon_->ApplyContext({.editorKind = editor_kind::kFormEntry,
                         .documentType = CDravelinDoc::kTypeCase,
                         .viewOnly = true},
                        false);
  EXPECT_EQ(ribbon_->Bar()->SelectedTab(), ribbon_->Bar()->Tab(1));
}

}  // namespace
}  // namespace frame_frame_ribbon_test
