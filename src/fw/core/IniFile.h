// INI profile files with the rules of Windows profile files: case-insensitive section and key
// names, defaults for whatever is missing, leading-integer reads, values cut to the caller's
// buffer. Files are parsed once and re-read only when they change on disk; writes replace the
// file through a flushed temporary file, so a failed write leaves the old file whole.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

class IniFile {
 public:
  // The value of a key, trimmed of blanks and of one pair of surrounding quotes; none when the
  // file, the section or the key is missing. An empty value is present.
  static std::optional<std::wstring> Find(std::wstring_view path, std::wstring_view section,
                                          std::wstring_view key);

  // The value, or the default when the key is missing, cut to bufferChars - 1 characters.
  static std::wstring ReadString(std::wstring_view path, std::wstring_view section,
                                 std::wstring_view key, std::wstring_view defaultValue,
                                 std::size_t bufferChars);

  // The leading integer of the value; the default when the key is missing or the value empty.
  static int ReadInt(std::wstring_view path, std::wstring_view section, std::wstring_view key,
                     int defaultValue);

  // Sets the value, creating the file, the section and the key as needed; every other line is
  // kept as it was, and so are the file's encoding and line ends. False on failure, with the
  // cause in LastError().
  [[nodiscard]] static bool WriteString(std::wstring_view path, std::wstring_view section,
                                        std::wstring_view key, std::wstring_view value);

  // The error number of this thread's last failed write.
  static int LastError();

  // Optional blanks, an optional sign and decimal digits; 0 when the text does not start so.
  static int LeadingInt(std::wstring_view text);

  // Test hook: called with the temporary file's path after it has been written and flushed
  // and before it replaces the profile; answering false makes the write fail there. Empty
  // (the default) lets every write through.
  using TestHookBeforeRename = std::function<bool(const std::wstring& tempPath)>;
  static void SetTestHookBeforeRename(TestHookBeforeRename hook);
};

}  // namespace fw
