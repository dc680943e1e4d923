// Carrying settings and per-user files over from an earlier build or version.
#include "settings/GlobalPreservation.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/TempPathMaker.h"
#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ProgramSubfolders.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "settings/Globals.h"
#include "settings/ProfileFiles.h"
#include "settings/ProfileLock.h"
#include "settings/ProfileText.h"
#include "settings/SettingKeysExport.h"
#include "settings/SettingKeysFiles.h"
#include "settings/StartupProblem.h"

using Sub = fw::ProgramSubfolders;

namespace fs = std::filesystem;

namespace {

// The scope strings are passed to the log and to the startup problem reports, so a message can be
// traced to the step that wrote it.
constexpr const char* kSettingsScope = "kGlobals::PreserveSettings";
constexpr const char* kTitlesScope = "kGlobals::PreserveCustomFormTitles";
constexpr const char* kAppDataScope = "kGlobals::PreserveAppDataSettings";
constexpr const char* kCollectionsScope = "kGlobals::PreserveSymbolCollections";
constexpr const char* kRegionsScope = "kGlobals::PreserveSymbolRegions";
constexpr std::size_t kValueChars = 520;
constexpr const wchar_t* kCollectionConfig = L"SymbolCollectionConfig.xml";
constexpr const wchar_t* kRegionConfig = L"SymbolRegionConfig.xml";
constexpr const wchar_t* kFavorites = L"SymbolFavorites.xml";
// An exclusive bound: PreserveAppDataFile compares with ">", so favourites from 6.5 are copied and
// those from 6.4 are not.
constexpr Preservation::Version kOldestFavorites{6, 4};
// How long a start waits for another one to finish with the profile.
constexpr std::chrono::seconds kLockWait{30};

// Stored paths may use either separator. The result is npos when the path has none, which FolderOf
// and NameOf each handle.
std::size_t LastSeparator(std::wstring_view path) { return path.find_last_of(L"\\/"); }

// A marker of the given profile file, read directly: the settings store is not in use yet.
std::wstring ReadMarker(const std::wstring& profileFile, const setting::TextSetting& marker) {
  return fw::IniFile::ReadString(profileFile, marker.section, marker.key, marker.defaultValue,
                                 kValueChars);
}

// A path without a separator gives an empty folder. PreserveSettings relies on this for the source
// marker, because PreserveAppDataSettings does nothing for an empty folder.
std::wstring FolderOf(std::wstring_view path) {
  const std::size_t at = LastSeparator(path);
  return std::wstring(at == std::wstring_view::npos ? std::wstring_view{} : path.substr(0, at));
}

// The whole text is the name when there is no separator, and the name is empty when the path ends
// in one.
std::wstring NameOf(std::wstring_view path) {
  const std::size_t at = LastSeparator(path);
  return std::wstring(at == std::wstring_view::npos ? path : path.substr(at + 1));
}

// The comparison is lexical: "." and ".." elements are resolved in the text, the disk is not
// consulted, and symbolic links are not followed.
bool SameFolder(const std::wstring& a, const std::wstring& b) {
  return fw::ToPosixPath(a).lexically_normal() == fw::ToPosixPath(b).lexically_normal();
}

bool Contains(std::wstring_view text, std::wstring_view part) {
  return text.find(part) != std::wstring_view::npos;
}

// The outcome of the copy is dropped, so the loops that end up here go on to the next file after a
// failure.
void CopyReplacing(const std::wstring& source, const std::wstring& destination) {
  std::wstring error;
  static_cast<void>(FileUtil::CopyFileW(source, destination, error));
}

// Files of the per-user preservation, not form titles, when both share a folder.
bool IsSymbolFile(const std::wstring& name) {
  // The three fixed names match in any letter case, while the "SymbolCollection" part must match
  // exactly. Widening or narrowing this test changes which .xml files PreserveCustomFormTitles
  // copies.
  return fw::EqualsNoCase(name, kFavorites) || fw::EqualsNoCase(name, kCollectionConfig) ||
         fw::EqualsNoCase(name, kRegionConfig) || Contains(name, L"SymbolCollection");
}

// Visits every element of the document in document order until the visitor answers true.
bool VisitElements(fw::XmlDocument& doc, const std::function<bool(fw::XmlDocument&)>& visit) {
  // FindElem steps along the siblings, and the recursive call handles the children before the next
  // sibling. OutOfElem must balance IntoElem, or the loop would continue at the wrong level. On a
  // match the function returns at once without OutOfElem, so the document stays positioned at the
  // element found.
  while (doc.FindElem()) {
    if (visit(doc)) return true;
    doc.IntoElem();
    if (VisitElements(doc, visit)) return true;
    doc.OutOfElem();
  }
  return false;
}

// The attributes of the first element whose "id" equals the id, compared in code.
bool FindById(fw::XmlDocument& doc, const std::wstring& id, std::wstring& active,
              std::wstring* hidden) {
  // An earlier search may have stopped deep inside the document, so each search has to start again
  // from the top.
  doc.ResetPos();
  return VisitElements(doc, [&](fw::XmlDocument& d) {
    const auto value = d.FindAttrib(L"id");
    // Ids are compared exactly, letter case included, and elements of any tag name qualify. With
    // duplicate ids the first in document order wins; without a match the output arguments keep
    // their values.
    if (!value || *value != id) return false;
    active = d.GetAttrib(L"active");
    if (hidden) *hidden = d.GetAttrib(L"hidden");
    return true;
  });
}

// The older form: a "SymbolCollection" element whose text is the id.
bool FindOlderFormActive(fw::XmlDocument& doc, const std::wstring& id, int& active) {
  doc.ResetPos();
  return VisitElements(doc, [&](fw::XmlDocument& d) {
    // Here the id is compared without regard to letter case, unlike in FindById, and the tag name
    // must match exactly.
    if (d.GetTagName() != L"SymbolCollection" || !fw::EqualsNoCase(d.GetData(), id)) return false;
    // The older "yes" becomes 1 and anything else 0, so the caller can write it as the number text
    // used for "active".
    active = fw::EqualsNoCase(d.GetAttrib(L"active"), L"yes") ? 1 : 0;
    return true;
  });
}

std::wstring WidenBytes(const std::string& bytes) {
  std::wstring wide;
  wide.reserve(bytes.size());
  // Each byte becomes the character with the same code. The cast through unsigned char matters
  // where char is signed: byte 0xE9 gives U+00E9 instead of a sign-extended value.
  for (const char c : bytes) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return wide;
}

}  // namespace

