// The width entry dialog 1101 and its spin control under Qt's offscreen platform: a unit word
// wins over the default unit, a text without one reads in inches or centimetres by the user's
// measurement setting, a text that is no length is refused with the help text in a stop box and
// the dialog stays open, the arrows step the length, and the dialog is pushed left to stay on
// the desktop. The spin control stands beside its buddy, horizontal and wider in touch mode.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formviews/GenericWidthDlg.h"
#include "formviews/Spinner.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"
#include "model/scale/Scale.h"
#include "model/shape/TouchScreen.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysLocale.h"
#include "support/EnglishLibrary.h"

namespace formviews_generic_width_dlg_test {
namespace {

namespace msg = fw::ui::msg;

// 240 logical units a foot: 20 an inch.
const kScale kImperial(kScale::kPaperInch, kScale::kRealFoot, 10.0, 240);

// Finds an arrow button by its Qt object name. The answer is null when the spinner has no window
// or no such button, so the tests assert on it before they click.
QToolButton* Arrow(const kSpinner& spinner, const char* name) {
  if (spinner.Window() == nullptr) return nullptr;
  return spinner.Window()->Widget()->findChild<QToolButton*>(QString::fromLatin1(name));
}

class WidthDialogTest : public test::EnglishLibraryTest {
 protected:
  // The handler takes the place of real message boxes: it notes each text with its flags and
  // answers OK at once, so no box waits for a user.
  void SetUp() override {
    EnglishLibraryTest::SetUp();
    ResetTouchScreenMode();
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes.push_back({text, flags});
      return fw::kIdOk;
    });
  }
  void TearDown() override {
    // The handler holds a pointer to this fixture, so it must be gone before the fixture is.
    fw::MessageBox::SetHandler({});
    ResetTouchScreenMode();
    EnglishLibraryTest::TearDown();
  }
  static void Metric(bool on) { ASSERT_TRUE(setting::kMeasurementSystem.Set(on ? 1 : 0)); }
  static void Type(CGenericWidthDlg& dialog, const std::wstring& text) {
    // The text goes in by setText, which replaces the whole content and, unlike real typing, sends
    // textChanged but not textEdited.
    auto* edit = qobject_cast<QLineEdit*>(dialog.Item(CGenericWidthDlg::kEditId));
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromStdWString(text));
  }
  static void Press(CGenericWidthDlg& dialog, int button) {
    auto* push = qobject_cast<QPushButton*>(dialog.Item(static_cast<unsigned>(button)));
    ASSERT_NE(push, nullptr);
    // click() runs the button's handlers before it returns, so a test can look at the result on
    // the next line.
    push->click();
  }
  // Runs the steps once the dialog is up, then the dialog modally; answers its result.
  static int Run(CGenericWidthDlg& dialog, const std::function<void()>& steps) {
    // The timer can fire only once an event loop runs, and that loop is the one inside DoModal.
    // The steps therefore have to end by pressing a button that closes the dialog, or DoModal
    // would not return.
    QTimer::singleShot(0, steps);
    return dialog.DoModal();
  }

  struct Box {
    std::wstring text;
    unsigned flags = 0;
  };
  std::vector<Box> boxes;
};

