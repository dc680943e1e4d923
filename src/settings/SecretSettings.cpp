// The per-user file of passwords and service keys.
#include "settings/SecretSettings.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/ReplacingFile.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/ProfileFiles.h"

namespace {

// Keeps secrets in one per-user file and carries over values still found in the profile. Get looks
// in the profile first, passes a non-empty value there to Set, blanks the profile's copy and then
// reads the file. Set edits the file's whole text in memory and replaces the file under owner-only
// permissions. No value is cached between calls, so each one works out the path and reads the file
// again.
constexpr const wchar_t* kFileName = L"secrets.ini";
constexpr mode_t kOwnerOnly = 0600;
constexpr const char* kScope = "SecretSettings";

// The file's bytes after the edit; none when the file cannot be read or the names are refused.
std::optional<std::string> EditedBytes(const std::wstring& path, const setting::TextSetting& s,
                                       std::wstring_view value) {
  ProfileFiles::Contents contents = ProfileFiles::Read(path);
  // Stopping here protects the other secrets: an edit of bytes that were not read would replace
  // the file with this one key.
  if (contents.state == ProfileFiles::State::kUnreadable ||
      contents.state == ProfileFiles::State::kNotAFile) {
    KLOG(Log::kErr, kScope, "cannot read \"" << fw::ShownPath(path) << "\": " << contents.error);
    return std::nullopt;
  }
  if (!fw::IniFile::EditText(contents.bytes, s.section, s.key, value)) return std::nullopt;
  // The edit was made in place. The move is spelled out because a returned member is not moved by
  // itself.
  return std::move(contents.bytes);
}

// Replaces the file; the temporary is created for the owner alone before a byte is written
// (a file that others could read is narrowed first, as the temporary takes its bits).
int WriteOwnerOnly(const std::wstring& path, std::string_view bytes) {
  const std::filesystem::path target = fw::ToPosixPath(path);
  // ENOENT only means there is no file to narrow yet. Any other failure ends the write before new
  // bytes exist.
  if (::chmod(target.c_str(), kOwnerOnly) != 0 && errno != ENOENT) return errno;
  fw::ReplacingFile file;
  fw::ReplacingFile::Options options;
  options.mode = kOwnerOnly;
  options.create = [](const std::filesystem::path& temporary) {
    // O_EXCL refuses a name that already exists, so the secret cannot land in a file created with
    // wider permissions. The umask can only take bits away from 0600.
    return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
  };
  if (const int err = file.Open(target, std::move(options)); err != 0) return err;
  if (const int err = file.Write(bytes); err != 0) return err;
  return file.Commit();
}

}  // namespace

namespace SecretSettings {

std::wstring FilePath() {
  const kGlobals* globals = kGlobals::Current();
  if (!globals || globals->userDataFolder.empty()) return {};
  return FileUtil::Combine(globals->userDataFolder, kFileName);
}

std::wstring Get(const setting::TextSetting& s) {
  const std::wstring path = FilePath();
  const std::wstring profile = fw::Profile::Path();
  if (!profile.empty()) {
    const std::optional<std::wstring> old = fw::IniFile::Find(profile, s.section, s.key);
    if (old && !old->empty()) {
      // Not moved: the profile's value still serves.
      if (path.empty() || !Set(s, *old)) return *old;
      // The order matters: the profile is blanked only once Set has succeeded, so a failure at
      // either step leaves the value in at least one place. If blanking fails, both hold it and
      // the next Get repeats the move.
      if (!SettingsWriteString(s.section, s.key, L"")) {
        KLOG(Log::kErr, kScope,
             "[" << s.section << L"] " << s.key << " could not be taken out of the profile");
        return *old;
      }
      KLOG(Log::kInf, kScope,
           "[" << s.section << L"] " << s.key << " moved to \"" << fw::ShownPath(path) << "\"");
    }
  }
  if (path.empty()) return std::wstring(s.defaultValue);
  const std::optional<std::wstring> value = fw::IniFile::Find(path, s.section, s.key);
  // A key stored with an empty value reads as the default here, though Holds reports it as
  // present.
  if (!value || value->empty()) return std::wstring(s.defaultValue);
  return *value;
}

bool Set(const setting::TextSetting& s, std::wstring_view value) {
  const std::wstring path = FilePath();
  if (path.empty()) {
    KLOG(Log::kErr, kScope, "no user data folder for [" << s.section << L"] " << s.key);
    return false;
  }
  if (!FileUtil::EnsureDir(FileUtil::GetParentPath(path))) {
    KLOG(Log::kErr, kScope, "cannot create the folder of \"" << fw::ShownPath(path) << "\"");
    return false;
  }
  const std::optional<std::string> bytes = EditedBytes(path, s, value);
  if (!bytes) return false;
  if (const int err = WriteOwnerOnly(path, *bytes); err != 0) {
    KLOG(Log::kErr, kScope,
         "cannot write [" << s.section << L"] " << s.key << " to \"" << fw::ShownPath(path)
                          << "\": " << std::strerror(err));
    return false;
  }
  return true;
}

// The profile is not consulted, so a value waiting there to be moved does not count until Get has
// moved it.
bool Holds(std::wstring_view section, std::wstring_view key) {
  const std::wstring path = FilePath();
  return !path.empty() && fw::IniFile::Find(path, section, key).has_value();
}

}  // namespace SecretSettings
