// Fuzz target of the INI profile reader behind the profile, the secrets file, the recent lists
// and the generator's job files. The first byte chooses whose names are looked up (with the
// section and key names the input's own lines give); the rest is the file, read from memory.
// Every name is read as text (cut to a short and a long buffer) and as a number, then set in
// the bytes in memory: a value set must read back as set, and every other key as before (for
// names of printable ASCII, which every encoding of the file holds).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MemoryFile.h"
#include "fw/core/IniFile.h"
#include "fw/core/Text.h"

namespace {

using Name = std::pair<std::wstring, std::wstring>;

// The names each kind of file is read by.
const std::vector<Name>& NamesOf(std::uint8_t mode) {
  static const std::vector<Name> kNames[] = {
      // The profile.
      {{L"Explorer", L"ExplorerNoSsl"},
       {L"Explorer", L"ExplorerCacheFolder"},
       {L"Settings", L"Locale"},
       {L"Options", L"AutoSave"}},
      // The secrets file.
      {{L"Explorer", L"FtpPassword"}, {L"Explorer", L"FtpUrl"}, {L"Secrets", L"Password"}},
      // The recent lists.
      {{L"RecentFiles", L"File1"}, {L"RecentFiles", L"File2"}, {L"RecentFolders", L"Folder1"}},
      // Job files.
      {{L"HostApp", L"DKVFileName"},
       {L"HostApp", L"StringFile"},
       {L"FormText", L"ItemCount"},
       {L"FormItem1", L"Name"},
       {L"FormItem1", L"LinkReferenceCount"},
       {L"Photo1", L"MetaItem1"},
       {L"Logo", L"path"}},
  };
  return kNames[mode % 4];
}

// Section and key names of the text's lines, as a reader of the file would take them.
std::vector<Name> NamesIn(std::wstring_view text) {
  std::vector<Name> names;
  std::wstring section;
  std::size_t start = 0;
  while (start < text.size() && names.size() < 24) {
    std::size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring_view::npos) end = text.size();
    const std::wstring line = fw::Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.size() >= 2 && line.front() == L'[') {
      const std::size_t close = line.find(L']');
      section = line.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
    } else if (const std::size_t eq = line.find(L'='); eq != std::wstring::npos) {
      names.emplace_back(section, line.substr(0, eq));
    }
  }
  return names;
}

bool IsPlainAscii(std::wstring_view text) {
  for (const wchar_t c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<Name> names = NamesOf(data[0]);
  for (Name& name : NamesIn(fw::Utf8ToWide(bytes))) names.push_back(std::move(name));

  std::vector<std::optional<std::wstring>> before;
  {
    const fuzz::MemoryFile file(data + 1, size - 1);
    const std::wstring path = file.Path();
    for (const Name& name : names) {
      before.push_back(fw::IniFile::Find(path, name.first, name.second));
      const std::wstring shortText =
          fw::IniFile::ReadString(path, name.first, name.second, L"default", 4);
      const std::wstring longText =
          fw::IniFile::ReadString(path, name.first, name.second, L"default", 4096);
      if (shortText.size() > 3 || longText.compare(0, shortText.size(), shortText) != 0) {
        std::abort();
      }
      (void)fw::IniFile::ReadInt(path, name.first, name.second, -1);
    }
  }

  // Setting one name in memory changes that name alone. Names are written in the file's own
  // encoding, so the name set is one every encoding holds.
  const Name& edited = names[data[0] % names.size()];
  if (!IsPlainAscii(edited.first) || !IsPlainAscii(edited.second)) return 0;
  std::string edit = bytes;
  if (!fw::IniFile::EditText(edit, edited.first, edited.second, L"set value")) return 0;
  const fuzz::MemoryFile file(reinterpret_cast<const std::uint8_t*>(edit.data()), edit.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::optional<std::wstring> after =
        fw::IniFile::Find(file.Path(), names[i].first, names[i].second);
    const bool same = fw::EqualsNoCase(fw::Trim(names[i].first), fw::Trim(edited.first)) &&
                      fw::EqualsNoCase(fw::Trim(names[i].second), fw::Trim(edited.second));
    if (same ? after != L"set value" : after != before[i]) std::abort();
  }
  return 0;
}
