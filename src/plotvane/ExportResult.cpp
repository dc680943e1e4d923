// Result texts and answers of the service exports.
#include "plotvane/ExportResult.h"

#include <cstdlib>
#include <cstring>

#include "fw/core/Text.h"
#include "plotvane/StringTable.h"

namespace plotvane {

// The returned pointer lies behind the length field, so it is not the address malloc gave. For
// "ab" the block has 4 + 4 + 2 = 10 bytes, the stored length is 4 and the result is block + 4.
char16_t* AllocateResultText(std::wstring_view text) {
  const std::u16string units = fw::WideToUtf16(text);
  const std::size_t bytes = units.size() * sizeof(char16_t);
  // Keeps the byte count within the 32-bit length field.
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
  // Steps back over the length field to the address malloc returned.
  std::free(reinterpret_cast<unsigned char*>(text) - sizeof(std::uint32_t));
}

char* AllocateResultUtf8(std::string_view text) {
  if (text.size() > UINT32_MAX - 2) return nullptr;
  // For "abc" this is 4 + 3 + 1 = 8 bytes; the stored length of 3 leaves out the terminator.
  auto* block = static_cast<char*>(std::malloc(sizeof(std::uint32_t) + text.size() + 1));
  if (block == nullptr) return nullptr;
  const auto length = static_cast<std::uint32_t>(text.size());
  std::memcpy(block, &length, sizeof length);
  std::memcpy(block + sizeof length, text.data(), text.size());
  block[sizeof length + text.size()] = '\0';
  return block + sizeof length;
}

void FreeResultUtf8(char* text) {
  if (text == nullptr) return;
  std::free(text - sizeof(std::uint32_t));
}

std::int32_t AnswerText(char16_t** result, std::int32_t code, std::wstring_view text) {
  if (result == nullptr) return kServiceFailed;
  // The text is made before *result is written, so a failed allocation leaves the host's pointer
  // unchanged.
  char16_t* made = AllocateResultText(text);
  if (made == nullptr) return kServiceFailed;
  *result = made;
  return code;
}

std::int32_t AnswerText(char** result, std::int32_t code, std::string_view text) {
  if (result == nullptr) return kServiceFailed;
  char* made = AllocateResultUtf8(text);
  if (made == nullptr) return kServiceFailed;
  *result = made;
  return code;
}

std::int32_t AnswerText(char** result, std::int32_t code, std::wstring_view text) {
  // The temporary UTF-8 string lives until the call returns, and the callee copies its bytes, so
  // the view does not dangle.
  return AnswerText(result, code, std::string_view(fw::WideToUtf8(text)));
}

std::string InputTextToUtf8(const char16_t* text) {
  std::string out;
  if (text == nullptr) return out;
  const std::size_t count = std::char_traits<char16_t>::length(text);
  // Base64 text is ASCII: copied eight units at a time while a block holds nothing else.
  std::size_t i = 0;
  out.resize(count);
  char* ascii = out.data();
  for (; i + 8 <= count; i += 8) {
    char16_t any = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      // One unit of 0x80 or more is enough to push the combined value to 0x80 or more.
      any |= text[i + k];
      ascii[i + k] = static_cast<char>(text[i + k]);
    }
    // Leaves before i advances, so i still marks the start of this block.
    if (any >= 0x80) break;  // this block is written again below, unit by unit
  }
  // Drops the bytes of a rejected block and the unused tail. With 20 ASCII units i is 16, and the
  // last four are converted below.
  out.resize(i);
  // The rest, from the first block that is not ASCII, through the wide form.
  if (i < count) out += fw::WideToUtf8(fw::Utf16ToWide(std::u16string_view(text + i, count - i)));
  return out;
}

std::wstring OpenFailureText(const kResult& open) {
  if (!open.message.empty()) return open.message;
  return PV_FAILURE(kStrContentInvalid).message;
}

}  // namespace plotvane
