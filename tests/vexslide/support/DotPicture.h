// A one-pixel PNG picture file for tests that place pictures.
#pragma once

#include <string>
#include <string_view>

#include "support/TempTree.h"

namespace test {

// Writes the picture under name in temp; returns its path.
inline std::wstring WriteDotPicture(const TempTree& temp, std::string_view name = "dot.png") {
  return temp.WriteFile(
      name, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0"
                        "\x90wS\xde\0\0\0\x0cIDATx\x9c"
                        "c\xf8\xff\xff?\0\x05\xfe\x02\xfe\r"
                        "\xef"
                        "F\xb8\0\0\0\0IEND\xae"
                        "B`\x82",
                        69));
}

}  // namespace test
