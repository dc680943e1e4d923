// The attribute keys that old shape records kept as text and that now set a bit of a flag word:
// key, the value text that sets the bit, the flag word number and the mask.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct LegacyAttributeFlag {
  std::wstring_view key;
  std::wstring_view value;
  int word;
  std::uint32_t mask;
};

class LegacyAttributeFlags {
 public:
  static constexpr std::size_t kEntryCount = 23;

  [[nodiscard]] static std::span<const LegacyAttributeFlag> All();
  // The first entry whose key equals the text, ignoring case, or null.
  [[nodiscard]] static const LegacyAttributeFlag* FindByKey(std::wstring_view key);
};
