// Tests of the splash screen and the main window under Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/SplashWindow.h"

namespace fw_ui_window_test {
namespace {

// Shows real widgets through the fw::ui classes and checks their visibility, the veto on closing
// and the parent of a client window's widget. The fixture builds the application before the test
// body runs, so windows made in a body are destroyed while it still exists. Where showing takes
// effect through events, a test pumps messages before it reads the state.
class WindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<fw::ui::Application> app = test::MakeTestApp(true);
};

std::vector<unsigned char> PngBytes() {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return {bytes.begin(), bytes.end()};
}

TEST_F(WindowTest, SplashShowsAndCloses) {
  // A valid PNG, no bytes and three bytes that are no image: the splash must show and close alike
  // for them.
  const std::vector<std::vector<unsigned char>> pictures = {PngBytes(), {}, {'n', 'o', 't'}};
  for (const auto& picture : pictures) {
    fw::ui::SplashWindow splash(picture, {L"Starting \u00e9\u4e2d"});
    EXPECT_FALSE(splash.IsVisible());
    splash.Show();
    app->PumpMessages();
    EXPECT_TRUE(splash.IsVisible());
    splash.Close();
    EXPECT_FALSE(splash.IsVisible());
  }
}

TEST_F(WindowTest, ClosingTheMainWindowAsksTheHandler) {
  fw::ui::MainWindow window(L"Embrix");
  window.Show();
  app->PumpMessages();
  ASSERT_TRUE(window.IsVisible());

  int asked = 0;
  bool allow = false;
  // The handler captures allow by reference, so the same handler refuses the first close and
  // permits the second.
  window.SetCloseHandler([&] {
    ++asked;
    return allow;
  });
  window.Close();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(window.IsVisible());

  allow = true;
  window.Close();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(window.IsVisible());
}

TEST_F(WindowTest, ClientWindowsTakeTurnsAndOutliveTheirTurn) {
  fw::ui::MainWindow frame(L"Embrix");
  fw::ui::Window first;
  fw::ui::Window second;
  frame.SetClientWindow(&first);
  frame.SetClientWindow(&second);
  // Runs pending deleteLater calls now, so a client widget scheduled for deletion by the swap
  // would be gone before the checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(first.Widget(), nullptr);
  ASSERT_NE(second.Widget(), nullptr);
  EXPECT_EQ(second.Widget()->parentWidget(), frame.Widget());
  EXPECT_NE(first.Widget()->parentWidget(), frame.Widget());
  frame.SetClientWindow(nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_NE(second.Widget(), nullptr);
  EXPECT_NE(second.Widget()->parentWidget(), frame.Widget());
}

TEST_F(WindowTest, MainWindowWithoutHandlerCloses) {
  fw::ui::MainWindow window(L"Embrix");
  window.Show();
  window.Close();
  EXPECT_FALSE(window.IsVisible());
}

}  // namespace
}  // namespace fw_ui_window_test
