// Free routines shared across the program: text conversion and cleaning, tokens and words, a
// search rank, simple text tests, locale, user and computer names, system messages, UTC time.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/MessageQueue.h"

namespace GlobalUtil {

// UTF-8 to wide text; invalid UTF-8 logs at severity 12 and gives an empty text.
std::wstring s2ws(std::string_view utf8);
std::wstring ToXmlName(std::wstring_view text);
void Tokenize(std::wstring_view text, std::wstring_view delimiters, std::vector<std::wstring>& out);
std::vector<std::wstring> Tokenize(std::wstring_view text, std::wstring_view delimiters);
bool Contains(std::wstring_view text, std::wstring_view part, bool caseSensitive);
void SplitWords(std::wstring_view text, std::vector<std::wstring>& words,
                std::wstring_view delimiters);
void SplitWords(std::wstring_view text, std::set<std::wstring>& words,
                std::wstring_view delimiters);
// Lower is better; 0 for equal texts, 2147483647 for no match.
int MatchRank(std::wstring_view text, std::wstring_view search);
bool IsNumeric(std::wstring_view text);

std::wstring GetUserLanguageCode();
std::wstring GetUserCountryCode();
std::wstring GetLocaleRegionPart(std::wstring_view localeName);
std::wstring GetSystemLocaleName();
// The system's text for an error number or a storage status, with its trailing line break;
// empty when it has none.
std::wstring FormatSystemMessage(std::uint32_t code);
std::wstring GetUserNameStr();
std::wstring GetUserNameExStr();
std::wstring GetComputerNameStr();

enum ComputerNameFormat : int {
  kNetBios = 0,
  kDnsHostname = 1,
  kDnsDomain = 2,
  kDnsFullyQualified = 3,
  kPhysicalNetBios = 4,
  kPhysicalDnsHostname = 5,
  kPhysicalDnsDomain = 6,
  kPhysicalDnsFullyQualified = 7,
};
std::wstring GetComputerNameStrEx(ComputerNameFormat format);
// "2023-06-16 07:30:22", UTC.
std::wstring GetUtcTimestamp();
bool IsProtectedModeProcess();
// Private message of the spell-checking edit control asking to check its text again.
constexpr unsigned kRecheckMessage = 1841;
void DiscardRecheckMessages(fw::WindowHandle window);

}  // namespace GlobalUtil
