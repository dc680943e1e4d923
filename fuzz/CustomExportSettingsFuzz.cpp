// Fuzz target of a formset's custom export definitions: the bytes as the UTF-8 text of its
// "FsCustSettings". Every text gives at least one definition, each ShowCmd lies in 0 to 11 and
// each kind field holds one of its values; a definitions text never gives the defaults twice.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/CustomExportSettings.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fw::StringTable::SetProvider(
      [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text =
      fw::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto list = ParseCustomExportSettings(text);
  if (list.empty()) __builtin_trap();
  for (const auto& settings : list) {
    if (!settings) __builtin_trap();
    if (settings->ShowCmd < 0 || settings->ShowCmd > 11) __builtin_trap();
    if (settings->PromptType < 0 || settings->PromptType > 4) __builtin_trap();
    if (settings->DeliveryFormat < 0 || settings->DeliveryFormat > 3) __builtin_trap();
    if (settings->OnErrorAction < 0 || settings->OnErrorAction > 2) __builtin_trap();
    if (settings->OnErrorMessage.find(L"\\n") != std::wstring::npos) __builtin_trap();
  }
  return 0;
}
