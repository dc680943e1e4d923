// The text routines of the template catalogue: full-text queries and name patterns made from a
// search text, trimming, the database path and the message of a SQLite error.
#pragma once

#include <SQLiteCpp/Exception.h>

#include <string>
#include <string_view>

namespace tdb {

// Each piece between runs of white space becomes a double-quoted FTS5 phrase (quotes doubled)
// followed by a blank; "OR" and "AND" stay operators. A leading run gives an empty first
// phrase; a trailing run gives none.
[[nodiscard]] std::string buildMatchQuery(const std::string& text);
// "/" before every "%", "_" and "/".
[[nodiscard]] std::string escapeLike(std::string_view text);
// LIKE patterns: names that begin with the text; names that hold it after at least one other
// character.
[[nodiscard]] std::string likeStartsWith(std::string_view text);
[[nodiscard]] std::string likeContains(std::string_view text);

// The text without leading and trailing characters of the set.
[[nodiscard]] std::string trimChars(std::string_view text, std::string_view set);
// The name SQLite opens: the path's bytes, backslashes turned into slashes.
[[nodiscard]] std::string toSqlitePath(std::wstring_view path);
// "SQLite Database Error <code>: <SQLite's text of the code>, <message> in [<where>]".
[[nodiscard]] std::string formatSqliteError(const SQLite::Exception& error, const char* where);

}  // namespace tdb
