// Pages of the runtime on the test site: load, queries both ways, keys, focus, the document
// state, the load-error page.
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "BrowserFixture.h"
#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"

namespace BrowserPageTest {

using namespace test;
namespace msg = fw::ui::msg;

// Loads pages of the in-memory site into a host window and checks what passes between the page,
// its observer and the host. A test makes the host and the recorder first, then the page; script
// calls to report come back as queries, which HasRequest finds. The answer and claim hooks are set
// before the page is created, so its first events already meet them. Waits run the event loop
// until a record appears, and a fixed extra wait gives unwanted events time to show up. In this
// namespace the fixture's name hides the page class of the same name.
class BrowserPage : public BrowserTest {};

TEST_F(BrowserPage, CreatedThenLoadedInTheHostsClientArea) {
  auto host = MakeHost();
  Recorder& recorder = MakeRecorder();
  auto page = runtime.CreateWindowedPage(*host, kRoot + L"index.html", recorder);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(recorder.events.empty());  // created comes after the call
  ASSERT_TRUE(WaitFor([&] { return recorder.Count("finished") == 1; }));
  EXPECT_EQ(recorder.events.front(), "created");
  EXPECT_EQ(recorder.finished.front(), kRoot + L"index.html");
  EXPECT_EQ(page->Address(), kRoot + L"index.html");
  EXPECT_EQ(page->HostWindow(), host.get());
  EXPECT_TRUE(page->HasMainFrame());
  EXPECT_TRUE(page->IsVisible());
  EXPECT_EQ(runtime.FindPage(page->Id()), page);
  // The whole list is compared, so a repeated or additional request fails the test as well as a
  // missing one.
  EXPECT_EQ(requested, (std::vector<std::string>{"embrix-web://localhost/index.html",
                                                 "embrix-web://localhost/site.js"}));
  // The provider sets this flag when it is called off the application's thread; it writes to
  // requested without a lock.
  EXPECT_FALSE(providerOffThread);
  QWebEngineView* view = ViewOf(*host);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->geometry(), QRect(0, 0, 640, 480));
  host->Move(0, 0, 500, 300);
  // The view has followed the host's new size with no event loop pass in between. Place then gives
  // the view a size of its own at the same origin.
  EXPECT_EQ(view->geometry(), QRect(0, 0, 500, 300));
  page->Place(200, 100);
  EXPECT_EQ(view->geometry(), QRect(0, 0, 200, 100));
}

TEST_F(BrowserPage, QueriesReachTheObserverAndRepliesReachThePage) {
  AddPage("/q.html", "", R"JS(
    window.cefQuery({request: "ping", onSuccess: function (r) { report("success:" + r); },
                     onFailure: function (c, t) { report("unexpected"); }});
    window.cefQuery({request: "refuse", onSuccess: function () { report("unexpected"); },
                     onFailure: function (c, t) { report("failure:" + c + ":" + t); }});
    window.cefQuery({request: "drop", onSuccess: function () { report("unexpected"); },
                     onFailure: function (c, t) { report("dropped:" + c); }});
    var later = window.cefQuery({request: "later", onSuccess: function (r) { report("late:" + r); }});
  )JS");
  auto host = MakeHost();
  Recorder& recorder = MakeRecorder();
  QueryReply held;
  // The texts sent by report arrive here too and match no branch. Their replies end unanswered,
  // which is harmless because report passes an empty onFailure.
  recorder.answer = [&](const std::wstring& request, QueryReply& reply) {
    if (request == L"ping") reply.Success(L"pong \u00e9\"'<>");
    if (request == L"refuse") reply.Failure(7, L"no such thing");
    // The moved reply is destroyed unanswered at the end of this statement. The page must see that
    // as a failure with code -1, not wait for ever.
    if (request == L"drop") QueryReply gone = std::move(reply);
    if (request == L"later") held = std::move(reply);
  };
  auto page = runtime.CreateWindowedPage(*host, kRoot + L"q.html", recorder);
  // The page sends drop after ping and refuse, so the checks below count on their reports being in
  // once this one is.
  ASSERT_TRUE(WaitFor([&] { return recorder.HasRequest(L"dropped:-1"); }));
  EXPECT_TRUE(recorder.HasRequest(L"success:pong \u00e9\"'<>"));
  EXPECT_TRUE(recorder.HasRequest(L"failure:7:no such thing"));
  EXPECT_FALSE(recorder.HasRequest(L"unexpected"));
  held.Success(L"now");
  // A reply counts once: after late:now, this second call must have no effect on the page.
  held.Success(L"twice");
  ASSERT_TRUE(WaitFor([&] { return recorder.HasRequest(L"late:now"); }));
  QTest::qWait(200);
  EXPECT_FALSE(recorder.HasRequest(L"late:twice"));
  for (const auto& q : recorder.queries) {
    EXPECT_TRUE(q.from.mainFrame);
    EXPECT_EQ(q.from.frameAddress, kRoot + L"q.html");
  }
}

