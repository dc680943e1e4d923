// Tests of touch input and gestures: Qt's touch points as the window layer's, and their delivery
// to a window that takes touch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGesture>
#include <QGestureEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <memory>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/Touch.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"

namespace fw_ui_touch_test {
namespace {

namespace msg = fw::ui::msg;
using fw::ui::TouchInput;

class TouchTest : public ::testing::Test {
 protected:
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  QPointingDevice device_{"test touch screen",
                          1000,
                          QInputDevice::DeviceType::TouchScreen,
                          QPointingDevice::PointerType::Finger,
                          QInputDevice::Capability::Position,
                          10,
                          0};
};

TEST_F(TouchTest, PointsGetTheirStateFlagsAndScreenHundredths) {
  const QList<QEventPoint> points = {
      QEventPoint(7, QEventPoint::Pressed, QPointF(1, 2), QPointF(100.5, 200.25)),
      QEventPoint(8, QEventPoint::Updated, QPointF(3, 4), QPointF(-3, 4)),
      QEventPoint(9, QEventPoint::Released, QPointF(5, 6), QPointF(5, 6)),
      QEventPoint(10, QEventPoint::Stationary, QPointF(7, 8), QPointF(7, 8)),
  };
  const QTouchEvent event(QEvent::TouchUpdate, &device_, Qt::NoModifier, points);
  const fw::ui::TouchInputs touches = fw::ui::TouchInputsFromQt(event);
  const std::vector<TouchInput> expected = {
      {10050, 20025, fw::ui::kTouchDown | fw::ui::kTouchPrimary, 7},
      {-300, 400, fw::ui::kTouchMove, 8},
      {500, 600, fw::ui::kTouchUp, 9},
      {700, 800, fw::ui::kTouchMove, 10},
  };
  EXPECT_EQ(touches.inputs, expected);
}

TEST_F(TouchTest, TouchEventsReachAWindowThatTakesTouch) {
  fw::ui::Window window;
  std::vector<TouchInput> received;
  std::uintptr_t count = 0;
  window.SetMessageHandler(msg::kTouch, [&](std::uintptr_t w, std::intptr_t l) {
    count = w;
    received = reinterpret_cast<const fw::ui::TouchInputs*>(l)->inputs;
    return std::intptr_t{0};
  });
  const QList<QEventPoint> points = {
      QEventPoint(1, QEventPoint::Pressed, QPointF(1, 2), QPointF(11, 12))};

  QTouchEvent refused(QEvent::TouchBegin, &device_, Qt::NoModifier, points);
  QApplication::sendEvent(window.Widget(), &refused);
  EXPECT_TRUE(received.empty());  // touch not enabled

  window.EnableTouch(true);
  QTouchEvent begin(QEvent::TouchBegin, &device_, Qt::NoModifier, points);
  QApplication::sendEvent(window.Widget(), &begin);
  EXPECT_TRUE(begin.isAccepted());
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(received,
            (std::vector<TouchInput>{{1100, 1200, fw::ui::kTouchDown | fw::ui::kTouchPrimary, 1}}));
}

TEST_F(TouchTest, PanGestureIsDeliveredAndTaken) {
  fw::ui::Window window;
  window.EnableTouch(true);
  std::vector<fw::ui::GestureInfo> received;
  window.SetMessageHandler(msg::kGesture, [&](std::uintptr_t w, std::intptr_t l) {
    const auto& info = *reinterpret_cast<const fw::ui::GestureInfo*>(l);
    EXPECT_EQ(w, info.id);
    received.push_back(info);
    return std::intptr_t{0};
  });
  QPanGesture pan;
  pan.setHotSpot(QPointF(310.4, 220.6));
  QTapAndHoldGesture hold;  // not finished yet: taken, not reported
  QGestureEvent event({&pan, &hold});
  event.ignore(&pan);
  event.ignore(&hold);
  QApplication::sendEvent(window.Widget(), &event);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].id, fw::ui::kGesturePan);
  EXPECT_EQ(received[0].x, 310);
  EXPECT_EQ(received[0].y, 221);
  EXPECT_TRUE(event.isAccepted(&pan));
  EXPECT_TRUE(event.isAccepted(&hold));
}

}  // namespace
}  // namespace fw_ui_touch_test
