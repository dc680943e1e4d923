// Tests of the message bar: button layout at the right end with the close button last, clicks
// reaching the owner as commands, the close button hiding the bar, tooltips under the mouse and
// the painted text; windows on Qt's offscreen platform.
#include "fw/ui/MessageBar.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "fw/ui/MainWindow.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/WindowMessages.h"

namespace fw_ui_message_bar_test {
namespace {

namespace msg = fw::ui::msg;
using fw::ui::MessageBar;

// Both ids lie within 1 to 0xFFFF, the range whose commands the fixture records.
constexpr unsigned kFirst = 35001;
constexpr unsigned kSecond = 40956;
// Window and bar get the same width, so button edges can be compared with this number directly.
constexpr int kBarWidth = 600;

class MessageBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Catches nearly every possible id, so a command sent by mistake shows up in the list as well.
    main.Commands().OnRange(1, 0xFFFF, [this](unsigned id) { commands.push_back(id); });
    main.Widget()->resize(kBarWidth, 200);
    // Qt counts a child as visible only while its parents are shown, so the owner has to be on
    // screen before visibility of the bar can be tested.
    main.Widget()->show();
    bar.Move(0, 0, kBarWidth, MessageBar::kHeight);
    bar.Show();
  }

  // A message with the middle of the button's rectangle, or the given point, as its point.
  void Mouse(unsigned message, int index) {
    // An index without a button gives an empty rectangle, so the message would go to the point 0,
    // 0 instead of failing.
    const fw::Rect rect = bar.ButtonRect(index);
    MouseAt(message, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  }
  // Sends the message straight to the bar, in the bar's own coordinates. Only a press carries the
  // left button flag; moves and releases carry 0.
  void MouseAt(unsigned message, int x, int y) {
    bar.SendMessage(message, message == msg::kLButtonDown ? msg::kMkLButton : 0,
                    msg::MakeLParam(x, y));
  }
  std::vector<unsigned> Ids() const {
    std::vector<unsigned> ids;
    for (const MessageBar::Button& button : bar.GetButtons()) ids.push_back(button.id);
    return ids;
  }

  // Members are built in this order and destroyed in reverse: the application must exist before
  // the windows, and the owner before the bar that refers to it.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  fw::ui::MainWindow main{L"Owner"};
  MessageBar bar{main};
  std::vector<unsigned> commands;
};

TEST_F(MessageBarTest, StartsHiddenAndEmptyAtItsHeight) {
  // A bar of its own is needed, because SetUp has already shown and sized the shared one.
  MessageBar fresh{main};
  // Asks whether the bar would show inside its owner, so the answer comes from the bar's own
  // state.
  EXPECT_FALSE(fresh.Widget()->isVisibleTo(main.Widget()));
  EXPECT_EQ(fresh.Widget()->height(), MessageBar::kHeight);
  EXPECT_TRUE(fresh.GetMessage().empty());
  EXPECT_TRUE(fresh.GetButtons().empty());
}

TEST_F(MessageBarTest, ButtonsLieRightToLeftFromTheEdgeWithTheCloseButtonLast) {
  bar.AddButton(kFirst, L"Try Again", L"Refresh map.");
  bar.AddCloseButton();
  // Added after the close button and yet expected before it: the close button keeps the last place
  // whatever the order of the calls.
  bar.AddButton(kSecond, L"Remove", L"");
  bar.AddCloseButton();  // a second close button is not added
  EXPECT_EQ(Ids(), (std::vector<unsigned>{kFirst, kSecond, MessageBar::kCloseId}));
  EXPECT_TRUE(bar.HasCloseButton());

  const fw::Rect first = bar.ButtonRect(0);
  const fw::Rect second = bar.ButtonRect(1);
  const fw::Rect close = bar.ButtonRect(2);
  // With a width of 600 the right edge must lie from 581 to 600, that is, close to the end of the
  // bar but not past it.
  EXPECT_LE(close.right, kBarWidth);
  EXPECT_GT(close.right, kBarWidth - 20);
  EXPECT_LT(second.right, close.left);
  // Index and position rise together: button 0 is the leftmost, with a gap before the next one.
  EXPECT_LT(first.right, second.left);
  for (const fw::Rect& rect : {first, second, close}) {
    EXPECT_FALSE(rect.IsEmpty());
    EXPECT_GE(rect.top, 0);
    EXPECT_LE(rect.bottom, MessageBar::kHeight);
  }
  // With three buttons the valid indexes are 0 to 2; one past the end and a negative one both give
  // an empty rectangle.
  EXPECT_EQ(bar.ButtonRect(3), fw::Rect{});
  EXPECT_EQ(bar.ButtonRect(-1), fw::Rect{});
}

TEST_F(MessageBarTest, ALongCaptionWidensItsButton) {
  bar.AddButton(kFirst, L"A", L"");
  bar.AddButton(kSecond, L"A much longer caption than the other one", L"");
  EXPECT_GT(bar.ButtonRect(1).Width(), bar.ButtonRect(0).Width());
}

TEST_F(MessageBarTest, HitTestFindsButtonsAndNothingBesideThem) {
  bar.AddButton(kFirst, L"Try Again", L"");
  bar.AddCloseButton();
  const fw::Rect first = bar.ButtonRect(0);
  const fw::Rect close = bar.ButtonRect(1);
  EXPECT_EQ(bar.HitTest(first.left, first.top), 0);
  // Right and bottom edges are exclusive: the pixel at right - 1 still hits, the one at right does
  // not.
  EXPECT_EQ(bar.HitTest(first.right - 1, first.bottom - 1), 0);
  EXPECT_EQ(bar.HitTest(first.right, first.top), -1);
  EXPECT_EQ(bar.HitTest(close.left + 1, close.top + 1), 1);
  EXPECT_EQ(bar.HitTest(10, MessageBar::kHeight / 2), -1);
}

TEST_F(MessageBarTest, APressAndReleaseOnOneButtonSendsItsIdToTheOwner) {
  bar.AddButton(kFirst, L"Try Again", L"");
  bar.AddButton(kSecond, L"Remove", L"");
  Mouse(msg::kLButtonDown, 1);
  // The press alone must send nothing; the command goes out with the release.
  EXPECT_TRUE(commands.empty());
  Mouse(msg::kLButtonUp, 1);
  EXPECT_EQ(commands, std::vector<unsigned>{kSecond});
  // An ordinary button leaves the bar open, unlike the close button.
  EXPECT_TRUE(bar.IsVisible());
}

TEST_F(MessageBarTest, APressThatEndsElsewhereClicksNothing) {
  bar.AddButton(kFirst, L"Try Again", L"");
  bar.AddButton(kSecond, L"Remove", L"");
  struct Case {
    const char* name;
    int pressAt;    // button index, or -1 for the text area
    int releaseAt;  // button index, or -1 for the text area
  };
  // The cases share one bar, so each release must also forget its press. If button 0 were still
  // remembered after the second case, the third, which releases on button 0, would count as a
  // click.
  for (const Case& c :
       {Case{"released on another button", 0, 1}, Case{"released beside the buttons", 0, -1},
        Case{"pressed beside the buttons", -1, 0}}) {
    SCOPED_TRACE(c.name);
    // Keeps a command from one case from being blamed on the next.
    commands.clear();
    // The point 10, 10 lies at the left in the text area, far from the buttons at the right end.
    if (c.pressAt < 0)
      MouseAt(msg::kLButtonDown, 10, 10);
    else
      Mouse(msg::kLButtonDown, c.pressAt);
    if (c.releaseAt < 0)
      MouseAt(msg::kLButtonUp, 10, 10);
    else
      Mouse(msg::kLButtonUp, c.releaseAt);
    EXPECT_TRUE(commands.empty());
  }
}

TEST_F(MessageBarTest, ButtonsReplacedDuringAPressClickNothing) {
  bar.AddButton(kFirst, L"Try Again", L"");
  Mouse(msg::kLButtonDown, 0);
  bar.RemoveButtons();
  // The new button has the old one's index and caption, so the release falls on the same spot.
  // Comparing index or position alone would take this for a click on kSecond, so removing the
  // buttons has to end the press.
  bar.AddButton(kSecond, L"Try Again", L"");
  Mouse(msg::kLButtonUp, 0);
  EXPECT_TRUE(commands.empty());
}

TEST_F(MessageBarTest, TheCloseButtonHidesTheBarAndSendsItsId) {
  bar.SetMessage(L"Notice");
  bar.AddCloseButton();
  // Without this check a bar that was never visible would pass the test for hiding.
  ASSERT_TRUE(bar.IsVisible());
  Mouse(msg::kLButtonDown, 0);
  Mouse(msg::kLButtonUp, 0);
  EXPECT_FALSE(bar.IsVisible());
  EXPECT_EQ(commands, std::vector<unsigned>{MessageBar::kCloseId});
  EXPECT_EQ(bar.GetMessage(), L"Notice");
}

TEST_F(MessageBarTest, HoveringAButtonShowsItsTooltip) {
  bar.AddButton(kFirst, L"Try Again", L"Refresh map.");
  bar.AddButton(kSecond, L"Remove", L"");
  Mouse(msg::kMouseMove, 0);
  EXPECT_EQ(bar.Widget()->toolTip().toStdWString(), L"Refresh map.");
  // A button with an empty tooltip must clear the one shown before.
  Mouse(msg::kMouseMove, 1);
  EXPECT_TRUE(bar.Widget()->toolTip().isEmpty());
  // Brings the tooltip back first; otherwise it would already be empty and the move to the text
  // area would prove nothing.
  Mouse(msg::kMouseMove, 0);
  MouseAt(msg::kMouseMove, 10, 10);
  EXPECT_TRUE(bar.Widget()->toolTip().isEmpty());
}

TEST_F(MessageBarTest, RemoveButtonsKeepsTheText) {
  bar.SetMessage(L"Notice");
  bar.AddButton(kFirst, L"Try Again", L"");
  bar.AddCloseButton();
  bar.RemoveButtons();
  EXPECT_TRUE(bar.GetButtons().empty());
  // The close button goes with the others, so a caller that wants to keep it must add it again.
  EXPECT_FALSE(bar.HasCloseButton());
  EXPECT_EQ(bar.GetMessage(), L"Notice");
  // A press where a button was clicks nothing.
  MouseAt(msg::kLButtonDown, kBarWidth - 20, MessageBar::kHeight / 2);
  MouseAt(msg::kLButtonUp, kBarWidth - 20, MessageBar::kHeight / 2);
  EXPECT_TRUE(commands.empty());
}

TEST_F(MessageBarTest, TheTextIsPaintedAtTheLeftAndStopsBeforeTheButtons) {
  // Dark pixels in a band of columns.
  const auto darkIn = [](const QImage& shot, int from, int to) {
    // Covers the columns from "from" up to but not including "to". The bottom row is left out, so
    // a line drawn there does not count as text.
    for (int x = from; x < to; ++x)
      for (int y = 0; y < shot.height() - 1; ++y)
        if (shot.pixelColor(x, y).lightness() < 60) return true;
    return false;
  };
  // 200 wide letters need far more than the 600 pixels of the bar, so the text would run under the
  // button if it were not cut off.
  const std::wstring longText(200, L'W');
  bar.SetMessage(longText);
  bar.AddButton(kFirst, L"", L"");  // a button without caption paints no dark pixel
  const QImage shot = bar.Widget()->grab().toImage();
  const fw::Rect button = bar.ButtonRect(0);
  EXPECT_TRUE(darkIn(shot, 0, 60));
  // The check starts 4 pixels before the button, so the text must end with some space left, not
  // just at the button's edge.
  EXPECT_FALSE(darkIn(shot, button.left - 4, kBarWidth));
}

}  // namespace
}  // namespace fw_ui_message_bar_test
