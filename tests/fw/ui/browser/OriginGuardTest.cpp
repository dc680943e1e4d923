// Nothing a page asks for leaves our origin: requests, frames, navigation and new windows to a
// loopback server the test runs never reach it.
#include "BrowserFixture.h"

namespace OriginGuardTest {

using namespace test;

class OriginGuard : public BrowserTest {};

TEST_F(OriginGuard, RequestsOutsideTheOriginNeverLeave) {
  LoopbackServer server;
  const std::string xhr = server.Url("/xhr?secret=1");
  AddPage("/guard.html", "",
          R"JS(
    function get(url, name) {
      var x = new XMLHttpRequest();
      x.onload = function () { report(name + ":" + x.status + ":" + x.responseText); };
      x.onerror = function () { report(name + ":error"); };
      x.open("GET", url);
      x.send();
    }
    get(")JS" +
              xhr + R"JS(", "remote");
    get("own.txt?x=1", "own");
    get("nothing-here.txt", "missing");
    var img = new Image();
    img.onload = function () { report("img:loaded"); };
    img.onerror = function () { report("img:error"); };
    img.src = ")JS" +
              server.Url("/img.png") + R"JS(";
    var frame = document.createElement("iframe");
    frame.src = ")JS" +
              server.Url("/frame.html") + R"JS(";
    document.body.appendChild(frame);
    var data = document.createElement("iframe");
    data.src = "data:text/html,<p>own data</p>";
    document.body.appendChild(data);
    var blob = URL.createObjectURL(new Blob(["blob text"], {type: "text/plain"}));
    get(blob, "blob");
  )JS");
  site["/own.txt"] = {"text/plain", "own text"};
  auto host = MakeHost();
  Recorder& recorder = MakeRecorder();
  auto page = runtime.CreateWindowedPage(*host, kRoot + L"guard.html", recorder);
  ASSERT_TRUE(WaitFor([&] {
    return recorder.HasRequest(L"remote:error") && recorder.HasRequest(L"img:error") &&
           recorder.HasRequest(L"own:200:own text") && recorder.HasRequest(L"missing:error") &&
           recorder.HasRequest(L"blob:200:blob text");
  })) << recorder.Requests().size();
  QTest::qWait(500);  // the frame's request, had it left
  EXPECT_EQ(server.Connections(), 0);
  // One line for each refusal, without the query text.
  auto refused = [&](const std::string& path, const wchar_t* what = L"request") {
    int n = 0;
    for (const std::wstring& line : log)
      n += line ==
           L"Browser " + std::wstring(what) + L" refused: " + fw::Utf8ToWide(server.Url(path));
    return n;
  };
  EXPECT_EQ(refused("/xhr"), 1);
  EXPECT_EQ(refused("/img.png"), 1);
  // The frame's navigation is refused before it makes a request.
  EXPECT_EQ(refused("/frame.html", L"navigation") + refused("/frame.html"), 1);
  for (const std::wstring& line : log) EXPECT_EQ(line.find(L"secret"), std::wstring::npos);
  // The provider was asked for our own files only.
  for (const std::string& url : requested) EXPECT_EQ(url.rfind("embrix-web://localhost/", 0), 0u);
}

TEST_F(OriginGuard, LeavingTheOriginAndNewWindowsFail) {
  LoopbackServer server;
  AddPage("/leave.html", "<a id='link' href='" + server.Url("/link") + "'>away</a>",
          "report('opened:' + (window.open('" + server.Url("/popup") + "') === null));");
  auto host = MakeHost();
  Recorder& recorder = MakeRecorder();
  auto page = runtime.CreateWindowedPage(*host, kRoot + L"leave.html", recorder);
  // The page is loaded before it tries to leave: on a busy machine its load may finish late.
  ASSERT_TRUE(WaitFor(
      [&] { return recorder.HasRequest(L"opened:true") && recorder.Count("finished") == 1; }));
  auto refusedNavigations = [&] {
    int n = 0;
    for (const std::wstring& line : log) n += line.rfind(L"Browser navigation refused: ", 0) == 0;
    return n;
  };
  page->RunInMainFrame(L"document.getElementById('link').click();");
  page->RunInMainFrame(fw::Utf8ToWide("location.href = '" + server.Url("/away") + "';"));
  page->RunInMainFrame(L"location.href = 'embrix-web://localhost.example.com/x';");
  EXPECT_TRUE(WaitFor([&] { return refusedNavigations() == 3; })) << refusedNavigations();
  QTest::qWait(500);  // a request, had one left
  EXPECT_EQ(server.Connections(), 0);
  EXPECT_EQ(page->Address(), kRoot + L"leave.html");
  EXPECT_EQ(recorder.Count("finished"), 1);
  EXPECT_EQ(runtime.PageIds(), std::vector<int>{page->Id()});
  // A page at another address is not made at all.
  EXPECT_EQ(runtime.CreateWindowedPage(*host, fw::Utf8ToWide(server.Url("/")), recorder), nullptr);
}

}  // namespace OriginGuardTest
