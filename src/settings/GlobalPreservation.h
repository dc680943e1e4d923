// Carrying the user's settings, form titles, dictionaries, favourites and symbol configurations
// over from an earlier build or version when a new one starts.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

class kGlobals;
class ProfileText;

namespace Preservation {

// A version as the program names its data folders ("Pyrelta 7.10" is 7.10, newer than 7.9).
struct Version {
  int major = 0;
  int minor = 0;
  auto operator<=>(const Version&) const = default;
};

// The version of the last path element of the form "<product> M.m" (or "<product> M", minor
// 0), product letter case ignored; none when no element has that form.
std::optional<Version> ReadPathVersion(std::wstring_view path, std::wstring_view productName);

// The text with every regular-expression special character escaped.
std::wstring EscapeRegex(std::wstring_view text);

// One line of the list of kept settings.
struct KeptSetting {
  std::wstring section;
  std::wstring key;
  std::wstring newSection;
  std::wstring newKey;
};
KeptSetting SplitKeptSetting(std::wstring_view line);

// "." and the value; for a MIME type "." and its subtype, with "jpeg" written "jpg"
// ("image/jpeg" gives ".jpg", "image/png" ".png").
std::wstring FormatExtension(std::wstring_view value);

// Sets a setting whose name changed between versions in the new profile; true when set under
// the new name and the old name is not to be written.
[[nodiscard]] bool ConvertRenamedSetting(ProfileText& newIni, std::wstring_view section,
                                         std::wstring_view key, std::wstring_view value);

}  // namespace Preservation

// One part of the globals object (kGlobals derives from it).
class kGlobalPreservation {
 public:
  virtual ~kGlobalPreservation() = default;

  // Once per start, before the profile is loaded: carries settings over from another build or
  // an older version, then the per-user files when they belong to another build. Starts take
  // turns on a lock file; a profile is only ever replaced whole, after its backup is written,
  // and a step that fails leaves the profile as it was and says so on stderr.
  void PreserveSettings();
  // True unless the user's collection configuration was made for this build.
  [[nodiscard]] bool IsSymbolConfigOutdated() const;
  // Copies favourites and dictionaries and rebuilds the symbol configurations from the user
  // folder that belongs to the data folder settings came from.
  void PreserveAppDataSettings(const std::wstring& sourceFolder);
  // Rebuilds a configuration from the installed one with the old file's user choices.
  void PreserveSymbolCollections(const std::wstring& oldPath, const std::wstring& newPath);
  void PreserveSymbolRegions(const std::wstring& oldPath, const std::wstring& newPath);
  // The new profile becomes the installed defaults with the kept settings of the old one,
  // built in memory and written in one step; false when it was not written.
  bool MergePreservedSettings(const std::wstring& oldIni, const std::wstring& newIni);
  // Copies the form-title files beside the INI file into the destination folder.
  void PreserveCustomFormTitles(const std::wstring& iniPath, const std::wstring& destinationFolder);
  // The per-user folder of the version whose data folder is the source folder.
  std::wstring OldUserDataFolder(const std::wstring& sourceFolder) const;

 protected:
  kGlobals& Self();
  const kGlobals& Self() const;

 private:
  // The newest profile of an older version; sets the source folder when an app.ini is chosen.
  std::wstring FindOlderVersionProfile(std::wstring& sourceFolder) const;
  std::wstring InstalledDefaults() const;
  // Another build's profile: backs it up, then rebuilds it; false when it stopped.
  bool RebuildProfile(const std::string& profileBytes, const std::wstring& build);
  void PreserveAppDataFile(const std::wstring& path);
};
