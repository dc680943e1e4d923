// What a storage or stream reports about itself or its elements (name, kind, size, class id).
#pragma once

#include <cstdint>
#include <string>

#include "fw/core/Guid.h"

namespace fw {

// The values of the storage API's element types.
enum class ElementType : std::uint32_t { kStorage = 1, kStream = 2 };

struct StorageStat {
  std::wstring name;  // the file's path for the root storage of a file
  ElementType type = ElementType::kStorage;
  std::uint64_t size = 0;  // streams
  Guid clsid;              // storages
  std::uint32_t stateBits = 0;
  std::uint32_t mode = 0;  // the STGM flags of the open, for Stat of an open element
};

}  // namespace fw
