// Tests of the shared free routines: text cleaning, tokens, words, match rank, number test,
// locale codes, names, error texts, UTC time and the message-queue request.
#include "foundation/GlobalUtil.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <utility>

#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

namespace foundation_global_util_test {
namespace {

using Words = std::vector<std::wstring>;

// Points the logger at a temporary folder and reads its file back.
class LogFile {
 public:
  // The tree is built before this body runs, so its path can be used here. Create the object
  // before the call under test, or the record goes to wherever the shared logger pointed earlier.
  LogFile() { Log::Initialize(Log::GetLogger(), tree_.Path("logs"), L""); }
  // Despite its name, Folder() is opened as a file here. The file is read afresh on each call, and
  // one that cannot be opened gives an empty string.
  std::string Text() const {
    std::ifstream in(fw::ToPosixPath(Log::GetLogger().Folder()), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  // The first line holding the needle; empty when there is none.
  std::string LineWith(const std::string& needle) const {
    std::istringstream lines(Text());
    for (std::string line; std::getline(lines, line);) {
      if (line.find(needle) != std::string::npos) return line;
    }
    // An empty line also fails the callers' prefix checks, so a record that was never written
    // cannot pass unnoticed.
    return {};
  }

 private:
  test::TempTree tree_;
};

TEST(GlobalUtilS2ws, ConvertsValidUtf8) {
  EXPECT_EQ(GlobalUtil::s2ws(""), L"");
  EXPECT_EQ(GlobalUtil::s2ws("plain"), L"plain");
  // The literal is split before the "e" because that letter is a hex digit and would otherwise be
  // read as part of the \x9F escape.
  EXPECT_EQ(GlobalUtil::s2ws("Gr\xC3\xBC\xC3\x9F"
                             "e"),
            L"Gr\u00FC\u00DFe");
  // Above U+FFFF: one wide character, no surrogate pair.
  EXPECT_EQ(GlobalUtil::s2ws("\xF0\x9F\x98\x80"), std::wstring(1, wchar_t(0x1F600)));
}

// One bad byte discards the whole result, including the valid "ab" in front of it. The byte 0xFF
// never occurs in UTF-8, and 0xC3 announces a second byte that is not there.
TEST(GlobalUtilS2ws, InvalidUtf8GivesEmptyAndLogsException) {
  LogFile log;
  EXPECT_EQ(GlobalUtil::s2ws("ab\xFF"
                             "cd"),
            L"");
  EXPECT_EQ(GlobalUtil::s2ws("\xC3"), L"");  // truncated sequence
  const std::string line =
      log.LineWith("Exception caught while trying to convert string to std::wstring");
  // Searching backwards from position 0 can match only at the start, so this tests the line's
  // prefix. The whole log is printed when it fails.
  EXPECT_EQ(line.rfind("[EXC ]", 0), 0u) << log.Text();
  EXPECT_NE(line.find("GlobalUtil::s2ws"), std::string::npos) << line;
}

// Bracketed parts go first, then every character that is not an ASCII letter, a digit, "-" or "_",
// and last a leading digit gets a "_". The order shows in "[x]9 lives": the 9 becomes the first
// character only once the brackets are gone.
TEST(GlobalUtilToXmlName, Table) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"Street", L"Street"},
      {L"Street Name-1_x", L"StreetName-1_x"},
      {L"1st Floor", L"_1stFloor"},
      {L"  ,.\u00E9\u00E0!?", L""},
      {L"", L""},
      {L"Width [m]", L"Width"},
      {L"a[b]c[d]e", L"ace"},
      {L"[x]9 lives", L"_9lives"},
      // A "]" before the first "[" stops the bracket removal; the brackets go as characters.
      {L"a]b[c]d", L"abcd"},
      // A "[" without a later "]" stops it as well.
      {L"a[b", L"ab"},
      {L"[a]b]c", L"bc"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(GlobalUtil::ToXmlName(text), expected) << fw::WideToUtf8(text);
  }
}

// The delimiters are a set of characters, not one separator string: "; " splits at a semicolon or
// at a space. Empty tokens are dropped, while blanks around a token stay unless the blank is a
// delimiter.
TEST(GlobalUtilTokenize, Table) {
  struct Case {
    std::wstring text;
    std::wstring delimiters;
    Words tokens;
  };
  const Case cases[] = {
      {L"a,b", L",", {L"a", L"b"}},
      {L",,a,,b,", L",", {L"a", L"b"}},
      {L",,,", L",", {}},
      {L"", L",", {}},
      {L" a , b ", L",", {L" a ", L" b "}},
      {L"a;b c", L"; ", {L"a", L"b", L"c"}},
      {L"abc", L",", {L"abc"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlobalUtil::Tokenize(c.text, c.delimiters), c.tokens) << fw::WideToUtf8(c.text);
  }
}

// The list is emptied even when the text yields no token, so a caller never sees results of an
// earlier call.
TEST(GlobalUtilTokenize, FillFormEmptiesTheListFirst) {
  Words tokens = {L"old"};
  GlobalUtil::Tokenize(L"x|y", L"|", tokens);
  EXPECT_EQ(tokens, (Words{L"x", L"y"}));
  GlobalUtil::Tokenize(L"||", L"|", tokens);
  EXPECT_TRUE(tokens.empty());
}

// An empty part counts as not contained, even in an empty text, whereas std::wstring::find would
// report it at position 0. Ignoring case also works beyond ASCII, as the umlaut row shows.
TEST(GlobalUtilContains, Table) {
  struct Case {
    std::wstring text;
    std::wstring part;
    bool caseSensitive;
    bool expected;
  };
  const Case cases[] = {
      {L"Hello", L"ell", true, true},   {L"Hello", L"ELL", true, false},
      {L"Hello", L"ELL", false, true},  {L"\u00C4pfel", L"\u00E4pf", false, true},
      {L"Hello", L"xyz", false, false}, {L"Hello", L"", true, false},
      {L"Hello", L"", false, false},    {L"", L"a", false, false},
      {L"", L"", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlobalUtil::Contains(c.text, c.part, c.caseSensitive), c.expected)
        << fw::WideToUtf8(c.text) << " / " << fw::WideToUtf8(c.part) << " / " << c.caseSensitive;
  }
}

TEST(GlobalUtilSplitWords, DefaultDelimitersAndTrimming) {
  Words words;
  GlobalUtil::SplitWords(L"a_b c", words, L"");
  EXPECT_EQ(words, (Words{L"a", L"b", L"c"}));

  // The list is cleared by hand between calls because SplitWords adds to what is already there.
  words.clear();
  GlobalUtil::SplitWords(L"x,y/z.w&v|u", words, L"");
  EXPECT_EQ(words, (Words{L"x", L"y", L"z", L"w", L"v", L"u"}));

  words.clear();
  // With explicit delimiters a blank no longer separates, but blanks and tabs are still trimmed
  // from each piece. The pieces that are empty after trimming are dropped, which leaves two words.
  GlobalUtil::SplitWords(L" a ;\tb ; ;", words, L";");
  EXPECT_EQ(words, (Words{L"a", L"b"}));
}

// This is the opposite of the fill form of Tokenize, so swapping one for the other changes what a
// reused list holds.
TEST(GlobalUtilSplitWords, AppendsWithoutEmptying) {
  Words words = {L"keep"};
  GlobalUtil::SplitWords(L"one two", words, L"");
  EXPECT_EQ(words, (Words{L"keep", L"one", L"two"}));
}

// The text yields b, a, b, a and B. The set keeps one of each, treats "B" and "b" as different
// words, and sorts capitals before small letters.
TEST(GlobalUtilSplitWords, SetFormInsertsEachWordOnceInOrdinalOrder) {
  std::set<std::wstring> words = {L"m"};
  GlobalUtil::SplitWords(L"b a b_a B", words, L"");
  EXPECT_EQ(words, (std::set<std::wstring>{L"B", L"a", L"b", L"m"}));
}

// A lower rank is a better match: 0 means equal texts and INT_MAX means no match. A search word
// has base 0 for a whole word, 3 for the start of a word and 6 for a later part of it. Case
// counts.
TEST(GlobalUtilMatchRank, Table) {
  struct Case {
    std::wstring text;
    std::wstring search;
    int rank;
  };
  // In "Fire Truck", "Tr" starts the second word and gets 3 + 2 = 5, while "ire" lies inside the
  // first and gets 6 + 1 = 7. The trailing point in "Firetruck." is a delimiter, so the word
  // matches whole with 0.
  const Case cases[] = {
      {L"Fire Truck", L"Fire Truck", 0},
      {L"", L"", 0},
      // One-word texts: the best of the search words' base values.
      {L"Firetruck", L"Fire", 3},
      {L"Firetruck", L"truck", 6},
      {L"Firetruck", L"Firetruck.", 0},
      {L"Firetruck", L"truck Fire", 3},
      {L"fire", L"Fire", INT_MAX},
      // Two or more words: base + 1 on the first word, + 2 on a later one.
      {L"Fire Truck", L"Fire", 1},
      {L"Fire Truck", L"Truck", 2},
      {L"Fire Truck", L"Fi", 4},
      {L"Fire Truck", L"Tr", 5},
      {L"Fire Truck", L"ire", 7},
      {L"Fire Truck", L"ruck", 8},
      // The later search word's match replaces the earlier one, better or worse.
      {L"Fire Truck", L"Fire Tr", 5},
      {L"Fire Truck", L"Truck Fire", 1},
      // A later search word without a match keeps the rank.
      {L"Fire Truck", L"Truck zzz", 2},
      {L"Fire Truck", L"car", INT_MAX},
      {L"Fire", L"", INT_MAX},
      {L"Fire", L" ,./", INT_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlobalUtil::MatchRank(c.text, c.search), c.rank)
        << fw::WideToUtf8(c.text) << " / " << fw::WideToUtf8(c.search);
  }
}

// Commas at both ends are ignored, even in front of the sign, but one between digits is not. What
// remains is an optional minus and ASCII digits with at most one point, which may lead or trail.
// At least one digit is required.
TEST(GlobalUtilIsNumeric, Table) {
  const std::pair<std::wstring, bool> cases[] = {
      {L"0", true},       {L"12", true},     {L"-12.5", true},  {L",12,", true}, {L",,-3,", true},
      {L".5", true},      {L"5.", true},     {L"1,234", false}, {L"1e5", false}, {L"12-", false},
      {L"1-2", false},    {L"1.2.3", false}, {L".", false},     {L"-", false},   {L"-.", false},
      {L"", false},       {L",,", false},    {L"--1", false},   {L"+1", false},  {L" 1", false},
      {L"\u0661", false},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(GlobalUtil::IsNumeric(text), expected) << fw::WideToUtf8(text);
  }
}

// LC_ALL outranks LC_MESSAGES, which outranks LANG, and an empty variable counts as unset. The
// encoding after "." and the modifier after "@" are cut off.
TEST(GlobalUtilLocale, CodesFromTheEnvironment) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::wstring language;
    std::wstring country;
    std::wstring systemName;
  };
  // "C" and "POSIX" name no language and give empty codes. They still win by rank: LC_ALL set to
  // "POSIX" does not fall through to the "de_AT" in LANG.
  const Case cases[] = {
      {nullptr, nullptr, "de_AT.UTF-8", L"de", L"AT", L"de-AT"},
      {"fr_CA", nullptr, "de_AT.UTF-8", L"fr", L"CA", L"fr-CA"},
      {"", "it_IT@euro", "de_AT", L"it", L"IT", L"it-IT"},
      {nullptr, nullptr, "en", L"en", L"", L"en"},
      {nullptr, nullptr, "C", L"", L"", L""},
      {nullptr, nullptr, "C.UTF-8", L"", L"", L""},
      {"POSIX", nullptr, "de_AT", L"", L"", L""},
      {nullptr, nullptr, nullptr, L"", L"", L""},
  };
  for (const auto& c : cases) {
    // Each row sets all three variables, since a value inherited from the surrounding environment
    // could outrank the row's own.
    test::EnvVar all("LC_ALL", c.lcAll);
    test::EnvVar messages("LC_MESSAGES", c.lcMessages);
    test::EnvVar lang("LANG", c.lang);
    // A null pointer must be replaced before it reaches std::string, which cannot be built from
    // one.
    const std::string where = std::string(c.lcAll ? c.lcAll : "-") + " " +
                              (c.lcMessages ? c.lcMessages : "-") + " " + (c.lang ? c.lang : "-");
    EXPECT_EQ(GlobalUtil::GetUserLanguageCode(), c.language) << where;
    EXPECT_EQ(GlobalUtil::GetUserCountryCode(), c.country) << where;
    EXPECT_EQ(GlobalUtil::GetSystemLocaleName(), c.systemName) << where;
  }
}

// The region is everything after the first hyphen, so a script part stays with it: "zh-Hant-TW"
// gives "Hant-TW". An empty part in front of the hyphen gives an empty region.
TEST(GlobalUtilLocale, RegionPart) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"en-US", L"US"}, {L"zh-Hant-TW", L"Hant-TW"}, {L"-US", L""}, {L"enUS", L""}, {L"", L""},
      {L"en-", L""},
  };
  for (const auto& [name, region] : cases) {
    EXPECT_EQ(GlobalUtil::GetLocaleRegionPart(name), region) << fw::WideToUtf8(name);
  }
}

