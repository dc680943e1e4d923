/*
 * Drives one editor page: requests it, calls functions of its window.tarvon.cef object and hands
 * on the messages that come back. A plain call is sent and forgotten, while callPageAndWait adds a
 * request id and stays in waitForAnswer until an answer, an exception or the time limit. During
 * the wait pending_ is set, and onEditorMessage puts a matching answer there and other messages in
 * held_. Afterwards the held ones are posted to the host window in their order of arrival, and the
 * ended call is remembered so that a late answer can be recognised.
 */
#include "svgeditor/SvgEditorProxy.h"

#include <utility>

#include "foundation/BridgePayload.h"
#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "fw/ui/Application.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"
#include "svgeditor/BrowserSeam.h"
#include "svgeditor/EditorCreateOptions.h"
#include "svgeditor/EditorWindowMessages.h"
#include "svgeditor/SvgEditorHandler.h"

namespace svg {
namespace {

// Ended waited calls remembered for their late answers.
constexpr std::size_t kFinishedCallsKept = 32;

// The counter is shared by all proxies, so an id such as req-7 belongs to one call of one editor.
// It is not atomic, so requests must be made on one thread.
std::wstring NextRequestId() {
  static unsigned counter = 0;
  return L"req-" + std::to_wstring(++counter);
}

}  // namespace

CSvgEditorProxy::CSvgEditorProxy(CSvgEditorHandler& handler)
    : handler_(handler), commands_(MakeEditorCommandTable()) {}

CSvgEditorProxy::~CSvgEditorProxy() {
  if (page_) page_->Close(true);
}

std::wstring CSvgEditorProxy::quote(const std::wstring& text) { return L"'" + text + L"'"; }

void CSvgEditorProxy::startup(const std::wstring& options) {
  BrowserClient* client = handler_.getBrowserHandler();
  // Only a proxy still in kCreated starts, so a second call, or one after closeBrowser, does
  // nothing.
  if (state_ != kCreated || client == nullptr) return;
  fw::ui::Window* host = handler_.getHostWindow();
  std::vector<std::wstring> features;
  handler_.getEditorFeatures(features);
  const std::wstring complete = MakeEditorCreateOptions(
      options, features, GlobalUtil::GetUserNameExStr(), GlobalUtil::GetComputerNameStr());
  KLOG(Log::kInf, "CSvgEditorProxy::startup", L"Creating editor browser - url: " << kEditorAddress);
  state_ = kBrowserRequested;
  if (!client->CreatePage(host, MakeEditorAddress(complete))) {
    KLOG(Log::kErr, "CSvgEditorProxy::startup", L"The editor page could not be requested");
  }
}

void CSvgEditorProxy::callPage(const std::wstring& name, const std::wstring& argument) {
  if (!page_ || !page_->HasMainFrame()) return;
  // Arguments may carry map keys and user texts: only their length is logged.
  KLOG(Log::kDbg, "CSvgEditorProxy::callPage", name << L" (" << argument.size() << L")");
  page_->RunInMainFrame(L"window.tarvon.cef." + name + L"(" + argument + L");");
}

RasterizerResult CSvgEditorProxy::callPageAndWait(const std::wstring& name,
                                                  const std::wstring& argument,
                                                  const std::wstring& awaited,
                                                  std::unique_ptr<EditorMessage>& answer,
                                                  std::wstring& error, const IdleCallback& idle,
                                                  int timeoutMs, LateAnswer late) {
  // Only one waited call can run at a time, as there is one pending_ slot and one awaited action.
  // A handler that runs during the wait and makes another waited call gets an error at once.
  if (pending_) {
    KLOG(Log::kErr, "CSvgEditorProxy::callPageAndWait",
         L"A waited call of " << name << L" was refused inside the wait for " << awaitedAction_);
    error = EditorResultText(kRasterizerError);
    return kRasterizerError;
  }
  if (!page_ || !page_->HasMainFrame()) {
    error = EditorResultText(kRasterizerError);
    return kRasterizerError;
  }
  const std::wstring requestId = NextRequestId();
  pending_ = std::make_unique<EditorMessage>();
  awaitedAction_ = awaited;
  awaitedRequestId_ = requestId;
  KLOG(Log::kDbg, "CSvgEditorProxy::callPageAndWait",
       name << L" (" << argument.size() << L") awaits " << awaited);
  // An empty argument is sent as undefined so that the request id stays the second parameter, as
  // in name(undefined, 'req-7').
  page_->RunInMainFrame(L"window.tarvon.cef." + name + L"(" +
                        (argument.empty() ? std::wstring(L"undefined") : argument) + L", " +
                        quote(requestId) + L");");
  const RasterizerResult code = waitForAnswer(answer, error, idle, timeoutMs);

  // The held messages are taken out and pending_ is cleared before they are posted; with pending_
  // still set, onEditorMessage would hold them again.
  std::deque<std::unique_ptr<EditorMessage>> held = std::move(held_);
  held_.clear();
  pending_.reset();
  awaitedAction_.clear();
  awaitedRequestId_.clear();
  finished_.push_back(FinishedCall{requestId, awaited, late});
  // The 33rd ended call pushes out the oldest; an answer to a forgotten call is dispatched like
  // any other message.
  if (finished_.size() > kFinishedCallsKept) finished_.pop_front();
  postHeldMessages(std::move(held));
  return code;
}

RasterizerResult CSvgEditorProxy::waitForAnswer(std::unique_ptr<EditorMessage>& answer,
                                                std::wstring& error, const IdleCallback& idle,
                                                int timeoutMs) {
  error.clear();
  if (!pending_) return kRasterizerError;
  static constexpr unsigned kDelivered[] = {fw::ui::msg::kTimer, kEditorMessage};
  fw::ui::Application* app = fw::ui::Application::Instance();
  // An empty message stands for no answer yet, so pending_ must never be null inside the loop.
  const auto answered = [this] { return !pending_->action().empty(); };
  int elapsed = 0;
  RasterizerResult code = kRasterizerPending;
  while (code == kRasterizerPending && elapsed < timeoutMs) {
    if (idle) idle();
    if (app != nullptr) {
      // The rest of what arrived with the answer is taken in the same pass (a later answer wins).
      if (app->WaitStep(kWaitStepMs, kDelivered, answered) && answered())
        (void)app->WaitStep(0, kDelivered);
    }
    // Each pass counts as a full step, whatever time it took. With a limit of zero or less no pass
    // runs and the result is a timeout.
    elapsed += kWaitStepMs;
    const std::wstring action = pending_->action();
    if (!action.empty() && action == awaitedAction_) {
      answer = std::move(pending_);
      // The answer was moved out, so a fresh empty message takes its place for the code that still
      // reads pending_.
      pending_ = std::make_unique<EditorMessage>();
      code = kRasterizerOk;
    } else if (action == L"onException") {
      const JsonValue& value = pending_->valueValue();
      if (value.IsObject()) reportException(value);
      std::wstring raw;
      (void)ParseErrorText(pending_->value(), error, raw);
      // The exception may arrive as an object or as a string that itself holds JSON; the string is
      // parsed once more so that both forms are reported.
      if (value.IsString()) {
        JsonDocument inner;
        if (JsonUtil::Parse(pending_->value(), inner) && inner.IsObject()) reportException(inner);
      }
      code = kRasterizerError;
    }
  }
  if (code == kRasterizerPending) code = kRasterizerTimeout;
  if (code != kRasterizerOk && error.empty()) error = EditorResultText(code);
  return code;
}

bool CSvgEditorProxy::answersWait(const EditorMessage& message) const {
  const std::wstring action = message.action();
  if (action != awaitedAction_ && action != L"onException") return false;
  // A message without a request id is matched by its action alone; one with another call's id is
  // held instead.
  const std::wstring id = message.requestId();
  return id.empty() || id == awaitedRequestId_;
}

// Returns false only for the awaited action of an ended call that did not ask for kDispatch. An
// onException that comes late, or an id not in the list, is still dispatched.
bool CSvgEditorProxy::keepLateAnswer(const EditorMessage& message) {
  const std::wstring id = message.requestId();
  if (id.empty()) return true;
  for (auto call = finished_.begin(); call != finished_.end(); ++call) {
    if (call->requestId != id) continue;
    if (message.action() != call->awaited || call->late == LateAnswer::kDispatch) return true;
    KLOG(Log::kWrn, "CSvgEditorProxy::onEditorMessage",
         L"A late " << call->awaited << L" answer no longer awaited was dropped");
    return false;
  }
  return true;
}

void CSvgEditorProxy::onEditorMessage(std::unique_ptr<EditorMessage> message) {
  if (!message) return;
  if (pending_) {
    if (answersWait(*message))
      pending_ = std::move(message);
    else
      held_.push_back(std::move(message));
    return;
  }
  if (keepLateAnswer(*message)) dispatchEvent(*message);
}

void CSvgEditorProxy::postHeldMessages(std::deque<std::unique_ptr<EditorMessage>> held) {
  // The host window, not the page's parent: the page may have closed during the wait.
  fw::ui::Window* host = held.empty() ? nullptr : handler_.getHostWindow();
  for (std::unique_ptr<EditorMessage>& message : held) {
    if (host == nullptr) {
      KLOG(Log::kWrn, "CSvgEditorProxy::callPageAndWait",
           L"A held " << message->action() << L" message had no host window");
      continue;
    }
    // The posted number carries ownership of the message. If posting fails nobody will receive it,
    // so it is taken back and freed here.
    const std::intptr_t payload = fw::ui::PassOwned(std::move(message));
    if (!host->PostMessage(kEditorMessage, 0, payload))
      (void)fw::ui::TakeOwned<EditorMessage>(payload);
  }
}

void CSvgEditorProxy::resize(fw::ui::Window* parent, int sizeKind) {
  if (!page_ || sizeKind != 0 || parent == nullptr) return;
  const fw::Rect client = parent->ClientRect();
  if (client.right > 0 && client.bottom > 0) page_->Place(client.Width(), client.Height());
}

void CSvgEditorProxy::setFocus(bool focus) {
  if (page_ && page_->IsVisible()) page_->SetFocus(focus);
}

void CSvgEditorProxy::closeBrowser() {
  if (!page_) return;
  // The state stays kClosing after the page is gone, and the cleared page_ makes later calls
  // return early and keeps the destructor from closing it again.
  state_ = kClosing;
  page_->Close(true);
  page_.reset();
}

}  // namespace svg
