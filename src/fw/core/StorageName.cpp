// Element name rules and order.
#include "fw/core/StorageName.h"

#include "fw/core/Text.h"

namespace fw {

// Validates element names and derives the keys by which storages sort and find them; Compare
// expects keys made by Key, not raw names.
HResult StorageName::Check(std::wstring_view name) {
  if (name.empty()) return kStgInvalidName;
  for (const wchar_t c : name) {
    if (c == L'/' || c == L'\\' || c == L':' || c == L'!') return kStgInvalidName;
  }
  // Characters above 0xFFFF take two units, so 16 of them make 32 and are refused.
  if (WideToUtf16(name).size() > kMaxLength) return kStgInvalidName;
  return kStgOk;
}

std::u16string StorageName::Key(std::wstring_view name) {
  std::u16string units = WideToUtf16(name);
  for (char16_t& unit : units) {
    if (unit < 0x80) {
      if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - 0x20);
    } else if (unit < 0xD800 || unit > 0xDFFF) {
      const std::wstring upper = ToUpper(std::wstring(1, static_cast<wchar_t>(unit)));
      // A mapping that does not fit one unit is dropped, so a key is as long as its name.
      if (upper.size() == 1 && upper[0] < 0x10000) unit = static_cast<char16_t>(upper[0]);
    }
  }
  return units;
}

int StorageName::Compare(const std::u16string& keyA, const std::u16string& keyB) {
  // Length decides first: "Z" stands before "AA".
  if (keyA.size() != keyB.size()) return keyA.size() < keyB.size() ? -1 : 1;
  return keyA.compare(keyB);
}

}  // namespace fw
