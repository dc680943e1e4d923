// Tests of the page query handler: routing of page messages by action and sender, the program
// information, legacy diagrams converted through the rendering library, dropped file names
// resolved to the paths of the last drag, and queries from outside the program's pages.
#include "svgeditor/QueryHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TestTreePaths.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/Window.h"
#include "support/LogFile.h"
#include "svgeditor/EditorMessage.h"
#include "svgeditor/EditorWindowMessages.h"
#include "svgeditor/TelemetryRecord.h"

namespace svgeditor_query_handler_test {
namespace {

using svg::EditorMessage;
using svg::QueryFrom;
using svg::QueryHandler;

// The fixture gives a host window to id 4 alone. Id 9 has no entry in the fake client's hosts, so
// nothing sent on behalf of the rasterizer page can reach a window.
constexpr int kEditorId = 4;
constexpr int kRasterizerId = 9;
const QueryFrom kEditorPage{kEditorId, L"embrix-web://localhost/cef_editor.html?c=e30=", true};
const QueryFrom kRasterizerPage{kRasterizerId, L"embrix-web://localhost/rasterizer.html?c=e30=",
                                true};

// A browser client with one editor page in the host window and one windowless rasterizer page.
class FakeClient : public svg::BrowserClient {
 public:
  bool CreatePage(fw::ui::Window*, const std::wstring&) override { return false; }
  std::shared_ptr<svg::EditorPage> FindPage(int) const override { return nullptr; }
  // An id missing from the map gives null, the same as a page without a window. Tests take the
  // editor's window away by clearing the map.
  fw::ui::Window* HostWindowOf(int browserId) const override {
    const auto found = hosts.find(browserId);
    return found == hosts.end() ? nullptr : found->second;
  }
  // Stands for the paths of the last drag. Their order matters, because a dropped name is paired
  // with the path at its own position.
  std::vector<std::wstring> DraggedFilePaths() const override { return dragged; }
  // Takes ownership and keeps the message, so that a test can check both the number of messages
  // and the browser id each one carries.
  void PostRasterizerMessage(std::unique_ptr<EditorMessage> message) override {
    rasterized.push_back(std::move(message));
  }

  std::map<int, fw::ui::Window*> hosts;
  std::vector<std::wstring> dragged;
  std::vector<std::unique_ptr<EditorMessage>> rasterized;
};

class QueryHandlerTest : public testing::Test {
 protected:
  // Plays the host window's part. The two messages travel differently: kEditorMessage is posted
  // and arrives once the message loop runs, while kEditorInfo has to be handled during the query
  // itself, because its result becomes the text of the reply.
  QueryHandlerTest() {
    client_.hosts[kEditorId] = &host_;
    host_.SetMessageHandler(svg::kEditorMessage, [this](std::uintptr_t wParam, std::intptr_t l) {
      EXPECT_EQ(wParam, 0u);
      // The long parameter carries an owned message. TakeOwned turns it back into a unique_ptr,
      // which frees it with the fixture; reading it as a plain pointer would leak it.
      posted_.push_back(fw::ui::TakeOwned<EditorMessage>(l));
      return std::intptr_t{0};
    });
    host_.SetMessageHandler(svg::kEditorInfo, [this](std::uintptr_t wParam, std::intptr_t l) {
      EXPECT_EQ(wParam, 0u);
      ++infoCalls_;
      // Here the parameter is only a pointer to the sender's record, filled in place. It must not
      // be taken over or kept after the handler returns.
      auto* record = reinterpret_cast<svg::TelemetryRecord*>(l);
      record->productVersion = L"8.1.2.3";
      record->productAcronym = L"DVN";
      record->features = {L"maps", L"views"};
      return std::intptr_t{0};
    });
  }

  // The reply to the request; the reply function must be called exactly once.
  std::wstring Query(const std::wstring& request, const QueryFrom& from = kEditorPage) {
    int replies = 0;
    std::wstring text;
    // Expects true for refused and malformed requests as well: the query counts as handled and the
    // page gets an empty reply. The callback writes to locals by reference, so it has to run
    // before OnQuery returns, and the count is therefore checked straight afterwards.
    EXPECT_TRUE(handler_.OnQuery(from, request, [&](const std::wstring& reply) {
      ++replies;
      text = reply;
    }));
    EXPECT_EQ(replies, 1);
    return text;
  }
  // Delivers what was posted so far.
  void Drain() {
    // The quit is requested before the loop starts, so Run handles what is already queued and then
    // returns instead of waiting for more.
    app_->Quit(0);
    (void)app_->Run();
  }
  // Has to be called before a test reads posted_, which stays empty until the loop has run. The
  // list is never cleared, so a second call also returns the actions seen by the first.
  std::vector<std::wstring> PostedActions() {
    Drain();
    std::vector<std::wstring> actions;
    for (const auto& message : posted_) actions.push_back(message->action());
    return actions;
  }

