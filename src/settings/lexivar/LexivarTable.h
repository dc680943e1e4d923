// The table a locale resource library exports: its string table sorted by id and its named
// resources sorted by kind and name. Shared by the generator that writes the libraries and by
// the loader that reads them; plain C layout, so the loader needs nothing else of the library.
#pragma once

#include <cstdint>

extern "C" {

// Raised whenever the layout below changes; a library of another version is refused.
#define LEXIVAR_TABLE_VERSION 1u
// Name of the one function a locale resource library exports.
#define LEXIVAR_TABLE_SYMBOL "Lexivar_GetTable"

struct LexivarString {
  std::uint32_t id;
  const char* text;  // UTF-8, not terminated inside: use size
  std::uint32_t size;
};

struct LexivarResource {
  const char* kind;  // folder of the resource sources: "bitmaps", "dialogs", ...
  const char* name;  // file name without extension: "248", "IDD_ABOUT"
  const unsigned char* data;
  std::uint64_t size;
};

struct LexivarTable {
  std::uint32_t version;
  const char* locale;
  std::uint32_t stringCount;
  const LexivarString* strings;
  std::uint32_t resourceCount;
  const LexivarResource* resources;
};

typedef const LexivarTable* (*LexivarGetTableFunction)(void);

}  // extern "C"
