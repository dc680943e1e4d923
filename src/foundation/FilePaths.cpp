// Path texts taken apart and joined, user-typed names cleaned and checked, extensions classified.
// Text only, except AddBackslashToFolder, which asks the file system whether the path is a folder.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "foundation/FileUtil.h"
#include "fw/core/Text.h"

namespace FileUtil {
namespace {

// Measures the root of a path first, then scans back from the end for separators without entering
// that root; the parent, name, stem and extension queries rest on this pair of steps. They work on
// views into the caller's text and copy into a string on return. The name checks instead erase
// forbidden characters from a string, trim it and then refuse what is empty or reserved. Whether
// the caller's name changes on a refusal differs between them, so look at that before swapping one
// for another.
bool IsSep(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// Length of the root name: "C:", a device prefix ("\\?", "\\.", "\??") or a server ("\\server").
size_t RootNameLength(std::wstring_view p) {
  // The result is a count of characters without the separator that follows: "C:\a" gives 2,
  // "\\?\C:\a" gives 3 and "\\server\share" gives 8. A path such as "\dir" has no root name and
  // gives 0.
  if (p.size() < 2) return 0;
  if (IsAsciiLetter(p[0]) && p[1] == L':') return 2;
  if (!IsSep(p[0])) return 0;
  if (p.size() >= 4 && IsSep(p[3]) && (p.size() == 4 || !IsSep(p[4])) &&
      ((IsSep(p[1]) && (p[2] == L'?' || p[2] == L'.')) || (p[1] == L'?' && p[2] == L'?'))) {
    return 3;
  }
  if (p.size() >= 3 && IsSep(p[1]) && !IsSep(p[2])) {
    size_t end = 3;
    while (end < p.size() && !IsSep(p[end])) ++end;
    return end;
  }
  return 0;
}

// Start of the relative part: after the root name and the separators that follow it.
size_t RelativeStart(std::wstring_view p) {
  // For "C:\dir\a.txt" this is 3. For "\\server\share\f" it is 9, so the share counts as the first
  // element of the relative part.
  size_t i = RootNameLength(p);
  while (i < p.size() && IsSep(p[i])) ++i;
  return i;
}

std::wstring_view FileNameView(std::wstring_view p) {
  const size_t rel = RelativeStart(p);
  // A path that ends in a separator has an empty name, because the scan stops at once. Stopping at
  // the relative start keeps "C:" or a server name from being returned as a file name.
  size_t start = p.size();
  while (start > rel && !IsSep(p[start - 1])) --start;
  return p.substr(start);
}

// Offset of the extension inside a file name cut at its first colon; name.size() when none.
size_t ExtensionStart(std::wstring_view name) {
  const size_t n = name.size();
  if (n <= 1) return n;
  if (name[n - 1] == L'.') return (n == 2 && name[0] == L'.') ? n : n - 1;
  // The loop runs from the second last character down to index 1. Index 0 is left out, so
  // ".profile" has no extension, while "a.tar.gz" stops at index 5 and yields ".gz". A name that
  // ends in a dot was answered above with the dot alone.
  for (size_t i = n - 1; i-- > 1;) {
    if (name[i] == L'.') return i;
  }
  return n;
}

std::wstring_view NameBeforeStream(std::wstring_view path) {
  std::wstring_view name = FileNameView(path);
  // Without a colon find returns npos, which min turns into the full length. A drive colon is not
  // met here because FileNameView already left the root out.
  return name.substr(0, std::min(name.find(L':'), name.size()));
}

void EraseChars(std::wstring& text, std::wstring_view chars) {
  std::erase_if(text, [chars](wchar_t c) { return chars.find(c) != std::wstring_view::npos; });
}

bool IsReservedDeviceName(std::wstring_view cleaned) {
  // Cutting at the first dot and trimming again catches "con .txt" and "CON.tar.gz", which both
  // reduce to "CON".
  const std::wstring base = fw::ToUpper(fw::TrimRight(cleaned.substr(0, cleaned.find(L'.'))));
  static constexpr std::array<std::wstring_view, 4> kPlain = {L"CON", L"PRN", L"AUX", L"NUL"};
  if (std::find(kPlain.begin(), kPlain.end(), base) != kPlain.end()) return true;
  return base.size() == 4 && (base.starts_with(L"COM") || base.starts_with(L"LPT")) &&
         base[3] >= L'1' && base[3] <= L'9';
}

bool HasControlCharacter(std::wstring_view text) {
  return std::any_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; });
}

}  // namespace

