// The combo's pop-up: where the list goes for the box (below it, over the button, kept inside
// the frame, mirrored right to left), the pop-up made from its template (a top-level white
// window with the list and the "See More" link), its layout, the link's click becoming the full
// list request to the combo, and the drop-down button sized to its icon.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <memory>
#include <vector>

#include "ComboListFixture.h"
#include "formviews/FormCtrlComboBtn.h"
#include "formviews/FormCtrlGridHost.h"
#include "fw/ui/WindowMessages.h"
#include "settings/Globals.h"

namespace formviews_form_ctrl_grid_host_test {
namespace {

namespace msg = fw::ui::msg;
using test::Posted;

// Checks the placement as plain arithmetic on rectangles, with no window needed. The list starts
// on the box's bottom line, 120 - 1 = 119. A width or height of 0 means the box's own, so a box 20
// high gives a list from 119 to 139.
TEST(PlaceGridList, BelowTheBoxInsideTheFrame) {
  const fw::Rect frame{0, 0, 1000, 800};
  const fw::Rect box{100, 100, 300, 120};
  const fw::Rect button{299, 100, 319, 120};
  const int bar = 16;  // half: 8
  struct Case {
    const char* what;
    // In field order: box, optional button, wanted width, wanted height, frame, right to left,
    // scroll bar width. With the button the list spans 100 to 319 and is shifted left by 8, giving
    // 92 to 311. Right to left it spans 101 to 300 and is shifted right, giving 109 to 308. For
    // the box at the very bottom the limit 800 - 8 = 792 lies above the top of 799, so the bottom
    // is set to 799 and the height becomes 0.
    GridPlacement in;
    fw::Rect out;
  } const cases[] = {
      {"below the box, overlapping its bottom line",
       {box, {}, 0, 0, frame, false, bar},
       {100, 119, 300, 139}},
      {"widened over the button and shifted half a bar towards the box",
       {box, button, 0, 0, frame, false, bar},
       {92, 119, 311, 139}},
      {"the height sets the bottom", {box, {}, 0, 200, frame, false, bar}, {100, 119, 300, 319}},
      {"the bottom stops half a bar above the frame's",
       {{100, 700, 300, 720}, {}, 0, 200, frame, false, bar},
       {100, 719, 300, 792}},
      {"a box at the frame's very bottom gets an empty list, not an inverted one",
       {{100, 780, 300, 800}, {}, 0, 200, frame, false, bar},
       {100, 799, 300, 799}},
      {"the width widens to the right", {box, {}, 300, 0, frame, false, bar}, {100, 119, 400, 139}},
      {"a narrower width keeps the box's",
       {box, {}, 50, 0, frame, false, bar},
       {100, 119, 300, 139}},
      {"the right edge stops at the frame's",
       {{800, 100, 950, 120}, {}, 300, 0, frame, false, bar},
       {800, 119, 1000, 139}},
      {"the left edge stops at the frame's",
       {{20, 100, 300, 120}, {}, 0, 0, {50, 0, 1000, 800}, false, bar},
       {50, 119, 300, 139}},
      {"right to left: the button on the left, shifted right",
       {{120, 100, 300, 120}, fw::Rect{101, 100, 121, 120}, 0, 0, frame, true, bar},
       {109, 119, 308, 139}},
      {"right to left: the width widens to the left",
       {{500, 100, 600, 120}, {}, 300, 0, frame, true, bar},
       {300, 119, 600, 139}},
      {"right to left: the left edge stops at the frame's",
       {{100, 100, 200, 120}, {}, 300, 0, frame, true, bar},
       {0, 119, 200, 139}},
      {"right to left: the right edge stops at the frame's",
       {{900, 100, 1100, 120}, {}, 0, 0, frame, true, bar},
       {900, 119, 1000, 139}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlaceGridList(c.in), c.out);
  }
}

// The recorder takes the combo's place as the pop-up's owner and notes the full list requests. It
// is a member while each pop-up is local to a test, so it outlives the pop-ups that hold its
// address.
class FormCtrlGridHostTest : public ::testing::Test {
 protected:
  test::ComboListFixture host_;
  test::MessageRecorder combo_{{msg::kComboFullList}};
};

TEST_F(FormCtrlGridHostTest, ThePopUpHoldsTheListAndTheLink) {
  struct Case {
    const char* what;
    bool seeMore;
  } const cases[] = {{"with See More", true}, {"without See More", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kFormCtrlGridHost pop(&combo_);
    // The arguments are the display mode, the notify flag, the current row, the suggested row and
    // whether the link is shown. The checks below read them back from the grid, where -1 stands
    // for no row.
    ASSERT_TRUE(pop.CreateHost(4, false, -1, 1, c.seeMore));
    kFormCtrlGrid* grid = pop.Grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->ControlId(), kFormCtrlGridHost::kListId);
    EXPECT_EQ(grid->Combo(), &combo_);
    EXPECT_EQ(grid->DisplayMode(), 4);
    EXPECT_FALSE(grid->Notify());
    EXPECT_EQ(grid->CurrentRow(), -1);
    EXPECT_EQ(grid->SuggestedRow(), 1);
    EXPECT_TRUE(grid->OneClickActivate());
    EXPECT_TRUE(grid->HotUnderline());
    // The link exists in both cases. Without See More it is merely hidden, so code that needs it
    // must test its visibility and not its pointer.
    ASSERT_NE(pop.Link(), nullptr);
    EXPECT_EQ(static_cast<QLabel*>(pop.Link()->Widget())->text(), QStringLiteral("See More"));
    EXPECT_EQ(pop.Link()->ControlId(), kFormCtrlGridHost::kLinkId);

    // A top-level window, white, not shown until opened.
    EXPECT_TRUE(pop.Widget()->isWindow());
    EXPECT_EQ(pop.Widget()->parentWidget(), nullptr);
    EXPECT_EQ(pop.Widget()->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(pop.IsOpen());

    // The link keeps its height at the bottom; the list takes the rest.
    pop.MoveTo({100, 200, 300, 400});
    pop.Open();
    EXPECT_TRUE(pop.IsOpen());
    EXPECT_EQ(pop.Widget()->geometry(), QRect(100, 200, 200, 200));
    const int link = pop.LinkHeight();
    ASSERT_GT(link, 0);
    EXPECT_EQ(pop.Link()->IsVisible(), c.seeMore);
    EXPECT_EQ(pop.Link()->Widget()->geometry(), QRect(0, 200 - link, 200, link));
    EXPECT_EQ(grid->Widget()->geometry(), QRect(0, 0, 200, c.seeMore ? 200 - link : 200));
    pop.Close();
    EXPECT_FALSE(pop.IsOpen());

    // Destroying the window also resets both child pointers to null, so no one is left holding a
    // control that is gone.
    pop.DestroyWindow();
    EXPECT_EQ(pop.Grid(), nullptr);
    EXPECT_EQ(pop.Link(), nullptr);
  }
}

TEST_F(FormCtrlGridHostTest, TheLinkAsksTheComboForTheFullList) {
  kFormCtrlGridHost pop(&combo_);
  ASSERT_TRUE(pop.CreateHost(2, false, -1, -1, true));
  pop.MoveTo({10, 10, 210, 160});
  pop.Open();
  QWidget* link = pop.Link()->Widget();
  QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, link->height() / 2));
  // The request reaches the combo as a posted message, so nothing is recorded until the queue has
  // been pumped.
  test::ComboListFixture::Pump();
  EXPECT_EQ(combo_.heard, (std::vector<Posted>{{msg::kComboFullList, 0, 0}}));

