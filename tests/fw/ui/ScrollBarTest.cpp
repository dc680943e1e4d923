// Tests of the scroll bar control: its range, page and position as set and read back, hiding or
// disabling a bar with nothing to scroll, and the user's actions as scroll messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <memory>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/WindowMessages.h"

namespace fw_ui_scroll_bar_test {
namespace {

namespace msg = fw::ui::msg;
using fw::ui::ScrollBar;
using fw::ui::ScrollInfo;
using fw::ui::Window;

// One scroll message as the handler saw it: code and position are the low and high words of the
// first parameter, and fromBar tells whether the second was the bar's own pointer. The defaulted
// comparison lets a test compare whole message lists, order included.
struct Scrolled {
  unsigned message;
  unsigned code;
  unsigned pos;
  bool fromBar;
  bool operator==(const Scrolled&) const = default;
};

class ScrollBarTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the bar is already a child of the parent when
  // the parent is shown.
  ScrollBarTest() {
    parent_.Move(0, 0, 200, 200);
    parent_.Show();
  }

  // Records the scroll messages of the window; the handler runs after recording.
  void Record(Window& window, std::function<void(unsigned code)> then = {}) {
    // Both directions are recorded, so a message of the wrong orientation appears in the list
    // instead of going unnoticed.
    for (const unsigned message : {msg::kHScroll, msg::kVScroll}) {
      // The message number and the callback are captured by value because the handler runs after
      // Record has returned. The bar is read through the fixture on each message, so a replaced
      // bar is compared correctly.
      window.SetMessageHandler(message, [this, message, then](std::uintptr_t w, std::intptr_t l) {
        received_.push_back({message, msg::LowWord(w), msg::HighWord(w),
                             l == reinterpret_cast<std::intptr_t>(bar_.get())});
        // The callback is optional, and calling an empty std::function would throw.
        if (then) then(msg::LowWord(w));
        return std::intptr_t{0};
      });
    }
  }

  // Selects range, page and position together, so one call sets the whole state; extra adds flags
  // such as kDisableNoScroll.
  static ScrollInfo Info(int min, int max, unsigned page, int pos, unsigned extra = 0) {
    ScrollInfo info;
    info.mask = ScrollInfo::kRange | ScrollInfo::kPage | ScrollInfo::kPos | extra;
    info.min = min;
    info.max = max;
    info.page = page;
    info.pos = pos;
    return info;
  }

  // The cast is unchecked and relies on the bar's widget being a QScrollBar. Qt::LeftButton and
  // the like still name the namespace inside the tests, since lookup before :: ignores functions.
  QScrollBar& Qt() { return *static_cast<QScrollBar*>(bar_->Widget()); }

  // The order of the members matters: the application must exist before any widget, the parent
  // before its bar, and destruction runs the other way round.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  Window parent_;
  std::unique_ptr<ScrollBar> bar_ = std::make_unique<ScrollBar>(&parent_, true, 1001);
  std::vector<Scrolled> received_;
};

TEST_F(ScrollBarTest, InfoIsKeptInTheRangeOfTheClassicControl) {
  EXPECT_TRUE(bar_->Vertical());
  EXPECT_EQ(bar_->ControlId(), 1001u);
  // The largest reachable position is max - page + 1, or max for page 0: 0..100 with page 10 gives
  // 91, so position 200 is read back as 91. A page is cut to the number of values: 10..20 has 11,
  // so page 50 becomes 11 and only position 10 is left. The bar scrolls when that largest position
  // is above min.
  const struct {
    int min, max;
    unsigned page;
    int pos;
    unsigned pageRead;
    int posRead;
    int qtMaximum;
    bool scrolls;
  } cases[] = {
      {0, 100, 10, 50, 10, 50, 91, true},  {0, 100, 10, 200, 10, 91, 91, true},
      {0, 100, 0, -5, 0, 0, 100, true},    {-20, 20, 5, -30, 5, -20, 16, true},
      {10, 20, 50, 15, 11, 10, 10, false}, {0, 100, 101, 7, 101, 0, 0, false},
      {5, 5, 0, 9, 0, 5, 5, false},        {0, 1, 1, 1, 1, 1, 1, true},
  };
  // All rows use the same bar, so the last one also shows that a bar hidden by the rows before it
  // becomes visible again.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " page " << c.page);
    bar_->SetScrollInfo(Info(c.min, c.max, c.page, c.pos));
    const ScrollInfo read = bar_->GetScrollInfo();
    EXPECT_EQ(read.mask, ScrollInfo::kAll);
    EXPECT_EQ(read.min, c.min);
    EXPECT_EQ(read.max, c.max);
    EXPECT_EQ(read.page, c.pageRead);
    EXPECT_EQ(read.pos, c.posRead);
    // Outside a drag the track position equals the position.
    EXPECT_EQ(read.trackPos, c.posRead);
    EXPECT_EQ(Qt().maximum(), c.qtMaximum);
    EXPECT_EQ(Qt().value(), c.posRead);
    EXPECT_EQ(bar_->IsVisible(), c.scrolls);
  }