// Small codes are Linux errno values, of which 133 is the last with a text here, and the 0x8003
// codes have texts of their own. Known texts end in a line break. An unknown code gives an empty
// string, not a generic message.
TEST(GlobalUtilFormatSystemMessage, Table) {
  const std::pair<std::uint32_t, std::wstring> cases[] = {
      {0, L"Success\n"},
      {2, L"No such file or directory\n"},
      {13, L"Permission denied\n"},
      {133, L"Memory page has hardware error\n"},
      {134, L""},
      {0x80030005u, L"Access denied.\n"},
      {0x80030020u, L"A share violation has occurred: the file is in use by another program.\n"},
      {0x80031234u, L""},
      {0xFFFFFFFFu, L""},
  };
  for (const auto& [code, text] : cases) {
    EXPECT_EQ(GlobalUtil::FormatSystemMessage(code), text) << code;
  }
}

TEST(GlobalUtilNames, UserNames) {
  // The name is looked up by effective user id, so the USER variable has no influence on the
  // expected value.
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  const std::wstring user = GlobalUtil::GetUserNameStr();
  EXPECT_EQ(user, fw::Utf8ToWide(entry->pw_name));
  EXPECT_EQ(GlobalUtil::GetUserNameExStr(), GlobalUtil::GetComputerNameStr() + L"\\" + user);
}

