// Shared free routines: text conversion and cleaning, tokens and words, search rank, number test,
// locale codes from the environment, user and host names, C library error texts, UTC time.
#include "foundation/GlobalUtil.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "foundation/Log.h"
#include "fw/core/StorageError.h"
#include "fw/core/Text.h"

namespace GlobalUtil {
namespace {

// Plain helpers without shared state of their own, grouped around a few common sources. Word lists
// are built from copied tokens, while the search rank walks views of the text and can stop early.
// The locale getters all read the same environment lookup, and the computer-name getters the same
// host query, whose errno has to survive until it is logged. A user, host or message text that
// cannot be found comes back as an empty string; only the UTC time reports failure by throwing.
constexpr std::wstring_view kXmlNameChars =
    L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::wstring_view kDefaultWordDelimiters = L" _,/.&|";
constexpr int kNoMatch = INT_MAX;
constexpr std::uint32_t kLastErrnoWithText = 133;
constexpr std::size_t kNetBiosMaxLength = 15;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Removes "[...]" runs while the first "[" comes before the first "]".
std::wstring RemoveBracketRuns(std::wstring text) {
  // Each pass removes the first run, so "a[1]b[2]" ends as "ab". Runs do not nest: "x[a[b]]" loses
  // "[a[b]" and keeps "x]". The text shrinks on every pass, which ends the loop.
  for (;;) {
    const auto open = text.find(L'[');
    const auto close = text.find(L']');
    if (open == std::wstring::npos || close == std::wstring::npos || close < open) return text;
    text.erase(open, close - open + 1);
  }
}

// Language and country parts of the user's locale, e.g. "de_AT.UTF-8@euro" -> {"de", "AT"}.
struct LocaleParts {
  std::string language;
  std::string country;
};

LocaleParts UserLocaleParts() {
  std::string value;
  // This is the POSIX order of precedence; a variable that is set but empty counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) {
      value = v;
      break;
    }
  }
  // Codeset and modifier go first, so that "C.UTF-8" is reduced to "C" and recognised below as a
  // locale without a language. Without a dot or at sign the whole value is kept.
  value = value.substr(0, value.find_first_of(".@"));
  LocaleParts parts;
  const auto underscore = value.find('_');
  parts.language = value.substr(0, underscore);
  if (underscore != std::string::npos) parts.country = value.substr(underscore + 1);
  if (parts.language == "C" || parts.language == "POSIX") return {};
  return parts;
}

// The host name as gethostname gives it; no value (errno set) on failure.
std::optional<std::string> HostName() {
  char buffer[HOST_NAME_MAX + 1] = {};
  if (gethostname(buffer, sizeof(buffer)) != 0) return std::nullopt;
  // POSIX leaves open whether a truncated name is terminated, so the last byte is set explicitly.
  buffer[HOST_NAME_MAX] = '\0';
  return std::string(buffer);
}

std::string ShortName(const std::string& host) { return host.substr(0, host.find('.')); }

// The host name in one of the computer-name forms; no value (errno set) on failure.
std::optional<std::string> HostNameInForm(ComputerNameFormat format) {
  const auto host = HostName();
  if (!host) return std::nullopt;
  switch (format) {
    case kNetBios:
    case kPhysicalNetBios: {
      // The domain is dropped before the cut to 15 characters: "build-server-berlin-2.lan" gives
      // "BUILD-SERVER-BE".
      std::string name = ShortName(*host).substr(0, kNetBiosMaxLength);
      // Taking the character as unsigned char keeps toupper defined for bytes above 127.
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      return name;
    }
    case kDnsHostname:
    case kPhysicalDnsHostname:
      return ShortName(*host);
    case kDnsDomain:
    case kPhysicalDnsDomain: {
      const auto dot = host->find('.');
      return dot == std::string::npos ? std::string() : host->substr(dot + 1);
    }
    case kDnsFullyQualified:
    case kPhysicalDnsFullyQualified:
      return *host;
  }
  // A format outside the enum fails without any system call, so errno is set here for the caller
  // that reports it.
  errno = EINVAL;
  return std::nullopt;
}

enum class WordMatch { kEqual, kPrefix, kInside, kNone };

// The search word must not be empty, since find would then report a prefix match at 0; the word
// walk in MatchRank never passes one.
WordMatch CompareWord(std::wstring_view word, std::wstring_view searchWord) {
  if (word == searchWord) return WordMatch::kEqual;
  const auto pos = word.find(searchWord);
  if (pos == 0) return WordMatch::kPrefix;
  if (pos != std::wstring_view::npos) return WordMatch::kInside;
  return WordMatch::kNone;
}

// The steps of three leave room for the 1 or 2 that MatchRank adds for the word's position: equal
// words give 1 or 2, prefixes 4 or 5, inner matches 7 or 8.
int BaseRank(WordMatch match) {
  switch (match) {
    case WordMatch::kEqual:
      return 0;
    case WordMatch::kPrefix:
      return 3;
    case WordMatch::kInside:
      return 6;
    case WordMatch::kNone:
      break;
  }
  return kNoMatch;
}

