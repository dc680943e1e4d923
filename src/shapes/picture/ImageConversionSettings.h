// How attached, exported and presented photos are resized and re-encoded, read from a profile
// section per use and formset, and the table of image formats by name and depth.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/SettingKeysExport.h"

// One row of the format table: the name, the bits per pixel it applies to (0 any), the type.
struct ImageFormatRow {
  const wchar_t* text;
  std::int32_t bits;
  std::int32_t type;
};

// The 21 rows in table order.
[[nodiscard]] const ImageFormatRow* ImageFormatTable(std::size_t& count);
// The first row of the name (any case) whose bits are 0 or the given bits.
[[nodiscard]] const ImageFormatRow* FindImageFormat(std::wstring_view name, std::int32_t bits);
// The first row of the type; null without one.
[[nodiscard]] const ImageFormatRow* FindImageFormatByType(std::int32_t type);

class kImageConversionSettings {
 public:
  // Groups of the profile sections ("<group>_<formset master file>").
  static constexpr const wchar_t* kGroupOnAttach = setting::kImageConversionOnAttach;
  static constexpr const wchar_t* kGroupXml = setting::kImageConversionXml;
  static constexpr const wchar_t* kGroupPpt = setting::kImageConversionPpt;

  // Presets: none, 800, 1200 and 1600 pixels, another value.
  static constexpr std::int32_t kPresetNone = 0;
  static constexpr std::int32_t kPresetOther = 4;

  // Reads the section of the group and suffix; the defaults are the caller's.
  void Load(std::wstring_view group, std::wstring_view suffix, std::wstring_view defaultFormat,
            std::int32_t defaultPixels, std::int32_t defaultColorBits);
  // The first row of the type; without one, JPEG.
  void SetFormat(std::int32_t type);

  std::int32_t preset = 0;
  std::int32_t resolutionPixels = 0;
  std::int32_t resolutionDpi = 200;
  std::int32_t quality = 75;
  std::int32_t colorBits = 24;
  std::int32_t formatType = 0;
  std::wstring format;
};
