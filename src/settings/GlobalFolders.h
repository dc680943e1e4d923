// Folders and data files of the program and the INI profile it runs on.
#pragma once

#include <string>

class kGlobals;

// One part of the globals object (kGlobals derives from it). Paths keep their stored form
// (parts joined by backslashes) and carry no trailing backslash unless noted.
class kGlobalFolders {
 public:
  virtual ~kGlobalFolders() = default;

  // A help document: the small launcher installed beside it and the document itself.
  struct HelpDocument {
    std::wstring launcher;
    std::wstring document;
  };

  // Program folder, data folders, resource folders and data files; false without a user data
  // folder, or when the data folder cannot be created (later paths then stay empty).
  [[nodiscard]] bool InitProgramResourcePaths();
  // Moves the data folders to their low-integrity copies in protected mode; does nothing
  // while the user application-data folder is empty, as it always is on this platform.
  void SwitchToProtectedModeFolders();
  // Makes the INI profile available (restored from the installed defaults when missing) and
  // the application's profile file; false when there is none.
  [[nodiscard]] bool LoadConfigFile();
  // Template folders; in protected mode also the user template folder of the profile.
  void InitTemplateFolders();
  // Help documents of the user-interface locale, English where the locale has none.
  void InitHelpDocuments();
  // Runs before a file or folder chooser is shown; there is nothing to prepare on this platform.
  void PrimeFileDialog() const;

  // Folders.
  std::wstring programFolder;
  std::wstring userDataFolder;
  std::wstring dataFolder;
  std::wstring sharedDataFolder;
  std::wstring previousVersionDataFolder;
  std::wstring userAppDataFolder;  // protected mode only
  std::wstring protectedModeDataFolder;
  std::wstring protectedModeSharedFolder;
  std::wstring protectedModeTempFolder;
  std::wstring localesFolder;
  std::wstring systemFolder;
  std::wstring symbolsFolder;
  std::wstring imagesFolder;
  std::wstring formsFolder;
  std::wstring templateDbFolder;
  std::wstring templateFolder;                 // with a trailing backslash
  std::wstring previousVersionTemplateFolder;  // with a trailing backslash
  std::wstring examplesTemplateFolder;         // with a trailing backslash
  std::wstring customTemplatesFolder;

  // Data files.
  std::wstring profileFile;            // app.ini
  std::wstring installedDefaultsFile;  // app.install.ini
  std::wstring previousProfileFile;    // app.old.ini
  std::wstring keptSettingsFile;       // options.dat
  std::wstring symbolCollectionsFile;
  std::wstring symbolRegionsFile;
  std::wstring symbolFavoritesFile;

  // Help documents.
  std::wstring helpFile;
  HelpDocument userGuide;
  HelpDocument quickStart;
  HelpDocument tipSheet;
  HelpDocument releaseNotes;
  HelpDocument attributions;

 protected:
  kGlobals& Self();
  const kGlobals& Self() const;

 private:
  [[nodiscard]] bool InitInstalledDataFolders();
  void InitResourceFolders();
  void InitDataFiles();
  std::wstring FindInstalledDefaults() const;
  [[nodiscard]] bool RestoreProfile();
};
