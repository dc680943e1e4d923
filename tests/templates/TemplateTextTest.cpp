// The text routines: full-text queries from search texts, LIKE patterns, trimming, the SQLite
// path and the message of a SQLite error.
#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "templates/TemplateText.h"

namespace templates_template_text_test {
namespace {

TEST(TemplateText, MatchQueryQuotesEveryPieceButTheOperators) {
  struct Case {
    std::string text, query;
  };
  // The text is cut at runs of blanks and each piece is quoted and followed by one space; a quote
  // inside a piece is doubled. Only AND and OR in capitals stay bare, so NOT, a star or a colon
  // lose their meaning for FTS5. Blanks at the start leave an empty first piece, blanks at the end
  // leave nothing. The bytes a0 and 85 are kept as text and do not count as blanks.
  const std::vector<Case> cases = {
      {"car", "\"car\" "},
      {"fire truck", "\"fire\" \"truck\" "},
      {"car OR van", "\"car\" OR \"van\" "},
      {"car AND van", "\"car\" AND \"van\" "},
      {"car or van", "\"car\" \"or\" \"van\" "},
      {"NOT car", "\"NOT\" \"car\" "},
      {"Or", "\"Or\" "},
      {"OR", "OR "},
      {"\"quoted\"", "\"\"\"quoted\"\"\" "},
      {"a\"b", "\"a\"\"b\" "},
      {"car*", "\"car*\" "},
      {"name:car", "\"name:car\" "},
      {" car", "\"\" \"car\" "},
      {"car  \t", "\"car\" "},
      {"car\t\n\r\v\fvan", "\"car\" \"van\" "},
      {"   ", "\"\" "},
      {"Straße", "\"Straße\" "},
      {"\xa0x\x85", "\"\xa0x\x85\" "},
  };
  for (const Case& c : cases) EXPECT_EQ(tdb::buildMatchQuery(c.text), c.query) << c.text;
  // A long run of blanks is one separator like any other.
  EXPECT_EQ(tdb::buildMatchQuery("a" + std::string(300000, ' ') + "b"), "\"a\" \"b\" ");
  // Nothing but blanks gives the one empty piece, the same result as for three spaces.
  EXPECT_EQ(tdb::buildMatchQuery(std::string(300000, '\t')), "\"\" ");
}

TEST(TemplateText, LikePatternsEscapeTheirWildcards) {
  // The slash is the escape character, so a slash in the text has to be doubled as well.
  EXPECT_EQ(tdb::escapeLike("50% off_road/a"), "50/% off/_road//a");
  EXPECT_EQ(tdb::likeStartsWith("car"), "car%");
  // The leading underscore demands at least one character before the text. A name that starts with
  // "car" is therefore left to the prefix pattern and does not match both.
  EXPECT_EQ(tdb::likeContains("car"), "_%car%");
  EXPECT_EQ(tdb::likeContains("a_b"), "_%a/_b%");
  EXPECT_EQ(tdb::likeStartsWith(""), "%");
}

TEST(TemplateText, TrimChars) {
  // Only the characters passed in are cut, and only at the ends: the blank in "x y" stays, and so
  // do the newlines, which are not in the set.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""}, {" \t ", ""}, {"x", "x"}, {" \tx y\t ", "x y"}, {"\nx\n", "\nx\n"}};
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(tdb::trimChars(text, " \t"), trimmed);
}

TEST(TemplateText, SqlitePathHasSlashes) {
  // The expected literal is split because the "e" after \x9f is itself a hex digit and would be
  // read as part of the escape.
  EXPECT_EQ(tdb::toSqlitePath(L"C:\\Data\\Straße\\svgTemplates.db"),
            "C:/Data/Stra\xc3\x9f"
            "e/svgTemplates.db");
  EXPECT_EQ(tdb::toSqlitePath(L"/tmp/a/b.db"), "/tmp/a/b.db");
}

TEST(TemplateText, SqliteErrorMessages) {
  struct Case {
    int code;
    const char* message;
    const char* text;
  };
  // Codes above 255 are extended ones with the primary code in the low byte. 2067 is 8 * 256 + 19
  // and gets the text of 19, while 516, which is 2 * 256 + 4, has a text of its own. Codes SQLite
  // has no text for read "unknown error", and an empty message is replaced by "Unknown exception".
  const std::vector<Case> cases = {
      {1, "near x: syntax error", "SQLite Database Error 1: SQL logic error, near x: syntax error"},
      {19, "UNIQUE constraint failed: template.source",
       "SQLite Database Error 19: constraint failed, UNIQUE constraint failed: template.source"},
      {100, "m", "SQLite Database Error 100: another row available, m"},
      {101, "m", "SQLite Database Error 101: no more rows available, m"},
      {516, "m", "SQLite Database Error 516: abort due to ROLLBACK, m"},
      {2067, "m", "SQLite Database Error 2067: constraint failed, m"},
      {29, "m", "SQLite Database Error 29: unknown error, m"},
      {-1, "m", "SQLite Database Error -1: unknown error, m"},
      {5, "", "SQLite Database Error 5: database is locked, Unknown exception"},
  };
  for (const Case& c : cases) {
    const SQLite::Exception error(c.message, c.code);
    EXPECT_EQ(tdb::formatSqliteError(error, "tdb::X::y"), std::string(c.text) + " in [tdb::X::y]");
  }
}

}  // namespace
}  // namespace templates_template_text_test