namespace Preservation {

std::wstring EscapeRegex(std::wstring_view text) {
  static constexpr std::wstring_view kSpecial = L"\\^$.|?*+()[]{}";
  std::wstring out;
  for (const wchar_t c : text) {
    // Product names end up inside patterns, so "A.B (x)" must become "A\.B \(x\)"; otherwise the
    // dot would match any character and the parentheses would form a group.
    if (kSpecial.find(c) != std::wstring_view::npos) out.push_back(L'\\');
    out.push_back(c);
  }
  return out;
}

std::optional<Version> ReadPathVersion(std::wstring_view path, std::wstring_view productName) {
  // The anchors make the whole path element match, so "Pyrelta 7.10 old" is not a version folder.
  // At most six digits per number keep std::stoi within the range of int.
  const std::wregex element(L"^" + EscapeRegex(productName) + L" ([0-9]{1,6})(?:\\.([0-9]{1,6}))?$",
                            std::regex::ECMAScript | std::regex::icase);
  std::size_t end = path.size();
  // Walks from the last element to the first, so the innermost version folder decides. For
  // "Pyrelta 7.9\Pyrelta 7.10\app.ini", "app.ini" fails, then "Pyrelta 7.10" matches and gives {7,
  // 10}. The end > 0 test keeps end - 1 from wrapping around.
  while (end != std::wstring_view::npos && end > 0) {
    const std::size_t sep = path.find_last_of(L"\\/", end - 1);
    const std::size_t begin = sep == std::wstring_view::npos ? 0 : sep + 1;
    // The element needs a named string, because the match results refer into it and
    // std::regex_match does not accept a temporary.
    const std::wstring part(path.substr(begin, end - begin));
    std::wsmatch match;
    if (std::regex_match(part, match, element)) {
      return Version{std::stoi(match[1].str()), match[2].matched ? std::stoi(match[2].str()) : 0};
    }
    end = sep;
  }
  return std::nullopt;
}

KeptSetting SplitKeptSetting(std::wstring_view line) {
  constexpr std::size_t npos = std::wstring_view::npos;
  KeptSetting s;
  const std::size_t first = line.find(L',');
  // A line without a comma uses its text as both section and key, so "Options" means key "Options"
  // in section "Options".
  if (first == npos) {
    s.section = s.key = std::wstring(line);
    return s;
  }
  s.section = std::wstring(line.substr(0, first));
  const std::size_t second = line.find(L',', first + 1);
  // For "S,K" the key runs to the end of the line and the new names stay empty, which
  // MergePreservedSettings takes as "not renamed".
  s.key = std::wstring(line.substr(first + 1, second == npos ? npos : second - first - 1));
  if (second == npos) return s;
  const std::size_t third = line.find(L',', second + 1);
  s.newSection = std::wstring(line.substr(second + 1, third == npos ? npos : third - second - 1));
  // "S,K,N" gives N as both new section and new key, while "S,K,N,M" gives section N and key M.
  // Text after the third comma is taken whole, further commas included.
  s.newKey = third == npos ? s.newSection : std::wstring(line.substr(third + 1));
  return s;
}

std::wstring FormatExtension(std::wstring_view value) {
  const std::size_t slash = value.find(L'/');
  if (slash == std::wstring_view::npos) return L"." + std::wstring(value);
  const std::wstring_view subtype = value.substr(slash + 1);
  return fw::EqualsNoCase(subtype, L"jpeg") ? L".jpg" : L"." + std::wstring(subtype);
}

// New keys are written in the section as the kept-settings list spells it.
bool ConvertRenamedSetting(ProfileText& newIni, std::wstring_view section, std::wstring_view key,
                           std::wstring_view value) {
  // An empty value means the old profile had nothing to convert. The caller then skips the line,
  // so the installed default stays.
  if (value.empty()) return false;
  const auto is = [section, key](const setting::TextSetting& old) {
    return fw::EqualsNoCase(section, old.section) && fw::EqualsNoCase(key, old.key);
  };
  if (is(setting::kOldExportFormat)) {
    // One old setting becomes two: "image/jpeg" gives extension ".jpg" and type "image/jpeg", and
    // "png" gives ".png" and "image/png". Both are set before the results are combined, so a
    // failure of the first does not skip the second.
    const bool jpeg = fw::EqualsNoCase(value, L"jpg") || fw::EqualsNoCase(value, L"image/jpeg");
    const bool ext =
        newIni.Set(section, setting::kExportFormatExtension.key, FormatExtension(value));
    const bool img = newIni.Set(section, setting::kExportFormatImageType.key,
                                jpeg ? L"image/jpeg" : L"image/png");
    return ext && img;
  }
  if (is(setting::kOldQuickCasesFolder)) {
    // When this fails, false makes the caller write the value under the names from the list
    // instead.
    return newIni.Set(section, setting::kQuickCasesFolder.key, value);
  }
  // This value is set under its new key, yet the function goes on to return false, so the caller
  // also writes it under the names from the list.
  if (is(setting::kOldCasesFolder)) {
    static_cast<void>(newIni.Set(section, setting::kCasesFolder.key, value));
  }
  return false;
}

}  // namespace Preservation

