// The link label: blue with the hand cursor, underlined while the mouse is over it or while it
// is marked, and a click that posts 1749 with its id to its parent.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <vector>

#include "ComboListFixture.h"
#include "formviews/LinkBtn.h"
#include "fw/ui/WindowMessages.h"

namespace formviews_link_btn_test {
namespace {

namespace msg = fw::ui::msg;
using test::Posted;

class LinkBtnTest : public ::testing::Test {
 public:
  LinkBtnTest() {
    parent_.Move(0, 0, 200, 100);
    parent_.Show();
    link_.Show();
  }
  void MouseMove() {
    const QPoint at(4, 4);
    QMouseEvent move(QEvent::MouseMove, at, link_.Widget()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(link_.Widget(), &move);
  }
  void MouseLeave() {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link_.Widget(), &leave);
  }
  [[nodiscard]] bool FontUnderlined() const { return link_.Widget()->font().underline(); }

 protected:
  test::ComboListFixture host_;
  test::MessageRecorder parent_{{msg::kLinkClicked}, &host_.top};
  CLinkBtn link_{&parent_, 4976, fw::Rect{10, 10, 110, 30}, L"See More"};
};

TEST_F(LinkBtnTest, BlueWithTheHandCursor) {
  EXPECT_EQ(static_cast<QLabel*>(link_.Widget())->text(), QStringLiteral("See More"));
  EXPECT_EQ(link_.Widget()->geometry(), QRect(10, 10, 100, 20));
  EXPECT_EQ(link_.Widget()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(link_.Widget()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(LinkBtnTest, UnderlinedWhileHoveredOrMarked) {
  struct Step {
    const char* what;
    void (LinkBtnTest::*act)();
    bool hovered;
    bool underlined;
  } const steps[] = {
      {"the mouse enters", &LinkBtnTest::MouseMove, true, true},
      {"it moves on", &LinkBtnTest::MouseMove, true, true},
      {"it leaves", &LinkBtnTest::MouseLeave, false, false},
  };
  EXPECT_FALSE(link_.IsUnderlined());
  EXPECT_FALSE(FontUnderlined());
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    (this->*s.act)();
    EXPECT_EQ(link_.IsHovered(), s.hovered);
    EXPECT_EQ(link_.IsUnderlined(), s.underlined);
    EXPECT_EQ(FontUnderlined(), s.underlined);
  }

  // Marked, the link stays underlined when the mouse leaves.
  link_.SetMarked(true);
  EXPECT_TRUE(FontUnderlined());
  MouseMove();
  MouseLeave();
  EXPECT_TRUE(link_.IsUnderlined());
  EXPECT_TRUE(FontUnderlined());
  link_.SetMarked(false);
  EXPECT_FALSE(FontUnderlined());
}

TEST_F(LinkBtnTest, AClickPostsItsIdToTheParent) {
  QTest::mouseClick(link_.Widget(), Qt::LeftButton, {}, QPoint(5, 5));
  test::ComboListFixture::Pump();
  EXPECT_EQ(parent_.heard, (std::vector<Posted>{{msg::kLinkClicked, 4976, 0}}));
}

}  // namespace
}  // namespace formviews_link_btn_test