TEST(GlobalUtilNames, ComputerNameForms) {
  char buffer[256] = {};
  // One byte is held back from the zeroed buffer, because gethostname need not terminate a name
  // that it cuts off.
  ASSERT_EQ(gethostname(buffer, sizeof(buffer) - 1), 0);
  const std::wstring full = fw::Utf8ToWide(buffer);
  // For a host name without a point, find returns npos and substr takes the whole name.
  const std::wstring shortName = full.substr(0, full.find(L'.'));
  ASSERT_FALSE(shortName.empty());

  using GlobalUtil::GetComputerNameStrEx;
  EXPECT_EQ(GlobalUtil::GetComputerNameStr(), shortName);
  EXPECT_EQ(GetComputerNameStrEx(GlobalUtil::kDnsHostname), shortName);
  EXPECT_EQ(GetComputerNameStrEx(GlobalUtil::kDnsFullyQualified), full);
  const std::wstring domain = GetComputerNameStrEx(GlobalUtil::kDnsDomain);
  // Short name and domain must join up to the full name: "host.lan" splits into "host" and "lan".
  // Without a domain the point must be missing too.
  EXPECT_EQ(shortName + (domain.empty() ? L"" : L"." + domain), full);
  const std::wstring netBios = GetComputerNameStrEx(GlobalUtil::kNetBios);
  EXPECT_LE(netBios.size(), 15u);
  // A NetBIOS name is in capitals and holds at most 15 characters, so longer host names are cut.
  EXPECT_EQ(netBios, fw::ToUpper(shortName).substr(0, 15));

  const std::pair<GlobalUtil::ComputerNameFormat, GlobalUtil::ComputerNameFormat> physical[] = {
      {GlobalUtil::kPhysicalNetBios, GlobalUtil::kNetBios},
      {GlobalUtil::kPhysicalDnsHostname, GlobalUtil::kDnsHostname},
      {GlobalUtil::kPhysicalDnsDomain, GlobalUtil::kDnsDomain},
      {GlobalUtil::kPhysicalDnsFullyQualified, GlobalUtil::kDnsFullyQualified},
  };
  // The physical forms must agree with the plain ones, as no separate cluster name is told apart
  // here.
  for (const auto& [form, plain] : physical) {
    EXPECT_EQ(GetComputerNameStrEx(form), GetComputerNameStrEx(plain)) << form;
  }
}

