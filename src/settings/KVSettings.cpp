// The settings store: profile access on the current profile path, the cache of settings seen
// or written in this run, and the table of length-unit names.
#include "settings/KVSettings.h"

#include <cstring>
#include <mutex>

#include "foundation/Log.h"
#include "fw/core/CNumber.h"
#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"

namespace {

// Characters of the buffer a profile string is read into (values keep 4095).
constexpr std::size_t kReadBufferChars = 4096;
// Default of the presence probe; no setting stores this text.
constexpr std::wstring_view kAbsentProbe = L"%*%";

// Built on the first call, so a store constructed during static initialization already finds a
// working mutex.
std::mutex& InstancesMutex() {
  static std::mutex mutex;
  return mutex;
}

// Live stores in the order they were created.
std::vector<CKVSettings*>& Instances() {
  // The pointers do not own the stores. The list is only touched with InstancesMutex held.
  static std::vector<CKVSettings*> instances;
  return instances;
}

// One unit kind with its spellings, separated by bars and in upper case; InitUnitNames splits
// them.
struct UnitRow {
  int kind;
  std::wstring_view names;
};

// Order matters to the length parser: at equal positions the earlier entry wins.
constexpr UnitRow kUnitRows[] = {
    {4, L"IN|INCH|\""}, {2, L"FT|FOOT|FEET|'"}, {5, L"CM|CENTIMETER"},
    {3, L"M|METER"},    {6, L"PT|PTS|POINT"},
};

void LogWriteFailure(const char* scope, std::wstring_view section, std::wstring_view key) {
  // The error is read first, before the calls that build the message.
  const int err = fw::IniFile::LastError();
  KLOG(Log::kErr, scope,
       "cannot write [" << section << L"] " << key << " to profile \""
                        << fw::ShownPath(fw::Profile::Path())
                        << "\": " << (err != 0 ? std::strerror(err) : "no profile"));
}

}  // namespace

int IniReadInt(std::wstring_view section, std::wstring_view key, int defaultValue) {
  // The profile path is asked for on every call, so a change of the current profile takes effect
  // at once.
  return fw::IniFile::ReadInt(fw::Profile::Path(), section, key, defaultValue);
}

std::wstring IniReadString(std::wstring_view section, std::wstring_view key,
                           std::wstring_view defaultValue) {
  std::wstring value =
      fw::IniFile::ReadString(fw::Profile::Path(), section, key, defaultValue, kReadBufferChars);
  // A missing key and an empty value end alike here. The presence probe relies on it: both come
  // back as the probe text, and so neither is cached.
  return value.empty() ? std::wstring(defaultValue) : value;
}

bool IniWriteInt(std::wstring_view section, std::wstring_view key, int value) {
  // Numbers are stored as decimal text, so -5 is written as "-5".
  return IniWriteString(section, key, std::to_wstring(value));
}

bool IniWriteString(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  const std::wstring path = fw::Profile::Path();
  // Without a profile path nothing is written, and the caller learns it from the result.
  if (path.empty()) return false;
  return fw::IniFile::WriteString(path, section, key, value);
}

int SettingsGetInt(std::wstring_view section, std::wstring_view key, int defaultValue) {
  CKVSettings* settings = CKVSettings::Instance();
  return settings ? settings->GetInt(section, key, defaultValue)
                  : IniReadInt(section, key, defaultValue);
}

std::wstring SettingsGetString(std::wstring_view section, std::wstring_view key,
                               std::wstring_view defaultValue) {
  CKVSettings* settings = CKVSettings::Instance();
  return settings ? settings->GetString(section, key, defaultValue)
                  : IniReadString(section, key, defaultValue);
}

bool SettingsWriteString(std::wstring_view section, std::wstring_view key,
                         std::wstring_view value) {
  CKVSettings* settings = CKVSettings::Instance();
  return settings ? settings->WriteString(section, key, value)
                  : IniWriteString(section, key, value);
}

CKVSettings::CKVSettings() {
  // The names are filled before the store joins the list, so a store found through Instance has
  // its unit table.
  InitUnitNames();
  std::lock_guard lock(InstancesMutex());
  Instances().push_back(this);
}

CKVSettings::~CKVSettings() {
  std::lock_guard lock(InstancesMutex());
  // Erasing by value lets stores go in any order, not just the last created first.
  std::erase(Instances(), this);
}

CKVSettings* CKVSettings::Instance() {
  std::lock_guard lock(InstancesMutex());
  // With stores A and then B alive this gives B; once B is destroyed it gives A again.
  return Instances().empty() ? nullptr : Instances().back();
}

