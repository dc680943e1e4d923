// The event loop of a run with a user interface: a QApplication whose events carry the program's
// numbered messages, Qt timers, idle calls made whenever a pass over the queue found nothing, and
// wait steps (nested Qt loops without user input that hold back the numbers they do not name).
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>
#include <climits>
#include <list>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "fw/ui/LoopCore.h"

namespace fw::ui::detail {
namespace {

const QEvent::Type kMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kCallEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class MessageEvent final : public QEvent {
 public:
  MessageEvent(Message m, std::uint64_t n)
      : QEvent(kMessageEvent), message(std::move(m)), serial(n) {}
  Message message;
  // Order of posting: Qt delivers posted events first in, first out.
  std::uint64_t serial;
};

// Work handed to the loop's thread (timers set or killed from other threads).
class CallEvent final : public QEvent {
 public:
  explicit CallEvent(std::function<void()> f) : QEvent(kCallEvent), call(std::move(f)) {}
  std::function<void()> call;
};

class QtLoop;

class Receiver final : public QObject {
 public:
  explicit Receiver(QtLoop& loop) : loop_(loop) {}
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  QtLoop& loop_;
};

class QtLoop final : public Loop {
 public:
  QtLoop(int& argc, char** argv);
  int Run() override;
  void Quit(int exitCode) override;
  void Post(Message message) override;
  void StartTimer(Application::TimerId id, unsigned intervalMs,
                  std::function<void()> callback) override;
  void StopTimer(Application::TimerId id) override;
  void Pump(unsigned limit) override;
  void Discard(MessageTarget* target, unsigned message,
               Application::PayloadRelease release) override;
  bool WaitStep(unsigned maxMs, std::span<const unsigned> deliver,
                const std::function<bool()>& done) override;
  void Forget(MessageTarget* target) override;

  void OnMessageEvent(MessageEvent& event);
  void OnTimer(int qtId);
  [[nodiscard]] bool OnInput(unsigned message, std::uintptr_t wParam) {
    return FilterInput(message, wParam);
  }
  // Keeps user input that reaches the application during a wait step; true when kept.
  [[nodiscard]] bool HoldInput(QObject* receiver, const QEvent& event);

 private:
  bool OnLoopThread() const { return QThread::currentThread() == app_.thread(); }
  void RunOnLoopThread(std::function<void()> call);
  // Runs what is queued without waiting; true when anything was processed.
  bool ProcessPending();
  // The discard that covers the message (posted before it, same target and number), or null.
  struct DiscardMark {
    std::uint64_t upTo = 0;
    Application::PayloadRelease release;
  };
  const DiscardMark* DiscardOf(const MessageEvent& event);
  struct Step {
    WaitStepState state;
    QEventLoop* loop = nullptr;  // null while a step of no time runs
    Step* outer = nullptr;
  };
  // Whether a message out of Qt's queue goes now: below the pump limit and let through by the
  // running step.
  [[nodiscard]] bool Goes(const Message& m) const {
    return m.message < holdFrom_ && (step_ == nullptr || step_->state.Lets(m));
  }
  // Delivers the held messages that go now, oldest first.
  void DeliverHeld();
  // After a pump or step: the loop that runs next looks at the held messages again.
  void ReleaseLater();
  // After the outermost step: the kept input goes back to Qt's queue.
  void ReleaseInput();

  QApplication app_;
  Receiver receiver_{*this};
  std::atomic<bool> quit_{false};
  std::atomic<int> exitCode_{0};
  bool busy_ = false;
  // Messages at or above the limit wait in held_ while a limited pump runs, and those a wait
  // step does not let through while it runs.
  unsigned holdFrom_ = kNoLimit;
  Step* step_ = nullptr;
  // Messages out of Qt's queue (and out of the target book) not yet delivered, in their order;
  // guarded because a target may be forgotten from another thread.
  std::mutex heldMutex_;
  std::list<Message> held_;
  bool releasePosted_ = false;
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> heldInput_;
  std::mutex postMutex_;
  std::atomic<std::uint64_t> lastSerial_{0};
  // Per target and number: messages posted up to this serial are dropped when they come out.
  std::map<std::pair<MessageTarget*, unsigned>, DiscardMark> discardUpTo_;
  std::unordered_map<Application::TimerId, int> qtIds_;
  std::unordered_map<int, std::pair<Application::TimerId, std::function<void()>>> timers_;
};

bool Receiver::event(QEvent* event) {
  if (event->type() == kMessageEvent) {
    loop_.OnMessageEvent(*static_cast<MessageEvent*>(event));
    return true;
  }
  if (event->type() == kCallEvent) {
    static_cast<CallEvent*>(event)->call();
    return true;
  }
  return QObject::event(event);
}

// The message number of a press: key-down, system-key-down (with Alt), button-down in the client
// area or on the window frame; 0 for anything else.
unsigned PressMessage(const QEvent& event, std::uintptr_t& wParam) {
  switch (event.type()) {
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(event);
      wParam = static_cast<std::uintptr_t>(key.key());
      return key.modifiers().testFlag(Qt::AltModifier) ? 0x104u : 0x100u;
    }
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
      const auto& mouse = static_cast<const QMouseEvent&>(event);
      const bool client = event.type() == QEvent::MouseButtonPress;
      wParam = static_cast<std::uintptr_t>(mouse.button());
      if (mouse.button() == Qt::LeftButton) return client ? 0x201u : 0xA1u;
      if (mouse.button() == Qt::RightButton) return client ? 0x204u : 0xA4u;
      return 0;
    }
    default:
      return 0;
  }
}

