// Reader of the string-table sources of a locale folder, strings*.txt: one string a line,
// "decimal id<TAB>name<TAB>text" with C escapes in the text (\n \r \t \\ \"); the name is the
// string's name in the generated resource ids ("kTechSupport"). Lines starting with # and empty
// lines are skipped. Shared by the locale library generator and the resource ids generator.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lexivar {

struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SourceString {
  std::uint32_t id = 0;
  std::string name;
  std::string text;   // unescaped, UTF-8
  std::string where;  // file:line, for messages
};

// True for the names the sources may give: "k", an upper-case letter, then letters and digits.
[[nodiscard]] bool IsResourceName(const std::string& name);

// The bytes of a file; throws SourceError when it cannot be read.
[[nodiscard]] std::string ReadSourceBytes(const std::filesystem::path& path);

// Calls line(text, "file:line") for each line of a source file that is neither empty nor a
// comment (#), without its line end; throws SourceError when the file cannot be read.
void ForEachSourceLine(
    const std::filesystem::path& path,
    const std::function<void(const std::string& text, const std::string& where)>& line);

// Writes a generated file in place. A failed write removes it, so the build step runs again
// instead of leaving half a file (the generators run in the build, not beside user data).
void WriteGenerated(const std::filesystem::path& output, const std::string& text);

// Every string of the folder's strings*.txt, files in name order; throws SourceError on a
// malformed line or a second string with the same id.
[[nodiscard]] std::vector<SourceString> ReadStringSources(const std::filesystem::path& folder);

}  // namespace lexivar
