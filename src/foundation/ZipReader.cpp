// The zip archive reader's entry points: handle checks in front of the handle's operations,
// and the safe path of an item under a base folder.
#include "foundation/ZipReader.h"

#include <vector>

#include "foundation/ZipSource.h"

namespace {

// Both separators are accepted in names, but ZipItemPath adds only backslashes.
bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

std::unique_ptr<ZipArchiveHandle> OpenZipArchive(std::wstring_view path,
                                                 std::optional<std::string_view> password,
                                                 const ZipLimits& limits, std::uint32_t* result) {
  // A local code receives the outcome because the caller's result pointer may be null.
  std::uint32_t code = kZipOk;
  auto handle = ZipArchiveHandle::Open(ZipSource::OpenFile(path), password, limits, code);
  if (result) *result = code;
  return handle;
}

std::unique_ptr<ZipArchiveHandle> OpenZipArchiveFromMemory(std::span<const std::uint8_t> bytes,
                                                           std::optional<std::string_view> password,
                                                           const ZipLimits& limits,
                                                           std::uint32_t* result) {
  std::uint32_t code = kZipOk;
  auto handle = ZipArchiveHandle::Open(ZipSource::FromMemory(bytes), password, limits, code);
  if (result) *result = code;
  return handle;
}

std::uint32_t CloseZipArchive(ZipArchiveHandle* handle) {
  // Closing does not destroy the handle object, which still belongs to its unique_ptr.
  return handle ? handle->Close() : kZipBadArgument;
}

std::uint32_t FindZipArchiveItem(ZipArchiveHandle* handle, std::wstring_view name, bool ignoreCase,
                                 std::int32_t& index, ZipArchiveItem* item) {
  return handle ? handle->Find(name, ignoreCase, index, item) : kZipBadArgument;
}

std::uint32_t GetZipArchiveItem(ZipArchiveHandle* handle, std::int32_t index,
                                ZipArchiveItem& item) {
  return handle ? handle->Get(index, item) : kZipBadArgument;
}

std::uint32_t ExtractZipArchiveItem(ZipArchiveHandle* handle, std::int32_t index, void* buffer,
                                    std::size_t size) {
  return handle ? handle->Extract(index, buffer, size) : kZipBadArgument;
}

std::uint32_t ZipItemPath(std::wstring_view baseFolder, std::wstring_view itemName,
                          std::wstring& path) {
  // The explicit length of 2 makes the NUL part of the searched set. Without it the literal would
  // end at the colon.
  if (itemName.empty() || IsSeparator(itemName[0]) ||
      itemName.find_first_of(std::wstring_view(L":\0", 2)) != std::wstring_view::npos) {
    return kZipUnsafeName;
  }
  // The elements are views into itemName, so nothing is copied until the path is joined.
  std::vector<std::wstring_view> elements;
  // The bound includes size(), where substr is still valid and yields an empty element. That
  // happens after a trailing separator, and the empty element is dropped.
  for (std::size_t start = 0; start <= itemName.size();) {
    std::size_t end = start;
    while (end < itemName.size() && !IsSeparator(itemName[end])) ++end;
    const std::wstring_view element = itemName.substr(start, end - start);
    if (element == L"..") return kZipUnsafeName;
    // Dropping empty and "." elements normalises the name: "a/./b//c.txt" under "D:\out" becomes
    // "D:\out\a\b\c.txt".
    if (!element.empty() && element != L".") elements.push_back(element);
    start = end + 1;
  }
  // Names such as "." or "./" leave no element and would otherwise resolve to the base folder
  // itself.
  if (elements.empty()) return kZipUnsafeName;
  std::wstring joined(baseFolder);
  // A base that already ends in a separator gets no second one, and an empty base gives a relative
  // path.
  if (!joined.empty() && !IsSeparator(joined.back())) joined += L'\\';
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) joined += L'\\';
    joined += elements[i];
  }
  // Assigned last, so every refusal above leaves path untouched, and baseFolder or itemName may be
  // views into path itself.
  path = std::move(joined);
  return kZipOk;
}
