// The template routes as a page reaches them: requests sent by XMLHttpRequest from a page of our
// scheme, through the local scheme's server and the browser client handler, answered by a real
// template database manager over a database of two templates in a temporary folder.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/ui/browser/BrowserFixture.h"
#include "settings/KVSettings.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "svgeditor/CefBrowserHandler.h"
#include "svgeditor/LocalSchemeServer.h"
#include "templates/TemplateDatabaseManager.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateFiles.h"

namespace svg {
namespace {

using templates_test::TemplateSvg;

// What the page's request got: failed, or the answer's content type and text.
struct Fetched {
  // Starts as true so that reading a path the page never reported, which makes a default entry in
  // the map, counts as a failure and not as an empty answer.
  bool failed = true;
  std::string type;
  std::string text;
};

class TemplateRoutesOverBrowser : public test::BrowserTest {
 protected:
  void SetUp() override {
    test::BrowserTest::SetUp();
    // An ASSERT in the base SetUp returns only from that function, so its failure has to be looked
    // up here.
    if (HasFatalFailure()) return;
    fw::Profile::SetPath(folder.WriteFile("app.ini", ""));
    settings = std::make_unique<CKVSettings>();
    manager = std::make_shared<CTemplateDatabaseManager>(folder.Path("System") + L"\\Templates\\DB",
                                                         L"", L"");
    ASSERT_TRUE(manager->CreateTemplateDatabase());
    // Only the pump gets coordinates, the same 40.5 and -74.25 that the test's location request
    // asks for.
    pumpId = Put("T/Fire/pump.svg", TemplateSvg("sgroup=\"Fire Scenes\" sname=\"engine pump\"",
                                                "nlatitude=\"40.5\" nlongitude=\"-74.25\""));
    crossingId = Put("T/Roads/crossing.svg", TemplateSvg("sgroup=\"Roads\" sname=\"crossing\""));

    handler = std::make_unique<CCefBrowserHandler>(runtime);
    // The lambda reads the member at each call, so the handler gets a shared copy of whatever
    // manager the fixture holds then.
    handler->setTemplateManagerSource([this] { return manager; });
    server.setTemplateRoute([this](const std::string& remainder, const std::string& query) {
      return handler->getTemplateResourceHandler(remainder, query);
    });
    // The test site serves the page; our server every template request.
    runtime.SetResourceProvider([site = Options().resources, this](const std::string& url) {
      if (url.starts_with("embrix-web://localhost/no-server/")) return server.ServeWebResource(url);
      return site(url);
    });
  }
  // The runtime stops first: its provider reaches the server and, through the template route, the
  // handler and the manager. These then go in the reverse order of their creation.
  void TearDown() override {
    runtime.Shutdown();
    handler.reset();
    manager.reset();
    settings.reset();
    fw::Profile::SetPath(L"");
    test::BrowserTest::TearDown();
  }

  // Writes the file, stores it through the manager and returns the id found for its path. A failed
  // store is only recorded here, since a function that returns a value can't use ASSERT; the test
  // checks the ids before it uses them.
  std::string Put(const std::string& relative, const std::string& svg) {
    const std::string path = fw::WideToFileName(folder.WriteFile(relative, svg));
    std::string error;
    EXPECT_EQ(manager->Access().PutTemplateFile(path, "", error), kTemplateOk) << error;
    return manager->Access().FindTemplateId(path, error);
  }

  // Fetches the paths (behind "no-server/templates/") one after the other from a page.
  std::map<std::string, Fetched> FetchFromPage(const std::vector<std::string>& paths) {
    // Builds the inside of a script array: groups and timestamp become "groups", "timestamp".
    // Nothing is escaped, so a path must hold no quote or backslash.
    std::string list;
    for (const std::string& path : paths) list += (list.empty() ? "\"" : ", \"") + path + "\"";
    // Each request is awaited before the next starts, and both outcomes resolve the promise, so
    // one failure doesn't keep the later paths or the final "done" from being reported.
    // XMLHttpRequest calls onload for any HTTP status; "failed" therefore means that no response
    // came at all.
    AddPage("/routes.html", "", "const paths = [" + list + R"JS(];
      (async () => {
        for (const path of paths) {
          const got = await new Promise((resolve) => {
            const request = new XMLHttpRequest();
            request.open("GET", "no-server/templates/" + path);
            request.onload = () => resolve({path, failed: false,
                type: request.getResponseHeader("Content-Type"), text: request.responseText});
            request.onerror = () => resolve({path, failed: true});
            request.send();
          });
          report(JSON.stringify(got));
        }
        report("done");
      })();
    )JS");
    auto host = MakeHost();
    test::Recorder& recorder = MakeRecorder();
    auto page = runtime.CreateWindowedPage(*host, kRoot + L"routes.html", recorder);
    EXPECT_NE(page, nullptr);
    // "done" is reported after the last result, so once it is there the results are complete.
    // After a timeout the collection still runs, and the test's size check stops on the missing
    // entries.
    EXPECT_TRUE(test::WaitFor([&] { return recorder.HasRequest(L"done"); }));
    std::map<std::string, Fetched> fetched;
    for (const std::wstring& request : recorder.Requests()) {
      const QJsonObject got =
          QJsonDocument::fromJson(QByteArray::fromStdString(fw::WideToUtf8(request))).object();
      // "done" is not JSON and parses to an empty object, which is skipped here.
      if (got.isEmpty()) continue;
      // The key is the path as requested, with its query and %20 unchanged. A path listed twice
      // would share one entry and make the size check fail.
      Fetched& one = fetched[got["path"].toString().toStdString()];
      one.failed = got["failed"].toBool();
      one.type = got["type"].toString().toStdString();
      one.text = got["text"].toString().toStdString();
    }
    page.reset();
    return fetched;
  }

