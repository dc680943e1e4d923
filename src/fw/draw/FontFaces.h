// Maps the face names the drawings ask for to the fonts installed here: Arial to Liberation
// Sans, Times New Roman to Liberation Serif, Courier New to Liberation Mono; other names
// are passed to fontconfig as they are.
#pragma once

#include <string>
#include <string_view>

namespace fw {

class FontFaces {
 public:
  // The family name for fontconfig (UTF-8); an empty face gives Liberation Sans.
  [[nodiscard]] static std::string FamilyFor(std::wstring_view faceName);
};

}  // namespace fw
