#include "svgeditor/SvgEditorProxy.h"

#include <gtest/gtest.h>

#include "svgeditor/support/ScriptedPage.h"

namespace svg {
namespace {

using test::AnswerWhen;
using test::ScriptRow;

using ProxyTest = test::EditorHostFixture;

// ---- Start-up and the page's life ----

TEST_F(ProxyTest, StartsOnceAndFollowsThePagesLife) {
  handler->features = {L"a", L"b"};
  proxy->startup(L"");
  ASSERT_EQ(client.requested.size(), 1u);
  EXPECT_EQ(proxy->state(), CSvgEditorProxy::kBrowserRequested);
  EXPECT_EQ(client.requested[0].rfind(L"embrix-web://localhost/cef_editor.html?c=", 0), 0u);
  proxy->startup(L"{}");
  EXPECT_EQ(client.requested.size(), 1u) << "start-up acts only once";

  test::ScriptedPage& page = *client.lastPage;
  page.Send(LR"({"action":"onBrowserCreated","value":"1"})");
  Pump();
  EXPECT_EQ(proxy->state(), CSvgEditorProxy::kBrowserRequested) << "a string id is no id";
  page.Send(LR"({"action":"onBrowserCreated","value":1})");
  page.Send(LR"({"action":"onEditorReady"})");
  Pump();
  EXPECT_EQ(proxy->state(), CSvgEditorProxy::kEditorReady);
  EXPECT_EQ(proxy->page().get(), &page);
  const fw::Rect client_area = host->ClientRect();
  ASSERT_FALSE(page.placed.empty()) << "the page's window fills the host";
  EXPECT_EQ(page.placed.back(), std::make_pair(client_area.Width(), client_area.Height()));
  EXPECT_EQ((std::vector<std::wstring>{L"getBrowser(1)", L"onEditorReady()"}), handler->log);
  ASSERT_EQ(page.calls.size(), 1u);
  EXPECT_EQ(page.calls[0].function, L"clipboardContentChanged");

  page.Send(LR"({"action":"closeBrowser"})");
  Pump();
  EXPECT_EQ(proxy->state(), CSvgEditorProxy::kClosing);
  EXPECT_EQ(page.closed, std::vector<bool>{true});
  EXPECT_EQ(proxy->page(), nullptr);
  std::wstring svg, error;
  EXPECT_EQ(proxy->storeDiagram(svg, error, L"{}", {}, 200, CSvgEditorProxy::LateAnswer::kDrop),
            10);
}

TEST_F(ProxyTest, RefusesOptionsThatAreNotAnObject) {
  for (const wchar_t* options : {L"{", L"[1]", L"3"}) {
    EXPECT_THROW(proxy->startup(options), std::runtime_error) << options;
    EXPECT_EQ(proxy->state(), CSvgEditorProxy::kCreated);
  }
  EXPECT_TRUE(client.requested.empty());
}

TEST_F(ProxyTest, ResizesOnlyARestoredWindowWithAnArea) {
  test::ScriptedPage& page = Ready();
  page.placed.clear();
  proxy->resize(host.get(), 1);
  EXPECT_TRUE(page.placed.empty()) << "minimised";
  fw::ui::Window empty;
  empty.Move(0, 0, 0, 100);
  proxy->resize(&empty, 0);
  EXPECT_TRUE(page.placed.empty()) << "no width";
  proxy->resize(host.get(), 0);
  EXPECT_EQ(page.placed.size(), 1u);
}

// ---- Waited calls ----

struct WaitCase {
  const char* name;
  ScriptRow row;
  int timeoutMs;
  int code;
  const wchar_t* error;
  const wchar_t* svg;
  // What the handler saw during the call.
  std::vector<std::wstring> log;
};

class ProxyWait : public ProxyTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(ProxyWait, AnswersWithTheCodeAndText) {
  const WaitCase& c = GetParam();
  test::ScriptedPage& page = Ready();
  page.SetScript({c.row});
  std::wstring svg, error = L"stale";
  const int code = proxy->storeDiagram(svg, error, L"{\"width\":400}", {}, c.timeoutMs,
                                       CSvgEditorProxy::LateAnswer::kDrop);
  EXPECT_EQ(code, c.code);
  EXPECT_EQ(error, c.error);
  EXPECT_EQ(svg, c.svg);
  EXPECT_EQ(handler->log, c.log);
  ASSERT_EQ(page.calls.size(), 1u);
  EXPECT_EQ(page.calls[0].function, L"storeDiagram");
  EXPECT_EQ(page.calls[0].argument, L"{\"width\":400}");
  EXPECT_FALSE(page.calls[0].requestId.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ProxyWait,
    testing::Values(
        WaitCase{"answered",
                 test::Row(L"storeDiagram", AnswerWhen::kAtOnce, L"store", L"\"<svg/>\""),
                 2000,
                 0,
                 L"",
                 L"<svg/>",
                 {}},
        WaitCase{
            "answer_without_request_id",
            test::Row(L"storeDiagram", AnswerWhen::kAtOnce, L"store", L"\"<svg/>\"", L"", 0, false),
            2000,
            0,
            L"",
            L"<svg/>",
            {}},
        WaitCase{"second_of_two_answers_wins",
                 test::Row(L"storeDiagram", AnswerWhen::kTwice, L"store", L"\"<svg id='2'/>\""),
                 2000,
                 0,
                 L"",
                 L"<svg id='2'/>",
                 {}},
        WaitCase{"never_answered",
                 test::Row(L"storeDiagram", AnswerWhen::kNever),
                 150,
                 18,
                 L"Timeout occurred",
                 L"",
                 {}},
        WaitCase{"no_time_at_all",
                 test::Row(L"storeDiagram", AnswerWhen::kAtOnce, L"store", L"\"x\""),
                 0,
                 18,
                 L"Timeout occurred",
                 L"",
                 {}},
        WaitCase{
            "exception_object",
            test::Row(L"storeDiagram", AnswerWhen::kExceptionObject, L"",
                      LR"({"summary":"s","details":"d","stack":"at x","errNbr":7,"logOnly":true})"),
            2000,
            10,
            L"Diagram editor error",
            L"",
            {L"onException(at x,7,s,d,true)"}},
        WaitCase{"exception_as_text",
                 test::Row(L"storeDiagram", AnswerWhen::kExceptionString, L"",
                           LR"({"message":"m","summary":"s"})"),
                 2000,
                 10,
                 L"m",
                 L"",
                 {L"onException(,0,s,,false)"}},
        WaitCase{"answer_of_another_call_is_held",
                 test::Row(L"storeDiagram", AnswerWhen::kAtOnce, L"store", L"\"x\"", L"", 0, false,
                           {LR"({"action":"store","requestId":"other","value":"<old/>"})"}),
                 2000,
                 0,
                 L"",
                 L"x",
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProxyTest, TimeOutZeroPumpsNothing) {
  test::ScriptedPage& page = Ready();
  page.SetScript({test::Row(L"storeDiagram", AnswerWhen::kAtOnce, L"store", L"\"x\"")});
  page.Send(LR"({"action":"onSelectTemplate"})");
  std::wstring svg, error;
  EXPECT_EQ(proxy->storeDiagram(svg, error, L"{}", {}, 0, CSvgEditorProxy::LateAnswer::kDrop), 18);
  EXPECT_TRUE(handler->log.empty()) << "nothing was delivered during the call";
  Pump();
  // The answer came after the call gave up: a late answer of a call that does not store.
  EXPECT_EQ(handler->log, std::vector<std::wstring>{L"onSelectTemplate()"});
}

TEST_F(ProxyTest, LateAnswersCountOnlyForCallsThatStore) {
  test::ScriptedPage& page = Ready();
  page.SetScript(
      {test::Row(L"storeDiagram", AnswerWhen::kLate, L"store", L"\"<late/>\"", L"", 200)});
  std::wstring svg, error;
  EXPECT_EQ(proxy->storeDiagram(svg, error, L"{}", {}, 50, CSvgEditorProxy::LateAnswer::kDrop), 18);
  Pump(400);
  EXPECT_TRUE(handler->log.empty()) << "a late answer of a get never overwrites the drawing";

  EXPECT_EQ(proxy->storeDiagram(svg, error, L"{}", {}, 50, CSvgEditorProxy::LateAnswer::kDispatch),
            18);
  Pump(400);
  EXPECT_EQ(handler->log, std::vector<std::wstring>{L"onStoreDiagram(<late/>)"});

  handler->log.clear();
  page.Send(LR"({"action":"store","value":"<plain/>"})");
  Pump();
  EXPECT_EQ(handler->log, std::vector<std::wstring>{L"onStoreDiagram(<plain/>)"})
      << "a store without a request id is an ordinary event";
}

TEST_F(ProxyTest, HoldsOtherMessagesAndPostsThemInOrderAfterTheWait) {
  test::ScriptedPage& page = Ready();
  page.SetScript({test::Row(
      L"exportImage", AnswerWhen::kAtOnce, L"export", L"\"data:image/png;base64,YWJj\"", L"\"ctx\"",
      0, true, {LR"({"action":"store","value":"<held/>"})", LR"({"action":"onSelectTemplate"})"})});
  std::vector<std::uint8_t> bytes;
  std::wstring text, error;
  std::vector<std::wstring> seenDuringWait;
  EXPECT_EQ(proxy->exportImage(
                bytes, L"{}", text, error, [&] { seenDuringWait = handler->log; }, 2000),
            0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
  EXPECT_EQ(text, L"ctx");
  EXPECT_TRUE(handler->log.empty());
  Pump();
  EXPECT_EQ((std::vector<std::wstring>{L"onStoreDiagram(<held/>)", L"onSelectTemplate()"}),
            handler->log);
}

TEST_F(ProxyTest, HeldMessagesReachTheHostWhenThePageClosedDuringTheWait) {
  test::ScriptedPage& page = Ready();
  page.SetScript(
      {test::Row(L"storeDiagram", AnswerWhen::kAtOnce, L"store", L"\"x\"", L"", 0, true,
                 {LR"({"action":"closeBrowser"})", LR"({"action":"onSelectTemplate"})"})});
  std::wstring svg, error;
  EXPECT_EQ(proxy->storeDiagram(svg, error, L"{}", {}, 2000, CSvgEditorProxy::LateAnswer::kDrop),
            0);
  Pump();
  EXPECT_EQ(proxy->page(), nullptr);
  EXPECT_EQ(handler->log, std::vector<std::wstring>{L"onSelectTemplate()"});
}

TEST_F(ProxyTest, ExportAnswersThatDoNotDecodeFail) {
  struct Case {
    const wchar_t* value;
    int code;
    const wchar_t* error;
  };
  for (const Case& c : {Case{L"\"data:image/png,YWJj\"", 10, L"export image decode error"},
                        Case{L"\"\"", 10, L"Diagram editor error"}, Case{L"\"YWJj\"", 0, L""}}) {
    test::ScriptedPage& page = client.lastPage ? *client.lastPage : Ready();
    page.SetScript({test::Row(L"exportImage", AnswerWhen::kAtOnce, L"export", c.value)});
    std::vector<std::uint8_t> bytes;
    std::wstring text, error;
    EXPECT_EQ(proxy->exportImage(bytes, L"{}", text, error, {}, 2000), c.code) << c.value;
    EXPECT_EQ(error, c.error) << c.value;
  }
}

TEST_F(ProxyTest, RefusesAWaitInsideAWait) {
  test::ScriptedPage& page = Ready();
  page.SetScript({test::Row(L"storeDiagram", AnswerWhen::kLate, L"store", L"\"x\"", L"", 120),
                  test::Row(L"exportImage", AnswerWhen::kAtOnce, L"export", L"\"YWJj\"")});
  int inner = -1;
  std::wstring innerError;
  std::wstring svg, error;
  EXPECT_EQ(proxy->storeDiagram(
                svg, error, L"{}",
                [&] {
                  if (inner != -1) return;
                  std::vector<std::uint8_t> bytes;
                  std::wstring text;
                  inner = proxy->exportImage(bytes, L"{}", text, innerError, {}, 1000);
                },
                2000, CSvgEditorProxy::LateAnswer::kDrop),
            0);
  EXPECT_EQ(inner, 10);
  EXPECT_EQ(innerError, L"Diagram editor error");
  EXPECT_EQ(svg, L"x");
}

TEST_F(ProxyTest, TimersRunAndOtherMessagesWaitDuringAWaitedCall) {
  test::ScriptedPage& page = Ready();
  page.SetScript({test::Row(L"storeDiagram", AnswerWhen::kNever)});
  int ticks = 0;
  const auto timer = app->SetTimer(10, [&] { ++ticks; });
  std::vector<int> order;
  constexpr unsigned kOther = 1234;
  host->SetMessageHandler(kOther, [&](std::uintptr_t w, std::intptr_t) {
    order.push_back(static_cast<int>(w));
    return std::intptr_t{0};
  });
  host->PostMessage(kOther, 1);
  std::wstring svg, error;
  EXPECT_EQ(proxy->storeDiagram(svg, error, L"{}", {}, 200, CSvgEditorProxy::LateAnswer::kDrop),
            18);
  EXPECT_GT(ticks, 0);
  EXPECT_TRUE(order.empty());
  host->PostMessage(kOther, 2);
  Pump();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  app->KillTimer(timer);
}

TEST_F(ProxyTest, AndStoreCallsStoreTheirAnswer) {
  test::ScriptedPage& page = Ready();
  page.SetScript(
      {test::Row(L"setAvailableAttachmentsAndStore", AnswerWhen::kAtOnce, L"store", L"\"<a/>\""),
       test::Row(L"setAvailableEvidenceAndStore", AnswerWhen::kAtOnce, L"store", L"\"\"")});
  page.Send(LR"({"action":"onDiagramStateChange","value":true})");
  Pump();
  EXPECT_TRUE(proxy->modified());
  std::wstring error;
  EXPECT_EQ(proxy->setAvailableAttachmentsAndStore(L"[]", error, {}, 2000), 0);
  EXPECT_FALSE(proxy->modified());
  EXPECT_EQ(proxy->setAvailableEvidenceAndStore(L"[]", error, {}, 2000), 0);
  EXPECT_EQ((std::vector<std::wstring>{L"onDiagramStateChange()", L"onStoreDiagram(<a/>)"}),
            handler->log)
      << "an empty answer stores nothing";
}

TEST_F(ProxyTest, LoadClearsTheModifiedFlagAndWaitsForLoadComplete) {
  test::ScriptedPage& page = Ready();
  page.SetScript({test::Row(L"loadDiagram", AnswerWhen::kAtOnce, L"loadComplete")});
  page.Send(LR"({"action":"onDiagramStateChange","value":true})");
  Pump();
  std::wstring error;
  EXPECT_EQ(proxy->loadDiagram(L"<svg a=\"1\"/>", error, {}, 2000), 0);
  EXPECT_FALSE(proxy->modified());
  ASSERT_EQ(page.calls.size(), 1u);
  EXPECT_EQ(page.calls[0].argument, LR"({"diagram":"<svg a=\"1\"/>"})");
  EXPECT_EQ(handler->log, std::vector<std::wstring>{L"onDiagramStateChange()"})
      << "the awaited loadComplete is the answer, not an event";
}

}  // namespace
}  // namespace svg
