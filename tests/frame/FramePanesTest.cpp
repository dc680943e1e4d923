// Tests of the main frame's navigator and symbols panes: how they are made and how they are
// arranged for each editor kind; windows on Qt's offscreen platform.
#include "frame/FramePanes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/EnglishLibrary.h"
#include "foundation/Log.h"
#include "fw/ui/DockingPanes.h"
#include "fw/ui/MainWindow.h"
#include "support/LogFile.h"

namespace frame_frame_panes_test {
namespace {

using fw::ui::DockSide;
using fw::ui::PaneState;
namespace kind = editor_kind;

constexpr unsigned kNav = FramePanes::kNavigatorPane;
constexpr unsigned kSym = FramePanes::kSymbolsPane;

// Each test gets a real main window, two child windows to serve as pane contents, and a docking
// manager installed on that window. FramePanes works on the fixture's own manager_ and states_, so
// the tests drive it through panes_ and then read the results straight from those two objects.
class FramePanesTest : public test::EnglishLibraryTest {
 protected:
  void SetUp() override {
    test::EnglishLibraryTest::SetUp();
    frame_ = std::make_unique<fw::ui::MainWindow>(L"Frame");
    frame_->Move(0, 0, 1000, 600);
    navigator_ = std::make_unique<fw::ui::Window>(frame_.get());
    symbols_ = std::make_unique<fw::ui::Window>(frame_.get());
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // manager that was not installed; TearDown still runs.
    ASSERT_TRUE(manager_.Install(*frame_));
  }
  void TearDown() override {
    // The order matters: panes_ goes first because it works on the manager, then the two content
    // windows, then the frame they were created with as parent. All of them are gone before the
    // base class tears down, while manager_ and states_ live on until the fixture is destroyed.
    panes_.reset();
    navigator_.reset();
    symbols_.reset();
    frame_.reset();
    test::EnglishLibraryTest::TearDown();
  }

