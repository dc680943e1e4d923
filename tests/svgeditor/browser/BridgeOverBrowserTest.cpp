// The editor bridge on real pages: the program's browser stack (the runtime, the local scheme
// over a resource database packed from a test page, the browser client handler, the query
// handler) under Qt's offscreen platform, with the proxy of a host view driving the page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include "fw/ui/browser/BrowserFixture.h"
#include "foundation/XmlUtil.h"
#include "frame/FrameEditorServices.h"
#include "model/cmd/EditorServices.h"
#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/WindowMessages.h"
#include "svgeditor/CefBrowserHandler.h"
#include "svgeditor/EditorResourcePacker.h"
#include "svgeditor/LocalSchemeServer.h"
#include "svgeditor/SvgEditorProxy.h"
#include "svgeditor/support/ScriptedPage.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace svg {
namespace {

namespace fs = std::filesystem;

// One host view in miniature over the real browser: its window, the recording handler and the
// proxy; the window's page messages go to the proxy and their actions are kept.
struct Host {
  // The window's handler captures this, so a Host must stay at one address for its whole life; the
  // fixture keeps each one behind a unique_ptr.
  explicit Host(CCefBrowserHandler& client) : handler(&client, &window), proxy(handler) {
    window.Move(0, 0, 640, 480);
    window.Show();
    window.SetMessageHandler(kEditorMessage, [this](std::uintptr_t, std::intptr_t payload) {
      // The payload carries ownership of one EditorMessage. It is taken into a smart pointer
      // first, and the text is copied into actions before the message is moved to the proxy, since
      // afterwards it can no longer be read here. An action onInfo with the argument {} is kept as
      // "onInfo:{}".
      auto message = fw::ui::TakeOwned<EditorMessage>(payload);
      if (message) actions.push_back(message->action() + L":" + message->argument());
      proxy.onEditorMessage(std::move(message));
      return std::intptr_t{0};
    });
  }
  // An empty configuration starts the page; a test that needs features calls startup itself and
  // waits for the same state.
  bool Started() {
    proxy.startup(L"");
    return test::WaitFor([this] { return proxy.state() == CSvgEditorProxy::kEditorReady; });
  }
  // The actions the page sent, one per line, for failure messages.
  std::string Said() const {
    std::wstring all;
    for (const auto& action : actions) all += action + L"\n";
    return fw::WideToUtf8(all);
  }
  // Calling rfind with position 0 tests the start of the action only. The list is not emptied
  // between steps, so an action from an earlier step still matches; wait for a prefix that only
  // the awaited step can produce.
  bool Saw(const std::wstring& prefix) const {
    for (const auto& action : actions)
      if (action.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // The order of these members matters: handler takes the address of window and proxy takes
  // handler, so each is built after what it refers to and destroyed before it.
  fw::ui::Window window;
  test::RecordingHandler handler;
  CSvgEditorProxy proxy;
  // The page's messages as "action:argument", in order of arrival.
  std::vector<std::wstring> actions;
};

// Fixture shared by the tests below. The hosts of a test use one client, one runtime and one
// resource server, so what goes through the client can reach several pages at once.
class BridgeOverBrowser : public test::BrowserTest {
 protected:
  void SetUp() override {
    test::BrowserTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
    // asked for before the rest builds on the runtime.
    if (HasFatalFailure()) return;
    const fs::path db = folder.Root() / "editor_resource_prod.db";
    WriteResourceDatabase(ListWebResources(PYR_SOURCE_TREE "/tests/svgeditor/bridge_page"), db);
    server.database().open(db.string());
    // The lambda asks server at the time of each request, so a database opened later takes effect
    // for pages loaded after that. The derived fixture relies on this.
    runtime.SetResourceProvider(
        [this](const std::string& url) { return server.ServeWebResource(url); });
    client = std::make_unique<CCefBrowserHandler>(runtime);
    FrameEditorServices::Install();
  }
  void TearDown() override {
    // The order counts: the hosts hold a pointer to the client and go first, then the runtime
    // shuts down while the client and the resource server it calls still exist, and only then is
    // the client released.
    hosts.clear();
    runtime.Shutdown();
    client.reset();
    FrameEditorServices::Uninstall();
    test::BrowserTest::TearDown();
  }
  // The reference stays valid when more hosts are added: growing the vector moves the pointers,
  // not the Host objects.
  Host& AddHost() { return *hosts.emplace_back(std::make_unique<Host>(*client)); }

  // Declared before server and therefore destroyed after it, because the database that server
  // opens lies in this folder.
  test::TempTree folder;
  LocalSchemeServer server;
  std::unique_ptr<CCefBrowserHandler> client;
  std::vector<std::unique_ptr<Host>> hosts;
};

// Walks one host through the waited calls, in which the program asks and blocks until the page
// answers: store before anything was loaded, load, store again, export. A result of 0 means the
// page answered; the assertions print the error text otherwise.
TEST_F(BridgeOverBrowser, TheProxyStartsThePageAndItsWaitedCallsAnswer) {
  Host& host = AddHost();
  ASSERT_TRUE(host.Started()) << "states 1, 2, 3";
  EXPECT_EQ(client->browserIds().size(), 1u);

  std::wstring svg, error;
  ASSERT_EQ(
      host.proxy.storeDiagram(svg, error, L"{}", {}, 20000, CSvgEditorProxy::LateAnswer::kDispatch),
      0)
      << fw::WideToUtf8(error);
  EXPECT_EQ(svg.rfind(L"<svg", 0), 0u);

  // The id holds U+00E9, two bytes in UTF-8, and U+1F697, which lies outside the basic plane and
  // is a surrogate pair in the page's UTF-16. A conversion that splits or drops either one on the
  // way there or back breaks the comparison below.
  const std::wstring drawn = L"<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"\u00e9\U0001F697\"/>";
  ASSERT_EQ(host.proxy.loadDiagram(drawn, error, {}, 20000), 0) << fw::WideToUtf8(error);
  ASSERT_EQ(
      host.proxy.storeDiagram(svg, error, L"{}", {}, 20000, CSvgEditorProxy::LateAnswer::kDispatch),
      0);
  EXPECT_EQ(svg, drawn) << "the diagram came back whole";

  std::vector<std::uint8_t> png;
  std::wstring text;
  ASSERT_EQ(host.proxy.exportImage(png, L"{}", text, error, {}, 20000), 0) << fw::WideToUtf8(error);
  // A PNG opens with an eight-byte signature whose bytes 1 to 3 are the letters PNG. The size
  // check comes first because the iterators below reach up to begin() + 4.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  EXPECT_EQ(text, L"exported");
}

// Uses two hosts on one client to tell what is sent to a single page from what reaches both, and
// to pass shapes from one page to the other through the clipboard.
TEST_F(BridgeOverBrowser, PagesGetInformationShapesAndDroppedPaths) {
  Host& first = AddHost();
  Host& second = AddHost();
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(second.Started());

  first.proxy.executeCommand(L"info");
  // The wait takes any answer with this prefix and the check after it compares the content, so a
  // wrong answer shows as a mismatch and not as a timeout.
  ASSERT_TRUE(test::WaitFor([&] { return first.Saw(L"onInfo:"); }));
  EXPECT_TRUE(
      first.Saw(L"onInfo:{\"productVersion\":\"\",\"productAcronym\":\"\",\"features\":[]}"))
      << "the recording host fills nothing in";

  // Sent through the client and not through a proxy, so one call has to arrive at both pages.
  client->broadcastDocumentState(true, L"Pyrelta 8.0", L"Document has unsaved changes");
  ASSERT_TRUE(test::WaitFor(
      [&] { return first.Saw(L"onDocumentState:") && second.Saw(L"onDocumentState:"); }));
  EXPECT_TRUE(first.Saw(
      LR"(onDocumentState:{"modified":true,"title":"Pyrelta 8.0","prompt":"Document has unsaved changes"})"));

  first.proxy.executeCommand(L"copy");
  // The pages run apart: the paste goes once the copy reached the clipboard.
  ASSERT_TRUE(test::WaitFor([] {
    // The clipboard belongs to the editor services and not to a page, which is what lets the
    // second page paste what the first one copied. Other formats may lie beside this one, so the
    // items are searched.
    for (const ClipboardItem& item : EditorServices::Get().Qry_Clipboard())
      if (item.format == L"KVD_TNM_Web_Shapes") return true;
    return false;
  }));
  second.proxy.executeCommand(L"paste");
  ASSERT_TRUE(test::WaitFor([&] { return second.Saw(L"onPasted:"); }));
  // The expected text stops inside the first shape, so the prefix match fixes the type and the
  // start of the markup but leaves the drawing itself open.
  EXPECT_TRUE(second.Saw(L"onPasted:{\"type\":\"shapes\",\"shapes\":[\"<svg"));

  // The drag that entered the page named the full paths; the page knows the names only.
  auto page = runtime.FindPage(client->browserIds().front());
  ASSERT_TRUE(page);
  // Gives the client the full paths for this page before the page reports a drop. The names the
  // page sends are then looked up among them: a.png becomes /data/photos/a.png and b.txt becomes
  // /data/notes/b.txt, in the order the page named them.
  client->OnDragEntered(*page, {L"/data/photos/a.png", L"/data/notes/b.txt"});
  // The argument carries its own single quotes because it is passed on as script text; without
  // them the page would get an expression and not a string.
  first.proxy.executeCommand(L"drop", L"'a.png|b.txt'");
  ASSERT_TRUE(
      test::WaitFor([&] { return first.handler.log.back().rfind(L"onDragDrop(", 0) == 0; }));
  EXPECT_EQ(first.handler.log.back(),
            L"onDragDrop({\"filenames\":[\"/data/photos/a.png\",\"/data/notes/b.txt\"],"
            L"\"clientX\":5,\"clientY\":6})");
}

TEST_F(BridgeOverBrowser, TheMainFrameGetsItsKeysFirst) {
  Host& host = AddHost();
  ASSERT_TRUE(host.Started());
  // One line of the table: the key combination, a tab and the command number. Ctrl+S is the only
  // accelerator here, so the Alt presses that are kept from the page below are not held back by
  // this table.
  const auto table = fw::ui::AcceleratorTable::Parse("Ctrl+S\t57603\n");
  ASSERT_TRUE(table);
  client->setAccelerators(std::make_shared<const fw::ui::AcceleratorTable>(*table));
  auto page = runtime.FindPage(client->browserIds().front());
  ASSERT_TRUE(page);
  // Key presses are sent to the view's focus proxy, the widget that takes the page's input, so the
  // test waits until that widget really has the focus.
  page->SetFocus(true);
  QWebEngineView* view = ViewOf(host.window);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(test::WaitFor([&] { return view->focusProxy()->hasFocus(); }));
  // The keys the page saw of one press: what went to the host first it never sees.
  const auto seen = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Taking everything out of the page's key list drops what an earlier press left there, so each
    // result belongs to one press.
    Evaluate(*view, "bridgeKeys.splice(0).length");
    QTest::keyClick(view->focusProxy(), key, modifiers);
    // That a key does not arrive cannot be waited for, so a fixed pause gives it time to show up.
    QTest::qWait(200);
    return Evaluate(*view, "bridgeKeys.splice(0).join(',')").toStdString();
  };
  // QTest presses the modifier's own key before the letter, so a press could leave two entries.
  // Here the page gets neither of them.
  EXPECT_EQ(seen(Qt::Key_F, Qt::AltModifier), "");
  EXPECT_EQ(seen(Qt::Key_7, Qt::AltModifier), "");
  EXPECT_EQ(seen(Qt::Key_G, Qt::AltModifier), "g") << "Alt alone goes first";
  // The Ctrl key itself reaches the page, but the S that completes the accelerator does not.
  EXPECT_EQ(seen(Qt::Key_S, Qt::ControlModifier), "Control") << "an accelerator goes first";
  // In a text field the accelerator is the page's.
  ASSERT_TRUE(test::WaitFor([&] {
    // The field is focused again on each try, because the page's report of its focus reaches the
    // client some time later. The trailing 1 gives the script a plain value to return.
    Evaluate(*view, "document.getElementById('name').focus(); 1");
    return client->textFieldFocused(page->Id()) == std::optional<bool>(true);
  }));
  // The same press as above now leaves both entries, so the focus state alone decides who gets the
  // S.
  EXPECT_EQ(seen(Qt::Key_S, Qt::ControlModifier), "Control,s");
}

TEST_F(BridgeOverBrowser, AClickIntoThePageIsToldOnce) {
  Host& host = AddHost();
  ASSERT_TRUE(host.Started());
  int presses = 0;
  client->setPagePressHandler([&presses] { ++presses; });
  QWebEngineView* view = ViewOf(host.window);
  ASSERT_NE(view, nullptr);
  // Two presses at the same point, of which only the left one may count. After the first report
  // the test pauses, so that a wrong second one would still be counted.
  QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseClick(view->focusProxy(), Qt::MiddleButton, {}, QPoint(20, 20));
  ASSERT_TRUE(test::WaitFor([&] { return presses > 0; }));
  QTest::qWait(200);
  EXPECT_EQ(presses, 1) << "left and right buttons only";
}

// These browsers belong to the client alone, with no Host and no window around them. The id -1
// closes them all at once.
TEST_F(BridgeOverBrowser, RasterizerPagesRunScriptsAndCloseTogether) {
  client->closeRasterizerBrowser(-1);  // none yet: nothing happens
  (void)EditorServices::Get().SetClipboard({});
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i)
    ids.push_back(client->createRasterizerBrowser(L"embrix-web://localhost/cef_editor.html"));
  // An id of 0 would mean that no browser was created.
  for (const int id : ids) ASSERT_NE(id, 0);
  ASSERT_TRUE(test::WaitFor([&] { return client->rasterizerBrowserIds().size() == 3; }));
  EXPECT_EQ(client->textFieldFocused(ids[0]), std::nullopt) << "no focus state without a host";
  EXPECT_EQ(client->HostWindowOf(ids[0]), nullptr);

