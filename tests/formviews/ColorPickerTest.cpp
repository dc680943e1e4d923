// The colour picker, its colour dialog and the pattern lists: the swatch of a host without a
// colour and of a transparent colour, the placement of the transparent button, the dialog
// opened on transparent and released by a colour cell, the custom colours written (white as an
// empty value) or kept on cancel, and the fill list's flags and selections.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FormEntryHost.h"
#include "formviews/CPColorDialog.h"
#include "formviews/CPCustomColors.h"
#include "formviews/ColorPicker.h"
#include "formviews/ColorPickerHost.h"
#include "formviews/IntPatternComboBox.h"
#include "formviews/LinePatternComboBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/ui/QtColour.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"

namespace formviews_color_picker_test {
namespace {

// A parent window that answers a colour for role 0 and records what the pickers send it.
class Host : private test::FormEntryApp, public fw::ui::Window, public kColorPickerHost {
 public:
  // Installs the handler that appends the wParam of a kColorPicked message to picked. The tests
  // compare that number with the picker's last constructor argument, the role: a picker made with
  // 7 is expected to report 7.
  Host() {
    Move(0, 0, 320, 200);
    SetMessageHandler(fw::ui::msg::kColorPicked, [this](std::uintptr_t wParam, std::intptr_t) {
      picked.push_back(static_cast<int>(wParam));
      return 0;
    });
  }
  // Roles other than 0 get kNoColor, so the pickers made with role 7 or 11 start out white.
  std::uint32_t Qry_PickerColor(int role) const override {
    return role == 0 ? roleZero : kColorPickerHost::kNoColor;
  }
  // Red sits in the low byte: the swatch shows 0x0000FF as qRgb(255, 0, 0).
  std::uint32_t roleZero = 0x0000FF;
  std::vector<int> picked;
};

class ColorPicker : public ::testing::Test {
 protected:
  // The profile path is set before the settings object is built. The shared custom colours outlive
  // a single test, so they are put back to their defaults here; otherwise slots changed by one
  // test would still be set in the next. In the profile, slot 2 is 255 and slot 3 is 1193046
  // (0x123456).
  void SetUp() override {
    profile_ =
        tree_.WriteFile("app.ini", "[ColorPicker]\nCustomColor2=255\nCustomColor3=1193046\n");
    fw::Profile::SetPath(profile_);
    settings_ = std::make_unique<CKVSettings>();
    CPCustomColors::Shared() = CPCustomColors{};
    host_.Show();
  }
  // Drops the settings while the path still names this test's profile, and only then clears the
  // path.
  void TearDown() override {
    settings_.reset();
    fw::Profile::SetPath(L"");
  }
  // Reads the file from disk on every call, so the checks see what was written out and not what is
  // held in memory.
  std::string Profile() const {
    std::ifstream in(fw::ToPosixPath(profile_));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Runs the action on the colour dialog once it is up.
  static void WhenDialogShown(std::function<void(QColorDialog&)> action) {
    // The zero timer fires from an event loop, here the one the modal dialog runs. WhenDialogShown
    // must therefore be called before the call that opens the dialog, which blocks until it
    // closes. The action is captured by copy because it runs after this function has returned.
    QTimer::singleShot(0, [action] {
      auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      action(*dialog);
    });
  }
  // The coordinates count from the swatch's own top left corner, not the picker's.
  static QRgb SwatchPixel(kColorPicker& picker, int x, int y) {
    auto* swatch = picker.Widget()->findChild<QWidget*>("colorSwatch");
    return swatch->grab().toImage().pixel(x, y);
  }

  // Members are destroyed in reverse order, so the host window and the settings go before the tree
  // that holds the profile.
  test::TempTree tree_;
  std::wstring profile_;
  std::unique_ptr<CKVSettings> settings_;
  Host host_;
};

TEST_F(ColorPicker, SwatchShowsTheRoleColourWhiteForNoneAndCrossedForTransparent) {
  kColorPicker none(&host_, fw::Rect{10, 10, 130, 40}, 1001, 11);
  kColorPicker red(&host_, fw::Rect{10, 50, 130, 80}, 1002, 0);
  none.Show();
  red.Show();
  EXPECT_EQ(none.QueryColor(), kColorPicker::kWhite);
  EXPECT_EQ(SwatchPixel(none, 5, 5), qRgb(255, 255, 255));
  EXPECT_EQ(SwatchPixel(none, 0, 0), qRgb(0, 0, 0));  // the black frame
  EXPECT_EQ(SwatchPixel(red, 5, 5), qRgb(255, 0, 0));
  // Changed after Show() and without a call to the picker: the next grab must show the new value,
  // so the picker may not hold on to the host's first answer.
  host_.roleZero = kColorPicker::kTransparent;
  // The size is that of the red picker, 120 by 30. The result, {97, 4, 116, 26}, is 19 wide and 22
  // high, which puts the face sample at (3, 14) and the cross sample at (9, 11).
  const fw::Rect at = kColorPicker::SwatchRect(fw::Rect{0, 0, 120, 30});
  EXPECT_EQ(at, (fw::Rect{120 - 15 - 8, 4, 116, 26}));
  // The face, and the red cross through the middle.
  EXPECT_EQ(SwatchPixel(red, 3, at.Height() - 8), qRgb(230, 225, 220));
  EXPECT_EQ(SwatchPixel(red, at.Width() / 2, at.Height() / 2), qRgb(255, 0, 0));
  EXPECT_EQ(red.CurrentColor(), kColorPicker::kTransparent);
}

// In the second case the button's left is 500 - 41 = 459, from 3b = 41.1, and its top is 205 + 13
// = 218. Truncating the sum 219.2 instead would give 219, so this case tells the two ways of
// rounding apart; the first has whole terms and cannot.
TEST(ColorDialogPlacement, ButtonAndLabelFollowTheClientHeight) {
  struct Case {
    fw::Rect client;
    fw::Rect button;
    fw::Rect label;
    int font;
  } const cases[] = {
      {{0, 0, 400, 300}, {370, 160, 390, 180}, {270, 163, 365, 175}, 14},
      // a = 205.5, b = 13.7: each term truncated where it is converted.
      {{0, 0, 500, 411}, {459, 218, 487, 246}, {322, 221, 452, 241}, 19},
  };
  for (const Case& c : cases) {
    const auto at = KCPColorDialog::Place(c.client);
    EXPECT_EQ(at.button, c.button);
    EXPECT_EQ(at.label, c.label);
    EXPECT_EQ(at.fontHeight, c.font);
  }
}

TEST_F(ColorPicker, TransparentStartsPushedAndFocusedAndAColourCellReleasesIt) {
  KCPColorDialog dialog(KCPColorDialog::kTransparent, &host_);
  bool pushed = false;
  bool focused = false;
  bool released = false;
  std::uint32_t cell = 0;
  // Capturing locals by reference is sound here because the action runs inside DoModal(), while
  // they are still alive.
  WhenDialogShown([&](QColorDialog& shown) {
    auto* button = shown.findChild<QAbstractButton*>("transparentButton");
    ASSERT_NE(button, nullptr);
    // Painting and pending events, focus changes among them, are dealt with before the two states
    // are read.
    button->repaint();
    QApplication::processEvents();
    pushed = button->isDown();
    focused = button->hasFocus();
    // The first well of basic colours.
    QWidget* wells = nullptr;
    // Qt has no public type for the colour grids, so the grid is found by part of its class name,
    // and the first match is taken.
    for (QWidget* child : shown.findChildren<QWidget*>())
      if (QString(child->metaObject()->className()).contains("WellArray")) {
        wells = child;
        break;
      }
    ASSERT_NE(wells, nullptr);
    QTest::mouseClick(wells, Qt::LeftButton, {}, QPoint(8, 8));
    // Both the button as drawn and the dialog's own state must have let go of transparent.
    released = !button->isDown() && !dialog.Transparent();
    cell = fw::ui::ToColourRef(shown.currentColor());
    shown.accept();
  });
  ASSERT_EQ(dialog.DoModal(), KCPColorDialog::kIdOk);
  EXPECT_TRUE(pushed);
  EXPECT_TRUE(focused);
  EXPECT_TRUE(released);
  EXPECT_NE(dialog.ChosenColor(), KCPColorDialog::kTransparent);
  EXPECT_EQ(dialog.ChosenColor(), cell);
}

TEST_F(ColorPicker, OkWritesChangedCustomColoursWhiteAsAnEmptyValue) {
  kColorPicker picker(&host_, fw::Rect{10, 10, 130, 40}, 1001, 7);
  picker.Show();
  WhenDialogShown([](QColorDialog& shown) {
    // Qt keeps the custom colours in one static table, so these calls need no dialog object. Slot
    // 3 replaces a stored colour, slot 5 had none in the profile, and slot 2 is left alone.
    QColorDialog::setCustomColor(3, QColor(255, 255, 255));
    QColorDialog::setCustomColor(5, QColor(0, 128, 0));
    shown.setCurrentColor(QColor(0, 0, 255));
    shown.accept();
  });
  // Returns only once the dialog has closed, so the lines below see the finished result.
  QTest::mouseClick(picker.Widget(), Qt::LeftButton);
  const std::string profile = Profile();
  EXPECT_NE(profile.find("CustomColor3=\n"), std::string::npos) << profile;
  // Green 128 lies in the second byte: 128 * 256 = 32768.
  EXPECT_NE(profile.find("CustomColor5=32768"), std::string::npos) << profile;
  EXPECT_NE(profile.find("CustomColor2=255"), std::string::npos) << profile;
  EXPECT_EQ(picker.CurrentColor(), 0xFF0000u);
  EXPECT_EQ(host_.picked, std::vector<int>{7});
  // Read back: the empty value is white.
  CPCustomColors::Shared().Load();
  EXPECT_EQ(CPCustomColors::Shared().current[3], 0xFFFFFFu);
  EXPECT_EQ(CPCustomColors::Shared().current[5], 0x008000u);
}

TEST_F(ColorPicker, CancelKeepsTheStoredCustomColours) {
  kColorPicker picker(&host_, fw::Rect{10, 10, 130, 40}, 1001, 7);
  picker.Show();
  WhenDialogShown([](QColorDialog& shown) {
    QColorDialog::setCustomColor(2, QColor(0, 255, 0));
    shown.reject();
  });
  QTest::mouseClick(picker.Widget(), Qt::LeftButton);
  // SetUp cleared the shared colours and this test never calls Load() itself, so the stored values
  // must have been read on the way to the dialog, and the green set in Qt's table must not have
  // reached them.
  EXPECT_EQ(CPCustomColors::Shared().current[2], 255u);
  EXPECT_EQ(CPCustomColors::Shared().current[3], 1193046u);
  // 65280 is 255 * 256, the green that an accepted dialog would have stored.
  EXPECT_EQ(Profile().find("CustomColor2=65280"), std::string::npos);
  EXPECT_TRUE(host_.picked.empty());
  EXPECT_EQ(picker.CurrentColor(), kColorPicker::kWhite);
}

TEST_F(ColorPicker, FillListFlagsAndSelections) {
  const std::vector<std::uint16_t> plain = {1,   112, 103, 104, 106, 114,
                                            111, 118, 107, 119, 115, 117};
  struct Case {
    bool blends;
    bool focusPoint;
    std::vector<std::uint16_t> ids;
  };
  // The extra ids go in behind the leading 1, with the blends ahead of 21 when both flags are set.
  std::vector<std::uint16_t> blends = plain;
  blends.insert(blends.begin() + 1, {5, 6, 7});
  std::vector<std::uint16_t> focus = plain;
  focus.insert(focus.begin() + 1, std::uint16_t{21});
  std::vector<std::uint16_t> both = plain;
  both.insert(both.begin() + 1, {5, 6, 7, 21});
  const Case cases[] = {
      {false, false, plain}, {true, false, blends}, {false, true, focus}, {true, true, both}};
  kIntPatternComboBox list(&host_, fw::Rect{10, 10, 200, 30});
  for (const Case& c : cases) {
    // The same list is refilled for each case, so a fill must replace the earlier entries and not
    // add to them.
    list.FillList(c.blends, c.focusPoint);
    std::vector<std::uint16_t> ids;
    for (int i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetItemData(i));
    EXPECT_EQ(ids, c.ids);
  }
  list.FillList(false, false);
  // 0 is not among the plain ids, yet it counts as found and selects "Solid".
  EXPECT_EQ(list.SelectPattern(0), 1);
  EXPECT_EQ(list.GetItemText(list.GetCurSel()), L"Solid");
  EXPECT_EQ(list.SelectPattern(106), 1);
  EXPECT_EQ(list.GetItemText(list.GetCurSel()), L"50 %");
  EXPECT_EQ(list.SelectPattern(5), 0);  // a blend the list does not hold
  // A failed selection clears the current one; "50 %" does not stay selected.
  EXPECT_EQ(list.GetCurSel(), -1);
  kLinePatternComboBox lines(&host_, fw::Rect{10, 40, 200, 60});
  lines.FillList();
  EXPECT_EQ(lines.GetCount(), 5);
  EXPECT_EQ(lines.SelectPattern(0), 1);
  EXPECT_EQ(lines.GetItemText(lines.GetCurSel()), L"Solid");
  EXPECT_EQ(lines.SelectPattern(3), 1);
  EXPECT_EQ(lines.GetItemText(lines.GetCurSel()), L"Dash-Dot");
  // The line list treats an unknown id the same way: 0 is returned and "Dash-Dot" is deselected.
  EXPECT_EQ(lines.SelectPattern(9), 0);
  EXPECT_EQ(lines.GetCurSel(), -1);
}

}  // namespace
}  // namespace formviews_color_picker_test
