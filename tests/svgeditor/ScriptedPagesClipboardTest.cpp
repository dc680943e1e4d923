// Shapes travel between two editor pages over the program's clipboard: one page copies, the
// other is told that it can paste and pastes exactly what was copied.
#include <gtest/gtest.h>

#include "frame/FrameEditorServices.h"
#include "fw/ui/UiTestApp.h"
#include "svgeditor/SvgEditorProxy.h"
#include "svgeditor/support/ScriptedPage.h"

namespace svg {
namespace {

// Copies shapes from one scripted editor page and pastes them into a second one, with both pages
// made by the same client. Each Editor routes its host window's messages to its proxy, starts the
// proxy and then takes client.lastPage as its own page, so one Editor must be complete before the
// next is built. From then on the test talks only to the pages and reads their calls, the client's
// replies and the handlers' logs.
struct Editor {
  Editor(test::ScriptedClient& client, fw::ui::Application& app)
      : handler(&client, &host), proxy(handler) {
    test::RouteEditorMessages(host, proxy);
    proxy.startup(L"");
    page = client.lastPage.get();
    page->Send(LR"({"action":"onBrowserCreated","value":)" + std::to_wstring(page->Id()) + L"}");
    app.PumpMessages();
  }
  fw::ui::Window host;
  test::RecordingHandler handler;
  CSvgEditorProxy proxy;
  test::ScriptedPage* page = nullptr;
};

TEST(ScriptedPagesClipboard, ShapesCopiedInOnePagePasteInAnother) {
  auto app = test::MakeTestApp(true);
  FrameEditorServices::Install();
  test::ScriptedClient client;
  Editor first(client, *app);
  Editor second(client, *app);
  // Emptied so that the log checks at the end cover only what follows the start-up.
  first.handler.log.clear();
  second.handler.log.clear();

  first.page->Send(
      LR"({"action":"clipboard-set-content","value":{"type":"shapes", "shapes":[{"id":"s1","text":"\u00e9\ud83d\ude97"}]}})");
  second.page->Send(LR"({"action":"onEditorReady"})");
  app->PumpMessages();
  ASSERT_FALSE(second.page->calls.empty());
  EXPECT_EQ(second.page->calls.back().statement,
            L"window.tarvon.cef.clipboardContentChanged(true);");

  client.replies.clear();
  second.page->Send(LR"({"action":"clipboard-get-content"})");
  ASSERT_EQ(client.replies.size(), 1u);
  EXPECT_EQ(client.replies[0],
            L"{\"type\":\"shapes\",\"shapes\":[{\"id\":\"s1\",\"text\":\"\u00e9\U0001F697\"}]}");
  EXPECT_TRUE(first.handler.log.empty()) << "clipboard requests are not events";
  EXPECT_EQ(second.handler.log, std::vector<std::wstring>{L"onEditorReady()"});
  FrameEditorServices::Uninstall();
}

}  // namespace
}  // namespace svg
