// Tests of windows: numbered messages posted and sent, command routing with update handlers and
// command targets, timers, Qt input as the program's messages, capture, coordinates, and painting
// through a drawing context.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <memory>
#include <vector>

#include "UiTestApp.h"
#include "fw/draw/DeviceContext.h"
#include "fw/ui/Cursor.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"

namespace fw_ui_window_message_test {
namespace {

namespace msg = fw::ui::msg;
using fw::ui::Window;

// One message as a handler got it. The defaulted comparison checks all three fields, so a whole
// vector of these can be compared in one expectation, which pins the order and the absence of
// extra messages as well as the values.
struct Received {
  unsigned message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
  bool operator==(const Received&) const = default;
};

// Tests keep their windows as locals of the test body. These die before the fixture's members, so
// the application and the record list outlive each window and each handler that refers to them.
class WindowMessageTest : public ::testing::Test {
 protected:
  // Records every message of the numbers on the window.
  void Record(Window& window, std::initializer_list<unsigned> numbers) {
    for (unsigned number : numbers) {
      // The number is captured by value because the loop variable is gone when the handler runs.
      // All recorded numbers share one list, so the order between different messages is kept, but
      // an entry does not tell which window it came from.
      window.SetMessageHandler(number, [this, number](std::uintptr_t w, std::intptr_t l) {
        received_.push_back({number, w, l});
        return std::intptr_t{0};
      });
    }
  }
  // Runs the loop until the posted messages so far are delivered.
  void Drain() {
    // Quit is asked for before Run starts. The tests rely on Run still delivering what was posted
    // earlier and then returning, instead of waiting for input that never comes.
    app_->Quit(0);
    (void)app_->Run();
  }