  std::unique_ptr<fw::ui::MainWindow> frame_;
  std::unique_ptr<fw::ui::Window> navigator_;
  std::unique_ptr<fw::ui::Window> symbols_;
  fw::ui::DockingPaneManager manager_;
  DockingPaneStates states_;
  // Must stay below manager_ and states_, since members are initialised in declaration order and
  // this initialiser uses both. It runs before SetUp, so FramePanes is constructed while the
  // manager is not yet installed.
  std::unique_ptr<FramePanes> panes_ = std::make_unique<FramePanes>(manager_, states_);
};

// Creating a pane does not show it: the manager reports it closed, while the remembered state is
// already 1, the value that later makes it open docked rather than auto-hidden.
TEST_F(FramePanesTest, BothPanesAreMadeClosedAndRememberedAsPinned) {
  ASSERT_TRUE(panes_->CreateDockingPanes(navigator_.get(), symbols_.get(), false));
  const struct {
    unsigned id;
    DockSide side;
    const wchar_t* title;
    int width;
    const fw::ui::Window* content;
  } kPanes[] = {
      {kNav, DockSide::kLeft, L"Navigation", FramePanes::NavigatorWidth(false), navigator_.get()},
      {kSym, DockSide::kRight, L"Symbols", FramePanes::SymbolsWidth(), symbols_.get()},
  };
  for (const auto& p : kPanes) {
    const fw::ui::DockingPane* pane = manager_.FindPane(p.id);
    ASSERT_NE(pane, nullptr) << p.id;
    EXPECT_EQ(pane->Side(), p.side);
    EXPECT_EQ(pane->Title(), p.title);
    EXPECT_EQ(pane->PaneWidth(), p.width);
    EXPECT_EQ(pane->Options(), FramePanes::kPaneOptions);
    EXPECT_EQ(pane->Content(), p.content);
    EXPECT_EQ(manager_.State(p.id), PaneState::kClosed) << p.id;
    EXPECT_EQ(states_.Get(static_cast<int>(p.id)), 1);
  }
  // Literal ids, so a new value for either constant fails here even though the other checks would
  // follow it.
  EXPECT_EQ(states_.PaneIds(), (std::vector<int>{59405, 59406}));
  EXPECT_EQ(FramePanes::SymbolsWidth() - FramePanes::NavigatorWidth(false), 4);
}

TEST_F(FramePanesTest, TouchModeWidensTheNavigatorOnly) {
  ASSERT_TRUE(panes_->CreateDockingPanes(navigator_.get(), symbols_.get(), true));
  // The cast drops any fraction, so an odd base width such as 201 would give 301, not 302.
  EXPECT_EQ(manager_.FindPane(kNav)->PaneWidth(),
            static_cast<int>(FramePanes::NavigatorWidth(false) * 1.5));
  EXPECT_EQ(manager_.FindPane(kSym)->PaneWidth(), FramePanes::SymbolsWidth());
}

// A null navigator window is accepted: its pane is skipped and the call still succeeds.
TEST_F(FramePanesTest, WithoutANavigatorOnlyTheSymbolsPaneIsMade) {
  ASSERT_TRUE(panes_->CreateDockingPanes(nullptr, symbols_.get(), false));
  EXPECT_EQ(manager_.FindPane(kNav), nullptr);
  EXPECT_NE(manager_.FindPane(kSym), nullptr);
}

// The local manager is never installed on a window, so the first pane, the navigator, already
// fails. The absence of a symbols message shows that the call returned without trying the second
// pane.
TEST_F(FramePanesTest, APaneThatCannotBeMadeIsLoggedAndStopsTheSetUp) {
  fw::ui::DockingPaneManager notInstalled;
  FramePanes panes(notInstalled, states_);
  test::LogCapture log;
  EXPECT_FALSE(panes.CreateDockingPanes(navigator_.get(), symbols_.get(), false));
  EXPECT_EQ(log.Count(Log::kErr, "CFrameCommon::CreateDockingPanes",
                      "Failed to create CXTPDockingPane (navigator)! Error: "),
            1);
  EXPECT_EQ(log.Count(Log::kErr, "CFrameCommon::CreateDockingPanes", "(symbols)"), 0);
}

TEST_F(FramePanesTest, PanesFollowTheEditorKind) {
  ASSERT_TRUE(panes_->CreateDockingPanes(navigator_.get(), symbols_.get(), false));
  const struct {
    const char* what;
    int kind;
    bool preview;
    bool legacyView;
    // The remembered state counts only if the editor kind shows the pane: 1 then gives kDocked and
    // 0 gives kAutoHidden. Otherwise the pane is kClosed whatever is stored, as in the preview
    // row, where both states are 1.
    int navState;
    int symState;
    PaneState nav;
    PaneState sym;
    // Expected arguments of the showSideWindows calls, in order. {false} means exactly one call
    // with false; an empty list means no call at all, as when the legacy view does not exist.
    std::vector<bool> sideWindows;
  } kCases[] = {
      {"no editor",
       kind::kNone,
       false,
       true,
       1,
       1,
       PaneState::kClosed,
       PaneState::kClosed,
       {false}},
      {"form entry",
       kind::kFormEntry,
       false,
       true,
       1,
       1,
       PaneState::kDocked,
       PaneState::kClosed,
       {false}},
      {"legacy editor",
       kind::kLegacyDrawing,
       false,
       true,
       1,
       1,
       PaneState::kDocked,
       PaneState::kDocked,
       {true}},
      {"legacy editor, both unpinned",
       kind::kLegacyDrawing,
       false,
       true,
       0,
       0,
       PaneState::kAutoHidden,
       PaneState::kAutoHidden,
       {true}},
      {"SVG editor on a preview",
       kind::kSvg,
       true,
       true,
       1,
       1,
       PaneState::kClosed,
       PaneState::kClosed,
       {false}},
      {"legacy editor without its view",
       kind::kLegacyDrawing,
       false,
       false,
       1,
       1,
       PaneState::kDocked,
       PaneState::kClosed,
       {}},
      {"attachment view",
       kind::kAttachment,
       false,
       true,
       0,
       1,
       PaneState::kAutoHidden,
       PaneState::kClosed,
       {false}},
  };
  for (const auto& c : kCases) {
    // The rows share one manager, so both panes are closed first; otherwise a pane left docked by
    // one row could satisfy the next without UpdateForEditor opening it.
    manager_.ClosePane(kNav);
    manager_.ClosePane(kSym);
    states_.Set(static_cast<int>(kNav), c.navState);
    states_.Set(static_cast<int>(kSym), c.symState);
    std::vector<bool> sideWindows;
    panes_->UpdateForEditor(c.kind,
                            {.shellPreview = c.preview,
                             .legacyViewExists = c.legacyView,
                             .showSideWindows = [&](bool show) { sideWindows.push_back(show); }});
    EXPECT_EQ(manager_.State(kNav), c.nav) << c.what;
    EXPECT_EQ(manager_.State(kSym), c.sym) << c.what;
    EXPECT_EQ(sideWindows, c.sideWindows) << c.what;
  }
}

}  // namespace
}  // namespace frame_frame_panes_test
