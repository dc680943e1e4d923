// Fuzz target of the spell options reader: the bytes are the options file, read through
// CSpellOptions::LoadOptions from a file, once with the language set (its text is skipped) and
// once without. The result must be one of the three answers and the file is always rewritten
// whole, so reading it back must answer 0.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTempFolder.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "spelling/SpellOptions.h"

namespace {

const std::filesystem::path& Folder() {
  static const fuzz::TempFolder folder("SpellOptionsFuzz");
  return folder.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Log::GetLogger().SetSeverityMask(0);
    return true;
  }();
  (void)quiet;
  const std::filesystem::path file = Folder() / "SpellCheckOptions.cfg";
  for (const wchar_t* language : {L"EN_US", L""}) {
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CSpellOptions options;
    options.programFolder = fw::FromPosixPath(Folder());
    options.userFolder = options.programFolder;
    options.optionsFilePath = fw::FromPosixPath(file);
    options.SetLanguage(language);
    const int result = options.LoadOptions(L"");
    if (result != CSpellOptions::kRead && result != CSpellOptions::kFileError) __builtin_trap();
    if (options.GetLanguage().empty()) __builtin_trap();
    CSpellOptions again;
    again.optionsFilePath = options.optionsFilePath;
    if (again.LoadOptions(L"") != CSpellOptions::kRead) __builtin_trap();
    if (again.GetLanguage() != options.GetLanguage()) __builtin_trap();
  }
  return 0;
}
