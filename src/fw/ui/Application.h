// The application base over Qt: the event loop with idle processing, numbered posted and sent
// messages, and timers. A batch run that needs no user interface makes no Qt application; the
// loop then serves posted messages and timers only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace fw::ui {

// Something that receives the program's numbered messages (windows, the application).
class MessageTarget {
 public:
  virtual ~MessageTarget() = default;
  virtual std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam,
                                  std::intptr_t lParam) = 0;
};

class Application {
 public:
  // withUi: make a Qt application (platform from QT_QPA_PLATFORM, e.g. "offscreen" in tests).
  Application(int& argc, char** argv, bool withUi);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one application object, or null.
  static Application* Instance();
  bool HasUi() const;

  // Runs the event loop until Quit; answers the exit code.
  int Run();
  // Run returns once the messages queued so far are delivered; callable from any thread.
  void Quit(int exitCode);

  // Called when the queue is empty, with the number of idle calls since the last message; a
  // true answer asks for another idle call before waiting.
  using IdleHandler = std::function<bool(long idleCount)>;
  void SetIdleHandler(IdleHandler handler);

  // Sees each key or mouse press before it is dispatched, as its message number (key-down 0x100,
  // system-key-down 0x104, left and right button-down 0x201 and 0x204, the same on a window frame
  // 0xA1 and 0xA4) with the key code or button; a true answer consumes the press.
  using InputFilter = std::function<bool(unsigned message, std::uintptr_t wParam)>;
  void SetInputFilter(InputFilter filter);

  // Queues the message for the target on the loop's thread; false when the target is null.
  bool PostMessage(MessageTarget* target, unsigned message, std::uintptr_t wParam = 0,
                   std::intptr_t lParam = 0);
  // Delivers at once on the calling (loop) thread; from another thread, waits for the loop.
  std::intptr_t SendMessage(MessageTarget* target, unsigned message, std::uintptr_t wParam = 0,
                            std::intptr_t lParam = 0);
  // A target that is destroyed must be forgotten, so that its queued messages are dropped.
  void ForgetTarget(MessageTarget* target);
  // Removes the messages with this number posted to the target and not yet delivered (held ones
  // included); messages sent from other threads, whose senders wait for an answer, stay. Call
  // on the loop's thread. A message whose lParam owns a payload gives it to release (called once
  // per removed message, on the loop's thread, possibly after this returns).
  using PayloadRelease = std::function<void(std::uintptr_t wParam, std::intptr_t lParam)>;
  void DiscardPosted(MessageTarget* target, unsigned message, PayloadRelease release = {});

  using TimerId = unsigned;
  // Repeating timer on the loop's thread; 0 on failure.
  TimerId SetTimer(unsigned intervalMs, std::function<void()> callback);
  void KillTimer(TimerId id);

  // Runs queued events and messages without blocking (message pumping in long operations).
  void PumpMessages();
  // The same, but the program's messages numbered limit or above stay queued for later, in
  // their order (input, painting and timers go on).
  void PumpMessagesBelow(unsigned limit);

  // One step of a wait that leaves the user alone: runs a nested loop for at most maxMs in which
  // timers run and, of the program's numbered messages, only those whose numbers are in deliver
  // are delivered (in their order); user input and every other numbered message stay queued, in
  // their order, for after the wait. Returns early once done (asked after each delivered message)
  // answers true; answers whether any message was delivered. On the loop's thread only; a step
  // started from inside a step runs as well (nesting is the caller's concern).
  // - Messages sent from other threads are delivered whatever their number: their senders wait.
  // - The step's numbers decide also inside an enclosing step or limited pump; a pump run from
  //   inside the step delivers only them. An inner step's deliveries count for the outer step,
  //   which asks its done once the inner step returns.
  // - Held messages stay subject to ForgetTarget and DiscardPosted.
  // - Input events sent or posted to widgets during the step are kept and posted again after it;
  //   the input filter sees them then.
  // - maxMs 0 delivers what is queued now among those numbers (and runs due timers), then returns.
  // - Called from another thread it does nothing and answers false.
  bool WaitStep(unsigned maxMs, std::span<const unsigned> deliver,
                const std::function<bool()>& done = {});

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