  // Another control's click is not the link's.
  combo_.heard.clear();
  // The same message with the list's id as its sender. The pop-up has to check the id, or this
  // would ask for the full list too.
  pop.SendMessage(msg::kLinkClicked, kFormCtrlGridHost::kListId, 0);
  test::ComboListFixture::Pump();
  EXPECT_TRUE(combo_.heard.empty());
}

TEST_F(FormCtrlGridHostTest, RightToLeftWhenTheUserInterfaceIs) {
  struct Case {
    const char* what;
    int layoutRtl;
    Qt::LayoutDirection direction;
  } const cases[] = {{"left to right", 0, Qt::LeftToRight}, {"right to left", 1, Qt::RightToLeft}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // CreateHost is given no direction, so it must take it from the globals in force. They are
    // declared before the pop-up and so outlive it.
    kGlobals globals;
    globals.layoutRTL = c.layoutRtl;
    kFormCtrlGridHost pop(&combo_);
    ASSERT_TRUE(pop.CreateHost(2, false, -1, -1, false));
    EXPECT_EQ(pop.Widget()->layoutDirection(), c.direction);
  }
}

// The provider finds no resource at all, so the template cannot be loaded. CreateHost reports this
// by returning false, and the object can still be asked for its grid and its state afterwards.
TEST_F(FormCtrlGridHostTest, WithoutItsTemplateThereIsNoList) {
  fw::ui::Resources::SetProvider(
      [](std::wstring_view, std::wstring_view) -> std::optional<fw::ui::Resources::Bytes> {
        return std::nullopt;
      });
  kFormCtrlGridHost pop(&combo_);
  EXPECT_FALSE(pop.CreateHost(2, false, -1, -1, true));
  EXPECT_EQ(pop.Grid(), nullptr);
  EXPECT_FALSE(pop.IsOpen());
}

TEST_F(FormCtrlGridHostTest, ThePlacementFrameIsTheScreenWithoutAMainWindow) {
  // A precondition: with a main window present the frame would not be the screen, and the
  // comparison below would mean nothing.
  ASSERT_EQ(fw::ui::Window::MainWidget(), nullptr);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(kFormCtrlGridHost::PlacementFrame(),
            (fw::Rect{screen.left(), screen.top(), screen.left() + screen.width(),
                      screen.top() + screen.height()}));
}

// The rectangle passed in is 50 by 30, but the button does not keep that size and becomes a square
// of the icon's size. The two ids are the button's own, 1201, and that of the combo it belongs to,
// 1200.
TEST_F(FormCtrlGridHostTest, TheDropDownButtonIsSizedToItsIcon) {
  kFormCtrlComboBtn button(&host_.top, fw::Rect{10, 10, 60, 40}, 1201, 1200);
  EXPECT_EQ(button.ComboId(), 1200u);
  EXPECT_EQ(button.GetText(), L"");
  EXPECT_EQ(button.Widget()->size(),
            QSize(kFormCtrlComboBtn::kIconSize, kFormCtrlComboBtn::kIconSize));
}

}  // namespace
}  // namespace formviews_form_ctrl_grid_host_test
