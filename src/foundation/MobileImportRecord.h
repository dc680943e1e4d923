// The record the mobile import of a case fills while it reads a mobile case archive.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/ZipArchiveItem.h"

struct kMobileImportRecord {
  // An entry of the keyed maps: two values besides its key.
  struct Entry {
    std::wstring first;
    std::wstring second;
  };

  kMobileImportRecord() = default;
  ~kMobileImportRecord() = default;

  std::wstring archivePath;
  std::int64_t valueOne = 0;
  std::int64_t valueTwo = 0;
  std::map<std::wstring, Entry> mapOne;
  std::map<std::wstring, Entry> mapTwo;
  std::map<std::wstring, Entry> mapThree;
  // Archive items by name.
  std::map<std::wstring, ZipArchiveItem> items;
};
