// Names of compound-file elements: the rules a name must meet and the order in which a storage
// keeps its elements (shorter names first, then by upper-case UTF-16 code units).
#pragma once

#include <string>
#include <string_view>

#include "fw/core/StorageError.h"

namespace fw {

class StorageName {
 public:
  static constexpr std::size_t kMaxLength = 31;  // UTF-16 code units, without the terminating zero

  // kStgInvalidName for an empty name, a name over 31 UTF-16 code units, or one holding / \ : !
  [[nodiscard]] static HResult Check(std::wstring_view name);
  // The comparison key: the UTF-16 code units upper-cased one by one (surrogates kept).
  static std::u16string Key(std::wstring_view name);
  // <0, 0 or >0 as a stands before, with or after b in a storage.
  static int Compare(const std::u16string& keyA, const std::u16string& keyB);
};

}  // namespace fw
