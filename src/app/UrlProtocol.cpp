// URL protocols: scheme search, cleansing, percent-decoding, password masking, name cleaning.
#include "app/UrlProtocol.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "cloud/OptionMask.h"
#include "foundation/FileUtil.h"
#include "fw/core/Text.h"

namespace {

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

bool IsPercentCode(std::wstring_view text, std::size_t i) {
  return i + 2 < text.size() && text[i] == L'%' && HexValue(text[i + 1]) >= 0 &&
         HexValue(text[i + 2]) >= 0;
}

std::wstring DecodeBytes(const std::string& bytes) {
  if (auto strict = fw::Utf8ToWideStrict(bytes)) return *strict;
  return fw::Cp1252ToWide(bytes);
}

void ReplaceAll(std::wstring& text, std::wstring_view what, std::wstring_view with) {
  for (std::size_t at = text.find(what); at != std::wstring::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

}  // namespace

const std::vector<std::wstring>& UrlProtocol::Schemes() {
  static const std::vector<std::wstring> schemes = {
      L"dravelindesktop://", L"kolve://",   L"gth://",   L"kvdraw://",
      L"embrix://",          L"visquel://", L"ostrel://"};
  return schemes;
}

std::optional<UrlProtocol::Found> UrlProtocol::FindScheme(std::wstring_view commandLine) {
  for (const std::wstring& scheme : Schemes()) {
    const std::size_t at = commandLine.find(scheme);
    if (at != std::wstring_view::npos) return Found{scheme, at};
  }
  return std::nullopt;
}

bool UrlProtocol::StartsWithScheme(std::wstring_view argument) {
  return std::any_of(Schemes().begin(), Schemes().end(), [argument](const std::wstring& scheme) {
    return argument.rfind(scheme, 0) == 0;
  });
}

std::wstring UrlProtocol::Cleanse(std::wstring_view commandLine, const Found& found,
                                  std::wstring& firstArg, Codes codes) {
  const std::size_t start = found.position + found.scheme.size() + 1;
  std::wstring text(start < commandLine.size() ? commandLine.substr(start) : std::wstring_view());
  const std::size_t dashes = text.find(L"--");
  if (dashes != std::wstring::npos && dashes > 0) text.erase(0, dashes);
  const std::size_t blank = text.find(L' ');
  if (blank != std::wstring::npos) firstArg = text.substr(0, blank + 1);
  if (codes == Codes::kEncoded) text = PercentDecode(text);
  ReplaceAll(text, L"\"\"", L"");
  text = fw::Trim(text);
  text.erase(0, std::min(text.find_first_not_of(L'"'), text.size()));
  while (!text.empty() && text.back() == L'"') text.pop_back();
  text = fw::Trim(text);
  if (!text.empty() && text.back() != L'"') text += L'"';
  return text;
}

std::wstring UrlProtocol::PercentDecode(std::wstring_view text) {
  std::wstring out;
  std::string bytes;
  for (std::size_t i = 0; i < text.size();) {
    if (IsPercentCode(text, i)) {
      bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 3;
      continue;
    }
    if (!bytes.empty()) out += DecodeBytes(std::exchange(bytes, {}));
    out += text[i++];
  }
  if (!bytes.empty()) out += DecodeBytes(bytes);
  return out;
}

std::wstring UrlProtocol::MaskPassword(std::wstring_view text) {
  return cloud::MaskOptionSecrets(text);
}

bool UrlProtocol::CleanLocalFileName(std::wstring& name) {
  std::wstring cleaned = name;
  if (!FileUtil::IsValidFileName(cleaned)) return false;
  if (cleaned == L"." || cleaned == L"..") return false;
  name = std::move(cleaned);
  return true;
}

bool UrlProtocol::IsDirectlyInFolder(std::wstring_view folder, std::wstring_view path) {
  const std::wstring parent = FileUtil::GetParentPath(path);
  const std::wstring name = FileUtil::GetFileName(path);
  std::wstring base(folder);
  std::replace(base.begin(), base.end(), L'/', L'\\');
  while (base.size() > 1 && base.back() == L'\\') base.pop_back();
  return !name.empty() && name != L"." && name != L".." && parent == base;
}
