// The pages' template routes over a recording set of queries: each route with the query it asks
// and the answer's MIME type, the search that replaces a route's answer, the segments of the
// remainder, empty answers, the search text of a query, requests that come through the local
// scheme's server, and the browser client handler without a manager.
#include "svgeditor/TemplateRoutes.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fw/ui/browser/BrowserRuntime.h"
#include "svgeditor/CefBrowserHandler.h"
#include "svgeditor/LocalSchemeServer.h"

namespace svgeditor_template_routes_test {
namespace {

using svg::LocalResponse;
using Status = LocalResponse::Status;

// Records every query as a line and answers each kind with a text of its own (all empty when
// `empty`).
class RecordingQueries final : public svg::TemplateQueries {
 public:
  std::string GetTemplateGroups() override { return Answer("groups", kGroups); }
  std::string GetTemplatesInGroup(const std::string& group) override {
    return Answer("in group [" + group + "]", kInGroup);
  }
  // The stream prints coordinates in short form, 40.5 and 90, where std::to_string would give
  // 40.500000. The expected call lines depend on that.
  std::string GetTemplatesByLocation(double latitude, double longitude) override {
    std::ostringstream call;
    call << "near " << latitude << " " << longitude;
    return Answer(call.str(), kNear);
  }
  std::string GetSearchTemplates(const std::string& text, const std::string& group,
                                 int rowLimit) override {
    return Answer("search [" + text + "] in [" + group + "] " + std::to_string(rowLimit), kFound);
  }
  // The one query that answers in wide characters. Its é must reach the response as the two UTF-8
  // bytes in kSvgUtf8, so the template route is also tested for its conversion.
  std::wstring GetTemplateSvg(const std::string& templateId) override {
    calls.push_back("svg " + templateId);
    return empty ? L"" : L"<svg>\u00e9</svg>";
  }

  // Each kind of query has a text of its own, so the body of a response tells which query it came
  // from.
  static inline const std::string kGroups = "[\"Fire\"]";
  static inline const std::string kInGroup = "[{\"templateId\": \"3\"}]";
  static inline const std::string kNear = "[{\"templateId\": \"9\"}]";
  static inline const std::string kFound = "[{\"templateId\": \"42\"}]";
  static inline const std::string kSvgUtf8 = "<svg>\xc3\xa9</svg>";

  std::vector<std::string> calls;
  bool empty = false;