  // Fields outside the mask stay.
  bar_->SetScrollInfo(Info(0, 100, 10, 50));
  ScrollInfo pos;
  pos.mask = ScrollInfo::kPos;
  pos.pos = 60;
  // Not selected by the mask, so it must be ignored. Were it applied, the page would shrink to 8
  // and the position to 0.
  pos.max = 7;
  bar_->SetScrollInfo(pos);
  EXPECT_EQ(bar_->GetScrollInfo().max, 100);
  EXPECT_EQ(bar_->GetScrollInfo().pos, 60);
}

TEST_F(ScrollBarTest, NothingToScrollDisablesOrHidesTheBarUntilThereIs) {
  // The range 0..10 has 11 values, fewer than the page of 20, so nothing can scroll; the flag asks
  // for a disabled bar instead of a hidden one.
  bar_->SetScrollInfo(Info(0, 10, 20, 0, ScrollInfo::kDisableNoScroll));
  EXPECT_TRUE(bar_->IsVisible());
  EXPECT_FALSE(bar_->IsEnabled());
  bar_->SetScrollInfo(Info(0, 100, 20, 0));
  EXPECT_TRUE(bar_->IsVisible());
  EXPECT_TRUE(bar_->IsEnabled());
  // Without the flag the bar is hidden but not disabled, so showing it again needs no separate
  // enabling.
  bar_->SetScrollInfo(Info(0, 10, 20, 0));
  EXPECT_FALSE(bar_->IsVisible());
  EXPECT_TRUE(bar_->IsEnabled());
  bar_->SetScrollInfo(Info(0, 100, 20, 0, ScrollInfo::kDisableNoScroll));
  EXPECT_TRUE(bar_->IsVisible());
  EXPECT_TRUE(bar_->IsEnabled());
  // A bar its owner disabled stays so.
  bar_->Enable(false);
  // This range can scroll, yet the bar stays disabled: new scroll data lifts only the disabling
  // that came from having nothing to scroll.
  bar_->SetScrollInfo(Info(0, 100, 10, 0));
  EXPECT_FALSE(bar_->IsEnabled());
}

