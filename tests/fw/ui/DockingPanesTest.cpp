// Tests of the docking panes: creation and lookup, the layout beside the client area, the
// states (closed, shown with focus, made visible, auto-hidden on a tab, slid out, pinned back)
// with the notifications the frame gets, the caption buttons and the hosted window; windows on
// Qt's offscreen platform.
#include "fw/ui/DockingPanes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/ui/MainWindow.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/WindowMessages.h"

namespace fw_ui_docking_panes_test {
namespace {

namespace msg = fw::ui::msg;
using fw::Rect;
using fw::ui::DockingPane;
using fw::ui::DockingPaneAction;
using fw::ui::DockingPaneManager;
using fw::ui::DockSide;
using fw::ui::PaneState;

constexpr unsigned kLeftId = 59405;
constexpr unsigned kRightId = 59406;
constexpr int kLeftWidth = 200;
constexpr int kRightWidth = 204;
constexpr int kStrip = DockingPaneManager::kTabStripWidth;
constexpr Rect kArea{0, 40, 1000, 740};
constexpr unsigned kAllOptions =
    DockingPane::kNoClose | DockingPane::kNoFloat | DockingPane::kNoFloatByDoubleClick;

struct Notice {
  std::uintptr_t wParam;
  int action;
  unsigned paneId;
  const DockingPane* pane;
};

class DockingPanesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame.SetMessageHandler(
        msg::kDockingPaneNotify, [this](std::uintptr_t wParam, std::intptr_t lParam) {
          const auto* record = reinterpret_cast<const DockingPaneAction*>(lParam);
          notices.push_back({wParam, record->action, record->paneId, record->pane});
          return std::intptr_t{1};
        });
    frame.Widget()->show();
    ASSERT_TRUE(manager.Install(frame));
    left = manager.CreatePane(kLeftId, DockSide::kLeft, kLeftWidth);
    right = manager.CreatePane(kRightId, DockSide::kRight, kRightWidth);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    left->SetTitle(L"Navigation");
    right->SetTitle(L"Symbols");
    manager.RecalcLayout(kArea);
  }