 private:
  // The call is recorded even when the answer is empty, which lets a test tell a query without
  // results from a route that asked nothing.
  std::string Answer(std::string call, const std::string& answer) {
    calls.push_back(std::move(call));
    return empty ? std::string() : answer;
  }
};

constexpr const char* kJson = "application/json";
constexpr const char* kSvg = "image/svg+xml";

// A request and its expected outcome. The calls must match exactly and in order, so an extra query
// fails a case just as a missing one does.
struct RouteCase {
  const char* name;
  const char* remainder;
  const char* query;
  std::vector<std::string> calls;
  const char* mimeType;  // null: not found
  std::string body;
};

TEST(TemplateRoutes, EachRouteAsksItsQueryAndAnswersItsType) {
  using Q = RecordingQueries;
  // The name is cut out at slashes before it is decoded, so Fire%20Scenes%2F2%25 stays one segment
  // and becomes "Fire Scenes/2%", while Fire/Scenes is two segments and only the last counts.
  // Coordinates need a decimal point: 40 and -74 are not taken, and the query falls back to 90 and
  // 180, as it does with no coordinates at all. The names are found even inside a longer word such
  // as xlatitude.
  const RouteCase cases[] = {
      {"groups", "groups", "", {"groups"}, kJson, Q::kGroups},
      {"timestamp is the group listing", "timestamp", "", {"groups"}, kJson, Q::kGroups},
      {"one group", "group/Fire Scenes", "", {"in group [Fire Scenes]"}, kJson, Q::kInGroup},
      {"group name decoded once more",
       "group/Fire%20Scenes%2F2%25",
       "",
       {"in group [Fire Scenes/2%]"},
       kJson,
       Q::kInGroup},
      {"group name's control escapes stay",
       "group/a%0Ab",
       "",
       {"in group [a%0Ab]"},
       kJson,
       Q::kInGroup},
      {"every group", "allgroups", "", {"in group []"}, kJson, Q::kInGroup},
      {"location with decimal points",
       "location",
       "latitude=40.5&longitude=-74.25",
       {"near 40.5 -74.25"},
       kJson,
       Q::kNear},
      {"location without decimal points",
       "location",
       "latitude=40&longitude=-74",
       {"near 90 180"},
       kJson,
       Q::kNear},
      {"location found anywhere in the query",
       "location",
       "t=1&xlatitude=-0.125&longitude=179.5&z=2",
       {"near -0.125 179.5"},
       kJson,
       Q::kNear},
      {"location without a query", "location", "", {"near 90 180"}, kJson, Q::kNear},
      {"template", "template/42", "", {"svg 42"}, kSvg, Q::kSvgUtf8},
      {"template alone asks for the id template",
       "template",
       "",
       {"svg template"},
       kSvg,
       Q::kSvgUtf8},
      {"empty segments skipped", "/group//Fire/", "", {"in group [Fire]"}, kJson, Q::kInGroup},
      {"the name is the last segment",
       "group/Fire/Scenes",
       "",
       {"in group [Scenes]"},
       kJson,
       Q::kInGroup},
      {"routes compared with case", "Groups", "", {}, nullptr, ""},
      {"unknown route", "nothing", "", {}, nullptr, ""},
      {"unknown route with a query without s=", "nothing", "t=5", {}, nullptr, ""},
      {"empty remainder", "", "", {}, nullptr, ""},
      {"empty remainder with a search", "", "s=x", {}, nullptr, ""},
      {"slashes only", "//", "", {}, nullptr, ""},
      {"slashes only with a search", "///", "t=1&s=x", {}, nullptr, ""},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each case, so that calls holds only what this request asked.
    RecordingQueries queries;
    const LocalResponse response = svg::AnswerTemplateRoute(queries, c.remainder, c.query);
    EXPECT_EQ(queries.calls, c.calls);
    // Routes that are not found must also have an empty body; the MIME type is left unchecked for
    // them.
    if (c.mimeType == nullptr) {
      EXPECT_EQ(response.status, Status::kNotFound);
      EXPECT_EQ(response.body, "");
    } else {
      EXPECT_EQ(response.status, Status::kServed);
      EXPECT_EQ(response.mimeType, c.mimeType);
      EXPECT_EQ(response.body, c.body);
    }
  }
}

TEST(TemplateRoutes, ASearchReplacesTheRoutesAnswerAndKeepsItsType) {
  using Q = RecordingQueries;
  // The route's own query still runs first and its answer is then dropped for that of the search,
  // which is why most cases list two calls. The last segment becomes the group to search in, even
  // when it is a route name or a template id; allgroups alone searches in the empty group, and the
  // row limit is 100. An unknown route makes no query of its own but is served once there is a
  // search.
  const RouteCase cases[] = {
      {"all groups",
       "allgroups",
       "t=5&s=pump",
       {"in group []", "search [pump] in [] 100"},
       kJson,
       Q::kFound},
      {"one group",
       "group/Fire",
       "t=5&s=pump",
       {"in group [Fire]", "search [pump] in [Fire] 100"},
       kJson,
       Q::kFound},
      {"groups searches the group named groups",
       "groups",
       "t=5&s=pump",
       {"groups", "search [pump] in [groups] 100"},
       kJson,
       Q::kFound},
      {"template answers the search as SVG",
       "template/42",
       "s=x",
       {"svg 42", "search [x] in [42] 100"},
       kSvg,
       Q::kFound},
      {"location",
       "location",
       "latitude=1.5&longitude=2.5&s=pump",
       {"near 1.5 2.5", "search [latitude=1.5&longitude=2.5&pump] in [location] 100"},
       kJson,
       Q::kFound},
      {"unknown route",
       "nothing",
       "t=5&s=pump",
       {"search [pump] in [nothing] 100"},
       kJson,
       Q::kFound},
      {"two s= search for an empty text",
       "groups",
       "t=5&s=a&s=b",
       {"groups", "search [] in [groups] 100"},
       kJson,
       Q::kFound},
      {"an empty search text",
       "allgroups",
       "s=",
       {"in group []", "search [] in [] 100"},
       kJson,
       Q::kFound},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingQueries queries;
    const LocalResponse response = svg::AnswerTemplateRoute(queries, c.remainder, c.query);
    EXPECT_EQ(queries.calls, c.calls);
    // The type follows the route and not the search, so template/42 with s=x delivers the JSON of
    // the search labelled as SVG.
    EXPECT_EQ(response.status, Status::kServed);
    EXPECT_EQ(response.mimeType, c.mimeType);
    EXPECT_EQ(response.body, c.body);
  }
}

// An empty answer gives the same status as an unknown route; the check on calls shows that a query
// was really asked. The cases with s= have both the route's query and the search come back empty,
// or the search alone for "nothing".
TEST(TemplateRoutes, AnEmptyAnswerIsNotFound) {
  const struct {
    const char* remainder;
    const char* query;
  } cases[] = {{"groups", ""},     {"allgroups", ""},         {"group/Fire", ""},
               {"location", ""},   {"template/42", ""},       {"groups", "s=pump"},
               {"nothing", "s=x"}, {"template/42", "t=1&s=x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.remainder) + "?" + c.query);
    RecordingQueries queries;
    queries.empty = true;
    const LocalResponse response = svg::AnswerTemplateRoute(queries, c.remainder, c.query);
    EXPECT_EQ(response.status, Status::kNotFound);
    EXPECT_FALSE(queries.calls.empty());
  }
}

// Exactly one "s=" must be in the query, wherever it stands. In "t=5&s=boss= x" the end of "boss="
// counts as a second one, so the text is empty. Otherwise the "t=" part before it and the "s="
// itself are taken out and the rest is joined: "x=1&t=5&s=pump" leaves "x=1&" and "pump".
TEST(TemplateRoutes, SearchTextOfAQuery) {
  const struct {
    const char* query;
    const char* text;
  } cases[] = {
      {"t=5&s=fire truck", "fire truck"},
      {"s=pump", "pump"},
      {"t=5&s=", ""},
      {"t=5&s=a&s=b", ""},
      {"s=a&s=b", ""},
      {"t=5", ""},
      {"", ""},
      // The search text is never cut into by what stood before the "t=".
      {"x=1&t=5&s=pump", "x=1&pump"},
      // A "t=" behind the "s=" stays with the text.
      {"s=pump&t=5", "pump&t=5"},
      {"t=5&s=boss= x", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(svg::extractSearchText(c.query), c.text);
  }
}

// A request of the page through the server: its path decoded once there, the group name once more
// here, and the query decoded as the server decodes it.
TEST(TemplateRoutes, RequestsThroughTheLocalScheme) {
  RecordingQueries queries;
  svg::LocalSchemeServer server;
  // The route holds the recorder by reference, so queries is declared before the server and
  // outlives it.
  server.setTemplateRoute([&queries](const std::string& remainder, const std::string& query) {
    return svg::AnswerTemplateRoute(queries, remainder, query);
  });
  const auto serve = [&server](const std::string& rest) {
    return server.ServeLocalRequest("embrix-web://localhost/no-server/templates/" + rest);
  };
  EXPECT_EQ(serve("group/Fire%20Scenes").status, Status::kServed);
  // The expected name is "a/b%", so the escaped slash must still be escaped when the remainder is
  // cut into segments. Decoded earlier, it would split the name and leave only "b%".
  EXPECT_EQ(serve("group/a%2Fb%25").status, Status::kServed);
  EXPECT_EQ(serve("allgroups?t=5&s=fire%20truck").status, Status::kServed);
  // The "=" and "&" are escaped here, and the route finds the coordinates only because the query
  // has been decoded before it arrives.
  EXPECT_EQ(serve("location?latitude%3D40.5%26longitude%3D-74.25").status, Status::kServed);
  const LocalResponse svg = serve("template/42?s=x");
  EXPECT_EQ(svg.mimeType, kSvg);
  EXPECT_EQ(svg.body, RecordingQueries::kFound);
  EXPECT_EQ(serve("nothing").status, Status::kNotFound);
  // Seven calls from six requests: the two with a search ask twice, and "nothing" without a search
  // asks none.
  const std::vector<std::string> expected{
      "in group [Fire Scenes]",        "in group [a/b%]",  "in group []",
      "search [fire truck] in [] 100", "near 40.5 -74.25", "svg 42",
      "search [x] in [42] 100"};
  EXPECT_EQ(queries.calls, expected);
}

// The browser client handler answers nothing while it has no manager to ask.
TEST(TemplateRoutes, TheHandlerWithoutAManagerAnswersNothing) {
  fw::ui::browser::BrowserRuntime runtime;
  svg::CCefBrowserHandler handler(runtime);
  // No source has been set yet, so the handler has to answer before it would call one.
  EXPECT_EQ(handler.getTemplateResourceHandler("groups", "").status, Status::kNotFound);
  int asked = 0;
  handler.setTemplateManagerSource([&asked]() -> std::shared_ptr<CTemplateDatabaseManager> {
    ++asked;
    return nullptr;
  });
  // A source that returns null ends the request as not found. It is asked when a request comes and
  // not when it is set, and once only, even though this request has both a route and a search.
  EXPECT_EQ(handler.getTemplateResourceHandler("groups", "t=1&s=x").status, Status::kNotFound);
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace svgeditor_template_routes_test