std::wstring CKVSettings::CacheKey(std::wstring_view section, std::wstring_view key) {
  // The separator keeps the two parts distinct: section "ab" with key "c" and section "a" with key
  // "bc" would otherwise share one entry.
  return fw::ToLower(section) + L'\x0001' + fw::ToLower(key);
}

// The cache is asked first. On a miss the profile is read twice, once for the value and once to
// learn whether the key has a text at all.
int CKVSettings::GetInt(std::wstring_view section, std::wstring_view key, int defaultValue) {
  const std::wstring cacheKey = CacheKey(section, key);
  if (auto it = cache_.find(cacheKey); it != cache_.end()) {
    // An entry can be empty after WriteString stored an empty text; it then counts as unset, just
    // as an empty value in the profile does.
    return it->second.empty() ? defaultValue : fw::LeadingIntWrapping(it->second);
  }
  const int value = IniReadInt(section, key, defaultValue);
  // A default is not cached, so two callers asking for the same absent key with defaults 1 and 2
  // each get their own. UpgradeMeasurementSystem also depends on this, as it asks with -1.
  if (IniReadString(section, key, kAbsentProbe) != kAbsentProbe) {
    cache_[cacheKey] = std::to_wstring(value);
  }
  return value;
}

std::wstring CKVSettings::GetString(std::wstring_view section, std::wstring_view key,
                                    std::wstring_view defaultValue) {
  const std::wstring cacheKey = CacheKey(section, key);
  std::wstring text;
  if (auto it = cache_.find(cacheKey); it != cache_.end()) {
    text = it->second;
  } else {
    text = IniReadString(section, key, defaultValue);
    // Only a text that is present in the profile is kept; a default handed back for an absent key
    // is not.
    if (IniReadString(section, key, kAbsentProbe) != kAbsentProbe) cache_[cacheKey] = text;
  }
  // A cached empty text gives way to the default, which matches what an uncached read returns.
  return text.empty() && !defaultValue.empty() ? std::wstring(defaultValue) : text;
}

std::wstring CKVSettings::GetStdString(std::wstring_view section, std::wstring_view key,
                                       std::wstring_view defaultValue) {
  return GetString(section, key, defaultValue);
}

bool CKVSettings::WriteInt(std::wstring_view section, std::wstring_view key, int value) {
  // The profile is written before the cache, so after a failed write the cache still holds the
  // earlier value and later reads do not show one that was never stored.
  if (!IniWriteInt(section, key, value)) {
    LogWriteFailure("CKVSettings::WriteInt", section, key);
    return false;
  }
  cache_[CacheKey(section, key)] = std::to_wstring(value);
  return true;
}

bool CKVSettings::WriteString(std::wstring_view section, std::wstring_view key,
                              std::wstring_view value) {
  // As in WriteInt, a failed write leaves the cache entry as it was.
  if (!IniWriteString(section, key, value)) {
    LogWriteFailure("CKVSettings::WriteString", section, key);
    return false;
  }
  cache_[CacheKey(section, key)] = std::wstring(value);
  return true;
}

// The copy is independent of the store: later writes here do not show in it, and changes to it do
// not come back unless MergeCache is called.
std::shared_ptr<CKVSettings::CacheMap> CKVSettings::CopyCache() const {
  return std::make_shared<CacheMap>(cache_);
}

// Incoming entries win over cached ones, and keys they do not name stay. With a=1, b=2 in the
// cache and b=3, c=4 coming in, the result is a=1, b=3, c=4. The profile itself is not written.
void CKVSettings::MergeCache(const CacheMap& entries) {
  for (const auto& [key, value] : entries) {
    auto it = cache_.find(key);
    if (it == cache_.end() || it->second != value) cache_[key] = value;
  }
}

void CKVSettings::InitUnitNames() {
  // Emptied first, so that a second call does not double the table.
  unitNames_.clear();
  for (const auto& row : kUnitRows) {
    std::wstring_view names = row.names;
    while (true) {
      const auto bar = names.find(L'|');
      // Without a further bar the count is npos, and substr takes the whole rest as the last name.
      // The inch row thus becomes three entries of kind 4, in the order written.
      unitNames_.push_back(
          std::make_shared<kWorldUnit>(std::wstring(names.substr(0, bar)), row.kind));
      if (bar == std::wstring_view::npos) break;
      names.remove_prefix(bar + 1);
    }
  }
  pointNames_ = {L"PT", L"PTS", L"POINT"};
}