// The value 99 matches no known form. It must end in an empty string and an error record with the
// text for an invalid argument, not in some default form.
TEST(GlobalUtilNames, UnknownComputerNameFormatGivesEmptyAndLogsError) {
  LogFile log;
  EXPECT_EQ(GlobalUtil::GetComputerNameStrEx(static_cast<GlobalUtil::ComputerNameFormat>(99)), L"");
  const std::string line = log.LineWith("Error retrieving the computer name: Invalid argument");
  EXPECT_EQ(line.rfind("[ERR ]", 0), 0u) << log.Text();
  EXPECT_NE(line.find("GlobalUtil::GetComputerNameStrEx"), std::string::npos) << line;
}

TEST(GlobalUtilTime, UtcTimestampIsNowInUtc) {
  // A local zone five hours off UTC shows a local-time mistake.
  test::EnvVar tz("TZ", "XYZ-5");
  // The C library has to be told to read the changed TZ.
  tzset();
  const std::time_t before = std::time(nullptr);
  const std::string stamp = fw::WideToUtf8(GlobalUtil::GetUtcTimestamp());
  const std::time_t after = std::time(nullptr);
  // The exact shape is checked first because strptime also accepts looser text, such as a month
  // without its leading zero.
  ASSERT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")))
      << stamp;

  std::tm parts{};
  ASSERT_NE(strptime(stamp.c_str(), "%Y-%m-%d %H:%M:%S", &parts), nullptr);
  // timegm reads the parts as UTC, whereas mktime would apply the zone set above and shift the
  // result. Stamp and bounds all count whole seconds, so no tolerance is needed.
  const std::time_t parsed = timegm(&parts);
  EXPECT_GE(parsed, before);
  EXPECT_LE(parsed, after);
}