  // A script of the pool's runs in the page: its copy reaches the program's clipboard.
  ASSERT_TRUE(test::WaitFor([&] {
    // The page is looked up again on each try and may not be there yet, so the pointer is checked
    // before its frame is asked for.
    auto page = runtime.FindPage(ids[1]);
    return page && page->HasMainFrame();
  }));
  // A main frame does not yet mean that the page's own scripts have run, and executeCommand has to
  // be defined before it is called.
  QTest::qWait(500);
  client->executeRasterizerScript(ids[1], L"executeCommand", L"'copy'");
  ASSERT_TRUE(test::WaitFor([] {
    // The clipboard was emptied at the start of the test, so shapes found here come from the
    // script just run and not from an earlier copy.
    for (const ClipboardItem& item : EditorServices::Get().Qry_Clipboard())
      if (item.format == L"KVD_TNM_Web_Shapes") return true;
    return false;
  }));

  // Each close takes its id out of the list; all three still close.
  client->closeRasterizerBrowser(-1);
  ASSERT_TRUE(test::WaitFor([&] { return client->rasterizerBrowserIds().empty(); }));
  // No host was added in this test, so the general list has to be empty too.
  EXPECT_TRUE(client->browserIds().empty());
  client->executeRasterizerScript(ids[0], L"executeCommand", L"'copy'");  // gone: nothing
}

TEST_F(BridgeOverBrowser, ClosingThePageEndsItsBookkeeping) {
  Host& host = AddHost();
  ASSERT_TRUE(host.Started());
  // Kept before the close, because afterwards the list is empty and front() has nothing to return.
  const int id = client->browserIds().front();
  // The answer has three states: true or false for a page with a host, and no value for an id that
  // is unknown or has no host. The close has to turn false into no value.
  EXPECT_EQ(client->textFieldFocused(id), std::optional<bool>(false));
  host.proxy.closeBrowser();
  ASSERT_TRUE(test::WaitFor([&] { return client->browserIds().empty(); }));
  EXPECT_EQ(client->textFieldFocused(id), std::nullopt);
  std::wstring svg, error;
  // With the page gone nothing can answer, so the call has to return its code 10 and not the 0 of
  // an answered one.
  EXPECT_EQ(host.proxy.storeDiagram(svg, error, L"{}", {}, 500, CSvgEditorProxy::LateAnswer::kDrop),
            10);
}

}  // namespace
}  // namespace svg