TEST_F(BrowserPage, AReplyForAnEarlierDocumentIsDropped) {
  AddPage("/first.html", "", R"JS(
    window.cefQuery({request: "first", onSuccess: function (r) { report("first-answered"); }});
  )JS");
  AddPage("/second.html", "", "report('second-loaded');");
  auto host = MakeHost();
  Recorder& recorder = MakeRecorder();
  QueryReply held;
  // Moving the reply out keeps it alive after the handler returns, so it can outlast the document
  // that asked.
  recorder.answer = [&](const std::wstring& request, QueryReply& reply) {
    if (request == L"first") held = std::move(reply);
  };
  auto page = runtime.CreateWindowedPage(*host, kRoot + L"first.html", recorder);
  ASSERT_TRUE(WaitFor([&] { return recorder.HasRequest(L"first"); }));
  page->RunInMainFrame(L"location.href = 'second.html';");
  // The report proves that the second document is running before the old reply is used; answered
  // sooner, it would be an ordinary reply to the first document.
  ASSERT_TRUE(WaitFor([&] { return recorder.HasRequest(L"second-loaded"); }));
  held.Success(L"stale");
  QTest::qWait(300);
  EXPECT_FALSE(recorder.HasRequest(L"first-answered"));
}

TEST_F(BrowserPage, KeysPassTheHostBeforeAndAfterThePage) {
  auto host = MakeHost();
  Recorder& recorder = MakeRecorder();
  // The host takes "c"; the page uses "b" itself (its handler prevents the default).
  recorder.claim = [](const PageKey& key) { return key.wParam == 'C'; };
  int hostKeys = 0;
  host->SetMessageHandler(msg::kKeyDown, [&](std::uintptr_t, std::intptr_t) {
    ++hostKeys;
    return 0;
  });
  auto page = runtime.CreateWindowedPage(*host, kRoot + L"index.html", recorder);
  ASSERT_TRUE(WaitFor([&] { return recorder.Count("finished") == 1; }));
  page->SetFocus(true);
  QWebEngineView* view = ViewOf(*host);
  // Key events go to the focus proxy, the widget inside the view that takes its input, so it must
  // exist and have focus before the first key is sent.
  ASSERT_NE(view->focusProxy(), nullptr);
  ASSERT_TRUE(WaitFor([&] { return view->focusProxy()->hasFocus(); }));
  QTest::keyClick(view->focusProxy(), Qt::Key_A);
  QTest::keyClick(view->focusProxy(), Qt::Key_B);
  QTest::keyClick(view->focusProxy(), Qt::Key_C);
  QTest::keyClick(view->focusProxy(), Qt::Key_F, Qt::AltModifier);
  // F is the last key sent, so its report shows that the page has got through the earlier ones.
  // The wait after it lets unused keys come back to the observer.
  ASSERT_TRUE(WaitFor([&] { return recorder.HasRequest(L"keydown:f"); }));
  QTest::qWait(300);
  EXPECT_TRUE(recorder.HasRequest(L"keydown:a"));
  EXPECT_TRUE(recorder.HasRequest(L"keydown:b"));
  EXPECT_FALSE(recorder.HasRequest(L"keydown:c"));

  // Keeps only the key-down messages, plain and system, because keyClick sends a release for each
  // press as well.
  auto downs = [](const std::vector<PageKey>& keys) {
    std::vector<unsigned> out;
    for (const PageKey& k : keys)
      if (k.message == msg::kKeyDown || k.message == msg::kSysKeyDown)
        out.push_back(static_cast<unsigned>(k.wParam));
    return out;
  };
  // Alt+F gives two entries, as the press of Alt itself is a key down. B is missing from the
  // second list because the page used it, and C because the claim kept it from the page.
  EXPECT_EQ(downs(recorder.before), (std::vector<unsigned>{'A', 'B', 'C', fw::ui::vk::kMenu, 'F'}));
  EXPECT_EQ(downs(recorder.after), (std::vector<unsigned>{'A', fw::ui::vk::kMenu, 'F'}));
  // Alt+F comes as a system key, as the window layer gives it.
  const auto altF = std::find_if(recorder.before.begin(), recorder.before.end(),
                                 [](const PageKey& k) { return k.wParam == 'F'; });
  ASSERT_NE(altF, recorder.before.end());
  EXPECT_EQ(altF->message, msg::kSysKeyDown);
  EXPECT_TRUE(altF->alt);
  EXPECT_EQ(altF->lParam, 1);
  // The page's unused keys went to the observer, not a second time to the host window.
  EXPECT_EQ(hostKeys, 0);
}

