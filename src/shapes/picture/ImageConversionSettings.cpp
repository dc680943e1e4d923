// The format table and the conversion settings read from their profile section.
#include "shapes/picture/ImageConversionSettings.h"

#include <array>

#include "fw/core/Text.h"
#include "settings/SettingKeysExport.h"

namespace {

// Maps format names and colour depths to image types through one fixed table, and fills the
// conversion settings from a profile section with its help. Row order matters, since both lookups
// return the first match. Loading goes from name and depth to a row, while setting a format goes
// from the type to a row; either way the type and lowercase name are taken from the same row.
constexpr std::array<ImageFormatRow, 21> kFormats{{
    {L"JPG", 0, 1},   {L"JPEG", 0, 1},  {L"WBMP", 0, 24},  {L"WBM", 0, 24}, {L"BMP", 24, 6},
    {L"PNG", 24, 3},  {L"TIF", 24, 12}, {L"TIFF", 24, 12}, {L"PCX", 24, 9}, {L"TGA", 24, 16},
    {L"PSD", 24, 22}, {L"BMP", 8, 7},   {L"PNG", 8, 4},    {L"TIF", 8, 13}, {L"TIFF", 8, 13},
    {L"PCX", 8, 10},  {L"TGA", 8, 17},  {L"PSD", 8, 23},   {L"TIF", 1, 25}, {L"TIFF", 1, 25},
    {L"GIF", 0, 29},
}};

// The resolution presets with their pixel values.
struct Preset {
  std::int32_t preset;
  std::int32_t pixels;
};
constexpr Preset kPresets[] = {{0, 0}, {1, 800}, {2, 1200}, {3, 1600}};

}  // namespace

const ImageFormatRow* ImageFormatTable(std::size_t& count) {
  count = kFormats.size();
  return kFormats.data();
}

// "PNG" at 8 bits gives type 4 and at 24 bits type 3, while "GIF" matches at any depth. A depth
// without a row, such as "BMP" at 1, gives null. The pointer refers to the static table and is not
// to be freed.
const ImageFormatRow* FindImageFormat(std::wstring_view name, std::int32_t bits) {
  const std::wstring upper = fw::ToUpper(name);
  for (const ImageFormatRow& row : kFormats) {
    if ((row.bits == 0 || row.bits == bits) && fw::EqualsNoCase(row.text, upper)) return &row;
  }
  return nullptr;
}

// Type 12 stands under both "TIF" and "TIFF"; the earlier row makes "TIF" its name.
const ImageFormatRow* FindImageFormatByType(std::int32_t type) {
  for (const ImageFormatRow& row : kFormats) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

void kImageConversionSettings::Load(std::wstring_view group, std::wstring_view suffix,
                                    std::wstring_view defaultFormat, std::int32_t defaultPixels,
                                    std::int32_t defaultColorBits) {
  preset = 0;
  const std::wstring section = std::wstring(group) + L"_" + std::wstring(suffix);
  colorBits = setting::kImageConversionColorBits.Get(section, defaultColorBits);
  resolutionPixels = setting::kImageConversionPixels.Get(section, defaultPixels);
  resolutionDpi = setting::kImageConversionDpi.Get(section);
  quality = setting::kImageConversionQuality.Get(section);

  // A positive size counts as "other" until a preset matches it: 1200 ends as preset 2, 1000 stays
  // at 4, and 0 is preset 0.
  if (resolutionPixels > 0) preset = kPresetOther;
  for (const Preset& known : kPresets) {
    if (known.pixels == resolutionPixels) {
      preset = known.preset;
      break;
    }
  }

  formatType = 0;
  format.clear();
  // This group reads no format, so its type stays 0 and its name empty. A name and depth without a
  // row end the same way.
  if (fw::EqualsNoCase(group, kGroupOnAttach)) return;
  const std::wstring name = setting::kImageConversionFormat.Get(section, defaultFormat);
  if (const ImageFormatRow* row = FindImageFormat(name, colorBits)) {
    formatType = row->type;
    format = fw::ToLower(row->text);
  }
}

void kImageConversionSettings::SetFormat(std::int32_t type) {
  if (const ImageFormatRow* row = FindImageFormatByType(type)) {
    formatType = row->type;
    format = fw::ToLower(row->text);
    return;
  }
  // Unlike Load, an unknown type falls back to a usable format here.
  formatType = 1;
  format = L"jpg";
}