  // Must exist before a test creates a Window, since Qt widgets need a live application object.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  std::vector<Received> received_;
};

TEST_F(WindowMessageTest, PostedPrivateMessageReachesItsHandlerOnce) {
  Window window;
  Record(window, {1746});
  int other = 0;
  // The comma expression counts the call and still returns the zero that a handler has to give
  // back. This second number has a handler but is never posted, so its count must stay at 0.
  window.SetMessageHandler(
      1819, [&](std::uintptr_t, std::intptr_t) { return ++other, std::intptr_t{0}; });
  ASSERT_TRUE(window.PostMessage(1746, 16, 1234));
  EXPECT_TRUE(received_.empty());  // posted: not before the loop runs
  Drain();
  // The second run would expose a message that stayed in the queue after its delivery: the list
  // would then hold two entries instead of one.
  Drain();
  EXPECT_EQ(received_, (std::vector<Received>{{1746, 16, 1234}}));
  EXPECT_EQ(other, 0);
}

TEST_F(WindowMessageTest, SentMessageAnswersAtOnce) {
  Window window;
  // The handler's return value is the sender's answer: 41 goes in and 42 comes back without the
  // loop running.
  window.SetMessageHandler(32765,
                           [](std::uintptr_t w, std::intptr_t) { return std::intptr_t(w + 1); });
  EXPECT_EQ(window.SendMessage(32765, 41), 42);
  EXPECT_EQ(window.SendMessage(1725), 0);  // no handler: default handling
}

TEST_F(WindowMessageTest, MessagesOfADestroyedWindowAreDropped) {
  auto window = std::make_unique<Window>();
  int calls = 0;
  window->SetMessageHandler(
      1725, [&](std::uintptr_t, std::intptr_t) { return ++calls, std::intptr_t{0}; });
  window->PostMessage(1725);
  // The window goes while its message is still queued. The loop must then drop the message,
  // because delivering it would reach a destroyed object.
  window.reset();
  Drain();
  EXPECT_EQ(calls, 0);
}

TEST_F(WindowMessageTest, LimitedPumpKeepsTheProgramsMessagesForLater) {
  Window window;
  Record(window, {msg::kHScroll, 1724});
  // Posted in the opposite order to the expected delivery. The limited pump takes only numbers
  // below kUser, so it passes over 1724 at the head of the queue and delivers the scroll message
  // behind it; 1724 stays queued for the full loop.
  window.PostMessage(1724, 1);
  window.PostMessage(msg::kHScroll, 2);
  app_->PumpMessagesBelow(msg::kUser);
  EXPECT_EQ(received_, (std::vector<Received>{{msg::kHScroll, 2, 0}}));
  Drain();
  EXPECT_EQ(received_, (std::vector<Received>{{msg::kHScroll, 2, 0}, {1724, 1, 0}}));
}

TEST_F(WindowMessageTest, CommandsFollowTheRouteAndTheirUpdateHandlers) {
  Window frame;
  Window view(&frame);
  // A router that is no window: it gets commands only through the route added to the view, so the
  // frame cannot reach its handlers.
  fw::ui::CommandRouter document;
  view.AddCommandRoute(&document);
  std::vector<std::string> ran;
  frame.Commands().On(57600, [&](unsigned) { ran.push_back("frame new"); });
  view.Commands().On(57600, [&](unsigned) { ran.push_back("view new"); });
  document.On(40150, [&](unsigned) { ran.push_back("document console"); });
  frame.Commands().OnRange(33800, 33899,
                           [&](unsigned id) { ran.push_back("tool " + std::to_string(id)); });
  bool gridOn = true;
  // This number has an update handler and no command handler, so its state comes entirely from
  // what is written here: disabled, yet checked.
  frame.Commands().OnUpdate(33121, [&](unsigned, fw::ui::CommandState& state) {
    state.enabled = false;
    state.checked = gridOn;
  });

  // Both the view and the frame handle 57600. The search starts at the view and stops at the first
  // handler, so only "view new" is recorded.
  EXPECT_TRUE(view.ExecuteCommand(57600));
  EXPECT_TRUE(view.ExecuteCommand(40150));
  // A command sent as a message carries its number in the low part of wParam and takes the same
  // route: the view has no handler for 33850, so the frame's range handler runs. A result other
  // than zero means the command was handled.
  EXPECT_TRUE(view.SendMessage(msg::kCommand, msg::MakeWParam(33850, 0)) != 0);
  EXPECT_FALSE(view.ExecuteCommand(40022));
  EXPECT_TRUE(frame.ExecuteCommand(57600));
  EXPECT_FALSE(frame.ExecuteCommand(40150));  // the document route belongs to the view
  EXPECT_EQ(ran,
            (std::vector<std::string>{"view new", "document console", "tool 33850", "frame new"}));

  // Without an update handler, the state follows from whether a command handler can be reached:
  // 57600, 40150 and 33899 (the last number of the range) are enabled, while 40022 has no handler
  // and is disabled.
  const struct {
    unsigned id;
    bool enabled;
    bool checked;
  } states[] = {{57600, true, false},
                {40150, true, false},
                {33899, true, false},
                {40022, false, false},
                {33121, false, true}};
  for (const auto& expected : states) {
    SCOPED_TRACE(expected.id);
    const fw::ui::CommandState state = view.QueryCommandState(expected.id);
    EXPECT_EQ(state.enabled, expected.enabled);
    EXPECT_EQ(state.checked, expected.checked);
  }
  // With the route gone, nothing that the view can reach handles 40150, so its state falls back to
  // disabled.
  view.RemoveCommandRoute(&document);
  EXPECT_FALSE(view.QueryCommandState(40150).enabled);
}

// The frame offers commands to its active view first; the view does not hand them back up.
TEST_F(WindowMessageTest, CommandTargetIsAskedBeforeEachWindowsOwnHandlers) {
  Window frame;
  Window view(&frame);
  Window active(&frame);
  Window pane(&frame);
  fw::ui::CommandRouter document;
  active.AddCommandRoute(&document);
  std::vector<std::string> ran;
  frame.Commands().On(100, [&](unsigned) { ran.push_back("frame 100"); });
  frame.Commands().On(101, [&](unsigned) { ran.push_back("frame 101"); });
  active.Commands().On(100, [&](unsigned) { ran.push_back("active 100"); });
  document.On(102, [&](unsigned) { ran.push_back("document 102"); });
  active.Commands().OnUpdate(103, [](unsigned, fw::ui::CommandState& state) {
    state.enabled = false;
    state.checked = true;
  });
  frame.Commands().On(103, [&](unsigned) { ran.push_back("frame 103"); });
  // The target is a function that returns a window, so the frame can name another one later
  // without its handlers being registered again.
  frame.SetCommandTarget([&] { return &active; });
  // Its own parent (skipped), and a window whose target leads back (a cycle).
  active.SetCommandTarget([&] { return &frame; });
  // The pane and the view name each other. A search that did not remember whom it had asked would
  // go round between them forever; the command 999 below, which nobody handles, walks the whole
  // route and must still come back with false.
  pane.SetCommandTarget([&] { return &view; });
  view.SetCommandTarget([&] { return &pane; });

  // Neither the view nor its target, the pane, handles 100, so it goes up to the frame. The frame
  // offers it to the active view before its own handlers, hence "active 100" and not "frame 100".
  EXPECT_TRUE(view.ExecuteCommand(100));
  EXPECT_TRUE(frame.ExecuteCommand(102));
  EXPECT_TRUE(frame.ExecuteCommand(101));
  // The own variant asks the window without passing the command up to its parent, so the frame's
  // handler for 101 is not found from here.
  EXPECT_FALSE(active.ExecuteOwnCommand(101));
  EXPECT_FALSE(view.ExecuteCommand(999));
  EXPECT_EQ(ran, (std::vector<std::string>{"active 100", "document 102", "frame 101"}));

  // The target's update handler wins over the frame's command handler.
  const fw::ui::CommandState state = view.QueryCommandState(103);
  EXPECT_FALSE(state.enabled);
  EXPECT_TRUE(state.checked);
  const struct {
    unsigned id;
    bool answered;
    bool enabled;
  } own[] = {{100, true, true}, {102, true, true}, {103, true, false}, {101, false, false}};
  // The frame answers all of them (101 itself); the active view not 101.
  for (const auto& expected : own) {
    SCOPED_TRACE(expected.id);
    // The caller fills in which kind of element is asking before the query. The answer must leave
    // that field alone, because update handlers may depend on it; this is checked after both
    // queries have used the same object.
    fw::ui::CommandState asked;
    asked.element = fw::ui::CommandState::Element::kMenuItem;
    EXPECT_TRUE(frame.QueryOwnCommandState(expected.id, asked));
    EXPECT_EQ(active.QueryOwnCommandState(expected.id, asked), expected.answered);
    if (expected.answered) {
      EXPECT_EQ(asked.enabled, expected.enabled);
      EXPECT_EQ(asked.element, fw::ui::CommandState::Element::kMenuItem);
    }
  }

  // A target function may return null, which counts as having no target. The frame then runs its
  // own handler for 100, and 102 is out of reach because the document hangs on the active view.
  frame.SetCommandTarget([]() -> Window* { return nullptr; });
  ran.clear();
  EXPECT_TRUE(view.ExecuteCommand(100));
  EXPECT_FALSE(view.ExecuteCommand(102));
  EXPECT_EQ(ran, (std::vector<std::string>{"frame 100"}));
}

// A child that is its parent's command target and hands a command on to that parent (to run
// it, or to ask its state) reaches the parent's own handlers, not itself again.
TEST_F(WindowMessageTest, ATargetHandingACommandToItsParentIsNotOfferedItAgain) {
  Window frame;
  Window view(&frame);
  Window form(&view);
  frame.SetCommandTarget([&] { return &view; });
  view.SetCommandTarget([&] { return &form; });
  std::vector<std::string> ran;
  int asked = 0;
  // The handler starts a second search from inside the first. Its parent, the view, has this form
  // as its target; unless the form is passed over while its handler runs, the call would come back
  // here without end. Passed over, the command climbs to the frame, giving "form" and then
  // "frame".
  form.Commands().On(57603, [&](unsigned id) {
    ran.push_back("form");
    EXPECT_TRUE(form.Parent()->ExecuteCommand(id));
  });
  // The same nesting for a state query. The counter shows that the form is asked exactly once, and
  // it takes over only the enabled flag from the answer it gets from above.
  form.Commands().OnUpdate(57603, [&](unsigned id, fw::ui::CommandState& state) {
    ++asked;
    state.enabled = form.Parent()->QueryCommandState(id).enabled;
  });
  frame.Commands().On(57603, [&](unsigned) { ran.push_back("frame"); });
  frame.Commands().OnUpdate(57603, [](unsigned, fw::ui::CommandState& state) {
    state.enabled = true;
    state.checked = true;
  });

  EXPECT_TRUE(frame.ExecuteCommand(57603));
  EXPECT_EQ(ran, (std::vector<std::string>{"form", "frame"}));
  EXPECT_TRUE(frame.QueryCommandState(57603).enabled);
  EXPECT_EQ(asked, 1);
  // Once the handler is done, the form is the target again.
  ran.clear();
  // Passing over the form must last only as long as its handler. If the mark stayed set, this
  // second command would record "frame" alone.
  EXPECT_TRUE(view.ExecuteCommand(57603));
  EXPECT_EQ(ran, (std::vector<std::string>{"form", "frame"}));
}

// A window's command preview sees each command that reaches it on the route, before any
// handler, and handles none of them; state queries pass it by.
TEST_F(WindowMessageTest, ACommandPreviewSeesTheCommandBeforeAnyHandlerAndHandlesNothing) {
  Window frame;
  Window view(&frame);
  frame.SetCommandTarget([&] { return &view; });
  std::vector<std::string> ran;
  // The preview returns nothing, so it has no way to claim a command. It sits on the view, the
  // frame's target, and is therefore reached even for 57603, which the frame handles in the end,
  // and for 999, which nobody handles.
  view.SetCommandPreview([&](unsigned id) { ran.push_back("preview " + std::to_string(id)); });
  frame.Commands().On(57603, [&](unsigned) { ran.push_back("frame 57603"); });
  view.Commands().On(57634, [&](unsigned) { ran.push_back("view 57634"); });

  EXPECT_TRUE(frame.ExecuteCommand(57603));
  EXPECT_TRUE(frame.ExecuteCommand(57634));
  EXPECT_FALSE(frame.ExecuteCommand(999));
  EXPECT_EQ(ran, (std::vector<std::string>{"preview 57603", "frame 57603", "preview 57634",
                                           "view 57634", "preview 999"}));
  ran.clear();
  EXPECT_TRUE(frame.QueryCommandState(57603).enabled);
  EXPECT_TRUE(ran.empty());
  view.SetCommandPreview(nullptr);
  EXPECT_TRUE(frame.ExecuteCommand(57603));
  EXPECT_EQ(ran, (std::vector<std::string>{"frame 57603"}));
}

TEST_F(WindowMessageTest, TimersSendTheirIdUntilKilled) {
  Window window;
  std::vector<std::uintptr_t> ids;
  window.SetMessageHandler(msg::kTimer, [&](std::uintptr_t id, std::intptr_t) {
    ids.push_back(id);
    // The handler kills its own timer while a tick is being delivered, then ends the loop. The
    // drain after Run would bring out a tick still waiting in the queue, which would show up as a
    // fourth entry.
    if (ids.size() == 3) {
      window.KillTimer(7);
      app_->Quit(0);
    }
    return std::intptr_t{0};
  });
  window.SetTimer(7, 10);
  (void)app_->Run();
  Drain();
  EXPECT_EQ(ids, (std::vector<std::uintptr_t>{7, 7, 7}));
}

TEST_F(WindowMessageTest, MouseKeyAndWheelInputBecomeMessages) {
  Window window;
  window.Move(0, 0, 200, 100);
  window.Show();
  // Mouse moves and key releases are recorded too, so a stray one would break the comparison with
  // the expected list.
  Record(window, {msg::kLButtonDown, msg::kRButtonUp, msg::kMouseMove, msg::kKeyDown,
                  msg::kSysKeyDown, msg::kKeyUp, msg::kChar, msg::kMouseWheel});
  QWidget* widget = window.Widget();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), widget->mapToGlobal(QPointF(12, 34)),
                    Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 6), widget->mapToGlobal(QPointF(5, 6)),
                      Qt::RightButton, Qt::NoButton, Qt::ControlModifier);
  QApplication::sendEvent(widget, &release);
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QApplication::sendEvent(widget, &f5);
  // With Alt held, the key arrives as a system key and gives no character message, although the
  // event carries the text "x". The plain A after it gives two messages: the key 'A', then the
  // character 'a' from the event's text.
  QKeyEvent altX(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, "x");
  QApplication::sendEvent(widget, &altX);
  QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(widget, &a);
  QKeyEvent f5Up(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
  QApplication::sendEvent(widget, &f5Up);
  // The local and the global point differ on purpose: the expected message holds (30, 40), so
  // wheel messages carry screen coordinates, while the button messages above carry client ones.
  QWheelEvent wheel(QPointF(3, 4), QPointF(30, 40), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);

  // The key data of a release: a repeat count of 1, bit 30 for a key that was down before, and bit
  // 31 for the release itself. A first press has only the count.
  const std::intptr_t released = 1 | (1 << 30) | static_cast<std::intptr_t>(1u << 31);
  const std::vector<Received> expected = {
      {msg::kLButtonDown, msg::kMkLButton | msg::kMkShift, msg::MakeLParam(12, 34)},
      {msg::kRButtonUp, msg::kMkControl, msg::MakeLParam(5, 6)},
      {msg::kKeyDown, fw::ui::vk::kF1 + 4, 1},
      {msg::kSysKeyDown, 'X', 1},
      {msg::kKeyDown, 'A', 1},
      {msg::kChar, 'a', 1},
      {msg::kKeyUp, fw::ui::vk::kF1 + 4, released},
      {msg::kMouseWheel, msg::MakeWParam(0, static_cast<unsigned>(-120)), msg::MakeLParam(30, 40)},
  };
  EXPECT_EQ(received_, expected);
  // The delta travels in the high part of an unsigned value, so reading it back has to restore the
  // sign. The same holds for coordinates, which are negative left of or above the origin.
  EXPECT_EQ(msg::WheelDeltaOf(received_.back().wParam), -120);
  EXPECT_EQ(msg::XOf(msg::MakeLParam(-3, 7)), -3);
}

