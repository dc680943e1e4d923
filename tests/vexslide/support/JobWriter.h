// Writes job files as the main program does: the file is made holding only the UTF-16LE
// byte-order mark, then every key goes through fw::IniFile::WriteString, so the whole file is
// UTF-16LE with sections in the order of their first key.
#pragma once

#include <string>
#include <string_view>

namespace test {

class JobWriter {
 public:
  // Creates (or truncates) the file with bytes FF FE; fails the test when it cannot.
  explicit JobWriter(std::wstring path);

  JobWriter& Set(std::wstring_view section, std::wstring_view key, std::wstring_view value);
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

// The bytes of a UTF-8 text converted to UTF-16LE by iconv (the outside tool), with the
// byte-order mark in front; empty when iconv is missing or fails.
std::string Utf16LeByIconv(std::string_view utf8);

}  // namespace test