TEST_F(BrowserPage, AKeyLeftToThePageStaysThereThoughTheHostHasItAsAccelerator) {
  auto host = MakeHost();
  int ran = 0;
  host->Commands().On(40150, [&](unsigned) { ++ran; });
  // Both keys map to the same command, so the one counter catches a wrong run from either of them.
  host->SetAccelerators(std::make_shared<fw::ui::AcceleratorTable>(
      *fw::ui::AcceleratorTable::Parse("Ctrl+K\t40150\nCtrl+J\t40150\n")));
  Recorder& recorder = MakeRecorder();
  recorder.claim = [](const PageKey& key) { return key.wParam == 'J'; };
  auto page = runtime.CreateWindowedPage(*host, kRoot + L"index.html", recorder);
  ASSERT_TRUE(WaitFor([&] { return recorder.Count("finished") == 1; }));
  page->SetFocus(true);
  QWebEngineView* view = ViewOf(*host);
  ASSERT_TRUE(WaitFor([&] { return view->focusProxy()->hasFocus(); }));
  // The site script does not prevent the default for k, so the accelerator must stay quiet even
  // for a key that the page only looks at.
  QTest::keyClick(view->focusProxy(), Qt::Key_K, Qt::ControlModifier);
  QTest::keyClick(view->focusProxy(), Qt::Key_J, Qt::ControlModifier);
  ASSERT_TRUE(WaitFor([&] { return recorder.HasRequest(L"keydown:k"); }));
  // J was sent after K, so the report of k says nothing about it yet; this wait gives a wrong
  // keydown:j time to arrive.
  QTest::qWait(200);
  EXPECT_FALSE(recorder.HasRequest(L"keydown:j"));
  // Neither ran the window's command: the page kept one, the observer took the other.
  EXPECT_EQ(ran, 0);
}

TEST_F(BrowserPage, FocusedElementChangesAreReported) {
  auto host = MakeHost();
  Recorder& recorder = MakeRecorder();
  auto page = runtime.CreateWindowedPage(*host, kRoot + L"index.html", recorder);
  ASSERT_TRUE(WaitFor([&] { return recorder.Count("finished") == 1; }));
  page->RunInMainFrame(L"document.getElementById('field').focus();");
  // Each change is awaited before the next is made, so the sizes 1, 2 and 3 match the three steps
  // and no two changes can merge.
  ASSERT_TRUE(WaitFor([&] { return !recorder.focus.empty(); }));
  page->RunInMainFrame(L"document.getElementById('button').focus();");
  ASSERT_TRUE(WaitFor([&] { return recorder.focus.size() == 2; }));
  // With nothing focused, the document's active element falls back to the body, which is reported
  // as a change of its own and as not editable.
  page->RunInMainFrame(L"document.activeElement.blur();");
  ASSERT_TRUE(WaitFor([&] { return recorder.focus.size() == 3; }));
  EXPECT_EQ(recorder.focus[0], std::make_pair(std::wstring(L"INPUT"), true));
  EXPECT_EQ(recorder.focus[1], std::make_pair(std::wstring(L"BUTTON"), false));
  EXPECT_EQ(recorder.focus[2], std::make_pair(std::wstring(L"BODY"), false));
}

