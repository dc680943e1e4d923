// Fuzz target of a pasted file list (text/uri-list): every path it gives is absolute, holds no
// NUL and comes from a line of its own; the same bytes under each image format and the file list
// choose a picture source without reading past them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/coll/ClipboardPictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const GlobalBlock bytes(data, data + size);
  const std::vector<std::wstring> files = ClipboardPictures::LocalFiles(bytes);
  std::size_t lines = 1;
  for (const std::uint8_t byte : bytes) lines += byte == '\n' ? 1 : 0;
  if (files.size() > lines) __builtin_trap();
  for (const std::wstring& path : files) {
    if (path.empty() || path.front() != L'/' || path.find(L'\0') != std::wstring::npos)
      __builtin_trap();
  }
  std::vector<ClipboardItem> items;
  for (const wchar_t* format : ClipboardPictures::kImageFormats) items.push_back({format, bytes});
  items.push_back({ClipboardPictures::kUriListFormat, bytes});
  const ClipboardPictures found = ClipboardPictures::Find(items);
  if (!bytes.empty() && found.kind != ClipboardPictures::Kind::kImageBytes) __builtin_trap();
  items.erase(items.begin(), items.begin() + ClipboardPictures::kImageFormats.size());
  const ClipboardPictures list = ClipboardPictures::Find(items);
  if (list.files != files) __builtin_trap();
  static_cast<void>(list.MayPaste());
  return 0;
}
