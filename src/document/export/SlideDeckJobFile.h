// The slide-deck job file: a profile file in UTF-16LE with its byte-order mark, made up in memory
// through the INI writer's edit (so a key written again keeps its place) and written whole.
#pragma once

#include <string>
#include <string_view>

class kSlideDeckJobFile {
 public:
  // The file at path, holding only the byte-order mark, is created (or emptied); false with
  // the error number in error otherwise.
  [[nodiscard]] bool Create(const std::wstring& path, int& error);
  // Sets the key; false (logged) for a name the INI writer refuses.
  bool Write(std::wstring_view section, std::wstring_view key, std::wstring_view value);
  bool WriteNumber(std::wstring_view section, std::wstring_view key, long long value);
  // Writes what was set over the created file; false with the error number otherwise.
  [[nodiscard]] bool Save(int& error) const;

  [[nodiscard]] const std::wstring& Path() const { return path_; }
  [[nodiscard]] const std::string& Bytes() const { return bytes_; }

 private:
  std::wstring path_;
  std::string bytes_;
};
