// The picture a paste takes from the clipboard's formats, and the local files of a file list.
#include "model/coll/ClipboardPictures.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/ISImageEx.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"

namespace {

// Picks what a paste can use from a set of clipboard items. Find tries the image formats in order
// of preference and falls back to the file list, which LocalFiles splits into lines. LocalPathOf
// checks each remaining line as a URI and PercentDecoded turns its path into bytes; a line that
// fails either step is logged and skipped without ending the list. MayPaste judges the result by
// its kind and file names alone.
constexpr char kScope[] = "ClipboardPictures";

// The answer points into items, so it holds only while that vector is left unchanged.
const ClipboardItem* Item(const std::vector<ClipboardItem>& items, std::wstring_view format) {
  const auto it = std::find_if(items.begin(), items.end(), [format](const ClipboardItem& item) {
    return item.format == format;
  });
  return it != items.end() ? &*it : nullptr;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only text is lowered, so prefix has to be given in lower case. The cast keeps bytes above
    // 0x7F from reaching tolower as negative values, which is undefined.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of a percent-encoded text; nothing for a broken escape or an encoded NUL.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      bytes += text[i];
      continue;
    }
    // An escape needs two more characters: for "%4" i + 2 equals the size 2 and the text is
    // refused, while "%20" just fits.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    // "%2F" gives 2 * 16 + 15 = 47, the slash.
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return bytes;
}

// The line as the log shows it: control characters as '?'.
std::string Printable(std::string_view line) {
  std::string text(line);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

// The file-system path of one file URI ("file:///p", "file://localhost/p", "file:/p"); nothing
// for other schemes, other hosts or a broken path.
std::optional<std::string> LocalPathOf(std::string_view uri) {
  if (!StartsWithNoCase(uri, "file:")) return std::nullopt;
  std::string_view rest = uri.substr(5);
  // A query or fragment is no part of the path (a '#' or '?' in a name comes encoded).
  rest = rest.substr(0, std::min(rest.find('?'), rest.find('#')));
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    // The length test keeps out longer hosts that only begin with the word, such as "localhost2".
    if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost")))
      return std::nullopt;
    // The slash itself stays, since it is the root of the absolute path.
    rest.remove_prefix(slash);
  }
  if (!rest.starts_with('/')) return std::nullopt;
  // A URI holds no control characters of its own (they come encoded).
  if (std::any_of(rest.begin(), rest.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return std::nullopt;
  // Decoding comes last, so an encoded '?' or '#' in a file name is not mistaken for the start of
  // a query or fragment.
  return PercentDecoded(rest);
}

}  // namespace

ClipboardPictures ClipboardPictures::Find(const std::vector<ClipboardItem>& items) {
  ClipboardPictures found;
  for (const wchar_t* format : kImageFormats) {
    const ClipboardItem* item = Item(items, format);
    // An item without data counts as absent, so a less preferred format can still supply the
    // picture.
    if (item == nullptr || item->data.empty()) continue;
    found.kind = std::wstring_view(format) == EditorServices::kDibFormat ? Kind::kPackedDib
                                                                         : Kind::kImageBytes;
    found.format = format;
    found.bytes = item->data;
    return found;
  }
  if (const ClipboardItem* list = Item(items, kUriListFormat)) {
    found.files = LocalFiles(list->data);
    // With no usable file the kind stays kNone and the format empty, so Empty() is true.
    if (!found.files.empty()) {
      found.kind = Kind::kFiles;
      found.format = kUriListFormat;
    }
  }
  return found;
}

std::vector<std::wstring> ClipboardPictures::LocalFiles(std::span<const std::uint8_t> list) {
  std::vector<std::wstring> files;
  const std::string_view text(reinterpret_cast<const char*>(list.data()), list.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // After a last line without a line feed, at becomes one more than the size, which ends the
    // loop.
    at = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // Blank and comment lines are dropped without a log entry.
    if (line.empty() || line.front() == '#') continue;
    const std::optional<std::string> path = LocalPathOf(line);
    if (!path) {
      KLOG(Log::kWrn, kScope, "Pasted file list: not a local file, skipped: " << Printable(line));
      continue;
    }
    files.push_back(fw::FromPosixPath(std::filesystem::path(*path)));
  }
  return files;
}

bool ClipboardPictures::MayPaste() const {
  if (kind != Kind::kFiles) return !Empty();
  // One image name is enough; the other files in the list may be of any type.
  return std::any_of(files.begin(), files.end(), &HasImageExtension);
}

bool ClipboardPictures::HasImageExtension(const std::wstring& path) {
  return CISImageEx::GetFileTypeFromExtension(path) != CISImageEx::kKindNone;
}