// The downcast is valid only because kGlobals derives from this class and the object is part of
// one; a standalone kGlobalPreservation must not reach it.
kGlobals& kGlobalPreservation::Self() { return static_cast<kGlobals&>(*this); }
const kGlobals& kGlobalPreservation::Self() const { return static_cast<const kGlobals&>(*this); }

// Three cases follow once the lock is held. A profile of this build needs at most the per-user
// files, a profile of another build is backed up and rebuilt, and without profile or backup an
// older version's profile is searched for.
void kGlobalPreservation::PreserveSettings() {
  const kGlobals& g = Self();
  const bool outdated = IsSymbolConfigOutdated();
  // Starts as the folder of this version's own profile. FindOlderVersionProfile replaces it when
  // it picks an app.ini, and the per-user step at the end uses whatever it then holds.
  std::wstring sourceFolder = FolderOf(g.profileFile);
  const std::wstring lockFile = ProfileFiles::LockFile(g.dataFolder);
  // The lock object lives until the method returns, so the early returns below are covered too.
  // Everything that reads or replaces the profile must stay after this line.
  const ProfileLock lock(lockFile, kLockWait);
  if (!lock.Held()) {
    StartupProblem::Report(Log::kErr, kSettingsScope,
                           "Settings were not carried over: the lock file " +
                               StartupProblem::Shown(lockFile) + " cannot be held (" +
                               lock.Failure() + "); the profile was left as it was");
    return;
  }
  // Must come after the lock is held, since another start could otherwise still be working with
  // its files in the data folder.
  ProfileFiles::RemoveLeftovers(g.dataFolder);
  ProfileFiles::Contents profile = ProfileFiles::Read(g.profileFile);
  if (profile.state == ProfileFiles::State::kUnreadable) {
    // An unreadable profile has to be moved out of the way first; if that fails, nothing further
    // is attempted. The second read makes hasProfile reflect what is on disk afterwards.
    if (!ProfileFiles::SetAsideUnreadable(g.profileFile, profile.error, kSettingsScope)) return;
    profile = ProfileFiles::Read(g.profileFile);
  }
  // An empty profile is what a failed first start left; it holds nothing to keep.
  const bool hasProfile = profile.state == ProfileFiles::State::kRead;
  if (hasProfile) {
    const std::wstring build = ReadMarker(g.profileFile, setting::kPreserveBuildVersion);
    const std::wstring source = ReadMarker(g.profileFile, setting::kPreserveSource);
    // Nothing is merged for the same build. The source marker written by the earlier merge still
    // tells which folder the settings came from, so outdated per-user files can be fetched from
    // there.
    if (fw::EqualsNoCase(build, g.buildVersion)) {
      if (outdated) PreserveAppDataSettings(FolderOf(source));
      return;
    }
    // On failure the profile keeps its old build marker, so the next start takes this branch
    // again. Form titles and per-user files wait for that start as well.
    if (!RebuildProfile(profile.bytes, build)) return;
    PreserveCustomFormTitles(g.profileFile, g.dataFolder);
  }
  // An existing backup also rules out the search, so an older version's profile is considered only
  // when neither file is there.
  if (!hasProfile && !FileUtil::FileExists(g.previousProfileFile)) {
    try {
      const std::wstring chosen = FindOlderVersionProfile(sourceFolder);
      if (!chosen.empty() && FileUtil::FileExists(chosen) &&
          !fw::EqualsNoCase(chosen, g.profileFile)) {
        // Without a new profile the older version's file is left for the next start to find.
        if (!MergePreservedSettings(chosen, g.profileFile)) return;
        // The backup is made only after the new profile has been written, because its presence
        // ends the search on later starts. If making it fails, that is just logged: the settings
        // themselves have already been carried over.
        const ProfileFiles::Contents old = ProfileFiles::Read(chosen);
        if (old.state != ProfileFiles::State::kRead ||
            ProfileFiles::Write(g.previousProfileFile, old.bytes) != 0) {
          KLOG(Log::kErr, kSettingsScope,
               "Could not keep " << fw::ShownPath(chosen) << " as "
                                 << fw::ShownPath(g.previousProfileFile));
        }
        PreserveCustomFormTitles(chosen, g.dataFolder);
      }
    } catch (const fs::filesystem_error& e) {
      KLOG(Log::kWrn, kSettingsScope,
           "Exception boost::filesystem::filesystem_error: " << e.what());
    }
  }
  // Reached after a rebuild, after a search, and when there was nothing to search for. An
  // exception in the search does not prevent it.
  if (outdated) PreserveAppDataSettings(sourceFolder);
}

