// Fuzz target of the version-block reader: any input is read; a refused one leaves every text
// empty, an accepted one reads the same again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/VersionInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CVersionInfo info(L"fuzz");
  const std::span<const std::uint8_t> block(data, size);
  if (!info.Read(block)) {
    if (!info.Version().empty() || !info.SecondVersion().empty() || !info.Tables().empty())
      __builtin_trap();
    return 0;
  }
  if (info.Version() != info.SecondVersion()) __builtin_trap();
  CVersionInfo again;
  if (!again.Read(block) || again.Tables().size() != info.Tables().size()) __builtin_trap();
  for (const auto& table : info.Tables())
    if (table.names.size() != table.values.size()) __builtin_trap();
  return 0;
}
