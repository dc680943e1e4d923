// INI profile files with the rules of Windows profile files: case-insensitive section and key
// names, defaults for whatever is missing, leading-integer reads, values cut to the caller's
// buffer. Files are parsed once and re-read only when they change on disk. A write reads the
// file afresh under a lock shared with other processes (a ".<name>.lock" file beside it) and
// replaces it through a flushed temporary file, so a failed or interrupted write leaves the old
// file whole and concurrent writers lose nothing. Files over 64 MB are not profiles: they read
// as absent and are never rewritten.
#pragma once

#include <cstddef>
#include <cstdint>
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

  // True when the file holds the section (with or without keys).
  [[nodiscard]] static bool HasSection(std::wstring_view path, std::wstring_view section);

  // The value, or the default when the key is missing, cut to bufferChars - 1 characters.
  static std::wstring ReadString(std::wstring_view path, std::wstring_view section,
                                 std::wstring_view key, std::wstring_view defaultValue,
                                 std::size_t bufferChars);

  // The leading integer of the value (fw::LeadingIntWrapping); the default when the key is
  // missing or the value empty.
  static int ReadInt(std::wstring_view path, std::wstring_view section, std::wstring_view key,
                     int defaultValue);

  // Sets the value, creating the file, the section and the key as needed; every other line is
  // kept as it was, and so are the file's encoding, line ends and permission bits. (A file
  // without a mark read as Windows-1252 that the edit leaves valid UTF-8 is written as UTF-8,
  // since it would read as that from then on; every other value reads as it did.) A symbolic
  // link is kept: the file it leads to is replaced. The value ends at its first line break.
  // Names that would change the file's structure are refused (EINVAL, logged): a line break
  // in either name, or a key holding '=' or starting with '[' or ';'. An edit that leaves the
  // file's bytes as they are does not replace it (its inode and times stay). False on failure,
  // with the cause in LastError().
  [[nodiscard]] static bool WriteString(std::wstring_view path, std::wstring_view section,
                                        std::wstring_view key, std::wstring_view value);

  // The same edit on a profile's bytes in memory (any encoding the reader takes; empty bytes are
  // an empty profile), for a file that is to be written in one piece. False, and the bytes
  // unchanged, for a name WriteString refuses; nothing is logged.
  [[nodiscard]] static bool EditText(std::string& bytes, std::wstring_view section,
                                     std::wstring_view key, std::wstring_view value);

  // The error number of this thread's last failed write.
  static int LastError();

  // Test hook: called with the temporary file's path after it has been written and flushed
  // and before it replaces the profile; answering false makes the write fail there. Empty
  // (the default) lets every write through.
  using TestHookBeforeRename = std::function<bool(const std::wstring& tempPath)>;
  static void SetTestHookBeforeRename(TestHookBeforeRename hook);

  // Test hook: how many times this process has parsed a file's text.
  static std::uint64_t ParseCountForTesting();
};

}  // namespace fw