bool kGlobalPreservation::RebuildProfile(const std::string& profileBytes,
                                         const std::wstring& build) {
  const kGlobals& g = Self();
  // The merge normally reads from the backup, which by then holds the profile's bytes, so the file
  // being replaced is not also the source.
  std::wstring mergeFrom = g.previousProfileFile;
  const ProfileFiles::Contents backup = ProfileFiles::Read(g.previousProfileFile);
  // A missing, empty or unreadable backup counts as having no build marker.
  const std::wstring backupBuild =
      backup.state == ProfileFiles::State::kRead
          ? ReadMarker(g.previousProfileFile, setting::kPreserveBuildVersion)
          : std::wstring();
  if (ProfileFiles::OlderBuild(build, backupBuild)) {
    // A backup of a newer build is never replaced. A profile without a marker beside it is what
    // an interrupted rebuild left, and the backup holds the user's values.
    KLOG(
        Log::kWrn, kSettingsScope,
        "Kept the backup of build " << backupBuild << ": " << fw::ShownPath(g.previousProfileFile));
    // A profile with its own build marker is the source of its values even though the newer backup
    // stays. Without a marker the values come from the backup.
    if (!build.empty()) mergeFrom = g.profileFile;
  } else if (const int err = ProfileFiles::Write(g.previousProfileFile, profileBytes); err != 0) {
    // The backup must exist before the merge replaces the profile, so a failed write stops here.
    // Write returns an errno value, with 0 for success, which is why strerror can describe it.
    StartupProblem::Report(Log::kErr, kSettingsScope,
                           "Settings were not carried over: the backup " +
                               StartupProblem::Shown(g.previousProfileFile) +
                               " cannot be written (" + std::strerror(err) + "); the profile " +
                               StartupProblem::Shown(g.profileFile) + " was left as it was");
    return false;
  }
  return MergePreservedSettings(mergeFrom, g.profileFile);
}

