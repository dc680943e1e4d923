// Folders and data files of the program and the INI profile it runs on.
#include "settings/GlobalFolders.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>

#include "foundation/FileUtil.h"
#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ProgramSubfolders.h"
#include "fw/core/Text.h"
#include "settings/DiagramFolders.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/ProfileFiles.h"
#include "settings/ProfileLock.h"
#include "settings/ProfileText.h"
#include "settings/SettingKeysFiles.h"
#include "settings/StartupProblem.h"
#include "settings/SystemRoutines.h"

using Sub = fw::ProgramSubfolders;

namespace {

constexpr const char* kPathsScope = "kGlobals::InitProgramResourcePaths";
constexpr const char* kConfigScope = "kGlobals::LoadConfigFile";
constexpr const wchar_t* kEnglishLocale = L"en-US";
// How long a start waits for another one to finish with the profile.
constexpr std::chrono::seconds kLockWait{30};
// Left in the protected-mode shared folder once the low-integrity copies are complete.
constexpr const wchar_t* kProtectedModeMarker = L"ProtectedModeCopy.done";

// Folder texts name the same folder when their parts match, whatever separators they use.
bool SameFolder(const std::wstring& a, const std::wstring& b) {
  return fw::ToPosixPath(a) == fw::ToPosixPath(b);
}

// Copies the tree and labels the copy; false when the copy is not a labelled folder.
bool CopyAsLowIntegrity(const std::wstring& source, const std::wstring& destination) {
  FileUtil::CopyFolderTree(source, destination);
  return FileUtil::EnsureFolderTreeLowIntegrity(destination);
}

kGlobalFolders::HelpDocument HelpDocumentIn(const std::wstring& localeFolder, const wchar_t* folder,
                                            const wchar_t* document) {
  const std::wstring base = localeFolder + L"\\" + folder + L"\\";
  return {base + L"Leafrun.exe", base + document};
}

}  // namespace

kGlobals& kGlobalFolders::Self() { return static_cast<kGlobals&>(*this); }
const kGlobals& kGlobalFolders::Self() const { return static_cast<const kGlobals&>(*this); }

bool kGlobalFolders::InitProgramResourcePaths() {
  const bool protectedMode = GlobalUtil::IsProtectedModeProcess();
  programFolder = GetProgramFolder();
  if (!FileUtil::IsDir(programFolder)) {
    StartupProblem::Report(Log::kErr, kPathsScope,
                           "The program folder " + StartupProblem::Shown(programFolder) +
                               " does not exist; the program's files cannot be found");
  }
  userDataFolder = DiagramUtil::GetProductAppDataFolder(Self());
  const bool found = !userDataFolder.empty();
  if (protectedMode) userAppDataFolder = FileUtil::GetLocalAppDataFolder() + L"Low";

  const std::wstring localFolder = DiagramUtil::GetProductLocalAppDataFolder(Self());
  if (SameFolder(localFolder, programFolder)) {
    dataFolder = localFolder;
    previousVersionDataFolder =
        DiagramUtil::FindPreviousVersionDataFolder(Self(), FileUtil::GetLocalAppDataFolder());
  } else if (!InitInstalledDataFolders()) {
    return false;
  }

  InitResourceFolders();
  KLOG(Log::kInf, kPathsScope, "ProgramInstallFolder    : " << fw::ShownPath(programFolder));
  KLOG(Log::kInf, kPathsScope, "ProgramDataFolder       : " << fw::ShownPath(dataFolder));
  KLOG(Log::kInf, kPathsScope, "ProgramDataFolderShared : " << fw::ShownPath(sharedDataFolder));
  KLOG(Log::kInf, kPathsScope, "UserDataFolder          : " << fw::ShownPath(userDataFolder));
  InitDataFiles();
  return found;
}

bool kGlobalFolders::InitInstalledDataFolders() {
  const std::wstring allUsers = FileUtil::GetCommonAppDataFolder(false);
  if (allUsers.empty()) return true;
  const std::wstring versionedName = DiagramUtil::GetProductFolderName(Self());
  dataFolder = allUsers + L"\\" + versionedName;
  sharedDataFolder = dataFolder;
  previousVersionDataFolder = DiagramUtil::FindPreviousVersionDataFolder(Self(), allUsers);
  if (!FileUtil::EnsureDir(dataFolder)) return false;
  if (!userAppDataFolder.empty()) {
    protectedModeDataFolder = userAppDataFolder + L"\\" + versionedName;
    protectedModeSharedFolder = protectedModeDataFolder;
    protectedModeTempFolder = protectedModeDataFolder + L"\\Temp";
  }
  return true;
}

