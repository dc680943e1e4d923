// A colour of a font, fill or line.
#include "vexslide/ooxml/ColorFormat.h"

#include <string>

#include "vexslide/ooxml/VexError.h"

namespace vex {

void ColorFormat::SetRGB(std::int32_t rgb) {
  if (rgb < 0 || rgb > 0xFFFFFF) {
    throw VexError(kErrBadArgument, L"The colour value " + std::to_wstring(rgb) +
                                        L" is out of range (0 to 16777215).");
  }
  set_(rgb);
}

}  // namespace vex
