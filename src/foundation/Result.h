// The result of fallible operations: a code and an ordered list of entries, the first of them a
// hidden location entry. Visible entries go to the user, all entries to the log in one record.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "fw/core/Object.h"

class kResult : public fw::Object {
 public:
  struct Entry {
    bool visible = false;
    std::wstring text;
  };

  kResult(int code, const char* sourceFile, const char* function, int line);
  kResult(int code, std::wstring_view sourceFile, std::wstring_view function, int line);

  int Code() const { return code_; }
  void SetCode(int code) { code_ = code; }
  const std::vector<Entry>& Entries() const { return entries_; }

  kResult& AddMessage(unsigned stringId, bool visible);
  kResult& AddMessageText(const std::wstring& text, bool visible);
  kResult& ReplaceArg(const std::wstring& text, int n);
  kResult& ReplaceArgInt(long long value, int n);
  kResult& ReplaceDecimalArg(long long value);
  kResult& AppendToLastMessage(const std::wstring& text);
  kResult& AddException(const std::exception& exception);
  kResult& AddStorageError(std::uint32_t hr, const std::wstring& objectName,
                           const std::wstring& activity);
  std::wstring GetMessageText() const;
  kResult& Log(int severity);
  void Display() const;

 private:
  int code_;
  std::vector<Entry> entries_;
};

// A result carrying the caller's location.
#define KRESULT(code, function) kResult((code), __FILE__, (function), __LINE__)