  // A left-button press and release at a point of the window.
  static void Click(fw::ui::Window& window, int x, int y) {
    window.SendMessage(msg::kLButtonDown, msg::kMkLButton, msg::MakeLParam(x, y));
    window.SendMessage(msg::kLButtonUp, 0, msg::MakeLParam(x, y));
  }
  static void ClickButton(DockingPane& pane, DockingPane::Button button) {
    const Rect rect = pane.ButtonRect(button);
    Click(pane, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  }
  // A click on the middle of the pane's auto-hide tab, on whatever window lies there.
  void ClickTab(unsigned id) {
    const Rect tab = manager.TabRect(id);
    ASSERT_FALSE(tab.IsEmpty());
    const QPoint point((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    QWidget* widget = frame.Widget()->childAt(point);
    fw::ui::Window* window = fw::ui::Window::FromWidget(widget);
    ASSERT_NE(window, nullptr);
    const QPoint local = widget->mapFrom(frame.Widget(), point);
    Click(*window, local.x(), local.y());
  }
  // The window of the frame that shows at a point of the frame.
  const QWidget* TopAt(int x, int y) const { return frame.Widget()->childAt(x, y); }

  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  fw::ui::MainWindow frame{L"Frame"};
  DockingPaneManager manager;
  DockingPane* left = nullptr;
  DockingPane* right = nullptr;
  std::vector<Notice> notices;
};

TEST_F(DockingPanesTest, PanesAreMadeOncePerIdAndFoundByIt) {
  EXPECT_EQ(manager.FindPane(kLeftId), left);
  EXPECT_EQ(manager.FindPane(kRightId), right);
  EXPECT_EQ(manager.FindPane(1), nullptr);
  EXPECT_EQ(left->Id(), kLeftId);
  EXPECT_EQ(left->Side(), DockSide::kLeft);
  EXPECT_EQ(right->Side(), DockSide::kRight);
  EXPECT_EQ(right->PaneWidth(), kRightWidth);
  EXPECT_EQ(left->Title(), L"Navigation");
  // A used id, id 0 and no width are refused and change nothing.
  EXPECT_EQ(manager.CreatePane(kLeftId, DockSide::kRight, 100), nullptr);
  EXPECT_EQ(manager.CreatePane(0, DockSide::kLeft, 100), nullptr);
  EXPECT_EQ(manager.CreatePane(7, DockSide::kLeft, 0), nullptr);
  EXPECT_EQ(manager.FindPane(kLeftId), left);
  EXPECT_EQ(left->Side(), DockSide::kLeft);
  // New panes are closed and take nothing from the client area.
  for (const unsigned id : {kLeftId, kRightId}) {
    EXPECT_EQ(manager.State(id), PaneState::kClosed);
    EXPECT_FALSE(manager.IsPaneVisible(id));
    EXPECT_TRUE(manager.PaneRect(id).IsEmpty());
  }
  EXPECT_EQ(manager.ClientRect(), kArea);
  // Unknown ids: every operation answers false.
  for (const auto& operation : std::vector<std::function<bool(unsigned)>>{
           [&](unsigned id) { return manager.ShowPane(id); },
           [&](unsigned id) { return manager.ClosePane(id); },
           [&](unsigned id) { return manager.EnsureVisible(id); },
           [&](unsigned id) { return manager.HidePane(id); },
           [&](unsigned id) { return manager.PinPane(id); },
           [&](unsigned id) { return manager.UnpinPane(id); },
           [&](unsigned id) { return manager.SlideOut(id); }})
    EXPECT_FALSE(operation(12345));
  EXPECT_TRUE(notices.empty());
}

TEST_F(DockingPanesTest, ManagerWorksOnlyInstalledOnceOnAFrame) {
  DockingPaneManager loose;
  EXPECT_EQ(loose.CreatePane(5, DockSide::kLeft, 100), nullptr);
  EXPECT_EQ(loose.Frame(), nullptr);
  EXPECT_EQ(manager.Frame(), &frame);
  fw::ui::MainWindow other{L"Other"};
  EXPECT_FALSE(manager.Install(other));
  EXPECT_EQ(manager.Frame(), &frame);
}

TEST_F(DockingPanesTest, LayoutLeavesTheClientWhatPanesAndTabsDoNotTake) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    Rect area;
    Rect client;
    Rect leftPane;
    Rect rightPane;
    bool leftTab;
    bool rightTab;
  };
  const int top = kArea.top;
  const int bottom = kArea.bottom;
  const Case cases[] = {
      {"both closed", [] {}, kArea, kArea, {}, {}, false, false},
      {"both docked",
       [&] {
         manager.EnsureVisible(kLeftId);
         manager.EnsureVisible(kRightId);
       },
       kArea,
       {kLeftWidth, top, 1000 - kRightWidth, bottom},
       {0, top, kLeftWidth, bottom},
       {1000 - kRightWidth, top, 1000, bottom},
       false,
       false},
      {"left docked only",
       [&] { manager.EnsureVisible(kLeftId); },
       kArea,
       Rect{kLeftWidth, top, 1000, bottom},
       Rect{0, top, kLeftWidth, bottom},
       {},
       false,
       false},
      {"left on its tab, right docked",
       [&] {
         manager.EnsureVisible(kLeftId);
         manager.HidePane(kLeftId);
         manager.EnsureVisible(kRightId);
       },
       kArea,
       {kStrip, top, 1000 - kRightWidth, bottom},
       {},
       {1000 - kRightWidth, top, 1000, bottom},
       true,
       false},
      {"both on their tabs",
       [&] {
         for (const unsigned id : {kLeftId, kRightId}) {
           manager.EnsureVisible(id);
           manager.HidePane(id);
         }
       },
       kArea,
       {kStrip, top, 1000 - kStrip, bottom},
       {},
       {},
       true,
       true},
      // Too narrow: panes give way from the inside and the client keeps no width.
      {"narrow area",
       [&] {
         manager.EnsureVisible(kLeftId);
         manager.EnsureVisible(kRightId);
       },
       Rect{0, 0, 300, 100},
       {kLeftWidth, 0, kLeftWidth, 100},
       {0, 0, kLeftWidth, 100},
       {kLeftWidth, 0, 300, 100},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.ClosePane(kLeftId);
    manager.ClosePane(kRightId);
    manager.RecalcLayout(c.area);
    c.arrange();
    EXPECT_EQ(manager.RecalcLayout(c.area), c.client);
    EXPECT_EQ(manager.ClientRect(), c.client);
    EXPECT_EQ(manager.PaneRect(kLeftId), c.leftPane);
    EXPECT_EQ(manager.PaneRect(kRightId), c.rightPane);
    EXPECT_EQ(manager.IsPaneVisible(kLeftId), !c.leftPane.IsEmpty());
    EXPECT_EQ(manager.IsPaneVisible(kRightId), !c.rightPane.IsEmpty());
    // The panes' windows lie where the layout says.
    for (const DockingPane* pane : {left, right}) {
      const Rect rect = manager.PaneRect(pane->Id());
      if (rect.IsEmpty()) continue;
      const QRect geometry = pane->Widget()->geometry();
      EXPECT_EQ(Rect(geometry.left(), geometry.top(), geometry.right() + 1, geometry.bottom() + 1),
                rect);
    }
    const Rect leftTab = manager.TabRect(kLeftId);
    const Rect rightTab = manager.TabRect(kRightId);
    EXPECT_EQ(!leftTab.IsEmpty(), c.leftTab);
    EXPECT_EQ(!rightTab.IsEmpty(), c.rightTab);
    // Tabs lie in the strip at the frame's edge.
    if (c.leftTab) {
      EXPECT_GE(leftTab.left, c.area.left);
      EXPECT_LE(leftTab.right, c.area.left + kStrip);
      EXPECT_GE(leftTab.top, c.area.top);
    }
    if (c.rightTab) {
      EXPECT_GE(rightTab.left, c.area.right - kStrip);
      EXPECT_LE(rightTab.right, c.area.right);
    }
  }
  EXPECT_TRUE(notices.empty());
}

TEST_F(DockingPanesTest, StateChangesLayOutAgainInTheLastArea) {
  int calls = 0;
  manager.SetLayoutHandler([&] { ++calls; });
  manager.EnsureVisible(kLeftId);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(manager.ClientRect(), Rect(kLeftWidth, kArea.top, kArea.right, kArea.bottom));
  manager.ClosePane(kLeftId);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(manager.ClientRect(), kArea);
}

TEST_F(DockingPanesTest, ShowPaneOpensAClosedPaneDockedWithTheFocus) {
  fw::ui::Window content(&frame);
  fw::ui::Window client(&frame);
  client.Show();
  left->Attach(&content);
  client.SetFocus();
  app_->PumpMessages();
  ASSERT_TRUE(manager.ShowPane(kLeftId));
  app_->PumpMessages();
  EXPECT_EQ(manager.State(kLeftId), PaneState::kDocked);
  EXPECT_TRUE(manager.IsPaneVisible(kLeftId));
  EXPECT_FALSE(manager.IsSlidOut(kLeftId));
  EXPECT_TRUE(content.HasFocus());
  // A pane without content takes the focus itself.
  ASSERT_TRUE(manager.ShowPane(kRightId));
  app_->PumpMessages();
  EXPECT_TRUE(right->HasFocus());
  // Closing hides it and gives the space back.
  ASSERT_TRUE(manager.ClosePane(kLeftId));
  EXPECT_EQ(manager.State(kLeftId), PaneState::kClosed);
  EXPECT_FALSE(manager.IsPaneVisible(kLeftId));
  EXPECT_EQ(manager.ClientRect().left, kArea.left);
  EXPECT_TRUE(notices.empty());
}

TEST_F(DockingPanesTest, MadeVisibleAndHiddenByTheProgramWithoutNotice) {
  // Making visible opens a closed pane docked, without the focus.
  fw::ui::Window client(&frame);
  client.Show();
  client.SetFocus();
  app_->PumpMessages();
  ASSERT_TRUE(manager.EnsureVisible(kLeftId));
  app_->PumpMessages();
  EXPECT_EQ(manager.State(kLeftId), PaneState::kDocked);
  EXPECT_TRUE(manager.IsPaneVisible(kLeftId));
  EXPECT_TRUE(client.HasFocus());
  // Hiding collapses it to its tab; making visible again leaves it there.
  ASSERT_TRUE(manager.HidePane(kLeftId));
  EXPECT_EQ(manager.State(kLeftId), PaneState::kAutoHidden);
  EXPECT_FALSE(manager.IsPaneVisible(kLeftId));
  EXPECT_FALSE(manager.TabRect(kLeftId).IsEmpty());
  ASSERT_TRUE(manager.EnsureVisible(kLeftId));
  EXPECT_EQ(manager.State(kLeftId), PaneState::kAutoHidden);
  // Hiding a closed pane leaves it closed.
  ASSERT_TRUE(manager.HidePane(kRightId));
  EXPECT_EQ(manager.State(kRightId), PaneState::kClosed);
  EXPECT_TRUE(manager.TabRect(kRightId).IsEmpty());
  // Closing an auto-hidden pane removes its tab and its strip.
  ASSERT_TRUE(manager.ClosePane(kLeftId));
  EXPECT_TRUE(manager.TabRect(kLeftId).IsEmpty());
  EXPECT_EQ(manager.ClientRect(), kArea);
  EXPECT_TRUE(notices.empty());
}

TEST_F(DockingPanesTest, UserUnpinsSlidesOutAndPinsBackWithNotices) {
  manager.EnsureVisible(kLeftId);
  // Unpin with the caption's pin button: the pane goes to its tab, the frame hears 19.
  ClickButton(*left, DockingPane::Button::kPin);
  EXPECT_EQ(manager.State(kLeftId), PaneState::kAutoHidden);
  EXPECT_FALSE(manager.IsPaneVisible(kLeftId));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].wParam, msg::kPaneAction);
  EXPECT_EQ(notices[0].action, DockingPaneAction::kUnpinned);
  EXPECT_EQ(notices[0].paneId, kLeftId);
  EXPECT_EQ(notices[0].pane, left);
  EXPECT_EQ(manager.ClientRect(), Rect(kStrip, kArea.top, kArea.right, kArea.bottom));

