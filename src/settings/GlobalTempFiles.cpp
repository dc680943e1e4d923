// Temporary files that carry their lifetime in their names, removed when the program ends; the
// program's fixed sub-folders, the application-data folder and the progress tick.
#include "settings/GlobalTempFiles.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <iterator>
#include <limits>
#include <system_error>
#include <vector>

#include "foundation/FileUtil.h"
#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ProgramSubfolders.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// The string of the id, or its en-US text while no table has it.
std::wstring AppDataFolderError() {
  std::wstring text = fw::StringTable::Load(ids::strings::kNoAppDataFolder);
  return text.empty() ? L"Unable to create user AppData folder" : text;
}

std::wstring AppDataSetting() { return setting::kAppDataFolder.Get(); }

bool AllDigits(std::wstring_view text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

int TwoDigits(std::wstring_view text) { return (text[0] - L'0') * 10 + (text[1] - L'0'); }

bool IsUpperCaseGuid(std::wstring_view text) {
  return IsGuidString(text) &&
         std::none_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'a' && c <= L'f'; });
}

// The lifetime field of a "tmp!" name; none for other names.
std::optional<std::chrono::seconds> LifetimeOfName(std::wstring_view name) {
  if (!name.starts_with(L"tmp!")) return std::nullopt;
  const size_t end = name.find(L'!', 4);
  if (end == std::wstring_view::npos) return std::nullopt;
  return kGlobalTempFiles::ParseTempLifetime(name.substr(4, end - 4));
}

bool IsExpired(std::wstring_view name, fs::file_time_type written, fs::file_time_type now) {
  const auto age = now - written;
  if (age >= kGlobalTempFiles::kTempFileMaxAge) return true;
  const auto lifetime = LifetimeOfName(name);
  return lifetime && age > std::min(*lifetime, kGlobalTempFiles::kTempFileMaxAge);
}

}  // namespace

kGlobals& kGlobalTempFiles::Self() { return static_cast<kGlobals&>(*this); }
const kGlobals& kGlobalTempFiles::Self() const { return static_cast<const kGlobals&>(*this); }

std::wstring kGlobalTempFiles::GetProgramSubfolder(int kind) const {
  using Sub = fw::ProgramSubfolders;
  struct Subfolder {
    int kind;
    std::wstring_view path;
  };
  static constexpr Subfolder kSubfolders[] = {
      {1, Sub::kSystem},  {3, Sub::kForms}, {4, Sub::kFormTools}, {5, Sub::kSymbols},
      {6, Sub::kSymbDev}, {9, Sub::kPpt},   {10, Sub::kImg},      {11, Sub::kScript},
  };
  for (const auto& sub : kSubfolders) {
    if (sub.kind == kind) return Sub::Join(Self().programFolder, sub.path);
  }
  return Self().programFolder;
}

std::wstring kGlobalTempFiles::GetAppDataFolder() {
  std::wstring folder = AppDataSetting();
  if (!folder.empty()) return folder;
  folder = Self().userDataFolder;
  if (!folder.empty()) (void)FileUtil::EnsureDir(folder);
  return folder;
}

std::wstring kGlobalTempFiles::GetTempFilesFolder() {
  const std::wstring setting = AppDataSetting();
  if (!setting.empty()) return setting;
  const std::wstring& user = Self().userDataFolder;
  return user.empty() ? std::wstring() : user + L"\\Temp";
}

// The temporary-file folder, created when missing; false with the error text otherwise.
bool kGlobalTempFiles::PrepareTempFolder(std::wstring& folder, std::wstring& error,
                                         const char* scope) {
  folder = GetTempFilesFolder();
  if (folder.empty()) {
    error = AppDataFolderError();
    KLOG(Log::kErr, scope, error);
    return false;
  }
  const fs::path native = fw::ToPosixPath(folder);
  std::error_code ec;
  if (fs::is_directory(native, ec)) return true;
  fs::create_directories(native, ec);
  std::error_code probe;
  if (fs::is_directory(native, probe)) return true;
  error = AppDataFolderError() +
          GlobalUtil::FormatSystemMessage(static_cast<std::uint32_t>(ec.value()));
  KLOG(Log::kErr, scope, fw::TrimRight(error) << L" Folder: " << fw::ShownPath(folder));
  folder.clear();
  return false;
}

