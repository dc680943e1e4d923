// The text of an INI profile edited in memory.
#include "settings/ProfileText.h"

#include "fw/core/Text.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

// The lower-case name inside "[name]", or nothing when the line does not open a section.
bool SectionOf(const std::wstring& trimmed, std::wstring& name) {
  if (trimmed.empty() || trimmed.front() != L'[') return false;
  const std::size_t close = trimmed.rfind(L']');
  if (close == std::wstring::npos) return false;
  name = fw::ToLower(fw::Trim(std::wstring_view(trimmed).substr(1, close - 1)));
  return true;
}

}  // namespace

ProfileText::ProfileText(std::string_view bytes) {
  std::wstring text;
  if (bytes.starts_with(kUtf8Bom)) {
    encoding_ = Encoding::kUtf8Bom;
    text = fw::Utf8ToWide(bytes.substr(kUtf8Bom.size()));
  } else if (bytes.starts_with(kUtf16LeBom)) {
    encoding_ = Encoding::kUtf16LeBom;
    text = fw::Utf16LeBytesToWide(bytes.substr(kUtf16LeBom.size()));
  } else if (auto utf8 = fw::Utf8ToWideStrict(bytes)) {
    text = std::move(*utf8);
  } else {
    encoding_ = Encoding::kCp1252;
    text = fw::Cp1252ToWide(bytes);
  }
  bool endSeen = false;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(L'\n', start);
    std::wstring line = text.substr(start, end == std::wstring::npos ? end : end - start);
    if (end == std::wstring::npos) {
      lastLineEnded_ = false;
      lines_.push_back(std::move(line));
      break;
    }
    const bool cr = !line.empty() && line.back() == L'\r';
    if (cr) line.pop_back();
    if (!endSeen) crlf_ = cr;
    endSeen = true;
    lines_.push_back(std::move(line));
    start = end + 1;
  }
}

ProfileText::Place ProfileText::Find(std::wstring_view section, std::wstring_view key) const {
  const std::wstring wantedSection = fw::ToLower(fw::Trim(section));
  const std::wstring wantedKey = fw::ToLower(fw::Trim(key));
  Place place;
  std::wstring current;
  bool inSection = false;
  bool inFirstOfName = false;  // the first section of the wanted name
  bool firstSeen = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::wstring text = fw::Trim(lines_[i]);
    if (text.empty()) continue;
    if (std::wstring name; SectionOf(text, name)) {
      current = std::move(name);
      inSection = true;
      inFirstOfName = !firstSeen && current == wantedSection;
      if (inFirstOfName) {
        firstSeen = true;
        place.sectionEnd = i;
      }
      continue;
    }
    if (inFirstOfName) place.sectionEnd = i;
    if (!inSection || text.front() == L';' || current != wantedSection) continue;
    const std::size_t eq = text.find(L'=');
    if (eq == std::wstring::npos) continue;
    if (place.keyLine == std::wstring::npos &&
        fw::ToLower(fw::Trim(std::wstring_view(text).substr(0, eq))) == wantedKey) {
      place.keyLine = i;
    }
  }
  return place;
}

bool ProfileText::Set(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  if (fw::Trim(section).empty() || fw::Trim(key).empty()) return false;
  value = value.substr(0, value.find_first_of(L"\r\n"));
  const Place place = Find(section, key);
  if (place.keyLine != std::wstring::npos) {
    std::wstring& line = lines_[place.keyLine];
    std::size_t cut = line.find(L'=') + 1;
    while (cut < line.size() && (line[cut] == L' ' || line[cut] == L'\t')) ++cut;
    line = line.substr(0, cut) + std::wstring(value);
    return true;
  }
  const std::wstring keyLine = std::wstring(key) + L"=" + std::wstring(value);
  if (place.sectionEnd != std::wstring::npos) {
    if (place.sectionEnd + 1 == lines_.size()) lastLineEnded_ = true;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(place.sectionEnd) + 1, keyLine);
    return true;
  }
  if (!lines_.empty() && !fw::Trim(lines_.back()).empty()) lines_.emplace_back();
  lines_.push_back(L"[" + std::wstring(section) + L"]");
  lines_.push_back(keyLine);
  lastLineEnded_ = true;
  return true;
}

std::string ProfileText::Bytes() const {
  std::wstring text;
  const wchar_t* end = crlf_ ? L"\r\n" : L"\n";
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i];
    if (i + 1 < lines_.size() || lastLineEnded_) text += end;
  }
  switch (encoding_) {
    case Encoding::kUtf8Bom:
      return std::string(kUtf8Bom) + fw::WideToUtf8(text);
    case Encoding::kUtf16LeBom:
      return std::string(kUtf16LeBom) + fw::WideToUtf16LeBytes(text);
    case Encoding::kCp1252:
      return fw::WideToCp1252(text);
    default:
      return fw::WideToUtf8(text);
  }
}
