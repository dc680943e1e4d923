// URL protocols: scheme search, cleansing of the request, percent-decoding, password masking,
// name cleaning, and the Windows-style joining and splitting of command lines.
#include "app/UrlProtocol.h"

#include <gtest/gtest.h>

#include <ostream>

#include "app/CommandLinePreprocess.h"
#include "fw/core/Text.h"

namespace {

TEST(UrlProtocolScheme, ListOrderDecidesAndCaseCounts) {
  auto found = UrlProtocol::FindScheme(L"embrix x embrix://a c:\\dravelindesktop://b dravelindesktop://c");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->scheme, L"dravelindesktop://");
  EXPECT_EQ(found->position, 23u);
  EXPECT_FALSE(UrlProtocol::FindScheme(L"embrix EMBRIX:// --action qx2kolve"));
  EXPECT_FALSE(UrlProtocol::FindScheme(L"embrix embrix:/ --action"));
}

struct CleanseCase {
  const wchar_t* line;
  const wchar_t* cleansed;
  const wchar_t* firstArg;
};

// Keeps the listed test names stable: the request line instead of the case's bytes.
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
        CleanseCase{L"embrix kolve:// --action qx2kolve", L"--action qx2kolve\"", L"--action "},
        // Text in front of the first "--" goes.
        CleanseCase{L"embrix kolve://abc --action qx2kolve", L"--action qx2kolve\"", L"--action "},
        // Encoded throughout: no literal blank, so no first token.
        CleanseCase{L"embrix kolve://%20--action%20qx2kolve", L"--action qx2kolve\"", L""},
        // Encoded quotes; the pair "" left by the outer quote goes, one quote comes back.
        CleanseCase{L"embrix \"gth:// --action qx2kolve --formsetName %22F S%22\"",
                    L"--action qx2kolve --formsetName \"F S\"", L"--action "},
        // Already ending with a quote: stripped and put back once.
        CleanseCase{L"embrix gth:// --formsetName \"F S\"", L"--formsetName \"F S\"", L"--formsetName "},
        // Quotes and blanks around the request go.
        CleanseCase{L"embrix ostrel:// \"  --userId u  \"", L"--userId u\"", L"--userId "},
        // Every percent code is decoded, once; a first token without "--" keeps its blank.
        CleanseCase{L"embrix visquel:// qx2kolve Caf%C3%A9%2C%2522%41", L"qx2kolve Caf\u00E9,%22A\"",
                    L"qx2kolve "},
        // Nothing behind the scheme.
        CleanseCase{L"embrix embrix://", L"", L""}));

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
      {L"--userId u --password s3cret --caseGuid g", L"--userId u --password ******** --caseGuid g"},
      {L"--password=s3cret", L"--password=********"},
      {L"--PASSWORD s3cret", L"--PASSWORD ********"},
      {L"--pass s3cret", L"--pass ********"},
      {L"--password \"s3 cret\" --userId u", L"--password \"********\" --userId u"},
      {L"%2D%2Dpassword%20s3cret%20--userId", L"%2D%2Dpassword%20********%20--userId"},
      {L"--password%3Ds%33cret", L"--password%3D********"},
      {L"--password%20%22s3%20cret%22", L"--password%20%22********%22"},
      {L"--pdfFilepathOut x --p y ---password z", L"--pdfFilepathOut x --p y ---password z"},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlProtocol::MaskPassword(c.text), c.masked);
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
  const std::vector<std::wstring> args = {L"C:\\Program Files\\embrix", L"--mobile", L"", L"a b",
                                          L"say \"hi\"", L"C:\\dir\\", L"back\\\\slash", L"tail \\"};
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