void kGlobalFolders::InitResourceFolders() {
  localesFolder = Sub::Join(programFolder, Sub::kBrowserLocales);
  systemFolder = Sub::Join(programFolder, Sub::kSystem);
  symbolsFolder = Sub::Join(programFolder, Sub::kSymbols);
  imagesFolder = Sub::Join(programFolder, Sub::kImg);
  formsFolder = Sub::Join(programFolder, Sub::kForms);
}

void kGlobalFolders::InitDataFiles() {
  templateDbFolder = Sub::Join(dataFolder, Sub::kSystem) + L"\\Templates\\DB";
  keptSettingsFile = programFolder + L"\\options.dat";
  profileFile = dataFolder + L"\\app.ini";
  installedDefaultsFile = dataFolder + L"\\app.install.ini";
  previousProfileFile = dataFolder + L"\\app.old.ini";
  symbolCollectionsFile = userDataFolder + L"\\SymbolCollectionConfig.xml";
  symbolRegionsFile = userDataFolder + L"\\SymbolRegionConfig.xml";
  symbolFavoritesFile = userDataFolder + L"\\SymbolFavorites.xml";
}

void kGlobalFolders::SwitchToProtectedModeFolders() {
  if (userAppDataFolder.empty()) return;
  const std::wstring marker = protectedModeSharedFolder + L"\\" + kProtectedModeMarker;
  if (!FileUtil::FileExists(marker)) {
    if (!CopyAsLowIntegrity(dataFolder, protectedModeDataFolder) ||
        !CopyAsLowIntegrity(sharedDataFolder, protectedModeSharedFolder)) {
      return;
    }
    FileUtil::EnsureDir(protectedModeTempFolder);
    std::ofstream(fw::ToPosixPath(marker));
  }
  dataFolder = protectedModeDataFolder;
  sharedDataFolder = protectedModeSharedFolder;
  userDataFolder = protectedModeTempFolder;
}

bool kGlobalFolders::LoadConfigFile() {
  const bool usable = ProfileFiles::Read(profileFile).state == ProfileFiles::State::kRead;
  if (!usable && !RestoreProfile()) return false;
  SetProfileFile(profileFile);
  KLOG(Log::kInf, kConfigScope, "Setting WinAppIni file to: " << fw::ShownPath(profileFile));
  return true;
}

std::wstring kGlobalFolders::FindInstalledDefaults() const {
  if (FileUtil::FileExists(installedDefaultsFile)) return installedDefaultsFile;
  // The read-only defaults shipped in the program folder stand in for the installer's copy.
  const std::wstring shipped = Sub::Join(programFolder, Sub::kSystem) + L"\\app.install.ini";
  if (FileUtil::FileExists(shipped)) return shipped;
  return {};
}

