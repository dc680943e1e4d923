// Test helper: editor pages that answer page calls from a script instead of a browser, a
// browser client that holds them, a host window that hands its page messages to a proxy, and a
// handler that records every call the proxy makes.
//
// A script row says, per page function, what the page answers and when: at once (queued before
// the call returns), late (after a delay on a timer), never, twice, or with an "onException"
// whose value is an object or that object's JSON text. Answers echo the call's request id unless
// the row says not to. Page messages reach the host window as the query handler posts them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/JsonUtil.h"
#include "fw/ui/Application.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/Window.h"
#include "svgeditor/BrowserSeam.h"
#include "svgeditor/EditorMessage.h"
#include "svgeditor/EditorWindowMessages.h"
#include "svgeditor/QueryHandler.h"
#include "svgeditor/SvgEditorHandler.h"
#include "svgeditor/SvgEditorProxy.h"

namespace test {

enum class AnswerWhen { kAtOnce, kLate, kNever, kTwice, kExceptionObject, kExceptionString };

struct ScriptRow {
  std::wstring function;
  AnswerWhen when = AnswerWhen::kAtOnce;
  // The answer's action and its value and argument as JSON texts (empty: absent).
  std::wstring action;
  std::wstring valueJson;
  std::wstring argumentJson;
  unsigned lateMs = 0;
  bool echoRequestId = true;
  // Page messages sent before the answer (request texts).
  std::vector<std::wstring> alsoSend;
};

inline ScriptRow Row(std::wstring function, AnswerWhen when, std::wstring action = {},
                     std::wstring valueJson = {}, std::wstring argumentJson = {},
                     unsigned lateMs = 0, bool echoRequestId = true,
                     std::vector<std::wstring> alsoSend = {}) {
  return ScriptRow{std::move(function),     when,   std::move(action), std::move(valueJson),
                   std::move(argumentJson), lateMs, echoRequestId,     std::move(alsoSend)};
}

// One statement the page ran, taken apart: the function, its argument text, the request id.
struct PageCall {
  std::wstring statement;
  std::wstring function;
  std::wstring argument;
  std::wstring requestId;
};

// The request text of a page message.
inline std::wstring PageMessageText(const std::wstring& action, const std::wstring& valueJson,
                                    const std::wstring& argumentJson,
                                    const std::wstring& requestId) {
  std::wstring text = L"{\"action\":\"" + action + L"\"";
  if (!requestId.empty()) text += L",\"requestId\":\"" + requestId + L"\"";
  if (!argumentJson.empty()) text += L",\"argument\":" + argumentJson;
  if (!valueJson.empty()) text += L",\"value\":" + valueJson;
  return text + L"}";
}

// "window.tarvon.cef.name(argument);" or, for a waited call, "...name(argument, 'id');".
inline PageCall ParseStatement(const std::wstring& statement) {
  PageCall call;
  call.statement = statement;
  const std::wstring prefix = L"window.tarvon.cef.";
  if (statement.rfind(prefix, 0) != 0 || statement.size() < prefix.size() + 3) return call;
  const std::size_t open = statement.find(L'(', prefix.size());
  call.function = statement.substr(prefix.size(), open - prefix.size());
  std::wstring inside = statement.substr(open + 1, statement.size() - open - 3);
  const std::size_t idAt = inside.rfind(L", 'req-");
  if (idAt != std::wstring::npos && !inside.empty() && inside.back() == L'\'') {
    call.requestId = inside.substr(idAt + 3, inside.size() - idAt - 4);
    inside.resize(idAt);
  }
  call.argument = inside;
  return call;
}

class ScriptedClient;

class ScriptedPage final : public svg::EditorPage {
 public:
  ScriptedPage(ScriptedClient& client, int id, fw::ui::Window* host)
      : client_(client), id_(id), host_(host) {}
  int Id() const override { return id_; }
  bool HasMainFrame() const override { return mainFrame_; }
  void RunInMainFrame(const std::wstring& statement) override;
  std::wstring Address() const override { return address_; }
  fw::ui::Window* HostWindow() const override { return host_; }
  void Place(int width, int height) override { placed.emplace_back(width, height); }
  bool IsVisible() const override { return visible; }
  void SetFocus(bool focus) override { focused.push_back(focus); }
  void Close(bool force) override {
    closed.push_back(force);
    mainFrame_ = false;
  }