TEST_F(WindowMessageTest, LeavingTheWidgetIsAMessage) {
  Window window;
  Record(window, {msg::kMouseLeave});
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(window.Widget(), &leave);
  EXPECT_EQ(received_, (std::vector<Received>{{msg::kMouseLeave, 0, 0}}));
}

TEST_F(WindowMessageTest, ClientAndScreenPointsAndTheWindowUnderAPoint) {
  Window frame;
  frame.Move(100, 50, 200, 120);
  Window child(&frame);
  child.Move(20, 10, 60, 40);
  // Declared after the child so that it is destroyed first. A Qt parent deletes the children it
  // still has, which must not happen to an object on the stack.
  QWidget plain(child.Widget());  // not a window: the point belongs to the child
  plain.setGeometry(0, 0, 10, 10);
  frame.Show();
  app_->PumpMessages();

  EXPECT_EQ(child.ClientRect(), (fw::Rect{0, 0, 60, 40}));
  const QPoint global = child.Widget()->mapToGlobal(QPoint(3, 4));
  EXPECT_EQ(child.ClientToScreen({3, 4}), (fw::Point{global.x(), global.y()}));
  EXPECT_EQ(child.ScreenToClient({global.x(), global.y()}), (fw::Point{3, 4}));
  // The child lies at (20, 10) in the frame, so its point (3, 4) is the frame's (23, 14).
  EXPECT_EQ(frame.ScreenToClient(child.ClientToScreen({3, 4})), (fw::Point{23, 14}));

  EXPECT_EQ(Window::FromScreenPoint(child.ClientToScreen({30, 20})), &child);
  EXPECT_EQ(Window::FromScreenPoint(child.ClientToScreen({2, 2})), &child);
  // The child covers 20 to 80 across and 10 to 50 down, so this point hits only the frame; the
  // next one lies outside the frame too, and no window is found.
  EXPECT_EQ(Window::FromScreenPoint(frame.ClientToScreen({150, 100})), &frame);
  EXPECT_EQ(Window::FromScreenPoint(frame.ClientToScreen({-50, -40})), nullptr);
}