bool kGlobalFolders::RestoreProfile() {
  // Starts that seed the profile at once take turns; a later one finds it made.
  const std::wstring lockFile = ProfileFiles::LockFile(dataFolder);
  const ProfileLock lock(lockFile, kLockWait);
  if (!lock.Held()) {
    KLOG(Log::kWrn, kConfigScope,
         "The lock file " << fw::ShownPath(lockFile) << " cannot be held: " << lock.Failure());
  }
  const ProfileFiles::Contents current = ProfileFiles::Read(profileFile);
  if (current.state == ProfileFiles::State::kRead) return true;
  if (current.state == ProfileFiles::State::kUnreadable &&
      !ProfileFiles::SetAsideUnreadable(profileFile, current.error, kConfigScope)) {
    return false;
  }
  KLOG(Log::kInf, kConfigScope,
       "Settings backup filename: " << fw::ShownPath(installedDefaultsFile));
  const std::wstring source = FindInstalledDefaults();
  if (source.empty()) {
    KLOG(Log::kErr, kConfigScope, "Error finding app.install.ini to be use as a backup app.ini.");
    const std::wstring shipped = Sub::Join(programFolder, Sub::kSystem) + L"\\app.install.ini";
    StartupProblem::Say("No profile can be made: neither " +
                        StartupProblem::Shown(installedDefaultsFile) + " nor " +
                        StartupProblem::Shown(shipped) + " exists");
    return false;
  }
  // Defaults and notes are written as one file, so no start ever finds half a profile.
  const ProfileFiles::Contents defaults = ProfileFiles::Read(source);
  int err =
      defaults.state == ProfileFiles::State::kRead || defaults.state == ProfileFiles::State::kEmpty
          ? 0
          : EIO;
  std::string why = defaults.error;
  if (err == 0) {
    ProfileText profile(defaults.bytes);
    using setting::kPreserveBuildVersion;
    using setting::kPreserveSource;
    static_cast<void>(profile.Set(kPreserveSource.section, kPreserveSource.key, source));
    static_cast<void>(
        profile.Set(kPreserveBuildVersion.section, kPreserveBuildVersion.key, Self().buildVersion));
    err = ProfileFiles::Write(profileFile, profile.Bytes());
    why = err != 0 ? std::strerror(err) : std::string();
  }
  if (err != 0) {
    KLOG(Log::kErr, kConfigScope, "Error copying app.ini backup file.");
    KLOG(Log::kErr, kConfigScope,
         "Error reading program configuration file: " << fw::ShownPath(profileFile));
    StartupProblem::Say("The profile " + StartupProblem::Shown(profileFile) +
                        " cannot be made from " + StartupProblem::Shown(source) + " (" + why + ")");
    return false;
  }
  return true;
}

void kGlobalFolders::InitTemplateFolders() {
  const std::wstring templatesData =
      Sub::Join(dataFolder, Sub::kSystem) + L"\\Templates\\Data\\" + kEnglishLocale;
  examplesTemplateFolder = templatesData + L"\\";
  KLOG(Log::kInf, "kGlobals::Create",
       "ExamplesTemplateFolder  : " << fw::ShownPath(examplesTemplateFolder));
  if (!previousVersionDataFolder.empty()) {
    previousVersionTemplateFolder =
        Sub::Join(previousVersionDataFolder, Sub::kSystem) + L"\\Template\\";
  }
  customTemplatesFolder = templatesData + L"\\Custom";
  templateFolder = Sub::Join(dataFolder, Sub::kSystem) + L"\\Template\\";
  if (!userAppDataFolder.empty()) {
    const std::wstring folder = Sub::Join(protectedModeDataFolder, Sub::kSystem) + L"\\Template";
    (void)setting::kUserTemplateFolder.WriteProfile(folder);
  }
}

void kGlobalFolders::InitHelpDocuments() {
  const std::wstring locales = Sub::Join(programFolder, Sub::kLocale);
  const std::wstring localeFolder = locales + L"\\" + Self().uiLocaleName;
  const std::wstring englishFolder = locales + L"\\" + kEnglishLocale;
  helpFile = localeFolder + L"\\Help.chm";
  if (!FileUtil::FileExists(helpFile)) helpFile = englishFolder + L"\\Help.chm";

  struct Entry {
    HelpDocument* target;
    const wchar_t* folder;
    const wchar_t* document;
  };
  const Entry entries[] = {
      {&userGuide, L"UserGuide", L"UserGuide.pdf"},
      {&quickStart, L"QuickStart", L"QuickStart.pdf"},
      {&tipSheet, L"TipSheet", L"TipSheet.pdf"},
      {&releaseNotes, L"ReleaseNotes", L"ReleaseNotes.pdf"},
      {&attributions, L"Attribution", L"Attributions.pdf"},
  };
  for (const Entry& entry : entries) {
    *entry.target = HelpDocumentIn(localeFolder, entry.folder, entry.document);
    if (!FileUtil::FileExists(entry.target->launcher)) {
      *entry.target = HelpDocumentIn(englishFolder, entry.folder, entry.document);
    }
  }
}

void kGlobalFolders::PrimeFileDialog() const {
  if (fw::EqualsNoCase(Self().uiLocaleName, kEnglishLocale)) return;
  // Other platforms open and close a hidden chooser here; there is no such dialog to prepare.
  static std::once_flag reported;
  std::call_once(reported, [] { KLOG(Log::kWrn, "PrimeFileDialog", "File dialog not available"); });
}