  // Declared first, so that the application exists before the window is created and outlives it on
  // destruction.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  fw::ui::Window host_;
  FakeClient client_;
  // Built from client_, which therefore has to be declared above it. One handler serves a whole
  // test, so state such as the copied clipboard content carries over from one Query to the next.
  QueryHandler handler_{client_};
  std::vector<std::unique_ptr<EditorMessage>> posted_;
  int infoCalls_ = 0;
};

// Reads in binary mode, so line ends reach the comparison unchanged. A missing file records a
// failure but still returns an empty text, which is why callers assert that the result is not
// empty before they use it.
std::wstring ReadUtf8(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return fw::Utf8ToWide(std::string(std::istreambuf_iterator<char>(in), {}));
}

// {"action": action, "value": value} as the page writes it.
std::wstring ValueRequest(const std::wstring& action, const std::wstring& value) {
  // Building the request through the JSON library escapes the value, so any text can be passed
  // without breaking the request.
  JsonDocument request;
  request.SetObject();
  JsonUtil::SetString(request, L"action", action, request.GetAllocator());
  JsonUtil::SetString(request, L"value", value, request.GetAllocator());
  return JsonUtil::ToString(request);
}

// ---- Routing ----

struct RouteCase {
  const char* name;
  QueryFrom from;
  const wchar_t* request;
  const wchar_t* reply;
  const wchar_t* posted;  // the action that reaches the host window; null for none
  int rasterized;         // messages handed to the rasterizer pool
  int infoCalls;          // information requests sent to the host window
};

class QueryRouting : public QueryHandlerTest, public testing::WithParamInterface<RouteCase> {};

TEST_P(QueryRouting, AnswersOrHandsOnEachMessage) {
  const RouteCase& c = GetParam();
  EXPECT_EQ(Query(c.request, c.from), c.reply);
  // A null in the table means an empty list, so the comparison below also fails when a message is
  // posted that the case does not expect.
  const std::vector<std::wstring> posted =
      c.posted ? std::vector<std::wstring>{c.posted} : std::vector<std::wstring>{};
  // This call runs the loop and fills posted_, so it has to come before the loop over posted_ that
  // checks browser ids.
  EXPECT_EQ(PostedActions(), posted);
  EXPECT_EQ(static_cast<int>(client_.rasterized.size()), c.rasterized);
  EXPECT_EQ(infoCalls_, c.infoCalls);
  for (const auto& message : posted_) EXPECT_EQ(message->browserId(), c.from.browserId);
  for (const auto& message : client_.rasterized) EXPECT_EQ(message->browserId(), kRasterizerId);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, QueryRouting,
    testing::Values(
        RouteCase{
            "info_from_the_editor", kEditorPage, LR"({"action":"info","requestId":"1"})",
            LR"({"productVersion":"8.1.2.3","productAcronym":"DVN","features":["maps","views"]})",
            nullptr, 0, 1},
        RouteCase{"info_from_a_rasterizer", kRasterizerPage,
                  LR"({"editorType":"rasterizer","action":"info"})",
                  LR"({"productVersion":"0.0.0.0","productAcronym":"","features":[]})", nullptr, 0,
                  0},
        // A rasterizer page's message goes to the pool before any request of its name.
        RouteCase{"rasterizer_message", kRasterizerPage,
                  LR"({"editorType":"rasterizer","action":"export","value":"data:,"})", L"",
                  nullptr, 1, 0},
        RouteCase{"rasterizer_clipboard_request", kRasterizerPage,
                  LR"({"editorType":"rasterizer","action":"clipboard-get-content"})", L"", nullptr,
                  1, 0},
        RouteCase{"clipboard_set_content", kEditorPage,
                  LR"({"action":"clipboard-set-content","value":{"type":"image"}})", L"", nullptr,
                  0, 0},
        RouteCase{"convert_with_a_number", kEditorPage,
                  LR"({"action":"convert-legacy-diagram","value":12})", L"",
                  L"convert-legacy-diagram", 0, 0},
        RouteCase{"convert_garbage", kEditorPage,
                  LR"({"action":"convert-legacy-diagram","value":"%%% not base64 %%%"})", L"",
                  nullptr, 0, 0},
        RouteCase{"event", kEditorPage, LR"({"action":"store","value":"<svg/>"})", L"", L"store", 0,
                  0},
        RouteCase{"drop", kEditorPage, LR"({"action":"onDropOnCanvas","argument":"{}"})", L"",
                  L"onDropOnCanvas", 0, 0},
        RouteCase{"not_json", kEditorPage, LR"({"action":"store")", L"", nullptr, 0, 0},
        RouteCase{"no_action", kEditorPage, LR"({"value":"<svg/>"})", L"", nullptr, 0, 0},
        RouteCase{"numeric_action", kEditorPage, LR"({"action":1})", L"", nullptr, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Both queries are made before the loop runs, so two messages wait in the queue at once and their
// order is really tested.
TEST_F(QueryHandlerTest, PostsMessagesInArrivalOrderWithTheirMembers) {
  EXPECT_EQ(Query(LR"({"action":"onCommandBegin","argument":"line"})"), L"");
  EXPECT_EQ(Query(LR"({"action":"onCommandEnd","argument":"line","requestId":"r2"})"), L"");
  EXPECT_EQ(PostedActions(), (std::vector<std::wstring>{L"onCommandBegin", L"onCommandEnd"}));
  EXPECT_EQ(posted_[1]->argument(), L"line");
  EXPECT_EQ(posted_[1]->requestId(), L"r2");
}

TEST_F(QueryHandlerTest, PastesWhatAPageCopied) {
  EXPECT_EQ(Query(LR"({"action":"clipboard-set-content","value":{"type":"shapes", "items":[1]}})"),
            L"");
  // The content comes back as rewritten JSON, not as the original text: the space after the comma
  // in the copied value is gone.
  EXPECT_EQ(Query(LR"({"action":"clipboard-get-content"})"), LR"({"type":"shapes","items":[1]})");
  EXPECT_TRUE(PostedActions().empty());
}

TEST_F(QueryHandlerTest, WithoutHostWindowDropsEventsAndAnswersEmptyInformation) {
  // HostWindowOf now returns null for the editor page as well.
  client_.hosts.clear();
  EXPECT_EQ(Query(LR"({"action":"store","value":"<svg/>"})"), L"");
  EXPECT_EQ(Query(LR"({"action":"onDropOnCanvas","argument":"{\"filenames\":[]}"})"), L"");
  EXPECT_EQ(Query(LR"({"action":"info"})"),
            LR"({"productVersion":"","productAcronym":"","features":[]})");
  EXPECT_TRUE(PostedActions().empty());
  EXPECT_EQ(infoCalls_, 0);
}

// ---- Queries from outside the program's pages ----

struct OriginCase {
  const char* name;
  const wchar_t* address;
  bool mainFrame;
};

class QueryOrigin : public QueryHandlerTest, public testing::WithParamInterface<OriginCase> {};

TEST_P(QueryOrigin, RefusesQueriesFromOtherFrames) {
  const OriginCase& c = GetParam();
  // Uses the editor's id, which has a host window, so a refusal can only come from the address or
  // the frame flag.
  const QueryFrom from{kEditorId, c.address, c.mainFrame};
  // Created before the first query, so that the warnings of all the queries are captured.
  test::LogCapture log;
  const std::wstring secret = LR"({"action":"onDropOnCanvas","argument":"secret-token"})";
  EXPECT_EQ(Query(secret, from), L"");
  EXPECT_EQ(Query(LR"({"action":"info"})", from), L"");
  EXPECT_EQ(Query(LR"({"action":"clipboard-set-content","value":{"type":"shapes"}})", from), L"");
  // Sent from the genuine editor page, so it is not refused. The empty answer shows that the
  // refused copy just before it stored nothing.
  EXPECT_EQ(Query(LR"({"action":"clipboard-get-content"})"), L"");
  EXPECT_TRUE(PostedActions().empty());
  EXPECT_EQ(infoCalls_, 0);
  EXPECT_TRUE(client_.rasterized.empty());
  // One line a query, with the request's length and nothing of its text.
  EXPECT_EQ(log.Count(Log::kWrn, "QueryHandler::OnQuery", "request of "), 3);
  // The three refused requests are 53, 17 and 60 characters long, so exactly one line can carry
  // the length of the first. The query from the editor page adds no warning, which keeps the total
  // at three.
  EXPECT_EQ(log.Count(Log::kWrn, "QueryHandler::OnQuery",
                      "request of " + std::to_string(secret.size()) + " characters"),
            1);
  EXPECT_TRUE(test::LogLinesContaining("secret-token").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, QueryOrigin,
    testing::Values(OriginCase{"subframe", L"embrix-web://localhost/cef_editor.html", false},
                    OriginCase{"http", L"http://localhost/cef_editor.html", true},
                    OriginCase{"other_host", L"http://example.com/cef_editor.html", true},
                    OriginCase{"host_with_suffix", L"embrix-web://localhost.example.com/x", true},
                    OriginCase{"port", L"embrix-web://localhost:8080/cef_editor.html", true},
                    OriginCase{"user_info", L"embrix-web://user@localhost/cef_editor.html", true},
                    OriginCase{"https", L"https://localhost/cef_editor.html", true},
                    OriginCase{"file", L"file:///tmp/cef_editor.html", true},
                    OriginCase{"no_path", L"http://localhost", true},
                    OriginCase{"no_address", L"", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Legacy diagrams ----

const std::string kFixtures = PYR_BUILD_TREE "/tests/plotvane-fixtures";

std::wstring SceneBase64() { return ReadUtf8(kFixtures + "/scene.b64"); }

// The same scene is sent twice, as bare base64 and behind a data URL prefix, and both must give
// the same SVG. The handler answers by itself, so nothing is posted to the window.
TEST_F(QueryHandlerTest, ConvertsALegacySceneToItsSvg) {
  const std::wstring golden = ReadUtf8(PYR_SOURCE_TREE "/tests/plotvane/golden/convert_scene.svg");
  const std::wstring scene = SceneBase64();
  ASSERT_FALSE(scene.empty());
  // A failed conversion answers with an empty text, so an empty golden file would match it and let
  // the test pass.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(Query(ValueRequest(L"convert-legacy-diagram", scene)), golden);
  EXPECT_EQ(Query(ValueRequest(L"convert-legacy-diagram",
                               L"data:application/octet-stream;base64," + scene)),
            golden);
  EXPECT_TRUE(PostedActions().empty());
}

struct ConvertCase {
  const char* name;
  bool sceneFirst;  // the text follows the scene's base64 and a null character
  const wchar_t* text;
};

class LegacyConversionFailure : public QueryHandlerTest,
                                public testing::WithParamInterface<ConvertCase> {};

// Calls the conversion directly, so the text reaches it exactly as built, without passing through
// a JSON request.
TEST_P(LegacyConversionFailure, AnswersEmpty) {
  const ConvertCase& c = GetParam();
  std::wstring text = c.text;
  if (c.sceneFirst) {
    const std::wstring scene = SceneBase64();
    ASSERT_FALSE(scene.empty());
    // The null is added as a counted string, because a literal would end at it and add nothing.
    // The result is the scene, a null and "x"; a conversion that stopped at the null would return
    // an SVG instead of an empty text.
    text = scene + std::wstring(1, L'\0') + text;
  }
  EXPECT_EQ(handler_.convertLegacyDiagram(text), L"");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LegacyConversionFailure,
    testing::Values(ConvertCase{"empty", false, L""}, ConvertCase{"not_base64", false, L"%%%"},
                    ConvertCase{"not_a_compound_file", false, L"aGVsbG8gd29ybGQ="},
                    // The library would read the text before the null alone: a whole scene.
                    ConvertCase{"null_inside", true, L"x"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Dropped files ----

struct DropCase {
  const char* name;
  const wchar_t* argument;
  std::vector<std::wstring> dragged;
  const wchar_t* resolved;  // the argument afterwards
  // The expected return value: true when every entry got its path or was an attachment reference,
  // which includes an empty list. It is false when an entry was emptied, and also when there is no
  // usable list.
  bool allNamed;
};

class DroppedFiles : public QueryHandlerTest, public testing::WithParamInterface<DropCase> {};

TEST_P(DroppedFiles, PutsTheDraggedPathsInPlaceOfTheNames) {
  const DropCase& c = GetParam();
  client_.dragged = c.dragged;
  // The message is created without an argument, which is then set directly. The table can thus
  // hold plain text without a second level of escaping, including text that is not valid JSON.
  auto message = EditorMessage::create(L"{\"action\":\"onDropOnCanvas\"}", kEditorId);
  ASSERT_TRUE(message);
  message->setArgument(c.argument);
  EXPECT_EQ(handler_.resolveDroppedFiles(*message), c.allNamed);
  EXPECT_EQ(message->argument(), c.resolved);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DroppedFiles,
    testing::Values(
        DropCase{
            "all_named",
            LR"({"filenames":["a.png","b c.jpg"],"clientX":3,"clientY":4})",
            {L"/home/u/a.png", L"/home/u/Pictures/b c.jpg"},
            LR"({"filenames":["/home/u/a.png","/home/u/Pictures/b c.jpg"],"clientX":3,"clientY":4})",
            true},
        DropCase{"more_paths_than_names",
                 LR"({"filenames":["a.png"]})",
                 {L"/d/a.png", L"/d/b.png"},
                 LR"({"filenames":["/d/a.png"]})",
                 true},
        // The second name has no path: it is emptied rather than left as the page wrote it.
        DropCase{"more_names_than_paths",
                 LR"({"filenames":["a.png","b.png"]})",
                 {L"/d/a.png"},
                 LR"({"filenames":["/d/a.png",""]})",
                 false},
        DropCase{"other_name",
                 LR"({"filenames":["x.png"]})",
                 {L"/d/a.png"},
                 LR"({"filenames":[""]})",
                 false},
        DropCase{"page_made_up_path",
                 LR"({"filenames":["/etc/passwd"]})",
                 {L"/d/a.png"},
                 LR"({"filenames":[""]})",
                 false},
        DropCase{"name_equal_to_the_path",
                 LR"({"filenames":["/d/a.png"]})",
                 {L"/d/a.png"},
                 LR"({"filenames":[""]})",
                 false},
        DropCase{"case_differs",
                 LR"({"filenames":["A.PNG"]})",
                 {L"/d/a.png"},
                 LR"({"filenames":[""]})",
                 false},
        DropCase{"no_drag", LR"({"filenames":["a.png"]})", {}, LR"({"filenames":[""]})", false},
        DropCase{"not_a_string",
                 LR"({"filenames":[5,{"p":"/x"}]})",
                 {L"/d/5", L"/d/x"},
                 LR"({"filenames":["",""]})",
                 false},
        // Attachment references are not paths: they stay, and take their place in the order.
        DropCase{"attachment_reference",
                 LR"({"filenames":["*{\"id\":\"7\"}","a.png"]})",
                 {L"/d/first", L"/d/a.png"},
                 LR"({"filenames":["*{\"id\":\"7\"}","/d/a.png"]})",
                 true},
        DropCase{"empty_list",
                 LR"({"filenames":[],"clientX":1})",
                 {L"/d/a.png"},
                 LR"({"filenames":[],"clientX":1})",
                 true},
        DropCase{"beyond_basic_plane",
                 LR"({"filenames":["\ud83d\ude97.png"]})",
                 {L"/d/\U0001F697.png"},
                 L"{\"filenames\":[\"/d/\U0001F697.png\"]}",
                 true},
        // A reader that took another member of the same name would see no page-made path.
        DropCase{"second_list",
                 LR"({"filenames":["a.png"],"clientX":2,"filenames":["/etc/passwd"]})",
                 {L"/d/a.png"},
                 LR"({"filenames":["/d/a.png"],"clientX":2})",
                 true},
        // Without a list of names the argument stays as sent.
        DropCase{"no_list", LR"({"clientX":1})", {L"/d/a.png"}, LR"({"clientX":1})", false},
        DropCase{"list_not_an_array",
                 LR"({"filenames":"a.png"})",
                 {L"/d/a.png"},
                 LR"({"filenames":"a.png"})",
                 false},
        DropCase{"not_json", LR"({"filenames":)", {L"/d/a.png"}, LR"({"filenames":)", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the whole way from query to window, with the argument as a JSON text inside the request,
// hence the doubled escaping.
TEST_F(QueryHandlerTest, PostsTheDropWithTheDraggedPaths) {
  client_.dragged = {L"/home/u/a.png"};
  EXPECT_EQ(
      Query(LR"({"action":"onDropOnCanvas","argument":"{\"filenames\":[\"a.png\",\"b.png\"]}"})"),
      L"");
  // Stops the test if the message is missing, since the next line indexes posted_[0].
  ASSERT_EQ(PostedActions(), std::vector<std::wstring>{L"onDropOnCanvas"});
  // A drop in which one name has no path is still posted, with that name emptied, so a receiver
  // has to cope with empty entries.
  EXPECT_EQ(posted_[0]->argument(), LR"({"filenames":["/home/u/a.png",""]})");
}

}  // namespace
}  // namespace svgeditor_query_handler_test