namespace svg {
namespace {

// The program's own editor page, from the database the build packed of web/.
class EditorPageOverBrowser : public BridgeOverBrowser {
 protected:
  void SetUp() override {
    BridgeOverBrowser::SetUp();
    if (HasFatalFailure()) return;
    // Replaces the test page's database that the base SetUp opened. No host exists yet, so the
    // first page to load already comes from this one.
    server.database().open(PYR_BUILD_TREE "/System/editor_resource_prod.db");
  }
};

TEST_F(EditorPageOverBrowser, AConvertedDiagramLoadsAndStoresBackWhole) {
  Host& host = AddHost();
  ASSERT_TRUE(host.Started()) << "the packed page answers in this browser; it said:\n"
                              << host.Said();
  // Binary mode keeps the line ends as they are, since the stored text is compared with this one
  // byte for byte.
  std::ifstream in(PYR_SOURCE_TREE "/tests/plotvane/golden/convert_scene.svg", std::ios::binary);
  const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened reads as an empty string, which would otherwise fail later and
  // less clearly.
  ASSERT_FALSE(golden.empty());
  std::wstring error;
  ASSERT_EQ(host.proxy.loadDiagram(fw::Utf8ToWide(golden), error, {}, 20000), 0)
      << fw::WideToUtf8(error);
  std::wstring svg;
  ASSERT_EQ(host.proxy.storeDiagram(svg, error, LR"({"ignoreMapError":true,"includeViews":true})",
                                    {}, 20000, CSvgEditorProxy::LateAnswer::kDispatch),
            0)
      << fw::WideToUtf8(error);
  EXPECT_EQ(fw::WideToUtf8(svg), golden) << "an unchanged diagram stores as it was loaded";

  const fs::path stored = folder.Root() / "stored.svg";
  // The unnamed stream is closed at the end of this statement, so the file is complete when the
  // check below reads it.
  std::ofstream(stored, std::ios::binary) << fw::WideToUtf8(svg);
  std::wstring problem;
  EXPECT_TRUE(XmlUtil::IsXmlSVGDiagram(fw::Utf8ToWide(stored.string()), problem))
      << fw::WideToUtf8(problem);

  std::vector<std::uint8_t> png;
  std::wstring text;
  ASSERT_EQ(host.proxy.exportImage(png, L"{\"width\":200,\"height\":150}", text, error, {}, 20000),
            0)
      << fw::WideToUtf8(error);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
}

// Occurrences of needle in text.
int CountOf(const std::string& text, const std::string& needle) {
  // Matches do not overlap, because the search goes on behind each hit: "aa" occurs once in "aaa".
  // The needle must not be empty, or the search would not move forward.
  int count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos;
       at = text.find(needle, at + needle.size()))
    ++count;
  return count;
}

// The PNG laid on white, written to file: both renders leave the diagram's background clear.
bool WriteOnWhite(const QImage& image, const fs::path& file) {
  // The target has no alpha channel, so drawing blends each pixel onto the white: a clear pixel
  // stays white, and a half-clear black one becomes a middle grey.
  QImage flat(image.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, image);
  // The painter has to be finished with the image before it is saved.
  painter.end();
  // A null image gives false without writing a file.
  return !image.isNull() && flat.save(QString::fromStdString(file.string()), "PNG");
}

// The core rectangles of the text not in the fixture, as their tags.
std::vector<std::string> NewRects(const std::string& svg, const std::string& fixture) {
  std::vector<std::string> found;
  const std::string start = "<rect trv-role=\"core\"";
  for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
    // The length runs up to and including the closing bracket: a tag starting at 10 with its
    // bracket at 50 gives 41 characters.
    std::string tag = svg.substr(at, svg.find('>', at) + 1 - at);
    // The whole tag is compared, so a rectangle of the fixture whose attributes changed counts as
    // new too. A caller that expects one addition therefore also notices a changed original.
    if (fixture.find(tag) == std::string::npos) found.push_back(std::move(tag));
  }
  return found;
}

