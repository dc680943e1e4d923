// The runtime's start, its flags, the windowless page, closing and the shut-down.
#include <signal.h>

#include <QWindow>

#include "BrowserFixture.h"

namespace BrowserRuntimeTest {

using namespace test;

class BrowserRuntimeStart : public BrowserTest {
 protected:
  BrowserRuntimeStart() { startRuntime = false; }
};

TEST_F(BrowserRuntimeStart, RefusedFlagsStartNothingAndGoodFlagsReachChromium) {
  const std::vector<std::string> refused[] = {
      {"--no-sandbox"},
      {"--disable-web-security"},
      {"--disable-gpu", "disable-gpu"},
      {"--proxy-server=a b"},
      {"--"},
  };
  for (const auto& flags : refused) {
    std::wstring error;
    EXPECT_FALSE(runtime.Start(Options(flags), &error)) << flags.back();
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(runtime.IsStarted());
  }
  Recorder& recorder = MakeRecorder();
  EXPECT_EQ(runtime.CreateWindowlessPage(kRoot + L"index.html", recorder), nullptr);

  ASSERT_TRUE(runtime.Start(Options({"--disable-gpu", "--js-flags=--expose-gc"})));
  AddPage("/gc.html", "", "report('gc:' + typeof window.gc);");
  auto page = runtime.CreateWindowlessPage(kRoot + L"gc.html", recorder);
  ASSERT_TRUE(WaitFor([&] { return !recorder.queries.empty(); }));
  EXPECT_EQ(recorder.queries.front().request, L"gc:function");
  // Once per process.
  runtime.Shutdown();
  std::wstring error;
  EXPECT_FALSE(runtime.Start(Options(), &error));
}

class BrowserRuntimePages : public BrowserTest {};

TEST_F(BrowserRuntimePages, WindowlessPageWorksAtItsFixedSize) {
  AddPage("/size.html", "", "report('size:' + window.innerWidth + 'x' + window.innerHeight);");
  Recorder& recorder = MakeRecorder();
  auto page = runtime.CreateWindowlessPage(kRoot + L"size.html", recorder);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(WaitFor([&] { return recorder.HasRequest(L"size:800x600"); }))
      << (recorder.queries.empty() ? "" : fw::WideToUtf8(recorder.queries.front().request));
  EXPECT_TRUE(page->IsWindowless());
  EXPECT_EQ(page->HostWindow(), nullptr);
  EXPECT_FALSE(page->IsVisible());
  page->RunInMainFrame(L"report('ran');");
  ASSERT_TRUE(WaitFor([&] { return recorder.HasRequest(L"ran"); }));
}

// On X the page's view must map no window: a native window remade for the page's content was
// mapped, and stayed on the screen unpainted (browser_windows_on_x runs this on Xvfb).
TEST_F(BrowserRuntimePages, WindowlessPagesMapNoWindow) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "native windows only on X";
  AddPage("/draw.html", "<canvas id=c width=50 height=50></canvas>",
          "requestAnimationFrame(function () { report('drawn'); });");
  Recorder& first = MakeRecorder();
  Recorder& second = MakeRecorder();
  auto a = runtime.CreateWindowlessPage(kRoot + L"draw.html", first);
  auto b = runtime.CreateWindowlessPage(kRoot + L"draw.html", second);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(WaitFor([&] { return first.HasRequest(L"drawn") && second.HasRequest(L"drawn"); }));
  for (QWindow* window : QGuiApplication::allWindows())
    EXPECT_FALSE(window->isVisible())
        << window->metaObject()->className() << " " << window->width() << "x" << window->height();
}

