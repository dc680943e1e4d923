// Tests of the status bar: panes by indicator id, pane texts, the lock-key indicators, the
// layout at the bottom of the frame, hiding and raising; windows on Qt's offscreen platform.
#include "fw/ui/StatusBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/StringTable.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/UiTestApp.h"

namespace fw_ui_status_bar_test {
namespace {

using fw::Rect;
using fw::ui::StatusBar;

const std::vector<unsigned> kIndicators = {StatusBar::kMessagePane, StatusBar::kIndicatorCaps,
                                           StatusBar::kIndicatorNum, StatusBar::kIndicatorScroll};
constexpr Rect kArea{0, 0, 800, 600};

class StatusBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      static const std::map<unsigned, std::wstring> texts = {
          {StatusBar::kIndicatorCaps, L"CAP"},
          {StatusBar::kIndicatorNum, L"NUM"},
          {StatusBar::kIndicatorScroll, L"SCRL"},
      };
      const auto it = texts.find(id);
      if (it == texts.end()) return std::nullopt;
      return it->second;
    });
    StatusBar::SetLockKeyReader([this](unsigned id) { return locks[id]; });
    frame.Widget()->show();
  }
  void TearDown() override {
    StatusBar::SetLockKeyReader({});
    fw::StringTable::SetProvider({});
  }

  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  fw::ui::MainWindow frame{L"Frame"};
  StatusBar bar{frame};
  std::map<unsigned, bool> locks;
};

TEST_F(StatusBarTest, CreatedOnceWithOnePanePerIndicator) {
  EXPECT_TRUE(bar.Widget()->isHidden());
  EXPECT_FALSE(bar.Create({}));
  EXPECT_EQ(bar.GetPaneCount(), 0);
  ASSERT_TRUE(bar.Create(kIndicators));
  EXPECT_FALSE(bar.Create(kIndicators));
  EXPECT_FALSE(bar.Widget()->isHidden());
  EXPECT_EQ(bar.GetDlgCtrlId(), 0xE801u);
  ASSERT_EQ(bar.GetPaneCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bar.GetItemId(i), kIndicators[static_cast<std::size_t>(i)]);
    EXPECT_EQ(bar.CommandToIndex(kIndicators[static_cast<std::size_t>(i)]), i);
  }
  EXPECT_EQ(bar.GetItemId(4), 0u);
  EXPECT_EQ(bar.CommandToIndex(0xE704), -1);
}

TEST_F(StatusBarTest, PaneTextsAreKeptPerPane) {
  ASSERT_TRUE(bar.Create(kIndicators));
  EXPECT_TRUE(bar.SetPaneText(0, L"Ready"));
  EXPECT_EQ(bar.GetPaneText(0), L"Ready");
  EXPECT_TRUE(bar.SetPaneText(0, L""));
  EXPECT_EQ(bar.GetPaneText(0), L"");
  EXPECT_TRUE(bar.SetPaneText(0, L"Name of the focused field"));
  EXPECT_EQ(bar.GetPaneText(1), L"");  // other panes keep theirs
  for (const int index : {-1, 4, 100}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(bar.SetPaneText(index, L"x"));
    EXPECT_EQ(bar.GetPaneText(index), L"");
    EXPECT_TRUE(bar.GetItemRect(index).IsEmpty());
  }
  EXPECT_EQ(bar.GetPaneText(0), L"Name of the focused field");
}

TEST_F(StatusBarTest, IndicatorsShowTheirStringWhileTheLockIsOn) {
  struct Case {
    bool caps, num, scroll;
    const wchar_t* capsText;
    const wchar_t* numText;
    const wchar_t* scrollText;
  };
  const Case cases[] = {
      {false, false, false, L"", L"", L""},        {true, false, false, L"CAP", L"", L""},
      {false, true, false, L"", L"NUM", L""},      {false, false, true, L"", L"", L"SCRL"},
      {true, true, true, L"CAP", L"NUM", L"SCRL"},
  };
  locks[StatusBar::kIndicatorNum] = true;
  ASSERT_TRUE(bar.Create(kIndicators));
  EXPECT_EQ(bar.GetPaneText(2), L"NUM");  // read at creation
  bar.RecalcLayout(kArea);
  const Rect capsRect = bar.GetItemRect(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.caps << c.num << c.scroll);
    locks = {{StatusBar::kIndicatorCaps, c.caps},
             {StatusBar::kIndicatorNum, c.num},
             {StatusBar::kIndicatorScroll, c.scroll}};
    bar.SetPaneText(0, L"message");
    bar.UpdateIndicators();
    EXPECT_EQ(bar.GetPaneText(0), L"message");
    EXPECT_EQ(bar.GetPaneText(1), c.capsText);
    EXPECT_EQ(bar.GetPaneText(2), c.numText);
    EXPECT_EQ(bar.GetPaneText(3), c.scrollText);
    // An indicator keeps its place whether its text shows or not.
    EXPECT_EQ(bar.GetItemRect(1), capsRect);
  }
}