std::wstring kGlobalPreservation::FindOlderVersionProfile(std::wstring& sourceFolder) const {
  const kGlobals& g = Self();
  // These patterns are searched for anywhere in the full path, with letter case respected. Either
  // the product name or the acronym followed by 5 is enough.
  const std::wregex product(Preservation::EscapeRegex(g.productName));
  const std::wregex acronym(Preservation::EscapeRegex(g.productAcronym) + L"5");
  const std::wstring legacyName = g.productAcronym + L"5de.ini";
  std::wstring chosen;
  std::optional<Preservation::Version> bestVersion;
  std::optional<fs::file_time_type> bestTime;
  // If this folder cannot be opened, the iterator throws filesystem_error, which PreserveSettings
  // catches. Subfolders without access permission are passed over.
  const fs::path root = fw::ToPosixPath(FileUtil::GetCommonAppDataFolder(false));
  const fs::path profile = fw::ToPosixPath(g.profileFile).lexically_normal();
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied)) {
    // The extension is compared with letter case, so a file ending in ".INI" is not considered.
    if (!entry.is_regular_file() || entry.path().extension() != ".ini") continue;
    // This version's own profile (empty when a first start failed) and empty files hold
    // nothing to carry over.
    if (entry.path().lexically_normal() == profile || entry.file_size() == 0) continue;
    const std::wstring path = fw::FromPosixPath(entry.path());
    if (Contains(path, L"ActiveX")) continue;
    if (!std::regex_search(path, product) && !std::regex_search(path, acronym)) continue;
    const std::wstring name = NameOf(path);
    if (fw::EqualsNoCase(name, L"app.ini")) {
      // The version comes from the folder names, not from the file's content, and an app.ini
      // outside a version folder is passed over. Versions compare as numbers, so 7.10 beats 7.9;
      // between equal versions the first one met stays.
      const auto version = Preservation::ReadPathVersion(FolderOf(path), g.productName);
      if (version && (!bestVersion || *version > *bestVersion)) {
        chosen = path;
        bestVersion = version;
        sourceFolder = FolderOf(path);
      }
    } else if (fw::EqualsNoCase(name, legacyName)) {
      // Files with the legacy name are ranked by their last write time, and the caller's source
      // folder is left as it was.
      const fs::file_time_type written = entry.last_write_time();
      if (!bestTime || written > *bestTime) {
        chosen = path;
        bestTime = written;
      }
    }
  }
  return chosen;
}

std::wstring kGlobalPreservation::InstalledDefaults() const {
  const kGlobals& g = Self();
  // The fallback path is returned without checking that it exists; MergePreservedSettings finds
  // that out when it reads the file.
  if (FileUtil::FileExists(g.installedDefaultsFile)) return g.installedDefaultsFile;
  return Sub::Join(g.programFolder, Sub::kSystem) + L"\\app.install.ini";
}

