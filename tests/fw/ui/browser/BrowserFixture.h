// Test helper of the browser tests: the runtime started on Qt's offscreen platform with a test
// site served by a resource provider, an observer that records what its page tells it, and a
// loopback HTTP server that counts the connections it gets.
#pragma once

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fw/core/Diagnostics.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/Window.h"
#include "fw/ui/browser/BrowserPage.h"
#include "fw/ui/browser/BrowserRuntime.h"
#include "fw/ui/browser/PageObserver.h"

namespace test {

using namespace fw::ui::browser;

// A script every test page loads: report(text) sends a query the observer records.
inline constexpr const char* kSiteScript = R"JS(
function report(text) {
  window.cefQuery({request: String(text), onSuccess: function () {}, onFailure: function () {}});
}
document.addEventListener("keydown", function (e) {
  report("keydown:" + e.key);
  if (e.key === "b") e.preventDefault();
});
window.addEventListener("document_state", function (e) {
  report("state:" + JSON.stringify(e.detail));
});
)JS";

inline constexpr const char* kSitePage = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>test</title><script src="site.js"></script></head>
<body><input id="field"><button id="button">b</button><p>text</p></body></html>)HTML";

// Records the events of one page; queries are answered by `answer` (default: success, empty).
class Recorder : public PageObserver {
 public:
  struct Query {
    QuerySource from;
    std::wstring request;
  };

  void OnCreated(BrowserPage& page) override { Add("created", page); }
  void OnLoadFinished(BrowserPage& page, const std::wstring& address) override {
    Add("finished", page);
    finished.push_back(address);
  }
  void OnLoadFailed(BrowserPage& page, const std::wstring& address, int code,
                    const std::wstring& text) override {
    Add("failed", page);
    failed.push_back(address);
    failedCodes.push_back(code);
    failedTexts.push_back(text);
  }
  bool OnKeyBeforePage(BrowserPage& page, const PageKey& key) override {
    Add("before", page);
    before.push_back(key);
    return claim && claim(key);
  }
  void OnKeyAfterPage(BrowserPage& page, const PageKey& key) override {
    Add("after", page);
    after.push_back(key);
  }
  void OnMousePress(BrowserPage& page, const PageMouse& mouse) override {
    Add("mouse", page);
    mice.push_back(mouse);
  }
  void OnDragEntered(BrowserPage& page, const std::vector<std::wstring>& paths) override {
    Add("drag", page);
    dragged = paths;
  }
  void OnFocusedNodeChanged(BrowserPage& page, const std::wstring& tag, bool editable) override {
    Add("focus", page);
    focus.emplace_back(tag, editable);
  }
  void OnPrintRequested(BrowserPage& page) override { Add("print", page); }
  void OnClosed(BrowserPage& page) override {
    Add("closed", page);
    closedHadFrame = page.HasMainFrame();
  }
  void OnQuery(BrowserPage& page, const QuerySource& from, const std::wstring& request,
               QueryReply reply) override {
    Add("query", page);
    queries.push_back({from, request});
    if (answer)
      answer(request, reply);
    else
      reply.Success(L"");
  }

  // The requests received so far, in order.
  std::vector<std::wstring> Requests() const {
    std::vector<std::wstring> out;
    for (const auto& q : queries) out.push_back(q.request);
    return out;
  }
  bool HasRequest(const std::wstring& request) const {
    for (const auto& q : queries)
      if (q.request == request) return true;
    return false;
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }

  std::vector<std::string> events;
  std::vector<int> pageIds;
  std::vector<std::wstring> finished, failed, failedTexts;
  std::vector<int> failedCodes;
  std::vector<PageKey> before, after;
  std::vector<PageMouse> mice;
  std::vector<std::wstring> dragged;
  std::vector<std::pair<std::wstring, bool>> focus;
  std::vector<Query> queries;
  bool closedHadFrame = true;
  std::function<bool(const PageKey&)> claim;
  std::function<void(const std::wstring&, QueryReply&)> answer;

 private:
  void Add(const char* event, BrowserPage& page) {
    events.emplace_back(event);
    pageIds.push_back(page.Id());
  }
};

// A loopback HTTP server that only counts its connections (and answers each with a page).
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connections_;
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 2\r\n"
            "Access-Control-Allow-Origin: *\r\nConnection: close\r\n\r\nok");
        socket->disconnectFromHost();
      }
    });
  }
  [[nodiscard]] std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
  }
  [[nodiscard]] int Connections() const { return connections_; }

 private:
  QTcpServer server_;
  int connections_ = 0;
};