  void SetScript(std::vector<ScriptRow> rows) { rows_ = std::move(rows); }
  void SetAddress(std::wstring address) { address_ = std::move(address); }
  void DropMainFrame() { mainFrame_ = false; }
  // Sends a page message now (queued on the host window).
  void Send(const std::wstring& request);

  std::vector<PageCall> calls;
  std::vector<std::pair<int, int>> placed;
  std::vector<bool> focused;
  std::vector<bool> closed;
  bool visible = true;

 private:
  ScriptedClient& client_;
  int id_;
  fw::ui::Window* host_;
  bool mainFrame_ = true;
  std::wstring address_ = L"embrix-web://localhost/cef_editor.html";
  std::vector<ScriptRow> rows_;
};

// The browser client of the scripted pages. Their queries go through the real query handler
// (replies are kept in order), or to a query sink when one is set.
class ScriptedClient final : public svg::BrowserClient {
 public:
  using QuerySink = std::function<void(const svg::QueryFrom&, const std::wstring& request)>;

  bool CreatePage(fw::ui::Window* host, const std::wstring& address) override {
    requested.push_back(address);
    auto page = std::make_shared<ScriptedPage>(*this, nextId_++, host);
    pages_[page->Id()] = page;
    lastPage = page;
    return true;
  }
  std::shared_ptr<svg::EditorPage> FindPage(int id) const override {
    const auto found = pages_.find(id);
    return found == pages_.end() ? nullptr : found->second;
  }
  fw::ui::Window* HostWindowOf(int browserId) const override {
    const auto found = pages_.find(browserId);
    return found == pages_.end() ? nullptr : found->second->HostWindow();
  }
  std::vector<std::wstring> DraggedFilePaths() const override { return dragged; }
  void PostRasterizerMessage(std::unique_ptr<svg::EditorMessage> message) override {
    rasterizer.push_back(std::move(message));
  }

  void SetQuerySink(QuerySink sink) { sink_ = std::move(sink); }
  void Deliver(const ScriptedPage& page, const std::wstring& request) {
    const svg::QueryFrom from{page.Id(), page.Address(), true};
    if (sink_) {
      sink_(from, request);
      return;
    }
    queries_.OnQuery(from, request,
                     [this](const std::wstring& reply) { replies.push_back(reply); });
  }

  std::vector<std::wstring> requested;
  std::vector<std::wstring> replies;
  std::vector<std::wstring> dragged;
  std::vector<std::unique_ptr<svg::EditorMessage>> rasterizer;
  std::shared_ptr<ScriptedPage> lastPage;

