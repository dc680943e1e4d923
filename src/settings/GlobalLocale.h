// The user-interface locale, its resource library and its localised texts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/KVSettings.h"

class kGlobals;

// One part of the globals object (kGlobals derives from it). Paths keep their stored form.
class kGlobalLocale {
 public:
  // The busy spinner's images: a strip of 32 x 32 frames at 24 bits per pixel, black standing
  // for transparent. The drawing layer makes its image list of it.
  struct SpinnerImageList {
    static constexpr int kImageWidth = 32;
    static constexpr int kImageHeight = 32;
    static constexpr int kBitsPerPixel = 24;
    static constexpr int kCapacity = 19;
    static constexpr std::uint32_t kMaskColour = 0;
    std::vector<std::uint8_t> bitmap;  // the strip as a BMP file
    int imageCount = 0;
  };

  virtual ~kGlobalLocale() = default;

  // ---- Locale resource library ----

  // The locale the user interface uses: "User"/"Locale", or for "Default" the user's own
  // locale matched against the installed locales; "en-US" without a match.
  std::wstring GetUILocaleName() const;
  // Loads the library of the user-interface locale (English when it is missing) and makes it
  // the program's source of strings and resources; false when no library could be loaded.
  [[nodiscard]] bool LoadResourceLibrary();
  // Unloads the library; the application calls it last at exit, after the globals are gone.
  static void UnloadResourceLibrary();
  // A resource of the loaded library by kind ("bitmaps", "dialogs", "icons", ...) and name.
  static std::optional<std::vector<std::uint8_t>> FindResource(std::wstring_view kind,
                                                               std::wstring_view name);

  // ---- Installed locales and localised texts ----

  // Refills the installed locales: locale folders holding both the library and the text file.
  void LoadInstalledLocales();
  // Installed locales, user-interface locale, both text files and the right-to-left flag.
  void InitLocaleTexts();
  static std::wstring GetLocaleTextFilePath(std::wstring_view locale);
  static std::wstring GetLocaleLibraryPath(std::wstring_view locale);
  // The localised text of the user-interface text file, else of the English one, else the
  // default; "\n" in the stored text becomes a line break.
  std::wstring GetRazString(std::wstring_view section, std::wstring_view key,
                            std::wstring_view defaultText) const;
  // Refills the unit words and the point unit words from the string table.
  void LoadWorldUnits();
  // Fills the spinner images from bitmap 248 of the resource library.
  void LoadSpinnerImageList();
  // The "Created using" line of forms, followed by the product name.
  std::wstring GetCreatedUsingText() const;

  // ---- Fields ----

  std::vector<std::wstring> installedLocales;
  std::wstring uiLocaleName;
  std::wstring localeFolder;
  std::wstring englishLocaleFolder;
  std::wstring uiTextFile;       // empty when the file does not exist
  std::wstring englishTextFile;  // empty when the file does not exist
  int layoutRTL = 0;
  void* resourceLibrary = nullptr;  // the module handle; the application unloads it
  std::vector<std::shared_ptr<kWorldUnit>> worldUnits;
  std::vector<std::wstring> pointUnitNames;
  SpinnerImageList spinnerImageList;

 protected:
  kGlobals& Self();
  const kGlobals& Self() const;
};

// The text of the key in section "UIText" of the program folder's option file; "~" becomes a
// line break.
std::wstring GetUIText(std::wstring_view key);