// The length of a "<number>px" attribute of a tag; NaN when it has none.
double LengthOf(const std::string& tag, const std::string& name) {
  std::smatch match;
  // The space before the name keeps x from matching inside rx, and width from matching inside
  // stroke-width. Without a px value the result is NaN, which fails each EXPECT_NEAR it is used
  // in.
  if (!std::regex_search(tag, match, std::regex(" " + name + "=\"(-?[0-9.]+)px\""))) return NAN;
  return std::stod(match[1]);
}

TEST_F(EditorPageOverBrowser, ARectangleDrawnByTheMouseStoresAndExportsAsRsvgRendersIt) {
  PYR_REQUIRE_TOOL(rsvg, "rsvg-convert");
  PYR_REQUIRE_TOOL(compare, "compare");
  Host& host = AddHost();
  ASSERT_TRUE(host.Started());
  std::ifstream in(PYR_SOURCE_TREE "/tests/plotvane/golden/convert_plain.svg", std::ios::binary);
  const std::string fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The counts after the drawing assume that the fixture starts with exactly one such rectangle.
  ASSERT_EQ(CountOf(fixture, "<rect trv-role=\"core\""), 1);
  std::wstring error;
  ASSERT_EQ(host.proxy.loadDiagram(fw::Utf8ToWide(fixture), error, {}, 20000), 0)
      << fw::WideToUtf8(error);

  QWebEngineView* view = ViewOf(host.window);
  ASSERT_NE(view, nullptr);
  QWidget* input = view->focusProxy();
  ASSERT_NE(input, nullptr) << "the render widget takes the mouse";
  // The drag's ends in the page, and where the browser's own geometry puts them in the layer's
  // space (y up): a third and two thirds across the diagram's box.
  const QJsonObject where = QJsonDocument::fromJson(Evaluate(*view, R"JS((() => {
        const root = document.querySelector('#canvas svg[diagramVersion]');
        const layer = root.querySelector('g[trv-agent="layer"]');
        const box = root.getBoundingClientRect();
        const from = {x: Math.round(box.left + box.width / 3), y: Math.round(box.top + box.height / 3)};
        const to = {x: Math.round(box.left + box.width * 2 / 3),
                    y: Math.round(box.top + box.height * 2 / 3)};
        const inverse = layer.getScreenCTM().inverse();
        const a = new DOMPoint(from.x, from.y).matrixTransform(inverse);
        const b = new DOMPoint(to.x, to.y).matrixTransform(inverse);
        return JSON.stringify({fromX: from.x, fromY: from.y, toX: to.x, toY: to.y,
                               x: Math.min(a.x, b.x), y: Math.min(a.y, b.y),
                               width: Math.abs(b.x - a.x), height: Math.abs(b.y - a.y),
                               pixel: 1 / box.width * 4.88});
      })())JS")
                                                        .toUtf8())
                                .object();
  // A script that fails or returns nothing parses to an empty object, whose members would all read
  // as 0.
  ASSERT_FALSE(where.isEmpty());
  // Both ends were rounded to whole client pixels before the script turned them into layer units,
  // so the expected rectangle matches the points really pressed. With y pointing up the upper end
  // has the larger y, which is why the script takes the smaller of the two.
  const QPoint from(where["fromX"].toInt(), where["fromY"].toInt());
  const QPoint to(where["toX"].toInt(), where["toY"].toInt());

  host.proxy.executeCommand(L"rira_rect");
  // The tool has to be active before the press, or the drag would go to whatever the page does
  // without it.
  ASSERT_TRUE(test::WaitFor([&] { return host.Saw(L"onCommandBegin:"); }));
  QTest::mouseMove(input, from);
  QTest::qWait(50);
  QTest::mousePress(input, Qt::LeftButton, {}, from);
  for (int step = 1; step <= 4; ++step) {
    QTest::qWait(30);
    // Multiplying before dividing keeps rounding errors from adding up: a distance of 163 gives 41
    // at the first step and exactly 163 at the fourth, so the last move lands on the release
    // point.
    QTest::mouseMove(input, from + (to - from) * step / 4);
  }
  QTest::qWait(30);
  QTest::mouseRelease(input, Qt::LeftButton, {}, to);
  ASSERT_TRUE(test::WaitFor([&] { return host.Saw(L"onCommandEnd:"); }))
      << "the release ends the tool";

  std::wstring stored;
  ASSERT_EQ(
      host.proxy.storeDiagram(stored, error, LR"({"ignoreMapError":true,"includeViews":true})", {},
                              20000, CSvgEditorProxy::LateAnswer::kDispatch),
      0)
      << fw::WideToUtf8(error);
  const std::string svg = fw::WideToUtf8(stored);
  // The drawn rectangle arrives in a cluster of its own, so the clusters grow by one along with
  // the rectangles.
  EXPECT_EQ(CountOf(svg, "<g trv-agent=\"cluster\""),
            CountOf(fixture, "<g trv-agent=\"cluster\"") + 1);
  EXPECT_EQ(CountOf(svg, "<rect trv-role=\"core\""), 2);
  const std::vector<std::string> added = NewRects(svg, fixture);
  ASSERT_EQ(added.size(), 1u) << svg;
  // Where the mouse went, within a pixel.
  const double pixel = where["pixel"].toDouble();
  for (const char* name : {"x", "y", "width", "height"})
    EXPECT_NEAR(LengthOf(added[0], name), where[name].toDouble(), pixel) << name;

  const fs::path storedFile = folder.Root() / "stored.svg";
  std::ofstream(storedFile, std::ios::binary) << svg;
  std::wstring problem;
  EXPECT_TRUE(XmlUtil::IsXmlSVGDiagram(fw::Utf8ToWide(storedFile.string()), problem))
      << fw::WideToUtf8(problem);

  // The fixture's box (4.88 x 2.52 inches) at 100 pixels an inch on both sides.
  std::vector<std::uint8_t> png;
  std::wstring text;
  ASSERT_EQ(host.proxy.exportImage(png, L"{\"width\":488,\"height\":252}", text, error, {}, 20000),
            0)
      << fw::WideToUtf8(error);
  const QImage page = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
  // Both renders need the same size, since they are compared pixel by pixel below.
  ASSERT_EQ(page.size(), QSize(488, 252));
  const fs::path rsvgFile = folder.Root() / "rsvg.png";
  ASSERT_EQ(
      test::RunTool({rsvg, "-w", "488", "-h", "252", "-o", rsvgFile.string(), storedFile.string()})
          .status,
      0);
  const QImage rendered(QString::fromStdString(rsvgFile.string()));
  ASSERT_EQ(rendered.size(), page.size());
  const fs::path pageWhite = folder.Root() / "page-white.png";
  const fs::path rsvgWhite = folder.Root() / "rsvg-white.png";
  ASSERT_TRUE(WriteOnWhite(page, pageWhite));
  ASSERT_TRUE(WriteOnWhite(rendered, rsvgWhite));
  // compare writes its figure, "<absolute> (<normalised>)", to standard error.
  const test::ToolResult compared = test::RunTool(
      {"sh", "-c", "exec \"$0\" -metric RMSE \"$1\" \"$2\" \"$3\" 2>&1", compare,
       pageWhite.string(), rsvgWhite.string(), (folder.Root() / "difference.png").string()});
  std::smatch match;
  // The figure in brackets is scaled to the range 0 to 1: "655.35 (0.01)" gives 0.01. It may also
  // come with an exponent, which the pattern allows. The exit status is not looked at, because
  // compare also reports images that merely differ through it.
  ASSERT_TRUE(std::regex_search(compared.out, match, std::regex("\\(([0-9.eE+-]+)\\)")))
      << compared.out;
  EXPECT_LT(std::stod(match[1]), 0.02) << compared.out;
  // The new rectangle's left edge, half way up, is drawn in both (the box starts at -0.87, 4.41
  // down).
  const double middle = where["y"].toDouble() + where["height"].toDouble() / 2;
  // Diagram units become image pixels at 100 to the unit, with y turned round. A left edge at
  // 0.757 gives (0.757 + 0.87) * 100, pixel 163; a middle at 3.15 gives (4.41 - 3.15) * 100, pixel
  // 126, half of the 252 rows.
  const QPoint edge(static_cast<int>(std::lround((where["x"].toDouble() + 0.87) * 100)),
                    static_cast<int>(std::lround((4.41 - middle) * 100)));
  EXPECT_LT(qGray(page.pixel(edge)), 100) << "page " << edge.x() << "," << edge.y();
  EXPECT_LT(qGray(rendered.pixel(edge)), 100) << "rsvg-convert " << edge.x() << "," << edge.y();
}

}  // namespace
}  // namespace svg

