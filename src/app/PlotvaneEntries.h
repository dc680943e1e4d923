// The entry points of the rendering library libplotvane.so, as the program's libraries call them
// without including its C header.
//
// Contract:
//  - The entries are looked up once, on first use, among the symbols of everything the process
//    has loaded (dlsym with RTLD_DEFAULT). The program links the library at load time; a process
//    that does not load it (most test programs) finds none, and every entry is null. Callers
//    test the entry they use.
//  - The record lives for the process; its functions run on the caller's thread and keep nothing
//    between calls.
//  - Texts passed in are UTF-16 and null-terminated. A text handed back through a result
//    argument belongs to the caller and is freed with freeText alone (TakePlotvaneText does
//    both); callers set the result to null before the call, since it is written only when a text
//    was made.
//  - Codes: 0 success (the text may be empty), 1 failure, 2 input that cannot be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace app {

// The library's memory block of one archived drawing, in memory the caller owns.
struct PlotvaneBlock {
  const void* data;
  std::size_t size;
};

struct PlotvaneEntries {
  std::int32_t (*initialize)(char16_t** message) = nullptr;
  void (*finalize)() = nullptr;
  void (*freeText)(char16_t* text) = nullptr;
  // One drawing archived in memory; isTemplate non-zero adds template metadata.
  std::int32_t (*convertSingle)(const PlotvaneBlock* scene, char16_t** result,
                                std::int32_t isTemplate) = nullptr;
  // convertSingle with the text handed back as UTF-8, freed with freeUtf8.
  std::int32_t (*convertSingleUtf8)(const PlotvaneBlock* scene, char** result,
                                    std::int32_t isTemplate) = nullptr;
  void (*freeUtf8)(char* text) = nullptr;
  // The first drawing of a legacy compound file given as base64 text, bare or as a data URI.
  std::int32_t (*convertLegacy)(const char16_t* data, char16_t** result) = nullptr;
};

[[nodiscard]] const PlotvaneEntries& Plotvane();

// A text the library handed back as wide text (surrogate pairs joined, lone surrogates as
// U+FFFD), freed through the entries; empty for null.
[[nodiscard]] std::wstring TakePlotvaneText(const PlotvaneEntries& plotvane, char16_t* text);
// The same for a UTF-8 text (invalid sequences as U+FFFD).
[[nodiscard]] std::wstring TakePlotvaneText(const PlotvaneEntries& plotvane, char* text);

}  // namespace app