TEST_F(ScrollBarTest, ActionsAreReportedAndOnlyTheTargetMovesTheBar) {
  bar_->SetScrollInfo(Info(0, 100, 10, 50));
  const struct {
    QAbstractSlider::SliderAction action;
    unsigned code;
  } actions[] = {
      {QAbstractSlider::SliderSingleStepSub, msg::kSbLineUp},
      {QAbstractSlider::SliderSingleStepAdd, msg::kSbLineDown},
      {QAbstractSlider::SliderPageStepSub, msg::kSbPageUp},
      {QAbstractSlider::SliderPageStepAdd, msg::kSbPageDown},
      {QAbstractSlider::SliderToMinimum, msg::kSbTop},
      {QAbstractSlider::SliderToMaximum, msg::kSbBottom},
  };
  Record(parent_);
  for (const auto& a : actions) {
    SCOPED_TRACE(a.code);
    received_.clear();
    Qt().triggerAction(a.action);
    EXPECT_EQ(received_, (std::vector<Scrolled>{{msg::kVScroll, a.code, 0, true}}));
    // A plain QScrollBar would have moved by itself. Here the value stays at 50 until the target
    // answers with SetScrollInfo.
    EXPECT_EQ(Qt().value(), 50);
    EXPECT_EQ(bar_->GetScrollInfo().pos, 50);
  }
  // The mouse let go after an arrow: the end of the scroll.
  received_.clear();
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  // sendEvent delivers before it returns, so the message can be checked at once, and the event may
  // live on the stack.
  QApplication::sendEvent(bar_->Widget(), &release);
  EXPECT_EQ(received_, (std::vector<Scrolled>{{msg::kVScroll, msg::kSbEndScroll, 0, true}}));

  // A target that follows the line steps.
  Record(parent_, [this](unsigned code) {
    if (code != msg::kSbLineDown) return;
    ScrollInfo info;
    info.mask = ScrollInfo::kPos;
    info.pos = bar_->GetScrollInfo().pos + 1;
    // The bar is changed while its own message is still being handled; the new position, 50 + 1 =
    // 51, has to survive the end of the action.
    bar_->SetScrollInfo(info);
  });
  Qt().triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(Qt().value(), 51);
  EXPECT_EQ(bar_->GetScrollInfo().pos, 51);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenPositions) {
  bar_->SetScrollInfo(Info(0, 100, 10, 50));
  ScrollInfo during;
  Record(parent_, [&](unsigned code) {
    // Other codes are skipped because the end-of-scroll message comes last and would overwrite the
    // snapshot taken during the drag.
    if (code == msg::kSbThumbTrack || code == msg::kSbThumbPosition) during = bar_->GetScrollInfo();
  });
  Qt().setSliderDown(true);
  Qt().setSliderPosition(70);
  EXPECT_EQ(during.trackPos, 70);
  EXPECT_EQ(during.pos, 50);
  Qt().setSliderPosition(80);
  Qt().setSliderDown(false);
  // The snapshot now comes from the kSbThumbPosition message: the target can still read the
  // dropped position there, before the thumb goes back.
  EXPECT_EQ(during.trackPos, 80);
  const std::vector<Scrolled> expected = {{msg::kVScroll, msg::kSbThumbTrack, 70, true},
                                          {msg::kVScroll, msg::kSbThumbTrack, 80, true},
                                          {msg::kVScroll, msg::kSbThumbPosition, 80, true},
                                          {msg::kVScroll, msg::kSbEndScroll, 0, true}};
  EXPECT_EQ(received_, expected);
  // The target did not take the position: the thumb goes back.
  EXPECT_EQ(Qt().value(), 50);
  EXPECT_EQ(Qt().sliderPosition(), 50);
  EXPECT_EQ(bar_->GetScrollInfo().trackPos, 50);
}

TEST_F(ScrollBarTest, NotificationsGoToTheNotifyTargetAsHorizontalScrolls) {
  Window other;
  // Replaces the fixture's vertical bar with a horizontal one, whose actions must arrive as
  // kHScroll.
  bar_ = std::make_unique<ScrollBar>(&parent_, false, 1002);
  bar_->SetScrollInfo(Info(0, 100, 10, 0));
  int toParent = 0;
  // The parent only counts, so a message delivered to both windows would be noticed.
  parent_.SetMessageHandler(
      msg::kHScroll, [&](std::uintptr_t, std::intptr_t) { return ++toParent, std::intptr_t{0}; });
  Record(other);
  bar_->SetNotifyTarget(&other);
  Qt().triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(received_, (std::vector<Scrolled>{{msg::kHScroll, msg::kSbPageDown, 0, true}}));
  EXPECT_EQ(toParent, 0);
  // A null target sends the messages to the parent again. It also detaches the bar from the local
  // window, which is destroyed before the fixture's bar.
  bar_->SetNotifyTarget(nullptr);
  Qt().triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(received_.size(), 1u);
  EXPECT_EQ(toParent, 1);
  EXPECT_FALSE(bar_->Vertical());
}

TEST_F(ScrollBarTest, SystemSizesAreTheStylesExtent) {
  const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Without this check, two sizes of 0 would match an extent of 0 and prove nothing.
  EXPECT_GT(extent, 0);
  EXPECT_EQ(ScrollBar::SystemScrollBarWidth(), extent);
  EXPECT_EQ(ScrollBar::SystemScrollBarHeight(), extent);
}

}  // namespace
}  // namespace fw_ui_scroll_bar_test
