// An immutable font made from a logical font record. The face names the stored drawings use
// are mapped to metric-compatible faces (FontFaces); the size is resolved by the drawing
// context that selects the font, through its mapping.
#pragma once

#include <memory>
#include <string>

#include "fw/core/LogFont.h"

namespace fw {

class Font {
 public:
  // A font for the description; nothing when the face name is not terminated.
  [[nodiscard]] static std::shared_ptr<const Font> Create(const LogFont& description);
  // The default GUI font (Liberation Sans, 8 points at 96 pixels per inch).
  [[nodiscard]] static std::shared_ptr<const Font> StockSystem();

  [[nodiscard]] const LogFont& Description() const { return description_; }
  // The font family fontconfig is asked for (after mapping the face name).
  [[nodiscard]] const std::string& Family() const { return family_; }

  Font(const LogFont& description, std::string family);

 private:
  LogFont description_;
  std::string family_;
};

}  // namespace fw
