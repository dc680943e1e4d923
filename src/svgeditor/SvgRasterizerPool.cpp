/*
 * Runs a server thread that opens two ZeroMQ sockets, shakes hands with the client and then loops
 * until a close request or stop_. Page records enter through a queue guarded by lock_; the
 * sockets, page lists and counters are used on the server thread without a lock, so other threads
 * must not touch them. A page moves from free to busy when processOneRequest hands it a task, and
 * back, or into retirement, when processRecord sees its answer. Each turn handles records before
 * requests, so a page just freed can take a waiting request in the same turn.
 */
#include "SvgRasterizerPool.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "foundation/BridgePayload.h"
#include "foundation/JsonUtil.h"
#include "fw/core/Text.h"
#include "svgeditor/RasterizerWire.h"

namespace svg {
namespace {

using std::chrono::milliseconds;

bool Older(RasterizerClock::TimePoint from, RasterizerClock::TimePoint now, int ms) {
  return now - from > milliseconds(ms);
}

}  // namespace

// The count is raised to 2 because replaceBrowser refuses to act with fewer than two pages online.
// lastHeartbeat_ starts a day in the past, so the first heartbeat is due at once for any interval
// shorter than that.
CSvgRasterizerPool::CSvgRasterizerPool(RasterizerPoolHandler& handler, zmq::context_t& context,
                                       std::wstring createOptions, int browserCount,
                                       std::string requestEndpoint, std::string replyEndpoint,
                                       const RasterizerClock& clock,
                                       PostToMainWindow postToMainWindow)
    : handler_(handler),
      browserCount_(std::max(browserCount, 2)),
      requestEndpoint_(std::move(requestEndpoint)),
      replyEndpoint_(std::move(replyEndpoint)),
      context_(context),
      clock_(clock),
      postToMainWindow_(std::move(postToMainWindow)),
      createOptions_(std::move(createOptions)),
      lastHeartbeat_(clock.now() - std::chrono::hours(24)),
      lastCheck_(clock.now()) {}

CSvgRasterizerPool::~CSvgRasterizerPool() {
  // handshake and serve poll stop_, so the thread leaves by itself. The join has to finish before
  // the members go, since the thread uses them and destroying a joinable std::thread ends the
  // program.
  stop_ = true;
  if (thread_.joinable()) {
    thread_.join();
  }
}

RasterizerResult CSvgRasterizerPool::start(std::wstring& error) {
  return startSignal_.startThread([this] { serverThread(); }, kStartTimeoutMs, thread_, error);
}

// Null is dropped here because processPageRecords dereferences whatever it takes from the queue.
void CSvgRasterizerPool::pushPageRecord(std::unique_ptr<EditorMessage> record) {
  if (!record) {
    return;
  }
  const std::lock_guard guard(lock_);
  records_.push_back(std::move(record));
}

std::wstring CSvgRasterizerPool::pageAddress() const {
  std::wstring encoded;
  static_cast<void>(Base64EncodeUtf16(createOptions_, encoded));
  return L"embrix-web://localhost/rasterizer.html?c=" + encoded;
}

// The sockets are created, used and closed on this one thread, because ZeroMQ sockets must not be
// shared freely between threads. shutDown runs on every path, also after a failed open.
void CSvgRasterizerPool::serverThread() {
  std::wstring error;
  RasterizerResult code = openSockets(error);
  if (code == kRasterizerOk) {
    // Success is signalled before the handshake, so start can return and leave its caller free to
    // run the client's side of it.
    startSignal_.signalStarted();
    code = handshake();
  } else {
    startSignal_.signalFailed(code, error);
  }
  if (code == kRasterizerOk) {
    for (int i = 0; i < browserCount_; ++i) {
      handler_.createRasterizerBrowser();
    }
    // Waiting for the client may have taken long; restarting the interval here keeps the first
    // "waiting" text a full 10 s away.
    lastCheck_ = clock_.now();
    serve();
  }
  shutDown();
}

RasterizerResult CSvgRasterizerPool::openSockets(std::wstring& error) {
  try {
    requestSocket_.emplace(context_, zmq::socket_type::sub);
    replySocket_.emplace(context_, zmq::socket_type::pub);
    // Linger limits how long a closed socket holds unsent messages, which would otherwise delay
    // the end of the context.
    requestSocket_->set(zmq::sockopt::linger, kRasterizerLingerMs);
    replySocket_->set(zmq::sockopt::linger, kRasterizerLingerMs);
    requestSocket_->connect(requestEndpoint_);
    replySocket_->bind(replyEndpoint_);
    // A SUB socket delivers nothing until it has a subscription.
    requestSocket_->set(zmq::sockopt::subscribe, "");
  } catch (const zmq::error_t& failure) {
    error = L"failed to bind/connect sockets. " + fw::Utf8ToWide(failure.what());
    return 19;
  }
  return kRasterizerOk;
}

RasterizerResult CSvgRasterizerPool::handshake() {
  std::vector<std::wstring> frames;
  bool received = false;
  // Time is counted in steps, not read from the clock: 30000 / 50 gives at most 600 rounds, and
  // stop_ is seen within about one step.
  for (int waited = 0; waited < kHandshakeMs && !stop_; waited += kStepMs) {
    if (ReceiveFrames(*requestSocket_, frames, 3)) {
      received = true;
      break;
    }
    std::this_thread::sleep_for(milliseconds(kStepMs));
  }
  // received is tested first, as frames may still be empty. The first message must be "config";
  // anything else ends the handshake.
  if (!received || frames[0] != L"config") {
    return kRasterizerTimeout;
  }
  JsonDocument config;
  if (JsonUtil::Parse(frames[2], config)) {
    heartbeatMs_ = JsonUtil::GetInt(config, L"heartbeatMs", 0);
    verbose_ = JsonUtil::GetBool(config, L"verbose", false);
    // The current value serves as fallback, so the limit stays at 50 when the client does not name
    // one.
    browserRequestMax_ = JsonUtil::GetInt(config, L"browserRequestMax", browserRequestMax_);
  }
  // A PUB socket drops what it sends before the subscriber is connected, so "socketsReady" is
  // repeated until "ready" arrives. Each round reads one message, and surplus copies of "config"
  // are skipped that way.
  for (int waited = 0; waited < kHandshakeMs && !stop_; waited += kStepMs) {
    publish(L"socketsReady", L"", L"", L"");
    std::this_thread::sleep_for(milliseconds(kStepMs));
    if (ReceiveFrames(*requestSocket_, frames, 3) && frames[0] == L"ready") {
      sendStatus(L"", L"Server request socket online: " + fw::Utf8ToWide(requestEndpoint_));
      sendStatus(L"", L"Server reply socket online: " + fw::Utf8ToWide(replyEndpoint_));
      if (verbose_) {
        sendStatus(L"", L"Server log mode verbose");
      }
      sendStatus(L"", L"Rasterizer render tasks requested: " + std::to_wstring(browserCount_));
      return kRasterizerOk;
    }
  }
  return kRasterizerTimeout;
}

void CSvgRasterizerPool::serve() {
  try {
    const auto loopStart = clock_.now();
    bool running = true;
    bool heartbeats = false;
    while (running && !stop_) {
      // Latched: once a page has been free, heartbeats go on even while all pages are busy.
      heartbeats = heartbeats || !freeBrowsers_.empty();
      const int records = processPageRecords();
      const int requests = processOneRequest(running);
      if (!running) {
        break;
      }
      const auto now = clock_.now();
      if (heartbeats) {
        heartbeat(now);
      }
      checkBrowsers(loopStart, now);
      // The loop sleeps only when idle. A turn that brought a picture or took a request goes
      // straight on, which keeps a queue of tasks moving.
      if (records == 0 && requests == 0) {
        std::this_thread::sleep_for(milliseconds(kStepMs));
      }
    }
    publish(L"closing", L"", L"", L"");
  } catch (const zmq::error_t& failure) {
    // The sockets may still carry the news; if not, the client's waits end by their time-outs.
    try {
      sendStatus(L"", L"Rasterizer server socket error: " + fw::Utf8ToWide(failure.what()));
      publish(L"closing", L"", L"", L"");
    } catch (const zmq::error_t&) {
    }
  }
}

void CSvgRasterizerPool::shutDown() {
  requestSocket_.reset();
  replySocket_.reset();
  handler_.closeRasterizerBrowser(-1);
  busyBrowsers_.clear();
  freeBrowsers_.clear();
  requestCounts_.clear();
  exceptionCounts_.clear();
}

// Empties the queue but counts only picture answers, so a turn that saw nothing but status or log
// records may still sleep.
int CSvgRasterizerPool::processPageRecords() {
  int answers = 0;
  for (;;) {
    std::unique_ptr<EditorMessage> record;
    {
      // The lock covers just the removal. Publishing and handler calls happen outside it, so
      // pushPageRecord is not held up by them.
      const std::lock_guard guard(lock_);
      if (records_.empty()) {
        break;
      }
      record = std::move(records_.front());
      records_.pop_front();
    }
    const std::wstring action = record->action();
    processRecord(*record);
    if (action == L"diagramImage" || action == L"diagramSvg") {
      ++answers;
    }
  }
  return answers;
}

void CSvgRasterizerPool::processRecord(EditorMessage& record) {
  const int browser = record.browserId();
  const std::wstring action = record.action();
  const bool ready = action == L"onRasterizerReady";
  // A new page is in neither list until its first "onRasterizerReady", so that action alone may
  // come from an unknown page. A retired page is refused even then.
  const bool inService = isFree(browser) || busyBrowsers_.contains(browser);
  if (retiredBrowsers_.contains(browser) || (!ready && !inService)) {
    sendStatus(L"", L"Ignoring \"" + action + L"\" of browser " + std::to_wstring(browser) +
                        L", which is out of service");
    return;
  }
  if (ready) {
    releaseBrowser(browser);
    const std::wstring text = L"Rasterizer browser " + std::to_wstring(browser) + L" is online";
    sendVerboseStatus(L"", text);
    publish(L"rasterizerReady", L"", text, L"");
  } else if (action == L"status") {
    sendStatus(L"", record.value());
  } else if (action == L"diagramImage") {
    // The count is raised before releaseBrowser compares it: with a limit of 50 the 51st answer
    // has the page replaced.
    ++requestCounts_[browser];
    releaseBrowser(browser);
    publish(L"diagramImage", record.requestId(), record.valueText(),
            JsonUtil::ToString(record.argumentValue()));
  } else if (action == L"diagramSvg") {
    ++requestCounts_[browser];
    releaseBrowser(browser);
    publish(L"diagramSvg", record.requestId(), record.valueText(), L"");
  } else if (record.argument() == L"logOnly") {
    sendStatus(L"", JsonUtil::ToString(record.valueValue()));
  } else {
    std::wstring id = record.requestId();
    if (id.empty()) {
      // An exception without an id takes that of the page's current task, so the client can match
      // it to its request. This must come before releaseBrowser, which erases the busy entry.
      const auto busy = busyBrowsers_.find(browser);
      if (busy != busyBrowsers_.end()) {
        id = busy->second.requestId;
      }
    }
    publish(L"exception", id, JsonUtil::ToString(record.valueValue()), L"");
    ++exceptionCounts_[browser];
    releaseBrowser(browser);
  }
}

int CSvgRasterizerPool::processOneRequest(bool& running) {
  std::vector<std::wstring> frames;
  const bool received = ReceiveFrames(*requestSocket_, frames, 3);
  // Tested before anything is queued, so "close" overtakes all waiting requests.
  if (received && frames[0] == L"close") {
    sendVerboseStatus(frames[1], L"close request received");
    running = false;
    return 1;
  }
  // After a failed start with no page free, waiting requests are discarded instead of piling up.
  if (freeBrowsers_.empty() && startFailed_) {
    pending_.clear();
    return received ? 1 : 0;
  }
  if (received) {
    pending_.push_back(std::move(frames));
  }
  if (freeBrowsers_.empty() || pending_.empty()) {
    return received ? 1 : 0;
  }
  // Moved out of the queue as a whole, so key and id remain valid after pop_front.
  const std::vector<std::wstring> request = std::move(pending_.front());
  pending_.pop_front();
  const std::wstring& key = request[0];
  const std::wstring& id = request[1];
  if (key == L"ready") {
    sendVerboseStatus(id, L"ready request received");
    return received ? 1 : 0;
  }
  if (key == L"diagramLoadStore" || key == L"diagramRunTasks" || key == L"diagramRasterize") {
    // Builds the two arguments of the page call: id a1 with data {"x":1} becomes 'a1', {"x":1}.
    const std::wstring argument = L"'" + id + L"', " + request[2];
    const int browser = freeBrowsers_.front();
    freeBrowsers_.pop_front();
    busyBrowsers_[browser] = Busy{id, clock_.now()};
    // Properties go to a page just before its first task after they were set, and once only. A new
    // "setProperties" clears the marks, so each page gets the new text before its next task.
    if (!properties_.empty() && !propertiesSent_[browser]) {
      handler_.executeRasterizerScript(browser, L"setProperties", properties_);
      propertiesSent_[browser] = true;
    }
    handler_.executeRasterizerScript(browser, key, argument);
  } else if (key == L"setProperties") {
    properties_ = request[2];
    propertiesSent_.clear();
  }
  return 1;
}

void CSvgRasterizerPool::heartbeat(RasterizerClock::TimePoint now) {
  if (heartbeatMs_ > 0 && Older(lastHeartbeat_, now, heartbeatMs_)) {
    publish(L"heartbeat", L"", L"", L"");
    lastHeartbeat_ = now;
  }
}

void CSvgRasterizerPool::checkBrowsers(RasterizerClock::TimePoint loopStart,
                                       RasterizerClock::TimePoint now) {
  // replaceBrowser leaves at least one page online, so zero means that no page has reported ready
  // yet.
  if (browsersOnline() == 0) {
    if (startFailed_) {
      return;
    }
    if (Older(loopStart, now, kBrowserInitMs)) {
      publish(L"rasterizerInitFailed", L"", L"browser init failed", L"");
      if (postToMainWindow_) {
        postToMainWindow_(kInitFailedMessage, kRasterizerTimeout);
      }
      // Makes the failure message and the post to the main window happen once.
      startFailed_ = true;
    } else if (Older(lastCheck_, now, kCheckIntervalMs)) {
      sendVerboseStatus(L"", L"Server waiting for rasterizer browser(s) to come online");
      lastCheck_ = now;
    }
    return;
  }
  if (busyBrowsers_.empty() || !Older(lastCheck_, now, kCheckIntervalMs)) {
    return;
  }
  lastCheck_ = now;
  // Collected first because replaceBrowser erases from busyBrowsers_, which would invalidate the
  // loop's iterator. If both of two online pages hang, the first is replaced and the second stays
  // busy until a later check finds another page online.
  std::vector<int> hung;
  for (const auto& [browser, busy] : busyBrowsers_) {
    if (Older(busy.start, now, kTaskTimeoutMs)) {
      hung.push_back(browser);
    }
  }
  for (const int browser : hung) {
    if (replaceBrowser(browser)) {
      sendStatus(L"", L"Replacing browser " + std::to_wstring(browser) + L" due to timeout");
    }
  }
}

void CSvgRasterizerPool::releaseBrowser(int browser) {
  // Copied because replaceBrowser erases the counters that the status texts still quote.
  const int requests = requestCounts_[browser];
  const int exceptions = exceptionCounts_[browser];
  const std::wstring number = std::to_wstring(browser);
  // The replacement happens inside the condition. When it is refused, the page falls through to
  // the last branch and goes on working despite its count.
  if (browserRequestMax_ < requests && replaceBrowser(browser)) {
    sendVerboseStatus(L"", L"Replacing browser " + number + L". Request count (" +
                               std::to_wstring(requests) + L") exceeds threshhold (" +
                               std::to_wstring(browserRequestMax_) + L").");
  } else if (browserExceptionMax_ < exceptions && replaceBrowser(browser)) {
    sendVerboseStatus(L"", L"Replacing browser " + number + L". Exception count (" +
                               std::to_wstring(exceptions) + L") exceeds threshhold (" +
                               std::to_wstring(browserExceptionMax_) + L").");
  } else {
    // Removing first keeps a page in the list once. A page that reports while already free would
    // otherwise be listed twice and given two tasks.
    removeFromFree(browser);
    freeBrowsers_.push_back(browser);
  }
  busyBrowsers_.erase(browser);
}

// The count includes the page itself, so one other page remains. Retired ids are kept for the
// pool's lifetime, so the handler must give each new page an id not used before.
bool CSvgRasterizerPool::replaceBrowser(int browser) {
  if (browsersOnline() < 2) {
    return false;
  }
  busyBrowsers_.erase(browser);
  removeFromFree(browser);
  requestCounts_.erase(browser);
  exceptionCounts_.erase(browser);
  propertiesSent_.erase(browser);
  retiredBrowsers_.insert(browser);
  handler_.closeRasterizerBrowser(browser);
  handler_.createRasterizerBrowser();
  return true;
}

void CSvgRasterizerPool::removeFromFree(int browser) { std::erase(freeBrowsers_, browser); }

bool CSvgRasterizerPool::isFree(int browser) const {
  return std::find(freeBrowsers_.begin(), freeBrowsers_.end(), browser) != freeBrowsers_.end();
}

// Pages asked for but not yet ready do not count.
int CSvgRasterizerPool::browsersOnline() const {
  return static_cast<int>(freeBrowsers_.size() + busyBrowsers_.size());
}

// Sends the four frames that the proxy reads for each reply. It needs an open reply socket, so it
// may be called only between openSockets and shutDown.
void CSvgRasterizerPool::publish(std::wstring_view key, std::wstring_view id,
                                 std::wstring_view data, std::wstring_view extra) {
  SendFrames(*replySocket_, {key, id, data, extra});
}

void CSvgRasterizerPool::sendStatus(std::wstring_view id, std::wstring_view text) {
  publish(L"status", id, text, L"");
}

void CSvgRasterizerPool::sendVerboseStatus(std::wstring_view id, std::wstring_view text) {
  if (verbose_) {
    sendStatus(id, text);
  }
}

}  // namespace svg
