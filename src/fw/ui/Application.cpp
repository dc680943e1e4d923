// The application object: picks the Qt or the batch event loop and routes messages and timers.
#include "fw/ui/Application.h"

#include <algorithm>
#include <thread>

#include "fw/ui/LoopCore.h"

namespace fw::ui {
namespace {

// The platform never fires timers faster than this.
constexpr unsigned kMinTimerIntervalMs = 10;

std::atomic<Application*> g_instance{nullptr};

}  // namespace

struct Application::Impl {
  bool withUi = false;
  // The thread that constructed the application. SendMessage and WaitStep compare the caller with
  // it, so the object must be made on the thread that later calls Run.
  std::thread::id loopThread;
  std::unique_ptr<detail::Loop> loop;
  // Incremented before use, so the first timer gets 1 and 0 stays free as the failure answer of
  // SetTimer.
  std::atomic<TimerId> lastTimer{0};
};

Application::Application(int& argc, char** argv, bool withUi) : impl_(std::make_unique<Impl>()) {
  impl_->withUi = withUi;
  impl_->loopThread = std::this_thread::get_id();
  impl_->loop = withUi ? detail::MakeQtLoop(argc, argv) : detail::MakeBatchLoop();
  g_instance = this;
}

Application::~Application() {
  Application* self = this;
  // Clears the global pointer only while it still names this object; a newer application that has
  // registered itself stays registered.
  g_instance.compare_exchange_strong(self, nullptr);
}

Application* Application::Instance() { return g_instance.load(); }

bool Application::HasUi() const { return impl_->withUi; }

int Application::Run() { return impl_->loop->Run(); }

void Application::Quit(int exitCode) { impl_->loop->Quit(exitCode); }

void Application::SetIdleHandler(IdleHandler handler) {
  impl_->loop->SetIdleHandler(std::move(handler));
}

void Application::SetInputFilter(InputFilter filter) {
  impl_->loop->SetInputFilter(std::move(filter));
}

bool Application::PostMessage(MessageTarget* target, unsigned message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
  if (target == nullptr) return false;
  // Told to the loop before Post, because the loop's thread may take and deliver the message as
  // soon as it is in the queue.
  impl_->loop->Queued(target);
  impl_->loop->Post(detail::Message(target, message, wParam, lParam));
  return true;
}

std::intptr_t Application::SendMessage(MessageTarget* target, unsigned message,
                                       std::uintptr_t wParam, std::intptr_t lParam) {
  if (target == nullptr) return 0;
  // The loop's own thread calls the target directly: were it to queue the message and wait, nobody
  // would be left to deliver it. The direct call also overtakes messages already posted.
  if (std::this_thread::get_id() == impl_->loopThread)
    return target->OnMessage(message, wParam, lParam);
  // Shared by the queued message and the waiting sender, so it lives until both have let go. The
  // sender blocks in Wait and therefore must not hold anything the handler needs.
  auto reply = std::make_shared<detail::Reply>();
  impl_->loop->Queued(target);
  impl_->loop->Post(detail::Message(target, message, wParam, lParam, reply));
  return reply->Wait();
}

void Application::ForgetTarget(MessageTarget* target) { impl_->loop->Forget(target); }

void Application::DiscardPosted(MessageTarget* target, unsigned message, PayloadRelease release) {
  if (target != nullptr) impl_->loop->Discard(target, message, std::move(release));
}

Application::TimerId Application::SetTimer(unsigned intervalMs, std::function<void()> callback) {
  if (!callback) return 0;
  const TimerId id = ++impl_->lastTimer;
  // Shorter intervals are raised to the minimum: 0 or 5 becomes 10, while 25 stays 25.
  impl_->loop->StartTimer(id, std::max(intervalMs, kMinTimerIntervalMs), std::move(callback));
  return id;
}

void Application::KillTimer(TimerId id) { impl_->loop->StopTimer(id); }

void Application::PumpMessages() { impl_->loop->Pump(detail::kNoLimit); }

void Application::PumpMessagesBelow(unsigned limit) { impl_->loop->Pump(limit); }

bool Application::WaitStep(unsigned maxMs, std::span<const unsigned> deliver,
                           const std::function<bool()>& done) {
  if (std::this_thread::get_id() != impl_->loopThread) return false;
  return impl_->loop->WaitStep(maxMs, deliver, done);
}

}  // namespace fw::ui
