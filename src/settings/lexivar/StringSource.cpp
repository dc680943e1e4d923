// Reader of the string-table sources strings*.txt.
#include "settings/lexivar/StringSource.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace lexivar {
namespace {

namespace fs = std::filesystem;

// Works in one pass: ordinary characters are copied and each two-character escape shrinks to one,
// so the four source characters a\tb become three. It throws SourceError at the first escape it
// does not know, with the caller's place in the message.
std::string Unescape(const std::string& text, const std::string& where) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    // A backslash that ends the text has no partner; it reads as NUL here, matches no case and is
    // refused like an unknown escape.
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (next) {
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 't':
        out.push_back('\t');
        break;
      case '\\':
        out.push_back('\\');
        break;
      case '"':
        out.push_back('"');
        break;
      default:
        throw SourceError(where + ": unknown escape sequence (use \\n, \\r, \\t, \\\\ or \\\")");
    }
    // Steps over the escaped character. Otherwise the second backslash of an escaped pair would be
    // read as the start of another escape.
    ++i;
  }
  return out;
}

// One line "id<TAB>name<TAB>text".
SourceString ParseLine(const std::string& line, const std::string& where) {
  const auto tab = line.find('\t');
  const auto nameTab = tab == std::string::npos ? std::string::npos : line.find('\t', tab + 1);
  SourceString string;
  // Without a tab the range is empty, so from_chars reports an error instead of reading the whole
  // line.
  const char* last = line.data() + (tab == std::string::npos ? 0 : tab);
  const auto [end, ec] = std::from_chars(line.data(), last, string.id);
  // from_chars takes no sign or leading space for an unsigned id and reports values above
  // 4294967295 through ec; end != last refuses trailing characters, as in "12a".
  if (tab == 0 || nameTab == std::string::npos || ec != std::errc() || end != last) {
    throw SourceError(where + ": expected a decimal id, a tab, the name, a tab and the text");
  }
  string.name = line.substr(tab + 1, nameTab - tab - 1);
  if (!IsResourceName(string.name)) {
    throw SourceError(where + ": \"" + string.name +
                      "\" is not a name (k, an upper-case letter, letters and digits)");
  }
  // Everything after the second tab is text, so it may be empty or hold further raw tabs.
  string.text = Unescape(line.substr(nameTab + 1), where);
  string.where = where;
  return string;
}

}  // namespace

bool IsResourceName(const std::string& name) {
  const auto alnum = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  // The length test comes first because name[1] is read next; the shortest valid name is two
  // characters, such as "kA".
  return name.size() >= 2 && name[0] == 'k' && name[1] >= 'A' && name[1] <= 'Z' &&
         std::all_of(name.begin(), name.end(), alnum);
}

std::string ReadSourceBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path.string() + ": cannot be read");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void ForEachSourceLine(const fs::path& path,
                       const std::function<void(const std::string&, const std::string&)>& line) {
  std::istringstream in(ReadSourceBytes(path));
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    // getline removes only the line feed. The carriage return of a CRLF file must go before the
    // empty test, or blank lines would reach the callback.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text.front() == '#') continue;
    line(text, path.string() + ":" + std::to_string(number));
  }
}

std::vector<SourceString> ReadStringSources(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.starts_with("strings") && name.ends_with(".txt")) {
      files.push_back(entry.path());
    }
  }
  // Directory iteration has no defined order; sorting fixes the order of the result and which of
  // two duplicates counts as the first.
  std::sort(files.begin(), files.end());
  std::vector<SourceString> strings;
  std::map<std::uint32_t, std::string> origins;
  for (const auto& file : files) {
    ForEachSourceLine(file, [&](const std::string& line, const std::string& where) {
      SourceString string = ParseLine(line, where);
      // The map spans all the files, so an id repeated in another file is caught too; emplace
      // keeps the first place for the message.
      if (auto [it, added] = origins.emplace(string.id, string.where); !added) {
        throw SourceError(string.where + ": duplicate string id " + std::to_string(string.id) +
                          " (first at " + it->second + ")");
      }
      strings.push_back(std::move(string));
    });
  }
  return strings;
}

void WriteGenerated(const fs::path& output, const std::string& text) {
  bool written = false;
  {
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    // Flushing inside the condition brings out errors of buffered data, which the stream's
    // destructor would swallow.
    written = static_cast<bool>(out << text) && static_cast<bool>(out.flush());
  }
  if (!written) {
    // The stream is closed by now. The error_code overload keeps a failed removal from replacing
    // the SourceError below.
    std::error_code ignored;
    fs::remove(output, ignored);
    throw SourceError(output.string() + ": cannot be written");
  }
}

}  // namespace lexivar
