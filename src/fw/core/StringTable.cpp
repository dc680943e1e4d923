// String-table lookup with a built-in en-US table.
#include "fw/core/StringTable.h"

#include <map>
#include <utility>

#include "fw/core/Guarded.h"
#include "resources/StringIds.h"

namespace fw {
namespace {

// Finds a text by id and fills in its numbered placeholders. Load asks the installed provider
// first and falls back to the constant built-in table; LoadFormat passes that text on to Format.
// The provider is the only state that changes, and it is reached through one guarded static
// created on first use.
Guarded<StringTable::Provider>& CurrentProvider() {
  static Guarded<StringTable::Provider> provider;
  return provider;
}

const std::map<unsigned, std::wstring>& BuiltIn() {
  static const std::map<unsigned, std::wstring> table = {
      {ids::strings::kDeleteConfigQuestion, L"Delete configuration file?"},
      {ids::strings::kException, L"Exception"},
      {ids::strings::kStorageActivityFailed, L"Activity (%1) failed in storage object: %2"},
      {ids::strings::kUnknownMessage,
       L"Unknown Error: The message that was supposed to be displayed was unknown.  Please "
       L"contact Product Support."},
  };
  return table;
}

}  // namespace

void StringTable::SetProvider(Provider provider) { CurrentProvider().Set(std::move(provider)); }

std::wstring StringTable::Load(unsigned id) {
  // The call goes through a local copy, so the provider in use stays alive even if another is
  // installed meanwhile.
  if (const Provider provider = CurrentProvider().Get()) {
    // Only a missing value falls through to the built-in table; an empty text from the provider is
    // returned as it is.
    if (auto text = provider(id)) return *text;
  }
  const auto& table = BuiltIn();
  auto it = table.find(id);
  return it == table.end() ? std::wstring() : it->second;
}

std::wstring StringTable::LoadFormat(unsigned id, const std::vector<std::wstring>& args) {
  return Format(Load(id), args);
}

std::wstring StringTable::Format(std::wstring_view pattern, const std::vector<std::wstring>& args) {
  std::wstring out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const wchar_t c = pattern[i];
    if (c != L'%' || i + 1 >= pattern.size()) {
      out.push_back(c);
      continue;
    }
    const wchar_t next = pattern[i + 1];
    if (next == L'%') {
      out.push_back(L'%');
      ++i;
      continue;
    }
    if (next < L'1' || next > L'9') {
      out.push_back(c);
      continue;
    }
    // A second digit is taken whenever there is one: "%12" means argument 12, and with five
    // arguments it stays "%12" instead of becoming argument 1 followed by "2".
    size_t n = static_cast<size_t>(next - L'0');
    size_t used = 2;
    if (i + 2 < pattern.size() && pattern[i + 2] >= L'0' && pattern[i + 2] <= L'9') {
      n = n * 10 + static_cast<size_t>(pattern[i + 2] - L'0');
      used = 3;
    }
    if (n <= args.size()) {
      // Arguments are counted from 1. The loop scans only the pattern, so a "%1" inside an
      // argument is not expanded.
      out += args[n - 1];
    } else {
      out.append(pattern.substr(i, used));
    }
    // One less than the placeholder's length, as the loop adds the last step.
    i += used - 1;
  }
  return out;
}

void StringTable::SplitCommandText(const std::wstring& text, std::wstring& caption,
                                   std::wstring& description) {
  // Only the first line break splits: "Open a file\nOpen" gives the description "Open a file" and
  // the caption "Open", and later breaks stay in the caption.
  const std::size_t brk = text.find(L'\n');
  if (brk == std::wstring::npos) {
    caption = text;
    description = text;
    return;
  }
  description = text.substr(0, brk);
  caption = text.substr(brk + 1);
}

}  // namespace fw