TEST_F(BrowserRuntimePages, ClosedPagesLeaveAndShutDownClosesTheRest) {
  auto host = MakeHost();
  Recorder& first = MakeRecorder();
  Recorder& second = MakeRecorder();
  auto a = runtime.CreateWindowedPage(*host, kRoot + L"index.html", first);
  auto b = runtime.CreateWindowlessPage(kRoot + L"index.html", second);
  ASSERT_TRUE(WaitFor([&] { return first.Count("finished") + second.Count("finished") == 2; }));
  EXPECT_EQ(runtime.PageIds(), (std::vector<int>{a->Id(), b->Id()}));
  EXPECT_NE(a->Id(), b->Id());

  b->Close(true);
  EXPECT_FALSE(b->HasMainFrame());
  EXPECT_EQ(runtime.FindPage(b->Id()), nullptr);
  EXPECT_EQ(runtime.PageIds(), std::vector<int>{a->Id()});
  ASSERT_TRUE(WaitFor([&] { return second.Count("closed") == 1; }));
  EXPECT_FALSE(second.closedHadFrame);
  b->RunInMainFrame(L"report('after close');");
  EXPECT_EQ(b->Address(), L"");

  runtime.Shutdown();
  EXPECT_EQ(first.Count("closed"), 1);
  EXPECT_EQ(first.events.back(), "closed");
  EXPECT_TRUE(runtime.PageIds().empty());
  EXPECT_FALSE(a->HasMainFrame());
  EXPECT_EQ(a->HostWindow(), nullptr);
  EXPECT_EQ(ViewOf(*host), nullptr);
  EXPECT_EQ(runtime.CreateWindowedPage(*host, kRoot + L"index.html", first), nullptr);
  for (Recorder* r : {&first, &second}) {
    EXPECT_EQ(r->Count("created"), 1);
    EXPECT_EQ(r->Count("closed"), 1);
  }
  QTest::qWait(100);
  EXPECT_FALSE(second.HasRequest(L"after close"));
}

TEST_F(BrowserRuntimePages, AGoneHostOrAnAskedCloseClosesIt) {
  auto host = MakeHost();
  Recorder& first = MakeRecorder();
  Recorder& second = MakeRecorder();
  auto a = runtime.CreateWindowedPage(*host, kRoot + L"index.html", first);
  auto b = runtime.CreateWindowlessPage(kRoot + L"index.html", second);
  ASSERT_TRUE(WaitFor([&] { return first.Count("finished") + second.Count("finished") == 2; }));
  QueryReply held;
  first.answer = [&](const std::wstring&, QueryReply& reply) { held = std::move(reply); };
  a->RunInMainFrame(L"report('hold');");
  ASSERT_TRUE(WaitFor([&] { return first.HasRequest(L"hold"); }));
  // The host window goes and takes its page with it.
  host.reset();
  ASSERT_TRUE(WaitFor([&] { return first.Count("closed") == 1; }));
  EXPECT_EQ(runtime.FindPage(a->Id()), nullptr);
  EXPECT_EQ(a->HostWindow(), nullptr);
  // A reply kept past the page's end goes nowhere.
  a.reset();
  held.Success(L"late");
  // Without force the page's unload handlers run first, then it closes.
  b->RunInMainFrame(L"window.onunload = function () { report('unloading'); };");
  b->Close(false);
  ASSERT_TRUE(WaitFor([&] { return second.Count("closed") == 1; }));
  EXPECT_TRUE(second.HasRequest(L"unloading"));
  EXPECT_TRUE(runtime.PageIds().empty());
}

TEST_F(BrowserRuntimePages, ThePagesOwnCloseClosesIt) {
  Recorder& recorder = MakeRecorder();
  auto page = runtime.CreateWindowlessPage(kRoot + L"index.html", recorder);
  ASSERT_TRUE(WaitFor([&] { return recorder.Count("finished") == 1; }));
  page->RunInMainFrame(L"window.close();");
  ASSERT_TRUE(WaitFor([&] { return recorder.Count("closed") == 1; }));
  EXPECT_TRUE(runtime.PageIds().empty());
}

TEST_F(BrowserRuntimePages, APageWhoseRenderProcessEndedHasNoMainFrame) {
  auto host = MakeHost();
  Recorder& recorder = MakeRecorder();
  auto page = runtime.CreateWindowedPage(*host, kRoot + L"index.html", recorder);
  ASSERT_TRUE(WaitFor([&] { return recorder.Count("finished") == 1; }));
  const qint64 pid = ViewOf(*host)->page()->renderProcessPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGKILL), 0);
  ASSERT_TRUE(WaitFor([&] { return !page->HasMainFrame(); }));
  EXPECT_EQ(runtime.FindPage(page->Id()), page);
  page->Close(true);
  ASSERT_TRUE(WaitFor([&] { return recorder.Count("closed") == 1; }));
}

}  // namespace BrowserRuntimeTest