TEST_F(BrowserPage, DocumentStateReachesThePage) {
  auto host = MakeHost();
  Recorder& recorder = MakeRecorder();
  auto page = runtime.CreateWindowedPage(*host, kRoot + L"index.html", recorder);
  ASSERT_TRUE(WaitFor([&] { return recorder.Count("finished") == 1; }));
  // The quotes and the closing script tag would break a title pasted raw into script. The page
  // turns the received detail back into JSON, so the match covers the order of the keys too, and
  // "1" comes back as \"1\".
  page->SendDocumentState(true, L"Case \"1\"</script>", L"Document has unsaved changes");
  const std::wstring expected =
      L"state:{\"modified\":true,\"title\":\"Case \\\"1\\\"</script>\","
      L"\"prompt\":\"Document has unsaved changes\"}";
  ASSERT_TRUE(WaitFor([&] { return recorder.HasRequest(expected); })) << recorder.Requests().size();
}

TEST_F(BrowserPage, AFailedLoadShowsTheErrorPageWithTheAddressEscaped) {
  auto host = MakeHost();
  Recorder& recorder = MakeRecorder();
  // The site has no entry for this path, so the load fails. If the error page put the address in
  // unescaped, its script would run and set the title to ran.
  const std::wstring address = kRoot + L"missing<script>document.title='ran'</script>.html";
  auto page = runtime.CreateWindowedPage(*host, address, recorder);
  ASSERT_TRUE(WaitFor([&] { return recorder.Count("failed") == 1; }));
  EXPECT_EQ(recorder.Count("finished"), 0);
  QWebEngineView* view = ViewOf(*host);
  // The failure can be reported before the error page is in place, so its text is polled. The body
  // may be null while the documents change over, hence the test for it in the script.
  ASSERT_TRUE(WaitFor([&] {
    return Evaluate(*view, "document.body ? document.body.innerText : ''").contains("Failed");
  }));
  const QString text = Evaluate(*view, "document.body.innerText");
  EXPECT_TRUE(text.contains("missing<script>document.title='ran'</script>.html"))
      << text.toStdString();
  // The count of scripts and the title are joined into one text: no script and no title give "0",
  // while an injected script that ran would give "1ran".
  EXPECT_EQ(Evaluate(*view, "String(document.scripts.length) + document.title"), "0");
  // The error page is not of our origin: no query function there.
  EXPECT_EQ(Evaluate(*view, "typeof window.cefQuery"), "undefined");
  // Checked again now that the error page is up, because its own load must not be reported as a
  // finished one.
  EXPECT_EQ(recorder.Count("finished"), 0);
  EXPECT_FALSE(recorder.failedTexts.front().empty());
}

