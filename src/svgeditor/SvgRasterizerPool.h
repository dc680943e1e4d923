// The rasterizer's server: a thread of its own with the pool's sockets, a small pool of
// windowless rasterizer pages, each task handed to a free page as a page call and the pages'
// records turned into replies.
//
// Contract:
//  - start runs the server thread and waits up to 7500 ms for its sockets: 0, 19 with
//    "failed to bind/connect sockets. " and ZeroMQ's text, or 18 when the thread never reports.
//  - The thread then answers the client's handshake ("config", "socketsReady", "ready"), asks
//    the handler for the browser count of pages (at least 2) and serves until "close", which it
//    answers with "closing". A socket error while serving ends it the same orderly way, after a
//    status text naming the error. On leaving, every page is closed (-1).
//  - "close" is honoured at once, also while no page is free; the other requests wait, in their
//    order, until a page is free.
//  - A page is free once it reported "onRasterizerReady"; one task per page. A page is replaced
//    (closed and a new one asked for) after more than browserRequestMax answers, more than 5
//    exceptions or a task older than 60 s, but never while fewer than two pages are online.
//  - Records of a page that is neither busy nor free (replaced, closed, or not yet ready) are
//    reported as a status text and otherwise ignored; a replaced page never gets a task again.
//  - No page online 60 s after serving began: "rasterizerInitFailed", postToMainWindow(32764,
//    18), and from then on requests are read and dropped, except "close".
//  - pushPageRecord may be called from any thread. The destructor ends a thread still running
//    (the program sends "close" before).
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <zmq.hpp>

#include "svgeditor/EditorMessage.h"
#include "svgeditor/RasterizerClock.h"
#include "svgeditor/RasterizerPoolHandler.h"
#include "svgeditor/ThreadStartSignal.h"

namespace svg {

class CSvgRasterizerPool {
 public:
  using PostToMainWindow = std::function<void(unsigned message, int wParam)>;

  static constexpr int kStartTimeoutMs = 7500;
  static constexpr int kHandshakeMs = 30000;
  static constexpr int kStepMs = 50;
  static constexpr int kBrowserInitMs = 60000;
  static constexpr int kTaskTimeoutMs = 60000;
  static constexpr int kCheckIntervalMs = 10000;
  static constexpr unsigned kInitFailedMessage = 32764;

  CSvgRasterizerPool(RasterizerPoolHandler& handler, zmq::context_t& context,
                     std::wstring createOptions, int browserCount, std::string requestEndpoint,
                     std::string replyEndpoint, const RasterizerClock& clock,
                     PostToMainWindow postToMainWindow);
  CSvgRasterizerPool(const CSvgRasterizerPool&) = delete;
  CSvgRasterizerPool& operator=(const CSvgRasterizerPool&) = delete;
  ~CSvgRasterizerPool();

  [[nodiscard]] RasterizerResult start(std::wstring& error);
  void pushPageRecord(std::unique_ptr<EditorMessage> record);
  // The page address of a new rasterizer browser: the create options, UTF-16LE in base64.
  [[nodiscard]] std::wstring pageAddress() const;

  [[nodiscard]] int browserCount() const { return browserCount_; }

 private:
  struct Busy {
    std::wstring requestId;
    RasterizerClock::TimePoint start;
  };

  void serverThread();
  RasterizerResult openSockets(std::wstring& error);
  RasterizerResult handshake();
  void serve();
  void shutDown();

  int processPageRecords();
  void processRecord(EditorMessage& record);
  int processOneRequest(bool& running);
  void heartbeat(RasterizerClock::TimePoint now);
  void checkBrowsers(RasterizerClock::TimePoint loopStart, RasterizerClock::TimePoint now);
  void releaseBrowser(int browser);
  bool replaceBrowser(int browser);
  void removeFromFree(int browser);
  [[nodiscard]] bool isFree(int browser) const;
  [[nodiscard]] int browsersOnline() const;
  void publish(std::wstring_view key, std::wstring_view id, std::wstring_view data,
               std::wstring_view extra);
  void sendStatus(std::wstring_view id, std::wstring_view text);
  void sendVerboseStatus(std::wstring_view id, std::wstring_view text);

  RasterizerPoolHandler& handler_;
  int browserCount_;
  std::string requestEndpoint_;
  std::string replyEndpoint_;
  zmq::context_t& context_;
  const RasterizerClock& clock_;
  PostToMainWindow postToMainWindow_;
  std::optional<zmq::socket_t> requestSocket_;
  std::optional<zmq::socket_t> replySocket_;
  std::deque<int> freeBrowsers_;
  std::map<int, Busy> busyBrowsers_;
  std::map<int, int> requestCounts_;
  std::map<int, int> exceptionCounts_;
  // Browsers replaced or closed: their records are ignored.
  std::set<int> retiredBrowsers_;
  // Requests read while no browser was free, in their order; "close" never waits here.
  std::deque<std::vector<std::wstring>> pending_;
  std::wstring createOptions_;
  std::wstring properties_;
  std::map<int, bool> propertiesSent_;
  ThreadStartSignal startSignal_;
  std::thread thread_;
  std::mutex lock_;
  std::deque<std::unique_ptr<EditorMessage>> records_;
  std::atomic<bool> stop_ = false;
  bool verbose_ = false;
  int heartbeatMs_ = 0;
  int browserRequestMax_ = 50;
  int browserExceptionMax_ = 5;
  RasterizerClock::TimePoint lastHeartbeat_;
  RasterizerClock::TimePoint lastCheck_;
  bool startFailed_ = false;
};

}  // namespace svg
