// The owner-drawn buttons: the grey copy of an icon and the button that shows it until the
// pointer is over it, the lightened hover colour, disabling a focused button, the drop-down
// menu below the button, check-box mode, the theme helper that never themes, the transparent
// label, bitmaps drawn through their masks, fitting to the image, the transparent button, the
// kit icon, the tooltip's making and the button's cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FormControlsFixture.h"
#include "editor/ButtonST.h"
#include "fw/core/Diagnostics.h"
#include "fw/ui/Menu.h"
#include "fw/ui/Resources.h"

namespace formviews_button_st_test {
namespace {

using test::FormControlsFixture;

// Checks pixel helpers directly and drives real buttons through their Qt widgets, reading the
// result from grabbed images, widget state or recorded calls. The grey conversion tested first
// returns in the icon and bitmap tests, where red becomes 76 and green 150. Each button test makes
// its buttons on the fixture's form, sends mouse, enter or palette events straight to the widget,
// and then looks at what was painted or reported. Icons, menus and diagnostics go through static
// hooks, which are cleared after use so that they do not reach the next test.
TEST(GreyIconPixels, ColouredPixelsTurnGreyAndBlackAndAlphaStay) {
  // Pixels are ARGB. The three weighted channels are summed and rounded to the nearest whole
  // number: green gives 149.685, so 150 or 0x96. The near-black case gives 0.299, which rounds to
  // 0 and comes out as black.
  struct Case {
    const char* what;
    std::uint32_t in;
    std::uint32_t out;
  } const cases[] = {
      {"black stays", 0xFF000000u, 0xFF000000u},
      {"transparent black stays", 0x00000000u, 0x00000000u},
      {"white stays white", 0xFFFFFFFFu, 0xFFFFFFFFu},
      {"red", 0xFFFF0000u, 0xFF4C4C4Cu},    // 0.299 * 255 = 76
      {"green", 0xFF00FF00u, 0xFF969696u},  // 0.587 * 255 = 150
      {"blue", 0xFF0000FFu, 0xFF1D1D1Du},   // 0.114 * 255 = 29
      {"alpha is kept", 0x80FF0000u, 0x804C4C4Cu},
      {"a near-black colour is greyed", 0xFF010000u, 0xFF000000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::uint32_t pixel = c.in;
    // The pixels are changed in place; the second argument is their count.
    GreyIconPixels(&pixel, 1);
    EXPECT_EQ(pixel, c.out);
  }
}

// A red square as icon 7001.
const char kRedIcon[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" )"
    R"(height="16" fill="#ff0000"/></svg>)";

class ButtonST : public ::testing::Test {
 protected:
  void SetUp() override {
    // If the form could not be made, a fatal failure here also keeps the test body from running.
    ASSERT_TRUE(host_.Created());
    fw::ui::Resources::SetProvider(
        [](std::wstring_view kind,
           std::wstring_view name) -> std::optional<fw::ui::Resources::Bytes> {
          // Any other kind or name gets no data and so acts as a missing icon; the kit icon test
          // relies on that.
          if (kind != L"icons" || name != L"7001") return std::nullopt;
          // The size leaves out the closing zero of the string literal, which is not part of the
          // SVG.
          return fw::ui::Resources::Bytes(kRedIcon, kRedIcon + sizeof kRedIcon - 1);
        });
  }
  void TearDown() override { fw::ui::Resources::SetProvider({}); }
  // Grabbing paints the widget again, so the colour is that of the button's state at the time of
  // the call.
  static QRgb Centre(const CButtonST& button) {
    const QImage image = button.Widget()->grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
  }

  // The form is a member, so the buttons a test declares locally are destroyed before it.
  FormControlsFixture host_;
};

TEST_F(ButtonST, AGreyOutIconShowsUntilThePointerIsOverTheButton) {
  // The button is 40 by 40 and the 16 by 16 icon sits in its middle, so the centre pixel lies on
  // the icon.
  CButtonST button(&host_.Form(), fw::Rect{10, 10, 50, 50}, 1200, CButtonST::kPushButton, L"");
  button.SetIcon(7001, CButtonST::kGreyOfIn, 16, 16);
  button.Show();
  const QRgb out = Centre(button);
  // Equal channels show grey, and 76 is the weighted value of pure red. The tolerance of 1 leaves
  // room for rounding when the icon is drawn.
  EXPECT_EQ(qRed(out), qGreen(out));
  EXPECT_EQ(qGreen(out), qBlue(out));
  EXPECT_NEAR(qRed(out), 76, 1);
  // The event is sent by hand, so the result does not depend on where the real pointer is.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button.Widget()->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(button.Widget(), &enter);
  EXPECT_TRUE(button.IsHovered());
  const QRgb in = Centre(button);
  EXPECT_EQ(qRed(in), 255);
  EXPECT_EQ(qGreen(in), 0);
  // A raised (not flat) button does not change on hover.
  CButtonST raised(&host_.Form(), fw::Rect{60, 10, 100, 50}, 1201, CButtonST::kPushButton, L"");
  raised.SetIcon(7001, CButtonST::kGreyOfIn, 16, 16);
  raised.SetFlat(false);
  raised.Show();
  QApplication::sendEvent(raised.Widget(), &enter);
  EXPECT_FALSE(raised.IsHovered());
  EXPECT_NEAR(qRed(Centre(raised)), 76, 1);
}

// One amount d is added to all three channels. It is 30, or less when the brightest channel has
// less room up to 255. For (100, 200, 50) the room is 55, so d is 30 and the result (130, 230, 80)
// reads 0x50E682 with blue first. A channel already at 255 leaves d at 0 and the colour unchanged.
TEST_F(ButtonST, OffsetColorLightensTheHoverBackgroundByAtMostThirty) {
  struct Case {
    QColor face;
    std::uint32_t expected;  // 0x00BBGGRR
  } const cases[] = {
      {QColor(100, 200, 50), 0x50E682u},   // d = 30
      {QColor(240, 240, 240), 0xFFFFFFu},  // d = 15
      {QColor(255, 0, 0), 0x0000FFu},      // d = 0
  };
  for (const Case& c : cases) {
    CButtonST button(&host_.Form(), fw::Rect{0, 0, 40, 20}, 1200, CButtonST::kPushButton, L"x");
    QPalette palette = button.Widget()->palette();
    // The face colour has to be in the palette before OffsetColor, which starts from it.
    palette.setColor(QPalette::Button, c.face);
    button.Widget()->setPalette(palette);
    button.OffsetColor();
    EXPECT_EQ(button.GetColour(CButtonST::kColourBkIn), c.expected);
  }
}

// Both colours are first set to values of their own, so the check shows that the palette change
// replaces them. The background comes from the Button role, (10, 20, 30) or 0x1E140A, and the
// focus text from ButtonText, (200, 100, 0) or 0x0064C8.
TEST_F(ButtonST, TheDesktopsColourChangeBringsTheColoursBack) {
  CButtonST button(&host_.Form(), fw::Rect{0, 0, 40, 20}, 1200, CButtonST::kPushButton, L"x");
  button.SetColour(CButtonST::kColourBkOut, 0x123456);
  button.SetColour(CButtonST::kColourFgFocus, 0x654321);
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Button, QColor(10, 20, 30));
  palette.setColor(QPalette::ButtonText, QColor(200, 100, 0));
  QApplication::setPalette(palette);
  // Lets Qt deliver the palette change before the colours are read.
  QApplication::processEvents();
  EXPECT_EQ(button.GetColour(CButtonST::kColourBkOut), 0x1E140Au);
  EXPECT_EQ(button.GetColour(CButtonST::kColourFgFocus), 0x0064C8u);
}

TEST_F(ButtonST, DisablingTheFocusedButtonMovesTheFocusOn) {
  CButtonST first(&host_.Form(), fw::Rect{0, 0, 40, 20}, 1200, CButtonST::kPushButton, L"1");
  CButtonST second(&host_.Form(), fw::Rect{50, 0, 90, 20}, 1201, CButtonST::kPushButton, L"2");
  // Both are shown first because a hidden widget cannot take the focus.
  first.Show();
  second.Show();
  first.SetFocus();
  ASSERT_TRUE(first.HasFocus());
  first.Enable(false);
  EXPECT_FALSE(first.HasFocus());
  EXPECT_TRUE(second.HasFocus());
  // The last one left: the parent takes the focus.
  second.Enable(false);
  // With no other button left, the focus must still end up on some widget, so that the keyboard is
  // not lost.
  EXPECT_FALSE(second.HasFocus());
  EXPECT_NE(QApplication::focusWidget(), nullptr);
}

TEST_F(ButtonST, AMenuOpensBelowTheBottomLeftCornerAndTheChoiceGoesToTheOwner) {
  const char xml[] = R"(<menu><popup text="Pick"><item id="777" text="Seven"/></popup></menu>)";
  auto menu = fw::ui::Menu::FromXml(std::vector<std::uint8_t>(xml, xml + sizeof xml - 1));
  ASSERT_NE(menu, nullptr);
  CButtonST button(&host_.Form(), fw::Rect{30, 40, 90, 60}, 1200, CButtonST::kPushButton, L"v");
  button.Show();
  fw::ui::Window owner;
  std::vector<unsigned> commands;
  // The chosen command's id arrives in the low word of the first parameter.
  owner.SetMessageHandler(fw::ui::msg::kCommand, [&](std::uintptr_t w, std::intptr_t) {
    commands.push_back(fw::ui::msg::LowWord(w));
    return std::intptr_t{1};
  });
  // The button takes over the menu but only gets a pointer to the window that receives the
  // command.
  button.SetButtonMenu(std::move(menu), &owner);
  fw::Point shownAt{};
  // The hook takes the place of the popup: it notes the position and returns 777 as the choice, so
  // the test does not wait for a user.
  fw::ui::Menu::SetPopupHook([&](QMenu&, fw::Point at) {
    shownAt = at;
    return 777u;
  });
  QTest::mouseClick(button.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // Pending events are handled while the hook is still set, so the menu cannot really open and the
  // command has arrived before the checks.
  FormControlsFixture::Pump();
  fw::ui::Menu::SetPopupHook({});
  // The menu's position is in screen coordinates, so the button's lower left corner, (0, height),
  // is mapped the same way.
  const QPoint corner = button.Widget()->mapToGlobal(QPoint(0, button.Widget()->height()));
  EXPECT_EQ(shownAt.x, corner.x());
  EXPECT_EQ(shownAt.y, corner.y());
  EXPECT_EQ(commands, (std::vector<unsigned>{777}));
}

TEST_F(ButtonST, ALinkOfAnotherKindThanWebMailOrFileIsNotOpened) {
  std::vector<std::wstring> records;
  fw::Diagnostics::SetSink([&](int, std::string_view, const char*, int, std::wstring_view text) {
    records.emplace_back(text);
  });
  CButtonST button(&host_.Form(), fw::Rect{0, 0, 40, 20}, 1200, CButtonST::kPushButton, L"l");
  button.Show();
  for (const wchar_t* link : {L"javascript:alert(1)", L"smb://server/share", L"not a link"}) {
    SCOPED_TRACE(testing::Message() << std::wstring(link).size());
    // Cleared for each link, so the count of one belongs to this click alone.
    records.clear();
    button.SetURL(link);
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find(L"refused"), std::wstring::npos);
  }
  // The sink refers to the local list of records and has to be gone before that list is.
  fw::Diagnostics::SetSink({});
  // A link is kept to 260 characters.
  button.SetURL(std::wstring(300, L'a'));
  EXPECT_EQ(button.URL().size(), 260u);
}

// Two clicks bring the check box back to its first state. A push button ignores even a direct
// SetCheck.
TEST_F(ButtonST, CheckBoxModeTogglesOnClickAndPushButtonsIgnoreChecks) {
  CButtonST toggle(&host_.Form(), fw::Rect{0, 0, 40, 20}, 1200, CButtonST::kAutoCheckBox, L"t");
  toggle.Show();
  EXPECT_TRUE(toggle.IsCheckBox());
  QTest::mouseClick(toggle.Widget(), Qt::LeftButton);
  EXPECT_TRUE(toggle.GetCheck());
  QTest::mouseClick(toggle.Widget(), Qt::LeftButton);
  EXPECT_FALSE(toggle.GetCheck());
  CButtonST push(&host_.Form(), fw::Rect{50, 0, 90, 20}, 1201, CButtonST::kPushButton, L"p");
  push.SetCheck(true);
  EXPECT_FALSE(push.GetCheck());
}

TEST_F(ButtonST, WithoutAThemeTheXpButtonIsTheRaisedPlainButton) {
  const CThemeHelperST helper;
  EXPECT_FALSE(helper.IsAppThemed());
  EXPECT_EQ(helper.OpenThemeData(L"BUTTON"), nullptr);
  EXPECT_EQ(helper.RiraThemeBackground(), CThemeHelperST::kEFail);
  EXPECT_EQ(helper.RiraThemeParentBackground(), CThemeHelperST::kEFail);
  // Null and a helper that never themes must lead to the same result. The cast gives both list
  // entries one type, which the braces need.
  for (const CThemeHelperST* given : {&helper, static_cast<const CThemeHelperST*>(nullptr)}) {
    CXPStyleButtonST button(&host_.Form(), fw::Rect{0, 0, 40, 20}, 1200, CButtonST::kPushButton,
                            L"x");
    ASSERT_TRUE(button.IsFlat());
    // The border is switched off first, so the check below shows that SetThemeHelper switches it
    // on again.
    button.SetDrawBorder(false);
    button.SetThemeHelper(given);
    EXPECT_FALSE(button.IsFlat());
    EXPECT_TRUE(button.DrawsBorder());
  }
}

TEST_F(ButtonST, ATransparentLabelShowsItsParentThrough) {
  QWidget* parent = host_.Form().Widget();
  const QRect area(10, 10, 100, 30);
  // The parent is grabbed before the label exists, to have its own pixels to compare with.
  const QImage before = parent->grab(area).toImage();
  CStaticTrans label(&host_.Form(), fw::Rect{10, 10, 110, 40}, L"");
  // The value -1 stands for no background colour; the pixel must then be the same as without the
  // label.
  label.SetBkColor(-1);
  label.Show();
  const QImage transparent = parent->grab(area).toImage();
  EXPECT_EQ(transparent.pixel(50, 15), before.pixel(50, 15));
  label.SetBkColor(0x0000FF);  // red as 0x00BBGGRR
  const QImage filled = parent->grab(area).toImage();
  EXPECT_EQ(QColor(filled.pixel(50, 15)), QColor(255, 0, 0));
}

TEST(MakeMonoMask, OnlyPixelsOfTheTransparentColourAreMaskedOut) {
  // Pixels are ARGB; the transparent colour is 0x00BBGGRR and its alpha does not count.
  fw::ImageBuffer bitmap(4, 1);
  bitmap.SetPixel(0, 0, 0xFFFF00FFu);  // magenta, the transparent colour
  bitmap.SetPixel(1, 0, 0xFF0000FFu);  // blue
  bitmap.SetPixel(2, 0, 0x80FF00FFu);  // magenta at half alpha: still transparent
  bitmap.SetPixel(3, 0, 0xFFFF00FEu);  // one step off magenta
  // The mask has one byte for each pixel: 1 is drawn and 0 is left out. An image without pixels
  // gives an empty mask.
  EXPECT_EQ(MakeMonoMask(bitmap, 0x00FF00FFu), (std::vector<std::uint8_t>{0, 1, 0, 1}));
  EXPECT_TRUE(MakeMonoMask(fw::ImageBuffer(), 0).empty());
}

// A bitmap of 20 by 10 pixels: green with a magenta (transparent) left half.
fw::ImageBuffer HalfMaskedBitmap() {
  fw::ImageBuffer bitmap(20, 10, 0xFF00FF00u);
  // Columns 0 to 9 get the transparent colour, and 10 to 19 stay green.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) bitmap.SetPixel(x, y, 0xFFFF00FFu);
  return bitmap;
}

TEST_F(ButtonST, ABitmapIsDrawnThroughItsMaskAndGreyWhenDisabled) {
  CButtonST button(&host_.Form(), fw::Rect{10, 10, 60, 40}, 1200, CButtonST::kPushButton, L"");
  // A white face makes it clear whether the masked half lets the button show or paints its
  // magenta.
  button.SetColour(CButtonST::kColourBkOut, 0x00FFFFFF);
  button.SetBitmaps(HalfMaskedBitmap(), 0x00FF00FF);
  button.Show();
  // The bitmap is centred: x 15 to 34, y 10 to 19 of the 50 by 30 button.
  QImage image = button.Widget()->grab().toImage();
  // The left half of the bitmap covers x 15 to 24 and the green half 25 to 34, so 30 lies on green
  // and 18 on the masked part.
  EXPECT_EQ(QColor(image.pixel(30, 15)), QColor(0, 255, 0)) << "the drawn half";
  EXPECT_EQ(QColor(image.pixel(18, 15)), QColor(255, 255, 255)) << "the masked half shows the face";
  // Disabled through the widget itself; the next grab paints the button again in that state.
  button.Widget()->setEnabled(false);
  image = button.Widget()->grab().toImage();
  const QColor grey(image.pixel(30, 15));
  EXPECT_EQ(grey.red(), grey.green());
  EXPECT_EQ(grey.green(), grey.blue());
  EXPECT_EQ(grey.green(), 150);  // 0.587 * 255
}

// With no image the button keeps its 80 by 60. It then takes the bitmap's 20 by 10, and once an
// icon is set too, the icon's 24 by 24 wins over the bitmap.
TEST_F(ButtonST, FitToImageTakesTheIconsSizeElseTheBitmaps) {
  CButtonST button(&host_.Form(), fw::Rect{10, 10, 90, 70}, 1200, CButtonST::kPushButton, L"");
  button.FitToImage();
  EXPECT_EQ(button.Widget()->size(), QSize(80, 60)) << "nothing to fit to";
  button.SetBitmaps(HalfMaskedBitmap(), 0x00FF00FF);
  button.FitToImage();
  EXPECT_EQ(button.Widget()->size(), QSize(20, 10));
  button.SetIcon(7001, CButtonST::kGreyOfIn, 24, 24);
  button.FitToImage();
  EXPECT_EQ(button.Widget()->size(), QSize(24, 24));
}

TEST_F(ButtonST, ATransparentButtonLeavesTheParentsPixels) {
  QWidget* parent = host_.Form().Widget();
  const QRect area(10, 10, 40, 20);
  const QImage before = parent->grab(area).toImage();
  CButtonST button(&host_.Form(), fw::Rect{10, 10, 50, 30}, 1200, CButtonST::kPushButton, L"");
  button.SetColour(CButtonST::kColourBkOut, 0x000000FF);  // red
  button.SetDrawBorder(false);
  button.Show();
  // The red face shows first that the button does paint this pixel; otherwise the transparent
  // check could pass without meaning anything.
  EXPECT_EQ(QColor(parent->grab(area).toImage().pixel(20, 10)), QColor(255, 0, 0));
  button.SetTransparent(true);
  EXPECT_EQ(parent->grab(area).toImage().pixel(20, 10), before.pixel(20, 10));
}

TEST_F(ButtonST, TheKitIconIsSixteenPixelsAndAMissingOneChangesNothing) {
  CButtonST button(&host_.Form(), fw::Rect{10, 10, 90, 40}, 1200, CButtonST::kPushButton, L"Go");
  // The fixture serves neither of these two icons, so the call leaves the button without one and
  // fitting keeps 80 by 30.
  SetXtpButtonIcon(button, 7002, 7003, false);
  button.FitToImage();
  EXPECT_EQ(button.Widget()->size(), QSize(80, 30)) << "no icon was set";
  // Icon 7001 does exist, so now the fit changes the size, to 16 by 16.
  SetXtpButtonIcon(button, 7002, 7001, true);
  button.FitToImage();
  EXPECT_EQ(button.Widget()->size(), QSize(16, 16));
}

// The tip exists after EnsureTip but is not active; it is the text that makes it active and
// reaches the widget's tooltip.
TEST_F(ButtonST, TheTipIsMadeInactiveAndTheTextActivatesIt) {
  CButtonST button(&host_.Form(), fw::Rect{10, 10, 50, 30}, 1200, CButtonST::kPushButton, L"");
  EXPECT_FALSE(button.HasTip());
  button.EnsureTip();
  EXPECT_TRUE(button.HasTip());
  EXPECT_FALSE(button.TipActive());
  button.SetTipText(L"Pick the day");
  EXPECT_TRUE(button.TipActive());
  EXPECT_EQ(button.Widget()->toolTip(), QStringLiteral("Pick the day"));
}

TEST_F(ButtonST, TheButtonsCursorIsSetAndCleared) {
  CButtonST button(&host_.Form(), fw::Rect{10, 10, 50, 30}, 1200, CButtonST::kPushButton, L"");
  // Qt sets this attribute while a widget has a cursor of its own; without it the parent's cursor
  // is used.
  EXPECT_FALSE(button.Widget()->testAttribute(Qt::WA_SetCursor));
  button.SetBtnCursor(32649);  // the system hand
  EXPECT_TRUE(button.Widget()->testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(button.Widget()->cursor().shape(), Qt::PointingHandCursor);
  // Passing 0 takes the button's own cursor away, so the attribute is cleared as well.
  button.SetBtnCursor(0);
  EXPECT_FALSE(button.Widget()->testAttribute(Qt::WA_SetCursor));
}

}  // namespace
}  // namespace formviews_button_st_test