bool kGlobalPreservation::MergePreservedSettings(const std::wstring& oldIni,
                                                 const std::wstring& newIni) {
  const kGlobals& g = Self();
  // Without the list there is no telling which settings to keep. Returning before anything is
  // written leaves the new profile untouched.
  if (!FileUtil::FileExists(g.keptSettingsFile)) {
    KLOG(Log::kInf, kSettingsScope,
         "Could not find a previous setting ini file or the options.dat file.  No settings were "
         "preserved");
    return false;
  }
  const std::wstring defaultsPath = InstalledDefaults();
  const ProfileFiles::Contents defaults = ProfileFiles::Read(defaultsPath);
  // An empty defaults file is accepted and gives a profile with just the kept settings and the
  // markers. Any other state stops the merge, since the profile would otherwise be rebuilt without
  // its defaults.
  if (defaults.state != ProfileFiles::State::kRead &&
      defaults.state != ProfileFiles::State::kEmpty) {
    StartupProblem::Report(Log::kErr, kSettingsScope,
                           "Settings were not carried over: the installed defaults " +
                               StartupProblem::Shown(defaultsPath) + " cannot be read" +
                               (defaults.error.empty() ? "" : " (" + defaults.error + ")"));
    return false;
  }
  KLOG(Log::kInf, kSettingsScope, "Getting settings from: " << fw::ShownPath(oldIni));
  // Binary mode passes carriage returns through on every platform, so the loop strips the one at
  // the end of a line itself. Left in place, it would become part of the last name on the line.
  std::ifstream list(fw::ToPosixPath(g.keptSettingsFile), std::ios::binary);
  if (!list) {
    KLOG(Log::kInf, kSettingsScope, "Could not open setting ini file.  No settings were preserved");
    return false;
  }
  // The defaults are the starting point, so a setting that is not on the list returns to its
  // installed value.
  ProfileText profile(defaults.bytes);
  std::string line;
  while (std::getline(list, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const Preservation::KeptSetting s = Preservation::SplitKeptSetting(WidenBytes(line));
    // The empty default makes a missing setting look like an empty one. Both are skipped below,
    // which keeps the installed value.
    const std::wstring value = fw::IniFile::ReadString(oldIni, s.section, s.key, L"", kValueChars);
    // True means the value is already stored under its new name. ConvertRenamedSetting returns
    // false for an empty value, so the second test is needed to skip it.
    if (Preservation::ConvertRenamedSetting(profile, s.section, s.key, value) || value.empty())
      continue;
    const bool renamed = !s.newSection.empty();
    // A setting that cannot be stored is logged and the loop goes on, so one bad line does not
    // cost the user the others.
    if (!profile.Set(renamed ? s.newSection : s.section, renamed ? s.newKey : s.key, value)) {
      KLOG(Log::kErr, kSettingsScope, "Error writing to file: app.ini");
    }
  }
  using setting::kPreserveBuildVersion;
  using setting::kPreserveSource;
  // The markers are set after the loop, so no line of the list can override them. After a rebuild
  // from the backup, the source recorded here is the backup's path.
  static_cast<void>(profile.Set(kPreserveSource.section, kPreserveSource.key, oldIni));
  // This marker makes the next start of the same build skip the merge. It is written together with
  // the settings, so it cannot appear in a profile without them.
  static_cast<void>(
      profile.Set(kPreserveBuildVersion.section, kPreserveBuildVersion.key, g.buildVersion));
  if (const int err = ProfileFiles::Write(newIni, profile.Bytes()); err != 0) {
    StartupProblem::Report(Log::kErr, kSettingsScope,
                           "Settings were not carried over: " + StartupProblem::Shown(newIni) +
                               " cannot be written (" + std::strerror(err) +
                               "); it was left as it was");
    return false;
  }
  KLOG(Log::kInf, kSettingsScope, "Finished preserving settings from ini.");
  return true;
}

void kGlobalPreservation::PreserveCustomFormTitles(const std::wstring& iniPath,
                                                   const std::wstring& destinationFolder) {
  KLOG(Log::kInf, kTitlesScope, "START - PreserveCustomFormTitles");
  const std::wstring source = FolderOf(iniPath);
  // Equal folders would mean copying files onto themselves. The first test covers spellings that
  // differ in letter case, the second covers those that differ in elements such as ".".
  if (fw::EqualsNoCase(source, destinationFolder) || SameFolder(source, destinationFolder)) return;
  if (!FileUtil::IsDir(source)) {
    KLOG(
        Log::kErr, kTitlesScope,
        "Error: source directory does not exist or is not a directory - " << fw::ShownPath(source));
    return;
  }
  std::error_code ec;
  // With the error_code argument, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(fw::ToPosixPath(source), ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".xml") continue;
    const std::wstring name = fw::FromPosixPath(entry.path().filename());
    // These files are left to the per-user step, which rebuilds or filters them instead of copying
    // them as they are.
    if (IsSymbolFile(name)) continue;
    CopyReplacing(source + L"\\" + name, destinationFolder + L"\\" + name);
  }
}

