// The rendering library's result record.
#include "plotvane/Result.h"

#include "fw/core/Text.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/StringTable.h"

namespace plotvane {

namespace {

// Every "%n" becomes the text; without one, a blank and the text are appended.
void ReplaceArg(std::wstring& message, std::wstring_view marker, std::wstring_view text) {
  // An empty message holds no marker either, so it becomes a blank followed by the text.
  if (message.find(marker) == std::wstring::npos) {
    message += L' ';
    message += text;
    return;
  }
  message = fw::ReplaceAll(std::move(message), marker, text);
}

}  // namespace

kResult::kResult(int okFlag, int id, std::string sourceFile, int line) : ok(okFlag) {
  // Success leaves before the globals or the string table are touched, and messageId stays 0
  // whatever id was passed.
  if (ok != 0) return;
  messageId = id;
  const CAppGlobals& g = CAppGlobals::Get();
  // Built for id 0 as well, where the message stays empty and this location is all the record
  // tells.
  detail = L"[" + g.resultPrefixName + g.versionDigits + L"-" + std::to_wstring(id) + L"-" +
           fw::Utf8ToWide(sourceFile) + L"-" + std::to_wstring(line) + L"]";
  if (id != 0) message = LoadString(id);
}

kResult::kResult(const kResult& other)
    : ok(other.ok), messageId(other.messageId), message(other.message) {}

kResult& kResult::operator=(const kResult& other) {
  // Without this test, assigning a record to itself would clear its own detail.
  if (this != &other) {
    ok = other.ok;
    messageId = other.messageId;
    message = other.message;
    // The target's old location belongs to the failure being overwritten and must not stand beside
    // the new message.
    detail.clear();
  }
  return *this;
}

kResult& kResult::ReplaceArg1(std::wstring_view text) {
  ReplaceArg(message, L"%1", text);
  return *this;
}

// Works on the message as it is now, so a "%2" brought in by an earlier ReplaceArg1 text is
// replaced too.
kResult& kResult::ReplaceArg2(std::wstring_view text) {
  ReplaceArg(message, L"%2", text);
  return *this;
}

kResult& kResult::ReplaceArg1Int(long long value) { return ReplaceArg1(std::to_wstring(value)); }

kResult& kResult::ReplaceArg2Int(long long value) { return ReplaceArg2(std::to_wstring(value)); }

kResult& kResult::AppendToMessage(std::wstring_view text) {
  if (!message.empty()) message += L". ";
  message += text;
  return *this;
}

}  // namespace plotvane
