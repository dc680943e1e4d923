// Fonts from logical font records.
#include "fw/draw/Font.h"

#include <string_view>
#include <utility>

#include "fw/draw/FontFaces.h"

namespace fw {

// Turns logical font records into shared immutable fonts: the face name is measured up to its
// terminator and mapped to a family by FontFaces, which is stored beside the unchanged record.
Font::Font(const LogFont& description, std::string family)
    : description_(description), family_(std::move(family)) {}

std::shared_ptr<const Font> Font::Create(const LogFont& description) {
  std::size_t length = 0;
  while (length < LogFont::kFaceNameSize && description.faceName[length] != L'\0') ++length;
  if (length == LogFont::kFaceNameSize) return nullptr;
  const std::string family = FontFaces::FamilyFor(std::wstring_view(description.faceName, length));
  return std::make_shared<const Font>(description, family);
}

std::shared_ptr<const Font> Font::StockSystem() {
  static const std::shared_ptr<const Font> font = [] {
    LogFont description;
    description.height = -11;
    description.weight = 400;
    const wchar_t face[] = L"Arial";
    // The array bound counts the terminator, so six characters are copied and Create measures a
    // length of 5.
    for (std::size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i)
      description.faceName[i] = face[i];
    return Create(description);
  }();
  return font;
}

}  // namespace fw