bool kGlobalPreservation::IsSymbolConfigOutdated() const {
  const kGlobals& g = Self();
  fw::XmlDocument doc;
  // A missing file, one that does not load and one with another root element all count as
  // outdated, so a damaged configuration is rebuilt.
  if (!FileUtil::FileExists(g.symbolCollectionsFile) || !doc.Load(g.symbolCollectionsFile))
    return true;
  if (!doc.FindElem() || doc.GetTagName() != L"SymbolCollectionList") return true;
  // PreserveSymbolCollections stamps this attribute with the current build, so the answer turns
  // false once its result has been saved.
  return !fw::EqualsNoCase(doc.GetAttrib(L"buildver"), g.buildVersion);
}

std::wstring kGlobalPreservation::OldUserDataFolder(const std::wstring& sourceFolder) const {
  const std::wstring common = FileUtil::GetCommonAppDataFolder(false);
  std::wstring rest = sourceFolder;
  // Swaps the common data folder for the roaming one: with common folder C:\ProgramData,
  // C:\ProgramData\Pyrelta 7.9 becomes the roaming folder plus \Pyrelta 7.9. A path without that
  // prefix is appended whole.
  if (!common.empty() && rest.size() >= common.size() &&
      fw::EqualsNoCase(std::wstring_view(rest).substr(0, common.size()), common)) {
    rest.erase(0, common.size());
  }
  return FileUtil::GetRoamingAppDataFolder() + rest;
}

void kGlobalPreservation::PreserveAppDataSettings(const std::wstring& sourceFolder) {
  // Without a source (a profile without its marker) there is no old folder to look in.
  if (sourceFolder.empty()) return;
  const std::wstring oldFolder = OldUserDataFolder(sourceFolder);
  if (!FileUtil::IsDir(oldFolder)) return;
  try {
    // Looks at this folder alone, not its subfolders. A filesystem error ends the loop, so files
    // after it are not carried over, but the start continues.
    for (const fs::directory_entry& entry : fs::directory_iterator(fw::ToPosixPath(oldFolder))) {
      const fs::path ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".dic" && ext != ".xml")) continue;
      PreserveAppDataFile(oldFolder + L"\\" + fw::FromPosixPath(entry.path().filename()));
    }
  } catch (const fs::filesystem_error& e) {
    KLOG(Log::kErr, kAppDataScope, "Exception error : " << e.what());
  }
}

void kGlobalPreservation::PreserveAppDataFile(const std::wstring& path) {
  const kGlobals& g = Self();
  const std::wstring name = NameOf(path);
  // The innermost version folder in the path decides the checks below; without one, favourites are
  // not copied.
  const auto version = Preservation::ReadPathVersion(path, g.productName);
  if (fw::EqualsNoCase(name, kFavorites)) {
    if (version && *version > kOldestFavorites) {
      CopyReplacing(path, g.userDataFolder + L"\\" + kFavorites);
    } else {
      KLOG(Log::kInf, kAppDataScope, "We no longer support this format.");
      KLOG(Log::kInf, kAppDataScope, "Symbol favorites file not copied: " << fw::ShownPath(path));
    }
  }
  // A file whose name merely contains "SymbolCollection" is also used as the old configuration,
  // but the result is saved under the standard name.
  if (fw::EqualsNoCase(name, kCollectionConfig) || Contains(name, L"SymbolCollection")) {
    PreserveSymbolCollections(path, g.userDataFolder + L"\\" + kCollectionConfig);
  }
  if (fw::EqualsNoCase(name, kRegionConfig)) {
    PreserveSymbolRegions(path, g.userDataFolder + L"\\" + kRegionConfig);
  }
  if (name.size() > 4 && name.substr(name.size() - 4) == L".dic") {
    // Dictionaries with "Replace" in their name are refused from exactly versions 6.5 and 6.6.
    // From other versions, or without a version, they are copied.
    const bool oldReplace = version && (*version == Preservation::Version{6, 5} ||
                                        *version == Preservation::Version{6, 6});
    if (oldReplace && Contains(name, L"Replace")) {
      KLOG(Log::kInf, kAppDataScope, "This file is not valid.");
      KLOG(Log::kInf, kAppDataScope, "File not copied: " << fw::ShownPath(path));
      return;
    }
    std::wstring newName = name;
    const std::wstring from = L"English(United States)";
    // "English(United States)Custom.dic" becomes "en_US_Custom.dic". Searching on from the same
    // position ends, because the replacement does not contain the searched text.
    for (std::size_t at = newName.find(from); at != std::wstring::npos;
         at = newName.find(from, at)) {
      newName.replace(at, from.size(), L"en_US_");
    }
    CopyReplacing(path, g.userDataFolder + L"\\" + newName);
  }
}