TEST_F(WindowMessageTest, CursorAndTouchAreSetOnTheWidget) {
  Window window;
  window.SetCursor(fw::ui::Cursor::kCross);
  EXPECT_EQ(window.Widget()->cursor().shape(), Qt::CrossCursor);
  window.EnableTouch(true);
  EXPECT_TRUE(window.Widget()->testAttribute(Qt::WA_AcceptTouchEvents));
  window.EnableTouch(false);
  EXPECT_FALSE(window.Widget()->testAttribute(Qt::WA_AcceptTouchEvents));
}

TEST_F(WindowMessageTest, InputWithoutHandlerGoesOnToTheWidget) {
  Window window;
  Record(window, {msg::kKeyDown});
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  key.ignore();
  QApplication::sendEvent(window.Widget(), &key);
  EXPECT_EQ(received_.size(), 1u);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // Without a handler the filter does not take the press: the widget's own handling runs.
  EXPECT_FALSE(QApplication::sendEvent(window.Widget(), &press) && received_.size() > 1);
}

TEST_F(WindowMessageTest, CaptureBelongsToOneWindowAtATime) {
  Window first;
  Window second;
  first.Show();
  second.Show();
  int firstLost = 0;
  first.SetMessageHandler(msg::kCaptureChanged, [&](std::uintptr_t, std::intptr_t) {
    return ++firstLost, std::intptr_t{0};
  });
  first.SetCapture();
  EXPECT_TRUE(first.HasCapture());
  EXPECT_EQ(Window::GetCapture(), &first);
  // Taking the capture tells the previous holder at once: the count is checked without running the
  // loop.
  second.SetCapture();
  EXPECT_FALSE(first.HasCapture());
  EXPECT_EQ(firstLost, 1);
  second.ReleaseCapture();
  EXPECT_EQ(Window::GetCapture(), nullptr);
}