  test::TempTree folder;
  std::unique_ptr<CKVSettings> settings;
  // Shared because the handler's source hands out copies; the reset in TearDown drops only the
  // fixture's own share.
  std::shared_ptr<CTemplateDatabaseManager> manager;
  std::unique_ptr<CCefBrowserHandler> handler;
  LocalSchemeServer server;
  std::string pumpId;
  std::string crossingId;
};

// Looks for the exact text, including the space after the colon, so it depends on how the manager
// formats its JSON. The closing quote keeps an id of 12 from matching 123.
bool Lists(const std::string& json, const std::string& id) {
  return json.find("\"templateId\": \"" + id + "\"") != std::string::npos;
}

// Most answers are compared with what the manager returns when asked directly, so a difference
// points to the route or the transport. Searches for known text beside them rule out two equal but
// empty answers.
TEST_F(TemplateRoutesOverBrowser, RoutesAnswerThePageFromTheManager) {
  ASSERT_FALSE(pumpId.empty());
  ASSERT_FALSE(crossingId.empty());
  const std::string templatePath = "template/" + pumpId;
  const std::vector<std::string> paths = {"groups",
                                          "timestamp",
                                          "group/Fire%20Scenes",
                                          "location?latitude=40.5&longitude=-74.25",
                                          "location?latitude=40&longitude=-74",
                                          "allgroups?t=5&s=pump",
                                          "allgroups?t=5&s=pump&s=crossing",
                                          templatePath,
                                          "nothing",
                                          "nothing?t=5&s=pump"};
  // Must exist before the fetch, or the error logged for the refused location would not be
  // captured.
  const test::LogCapture log;
  std::map<std::string, Fetched> fetched = FetchFromPage(paths);
  ASSERT_EQ(fetched.size(), paths.size());
  // Coordinates without decimal points ask for latitude 90 and longitude 180, which the
  // manager refuses with a logged error: the request fails.
  const std::string noLocation = "location?latitude=40&longitude=-74";
  // Counted before the direct call below, which repeats the refused lookup and could log again.
  EXPECT_EQ(log.Count(13, "kResult::Log", "CTemplateDatabaseManager::GetTemplatesByLocation : "),
            1);
  EXPECT_FALSE(test::LogLinesContaining("latitude must a number between").empty());
  // The refusal is an empty text at the manager; the page sees it as a failed request.
  EXPECT_EQ(manager->GetTemplatesByLocation(90.0, 180.0), "");
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // Exactly two of the ten paths fail. "nothing" fails alone but succeeds with a query, where it
    // is taken as a group to search.
    EXPECT_EQ(fetched[path].failed, path == "nothing" || path == noLocation);
    if (!fetched[path].failed && path != templatePath) {
      EXPECT_EQ(fetched[path].type, "application/json");
    }
  }

  const std::string groups = fetched["groups"].text;
  EXPECT_EQ(groups, manager->GetTemplateGroups());
  EXPECT_NE(groups.find("\"Fire Scenes\""), std::string::npos) << groups;
  // The timestamp route answers with the same text as the groups route.
  EXPECT_EQ(fetched["timestamp"].text, groups);

  // The key still holds %20, while the pump in the list shows that the group was found under its
  // name with a space.
  const std::string fire = fetched["group/Fire%20Scenes"].text;
  EXPECT_TRUE(Lists(fire, pumpId)) << fire;
  EXPECT_FALSE(Lists(fire, crossingId)) << fire;

  const std::string near = fetched["location?latitude=40.5&longitude=-74.25"].text;
  EXPECT_TRUE(Lists(near, pumpId)) << near;

  const std::string found = fetched["allgroups?t=5&s=pump"].text;
  EXPECT_TRUE(Lists(found, pumpId)) << found;
  EXPECT_FALSE(Lists(found, crossingId)) << found;
  // The word before the query becomes the group argument and "s" the search text; for "allgroups"
  // the group argument is empty, as the comparison further down shows.
  EXPECT_EQ(fetched["nothing?t=5&s=pump"].text,
            manager->GetSearchTemplates("pump", "nothing", 100));

  // Two "s=" search for an empty text, which lists every template.
  const std::string all = fetched["allgroups?t=5&s=pump&s=crossing"].text;
  EXPECT_EQ(all, manager->GetSearchTemplates("", "", 100));
  EXPECT_TRUE(Lists(all, pumpId)) << all;
  EXPECT_TRUE(Lists(all, crossingId)) << all;

  EXPECT_EQ(fetched[templatePath].type, "image/svg+xml");
  // The manager returns wide text, so it is converted to UTF-8 before it is compared with the
  // response.
  EXPECT_EQ(fetched[templatePath].text, fw::WideToUtf8(manager->GetTemplateSvg(pumpId)));
  EXPECT_NE(fetched[templatePath].text.find("sname=\"engine pump\""), std::string::npos);
}

}  // namespace
}  // namespace svg