 private:
  int nextId_ = 1;
  std::map<int, std::shared_ptr<ScriptedPage>> pages_;
  QuerySink sink_;
  svg::QueryHandler queries_{*this};
};

inline void ScriptedPage::Send(const std::wstring& request) { client_.Deliver(*this, request); }

inline void ScriptedPage::RunInMainFrame(const std::wstring& statement) {
  if (!mainFrame_) return;
  PageCall call = ParseStatement(statement);
  calls.push_back(call);
  for (const ScriptRow& row : rows_) {
    if (row.function != call.function) continue;
    const std::wstring id = row.echoRequestId ? call.requestId : std::wstring();
    const std::wstring answer = PageMessageText(row.action, row.valueJson, row.argumentJson, id);
    for (const std::wstring& request : row.alsoSend) Send(request);
    switch (row.when) {
      case AnswerWhen::kAtOnce:
        Send(answer);
        break;
      case AnswerWhen::kTwice:
        Send(PageMessageText(row.action, L"\"first\"", row.argumentJson, id));
        Send(answer);
        break;
      case AnswerWhen::kLate: {
        auto* app = fw::ui::Application::Instance();
        auto timer = std::make_shared<fw::ui::Application::TimerId>(0);
        *timer = app->SetTimer(row.lateMs, [this, answer, timer, app] {
          app->KillTimer(*timer);
          Send(answer);
        });
        break;
      }
      case AnswerWhen::kNever:
        break;
      case AnswerWhen::kExceptionObject:
        Send(PageMessageText(L"onException", row.valueJson, L"", id));
        break;
      case AnswerWhen::kExceptionString: {
        JsonDocument text;
        text.SetString(row.valueJson.data(), static_cast<rapidjson::SizeType>(row.valueJson.size()),
                       text.GetAllocator());
        Send(PageMessageText(L"onException", JsonUtil::ToString(text), L"", id));
        break;
      }
    }
    return;
  }
}

// A handler that writes each call as one line: "name(arguments)".
class RecordingHandler : public svg::CSvgEditorHandler {
 public:
  RecordingHandler(svg::BrowserClient* client, fw::ui::Window* host)
      : client_(client), host_(host) {}
  std::shared_ptr<svg::EditorPage> getBrowser(int browserId) override {
    log.push_back(L"getBrowser(" + std::to_wstring(browserId) + L")");
    return client_ ? client_->FindPage(browserId) : nullptr;
  }
  svg::BrowserClient* getBrowserHandler() override { return client_; }
  void getEditorFeatures(std::vector<std::wstring>& out) override { out = features; }
  fw::ui::Window* getHostWindow() override { return host_; }
  const std::wstring& getDiagramText() override { return diagram; }
  void onCopyDrawing(const std::wstring& a) override {
    log.push_back(L"onCopyDrawing(" + a + L")");
  }
  void onDragDrop(const std::wstring& a) override { log.push_back(L"onDragDrop(" + a + L")"); }
  void onLoadComplete() override { log.push_back(L"onLoadComplete()"); }
  void onEditorReady() override { log.push_back(L"onEditorReady()"); }
  void onException(const std::wstring& stack, int errNbr, const std::wstring& summary,
                   const std::wstring& details, bool logOnly) override {
    log.push_back(L"onException(" + stack + L"," + std::to_wstring(errNbr) + L"," + summary + L"," +
                  details + L"," + (logOnly ? L"true" : L"false") + L")");
  }
  void onSelectTemplate() override { log.push_back(L"onSelectTemplate()"); }
  void onStoreDiagram(const std::wstring& svg) override {
    log.push_back(L"onStoreDiagram(" + svg + L")");
  }
  void onDiagramStateChange() override { log.push_back(L"onDiagramStateChange()"); }
  void onShowAttachment(const std::wstring& a) override {
    log.push_back(L"onShowAttachment(" + a + L")");
  }
  void onModalDialogBegin() override { log.push_back(L"onModalDialogBegin()"); }
  void onModalDialogEnd() override { log.push_back(L"onModalDialogEnd()"); }
  void onViewAdded(std::shared_ptr<svgDiagramView> view, const std::wstring& views) override {
    log.push_back(L"onViewAdded(" + std::to_wstring(view->key) + L"," + views + L")");
  }
  void onViewDeleted(int key, const std::wstring& views) override {
    log.push_back(L"onViewDeleted(" + std::to_wstring(key) + L"," + views + L")");
  }
  void onViewStateChanged(std::shared_ptr<svgDiagramView> view,
                          const std::wstring& views) override {
    log.push_back(L"onViewStateChanged(" + std::to_wstring(view->key) + L"," + views + L")");
  }
  void SetSymbolFavorites(const std::wstring& a) override {
    log.push_back(L"SetSymbolFavorites(" + a + L")");
  }
  void onMapServicesUpdate(const std::wstring& a) override {
    log.push_back(L"onMapServicesUpdate(" + a + L")");
  }
  void onMapServiceChange(const std::wstring& value, int id) override {
    log.push_back(L"onMapServiceChange(" + value + L"," + std::to_wstring(id) + L")");
  }
  void onMapOpacityChange(double opacity) override {
    log.push_back(L"onMapOpacityChange(" + std::to_wstring(opacity) + L")");
  }
  void onDravelinLocationSet(const std::wstring& a) override {
    log.push_back(L"onDravelinLocationSet(" + a + L")");
  }
  void onMapLocationSet(const std::wstring& a) override {
    log.push_back(L"onMapLocationSet(" + a + L")");
  }
  void onMapUpdateEnd(const std::wstring& v) override {
    log.push_back(L"onMapUpdateEnd(" + v + L")");
  }
  void onMapServiceUnavailable(const std::wstring& v) override {
    log.push_back(L"onMapServiceUnavailable(" + v + L")");
  }
  void onTemplateActionDelete(const std::string& v) override {
    log.push_back(L"onTemplateActionDelete(" + std::wstring(v.begin(), v.end()) + L")");
  }
  void onTemplateActionEditProperties(const std::string& v) override {
    log.push_back(L"onTemplateActionEditProperties(" + std::wstring(v.begin(), v.end()) + L")");
  }
  void onTemplateActionEditDiagram(const std::string& v) override {
    log.push_back(L"onTemplateActionEditDiagram(" + std::wstring(v.begin(), v.end()) + L")");
  }