TEST_F(BrowserPage, NoContextMenuOutsideEditableFields) {
  auto host = MakeHost();
  Recorder& recorder = MakeRecorder();
  auto page = runtime.CreateWindowedPage(*host, kRoot + L"index.html", recorder);
  ASSERT_TRUE(WaitFor([&] { return recorder.Count("finished") == 1; }));
  QWebEngineView* view = ViewOf(*host);
  // The script answers the field's box as text, so "8,8,150,20" would become a rectangle at 8,8 of
  // 150 x 20. The view fills the host from its origin, so page coordinates serve as widget
  // coordinates for the click.
  const QRect field = [&] {
    const QStringList parts =
        Evaluate(*view,
                 "var r = document.getElementById('field').getBoundingClientRect();"
                 "[r.left, r.top, r.width, r.height].map(Math.round).join(',')")
            .split(',');
    return QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
  }();
  ASSERT_FALSE(field.isEmpty());
  QWidget* target = view->focusProxy();
  QTest::mouseClick(target, Qt::RightButton, {}, QPoint(400, 400));
  // The page sees the click first; a menu it would open comes soon after.
  ASSERT_TRUE(WaitFor([&] { return recorder.Count("mouse") >= 1; }, 5000));
  // The absence of a menu cannot be waited for, so the test allows half a second for one to open.
  QTest::qWait(500);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(recorder.mice.front().message, msg::kRButtonDown);
  EXPECT_EQ(recorder.mice.front().x, 400);
  // The counterpart shows that a menu can open here at all; without it, the check above would also
  // pass if menus never appeared.
  QTest::mouseClick(target, Qt::RightButton, {}, field.center());
  EXPECT_TRUE(WaitFor([&] { return QApplication::activePopupWidget() != nullptr; }, 3000));
}

TEST_F(BrowserPage, DraggedFilesAndPrintRequestsReachTheObserver) {
  auto host = MakeHost();
  Recorder& recorder = MakeRecorder();
  auto page = runtime.CreateWindowedPage(*host, kRoot + L"index.html", recorder);
  ASSERT_TRUE(WaitFor([&] { return recorder.Count("finished") == 1; }));
  QWidget* target = ViewOf(*host)->focusProxy();
  ASSERT_NE(target, nullptr);
  QMimeData data;
  // A web address sits between two local files: it must be left out, and the files must keep their
  // order and arrive as plain paths with the space and accents intact.
  data.setUrls({QUrl::fromLocalFile("/tmp/one file.png"), QUrl("https://example.com/x.png"),
                QUrl::fromLocalFile("/tmp/\u00e9t\u00e9/two.svg")});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers before it returns, so the paths can be checked without a wait.
  QApplication::sendEvent(target, &enter);
  EXPECT_EQ(recorder.dragged,
            (std::vector<std::wstring>{L"/tmp/one file.png", L"/tmp/\u00e9t\u00e9/two.svg"}));
  page->RunInMainFrame(L"window.print();");
  ASSERT_TRUE(WaitFor([&] { return recorder.Count("print") == 1; }));
}

TEST_F(BrowserPage, OnlyTheTopFrameOfOurOriginGetsTheBridge) {
  // A data: frame of the page's own, and our page as a frame of itself.
  AddPage("/outer.html", "", R"JS(
    window.addEventListener("message", function (e) { report("frame:" + e.data); });
    var probe = "<script>parent.postMessage(typeof qt + ',' + typeof window.cefQuery, '*');<" +
                "/script>";
    var data = document.createElement("iframe");
    data.src = "data:text/html," + encodeURIComponent(probe);
    document.body.appendChild(data);
    var own = document.createElement("iframe");
    own.src = "inner.html";
    document.body.appendChild(own);
  )JS");
  // Stored directly and not through AddPage, so this frame loads no site script and can speak only
  // by posting to its parent.
  site["/inner.html"] = {"text/html",
                         "<script>parent.postMessage('inner:' + typeof window.cefQuery, '*');"
                         "</script>"};
  auto host = MakeHost();
  Recorder& recorder = MakeRecorder();
  auto page = runtime.CreateWindowedPage(*host, kRoot + L"outer.html", recorder);
  // One message from each frame, relayed by the outer page's report, makes two queries. The frames
  // may finish in either order, so the checks look texts up and not positions. The inner frame
  // shares the page's origin and still gets no query function, as it is not the top frame.
  ASSERT_TRUE(WaitFor([&] { return recorder.queries.size() == 2; })) << recorder.queries.size();
  EXPECT_TRUE(recorder.HasRequest(L"frame:inner:undefined"));
  EXPECT_TRUE(recorder.HasRequest(L"frame:undefined,undefined"));
}

}  // namespace BrowserPageTest
