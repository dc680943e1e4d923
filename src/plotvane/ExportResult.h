// What the service exports take and hand back: the host's texts as UTF-8, result texts allocated
// for the host (their length in bytes as a 32-bit value, the UTF-16 characters, a terminating 0;
// freed by FreeResultText; or the UTF-8 bytes, freed by FreeResultUtf8), the answer of an export
// with its text, and the guard that turns every exception at an export's boundary into result 1
// with a message.
#pragma once

#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "fw/core/Exception.h"
#include "fw/core/Text.h"
#include "plotvane/Result.h"

namespace plotvane {

inline constexpr std::int32_t kServiceOk = 0;
inline constexpr std::int32_t kServiceFailed = 1;
inline constexpr std::int32_t kServiceInputError = 2;

// A new result text, or null when it cannot be made.
[[nodiscard]] char16_t* AllocateResultText(std::wstring_view text);
// Frees a text of AllocateResultText; null does nothing.
void FreeResultText(char16_t* text);

// The same layout with UTF-8 bytes (the length counts bytes); null when it cannot be made.
[[nodiscard]] char* AllocateResultUtf8(std::string_view text);
// Frees a text of AllocateResultUtf8; null does nothing.
void FreeResultUtf8(char* text);

// Writes a new text to *result and gives the code; 1 with *result untouched when no text can
// be made (or result is null).
[[nodiscard]] std::int32_t AnswerText(char16_t** result, std::int32_t code, std::wstring_view text);
// As UTF-8: the bytes as given, or a wide text converted.
[[nodiscard]] std::int32_t AnswerText(char** result, std::int32_t code, std::string_view text);
[[nodiscard]] std::int32_t AnswerText(char** result, std::int32_t code, std::wstring_view text);

// A host's null-terminated UTF-16 text as UTF-8 in one pass (null reads as empty); a lone
// surrogate becomes U+FFFD, as the program's own conversions make it.
[[nodiscard]] std::string InputTextToUtf8(const char16_t* text);

// The message of a failed open; an input that failed without one is invalid content (7914).
[[nodiscard]] std::wstring OpenFailureText(const kResult& open);

// Runs an export's body; an exception becomes result 1 with "<export> failed: <why>".
template <typename Char, typename Body>
std::int32_t GuardExport(std::wstring_view exportName, Char** result, Body body) {
  std::wstring why;
  try {
    return body();
  } catch (const fw::Exception& e) {
    why = e.ErrorMessage();
  } catch (const std::bad_alloc&) {
    why = L"out of memory";
  } catch (const std::exception& e) {
    why = fw::Utf8ToWide(e.what());
  } catch (...) {
    why = L"unknown error";
  }
  try {
    return AnswerText(result, kServiceFailed, std::wstring(exportName) + L" failed: " + why);
  } catch (...) {
    return kServiceFailed;
  }
}

}  // namespace plotvane
