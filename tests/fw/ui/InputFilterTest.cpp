// Presses reach the application's input filter once each (at the window, not again at each
// widget they pass), as their message numbers; other input passes by.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <utility>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/SplashWindow.h"

namespace fw_ui_input_filter_test {
namespace {

// Qt also lists top-level windows that are hidden, so the first visible one is taken; null if
// there is none.
QWindow* ShownWindow() {
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    if (window->isVisible()) return window;
  }
  return nullptr;
}

// Sent to the window and not to a widget. Qt then hands the event on to the widgets, which is
// where a second report of the same press could come from.
void SendMouse(QWindow* window, QEvent::Type type, Qt::MouseButton button) {
  QMouseEvent event(type, QPointF(5, 5), window->mapToGlobal(QPointF(5, 5)), button, button,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(window, &event);
}

void SendKey(QWindow* window, QEvent::Type type, Qt::KeyboardModifiers modifiers) {
  QKeyEvent event(type, Qt::Key_A, modifiers);
  QCoreApplication::sendEvent(window, &event);
}

TEST(InputFilter, PressesArriveOnceAsMessageNumbers) {
  auto app = test::MakeTestApp(true);
  std::vector<std::pair<unsigned, std::uintptr_t>> seen;
  app->SetInputFilter([&](unsigned message, std::uintptr_t wParam) {
    seen.emplace_back(message, wParam);
    // False leaves the event to its normal handling, so it travels on through the widgets.
    return false;
  });
  fw::ui::SplashWindow splash({}, {L"Starting"});
  splash.Show();
  app->PumpMessages();
  QWindow* window = ShownWindow();
  ASSERT_NE(window, nullptr);

  SendMouse(window, QEvent::MouseButtonPress, Qt::LeftButton);
  SendMouse(window, QEvent::MouseButtonRelease, Qt::LeftButton);
  SendMouse(window, QEvent::MouseButtonPress, Qt::RightButton);
  // The middle button, the releases and the mouse move below have no entry in the expected list:
  // ten events are sent and six are reported.
  SendMouse(window, QEvent::MouseButtonPress, Qt::MiddleButton);
  SendMouse(window, QEvent::MouseMove, Qt::NoButton);
  SendMouse(window, QEvent::NonClientAreaMouseButtonPress, Qt::LeftButton);
  SendMouse(window, QEvent::NonClientAreaMouseButtonPress, Qt::RightButton);
  SendKey(window, QEvent::KeyPress, Qt::NoModifier);
  SendKey(window, QEvent::KeyRelease, Qt::NoModifier);
  SendKey(window, QEvent::KeyPress, Qt::AltModifier);

  // The order follows the sends. A left press gives 0x201 inside the window and 0xA1 on its frame;
  // the A key gives 0x100 alone and 0x104 with Alt. The second value is Qt's own button or key
  // code.
  const std::vector<std::pair<unsigned, std::uintptr_t>> expected = {
      {0x201u, Qt::LeftButton}, {0x204u, Qt::RightButton}, {0xA1u, Qt::LeftButton},
      {0xA4u, Qt::RightButton}, {0x100u, Qt::Key_A},       {0x104u, Qt::Key_A}};
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace fw_ui_input_filter_test