std::wstring GetParentPath(std::wstring_view path) {
  const size_t rel = RelativeStart(path);
  // The first loop drops the file name, the second the separators before it. "C:\a\b" shrinks to
  // "C:\a\" and then "C:\a", while "C:\a" stops at the relative start and keeps "C:\".
  size_t end = path.size();
  while (end > rel && !IsSep(path[end - 1])) --end;
  while (end > rel && IsSep(path[end - 1])) --end;
  std::wstring parent(path.substr(0, end));
  std::replace(parent.begin(), parent.end(), L'/', L'\\');
  return parent;
}

std::wstring GetFileName(std::wstring_view path) { return std::wstring(FileNameView(path)); }

std::wstring GetStem(std::wstring_view path) {
  const std::wstring_view name = NameBeforeStream(path);
  return std::wstring(name.substr(0, ExtensionStart(name)));
}

std::wstring GetExtension(std::wstring_view path, bool withoutDot) {
  const std::wstring_view name = NameBeforeStream(path);
  std::wstring_view ext = name.substr(ExtensionStart(name));
  if (withoutDot && !ext.empty()) ext.remove_prefix(1);
  return std::wstring(ext);
}

std::wstring ReplaceExtension(std::wstring_view path, std::wstring_view extension) {
  const std::wstring_view name = FileNameView(path);
  std::size_t end = path.size();
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring_view::npos && name != L"." && name != L"..") {
    // The dot's offset counts from the start of the name, so it is moved to the path: "C:\d\a.txt"
    // has 10 characters, a name of 5 and the dot at 1, giving 6. Here a leading dot counts as
    // well, unlike in ExtensionStart.
    end = path.size() - name.size() + dot;
  }
  std::wstring result(path.substr(0, end));
  result += extension;
  return result;
}

std::wstring Combine(std::wstring_view base, std::wstring_view more) {
  // Four outcomes, with base "C:\a": "D:\x" replaces it, "D:x" replaces it because the roots
  // differ, "\x" keeps just the root and gives "C:\x", and "C:x" or "x" is appended to give
  // "C:\a\x". Roots are compared with regard to case.
  const size_t moreRoot = RootNameLength(more);
  const bool moreHasRootDir = moreRoot < more.size() && IsSep(more[moreRoot]);
  if (moreRoot > 0 && moreHasRootDir) return std::wstring(more);
  const size_t baseRoot = RootNameLength(base);
  if (moreRoot > 0 && more.substr(0, moreRoot) != base.substr(0, baseRoot)) {
    return std::wstring(more);
  }
  std::wstring result;
  if (moreHasRootDir) {
    result = base.substr(0, baseRoot);
  } else {
    result = base;
    // "C:" joined with "x" stays "C:x", which is relative to the drive's current folder; a
    // backslash would turn it into a path from the drive's root.
    const bool driveOnly = baseRoot == 2 && base.size() == 2;
    if (!base.empty() && !IsSep(base.back()) && !driveOnly) result += L'\\';
  }
  result += more.substr(moreRoot);
  return result;
}

// The shell's rule: cut at the last backslash, keeping "C:\" and one or two leading backslashes.
std::wstring RemoveFileSpec(std::wstring_view path) {
  if (path.empty()) return {};
  size_t cut = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == L'\\') {
      cut = i;
    } else if (path[i] == L':') {
      // Stepping over the backslash after the colon puts the cut behind it, so "C:\f" is cut at 3
      // and keeps "C:\", while "C:f" is cut at 2. A forward slash is not a separator in this
      // function.
      if (i + 1 < path.size() && path[i + 1] == L'\\') ++i;
      cut = i + 1;
    }
  }
  if (cut >= path.size()) return std::wstring(path);
  const bool leadingBackslash = path[cut] == L'\\' && (cut == 0 || (cut == 1 && path[0] == L'\\'));
  if (leadingBackslash) {
    return cut + 1 < path.size() ? std::wstring(path.substr(0, cut + 1)) : std::wstring(path);
  }
  return std::wstring(path.substr(0, cut));
}

