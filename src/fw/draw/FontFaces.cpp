// Face-name mapping to the metric-compatible Liberation fonts.
#include "fw/draw/FontFaces.h"

#include "fw/core/Text.h"

namespace fw {

// Trims the face name, looks it up in a fixed alias table, and falls back to the name itself in
// UTF-8 when no entry matches.
std::string FontFaces::FamilyFor(std::wstring_view faceName) {
  struct Alias {
    const wchar_t* face;
    const char* family;
  };
  static constexpr Alias kAliases[] = {
      {L"Arial", "Liberation Sans"},
      {L"Helvetica", "Liberation Sans"},
      {L"MS Sans Serif", "Liberation Sans"},
      {L"Microsoft Sans Serif", "Liberation Sans"},
      {L"Times New Roman", "Liberation Serif"},
      {L"Times", "Liberation Serif"},
      {L"Courier New", "Liberation Mono"},
      {L"Courier", "Liberation Mono"},
      // The backstage's faces.
      {L"Segoe UI", "Liberation Sans"},
      {L"Segoe UI Light", "Liberation Sans"},
  };
  const std::wstring face = Trim(faceName);
  // Tested after trimming, so a name of nothing but blanks also gets the sans family instead of an
  // empty request.
  if (face.empty()) return "Liberation Sans";
  for (const Alias& alias : kAliases) {
    if (EqualsNoCase(face, alias.face)) return alias.family;
  }
  return WideToUtf8(face);
}

}  // namespace fw
