// Bytes as the texts hosts hand over: bare base64 (the program's encoder without its line
// breaks) and letter pairs (low half first, each as 'A' + value).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/FileContent.h"

namespace test {

inline std::string Base64(std::span<const std::uint8_t> bytes) {
  const std::wstring wide = FileContent::EncodeBase64(bytes);
  std::string text;
  text.reserve(wide.size());
  for (const wchar_t c : wide) {
    if (c != L'\r' && c != L'\n') text += static_cast<char>(c);
  }
  return text;
}

inline std::string Base64(std::string_view bytes) {
  return Base64(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

inline std::string LetterPairs(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    text += static_cast<char>('A' + (b & 0x0F));
    text += static_cast<char>('A' + (b >> 4));
  }
  return text;
}

inline std::string LetterPairs(std::string_view bytes) {
  return LetterPairs(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace test