namespace {

// Copies the installed configuration to a temporary file and loads it and the old file.
bool LoadBase(kGlobals& g, const char* scope, const std::wstring& installed,
              const std::wstring& suffix, const wchar_t* what, const wchar_t* whatPlural,
              const std::wstring& oldPath, fw::XmlDocument& oldDoc, fw::XmlDocument& base,
              std::wstring& tempPath) {
  if (!FileUtil::FileExists(installed)) {
    KLOG(Log::kErr, scope,
         "Error: Symbol " << what << " Config. not found: " << fw::ShownPath(installed));
    return false;
  }
  std::wstring error;
  // The path is handed back through tempPath; a failure here is logged and leaves the user's
  // configuration alone.
  if (!g.MakeTempFilePath(tempPath, suffix, TempPathMaker::kShortLifetime, error)) {
    KLOG(Log::kErr, scope,
         "Error: Failure to create temp file for Symbol " << whatPlural << ": " << error);
    return false;
  }
  // The order matters: the copy must exist before base loads it. Edits are made to the loaded
  // copy, so the installed file stays as delivered. When any step fails, the callers return
  // without saving.
  return FileUtil::CopyFileW(installed, tempPath, error) && oldDoc.Load(oldPath) &&
         base.Load(tempPath);
}

}  // namespace

void kGlobalPreservation::PreserveSymbolCollections(const std::wstring& oldPath,
                                                    const std::wstring& newPath) {
  kGlobals& g = Self();
  fw::XmlDocument oldDoc;
  fw::XmlDocument base;
  std::wstring tempPath;
  if (!LoadBase(g, kCollectionsScope,
                Sub::Join(g.programFolder, Sub::kSymbolsConfig) + L"\\" + kCollectionConfig,
                L"_symbol_collection_config.xml", L"Collection", L"Collections", oldPath, oldDoc,
                base, tempPath)) {
    return;
  }
  // With a different root element no user choices are applied, and the installed content is saved
  // unchanged.
  if (base.FindElem() && base.GetTagName() == L"SymbolCollectionList") {
    base.SetAttrib(L"buildver", g.buildVersion);
    // The loop runs over the installed collections, so entries that exist only in the old file
    // disappear, and new ones keep their installed values.
    while (base.FindChildElem(L"SymbolCollection")) {
      const std::wstring id = base.GetChildAttrib(L"id");
      std::wstring active;
      std::wstring hidden;
      int olderActive = 0;
      // The form with "id" attributes is tried first. The older form has no "hidden" value, so the
      // installed one stays in that case.
      if (FindById(oldDoc, id, active, &hidden)) {
        base.SetChildAttrib(L"active", active);
        base.SetChildAttrib(L"hidden", hidden);
      } else if (FindOlderFormActive(oldDoc, id, olderActive)) {
        base.SetChildAttrib(L"active", std::to_wstring(olderActive));
      }
    }
  }
  static_cast<void>(base.Save(newPath));
}

void kGlobalPreservation::PreserveSymbolRegions(const std::wstring& oldPath,
                                                const std::wstring& newPath) {
  kGlobals& g = Self();
  fw::XmlDocument oldDoc;
  fw::XmlDocument base;
  std::wstring tempPath;
  if (!LoadBase(
          g, kRegionsScope, Sub::Join(g.programFolder, Sub::kSymbolsConfig) + L"\\" + kRegionConfig,
          L"_symbol_region_config.xml", L"Regions", L"Regions", oldPath, oldDoc, base, tempPath)) {
    return;
  }
  if (base.FindElem()) {
    base.SetAttrib(L"buildver", g.buildVersion);
    // Enters the root so that the walk covers its descendants.
    base.IntoElem();
    // The visitor always answers false, because a true would end the walk before the remaining
    // regions are updated.
    VisitElements(base, [&](fw::XmlDocument& d) {
      if (d.GetTagName() != L"SymbolRegion") return false;
      std::wstring active;
      // The lookup resets and moves the position in the old document only, so the walk through
      // base is not disturbed. A region without a match keeps its installed state.
      if (FindById(oldDoc, d.GetAttrib(L"id"), active, nullptr)) d.SetAttrib(L"active", active);
      return false;
    });
  }
  static_cast<void>(base.Save(newPath));
}
