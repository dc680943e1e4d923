// The pictures a clipboard offers a paste: image file bytes in the formats other programs put
// there (PNG, JPEG, BMP), the program's own packed bitmap, or a list of local files.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "model/cmd/EditorServices.h"

struct ClipboardPictures {
  enum class Kind { kNone, kImageBytes, kPackedDib, kFiles };

  // Image formats in the order they are preferred; the last is the packed bitmap.
  static constexpr std::array<const wchar_t*, 4> kImageFormats = {
      L"image/png", L"image/jpeg", L"image/bmp", EditorServices::kDibFormat};
  // A list of files (RFC 2483), as file managers put it.
  static constexpr const wchar_t* kUriListFormat = L"text/uri-list";

  Kind kind = Kind::kNone;
  // The format the picture was taken from.
  std::wstring format;
  // Image file bytes (kImageBytes) or a packed bitmap (kPackedDib).
  GlobalBlock bytes;
  // The local files of the list (kFiles), in its order, as stored paths; not yet checked to be
  // images.
  std::vector<std::wstring> files;

  [[nodiscard]] bool Empty() const { return kind == Kind::kNone; }
  // Whether a paste would find a picture: image data, or a listed file whose name is an image's
  // (the files themselves are read only by the paste). For command states.
  [[nodiscard]] bool MayPaste() const;

  // The first image format with bytes; else the local files of a file list; else nothing.
  [[nodiscard]] static ClipboardPictures Find(const std::vector<ClipboardItem>& items);
  // The local paths of a file list: lines of file URIs whose host is empty or "localhost",
  // percent-decoded; comment lines, other schemes, other hosts, control characters and paths
  // holding a NUL are left out (each logged).
  [[nodiscard]] static std::vector<std::wstring> LocalFiles(std::span<const std::uint8_t> list);
  // Whether a file's name ends in an image type's extension: a cheap test for command states.
  [[nodiscard]] static bool HasImageExtension(const std::wstring& path);
};