// Runs the event loop until done() or the time is up. Unlike QTest::qWaitFor it never sleeps
// between passes: the browser's resource requests and their reads each need a pass of this
// thread, and a sleep per pass made a page of many modules take seconds to load.
inline bool WaitFor(const std::function<bool()>& done, int ms = 8000) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer clock;
  clock.start();
  bool met = false;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) {
      met = true;
      loop.quit();
    } else if (clock.hasExpired(ms)) {
      loop.quit();
    }
  });
  poll.start(2);
  loop.exec();
  return met || done();
}

// The runtime started for one test (each test runs in a process of its own).
class BrowserTest : public ::testing::Test {
 protected:
  static inline const std::wstring kRoot = L"embrix-web://localhost/";

  void SetUp() override {
    // The tests of native windows name their platform (xcb on a virtual X server).
    const char* platform = std::getenv("BROWSER_TEST_PLATFORM");
    setenv("QT_QPA_PLATFORM", platform != nullptr ? platform : "offscreen", 1);
    // Chromium's sandbox refuses to run as root; only this test process turns it off.
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    fw::Diagnostics::SetSink(
        [this](int, std::string_view scope, const char*, int, std::wstring_view text) {
          if (scope == "browser") log.emplace_back(text);
        });
    ASSERT_TRUE(BrowserRuntime::PrepareProcess());
    static int argc = 1;
    static char name[] = "browser_test";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<fw::ui::Application>(argc, argv, true);
    site["/site.js"] = {"text/javascript", kSiteScript};
    site["/index.html"] = {"text/html", kSitePage};
    if (startRuntime) {
      std::wstring error;
      ASSERT_TRUE(runtime.Start(Options(), &error)) << fw::WideToUtf8(error);
    }
  }

  void TearDown() override {
    runtime.Shutdown();
    fw::Diagnostics::SetSink({});
  }

  BrowserRuntime::Options Options(std::vector<std::string> flags = {"--disable-gpu"}) {
    BrowserRuntime::Options options;
    options.chromiumFlags = std::move(flags);
    options.resources = [this](const std::string& url) {
      requested.push_back(url);
      if (QThread::currentThread() != QCoreApplication::instance()->thread())
        providerOffThread = true;
      const std::string root = "embrix-web://localhost";
      std::string path = url.substr(root.size());
      path = path.substr(0, path.find_first_of("?#"));
      WebResource resource;
      if (auto it = site.find(path); it != site.end()) {
        resource.found = true;
        resource.mime = it->second.first;
        resource.bytes.assign(it->second.second.begin(), it->second.second.end());
      }
      return resource;
    };
    return options;
  }

  // A host window of 640 x 480, shown.
  std::unique_ptr<fw::ui::Window> MakeHost() {
    auto host = std::make_unique<fw::ui::Window>();
    host->Move(0, 0, 640, 480);
    host->Show();
    return host;
  }

  // Adds a page to the site: the test script, then the body's own markup and script.
  void AddPage(const std::string& path, const std::string& body, const std::string& script = {}) {
    site[path] = {"text/html",
                  "<!doctype html><html><head><meta charset=\"utf-8\"><script src=\"/site.js\">"
                  "</script></head><body>" +
                      body + "<script>" + script + "</script></body></html>"};
  }

  // An observer that lives as long as the test's runtime.
  Recorder& MakeRecorder() { return recorders.emplace_back(); }

  static QWebEngineView* ViewOf(fw::ui::Window& host) {
    return host.Widget()->findChild<QWebEngineView*>();
  }

  // Runs the script in the view's page and answers its result as text (empty after the wait).
  static QString Evaluate(QWebEngineView& view, const QString& script) {
    QString result;
    bool done = false;
    view.page()->runJavaScript(script, [&](const QVariant& value) {
      result = value.toString();
      done = true;
    });
    WaitFor([&] { return done; });
    return result;
  }

  bool startRuntime = true;
  std::deque<Recorder> recorders;
  std::unique_ptr<fw::ui::Application> app;
  BrowserRuntime runtime;
  std::map<std::string, std::pair<std::string, std::string>> site;
  std::vector<std::string> requested;
  bool providerOffThread = false;
  std::vector<std::wstring> log;
};

}  // namespace test
