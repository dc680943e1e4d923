/*
 * Resolves the library's functions by name at run time and turns the texts they hand back into
 * wide strings. Plotvane() fills one shared record, and both TakePlotvaneText overloads release
 * through the free function of that record that matches their text type.
 */
#include "app/PlotvaneEntries.h"

#include <dlfcn.h>

#include <string_view>

#include "fw/core/Text.h"

namespace app {

namespace {

template <typename Function>
Function Find(const char* name) {
  // The cast trusts the caller's type: nothing checks that it matches the exported function's
  // signature.
  return reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, name));
}

}  // namespace

const PlotvaneEntries& Plotvane() {
  // The initializer runs once, even when several threads make the first call together; later calls
  // reuse its result.
  static const PlotvaneEntries entries = [] {
    PlotvaneEntries found;
    found.initialize = Find<decltype(found.initialize)>("initializePlotvane");
    found.finalize = Find<decltype(found.finalize)>("finalizePlotvane");
    found.freeText = Find<decltype(found.freeText)>("plotvaneFreeString");
    found.convertSingle = Find<decltype(found.convertSingle)>("convertSingleDiagram");
    found.convertSingleUtf8 = Find<decltype(found.convertSingleUtf8)>("convertSingleDiagramUtf8");
    found.freeUtf8 = Find<decltype(found.freeUtf8)>("plotvaneFreeUtf8String");
    found.convertLegacy = Find<decltype(found.convertLegacy)>("convertLegacyDiagram");
    return found;
  }();
  return entries;
}

std::wstring TakePlotvaneText(const PlotvaneEntries& plotvane, char16_t* text) {
  if (text == nullptr) return {};
  // Converted before the release, since the view points into the library's buffer.
  std::wstring wide = fw::Utf16ToWide(std::u16string_view(text));
  if (plotvane.freeText != nullptr) plotvane.freeText(text);
  return wide;
}

std::wstring TakePlotvaneText(const PlotvaneEntries& plotvane, char* text) {
  if (text == nullptr) return {};
  std::wstring wide = fw::Utf8ToWide(std::string_view(text));
  if (plotvane.freeUtf8 != nullptr) plotvane.freeUtf8(text);
  return wide;
}

}  // namespace app