  std::vector<std::wstring> log;
  std::vector<std::wstring> features{L"views", L"maps"};
  std::wstring diagram;

 private:
  svg::BrowserClient* client_;
  fw::ui::Window* host_;
};

// A host view's window: kEditorMessage goes to the proxy, which takes the message.
inline void RouteEditorMessages(fw::ui::Window& host, svg::CSvgEditorProxy& proxy) {
  host.SetMessageHandler(svg::kEditorMessage, [&proxy](std::uintptr_t, std::intptr_t payload) {
    proxy.onEditorMessage(fw::ui::TakeOwned<svg::EditorMessage>(payload));
    return std::intptr_t{0};
  });
}

// A host view in miniature: the application, a host window that hands its page messages to a
// proxy, the scripted client and a recording handler.
class EditorHostFixture : public testing::Test {
 protected:
  void SetUp() override {
    app = MakeTestApp(true);
    host = std::make_unique<fw::ui::Window>();
    host->Move(0, 0, 640, 480);
    handler = std::make_unique<RecordingHandler>(&client, host.get());
    proxy = std::make_unique<svg::CSvgEditorProxy>(*handler);
    RouteEditorMessages(*host, *proxy);
  }
  void TearDown() override {
    proxy.reset();
    host.reset();
    app.reset();
  }
  // Starts the page and makes it ready; the handler's log and the page's calls start empty.
  ScriptedPage& Ready() {
    proxy->startup(L"");
    ScriptedPage& page = *client.lastPage;
    page.Send(LR"({"action":"onBrowserCreated","value":)" + std::to_wstring(page.Id()) + L"}");
    page.Send(LR"({"action":"onEditorReady"})");
    Pump();
    handler->log.clear();
    page.calls.clear();
    return page;
  }
  // Delivers what is queued, for at least ms.
  void Pump(int ms = 0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
      app->PumpMessages();
      if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
  }
  // The page's statements since the last look.
  static std::vector<std::wstring> Statements(ScriptedPage& page) {
    std::vector<std::wstring> out;
    for (const PageCall& call : page.calls) out.push_back(call.statement);
    page.calls.clear();
    return out;
  }

  std::unique_ptr<fw::ui::Application> app;
  std::unique_ptr<fw::ui::Window> host;
  ScriptedClient client;
  std::unique_ptr<RecordingHandler> handler;
  std::unique_ptr<svg::CSvgEditorProxy> proxy;
};

}  // namespace test
