// The sub-folders of the program folder, spelled exactly as they are on disk. Every path into
// the program folder (and the data folder's "System") takes its folder names from this table,
// so the code, the build tree and the install tree agree on letter case.
#pragma once

#include <string>
#include <string_view>

namespace fw {

struct ProgramSubfolders {
  // Relative paths in the stored form (backslash between elements).
  static constexpr std::wstring_view kLocale = L"Locale";           // locale resource libraries
  static constexpr std::wstring_view kBrowserLocales = L"locales";  // the browser's locale files
  static constexpr std::wstring_view kSystem = L"System";
  static constexpr std::wstring_view kFormTools = L"System\\FormTools";
  static constexpr std::wstring_view kSymbols = L"System\\Symbols";
  static constexpr std::wstring_view kSymbolsConfig = L"System\\Symbols\\Config";
  static constexpr std::wstring_view kSymbDev = L"System\\SymbDev";
  static constexpr std::wstring_view kPpt = L"System\\Ppt";
  static constexpr std::wstring_view kScript = L"System\\Script";
  static constexpr std::wstring_view kForms = L"Forms";
  static constexpr std::wstring_view kImg = L"Img";
  static constexpr std::wstring_view kWeb = L"web";
  static constexpr std::wstring_view kDic = L"dic";  // Hunspell dictionaries and default word lists

  // Every entry above; the build and install trees hold each of them.
  static constexpr std::wstring_view kAll[] = {
      kLocale, kBrowserLocales, kSystem, kFormTools, kSymbols, kSymbolsConfig, kSymbDev, kPpt,
      kScript, kForms,          kImg,    kWeb,       kDic};

  // folder + "\" + sub-folder, in the stored form.
  [[nodiscard]] static std::wstring Join(std::wstring_view folder, std::wstring_view subfolder) {
    std::wstring path(folder);
    path += L'\\';
    path += subfolder;
    return path;
  }
};

}  // namespace fw
