// The text form of a print set-up: eight fields separated by '|' (printer name, orientation,
// paper size, paper source, then four further texts).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct PrintSetupText {
  std::wstring printerName;
  int orientation = 1;  // portrait
  int paperSize = 1;    // letter
  int paperSource = 7;  // automatic bin
  std::array<std::wstring, 4> extra;

  // Nothing when the text does not have eight fields or a number field is not a number.
  [[nodiscard]] static std::optional<PrintSetupText> Parse(std::wstring_view text);
  [[nodiscard]] std::wstring Format() const;
};

}  // namespace app
