// The JSON texts of the editor page byte for byte, their escapes as Python's json module reads
// them, the rows each listing takes, the group list's order, and the listings of an empty and of
// a closed database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "templates/TemplateDatabaseAccess.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateFiles.h"

namespace templates_template_listings_test {
namespace {

using templates_test::TemplateSvg;
using templates_test::TemplateTree;

// Puts one template file with the attributes; answers its id.
std::string Put(TemplateTree& tree, const std::string& relative, const std::string& attributes,
                const char* location = nullptr) {
  const std::string path = tree.Write(relative, TemplateSvg(attributes, location));
  std::string error;
  // EXPECT rather than ASSERT, because an ASSERT macro can only return from a void function. A
  // failed put is therefore reported here, and the lookup by the same path still runs and decides
  // the answer.
  EXPECT_EQ(tree.Access().PutTemplateFile(path, "", error), kTemplateOk) << error;
  return tree.Access().FindTemplateId(path, error);
}

// What python3's json.loads makes of the text, printed back by repr; "" when it fails.
std::string PythonReads(TemplateTree& tree, const std::string& json) {
  // The JSON travels in a file opened as bytes, so neither the command line nor a locale can alter
  // it. ascii() then prints non-ASCII characters as escapes, which keeps the expected texts
  // independent of the output encoding.
  const std::string file = tree.Write("listing.json", json);
  const test::ToolResult result = test::RunTool(
      {"python3", "-c", "import json,sys\nprint(ascii(json.loads(open(sys.argv[1],'rb').read())))",
       file});
  // A text that json.loads rejects ends python3 with a non-zero status. A successful run prints at
  // least a line end, so "" cannot be mistaken for a result, and expected texts must end in "\n".
  return result.status == 0 ? result.out : std::string();
}

TEST(TemplateListings, TwoRowsAsTheEditorReadsThem) {
  TemplateTree tree;
  CTemplateDatabaseAccess& access = tree.Open();
  // Ids 7 and 12 survive of twelve rows.
  std::vector<std::string> ids;
  for (int i = 1; i <= 12; ++i) {
    const std::string name = i == 7 ? "intrsect" : i == 12 ? "curve" : "f" + std::to_string(i);
    // All rows share one group, so the listing of "Curves" and the listing of all groups must
    // later give the same text.
    ids.push_back(Put(tree, "Curves/" + name + ".svg", "sgroup=\"Curves\" sname=\"" + name + "\""));
  }
  std::string error;
  // i counts from 1 and ids from 0, hence ids[i - 1]. A row left behind would show up in every
  // listing, so a failed delete stops the test.
  for (int i = 1; i <= 12; ++i) {
    if (i != 7 && i != 12) {
      ASSERT_EQ(access.DeleteTemplateRow(ids[i - 1], error), kTemplateOk);
    }
  }
  // The expected text below spells the ids out, so the numbering is checked first.
  ASSERT_EQ(ids[6], "7");
  ASSERT_EQ(ids[11], "12");
  // "curve" comes first although it was put last: rows are ordered by name, not by insertion.
  // Empty fields are written as "" instead of being left out, and no line end follows the bracket.
  const std::string expected =
      "[\n"
      "    {\n"
      "        \"templateId\": \"12\",\n"
      "        \"name\": \"curve\",\n"
      "        \"description\": \"\",\n"
      "        \"keywords\": \"\"\n"
      "    },\n"
      "    {\n"
      "        \"templateId\": \"7\",\n"
      "        \"name\": \"intrsect\",\n"
      "        \"description\": \"\",\n"
      "        \"keywords\": \"\"\n"
      "    }\n"
      "]";
  EXPECT_EQ(access.TemplatesInGroupJson("Curves", error), expected);
  // An empty group name means all groups; in the next call an empty search text likewise matches
  // every row, and the limit of 10 is not reached.
  EXPECT_EQ(access.TemplatesInGroupJson("", error), expected);
  EXPECT_EQ(access.SearchTemplatesJson("", "", 10, error), expected);
  EXPECT_EQ(error, "");
  // The byte comparisons stand before this line, so they have already run when python3 is asked
  // for.
  PYR_REQUIRE_TOOL(python, "python3");
  EXPECT_EQ(PythonReads(tree, expected),
            "[{'templateId': '12', 'name': 'curve', 'description': '', 'keywords': ''}, "
            "{'templateId': '7', 'name': 'intrsect', 'description': '', 'keywords': ''}]\n");
}

// Two files share "curve", yet the name is listed once, and it sorts ahead of "intrsect", which
// was put first.
TEST(TemplateListings, GroupListAsTheEditorReadsIt) {
  TemplateTree tree;
  tree.Open();
  Put(tree, "a/one.svg", "sgroup=\"intrsect\" sname=\"one\"");
  Put(tree, "b/two.svg", "sgroup=\"curve\" sname=\"two\"");
  Put(tree, "c/three.svg", "sgroup=\"curve\" sname=\"three\"");
  std::string error;
  EXPECT_EQ(tree.Access().TemplateGroupsJson(error), "[\n    \"curve\",\n    \"intrsect\"\n]");
  EXPECT_EQ(error, "");
}

TEST(TemplateListings, GroupNamesInByteOrder) {
  TemplateTree tree;
  tree.Open();
  Put(tree, "a/one.svg", "sgroup=\"alpha\" sname=\"one\"");
  Put(tree, "b/two.svg", "sgroup=\"Beta\" sname=\"two\"");
  std::string error;
  // 'B' is 0x42 and 'a' is 0x61, so "Beta" precedes "alpha"; an order that ignores case would turn
  // them round.
  EXPECT_EQ(tree.Access().TemplateGroupsJson(error), "[\n    \"Beta\",\n    \"alpha\"\n]");
  // Collecting adds to the set it is given: "Zulu", which no template has, must survive.
  std::set<std::string> groups{"Zulu"};
  tree.Access().CollectTemplateGroups(groups, error);
  EXPECT_EQ(groups, (std::set<std::string>{"Beta", "Zulu", "alpha"}));
}

// No rows is a valid result and not a failure: each listing is "[]" without line breaks, also for
// a group that does not exist, and error stays empty.
TEST(TemplateListings, EmptyDatabaseListsNothing) {
  TemplateTree tree;
  CTemplateDatabaseAccess& access = tree.Open();
  std::string error;
  EXPECT_EQ(access.TemplatesInGroupJson("", error), "[]");
  EXPECT_EQ(access.TemplatesInGroupJson("Curves", error), "[]");
  EXPECT_EQ(access.SearchTemplatesJson("curve", "", 50, error), "[]");
  EXPECT_EQ(access.SearchTemplatesJson("curve", "Curves", 50, error), "[]");
  EXPECT_EQ(access.TemplatesByLocationJson(47.6, -122.3, error), "[]");
  EXPECT_EQ(access.TemplateGroupsJson(error), "[]");
  EXPECT_EQ(error, "");
}

TEST(TemplateListings, TextsAreEscapedAndReadBack) {
  PYR_REQUIRE_TOOL(python, "python3");
  TemplateTree tree;
  CTemplateDatabaseAccess& access = tree.Open();
  // Tab and line feed are written as character references because an XML parser turns the literal
  // characters inside an attribute into spaces.
  const std::string id =
      Put(tree, "G/q.svg",
          "sgroup=\"G/\xC3\xA9\" sname=\"say &quot;hi&quot; \\ a/b\" "
          "sdescription=\"tab&#9;line&#10;end\" skeywords=\"\xE2\x82\xAC \xF0\x9F\x9A\x97\"");
  std::string error;
  const std::string listing = access.TemplatesInGroupJson("G/\xC3\xA9", error);
  // Quote, backslash, tab and line feed are escaped, while the slash and the UTF-8 bytes go
  // through unchanged.
  EXPECT_EQ(listing, "[\n    {\n        \"templateId\": \"" + id +
                         "\",\n        \"name\": \"say \\\"hi\\\" \\\\ a/b\",\n"
                         "        \"description\": \"tab\\tline\\nend\",\n"
                         "        \"keywords\": \"\xE2\x82\xAC \xF0\x9F\x9A\x97\"\n    }\n]");
  // Python's repr doubles the backslash again, so the four in this literal stand for a single one
  // in the name.
  EXPECT_EQ(PythonReads(tree, listing),
            "[{'templateId': '" + id +
                "', 'name': 'say \"hi\" \\\\ a/b', 'description': 'tab\\tline\\nend', "
                "'keywords': '\\u20ac \\U0001f697'}]\n");
  EXPECT_EQ(PythonReads(tree, access.TemplateGroupsJson(error)), "['G/\\xe9']\n");
}

TEST(TemplateListings, EachListingTakesItsRows) {
  PYR_REQUIRE_TOOL(python, "python3");
  TemplateTree tree;
  CTemplateDatabaseAccess& access = tree.Open();
  const std::string near = Put(tree, "Roads/near.svg", "sgroup=\"Roads\" sname=\"near corner\"",
                               "nlatitude=\"47.6000\" nlongitude=\"-122.3000\"");
  // One degree of latitude is about 111 km, so a search around "near" cannot reach this one.
  const std::string far = Put(tree, "Roads/far.svg", "sgroup=\"Roads\" sname=\"far corner\"",
                              "nlatitude=\"48.6000\" nlongitude=\"-122.3000\"");
  const std::string other =
      Put(tree, "Yards/yard.svg", "sgroup=\"Yards\" sname=\"corner yard\" skeywords=\"fence\"");
  std::string error;
  struct Case {
    const char* name;
    std::string listing;
    std::vector<std::string> ids;
  };
  // Names order the rows: "corner yard", "far corner", "near corner". All three contain "corner",
  // so only the group narrows that search; "fence" occurs only in keywords; the limit of 2 drops
  // "near corner".
  const Case cases[] = {
      {"location", access.TemplatesByLocationJson(47.6001, -122.3001, error), {near}},
      {"group", access.TemplatesInGroupJson("Roads", error), {far, near}},
      {"all", access.TemplatesInGroupJson("", error), {other, far, near}},
      {"search in group", access.SearchTemplatesJson("corner", "Yards", 10, error), {other}},
      {"search limited", access.SearchTemplatesJson("fence", "", 10, error), {other}},
      {"row limit", access.SearchTemplatesJson("", "", 2, error), {other, far}},
  };
  EXPECT_EQ(error, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The closing bracket is added only at the comparison, so a size above 1 means an id is
    // already there and a comma is due.
    std::string expected = "[";
    for (const std::string& id : c.ids) {
      expected += (expected.size() > 1 ? ", " : "") + std::string("'") + id + "'";
    }
    const std::string read = PythonReads(tree, c.listing);
    ASSERT_NE(read, "") << c.listing;
    // The ids in order, each a JSON string.
    std::string ids = "[";
    std::size_t at = 0;
    while ((at = read.find("'templateId': ", at)) != std::string::npos) {
      // 14 is the length of "'templateId': ". The slice up to the comma keeps the quotes, so an id
      // of 7 gives '7' with them, and an id written as a JSON number would fail the comparison.
      at += 14;
      const std::size_t end = read.find(',', at);
      ids += (ids.size() > 1 ? ", " : "") + read.substr(at, end - at);
    }
    EXPECT_EQ(ids + "]", expected + "]");
  }
}

}  // namespace
}  // namespace templates_template_listings_test