  // A click on the tab slides the pane out over the client area, which keeps its size.
  ClickTab(kLeftId);
  EXPECT_TRUE(manager.IsSlidOut(kLeftId));
  EXPECT_TRUE(manager.IsPaneVisible(kLeftId));
  const Rect out = manager.PaneRect(kLeftId);
  EXPECT_EQ(out, Rect(kStrip, kArea.top, kStrip + kLeftWidth, kArea.bottom));
  EXPECT_EQ(manager.ClientRect(), Rect(kStrip, kArea.top, kArea.right, kArea.bottom));
  EXPECT_EQ(TopAt(out.left + 50, out.top + 50), left->Widget());
  // The mouse leaving it slides it back; a second click on the tab does too.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(left->Widget(), &leave);
  EXPECT_FALSE(manager.IsSlidOut(kLeftId));
  EXPECT_FALSE(manager.IsPaneVisible(kLeftId));
  ClickTab(kLeftId);
  EXPECT_TRUE(manager.IsSlidOut(kLeftId));
  ClickTab(kLeftId);
  EXPECT_FALSE(manager.IsSlidOut(kLeftId));
  EXPECT_EQ(notices.size(), 1u);

  // Pinning from the slid-out pane docks it again and the frame hears 9.
  ClickTab(kLeftId);
  ClickButton(*left, DockingPane::Button::kPin);
  EXPECT_EQ(manager.State(kLeftId), PaneState::kDocked);
  EXPECT_FALSE(manager.IsSlidOut(kLeftId));
  EXPECT_TRUE(manager.TabRect(kLeftId).IsEmpty());
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1].action, DockingPaneAction::kPinned);
  EXPECT_EQ(notices[1].paneId, kLeftId);
  EXPECT_EQ(manager.ClientRect(), Rect(kLeftWidth, kArea.top, kArea.right, kArea.bottom));
}

