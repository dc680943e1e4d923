// The rendering library's result record: a success flag, a message of its own string table with
// "%1" and "%2" parameters, and a location text for diagnosis. Simpler than the program's
// kResult, and in the library's namespace.
#pragma once

#include <string>
#include <string_view>

namespace plotvane {

class kResult {
 public:
  // ok != 0: id 0, no texts. ok == 0: detail "[<prefix><versionDigits>-<id>-<source>-<line>]"
  // and, for an id that is not 0, the message from the string table (empty when it has none).
  kResult(int ok, int messageId, std::string sourceFile, int line);
  // Copies keep ok, id and message; the detail stays empty.
  kResult(const kResult& other);
  kResult& operator=(const kResult& other);
  // Moves keep everything, the detail too.
  kResult(kResult&& other) noexcept = default;
  kResult& operator=(kResult&& other) noexcept = default;

  [[nodiscard]] static kResult Success() { return kResult(1, 0, {}, 0); }

  // Every "%1" becomes the text; without "%1" a blank and the text are appended.
  kResult& ReplaceArg1(std::wstring_view text);
  kResult& ReplaceArg2(std::wstring_view text);
  kResult& ReplaceArg1Int(long long value);
  kResult& ReplaceArg2Int(long long value);
  // The text alone on an empty message, else ". " and the text.
  kResult& AppendToMessage(std::wstring_view text);

  [[nodiscard]] bool Ok() const { return ok != 0; }

  int ok = 1;
  int messageId = 0;
  std::wstring message;
  std::wstring detail;
};

// A failure record for a string-table id at the caller's place.
#define PV_FAILURE(id) ::plotvane::kResult(0, (id), __FILE__, __LINE__)

}  // namespace plotvane
