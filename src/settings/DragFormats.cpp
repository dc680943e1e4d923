/*
 * Builds the MIME type names of drags from the third registered clipboard format name, less its
 * "_Cmd" ending; without globals, or when the name is not longer than that ending or lacks it, a
 * built-in prefix serves.
 */
#include "settings/DragFormats.h"

#include "settings/Globals.h"

namespace drag_formats {
namespace {

std::wstring Prefix() {
  const kGlobals* globals = kGlobalOptions::Current();
  const std::wstring command = globals != nullptr ? globals->clipboardFormats[2] : std::wstring();
  const std::wstring suffix = L"_Cmd";
  if (command.size() > suffix.size() &&
      command.compare(command.size() - suffix.size(), suffix.size(), suffix) == 0)
    return command.substr(0, command.size() - suffix.size());
  return L"Pyrelta";
}

}  // namespace

std::wstring Command() { return L"application/x-" + Prefix() + L"_Cmd"; }

std::wstring SymbolDrag() { return L"application/x-" + Prefix() + L"_SymbolDrag"; }

}  // namespace drag_formats
