// The text of an INI profile edited in memory, so that a new profile is written in one piece.
// Values are set by the rules fw::IniFile writes with (fw::IniFile::EditText).
#pragma once

#include <string>
#include <string_view>

class ProfileText {
 public:
  // The bytes of a profile in any encoding fw::IniFile reads; empty bytes give an empty profile.
  explicit ProfileText(std::string_view bytes) : bytes_(bytes) {}

  // Sets the value, adding the key and its section when missing; a value is cut at a line
  // break. False (and nothing changed) when the section or key name is blank or refused.
  [[nodiscard]] bool Set(std::wstring_view section, std::wstring_view key, std::wstring_view value);

  // The whole file as it is to be written.
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};
