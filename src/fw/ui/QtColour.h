// Colour values of the platform's layout (0x00BBGGRR) and Qt colours, for the window layer and
// the code that draws over Qt widgets. Includes Qt: for .cpp files only.
#pragma once

#include <QColor>
#include <cstdint>

namespace fw::ui {

[[nodiscard]] inline QColor FromColourRef(std::uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

[[nodiscard]] inline std::uint32_t ToColourRef(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red()) |
         (static_cast<std::uint32_t>(colour.green()) << 8) |
         (static_cast<std::uint32_t>(colour.blue()) << 16);
}

}  // namespace fw::ui
