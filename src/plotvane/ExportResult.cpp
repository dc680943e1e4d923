// Result texts and answers of the service exports.
#include "plotvane/ExportResult.h"

#include <cstdlib>
#include <cstring>

#include "plotvane/StringTable.h"

namespace plotvane {

char16_t* AllocateResultText(std::wstring_view text) {
  const std::u16string units = fw::WideToUtf16(text);
  const std::size_t bytes = units.size() * sizeof(char16_t);
  if (bytes > UINT32_MAX - 2 * sizeof(char16_t)) return nullptr;
  auto* block =
      static_cast<unsigned char*>(std::malloc(sizeof(std::uint32_t) + bytes + sizeof(char16_t)));
  if (block == nullptr) return nullptr;
  const auto length = static_cast<std::uint32_t>(bytes);
  std::memcpy(block, &length, sizeof length);
  std::memcpy(block + sizeof length, units.data(), bytes);
  std::memset(block + sizeof length + bytes, 0, sizeof(char16_t));
  return reinterpret_cast<char16_t*>(block + sizeof length);
}

void FreeResultText(char16_t* text) {
  if (text == nullptr) return;
  std::free(reinterpret_cast<unsigned char*>(text) - sizeof(std::uint32_t));
}

std::int32_t AnswerText(char16_t** result, std::int32_t code, std::wstring_view text) {
  if (result == nullptr) return kServiceFailed;
  char16_t* made = AllocateResultText(text);
  if (made == nullptr) return kServiceFailed;
  *result = made;
  return code;
}

std::string InputTextToUtf8(const char16_t* text) {
  std::string out;
  if (text == nullptr) return out;
  const std::size_t count = std::char_traits<char16_t>::length(text);
  const auto put = [&out](char32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  // Base64 text is ASCII: copied eight units at a time while a block holds nothing else.
  std::size_t i = 0;
  out.resize(count);
  char* ascii = out.data();
  for (; i + 8 <= count; i += 8) {
    char16_t any = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      any |= text[i + k];
      ascii[i + k] = static_cast<char>(text[i + k]);
    }
    if (any >= 0x80) break;  // this block is written again below, unit by unit
  }
  out.resize(i);
  for (; i < count; ++i) {
    const char32_t c = text[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 &&
               text[i + 1] <= 0xDFFF) {
      put(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      put(0xFFFD);
    } else {
      put(c);
    }
  }
  return out;
}

std::wstring OpenFailureText(const kResult& open) {
  if (!open.message.empty()) return open.message;
  return PV_FAILURE(kStrContentInvalid).message;
}

}  // namespace plotvane