TEST_F(DockingPanesTest, PinOperationsRefuseWhatTheyCannotChange) {
  // Pinning a docked or closed pane and unpinning a closed or auto-hidden one do nothing.
  EXPECT_FALSE(manager.PinPane(kLeftId));
  EXPECT_FALSE(manager.UnpinPane(kLeftId));
  manager.EnsureVisible(kLeftId);
  EXPECT_FALSE(manager.PinPane(kLeftId));
  ASSERT_TRUE(manager.UnpinPane(kLeftId));
  EXPECT_FALSE(manager.UnpinPane(kLeftId));
  EXPECT_FALSE(manager.SlideIn(kLeftId));
  EXPECT_FALSE(manager.SlideOut(kRightId));  // closed: no tab to slide from
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].action, DockingPaneAction::kUnpinned);
  // A press on the pin released elsewhere does nothing.
  manager.PinPane(kLeftId);
  const Rect pin = left->ButtonRect(DockingPane::Button::kPin);
  left->SendMessage(msg::kLButtonDown, msg::kMkLButton, msg::MakeLParam(pin.left + 2, pin.top + 2));
  left->SendMessage(msg::kLButtonUp, 0, msg::MakeLParam(5, 100));
  EXPECT_EQ(manager.State(kLeftId), PaneState::kDocked);
  EXPECT_EQ(notices.size(), 2u);
}

