// URL protocols: scheme search, cleansing of the request, percent-decoding, password masking,
// name cleaning, and the Windows-style joining and splitting of command lines.
#include "app/UrlProtocol.h"

#include <gtest/gtest.h>

#include <ostream>

#include "app/CommandLinePreprocess.h"
#include "fw/core/Text.h"

namespace app_url_protocol_test {
namespace {

TEST(UrlProtocolScheme, ListOrderDecidesAndCaseCounts) {
  auto found =
      UrlProtocol::FindScheme(L"embrix x embrix://a c:\\dravelindesktop://b dravelindesktop://c");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->scheme, L"dravelindesktop://");
  EXPECT_EQ(found->position, 23u);
  EXPECT_FALSE(UrlProtocol::FindScheme(L"embrix EMBRIX:// --action qx2kolve"));
  EXPECT_FALSE(UrlProtocol::FindScheme(L"embrix embrix:/ --action"));
}

struct CleanseCase {
  const char* name;
  const wchar_t* line;
  const wchar_t* cleansed;
  const wchar_t* firstArg;
};

// Failure messages show the request line instead of the case's bytes.
void PrintTo(const CleanseCase& c, std::ostream* os) { *os << fw::WideToUtf8(c.line); }

class UrlProtocolCleanse : public ::testing::TestWithParam<CleanseCase> {};

TEST_P(UrlProtocolCleanse, GivesCommandLineAndFirstToken) {
  const CleanseCase& c = GetParam();
  const auto found = UrlProtocol::FindScheme(c.line);
  ASSERT_TRUE(found);
  std::wstring firstArg;
  EXPECT_EQ(UrlProtocol::Cleanse(c.line, *found, firstArg), c.cleansed);
  EXPECT_EQ(firstArg, c.firstArg);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, UrlProtocolCleanse,
    ::testing::Values(
        // The separating character is dropped and a closing quote added.
        CleanseCase{"SeparatorDroppedQuoteAdded", L"embrix kolve:// --action qx2kolve",
                    L"--action qx2kolve\"", L"--action "},
        // Text in front of the first "--" goes.
        CleanseCase{"TextBeforeDashesGoes", L"embrix kolve://abc --action qx2kolve",
                    L"--action qx2kolve\"", L"--action "},
        // Encoded throughout: no literal blank, so no first token.
        CleanseCase{"EncodedThroughoutHasNoFirstToken", L"embrix kolve://%20--action%20qx2kolve",
                    L"--action qx2kolve\"", L""},
        // Encoded quotes; the pair "" left by the outer quote goes, one quote comes back.
        CleanseCase{"EncodedQuotes", L"embrix \"gth:// --action qx2kolve --formsetName %22F S%22\"",
                    L"--action qx2kolve --formsetName \"F S\"", L"--action "},
        // Already ending with a quote: stripped and put back once.
        CleanseCase{"EndingQuoteKeptOnce", L"embrix gth:// --formsetName \"F S\"",
                    L"--formsetName \"F S\"", L"--formsetName "},
        // Quotes and blanks around the request go.
        CleanseCase{"QuotesAndBlanksAround", L"embrix ostrel:// \"  --userId u  \"",
                    L"--userId u\"", L"--userId "},
        // Every percent code is decoded, once; a first token without "--" keeps its blank.
        CleanseCase{"EveryCodeDecodedOnce", L"embrix visquel:// qx2kolve Caf%C3%A9%2C%2522%41",
                    L"qx2kolve Caf\u00E9,%22A\"", L"qx2kolve "},
        // Nothing behind the scheme.
        CleanseCase{"NothingBehindScheme", L"embrix embrix://", L"", L""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UrlProtocolDecodedRequest, KeepsItsPercentSigns) {
  const std::wstring line = L"embrix \"gth:// --action qx2kolve --incidentName a%20b%22\"";
  const auto found = UrlProtocol::FindScheme(line);
  ASSERT_TRUE(found);
  std::wstring firstArg;
  EXPECT_EQ(UrlProtocol::Cleanse(line, *found, firstArg, UrlProtocol::Codes::kDecoded),
            L"--action qx2kolve --incidentName a%20b%22\"");
  EXPECT_EQ(firstArg, L"--action ");
}

TEST(UrlProtocolScheme, OnlyAnArgumentThatBeginsWithASchemeIsAUrl) {
  for (const std::wstring& scheme : UrlProtocol::Schemes()) {
    EXPECT_TRUE(UrlProtocol::StartsWithScheme(scheme + L"%20--action")) << scheme.size();
  }
  for (const wchar_t* arg : {L"", L"embrix:", L"embrix:/x", L"EMBRIX://x", L" embrix://x",
                             L"/tmp/embrix://x", L"--action"}) {
    EXPECT_FALSE(UrlProtocol::StartsWithScheme(arg)) << fw::WideToUtf8(arg);
  }
}

TEST(UrlProtocolDecode, DecodesAllCodesAndLeavesMalformedOnes) {
  EXPECT_EQ(UrlProtocol::PercentDecode(L"a%20b%2Fc%5c%41"), L"a b/c\\A");
  EXPECT_EQ(UrlProtocol::PercentDecode(L"%E2%82%AC x"), L"\u20AC x");
  EXPECT_EQ(UrlProtocol::PercentDecode(L"100% %G1 %4"), L"100% %G1 %4");
  EXPECT_EQ(UrlProtocol::PercentDecode(L"%FF"), L"\u00FF");
}

TEST(UrlProtocolMask, PasswordValueIsMaskedInEveryForm) {
  const struct {
    const wchar_t* text;
    const wchar_t* masked;
  } cases[] = {
      {L"--userId u --password s3cret --caseGuid g",
       L"--userId u --password ******** --caseGuid g"},
      {L"--password=s3cret", L"--password=********"},
      {L"--PASSWORD s3cret", L"--PASSWORD ********"},
      {L"--pass s3cret", L"--pass ********"},
      {L"--password \"s3 cret\" --userId u", L"--password \"********\" --userId u"},
      {L"%2D%2Dpassword%20s3cret%20--userId", L"%2D%2Dpassword%20********%20--userId"},
      {L"--password%3Ds%33cret", L"--password%3D********"},
      {L"--password%20%22s3%20cret%22", L"--password%20%22********%22"},
      {L"--pdfFilepathOut x --p y ---password z", L"--pdfFilepathOut x --p y ---password z"},
      // A value with blanks goes whole: in a quoted argument, up to the next option, or encoded.
      {L"embrix \"--password=a b\" --userId u", L"embrix \"--password=********\" --userId u"},
      {L"--password=a b c --userId u", L"--password=******** --userId u"},
      {L"--password a b", L"--password ********"},
      {L"\"--password=a\\\"b c\" x", L"\"--password=********\" x"},
      {L"embrix://%20--password%3Da%20b%20--userId%20u",
       L"embrix://%20--password%3D********%20--userId%20u"},
      // Misspelled and one-dash forms, as the parser's messages quote them.
      {L"unrecognised option '--passwordx=a b'", L"unrecognised option '--passwordx=********"},
      {L"--passwd s3cret", L"--passwd ********"},
      {L"--pasword=s3cret", L"--pasword=********"},
      {L"--Pass_Word s3cret", L"--Pass_Word ********"},
      {L"-password=s3cret --x", L"-password=******** --x"},
      {L"/password s3cret", L"/password s3cret"},
      // Not password options: other names, dashes inside words, no value.
      {L"--pdfFilepathOut a --userId pa", L"--pdfFilepathOut a --userId pa"},
      {L"/tmp/my-password-file.txt", L"/tmp/my-password-file.txt"},
      {L"option '--password' cannot be specified more than once",
       L"option '--password' cannot be specified more than once"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UrlProtocol::MaskPassword(c.text), c.masked) << fw::WideToUtf8(c.text);
  }
}

// A quote inside a password only switches the argument's quoting: the value goes on to the end
// of its argument or the next option. A server's user part loses its password, its user and
// host stay.
TEST(UrlProtocolMask, QuotesInsideAPasswordAndServerUserPartsAreMasked) {
  const struct {
    const wchar_t* text;
    const wchar_t* masked;
  } cases[] = {
      {L"--password ab\"cd --userId u\"", L"--password ******** --userId u\""},
      {L"--password \"ab\"cd\" --userId u", L"--password \"********\" --userId u"},
      {L"--password%20ab%22cd%20--userId%20u", L"--password%20********%20--userId%20u"},
      {L"\"embrix:// --password ab\\\"cd --userId u\"",
       L"\"embrix:// --password ******** --userId u\""},
      {L"\"--password=a --b\" --userId u", L"\"--password=********\" --userId u"},
      {L"--password \"a b\\\\\" --userId u", L"--password \"********\" --userId u"},
      {L"--serverId officer:s3cret@host:8443 --userId u",
       L"--serverId officer:********@host:8443 --userId u"},
      {L"--server=https://u:p@ss@host/x --u y", L"--server=https://u:********@host/x --u y"},
      {L"--serv%20u%3As3cret%40host", L"--serv%20u%3A********%40host"},
      {L"--serverId s1 --userId u", L"--serverId s1 --userId u"},
      {L"--serverId officers3cret@host", L"--serverId ********@host"},
      {L"--serverId u:s3cret@h:1 / x://y@z", L"--serverId u:********@h:1 / x://y@z"},
      {L"--serverId host:8443", L"--serverId host:8443"},
      // An option after blanks is no value of the one before; a server value is looked into.
      {L"--s --passw s3cret --u x", L"--s --passw ******** --u x"},
      {L"\"--serverId x --password s3cret\" y", L"\"--serverId x --password ********"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UrlProtocol::MaskPassword(c.text), c.masked) << fw::WideToUtf8(c.text);
  }
}

TEST(UrlProtocolNames, LocalNamesAreCleanedAndStayInTheirFolder) {
  std::wstring name = L"..\\..\\etc/pass:wd";
  ASSERT_TRUE(UrlProtocol::CleanLocalFileName(name));
  EXPECT_EQ(name, L"....etcpasswd");
  for (std::wstring bad : {L"..", L".", L"", L"/", L"CON", L"a\x01"}) {
    EXPECT_FALSE(UrlProtocol::CleanLocalFileName(bad)) << bad.size();
  }
  EXPECT_TRUE(UrlProtocol::IsDirectlyInFolder(L"C:\\cases", L"C:\\cases\\a.dravelin"));
  EXPECT_TRUE(UrlProtocol::IsDirectlyInFolder(L"/tmp/cases/", L"/tmp/cases/a.dravelin"));
  EXPECT_FALSE(UrlProtocol::IsDirectlyInFolder(L"C:\\cases", L"C:\\cases\\..\\a.dravelin"));
  EXPECT_FALSE(UrlProtocol::IsDirectlyInFolder(L"C:\\cases", L"C:\\cases\\sub\\a.dravelin"));
  EXPECT_FALSE(UrlProtocol::IsDirectlyInFolder(L"C:\\cases", L"C:\\cases\\.."));
}

TEST(CommandLineText, JoinAndSplitKeepEveryArgument) {
  const std::vector<std::wstring> args = {L"C:\\Program Files\\embrix",
                                          L"--mobile",
                                          L"",
                                          L"a b",
                                          L"say \"hi\"",
                                          L"C:\\dir\\",
                                          L"back\\\\slash",
                                          L"tail \\"};
  const std::wstring line = CommandLinePreprocess::Join(args);
  EXPECT_EQ(line.substr(0, 38), L"\"C:\\Program Files\\embrix\" --mobile \"\" ");
  EXPECT_EQ(CommandLinePreprocess::Split(line), args);
}

TEST(CommandLineText, SplitFollowsTheWindowsRules) {
  using V = std::vector<std::wstring>;
  EXPECT_EQ(CommandLinePreprocess::Split(L"  a\t b  "), (V{L"a", L"b"}));
  EXPECT_EQ(CommandLinePreprocess::Split(L"a\"b c\"d"), (V{L"ab cd"}));
  EXPECT_EQ(CommandLinePreprocess::Split(L"\\\\\"a b\" c\\d"), (V{L"\\a b", L"c\\d"}));
  EXPECT_EQ(CommandLinePreprocess::Split(L"x\\\"y --v \"open"), (V{L"x\"y", L"--v", L"open"}));
  EXPECT_EQ(CommandLinePreprocess::Split(L""), V{});
}

}  // namespace
}  // namespace app_url_protocol_test
