// Fill profiles read from a profile folder.
#include "model/xml/FillProfile.h"

#include <filesystem>
#include <string>

#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/style/StyleFill.h"
#include "model/xml/StyleFillDocument.h"

// Checks a profile name, loads the file it names and accepts it only if a fill can be read from
// it. A name such as "a..b" is refused too, as two dots anywhere are enough.
bool IsBareFileName(std::wstring_view name) {
  if (name.empty() || name == L"." || name.find(L"..") != std::wstring_view::npos) return false;
  return name.find_first_of(L"\\/:") == std::wstring_view::npos &&
         name.find(L'\0') == std::wstring_view::npos;
}

bool LoadFillProfile(std::wstring_view folder, std::wstring_view name, fw::XmlDocument& document,
                     const char* scope) {
  if (!IsBareFileName(name)) {
    KLOG(Log::kWrn, scope, "fill profile name refused: " << fw::WideToUtf8(name));
    return false;
  }
  const std::wstring path = std::wstring(folder) + L"\\" + std::wstring(name) + L".xml";
  std::filesystem::path base = fw::ToPosixPath(folder).lexically_normal();
  // A folder ending in a separator normalises to a path with an empty last part; dropping that
  // makes it comparable with the file's parent.
  if (!base.has_filename()) base = base.parent_path();
  const std::filesystem::path file = fw::ToPosixPath(path).lexically_normal();
  if (file.parent_path() != base) {
    KLOG(Log::kWrn, scope, "fill profile outside its folder refused: " << fw::WideToUtf8(name));
    return false;
  }
  if (!document.Load(path)) {
    KLOG(Log::kWrn, scope, "fill profile does not load: " << fw::WideToUtf8(name));
    return false;
  }
  // The probe is thrown away; the caller gets the document, which stays loaded even when this last
  // test fails.
  ksFill probe;
  if (!ReadStyleFillDocument(probe, document)) {
    KLOG(Log::kWrn, scope, "fill profile holds no fill: " << fw::WideToUtf8(name));
    return false;
  }
  return true;
}