TEST_F(DockingPanesTest, OnePaneSlidOutAtATimeAndFocusElsewhereSlidesItBack) {
  DockingPane* second = manager.CreatePane(7, DockSide::kLeft, 150);
  ASSERT_NE(second, nullptr);
  second->SetTitle(L"Second");
  fw::ui::Window content(&frame);
  fw::ui::Window client(&frame);
  client.Show();
  left->Attach(&content);
  for (const unsigned id : {kLeftId, 7u}) {
    manager.EnsureVisible(id);
    manager.HidePane(id);
  }
  // Both tabs in the left strip, one below the other.
  const Rect first = manager.TabRect(kLeftId);
  const Rect next = manager.TabRect(7);
  EXPECT_EQ(first.left, next.left);
  EXPECT_LE(first.bottom, next.top);
  manager.SlideOut(kLeftId);
  ClickTab(7);
  EXPECT_TRUE(manager.IsSlidOut(7));
  EXPECT_FALSE(manager.IsSlidOut(kLeftId));
  EXPECT_EQ(manager.PaneRect(7), Rect(kStrip, kArea.top, kStrip + 150, kArea.bottom));
  // Showing an auto-hidden pane slides it out with the focus; the mouse leaving it then keeps
  // it out, the focus going to the client slides it back.
  ASSERT_TRUE(manager.ShowPane(kLeftId));
  app_->PumpMessages();
  EXPECT_EQ(manager.State(kLeftId), PaneState::kAutoHidden);
  EXPECT_TRUE(manager.IsSlidOut(kLeftId));
  EXPECT_FALSE(manager.IsSlidOut(7));
  EXPECT_TRUE(content.HasFocus());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(left->Widget(), &leave);
  EXPECT_TRUE(manager.IsSlidOut(kLeftId));
  client.SetFocus();
  app_->PumpMessages();
  EXPECT_FALSE(manager.IsSlidOut(kLeftId));
  EXPECT_EQ(manager.State(kLeftId), PaneState::kAutoHidden);
  EXPECT_TRUE(notices.empty());
}

