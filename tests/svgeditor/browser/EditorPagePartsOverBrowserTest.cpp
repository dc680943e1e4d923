// The program's editor page with its template panel, pictures and markers on the real browser
// stack: the build's packed page over the local scheme's server, the template routes answered
// by a template database manager over a catalogue of three templates, a host view's proxy and
// QTest input, under Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/XmlUtil.h"
#include "frame/FrameEditorServices.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/ui/WindowMessages.h"
#include "fw/ui/browser/BrowserFixture.h"
#include "settings/KVSettings.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "svgeditor/CefBrowserHandler.h"
#include "svgeditor/LocalSchemeServer.h"
#include "svgeditor/SvgEditorProxy.h"
#include "svgeditor/support/ScriptedPage.h"
#include "templates/TemplateDatabaseManager.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateFiles.h"
#include "TestTreePaths.h"

namespace svg {
namespace {

namespace fs = std::filesystem;

// A host view in miniature: its window, the recording handler, the proxy and the actions the
// page sent.
struct PartsHost {
  // The message handler captures this, so the host must stay at one address; the fixture therefore
  // holds it through a unique_ptr.
  explicit PartsHost(CCefBrowserHandler& client) : handler(&client, &window), proxy(handler) {
    window.Move(0, 0, 1000, 700);
    window.Show();
    // The payload carries ownership: TakeOwned puts it in a smart pointer. The action is noted
    // before the message goes to the proxy, because the move leaves the pointer empty. An empty
    // message is not recorded but is still handed on.
    window.SetMessageHandler(kEditorMessage, [this](std::uintptr_t, std::intptr_t payload) {
      auto message = fw::ui::TakeOwned<EditorMessage>(payload);
      if (message) actions.push_back(message->action() + L":" + message->argument());
      proxy.onEditorMessage(std::move(message));
      return std::intptr_t{0};
    });
  }
  // rfind with position 0 can match only at the start, so "onSelectTemplate" finds
  // "onSelectTemplate:" followed by whatever argument the page sent.
  bool Saw(const std::wstring& prefix) const {
    for (const auto& action : actions)
      if (action.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // The recorded actions, one to a line, for the text of a failed wait.
  std::string Said() const {
    std::wstring all;
    for (const auto& action : actions) all += action + L"\n";
    return fw::WideToUtf8(all);
  }
  // Members are built in this order: the handler takes the window's address and the proxy takes
  // the handler, so window has to stay first and proxy after handler.
  fw::ui::Window window;
  test::RecordingHandler handler;
  CSvgEditorProxy proxy;
  std::vector<std::wstring> actions;
};

// Fixture that joins the page to the catalogue. A URL the page asks for goes to the runtime's
// resource provider, on to the scheme server and, for a template route, through the client to the
// manager. The lambdas capture this and look the members up at the time of the request.
class EditorPagePartsOverBrowser : public test::BrowserTest {
 protected:
  void SetUp() override {
    test::BrowserTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so it has to be asked
    // about here before going on.
    if (HasFatalFailure()) return;
    // Set before the settings and the manager are created, so that what they read through the
    // profile comes from this empty file.
    fw::Profile::SetPath(folder.WriteFile("app.ini", ""));
    settings = std::make_unique<CKVSettings>();
    manager = std::make_shared<CTemplateDatabaseManager>(folder.Path("System") + L"\\Templates\\DB",
                                                         L"", L"");
    ASSERT_TRUE(manager->CreateTemplateDatabase());
    const std::string drawn =
        "<g><g data-dojo-attach-point=\"viewport\" transform=\"matrix(1 0 0 -1 0 0)\">"
        "<g trv-agent=\"layer\"><metadata nversion=\"2\" slayer=\"base\" sstrokePattern=\"solid\"/>"
        "<rect x=\"0\" y=\"0\" width=\"40\" height=\"20\" fill=\"#2060c0\"/></g></g></g>";
    for (const char* name : {"curve", "crossing", "roundabout"}) {
      // The viewport's matrix turns y over, so the rectangle's y 0..20 lands at -20..0. The
      // viewBox spans x -5..45 and y -25..5, which leaves five units free on each side.
      std::string svg =
          "<svg xmlns=\"http://www.w3.org/2000/svg\" diagramVersion=\"11\" "
          "viewBox=\"-5 -25 50 30\"><metadata><template sgroup=\"Roads\" sname=\"" +
          std::string(name) + "\"/></metadata>" + drawn + "</svg>";
      Put(std::string("T/Roads/") + name + ".svg", svg);
    }
    client = std::make_unique<CCefBrowserHandler>(runtime);
    client->setTemplateManagerSource([this] { return manager; });
    server.setTemplateRoute([this](const std::string& remainder, const std::string& query) {
      return client->getTemplateResourceHandler(remainder, query);
    });
    server.database().open(PYR_BUILD_TREE "/System/editor_resource_prod.db");
    runtime.SetResourceProvider(
        [this](const std::string& url) { return server.ServeWebResource(url); });
    FrameEditorServices::Install();
  }
  void TearDown() override {
    // The host goes first, as its handler points to the client. The runtime is shut down before
    // the client and manager go, since a page request would still reach both through the lambdas.
    // Resetting an empty pointer does nothing, so this also holds after a SetUp that stopped
    // early.
    host.reset();
    runtime.Shutdown();
    client.reset();
    manager.reset();
    settings.reset();
    FrameEditorServices::Uninstall();
    fw::Profile::SetPath(L"");
    test::BrowserTest::TearDown();
  }

  // Writes the SVG into the temporary tree and stores that file in the database, which must exist
  // by then. A failure is reported with its error text and the remaining templates are still
  // tried.
  void Put(const std::string& relative, const std::string& svg) {
    const std::string path = fw::WideToFileName(folder.WriteFile(relative, svg));
    std::string error;
    EXPECT_EQ(manager->Access().PutTemplateFile(path, "", error), kTemplateOk) << error;
  }

  // The client point of the centre of the first shown element the selector finds, scrolled
  // into view; (-1, -1) without one.
  QPoint CentreOf(QWebEngineView& view, const char* selector) {
    // An element with display none has a null offsetParent and is passed over; an SVG element has
    // no such property and counts as shown. The box is measured after scrolling, which moves it.
    // The selector sits inside single quotes in the script, so it must not contain one itself.
    const QJsonObject b = QJsonDocument::fromJson(Evaluate(view, QString(R"JS((() => {
          const b = [...document.querySelectorAll('%1')].find((e) => e.offsetParent !== null);
          if (!b) return '{}';
          b.scrollIntoView({block: 'center'});
          const r = b.getBoundingClientRect();
          return JSON.stringify({x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2)});
        })())JS")
                                                                     .arg(selector))
                                                      .toUtf8())
                              .object();
    // The script's '{}' has no x or y, so toInt falls back to -1 for both.
    return {b["x"].toInt(-1), b["y"].toInt(-1)};
  }

