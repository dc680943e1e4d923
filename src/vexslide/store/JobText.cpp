// Profile reads, plain text replacement, record splitting, the folder and base name of a
// stored-form path and the template name check.
#include "vexslide/store/JobText.h"

#include "fw/core/IniFile.h"
#include "fw/core/Text.h"

namespace vex {

namespace {

constexpr std::size_t kProfileBufferChars = 32768;

// The position of the last separator of either kind; npos without one. Stored paths may mix
// them, and the file system takes both.
std::size_t LastSeparator(std::wstring_view path) { return path.find_last_of(L"\\/"); }

}  // namespace

std::wstring ReadIniString(std::wstring_view section, std::wstring_view key,
                           std::wstring_view defaultValue, std::wstring_view file) {
  return fw::IniFile::ReadString(file, section, key, defaultValue, kProfileBufferChars);
}

bool HasIniSection(std::wstring_view section, std::wstring_view file) {
  return fw::IniFile::HasSection(file, section);
}

bool HasIniKey(std::wstring_view section, std::wstring_view key, std::wstring_view file) {
  return fw::IniFile::Find(file, section, key).has_value();
}

std::wstring ReplaceText(std::wstring_view text, std::wstring_view find,
                         std::wstring_view replacement) {
  return fw::ReplaceAll(std::wstring(text), find, replacement);
}

std::vector<std::wstring> SplitFields(std::wstring_view text, std::wstring_view delimiter) {
  std::vector<std::wstring> fields;
  if (delimiter.empty()) {
    if (!text.empty()) fields.emplace_back(text);
    return fields;
  }
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(delimiter, start);
    if (end == std::wstring_view::npos) {
      fields.emplace_back(text.substr(start));
      break;
    }
    fields.emplace_back(text.substr(start, end - start));
    start = end + delimiter.size();
  }
  return fields;
}

std::wstring GetFolderFromPath(std::wstring_view path) {
  const std::size_t separator = LastSeparator(path);
  if (separator == std::wstring_view::npos) return {};
  return std::wstring(path.substr(0, separator + 1));
}

std::wstring GetFileName(std::wstring_view path) {
  const std::size_t separator = LastSeparator(path);
  return std::wstring(separator == std::wstring_view::npos ? path : path.substr(separator + 1));
}

std::wstring GetBaseFileName(std::wstring_view path) {
  const std::wstring name = GetFileName(path);
  return name.substr(0, name.rfind(L'.'));
}

bool IsPlainTemplateName(std::wstring_view entry) {
  if (entry.find_first_of(L"\\/:") != std::wstring_view::npos) return false;
  return entry != L".." && entry != L".";
}

}  // namespace vex
