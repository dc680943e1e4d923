// Reading and writing the print set-up text.
#include "app/PrintSetupText.h"

#include <cstdint>
#include <vector>

#include "fw/core/CNumber.h"

namespace app {
namespace {

// Empty fields are kept, so there is one field more than there are bars: "a||b" gives three and an
// empty text gives one. The views point into the caller's text.
std::vector<std::wstring_view> SplitFields(std::wstring_view text) {
  std::vector<std::wstring_view> fields;
  for (;;) {
    const std::size_t bar = text.find(L'|');
    // For the last field bar is npos, and substr then takes the rest.
    fields.push_back(text.substr(0, bar));
    if (bar == std::wstring_view::npos) return fields;
    text.remove_prefix(bar + 1);
  }
}

}  // namespace

std::optional<PrintSetupText> PrintSetupText::Parse(std::wstring_view text) {
  const auto fields = SplitFields(text);
  // A bar inside a name or further text adds a ninth field, so such a text is rejected.
  if (fields.size() != 8) return std::nullopt;
  const auto orientation = fw::ParseIntAfterBlanks(fields[1]);
  const auto paperSize = fw::ParseIntAfterBlanks(fields[2]);
  const auto paperSource = fw::ParseIntAfterBlanks(fields[3]);
  if (!orientation || !paperSize || !paperSource) return std::nullopt;
  PrintSetupText setup;
  setup.printerName = fields[0];
  setup.orientation = *orientation;
  setup.paperSize = *paperSize;
  setup.paperSource = *paperSource;
  for (std::size_t i = 0; i < setup.extra.size(); ++i) setup.extra[i] = fields[4 + i];
  return setup;
}

// The default set-up gives "|1|1|7||||": seven bars, which Parse splits back into eight fields.
std::wstring PrintSetupText::Format() const {
  std::wstring text = printerName + L'|' + std::to_wstring(orientation) + L'|' +
                      std::to_wstring(paperSize) + L'|' + std::to_wstring(paperSource);
  for (const auto& field : extra) text += L'|' + field;
  return text;
}

}  // namespace app