TEST(GlobalUtilProcess, NotProtectedMode) { EXPECT_FALSE(GlobalUtil::IsProtectedModeProcess()); }

TEST(GlobalUtilDiscardRecheckMessages, AsksTheQueueForTheWindowOnly) {
  std::vector<std::pair<fw::WindowHandle, unsigned>> calls;
  // The callback stands in for a real queue and records each request. It refers to the local list,
  // so it must not stay registered after the test.
  fw::MessageQueue::SetDiscarder(
      [&](fw::WindowHandle window, unsigned message) { calls.emplace_back(window, message); });
  // Only the address of this variable matters: it serves as a distinct window handle.
  int window = 0;
  // A null window must be dropped before the queue is asked.
  GlobalUtil::DiscardRecheckMessages(nullptr);
  EXPECT_TRUE(calls.empty());
  GlobalUtil::DiscardRecheckMessages(&window);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, &window);
  EXPECT_EQ(calls[0].second, 1841u);
  // Removing the callback also restores the state without a queue that the next test starts from.
  fw::MessageQueue::SetDiscarder(nullptr);
}

TEST(GlobalUtilDiscardRecheckMessages, WithoutQueueLogsWarning) {
  LogFile log;
  // The null window comes first because the log only grows: the warning must still be absent here
  // and appear only after the second call. This pins the order inside the routine, where the
  // window is checked before the queue.
  GlobalUtil::DiscardRecheckMessages(nullptr);
  EXPECT_EQ(log.Text().find("Message queue not available"), std::string::npos);
  int window = 0;
  GlobalUtil::DiscardRecheckMessages(&window);
  const std::string line = log.LineWith("Message queue not available");
  EXPECT_EQ(line.rfind("[WRN ]", 0), 0u) << log.Text();
  EXPECT_NE(line.find("GlobalUtil::DiscardRecheckMessages"), std::string::npos) << line;
}

}  // namespace
}  // namespace foundation_global_util_test
