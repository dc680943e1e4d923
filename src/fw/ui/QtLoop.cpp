// The event loop of a run with a user interface: a QApplication whose events carry the program's
// numbered messages, Qt timers, and idle calls made whenever a pass over the queue found nothing.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QThread>
#include <QTimerEvent>
#include <algorithm>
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

  void OnMessageEvent(MessageEvent& event);
  void OnTimer(int qtId);
  [[nodiscard]] bool OnInput(unsigned message, std::uintptr_t wParam) {
    return FilterInput(message, wParam);
  }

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

  QApplication app_;
  Receiver receiver_{*this};
  std::atomic<bool> quit_{false};
  std::atomic<int> exitCode_{0};
  bool busy_ = false;
  // Messages at or above the limit wait in held_ while a limited pump runs.
  unsigned holdFrom_ = kNoLimit;
  std::vector<Message> held_;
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
  std::vector<Message> kept;
  for (Message& held : held_) {
    if (IsPosted(held, target, message))
      Discarded(held, release);
    else
      kept.push_back(std::move(held));
  }
  held_.swap(kept);
}

const QtLoop::DiscardMark* QtLoop::DiscardOf(const MessageEvent& event) {
  if (discardUpTo_.empty()) return nullptr;
  // Everything posted before this message has come out, so older marks are spent.
  std::erase_if(discardUpTo_, [&](const auto& mark) { return mark.second.upTo < event.serial; });
  const Message& m = event.message;
  const auto it = discardUpTo_.find({m.target, m.message});
  return it != discardUpTo_.end() && !m.reply ? &it->second : nullptr;
}

void QtLoop::OnMessageEvent(MessageEvent& event) {
  busy_ = true;
  if (const DiscardMark* mark = DiscardOf(event)) {
    Discarded(event.message, mark->release);
    return;
  }
  if (event.message.message >= holdFrom_) {
    held_.push_back(std::move(event.message));
    return;
  }
  Deliver(event.message);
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
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  holdFrom_ = outer;
  if (outer != kNoLimit) return;  // the outermost limited pump gives the held messages back
  std::vector<Message> held;
  held.swap(held_);
  for (Message& message : held) Post(std::move(message));
}

}  // namespace

std::unique_ptr<Loop> MakeQtLoop(int& argc, char** argv) {
  return std::make_unique<QtLoop>(argc, argv);
}

}  // namespace fw::ui::detail