TEST_F(DockingPanesTest, CloseButtonUnlessTheOptionsRefuseIt) {
  manager.EnsureVisible(kLeftId);
  manager.EnsureVisible(kRightId);
  right->SetOptions(kAllOptions);
  EXPECT_EQ(kAllOptions, 37u);
  EXPECT_EQ(right->Options(), 37u);
  // Both panes have a pin button at the caption's right; only the left one a close button.
  const Rect closeLeft = left->ButtonRect(DockingPane::Button::kClose);
  ASSERT_FALSE(closeLeft.IsEmpty());
  EXPECT_TRUE(right->ButtonRect(DockingPane::Button::kClose).IsEmpty());
  const Rect pinRight = right->ButtonRect(DockingPane::Button::kPin);
  EXPECT_GT(pinRight.left, kRightWidth - 2 * DockingPane::kButtonSize);
  EXPECT_LE(pinRight.bottom, DockingPane::kCaptionHeight);
  EXPECT_EQ(right->HitTestButton(pinRight.left + 1, pinRight.top + 1), DockingPane::Button::kPin);
  // Where a close button would be on the right pane there is none.
  EXPECT_EQ(right->HitTestButton(closeLeft.left - kLeftWidth + kRightWidth, closeLeft.top + 1),
            DockingPane::Button::kPin);
  EXPECT_EQ(right->HitTestButton(5, 100), DockingPane::Button::kNone);
  ClickButton(*left, DockingPane::Button::kClose);
  EXPECT_EQ(manager.State(kLeftId), PaneState::kClosed);
  // Clicks along the right pane's caption never close it.
  for (int x = 0; x < kRightWidth; x += 4) {
    right->SendMessage(msg::kLButtonDown, msg::kMkLButton, msg::MakeLParam(x, 10));
    right->SendMessage(msg::kLButtonUp, 0, msg::MakeLParam(x, 10));
    if (manager.State(kRightId) == PaneState::kAutoHidden) manager.PinPane(kRightId);
  }
  EXPECT_NE(manager.State(kRightId), PaneState::kClosed);
  // Closing by the close button reports nothing.
  for (const Notice& notice : notices) EXPECT_EQ(notice.paneId, kRightId);
}

TEST_F(DockingPanesTest, HostedWindowFillsThePaneBelowItsCaption) {
  auto content = std::make_unique<fw::ui::Window>(&frame);
  QWidget* widget = content->Widget();
  left->Attach(content.get());
  EXPECT_EQ(left->Content(), content.get());
  EXPECT_EQ(widget->parentWidget(), left->Widget());
  manager.EnsureVisible(kLeftId);
  const int height = kArea.Height();
  EXPECT_EQ(widget->geometry(), QRect(1, DockingPane::kCaptionHeight, kLeftWidth - 2,
                                      height - DockingPane::kCaptionHeight));
  // A smaller frame makes it smaller; slid out from the tab it fills the pane the same way.
  manager.RecalcLayout({0, 0, 800, 300});
  EXPECT_EQ(widget->geometry(), QRect(1, DockingPane::kCaptionHeight, kLeftWidth - 2,
                                      300 - DockingPane::kCaptionHeight));
  manager.HidePane(kLeftId);
  manager.SlideOut(kLeftId);
  EXPECT_EQ(widget->geometry().height(), 300 - DockingPane::kCaptionHeight);
  EXPECT_TRUE(widget->isVisibleTo(left->Widget()));
  // Detached, it goes back to its former parent; the pane going gives it back too.
  left->Attach(nullptr);
  EXPECT_EQ(left->Content(), nullptr);
  EXPECT_EQ(widget->parentWidget(), frame.Widget());
  {
    DockingPaneManager other;
    ASSERT_TRUE(other.Install(frame));
    DockingPane* pane = other.CreatePane(kLeftId, DockSide::kLeft, 100);
    ASSERT_NE(pane, nullptr);
    pane->Attach(content.get());
    EXPECT_EQ(widget->parentWidget(), pane->Widget());
  }
  EXPECT_EQ(content->Widget(), widget);
  EXPECT_EQ(widget->parentWidget(), frame.Widget());
  left->Attach(content.get());
  EXPECT_EQ(left->Content(), content.get());
  // A hosted window that goes first leaves the pane empty.
  content.reset();
  EXPECT_EQ(left->Content(), nullptr);
}

}  // namespace
}  // namespace fw_ui_docking_panes_test
