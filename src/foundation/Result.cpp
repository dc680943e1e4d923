// kResult: code plus ordered message entries; the first entry is the hidden location text.
#include "foundation/Result.h"

#include <utility>

#include "foundation/FileUtil.h"
#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "fw/core/Exception.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"

namespace {

// "[stem : function : line]\n", or empty when any part is missing.
std::wstring LocationText(std::wstring_view sourceFile, std::wstring_view function, int line) {
  if (sourceFile.empty() || function.empty() || line == 0) return {};
  return L"[" + FileUtil::GetStem(sourceFile) + L" : " + std::wstring(function) + L" : " +
         std::to_wstring(line) + L"]\n";
}

// A null pointer becomes an empty text, which LocationText then treats as a missing part.
std::wstring FromNarrow(const char* text) { return text ? fw::Utf8ToWide(text) : std::wstring(); }

// Replaces every "%n" that is not followed by a further digit; false when there is none.
bool ReplacePlaceholder(std::wstring& text, const std::wstring& placeholder,
                        const std::wstring& replacement, bool wholeNumber) {
  // The result is built apart from the source text, so a replacement that itself holds the
  // placeholder is not searched again within this call.
  std::wstring out;
  bool found = false;
  std::size_t pos = 0;
  for (;;) {
    auto hit = text.find(placeholder, pos);
    // For whole numbers a hit followed by a digit belongs to a longer number and is passed over:
    // in "%12 of %1" the search for "%1" leaves index 0 and takes index 7.
    while (hit != std::wstring::npos && wholeNumber) {
      const auto next = hit + placeholder.size();
      if (next >= text.size() || text[next] < L'0' || text[next] > L'9') break;
      hit = text.find(placeholder, hit + 1);
    }
    if (hit == std::wstring::npos) break;
    out.append(text, pos, hit - pos);
    out += replacement;
    pos = hit + placeholder.size();
    found = true;
  }
  // Without a hit the text stays untouched, which lets the callers append the value in parentheses
  // instead.
  if (!found) return false;
  out.append(text, pos, std::wstring::npos);
  text = std::move(out);
  return true;
}

// Builds what follows the exception's heading: each part brings its own " : " in front, so parts
// that are empty or carry no code leave no gap. The two types with numeric codes are tested before
// the general fw::Exception; anything else falls back to what().
std::wstring ExceptionDetail(const std::exception& exception) {
  std::wstring detail;
  if (const auto* file = dynamic_cast<const fw::FileException*>(&exception)) {
    if (!file->ErrorMessage().empty()) detail += L" : " + file->ErrorMessage();
    if (file->Cause() > 0) detail += L" : " + std::to_wstring(file->Cause());
    if (file->OsError() > 0) detail += L" : " + std::to_wstring(file->OsError());
  } else if (const auto* net = dynamic_cast<const fw::InternetException*>(&exception)) {
    if (!net->ErrorMessage().empty()) detail += L" : " + net->ErrorMessage();
    if (net->ErrorCode() != 0) detail += L" : " + std::to_wstring(net->ErrorCode());
  } else if (const auto* fwException = dynamic_cast<const fw::Exception*>(&exception)) {
    if (!fwException->ErrorMessage().empty()) detail += L" : " + fwException->ErrorMessage();
  } else {
    const std::wstring what = fw::Utf8ToWide(exception.what() ? exception.what() : "");
    if (!what.empty()) detail += L" : " + what;
  }
  return detail;
}

// Unknown codes give null, and AddStorageError then adds no entry for them.
const wchar_t* StorageErrorText(std::uint32_t hr) {
  switch (hr) {
    case 0x00000000:
      return L"Document Storage - Operation Successful";
    case 0x80030001:
      return L"Document Storage - Invalid Function";
    case 0x80030004:
      return L"Document Storage - Too Many Open Files";
    case 0x80030005:
      return L"Document Storage - Acess Denied";
    case 0x80030008:
      return L"Document Storage - Can't Save - Insufficient Memory";
    case 0x80030009:
      return L"Document Storage - Invalid Pointer";
    case 0x80030020:
      return L"Document Storage - Share Violation";
    case 0x80030021:
      return L"Document Storage - Lock Violation";
    case 0x80030050:
      return L"Document Storage - Already Exists";
    case 0x80030057:
      return L"Document Storage - Invalid Parameter";
    case 0x800300FC:
      return L"Document Storage - Invalid Name";
    case 0x800300FF:
      return L"Document Storage - Invalid Flag";
    case 0x80030102:
      return L"Document Storage - Reverted";
    default:
      return nullptr;
  }
}

// Entry texts joined by newlines, each and the whole without trailing white space.
template <typename Filter>
std::wstring JoinEntries(const std::vector<kResult::Entry>& entries, Filter include) {
  // Texts that end in a line feed of their own, such as the location, are trimmed first and so do
  // not produce blank lines. An included entry without text still adds its line feed.
  std::wstring text;
  for (const auto& entry : entries) {
    if (include(entry)) text += fw::TrimRight(entry.text) + L"\n";
  }
  return fw::TrimRight(text);
}

}  // namespace