// Presses reach a top-level window first and its widgets after; taking them at the window
// counts each press once.
bool Receiver::eventFilter(QObject* watched, QEvent* event) {
  if (loop_.HoldInput(watched, *event)) return true;
  if (watched == nullptr || !watched->isWindowType()) return false;
  std::uintptr_t wParam = 0;
  const unsigned message = PressMessage(*event, wParam);
  return message != 0 && loop_.OnInput(message, wParam);
}

void Receiver::timerEvent(QTimerEvent* event) { loop_.OnTimer(event->timerId()); }

QtLoop::QtLoop(int& argc, char** argv) : app_(argc, argv) {
  // The close handler of the main window decides when the program ends.
  QApplication::setQuitOnLastWindowClosed(false);
  app_.installEventFilter(&receiver_);
}

int QtLoop::Run() {
  long idleCount = 0;
  bool idleWanted = true;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  // A quit request takes effect once the queue holds nothing more to deliver.
  for (;;) {
    if (ProcessPending()) {
      idleCount = 0;
      idleWanted = true;
    } else if (quit_.exchange(false)) {
      break;
    } else if (idleWanted) {
      idleWanted = Idle(idleCount++);
    } else {
      dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
      busy_ = false;
      idleCount = 0;
      idleWanted = true;
    }
  }
  return exitCode_.load();
}

bool QtLoop::ProcessPending() {
  // Objects scheduled for deletion outside any event are deleted here, as a running loop would.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  busy_ = false;
  const bool dispatched =
      QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
  return dispatched || busy_;
}

void QtLoop::Quit(int exitCode) {
  exitCode_ = exitCode;
  quit_ = true;
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(app_.thread()))
    dispatcher->wakeUp();
}

void QtLoop::Post(Message message) {
  // Serials follow the queue's order also when several threads post.
  std::lock_guard lock(postMutex_);
  QCoreApplication::postEvent(&receiver_, new MessageEvent(std::move(message), ++lastSerial_));
}

// Qt's queue cannot be searched, so a discard marks what is queued now and the marked messages
// are dropped as they come out; held messages are removed at once.
void QtLoop::Discard(MessageTarget* target, unsigned message, Application::PayloadRelease release) {
  DiscardMark& mark = discardUpTo_[{target, message}];
  mark.upTo = lastSerial_.load();
  mark.release = release;
  std::list<Message> removed;
  {
    std::lock_guard lock(heldMutex_);
    for (auto it = held_.begin(); it != held_.end();) {
      const auto next = std::next(it);
      if (IsPosted(*it, target, message)) removed.splice(removed.end(), held_, it);
      it = next;
    }
  }
  // Held messages left the target book as they came out of Qt's queue.
  if (release) {
    for (const Message& m : removed) release(m.wParam, m.lParam);
  }
}

// Held messages are out of Qt's queue, so they go at once; the book drops the queued ones.
void QtLoop::Forget(MessageTarget* target) {
  std::list<Message> dropped;  // dies last: waiting senders are answered outside the lock
  std::lock_guard lock(heldMutex_);
  for (auto it = held_.begin(); it != held_.end();) {
    const auto next = std::next(it);
    if (it->target == target) dropped.splice(dropped.end(), held_, it);
    it = next;
  }
  Loop::Forget(target);
}

const QtLoop::DiscardMark* QtLoop::DiscardOf(const MessageEvent& event) {
  if (discardUpTo_.empty()) return nullptr;
  // Everything posted before this message has come out, so older marks are spent.
  std::erase_if(discardUpTo_, [&](const auto& mark) { return mark.second.upTo < event.serial; });
  const Message& m = event.message;
  const auto it = discardUpTo_.find({m.target, m.message});
  return it != discardUpTo_.end() && !m.reply ? &it->second : nullptr;
}

// A message leaves the target book as it comes out of Qt's queue (in the order of posting) and
// joins the held ones, which go first when the rule now lets them through.
void QtLoop::OnMessageEvent(MessageEvent& event) {
  busy_ = true;
  if (const DiscardMark* mark = DiscardOf(event)) {
    Discarded(event.message, mark->release);
    return;
  }
  {
    std::lock_guard lock(heldMutex_);
    if (!Take(event.message)) return;
    held_.push_back(std::move(event.message));
  }
  DeliverHeld();
}

