// SIGTERM through a self-pipe: the signal handler writes one byte, a watcher thread posts the
// request to the event loop. At logout the session manager's "die" reaches Qt's application as
// a Quit event (after its save request, which may still cancel the logout); an event filter takes
// it before Qt closes the windows on its own and posts the request the same way. The program runs
// no QCoreApplication::exec, so Qt's aboutToQuit never comes.
#include "fw/ui/TerminationRequests.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <memory>
#include <thread>

#include "fw/core/Diagnostics.h"
#include "fw/ui/Application.h"
#include "fw/ui/WindowMessages.h"

namespace fw::ui {
namespace {

constexpr char kSignalByte = 'T';
constexpr char kStopByte = 'S';

std::atomic<int> g_pipeWrite{-1};  // read by the signal handler
static_assert(std::atomic<int>::is_always_lock_free);

void OnSignal(int) {
  const int saved = errno;
  if (const int fd = g_pipeWrite.load(); fd >= 0) (void)!::write(fd, &kSignalByte, 1);
  errno = saved;
}

class Target final : public MessageTarget {
 public:
  explicit Target(TerminationRequests::Handler h) : handler(std::move(h)) {}
  std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) override {
    if (message == msg::kTerminate && handler)
      handler(static_cast<TerminationRequests::Source>(wParam));
    return 0;
  }
  TerminationRequests::Handler handler;
};

class QuitFilter final : public QObject {
 public:
  explicit QuitFilter(Target& target) : target_(target) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) return false;
    if (Application* application = Application::Instance())
      application->PostMessage(&target_, msg::kTerminate,
                               static_cast<std::uintptr_t>(TerminationRequests::Source::kSession));
    return true;  // the program's exit path decides, not Qt's
  }

 private:
  Target& target_;
};

struct State {
  int pipe[2] = {-1, -1};
  struct sigaction previous {};
  std::unique_ptr<Target> target;
  std::unique_ptr<QuitFilter> filter;
  std::thread watcher;
};

std::unique_ptr<State> g_state;

void Watch(int fd, Target* target) {
  for (;;) {
    char byte = 0;
    const ssize_t n = ::read(fd, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || byte == kStopByte) return;
    if (Application* application = Application::Instance())
      application->PostMessage(target, msg::kTerminate,
                               static_cast<std::uintptr_t>(TerminationRequests::Source::kSignal));
  }
}

}  // namespace

void TerminationRequests::Install(Handler handler) {
  Remove();
  auto state = std::make_unique<State>();
  if (::pipe2(state->pipe, O_CLOEXEC) != 0) {
    Diagnostics::Write(Diagnostics::kError, "TerminationRequests::Install", __FILE__, __LINE__,
                       L"No pipe for SIGTERM: errno " + std::to_wstring(errno));
    return;
  }
  state->target = std::make_unique<Target>(std::move(handler));
  state->watcher = std::thread(Watch, state->pipe[0], state->target.get());
  g_pipeWrite = state->pipe[1];
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, &state->previous);
  if (QCoreApplication* app = QCoreApplication::instance()) {
    state->filter = std::make_unique<QuitFilter>(*state->target);
    app->installEventFilter(state->filter.get());
  }
  g_state = std::move(state);
}

void TerminationRequests::Remove() {
  if (!g_state) return;
  std::unique_ptr<State> state = std::move(g_state);
  ::sigaction(SIGTERM, &state->previous, nullptr);
  g_pipeWrite = -1;
  (void)!::write(state->pipe[1], &kStopByte, 1);
  state->watcher.join();
  ::close(state->pipe[0]);
  ::close(state->pipe[1]);
  if (state->filter) {
    if (QCoreApplication* app = QCoreApplication::instance())
      app->removeEventFilter(state->filter.get());
  }
  if (Application* application = Application::Instance())
    application->ForgetTarget(state->target.get());
}

const char* TerminationRequests::Describe(Source source) {
  return source == Source::kSignal ? "SIGTERM" : "the session manager";
}

}  // namespace fw::ui