kResult::kResult(int code, const char* sourceFile, const char* function, int line)
    : kResult(code, FromNarrow(sourceFile), FromNarrow(function), line) {}

kResult::kResult(int code, std::wstring_view sourceFile, std::wstring_view function, int line)
    : code_(code) {
  // The location goes in first and is hidden. No method removes entries, so entries_.back() is
  // valid in the methods that change the last message, even before a message was added.
  entries_.push_back({false, LocationText(sourceFile, function, line)});
}

kResult& kResult::AddMessage(unsigned stringId, bool visible) {
  return AddMessageText(fw::StringTable::Load(stringId), visible);
}

// The new entry becomes the target of the ReplaceArg calls and of AppendToLastMessage until the
// next entry is added, so arguments must follow their message directly.
kResult& kResult::AddMessageText(const std::wstring& text, bool visible) {
  entries_.push_back({visible, text});
  return *this;
}

// Works on the last entry alone. With "Cannot open %1" and the text "a.txt", n = 1 gives "Cannot
// open a.txt"; n = 2 finds no place and gives "Cannot open %1 (a.txt)", so the value is not lost.
kResult& kResult::ReplaceArg(const std::wstring& text, int n) {
  std::wstring& last = entries_.back().text;
  if (!ReplacePlaceholder(last, L"%" + std::to_wstring(n), text, true)) {
    last += L" (" + text + L")";
  }
  return *this;
}

kResult& kResult::ReplaceArgInt(long long value, int n) {
  return ReplaceArg(std::to_wstring(value), n);
}

kResult& kResult::ReplaceDecimalArg(long long value) {
  const std::wstring number = std::to_wstring(value);
  std::wstring& last = entries_.back().text;
  // "%d" carries no number of its own, so a digit behind it does not stop the replacement, unlike
  // in ReplaceArg.
  if (!ReplacePlaceholder(last, L"%d", number, false)) last += L" (" + number + L")";
  return *this;
}

kResult& kResult::AppendToLastMessage(const std::wstring& text) {
  if (!text.empty()) entries_.back().text += text;
  return *this;
}

// Stored hidden: the details of an exception reach the log but not the text for the user.
kResult& kResult::AddException(const std::exception& exception) {
  return AddMessageText(
      fw::StringTable::Load(ids::strings::kException) + ExceptionDetail(exception), false);
}

// Adds two or three hidden entries in this order: the failed activity with its object, the storage
// text if the code is known, and the system's text for the code. The last one is what a following
// ReplaceArg would change.
kResult& kResult::AddStorageError(std::uint32_t hr, const std::wstring& objectName,
                                  const std::wstring& activity) {
  AddMessage(ids::strings::kStorageActivityFailed, false)
      .ReplaceArg(activity, 1)
      .ReplaceArg(fw::ShownPath(objectName), 2);
  if (const wchar_t* text = StorageErrorText(hr)) AddMessageText(text, false);
  return AddMessageText(GlobalUtil::FormatSystemMessage(hr), false);
}

std::wstring kResult::GetMessageText() const {
  return JoinEntries(entries_, [](const Entry& entry) { return entry.visible; });
}

kResult& kResult::Log(int severity) {
  // Tested before the entries are joined, so a disabled severity costs no text building. The
  // leading "::" is needed because inside this class Log names the method.
  if (!::Log::GetLogger().IsEnabled(severity, __FILE__)) return *this;
  const std::wstring text = JoinEntries(entries_, [](const Entry&) { return true; });
  ::Log::Write(severity, "kResult::Log", __FILE__, __LINE__, fw::WideToUtf8(text));
  return *this;
}

// Shows the visible entries alone; the location is stored hidden and so does not appear. The box's
// answer is dropped.
void kResult::Display() const {
  static_cast<void>(fw::MessageBox::Show(GetMessageText(), fw::kMbIconError));
}
