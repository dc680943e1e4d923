// Full-text queries, name patterns and message texts of the template catalogue.
#include "templates/TemplateText.h"

#include <sqlite3.h>

#include <locale>
#include <vector>

#include "fw/core/Text.h"

namespace tdb {

namespace {

bool IsSpace(char c) { return std::isspace(c, std::locale::classic()); }

// The texts between runs of white space, as a split at the expression "\s+" in the classic
// locale gives them (a leading run gives an empty first piece, a trailing run none), without a
// regular-expression engine: libstdc++'s recurses once per character of a run, and a long run of
// blanks overflows the stack.
std::vector<std::string> SplitAtWhiteSpace(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  std::size_t i = 0;
  bool split = false;
  while (i < text.size()) {
    if (!IsSpace(text[i])) {
      ++i;
      continue;
    }
    pieces.push_back(text.substr(start, i - start));
    while (i < text.size() && IsSpace(text[i])) ++i;
    start = i;
    split = true;
  }
  if (!split || start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

std::string buildMatchQuery(const std::string& text) {
  std::string query;
  for (const std::string& piece : SplitAtWhiteSpace(text)) {
    if (piece == "OR" || piece == "AND") {
      query += piece;
      query += ' ';
      continue;
    }
    query += '"';
    for (const char c : piece) {
      if (c == '"') query += '"';
      query += c;
    }
    query += "\" ";
  }
  return query;
}

std::string escapeLike(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '%' || c == '_' || c == '/') escaped += '/';
    escaped += c;
  }
  return escaped;
}

std::string likeStartsWith(std::string_view text) { return escapeLike(text) + "%"; }

std::string likeContains(std::string_view text) { return "_%" + escapeLike(text) + "%"; }

std::string trimChars(std::string_view text, std::string_view set) {
  const std::size_t first = text.find_first_not_of(set);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(set);
  return std::string(text.substr(first, last - first + 1));
}

std::string toSqlitePath(std::wstring_view path) {
  // The file-name encoding keeps bytes that are not UTF-8, so the name reaches the same file.
  std::string name = fw::WideToFileName(path);
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return name;
}

std::string formatSqliteError(const SQLite::Exception& error, const char* where) {
  const int code = error.getErrorCode();
  const char* message = error.what();
  std::string text = "SQLite Database Error " + std::to_string(code) + ": ";
  text += sqlite3_errstr(code);
  text += ", ";
  text += (message != nullptr && *message != '\0') ? message : "Unknown exception";
  text += " in [";
  text += where;
  text += "]";
  return text;
}

}  // namespace tdb