template <typename Add>
void ForEachWord(std::wstring_view text, std::wstring_view delimiters, Add add) {
  if (delimiters.empty()) delimiters = kDefaultWordDelimiters;
  for (const auto& token : Tokenize(text, delimiters)) {
    // Trimming can empty a token, which is then dropped: "a, ,b" split at commas gives only "a"
    // and "b".
    std::wstring word = fw::Trim(token);
    if (!word.empty()) add(std::move(word));
  }
}

// A character that trimming keeps at a word's end: printable ASCII other than the blank.
bool IsPlainAscii(wchar_t c) { return c > L' ' && c < 0x7F; }

// The words of the default delimiters as views of the text, trimmed as ForEachWord trims them;
// visit answers whether to go on. A word with other characters at its ends is trimmed by copy.
template <typename Visit>
void ForEachWordView(std::wstring_view text, Visit visit) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto start = text.find_first_not_of(kDefaultWordDelimiters, pos);
    if (start == std::wstring_view::npos) return;
    auto end = text.find_first_of(kDefaultWordDelimiters, start);
    if (end == std::wstring_view::npos) end = text.size();
    const std::wstring_view token = text.substr(start, end - start);
    pos = end;
    if (IsPlainAscii(token.front()) && IsPlainAscii(token.back())) {
      if (!visit(token)) return;
      continue;
    }
    // The view handed out below points into this local string, so visit must not keep it after
    // returning.
    const std::wstring trimmed = fw::Trim(token);
    if (!trimmed.empty() && !visit(std::wstring_view(trimmed))) return;
  }
}

}  // namespace

std::wstring s2ws(std::string_view utf8) {
  auto wide = fw::Utf8ToWideStrict(utf8);
  if (!wide) {
    KLOG(Log::kExc, "GlobalUtil::s2ws",
         "Exception caught while trying to convert string to std::wstring");
    return {};
  }
  return std::move(*wide);
}

std::wstring ToXmlName(std::wstring_view text) {
  // Brackets have to go before the character filter, which would strip only the bracket signs and
  // keep their content: "Width [mm]" must give "Width", not "Widthmm".
  std::wstring name = RemoveBracketRuns(std::wstring(text));
  std::erase_if(name, [](wchar_t c) { return kXmlNameChars.find(c) == std::wstring_view::npos; });
  // An XML name cannot start with a digit, so "2nd row" becomes "_2ndrow". A text with no usable
  // character stays empty.
  if (!name.empty() && IsDigit(name.front())) name.insert(name.begin(), L'_');
  return name;
}

void Tokenize(std::wstring_view text, std::wstring_view delimiters,
              std::vector<std::wstring>& out) {
  // The text must not be a view of a string held in out, because clearing destroys it.
  out.clear();
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Runs of delimiters are skipped as one, so no empty token arises: ",a,,b" gives "a" and "b".
    const auto start = text.find_first_not_of(delimiters, pos);
    if (start == std::wstring_view::npos) break;
    auto end = text.find_first_of(delimiters, start);
    if (end == std::wstring_view::npos) end = text.size();
    out.emplace_back(text.substr(start, end - start));
    pos = end;
  }
}

std::vector<std::wstring> Tokenize(std::wstring_view text, std::wstring_view delimiters) {
  std::vector<std::wstring> tokens;
  Tokenize(text, delimiters, tokens);
  return tokens;
}

bool Contains(std::wstring_view text, std::wstring_view part, bool caseSensitive) {
  // An empty part counts as not contained, although find would report it at position 0.
  if (text.empty() || part.empty()) return false;
  if (caseSensitive) return text.find(part) != std::wstring_view::npos;
  return fw::ToUpper(text).find(fw::ToUpper(part)) != std::wstring::npos;
}

void SplitWords(std::wstring_view text, std::vector<std::wstring>& words,
                std::wstring_view delimiters) {
  // Words are appended to what the caller's vector already holds; unlike Tokenize, nothing is
  // cleared.
  ForEachWord(text, delimiters, [&](std::wstring word) { words.push_back(std::move(word)); });
}

void SplitWords(std::wstring_view text, std::set<std::wstring>& words,
                std::wstring_view delimiters) {
  ForEachWord(text, delimiters, [&](std::wstring word) { words.insert(std::move(word)); });
}

