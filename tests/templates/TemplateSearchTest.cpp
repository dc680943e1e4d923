// The text searches: the stemming index of English locales, texts that hold FTS5 syntax, quotes
// and LIKE wildcards, the rank order of the three branches, empty texts and limits, and the
// searches within a group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "templates/TemplateCatalogue.h"

namespace templates_template_search_test {
namespace {

using templates_test::Catalogue;
using templates_test::Names;
using templates_test::Record;
using templates_test::Thrown;
using List = std::vector<std::string>;

tdb::TemplateRecord Described(const std::string& name, const std::string& group,
                              const std::string& description, const std::string& keywords = "") {
  // The group is part of the source path, so the two records named "cone" still have different
  // sources.
  tdb::TemplateRecord record = Record(name, "C:\\T\\" + group + "\\" + name + ".svg", group);
  record.description = description;
  record.keywords = keywords;
  return record;
}

// The same small catalogue under the given locale.
void Fill(Catalogue& catalogue, const std::string& locale) {
  // The locale is given on opening, before any record is inserted, and decides whether the index
  // stems words. The records come in near pairs: "a_b sign" and "axb sign" tell a literal
  // underscore from a wildcard, and "50% grade" and "road 10" do the same for the percent sign.
  catalogue.Open(locale);
  catalogue.Insert({
      Described("fire truck", "Vehicles", "red engine"),
      Described("ladder", "Vehicles", "aerial"),
      Described("hydrant", "Streets", "water supply"),
      Described("hydrant not in service", "Streets", "out of order"),
      Described("50% grade", "Streets", "steep"),
      Described("road 10", "Streets", "numbered"),
      Described("a_b sign", "Signs", ""),
      Described("axb sign", "Signs", ""),
      Described("n/s street", "Streets", ""),
      Described("nas street", "Streets", ""),
      Described("cone", "Works", ""),
      Described("cone", "Signs", "orange"),
  });
}

TEST(TemplateSearch, EnglishLocalesStemAndOthersDoNot) {
  Catalogue english;
  Fill(english, "en-US");
  // No record contains "trucks"; it is found because the index reduces it to "truck". Under
  // "de-DE" and "EN-us" the same search finds nothing, and only the word as written has a hit.
  EXPECT_EQ(Names(english.Db().findAllTemplates("trucks", 10)), List{"fire truck"});
  EXPECT_EQ(Names(english.Db().findTemplates("Vehicles", "trucks", 10)), List{"fire truck"});
  Catalogue german;
  Fill(german, "de-DE");
  EXPECT_TRUE(german.Db().findAllTemplates("trucks", 10).empty());
  EXPECT_EQ(Names(german.Db().findAllTemplates("truck", 10)), List{"fire truck"});
  // Only the very start of the locale name counts, in its case.
  Catalogue upper;
  Fill(upper, "EN-us");
  EXPECT_TRUE(upper.Db().findAllTemplates("trucks", 10).empty());
}

TEST(TemplateSearch, TextsWithQueryAndPatternSyntax) {
  Catalogue catalogue;
  // No stemming here, so a word matches only as it is written, apart from its case.
  Fill(catalogue, "de-DE");
  auto& db = catalogue.Db();
  struct Case {
    const char* text;
    List names;
  };
  // Only AND and OR in capitals act as operators. In "ladder or hydrant" the "or" is a word that
  // must occur too, and no record has all three. "NOT hydrant" looks for both words and finds
  // "hydrant not in service". The star is no prefix operator: "hydr*" finds nothing, while
  // "hydrant*" matches the whole word. "0%" is found as a literal part of "50% grade" and does not
  // match "road 10".
  const std::vector<Case> cases = {
      {"\"truck\"", {"fire truck"}},
      {"fire\"truck", {"fire truck"}},
      {"ladder OR hydrant", {"hydrant", "hydrant not in service", "ladder"}},
      {"ladder AND aerial", {"ladder"}},
      {"ladder or hydrant", {}},
      {"NOT hydrant", {"hydrant not in service"}},
      {"hydr*", {}},
      {"hydrant*", {"hydrant", "hydrant not in service"}},
      {"name:ladder", {}},
      {"NEAR(fire truck)", {}},
      {"0%", {"50% grade"}},
      {"a_b", {"a_b sign"}},
      {"n/s", {"n/s street"}},
      {" truck", {"fire truck"}},
      {"truck  \t", {"fire truck"}},
  };
  for (const Case& c : cases) {
    std::vector<tdb::TemplateRecord> found;
    EXPECT_EQ(Thrown([&] { found = db.findAllTemplates(c.text, 20); }), "") << c.text;
    List names = Names(found);
    // Sorted because this test is about which records are found; their rank has a test of its own.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names) << c.text;
  }
}

TEST(TemplateSearch, QueryTheIndexCannotParseFindsNothingAndLeavesTheStatementUsable) {
  Catalogue catalogue;
  Fill(catalogue, "en-US");
  auto& db = catalogue.Db();
  // These leave an operator without an operand, as OR and AND are passed on unquoted, and FTS5
  // rejects that as a syntax error. The search has to turn it into an empty result, not an
  // exception.
  for (const char* text : {"OR", "AND", "ladder OR", "OR OR"}) {
    // Starts with one record in it, so being empty afterwards shows that the search returned an
    // empty list.
    std::vector<tdb::TemplateRecord> found{Record("x", "y")};
    EXPECT_EQ(Thrown([&] { found = db.findAllTemplates(text, 10); }), "") << text;
    EXPECT_TRUE(found.empty()) << text;
    EXPECT_EQ(Thrown([&] { found = db.findTemplates("Vehicles", text, 10); }), "") << text;
    EXPECT_TRUE(found.empty()) << text;
    // The next search of the same statement runs as usual.
    EXPECT_EQ(Names(db.findAllTemplates("ladder", 10)), List{"ladder"}) << text;
    EXPECT_EQ(Names(db.findTemplates("Vehicles", "ladder", 10)), List{"ladder"}) << text;
  }
}

TEST(TemplateSearch, FullTextHitsThenPrefixesThenSubstrings) {
  Catalogue catalogue;
  auto& db = catalogue.Open("de-DE");
  catalogue.Insert({
      Described("old pumphouse", "A", ""),
      Described("pumphouse", "A", ""),
      Described("fire pumper", "A", ""),
      Described("water tank", "A", "", "pump"),
      Described("pumper", "A", ""),
      Described("hose reel", "A", "pump"),
      Described("unrelated", "A", ""),
  });
  // "pump" is a whole word in the description of "hose reel" and the keywords of "water tank", so
  // these two lead. Names that start with it follow, then names that hold it further on, each part
  // sorted by name. "unrelated" is left out. A limit of -1 means no limit.
  const List names = Names(db.findAllTemplates("pump", -1));
  ASSERT_EQ(names.size(), 6u);
  // The two full-text hits in bm25's order, whichever it is.
  EXPECT_EQ((List{names[0], names[1]} == List{"hose reel", "water tank"} ||
             List{names[0], names[1]} == List{"water tank", "hose reel"}),
            true)
      << names[0] << ", " << names[1];
  EXPECT_EQ((List{names.begin() + 2, names.end()}),
            (List{"pumper", "pumphouse", "fire pumper", "old pumphouse"}));
  // The limit counts over the three parts together: both full-text hits and one prefix hit.
  EXPECT_EQ(Names(db.findAllTemplates("pump", 3)).size(), 3u);
  // No record has the whole word "pumph", so only the prefix and substring parts contribute. The
  // group is given as "a" and matches "A".
  EXPECT_EQ((Names(db.findTemplates("a", "pumph", -1))), (List{"pumphouse", "old pumphouse"}));
}

TEST(TemplateSearch, EmptyTextListsByNameThenGroupUpToTheLimit) {
  Catalogue catalogue;
  Fill(catalogue, "en-US");
  auto& db = catalogue.Db();
  const auto all = db.findAllTemplates("", -1);
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ((List{all[0].name, all[1].name, all[2].name, all[3].name}),
            (List{"50% grade", "a_b sign", "axb sign", "cone"}));
  // Both records are named "cone", so the group decides their order: Signs before Works.
  EXPECT_EQ(all[3].groupName, "Signs");
  EXPECT_EQ(all[4].groupName, "Works");
  EXPECT_EQ(Names(db.findAllTemplates("", 2)), (List{"50% grade", "a_b sign"}));
  // Zero is a real limit that lets nothing through, in contrast to -1.
  EXPECT_TRUE(db.findAllTemplates("", 0).empty());
  EXPECT_EQ(Names(db.findTemplates("Vehicles", "", -1)), (List{"fire truck", "ladder"}));
  EXPECT_EQ(Names(db.findTemplates("Vehicles", "", 1)), List{"fire truck"});
  // Records of a search carry no SVG and no locale.
  EXPECT_TRUE(all[0].templateSvg.empty());
  EXPECT_TRUE(all[0].locale.empty());
  EXPECT_FALSE(all[0].source.empty());
}

TEST(TemplateSearch, GroupSearchesMatchGroupNamesInAnyCase) {
  Catalogue catalogue;
  Fill(catalogue, "en-US");
  auto& db = catalogue.Db();
  EXPECT_EQ(Names(db.findTemplates("VEHICLES", "truck", 10)), List{"fire truck"});
  // "cone" is in two groups, and only the record of the group asked for comes back. It carries the
  // group name as stored, "Signs", not as typed.
  EXPECT_EQ(Names(db.findTemplates("signs", "cone", 10)), List{"cone"});
  EXPECT_EQ(db.findTemplates("signs", "cone", 10)[0].groupName, "Signs");
  EXPECT_TRUE(db.findTemplates("Streets", "truck", 10).empty());
  EXPECT_TRUE(db.findTemplates("Nobody", "", 10).empty());
  EXPECT_TRUE(db.findTemplates("Nobody", "truck", 10).empty());
  // Case is ignored but blanks are not: with the space at its end this is the name of another
  // group, one that does not exist.
  EXPECT_TRUE(db.findTemplates("Vehicles ", "truck", 10).empty());
}

}  // namespace
}  // namespace templates_template_search_test