TEST_F(WidthDialogTest, TypedLengthsGiveLogicalUnitsByTheirUnitOrTheUsersSystem) {
  struct Case {
    const char* name;
    bool metric;
    const wchar_t* typed;
    int want;
  };
  // The scale gives 20 units an inch. 7 cm are 2.756 inches or 55.1 units, giving 55, and 4 cm are
  // 1.575 inches or 31.5 units, giving 31. The first case names its unit, so the US setting does
  // not matter there.
  const Case cases[] = {
      {"a unit word wins in an imperial drawing", false, L"7 cm", 55},  // 7 / 2.54 in
      {"inches named", false, L"4 in", 80},
      {"the inch mark", false, L"4\"", 80},
      {"no unit, US measures: inches", false, L"4", 80},
      {"no unit, metric measures: centimetres", true, L"4", 31},  // 4 / 2.54 in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The setting is in place before the dialog is made, and UnitKind already answers by it before
    // the dialog opens.
    Metric(c.metric);
    CGenericWidthDlg dialog(nullptr, kImperial, L"", L"Width", 10, 200);
    EXPECT_EQ(dialog.UnitKind(), c.metric ? kScale::kRealCentimetre : kScale::kRealInch);
    const int result = Run(dialog, [&] {
      Type(dialog, c.typed);
      Press(dialog, fw::ui::Dialog::kIdOk);
    });
    EXPECT_EQ(result, fw::ui::Dialog::kIdOk);
    EXPECT_EQ(dialog.GetWidth(), c.want);
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(WidthDialogTest, TextThatIsNoLengthShowsTheHelpInAStopBoxAndKeepsTheDialogOpen) {
  Metric(false);
  // The dialog opens with a valid length, so the values checked at the end can only come from the
  // refused text.
  CGenericWidthDlg dialog(nullptr, kImperial, L"2 in", L"Width", 10, 200);
  bool stayedOpen = false;
  const int result = Run(dialog, [&] {
    Type(dialog, L"abc");
    Press(dialog, fw::ui::Dialog::kIdOk);
    // The click has returned by now and the box has been answered, so a dialog that is still
    // visible was not closed by OK.
    stayedOpen = dialog.Widget()->isVisible();
    Press(dialog, fw::ui::Dialog::kIdCancel);
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(result, fw::ui::Dialog::kIdCancel);
  // One box only: Cancel closes the dialog without checking the text again.
  ASSERT_EQ(boxes.size(), 1u);
  // The literal pins the English wording with its tabs and line breaks, and the next check ties it
  // to the string id.
  EXPECT_EQ(boxes[0].text,
            L"Enter the width in inches or centimeters.\n\nExamples:\n\n\t4 in\n\n\t4\"\n\n\t7 cm");
  EXPECT_EQ(boxes[0].text, fw::StringTable::Load(CGenericWidthDlg::kErrorTextId));
  EXPECT_EQ(boxes[0].flags, 16u);
  // The text read at OK is kept; it is no length.
  EXPECT_EQ(dialog.Text(), L"abc");
  // The width is 0 and does not fall back to the 40 units of the opening "2 in".
  EXPECT_EQ(dialog.GetWidth(), 0);
}

TEST_F(WidthDialogTest, OpensWithTheTextTheCaptionAndTheSpinControlBesideTheEdit) {
  Metric(false);
  CGenericWidthDlg dialog(nullptr, kImperial, L"3 in", L"Door Width", 10, 300);
  Run(dialog, [&] {
    EXPECT_EQ(dialog.GetItemText(CGenericWidthDlg::kEditId), L"3 in");
    // The label gets a colon after the caption, the window title does not.
    EXPECT_EQ(dialog.GetItemText(CGenericWidthDlg::kLabelId), L"Door Width:");
    EXPECT_EQ(dialog.Widget()->windowTitle(), QStringLiteral("Door Width"));
    const kSpinner& spinner = dialog.Spinner();
    ASSERT_NE(spinner.Window(), nullptr);
    EXPECT_EQ(spinner.ControlId(), CGenericWidthDlg::kSpinnerId);
    const QWidget* edit = dialog.Item(CGenericWidthDlg::kEditId);
    // QRect::right() is the last column inside the edit, x + width - 1, so one more is where the
    // spin control begins.
    EXPECT_EQ(spinner.Window()->Widget()->x(), edit->geometry().right() + 1);
    Press(dialog, fw::ui::Dialog::kIdCancel);
  });
}

TEST_F(WidthDialogTest, TheArrowsStepTheLengthAndLeaveTextThatIsNoLength) {
  Metric(false);
  std::wstring up;
  std::wstring down;
  std::int32_t upLu = 0;
  std::int32_t downLu = 0;
  std::wstring none;
  const auto& words = kScale::InterfaceUnitWords();
  // The expected texts come from the scale itself, 3 for a step up and 4 for a step down, so the
  // test does not fix the size of a step.
  ASSERT_TRUE(kImperial.ParseLength(3, L"4 in", kScale::kRealInch, up, none, upLu, true, nullptr,
                                    words, false, kScale::UserUsLinearStyle()));
  ASSERT_TRUE(kImperial.ParseLength(4, L"4 in", kScale::kRealInch, down, none, downLu, true,
                                    nullptr, words, false, kScale::UserUsLinearStyle()));
  // 4 inches are 80 units. These checks make sure that the two steps really go in opposite
  // directions.
  ASSERT_GT(upLu, 80);
  ASSERT_LT(downLu, 80);

  CGenericWidthDlg dialog(nullptr, kImperial, L"", L"Width", 10, 300);
  Run(dialog, [&] {
    const kSpinner& spinner = dialog.Spinner();
    ASSERT_NE(Arrow(spinner, "decrease"), nullptr);
    ASSERT_NE(Arrow(spinner, "increase"), nullptr);
    // The names run against the effect: the button called "decrease" points up and makes the
    // length greater, and "increase" makes it smaller.
    EXPECT_EQ(Arrow(spinner, "decrease")->arrowType(), Qt::UpArrow);
    Type(dialog, L"4 in");
    Arrow(spinner, "decrease")->click();
    EXPECT_EQ(dialog.GetItemText(CGenericWidthDlg::kEditId), up);
    // The dialog's text and width follow an arrow at once, without OK.
    EXPECT_EQ(dialog.Text(), up);
    EXPECT_EQ(dialog.GetWidth(), upLu);
    // The text is typed again so that the second arrow also starts from 4 inches and not from the
    // stepped length.
    Type(dialog, L"4 in");
    Arrow(spinner, "increase")->click();
    EXPECT_EQ(dialog.GetItemText(CGenericWidthDlg::kEditId), down);
    EXPECT_EQ(dialog.GetWidth(), downLu);
    Type(dialog, L"abc");
    Arrow(spinner, "decrease")->click();
    EXPECT_EQ(dialog.GetItemText(CGenericWidthDlg::kEditId), L"abc");
    // An arrow on a text that is no length changes nothing: the edit keeps "abc" and the dialog
    // keeps its last good text. No box appears either.
    EXPECT_EQ(dialog.Text(), down);
    Press(dialog, fw::ui::Dialog::kIdCancel);
  });
  EXPECT_TRUE(boxes.empty());
}

TEST(WidthDialogPlacement, TheLeftEdgeGoesToTheAnchorButNotPastTheDesktopsRightEdge) {
  struct Case {
    const char* name;
    int anchorX, anchorY;
    fw::Point want;
  };
  // The anchor is the dialog's bottom left corner. With a height of 80, y is 500 - 80 = 420. With
  // a width of 300 on a desktop ending at 800, x can be at most 500, so an anchor of 700 becomes
  // 500.
  const Case cases[] = {
      {"room on the right", 100, 500, {100, 420}},
      {"just fits", 500, 500, {500, 420}},
      {"past the right edge: pushed left", 700, 500, {500, 420}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CGenericWidthDlg::Placement(c.anchorX, c.anchorY, 300, 80, 800), c.want);
  }
}

TEST_F(WidthDialogTest, ADialogAskedForNearTheRightEdgeStaysOnTheDesktop) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  // The screen's own x is added because a desktop need not start at 0.
  const int right = screen->geometry().x() + screen->geometry().width();
  for (const int anchorX : {40, right - 5}) {
    SCOPED_TRACE(anchorX);
    CGenericWidthDlg dialog(nullptr, kImperial, L"", L"Width", anchorX, 300);
    QRect frame;
    Run(dialog, [&] {
      // The frame is read while the dialog is up, and frameGeometry includes the window's border
      // and title.
      frame = dialog.Widget()->frameGeometry();
      Press(dialog, fw::ui::Dialog::kIdCancel);
    });
    // An untouched QRect has width 0, so this also shows that the steps ran.
    ASSERT_GT(frame.width(), 0);
    EXPECT_EQ(frame.x(), std::min(anchorX, right - frame.width()));
    EXPECT_LE(frame.x() + frame.width(), right);
    EXPECT_EQ(frame.y() + frame.height(), 300);
  }
}

// ---- The spin control ----

class SpinnerTest : public WidthDialogTest {
 protected:
  // The parent is 300 by 200 pixels, and the placement tests reckon with that height. Its handler
  // notes both parameters of each command message in the order they arrive.
  void SetUp() override {
    WidthDialogTest::SetUp();
    parent_.Move(0, 0, 300, 200);
    parent_.SetMessageHandler(msg::kCommand, [this](std::uintptr_t w, std::intptr_t l) {
      heard.push_back({w, l});
      return std::intptr_t{1};
    });
  }
  template <typename Buddy>
  Buddy* AddBuddy(int x, int y, int width, int height) {
    // The parent widget owns the buddy and deletes it, and the geometry is in the parent's
    // coordinates.
    auto* buddy = new Buddy(parent_.Widget());
    buddy->setGeometry(x, y, width, height);
    return buddy;
  }
  QRect Place(const kSpinner& spinner) const {
    // Without a window the answer is an empty rectangle, so a comparison fails instead of reading
    // through a null pointer.
    return spinner.Window() != nullptr ? spinner.Window()->Widget()->geometry() : QRect();
  }

  struct Heard {
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    bool operator==(const Heard&) const = default;
  };
  fw::ui::Window parent_;
  std::vector<Heard> heard;
};

TEST_F(SpinnerTest, StandsRightOfTheBuddyAndFurtherRightOfALabel) {
  const int bar = fw::ui::ScrollBar::SystemScrollBarWidth();
  ASSERT_GT(bar, 0);
  // The buddy is higher than the scroll bar measure, so the control simply takes over the buddy's
  // top and height.
  const int high = bar + 10;
  kSpinner beside;
  ASSERT_TRUE(beside.CreateForBuddy(AddBuddy<QLineEdit>(20, 30, 60, high), parent_, 7,
                                    msg::kCommand, 11, 12, 0));
  EXPECT_FALSE(beside.Horizontal());
  EXPECT_EQ(Place(beside), QRect(80, 30, bar, high));
  kSpinner label;
  ASSERT_TRUE(label.CreateForBuddy(AddBuddy<QLabel>(20, 100, 60, high), parent_, 8, msg::kCommand,
                                   11, 12, 0));
  // The buddy ends at 20 + 60 = 80, and beside a label the control stands 6 pixels further right.
  EXPECT_EQ(Place(label), QRect(86, 100, bar, high));
  // Once only, and never without a buddy.
  EXPECT_FALSE(
      label.CreateForBuddy(AddBuddy<QLabel>(0, 0, 10, 10), parent_, 8, msg::kCommand, 1, 2, 0));
  kSpinner none;
  EXPECT_FALSE(none.CreateForBuddy(nullptr, parent_, 9, msg::kCommand, 1, 2, 0));
}

TEST_F(SpinnerTest, ALowBuddyGivesAControlGrownEquallyInsideTheParent) {
  const int bar = fw::ui::ScrollBar::SystemScrollBarHeight();
  // The buddy's height is 6 less than this, so it has to stay above 0.
  ASSERT_GT(bar, 6);
  const int low = bar - 6;  // grown by 3 + 1 at each end
  struct Case {
    const char* name;
    int y;
    int wantTop, wantBottom;
  };
  // Each end grows by 4 and is then cut off at the parent's edge. At the top, 1 - 4 = -3 becomes
  // 0. At the bottom, the buddy ends at 199, and 203 becomes 200. The other end is not moved to
  // make up for the loss.
  const Case cases[] = {
      {"room above and below", 50, 46, 50 + low + 4},
      {"at the top: not above the parent", 1, 0, 1 + low + 4},
      {"at the bottom: not below the parent", 200 - low - 1, 200 - low - 5, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A spinner can be created only once, so each case needs a new one.
    kSpinner spinner;
    ASSERT_TRUE(spinner.CreateForBuddy(AddBuddy<QLineEdit>(10, c.y, 50, low), parent_, 7,
                                       msg::kCommand, 1, 2, 0));
    const QRect place = Place(spinner);
    EXPECT_EQ(place.top(), c.wantTop);
    EXPECT_EQ(place.top() + place.height(), c.wantBottom);
  }
}

TEST_F(SpinnerTest, InTouchModeItIsHorizontalAndThreeScrollBarWidthsWide) {
  ASSERT_TRUE(setting::kOverrideTouchScreen.Set(L"1"));
  // The mode is reset after the override is set and before the control is made, so that the
  // control is laid out by the new setting.
  ResetTouchScreenMode();
  const int bar = fw::ui::ScrollBar::SystemScrollBarWidth();
  kSpinner spinner;
  ASSERT_TRUE(spinner.CreateForBuddy(AddBuddy<QLineEdit>(20, 30, 60, 24), parent_, 7, msg::kCommand,
                                     11, 12, 99));
  EXPECT_TRUE(spinner.Horizontal());
  EXPECT_EQ(Place(spinner), QRect(80, 30, 3 * bar, 24));
  // The right arrow steps as the up arrow does.
  ASSERT_NE(Arrow(spinner, "decrease"), nullptr);
  EXPECT_EQ(Arrow(spinner, "decrease")->arrowType(), Qt::RightArrow);
  // The button names stay the same in touch mode; only the directions of the arrows change.
  EXPECT_EQ(Arrow(spinner, "increase")->arrowType(), Qt::LeftArrow);
  Arrow(spinner, "decrease")->click();
  Arrow(spinner, "increase")->click();
  // 11 belongs to "decrease" and 12 to "increase". The last argument, 99, arrives as lParam with
  // both.
  EXPECT_EQ(heard, (std::vector<Heard>{{11, 99}, {12, 99}}));
}

TEST_F(SpinnerTest, EachArrowSendsItsWParamToTheParent) {
  kSpinner spinner;
  ASSERT_TRUE(spinner.CreateForBuddy(AddBuddy<QLineEdit>(20, 30, 60, 24), parent_, 7, msg::kCommand,
                                     4838, 4835, 5));
  ASSERT_NE(Arrow(spinner, "decrease"), nullptr);
  EXPECT_EQ(Arrow(spinner, "decrease")->arrowType(), Qt::UpArrow);
  EXPECT_EQ(Arrow(spinner, "increase")->arrowType(), Qt::DownArrow);
  Arrow(spinner, "decrease")->click();
  // Two clicks on one arrow give two messages, which are not merged. They have all been heard when
  // the list is compared, although no event loop ran in between.
  Arrow(spinner, "decrease")->click();
  Arrow(spinner, "increase")->click();
  EXPECT_EQ(heard, (std::vector<Heard>{{4838, 5}, {4838, 5}, {4835, 5}}));
}

}  // namespace
}  // namespace formviews_generic_width_dlg_test
