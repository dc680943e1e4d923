// The text of an INI profile edited in memory, so that a new profile is written in one piece.
// Values are set by the rules fw::IniFile writes with: names compare without letter case, the
// first key of a name is the one replaced, a new key goes after the last line of the first
// section of its name, a new section at the end; encoding, mark and line ends are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ProfileText {
 public:
  // The bytes of a profile in any encoding fw::IniFile reads; empty bytes give an empty profile.
  explicit ProfileText(std::string_view bytes);

  // Sets the value, adding the key and its section when missing; a value is cut at a line
  // break. False (and nothing changed) when the section or key name is blank.
  [[nodiscard]] bool Set(std::wstring_view section, std::wstring_view key, std::wstring_view value);

  // The whole file as it is to be written.
  std::string Bytes() const;

 private:
  enum class Encoding { kUtf8, kUtf8Bom, kUtf16LeBom, kCp1252 };

  // The line that holds the key, or the line after which a key of the section goes; npos each
  // when there is none.
  struct Place {
    std::size_t keyLine = std::wstring::npos;
    std::size_t sectionEnd = std::wstring::npos;
  };
  Place Find(std::wstring_view section, std::wstring_view key) const;

  Encoding encoding_ = Encoding::kUtf8;
  bool crlf_ = false;
  bool lastLineEnded_ = true;
  std::vector<std::wstring> lines_;
};