int MatchRank(std::wstring_view text, std::wstring_view search) {
  // Equal texts rank 0 even when they hold no words. Otherwise a search without words ends as
  // kNoMatch.
  if (text == search) return 0;
  std::size_t textWords = 0;
  // Only one word versus several matters below, so the count stops at two.
  ForEachWordView(text, [&](std::wstring_view) { return ++textWords < 2; });
  int rank = kNoMatch;
  ForEachWordView(search, [&](std::wstring_view searchWord) {
    std::size_t index = 0;
    ForEachWordView(text, [&](std::wstring_view word) {
      const WordMatch match = CompareWord(word, searchWord);
      const int base = BaseRank(match);
      if (textWords >= 2 && match != WordMatch::kNone) {
        // In a text of several words the first one that matches settles the rank for this search
        // word, and a later search word that matches replaces it. "Serv" in "Mail Server" is a
        // prefix at index 1: 3 + 2 = 5.
        rank = base + (index == 0 ? 1 : 2);
        return false;
      }
      // For a one-word text the best result over all search words wins; kNoMatch is the largest
      // int, so a miss never worsens the rank.
      rank = std::min(rank, base);
      ++index;
      return true;
    });
    return true;
  });
  return rank;
}

// An optional leading minus, digits with at most one decimal point and at least one digit;
// commas at both ends are ignored.
bool IsNumeric(std::wstring_view text) {
  const auto first = text.find_first_not_of(L',');
  if (first == std::wstring_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(L',') - first + 1);
  // The text is not empty here, as it starts with a character other than a comma. A lone minus
  // leaves nothing to scan and fails for lack of a digit; "1,000" fails at its inner comma.
  if (text.front() == L'-') text.remove_prefix(1);
  bool point = false;
  bool digit = false;
  for (wchar_t c : text) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c == L'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

std::wstring GetUserLanguageCode() { return fw::Utf8ToWide(UserLocaleParts().language); }

std::wstring GetUserCountryCode() { return fw::Utf8ToWide(UserLocaleParts().country); }

std::wstring GetLocaleRegionPart(std::wstring_view localeName) {
  // Everything after the first dash is returned: "de-AT" gives "AT", "zh-Hans-CN" gives "Hans-CN".
  const auto dash = localeName.find(L'-');
  if (dash == std::wstring_view::npos || dash == 0) return {};
  return std::wstring(localeName.substr(dash + 1));
}

std::wstring GetSystemLocaleName() {
  const LocaleParts parts = UserLocaleParts();
  std::string name = parts.language;
  if (!name.empty() && !parts.country.empty()) name += "-" + parts.country;
  return fw::Utf8ToWide(name);
}

std::wstring FormatSystemMessage(std::uint32_t code) {
  // Status codes of the compound-file layer have texts of their own, as they have on Windows.
  if (fw::StgFailed(code)) {
    const std::wstring storage = fw::StorageErrorText(code);
    return storage.empty() ? storage : storage + L"\n";
  }
  // The bound also keeps the cast to int from turning a large code negative.
  if (code > kLastErrnoWithText) return {};
  const char* text = strerrordesc_np(static_cast<int>(code));
  if (!text || !*text) return {};
  return fw::Utf8ToWide(text) + L"\n";
}

std::wstring GetUserNameStr() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf answers -1 when the system states no limit, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 even when no entry exists and then leaves found null, so both are tested.
  // The name lies in buffer and has to be converted before that goes away.
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_name && *found->pw_name) {
    return fw::Utf8ToWide(found->pw_name);
  }
  const char* user = std::getenv("USER");
  return user ? fw::Utf8ToWide(user) : std::wstring();
}

std::wstring GetUserNameExStr() {
  const std::wstring user = GetUserNameStr();
  const std::wstring host = GetComputerNameStr();
  if (user.empty() || host.empty()) return {};
  return host + L"\\" + user;
}

std::wstring GetComputerNameStr() {
  const auto host = HostName();
  return host ? fw::Utf8ToWide(ShortName(*host)) : std::wstring();
}

std::wstring GetComputerNameStrEx(ComputerNameFormat format) {
  const auto name = HostNameInForm(format);
  if (!name) {
    // errno is saved first, because the logging and text calls may overwrite it.
    const int error = errno;
    KLOG(Log::kErr, "GlobalUtil::GetComputerNameStrEx",
         "Error retrieving the computer name: "
             << FormatSystemMessage(static_cast<std::uint32_t>(error)));
    return {};
  }
  return fw::Utf8ToWide(*name);
}

std::wstring GetUtcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // gmtime_r fills the local struct, where gmtime would use a buffer shared by the whole process.
  if (!gmtime_r(&now, &utc)) {
    throw std::runtime_error("could not convert calendar time to UTC time");
  }
  char buffer[64] = {};
  std::strftime(buffer, sizeof(buffer), "%Y-%m-%d %H:%M:%S", &utc);
  return fw::Utf8ToWide(buffer);
}

bool IsProtectedModeProcess() { return false; }

void DiscardRecheckMessages(fw::WindowHandle window) {
  if (!window) return;
  if (!fw::MessageQueue::DiscardPending(window, kRecheckMessage)) {
    KLOG(Log::kWrn, "GlobalUtil::DiscardRecheckMessages", "Message queue not available");
  }
}

}  // namespace GlobalUtil