// Scene tools (streets, markings, structures, symbols) on the program's editor page.
namespace svg {
namespace {

// A client point of the page from a JSON object's members x and y.
QPoint PointOf(const QJsonObject& object, const char* name) {
  // A missing name gives an empty object and so the point 0, 0, not an error; the names have to
  // match those in the script.
  const QJsonObject p = object[name].toObject();
  return {p["x"].toInt(), p["y"].toInt()};
}

void ClickAt(QWidget* input, QPoint at) {
  // The pointer moves there first and the page gets time to handle it, so a tool that follows the
  // pointer already knows the place when the press comes.
  QTest::mouseMove(input, at);
  QTest::qWait(40);
  QTest::mouseClick(input, Qt::LeftButton, {}, at);
  QTest::qWait(40);
}

TEST_F(EditorPageOverBrowser, AStreetCrosswalkStructureWithADoorAndASymbolDrawnByTheMouseStore) {
  PYR_REQUIRE_TOOL(rsvg, "rsvg-convert");
  PYR_REQUIRE_TOOL(compare, "compare");
  Host& host = AddHost();
  // Started() passes no configuration, but the structure tool used below needs its feature named
  // at startup.
  host.proxy.startup(LR"({"features":["STRUCTURES"]})");
  ASSERT_TRUE(test::WaitFor([&] { return host.proxy.state() == CSvgEditorProxy::kEditorReady; }))
      << host.Said();
  // The plain diagram with a box of 1400 x 1000 units about the origin.
  std::ifstream in(PYR_SOURCE_TREE "/tests/plotvane/golden/convert_plain.svg", std::ios::binary);
  std::string fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string box = "viewBox=\"-0.87 -4.41 4.88 2.52\"";
  // If the box were not found, the replace below would throw instead of failing with a clear
  // message.
  ASSERT_NE(fixture.find(box), std::string::npos);
  fixture.replace(fixture.find(box), box.size(), "viewBox=\"-700 -500 1400 1000\"");
  std::wstring error;
  ASSERT_EQ(host.proxy.loadDiagram(fw::Utf8ToWide(fixture), error, {}, 20000), 0)
      << fw::WideToUtf8(error);
  QWebEngineView* view = ViewOf(host.window);
  ASSERT_NE(view, nullptr);
  QWidget* input = view->focusProxy();
  ASSERT_NE(input, nullptr);
  QTest::qWait(200);
  // Client points of diagram points (y up), and the panel buttons.
  const QJsonObject at = QJsonDocument::fromJson(Evaluate(*view, R"JS((() => {
        const layer = document.querySelector('#canvas svg[diagramVersion] g[trv-agent="layer"]');
        const m = layer.getScreenCTM();
        const p = (x, y) => { const q = new DOMPoint(x, y).matrixTransform(m);
                              return {x: Math.round(q.x), y: Math.round(q.y)}; };
        return JSON.stringify({streetA: p(-600, -300), streetB: p(600, -300), walk: p(-200, -300),
                               c1: p(-300, 100), c2: p(100, 100), c3: p(100, 400), c4: p(-300, 400),
                               wall: p(-100, 100), car: p(400, 250)});
      })())JS")
                                                     .toUtf8())
                             .object();
  // The points are given in diagram units and chosen to fit together: walk lies on the line from
  // streetA to streetB, and wall is the middle of the side from c1 to c2, as (-300 + 100) / 2 is
  // -100.
  ASSERT_FALSE(at.isEmpty());

