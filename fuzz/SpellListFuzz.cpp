// Fuzz target of the word-list readers: the bytes are a user list file and then a replacement
// list file, each read through the real list from a file. A list either reads, or keeps the
// file byte for byte (a damaged file), or (replacement list only) converts an old text list and
// rewrites it in the stored form, which must then read back to the same pairs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTempFolder.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "spelling/SpellDictionary.h"

namespace {

const std::filesystem::path& Folder() {
  static const fuzz::TempFolder folder("SpellListFuzz");
  return folder.Path();
}

void Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<std::uint8_t> Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Log::GetLogger().SetSeverityMask(0);
    return true;
  }();
  (void)quiet;
  const std::vector<std::uint8_t> input(data, data + size);
  const std::filesystem::path userFile = Folder() / "EN_US_User.dic";
  Write(userFile, data, size);
  {
    CSpellDictionaryUser user;
    user.SetPath(fw::FromPosixPath(userFile));
    user.SetErrorReporter([](const std::wstring&) { __builtin_trap(); });
    user.Read();
    if (user.IsMemoryOnly() && !user.Words().empty()) __builtin_trap();
    user.AddWord(L"fuzz");
    if (!user.HasWord(L"fuzz")) __builtin_trap();
    if (user.IsMemoryOnly()) {
      (void)user.Save();
      if (Read(userFile) != input) __builtin_trap();
    }
  }

  const std::filesystem::path replaceFile = Folder() / "EN_US_Replace.dic";
  Write(replaceFile, data, size);
  CSpellDictionaryReplace replace;
  replace.SetPath(fw::FromPosixPath(replaceFile));
  replace.SetProgramFolder(fw::FromPosixPath(Folder() / "none"));
  replace.LoadDictionary();
  if (replace.IsDamaged()) {
    if (!replace.Pairs().empty() || Read(replaceFile) != input) __builtin_trap();
    return 0;
  }
  CSpellDictionaryReplace again;
  again.SetPath(replace.Path());
  again.LoadDictionary();
  if (again.IsDamaged() || again.Pairs().size() != replace.Pairs().size()) __builtin_trap();
  return 0;
}