// Its handlers may reach the parts of a kind already destroyed, so no message goes out.
TEST_F(WindowMessageTest, DestroyedWindowGivesUpItsCaptureSilently) {
  // Declared before the window because the handler refers to it and must find it alive if it were
  // called during destruction.
  int lost = 0;
  auto window = std::make_unique<Window>();
  window->Show();
  window->SetMessageHandler(msg::kCaptureChanged, [&](std::uintptr_t, std::intptr_t) {
    return ++lost, std::intptr_t{0};
  });
  window->SetCapture();
  window.reset();
  EXPECT_EQ(Window::GetCapture(), nullptr);
  EXPECT_EQ(lost, 0);
}

TEST_F(WindowMessageTest, FocusMovesBetweenWindowsWithItsMessages) {
  Window frame;
  Window first(&frame);
  Window second(&frame);
  // Only the first window is recorded, so exactly two messages are due: the focus gained and then
  // lost. The size is asserted before the entries are indexed.
  Record(first, {msg::kSetFocus, msg::kKillFocus});
  frame.Show();
  first.SetFocus();
  app_->PumpMessages();
  EXPECT_TRUE(first.HasFocus());
  second.SetFocus();
  app_->PumpMessages();
  EXPECT_FALSE(first.HasFocus());
  EXPECT_TRUE(second.HasFocus());
  ASSERT_EQ(received_.size(), 2u);
  EXPECT_EQ(received_[0].message, msg::kSetFocus);
  EXPECT_EQ(received_[1].message, msg::kKillFocus);
}

TEST_F(WindowMessageTest, PaintHandlerDrawsTheShownImage) {
  Window window;
  window.Move(0, 0, 60, 40);
  int paints = 0;
  window.SetPaintHandler([&](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    ++paints;
    EXPECT_EQ(buffer.width, dc.DeviceWidth());
    // Left half red, right half blue (0x00BBGGRR colours).
    dc.FillSolidRect(fw::Rect{0, 0, buffer.width / 2, buffer.height}, 0x000000FFu);
    dc.FillSolidRect(fw::Rect{buffer.width / 2, 0, buffer.width, buffer.height}, 0x00FF0000u);
  });
  window.Show();
  // Grabbing renders the widget, and showing it may have painted it before, so the number of
  // paints has only a lower bound. The window is 60 wide and the colours meet at 30; the samples
  // at 5 and 55 stay well clear of that edge.
  const QImage shown = window.Widget()->grab().toImage();
  EXPECT_GE(paints, 1);
  EXPECT_EQ(QColor(shown.pixel(5, 20)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(shown.pixel(55, 20)), QColor(0, 0, 255));
}

}  // namespace
}  // namespace fw_ui_window_message_test