void QtLoop::DeliverHeld() {
  for (;;) {
    std::list<Message> next;
    Step* const step = step_;
    {
      std::lock_guard lock(heldMutex_);
      const auto it =
          std::find_if(held_.begin(), held_.end(), [this](const Message& m) { return Goes(m); });
      if (it == held_.end()) return;
      next.splice(next.end(), held_, it);
    }
    Dispatch(next.front());
    if (step != nullptr && step->state.Delivered() && step->loop != nullptr) step->loop->exit();
  }
}

void QtLoop::ReleaseLater() {
  {
    std::lock_guard lock(heldMutex_);
    if (held_.empty() || releasePosted_) return;
    releasePosted_ = true;
  }
  QCoreApplication::postEvent(&receiver_, new CallEvent([this] {
    busy_ = true;
    {
      std::lock_guard lock(heldMutex_);
      releasePosted_ = false;
    }
    DeliverHeld();
  }));
}

void QtLoop::RunOnLoopThread(std::function<void()> call) {
  if (OnLoopThread())
    call();
  else
    QCoreApplication::postEvent(&receiver_, new CallEvent(std::move(call)));
}

void QtLoop::StartTimer(Application::TimerId id, unsigned intervalMs,
                        std::function<void()> callback) {
  RunOnLoopThread([this, id, intervalMs, callback = std::move(callback)]() mutable {
    const int qtId = receiver_.startTimer(static_cast<int>(intervalMs));
    if (qtId == 0) return;
    qtIds_[id] = qtId;
    timers_[qtId] = {id, std::move(callback)};
  });
}

void QtLoop::StopTimer(Application::TimerId id) {
  RunOnLoopThread([this, id] {
    auto it = qtIds_.find(id);
    if (it == qtIds_.end()) return;
    receiver_.killTimer(it->second);
    timers_.erase(it->second);
    qtIds_.erase(it);
  });
}

void QtLoop::OnTimer(int qtId) {
  busy_ = true;
  auto it = timers_.find(qtId);
  if (it == timers_.end()) return;
  const std::function<void()> callback = it->second.second;
  callback();
}

void QtLoop::Pump(unsigned limit) {
  const unsigned outer = holdFrom_;
  holdFrom_ = std::min(outer, limit);
  // Inside a wait step the user's input stays queued.
  QCoreApplication::processEvents(step_ != nullptr ? QEventLoop::ExcludeUserInputEvents
                                                   : QEventLoop::AllEvents);
  holdFrom_ = outer;
  if (limit < outer) ReleaseLater();
}

// Qt keeps its own user input queued while the nested loop excludes it; input sent or posted to
// objects meanwhile is kept here (the application's filter sees it before anyone else does).
bool QtLoop::HoldInput(QObject* receiver, const QEvent& event) {
  if (step_ == nullptr || receiver == nullptr) return false;
  switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
      heldInput_.emplace_back(receiver, std::unique_ptr<QEvent>(event.clone()));
      return true;
    default:
      return false;
  }
}

void QtLoop::ReleaseInput() {
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> input;
  input.swap(heldInput_);
  for (auto& [receiver, event] : input) {
    if (receiver) QCoreApplication::postEvent(receiver, event.release());
  }
}

// The step's rule replaces an enclosing pump limit or step while it runs. Program messages it
// does not let through are held (as they come out of Qt's queue, so their order stays), its
// own numbers go; the nested loop ends on time or once done answers true, and what comes out
// of the queue in the same pass after that is held as well.
bool QtLoop::WaitStep(unsigned maxMs, std::span<const unsigned> deliver,
                      const std::function<bool()>& done) {
  Step step;
  step.state.deliver = deliver;
  step.state.done = &done;
  step.outer = step_;
  const unsigned limit = holdFrom_;
  holdFrom_ = kNoLimit;
  step_ = &step;
  DeliverHeld();  // held messages of these numbers come first
  // Qt's dispatcher sends posted events again only once woken, so a step started from a posted
  // event's handler would not see what was queued behind that event.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
    dispatcher->wakeUp();
  if (!step.state.over) {
    if (maxMs == 0) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } else {
      QEventLoop loop;
      QTimer timeout;
      timeout.setSingleShot(true);
      timeout.setTimerType(Qt::PreciseTimer);
      QObject::connect(&timeout, &QTimer::timeout, &loop, [&step, &loop] {
        step.state.over = true;
        loop.exit();
      });
      step.loop = &loop;
      timeout.start(static_cast<int>(std::min<unsigned>(maxMs, INT_MAX)));
      loop.exec(QEventLoop::ExcludeUserInputEvents);
      step.loop = nullptr;
    }
  }
  step_ = step.outer;
  holdFrom_ = limit;
  ReleaseLater();
  if (step_ == nullptr) {
    ReleaseInput();
  } else if (step.state.delivered && step_->state.Delivered() && step_->loop != nullptr) {
    step_->loop->exit();
  }
  return step.state.delivered;
}

}  // namespace

std::unique_ptr<Loop> MakeQtLoop(int& argc, char** argv) {
  return std::make_unique<QtLoop>(argc, argv);
}

}  // namespace fw::ui::detail