bool kGlobalTempFiles::MakeTempFilePath(std::wstring& path, std::wstring_view extension,
                                        std::chrono::seconds lifetime, std::wstring& error) {
  path.clear();
  error.clear();
  std::wstring folder;
  if (!PrepareTempFolder(folder, error, "kGlobals::MakeTempFilePath")) return false;
  const std::wstring guid = CreateGuidString();
  if (guid.empty()) {
    KLOG(Log::kErr, "kGlobals::MakeTempFilePath", "No GUID for a temporary file name");
    return false;
  }
  path = folder + L"\\tmp!" + FormatTempLifetime(lifetime) + L"!" + guid + L"." +
         std::wstring(extension);
  return true;
}

bool kGlobalTempFiles::MakeNamedTempFilePath(std::wstring_view name, std::wstring_view extension,
                                             std::wstring& path, std::wstring& error) {
  path.clear();
  error.clear();
  std::wstring folder;
  if (!PrepareTempFolder(folder, error, "kGlobals::MakeNamedTempFilePath")) return false;
  path = folder + L"\\tmp_" + std::wstring(name) + L"." + std::wstring(extension);
  const fs::path native = fw::ToPosixPath(path);
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(native, ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (!ec) fs::remove(native, ec);
  std::error_code probe;
  if (!ec && fs::symlink_status(native, probe).type() == fs::file_type::not_found) return true;
  path.clear();
  return false;
}

void kGlobalTempFiles::RemoveExpiredTempFiles() {
  const std::wstring& user = Self().userDataFolder;
  if (user.empty()) return;
  const std::wstring folder = user + L"\\Temp";
  const auto now = fs::file_time_type::clock::now();
  struct Expired {
    std::wstring path;
    bool isFolder;
  };
  std::vector<Expired> expired;
  std::error_code ec;
  for (fs::directory_iterator it(fw::ToPosixPath(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::wstring name = fw::FromPosixPath(it->path().filename());
    if (!IsTempFileName(name)) continue;
    std::error_code timeError;
    const auto written = it->last_write_time(timeError);
    if (timeError || !IsExpired(name, written, now)) continue;
    std::error_code kindError;
    expired.push_back({folder + L"\\" + name, it->is_directory(kindError)});
  }
  for (const auto& entry : expired) {
    if (entry.isFolder) {
      (void)FileUtil::RemoveAll(entry.path);
    } else {
      (void)FileUtil::Remove(entry.path, true);
    }
  }
}

void kGlobalTempFiles::PulseProgress() {
  if (Self().messageDisplay && marqueeDialog && progressCallback) progressCallback();
}

std::wstring kGlobalTempFiles::FormatTempLifetime(std::chrono::seconds lifetime) {
  const std::int64_t seconds = std::max<std::int64_t>(lifetime.count(), 0);
  const std::int64_t days = seconds / kSecondsPerDay;
  const std::int64_t rest = seconds % kSecondsPerDay;
  wchar_t text[32];
  std::swprintf(text, std::size(text), L"%02lld%02d%02d", static_cast<long long>(days),
                static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60));
  return text;
}

std::optional<std::chrono::seconds> kGlobalTempFiles::ParseTempLifetime(std::wstring_view field) {
  if (field.size() < 6 || !AllDigits(field)) return std::nullopt;
  const size_t dayDigits = field.size() - 4;
  const int hours = TwoDigits(field.substr(dayDigits));
  const int minutes = TwoDigits(field.substr(dayDigits + 2));
  if (hours > 23 || minutes > 59) return std::nullopt;
  const std::int64_t partOfDay = hours * 3600 + minutes * 60;
  const std::int64_t maxDays =
      (std::numeric_limits<std::int64_t>::max() - partOfDay) / kSecondsPerDay;
  std::int64_t days = 0;
  for (wchar_t c : field.substr(0, dayDigits)) {
    days = days * 10 + (c - L'0');
    if (days > maxDays) return std::nullopt;
  }
  return std::chrono::seconds(days * kSecondsPerDay + partOfDay);
}

bool kGlobalTempFiles::IsTempFileName(std::wstring_view name) {
  if (name.starts_with(L"tmp_")) return name.find(L'.', 4) != std::wstring_view::npos;
  if (!LifetimeOfName(name)) return false;
  const std::wstring_view rest = name.substr(name.find(L'!', 4) + 1);
  return rest.size() > 36 && IsUpperCaseGuid(rest.substr(0, 36)) && rest[36] == L'.';
}