  // The pointer moves first so the page can react to hovering before the press; the waits run the
  // event loop, which lets the input be delivered.
  static void Click(QWidget* input, QPoint at) {
    QTest::mouseMove(input, at);
    QTest::qWait(40);
    QTest::mouseClick(input, Qt::LeftButton, {}, at);
    QTest::qWait(40);
  }

  test::TempTree folder;
  std::unique_ptr<CKVSettings> settings;
  std::shared_ptr<CTemplateDatabaseManager> manager;
  LocalSchemeServer server;
  std::unique_ptr<CCefBrowserHandler> client;
  std::unique_ptr<PartsHost> host;
};

TEST_F(EditorPagePartsOverBrowser, ATemplateUsedAPhotoAndAMarkerStoreAsADiagramRsvgRenders) {
  PYR_REQUIRE_TOOL(rsvg, "rsvg-convert");
  host = std::make_unique<PartsHost>(*client);
  host->proxy.startup(L"");
  ASSERT_TRUE(test::WaitFor([&] { return host->proxy.state() == CSvgEditorProxy::kEditorReady; }))
      << host->Said();
  QWebEngineView* view = ViewOf(host->window);
  ASSERT_NE(view, nullptr);
  // Qt WebEngine takes mouse input in the view's focus proxy, a child widget, so the clicks go
  // there and not to the view.
  QWidget* input = view->focusProxy();
  ASSERT_NE(input, nullptr);

  // The panel lists the catalogue through the routes.
  ASSERT_TRUE(test::WaitFor([&] {
    return Evaluate(
               *view,
               "String(document.querySelectorAll('#templates-panel .templates-item').length)") ==
           "3";
  })) << Evaluate(*view, "document.querySelector('#templates-panel').textContent").toStdString();
  // Sorted in the script, so the check does not depend on the order in which the panel lists the
  // templates.
  EXPECT_EQ(Evaluate(*view,
                     "[...document.querySelectorAll('.templates-name')].map((b) => "
                     "b.textContent).sort().join(',')"),
            "crossing,curve,roundabout");

  // "Use" on the empty diagram: no question, the template loads.
  Click(input, CentreOf(*view, ".templates-item .templates-use"));
  ASSERT_TRUE(test::WaitFor([&] { return host->Saw(L"onSelectTemplate"); })) << host->Said();
  // The action tells that a template was chosen; the pause gives the page time to take it in
  // before the photo is imported.
  QTest::qWait(200);

  // A photo imported as the host imports one.
  QImage photo(300, 200, QImage::Format_RGB32);
  // Red 200 with green and blue 40 meets the red test on the rendered picture and fails the blue
  // one.
  photo.fill(QColor(200, 40, 40));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(photo.save(&buffer, "PNG"));
  host->proxy.imageImport(
      L"data:image/png;base64," + fw::Utf8ToWide(bytes.toBase64().toStdString()), 300, 200);
  ASSERT_TRUE(test::WaitFor([&] {
    return Evaluate(*view, "String(!!document.querySelector('#canvas g[trv-agent=\"image\"]'))") ==
           "true";
  }));

  // An evidence marker placed by a click on its button and one on the canvas.
  host->proxy.setAvailableEvidence(
      LR"([{"id":"L1-0","type":"list","name":"Items"},{"id":"L1-7","type":"Item","name":"Knife","parent":"L1-0"}])");
  // CentreOf gives -1 until the button is shown, so it serves as the wait's condition too.
  ASSERT_TRUE(test::WaitFor([&] { return CentreOf(*view, ".evidence-place").x() >= 0; }));
  Click(input, CentreOf(*view, ".evidence-place"));
  Click(input, CentreOf(*view, "#canvas"));
  ASSERT_TRUE(test::WaitFor([&] {
    return Evaluate(
               *view,
               "String(!!document.querySelector('#canvas g[trv-agent=\"documentAttachment\"]'))") ==
           "true";
  })) << host->Said();

  std::wstring stored, error;
  ASSERT_EQ(
      host->proxy.storeDiagram(stored, error, LR"({"ignoreMapError":true,"includeViews":true})", {},
                               20000, CSvgEditorProxy::LateAnswer::kDispatch),
      0)
      << fw::WideToUtf8(error);
  const std::string svg = fw::WideToUtf8(stored);
  // The click took whichever template was listed first. The three share their group and drawing,
  // so the group is checked and the name is not.
  EXPECT_NE(svg.find("<template sgroup=\"Roads\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("#2060c0"), std::string::npos);
  EXPECT_NE(svg.find("<svg width=\"300\" height=\"200\" viewBox=\"0 0 300 200\">"),
            std::string::npos);
  // The marker must carry the id of the item, L1-7, not that of its parent list.
  EXPECT_NE(svg.find("sattachmentId=\"L1-7\""), std::string::npos);

  const fs::path storedFile = folder.Root() / "stored.svg";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the check and rsvg-convert read it.
  std::ofstream(storedFile, std::ios::binary) << svg;
  std::wstring problem;
  EXPECT_TRUE(XmlUtil::IsXmlSVGDiagram(fw::Utf8ToWide(storedFile.string()), problem))
      << fw::WideToUtf8(problem);
  const fs::path rendered = folder.Root() / "rsvg.png";
  ASSERT_EQ(
      test::RunTool({rsvg, "-w", "500", "-h", "300", "-o", rendered.string(), storedFile.string()})
          .status,
      0);
  const QImage picture(QString::fromStdString(rendered.string()));
  ASSERT_FALSE(picture.isNull());
  // rsvg-convert draws the template's rectangle and the photo's red.
  int blue = 0, red = 0;
  // Every second pixel in both directions is enough, one in four, because the colours looked for
  // fill whole areas.
  for (int y = 0; y < picture.height(); y += 2)
    for (int x = 0; x < picture.width(); x += 2) {
      const QColor c = picture.pixelColor(x, y);
      // The template's #2060c0 has red 32 and blue 192, so it counts here. White fails both tests,
      // with red and green at 255, and the alpha limit leaves out the empty background.
      if (c.alpha() > 200 && c.blue() > 150 && c.red() < 80) ++blue;
      if (c.alpha() > 200 && c.red() > 150 && c.green() < 80) ++red;
    }
  EXPECT_GT(blue, 0);
  EXPECT_GT(red, 0);
}

}  // namespace
}  // namespace svg