  host.proxy.executeCommand(L"rira_streetStraight");
  ClickAt(input, PointOf(at, "streetA"));
  ClickAt(input, PointOf(at, "streetB"));
  // The street takes any number of points, so Return ends it; the crosswalk below ends by itself
  // after one click.
  QTest::keyClick(input, Qt::Key_Return);
  ASSERT_TRUE(test::WaitFor([&] { return host.Saw(L"onCommandEnd:rira_streetStraight"); }))
      << host.Said();
  host.proxy.executeCommand(L"rira_crosswalk");
  ClickAt(input, PointOf(at, "walk"));
  ASSERT_TRUE(test::WaitFor([&] { return host.Saw(L"onCommandEnd:rira_crosswalk"); }));
  host.proxy.executeCommand(L"rira_structure");
  // The fifth click is on the first corner again and closes the outline, which gives four walls
  // and ends the tool.
  for (const char* corner : {"c1", "c2", "c3", "c4", "c1"}) ClickAt(input, PointOf(at, corner));
  ASSERT_TRUE(test::WaitFor([&] { return host.Saw(L"onCommandEnd:rira_structure"); }));
  // The structure picked by a click on its wall, its panel's "Door", then the wall.
  ClickAt(input, PointOf(at, "wall"));
  // Finds the first visible match, scrolls it into view and returns its centre. The selector is
  // put between single quotes in the script, so it must not contain any itself.
  const auto buttonAt = [&](const char* selector) {
    const QJsonObject b = QJsonDocument::fromJson(Evaluate(*view, QString(R"JS((() => {
          const b = [...document.querySelectorAll('%1')].find((e) => e.offsetParent !== null);
          if (!b) return '{}';
          b.scrollIntoView({block: 'center'});
          const r = b.getBoundingClientRect();
          return JSON.stringify({x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2)});
        })())JS")
                                                                      .arg(selector))
                                                      .toUtf8())
                              .object();
    // Without a visible button the script returns an empty object and both coordinates become -1,
    // which the waits below read as not there yet.
    return QPoint(b["x"].toInt(-1), b["y"].toInt(-1));
  };
  ASSERT_TRUE(
      test::WaitFor([&] { return buttonAt("#structure-panel button[data-kind=door]").x() >= 0; }));
  // The position is worked out anew, because scrolling or a change in the panel may have moved the
  // button since the wait.
  ClickAt(input, buttonAt("#structure-panel button[data-kind=door]"));
  ClickAt(input, PointOf(at, "wall"));
  // A car: its place button, then the canvas.
  ASSERT_TRUE(
      test::WaitFor([&] { return buttonAt(".symbols-collection .symbols-place").x() >= 0; }));
  ClickAt(input, buttonAt(".symbols-collection .symbols-place"));
  ClickAt(input, PointOf(at, "car"));
  // Placing waits for the symbol's picture to be read.
  ASSERT_TRUE(test::WaitFor([&] {
    // The script turns its result into text, so the comparison is with the word true.
    return Evaluate(*view, "String(!!document.querySelector('#canvas metadata[ssource]'))") ==
           "true";
  }));

  std::wstring stored;
  ASSERT_EQ(
      host.proxy.storeDiagram(stored, error, LR"({"ignoreMapError":true,"includeViews":true})", {},
                              20000, CSvgEditorProxy::LateAnswer::kDispatch),
      0)
      << fw::WideToUtf8(error);
  const std::string svg = fw::WideToUtf8(stored);
  // The closing quote belongs to the needle; without it streetSurface would be counted as a street
  // too.
  EXPECT_EQ(CountOf(svg, "<g trv-agent=\"street\""), 1) << svg;
  EXPECT_EQ(CountOf(svg, "<g trv-agent=\"streetSurface\""), 1);
  EXPECT_EQ(CountOf(svg, "<g trv-agent=\"crosswalk\""), 1);
  EXPECT_NE(svg.find("bsnapToStreet=\"true\""), std::string::npos);
  EXPECT_EQ(CountOf(svg, "<g trv-agent=\"structure\""), 1);
  EXPECT_EQ(CountOf(svg, "trv-role=\"wall\""), 4);
  EXPECT_EQ(CountOf(svg, "trv-agent=\"structureDoorStandard\""), 1);
  // The stored text holds a single backslash; the second one is only the escape of the C++
  // literal.
  EXPECT_EQ(CountOf(svg, "ssource=\"Vehicles\\Car\""), 1);

  const fs::path storedFile = folder.Root() / "stored.svg";
  std::ofstream(storedFile, std::ios::binary) << svg;
  std::wstring problem;
  EXPECT_TRUE(XmlUtil::IsXmlSVGDiagram(fw::Utf8ToWide(storedFile.string()), problem))
      << fw::WideToUtf8(problem);
  std::vector<std::uint8_t> png;
  std::wstring text;
  // The box of 1400 by 1000 units keeps its proportions at this size, two units to the pixel.
  ASSERT_EQ(host.proxy.exportImage(png, L"{\"width\":700,\"height\":500}", text, error, {}, 20000),
            0)
      << fw::WideToUtf8(error);
  const QImage page = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
  ASSERT_EQ(page.size(), QSize(700, 500));
  const fs::path rsvgFile = folder.Root() / "rsvg.png";
  ASSERT_EQ(
      test::RunTool({rsvg, "-w", "700", "-h", "500", "-o", rsvgFile.string(), storedFile.string()})
          .status,
      0);
  const QImage rendered(QString::fromStdString(rsvgFile.string()));
  ASSERT_EQ(rendered.size(), page.size());
  const fs::path pageWhite = folder.Root() / "page-white.png";
  const fs::path rsvgWhite = folder.Root() / "rsvg-white.png";
  ASSERT_TRUE(WriteOnWhite(page, pageWhite));
  ASSERT_TRUE(WriteOnWhite(rendered, rsvgWhite));
  const test::ToolResult compared = test::RunTool(
      {"sh", "-c", "exec \"$0\" -metric RMSE \"$1\" \"$2\" \"$3\" 2>&1", compare,
       pageWhite.string(), rsvgWhite.string(), (folder.Root() / "difference.png").string()});
  std::smatch match;
  ASSERT_TRUE(std::regex_search(compared.out, match, std::regex("\\(([0-9.eE+-]+)\\)")))
      << compared.out;
  // The limit is a little wider than for the single rectangle, 0.03 against 0.02.
  EXPECT_LT(std::stod(match[1]), 0.03) << compared.out;
  // Something of the street is drawn in both: its surface's curb line at the left end.
  int dark = 0;
  // Column 60 lies at -700 + 60 * 2 = -580 in the diagram, 20 units inside the street, which
  // starts at -600.
  for (int y = 0; y < 500; ++y) dark += qGray(rendered.pixel(60, y)) < 100 ? 1 : 0;
  EXPECT_GT(dark, 0) << "rsvg-convert draws the street's stripes";
  // When the variable is set it names an existing folder that receives both flattened pictures;
  // files left there by an earlier run are overwritten.
  if (const char* keep = std::getenv("PYR_KEEP_SCENE_TOOL_PNGS"))
    for (const auto& [from, name] : {std::pair{pageWhite, "page.png"}, {rsvgWhite, "rsvg.png"}})
      fs::copy_file(from, fs::path(keep) / name, fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace svg
