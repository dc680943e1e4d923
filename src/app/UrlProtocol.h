// The program's URL protocols: finding the scheme in a command line, turning the request into an
// ordinary command line, percent-decoding, masking the password for the log, and cleaning names
// from a request that become local file names.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class UrlProtocol {
 public:
  struct Found {
    std::wstring scheme;
    std::size_t position = 0;
  };

  // Accepted schemes in search order.
  [[nodiscard]] static const std::vector<std::wstring>& Schemes();
  // Whether the percent codes of a request are still to be replaced when it is cleansed.
  enum class Codes { kEncoded, kDecoded };

  // The first scheme of the list that occurs in the text (case counts), at its first occurrence.
  [[nodiscard]] static std::optional<Found> FindScheme(std::wstring_view commandLine);
  // True when the argument begins with one of the schemes (case counts): a URL handed over whole.
  [[nodiscard]] static bool StartsWithScheme(std::wstring_view argument);
  // The request behind the scheme as a command line; firstArg receives the first token with its
  // trailing blank, or stays empty when the request holds no blank. An already decoded request
  // keeps its percent signs, so nothing is decoded twice.
  [[nodiscard]] static std::wstring Cleanse(std::wstring_view commandLine, const Found& found,
                                            std::wstring& firstArg, Codes codes = Codes::kEncoded);
  // Every %XX replaced; byte runs are read as UTF-8. Malformed codes stay as they are.
  [[nodiscard]] static std::wstring PercentDecode(std::wstring_view text);
  // The value of the password option replaced by stars: abbreviated, misspelled, with one dash,
  // percent-encoded, or holding blanks or quotes, the whole value goes. The password of the user
  // part of a server option's value ("--serverId user:secret@host") goes too.
  [[nodiscard]] static std::wstring MaskPassword(std::wstring_view text);
  // Cleans a name for use as a local file name; false when nothing usable is left.
  [[nodiscard]] static bool CleanLocalFileName(std::wstring& name);
  // True when the path names an entry directly inside the folder (text comparison, no "..").
  [[nodiscard]] static bool IsDirectlyInFolder(std::wstring_view folder, std::wstring_view path);
};