TEST_F(StatusBarTest, LockKeyReleaseRefreshesTheIndicators) {
  ASSERT_TRUE(bar.Create(kIndicators));
  EXPECT_EQ(bar.GetPaneText(1), L"");
  locks[StatusBar::kIndicatorCaps] = true;
  QKeyEvent other(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
  QApplication::sendEvent(frame.Widget(), &other);
  EXPECT_EQ(bar.GetPaneText(1), L"");
  QKeyEvent caps(QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier);
  QApplication::sendEvent(frame.Widget(), &caps);
  EXPECT_EQ(bar.GetPaneText(1), L"CAP");
}

TEST_F(StatusBarTest, BarLiesAlongTheBottomWithIndicatorsAtTheRight) {
  ASSERT_TRUE(bar.Create(kIndicators));
  EXPECT_EQ(bar.RecalcLayout(kArea), Rect(0, 0, 800, 600 - StatusBar::kHeight));
  EXPECT_EQ(bar.Widget()->geometry(), QRect(0, 600 - StatusBar::kHeight, 800, StatusBar::kHeight));
  // Message pane from the left edge up to the indicators, which follow in order, each wide
  // enough for its string, and end at the right edge.
  std::vector<Rect> rects;
  for (int i = 0; i < 4; ++i) rects.push_back(bar.GetItemRect(i));
  EXPECT_EQ(rects[0].left, 0);
  for (int i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(rects[static_cast<std::size_t>(i - 1)].right,
              rects[static_cast<std::size_t>(i)].left);
    EXPECT_GT(rects[static_cast<std::size_t>(i)].Width(), 2 * StatusBar::kPanePadding);
    EXPECT_GT(rects[static_cast<std::size_t>(i)].top, 0);
    EXPECT_LE(rects[static_cast<std::size_t>(i)].bottom, StatusBar::kHeight);
  }
  EXPECT_GT(rects[3].right, 800 - 2 * StatusBar::kPaneGap);
  EXPECT_LE(rects[3].right, 800);
  EXPECT_GT(rects[3].Width(), rects[1].Width());  // "SCRL" is wider than "CAP"
  // A wider frame widens only the message pane.
  const Rect wide{10, 20, 1210, 920};
  EXPECT_EQ(bar.RecalcLayout(wide), Rect(10, 20, 1210, 920 - StatusBar::kHeight));
  EXPECT_EQ(bar.GetItemRect(0).Width(), rects[0].Width() + 400);
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(bar.GetItemRect(i).Width(), rects[static_cast<std::size_t>(i)].Width());
  // A hidden bar takes nothing; shown again it takes its row back.
  bar.Hide();
  EXPECT_EQ(bar.RecalcLayout(kArea), kArea);
  bar.Show();
  EXPECT_EQ(bar.RecalcLayout(kArea), Rect(0, 0, 800, 600 - StatusBar::kHeight));
}

TEST_F(StatusBarTest, BringToTopRaisesItAboveAnOverlappingWindow) {
  ASSERT_TRUE(bar.Create(kIndicators));
  bar.RecalcLayout(kArea);
  fw::ui::Window view(&frame);
  view.Move(0, 0, 800, 600);
  view.Show();
  const QPoint inBar(400, 600 - StatusBar::kHeight / 2);
  EXPECT_EQ(frame.Widget()->childAt(inBar), view.Widget());
  bar.BringToTop();
  EXPECT_EQ(frame.Widget()->childAt(inBar), bar.Widget());
}

}  // namespace
}  // namespace fw_ui_status_bar_test