std::wstring AddBackslashToFolder(std::wstring_view path) {
  std::wstring result(path);
  // IsDir answers false for an empty path, so back() is not reached on an empty string; keep the
  // tests in this order.
  if (!IsDir(path) || IsSep(result.back())) return result;
  result += L'\\';
  return result;
}

bool IsValidFileName(std::wstring& name) {
  // The work is done on a copy, so a refused name reaches the caller unchanged.
  std::wstring cleaned = name;
  EraseChars(cleaned, L"<>:\"/\\|?*");
  cleaned = fw::Trim(cleaned);
  if (cleaned.empty() || HasControlCharacter(cleaned)) return false;
  if (cleaned.back() == L'.' || cleaned.back() == L' ') return false;
  if (IsReservedDeviceName(cleaned)) return false;
  name = std::move(cleaned);
  return true;
}

bool IsPlainFileName(std::wstring_view name) {
  std::wstring checked(name);
  return IsValidFileName(checked) && checked == name;
}

bool IsValidItemName(std::wstring& name) {
  // This erasure acts on the caller's string before the check, so the name may be shortened even
  // when the result is false.
  EraseChars(name, L"=;~\r\n");
  return IsValidFileName(name);
}

bool MakeValidFileName(std::wstring& name) {
  EraseChars(name, L"=;~\r\n");
  EraseChars(name, L"\"<>:/\\|?*");
  name = fw::Trim(name);
  if (name.empty()) return false;
  const std::wstring head = fw::ToUpper(name.substr(0, 3));
  const std::size_t lastDot = name.rfind(L'.');
  static constexpr std::array<std::wstring_view, 4> kPlain = {L"CON", L"PRN", L"AUX", L"NUL"};
  if (std::find(kPlain.begin(), kPlain.end(), head) != kPlain.end() &&
      (name.size() == 3 || lastDot == 3))
    return false;
  // The size test must come before name[3] is read. "COM1" and "COM1.txt" are refused, while
  // "COM10" has neither size 4 nor a dot at index 4 and passes.
  if ((head == L"LPT" || head == L"COM") && name.size() > 3 && name[3] >= L'1' && name[3] <= L'9' &&
      (name.size() == 4 || lastDot == 4))
    return false;
  return true;
}

bool IsExtensionInList(std::wstring_view extension, const std::vector<std::wstring>& list) {
  std::wstring dotted(extension);
  // The extension may come with or without its dot, but the list entries need theirs: "pdf" is
  // compared as ".pdf".
  if (dotted.empty() || dotted.front() != L'.') dotted.insert(dotted.begin(), L'.');
  return std::any_of(list.begin(), list.end(), [&dotted](const std::wstring& entry) {
    return fw::EqualsNoCase(dotted, entry);
  });
}

int GetMediaType(std::wstring_view path) {
  if (path.empty()) return kMediaOther;
  const std::wstring ext = fw::ToLower(GetExtension(path));
  static constexpr std::array<std::wstring_view, 7> kVideo = {L".avi",  L".mkv", L".mov", L".mp4",
                                                              L".mpeg", L".mpg", L".wmv"};
  static constexpr std::array<std::wstring_view, 5> kAudio = {L".m4a", L".mp3", L".ogg", L".wav",
                                                              L".wma"};
  if (std::find(kVideo.begin(), kVideo.end(), ext) != kVideo.end()) return kMediaVideo;
  if (std::find(kAudio.begin(), kAudio.end(), ext) != kAudio.end()) return kMediaAudio;
  if (ext == L".pdf") return kMediaPdf;
  return kMediaOther;
}

}  // namespace FileUtil
