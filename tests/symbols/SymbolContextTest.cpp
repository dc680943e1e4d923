// The library context: folders from the four texts and their fallbacks, the options' root
// override, the derived paths, and the path-matching rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolSort.h"

namespace symbols_symbol_context_test {
namespace {

// A new fixture is built for each test. options_ stands before context_ because members are built
// in declaration order and the context takes the pointer. Both then share one options object, so a
// test can set an option after construction and before Initialize and the context still sees it.
class SymbolContextTest : public ::testing::Test {
 protected:
  std::shared_ptr<CSymbolConfig> options_ = std::make_shared<CSymbolConfig>();
  CSymbolContext context_{options_};
  test::TempTree temp_;
};

// Until Initialize runs, Sort() is null and Locale is empty, so neither can be relied on right
// after construction.
TEST_F(SymbolContextTest, ConstructedWithFourWildcards) {
  for (const std::wstring& component : context_.PathFilter) EXPECT_EQ(component, L"ALL");
  EXPECT_EQ(context_.Sort(), nullptr);
  EXPECT_TRUE(context_.Locale.empty());
}

// The capture starts before Initialize, because the warning about the default locale is logged
// during that call and must appear exactly once.
TEST_F(SymbolContextTest, EmptyArgumentsTakeTheFallbacks) {
  test::LogCapture log;
  context_.Initialize({}, {}, {}, {});
  EXPECT_EQ(context_.Locale, L"en-US");
  EXPECT_EQ(log.Count(Log::kWrn, "CSymbolContext::Initialize",
                      "No locale specified - using default locale: en-US"),
            1);
  EXPECT_EQ(context_.ExecutableFolder, FileUtil::GetExecutableFolder());
  // ExecutableFolder already ends in a separator, so "System" is appended without one.
  EXPECT_EQ(context_.SymbolFolderIn, context_.ExecutableFolder + L"System\\Symbols");
  // With no separate output folder given, reading and writing use the same root.
  EXPECT_EQ(context_.SymbolFolderOut, context_.SymbolFolderIn);
  EXPECT_EQ(context_.SymbolConfigFolderIn, context_.SymbolFolderIn + L"\\Config\\en-US");
  EXPECT_EQ(context_.m_strUserSymbolConfigFilepath,
            FileUtil::GetUserAppDataFolder() + L"\\SymbolConfig.xml");
  ASSERT_NE(context_.Sort(), nullptr);
}

// The user folder is only named here, not made with MakeDir, so the IsDir check at the end shows
// that Initialize leaves it existing.
TEST_F(SymbolContextTest, GivenTextsAndDerivedPaths) {
  const std::wstring program = temp_.MakeDir("program");
  const std::wstring user = temp_.Path("user");
  context_.Initialize(L"de-DE", program, temp_.MakeDir("shared"), user);
  // The program folder gets its separator, so the root is a folder below it.
  EXPECT_EQ(context_.ExecutableFolder, program + L"\\");
  EXPECT_EQ(context_.SymbolFolderIn, program + L"\\System\\Symbols");
  // Runtime metadata is kept per locale and ends in de-DE, while the canonical folder below has no
  // locale part.
  EXPECT_EQ(context_.GetSymbolMetadataRuntimeFolderIn(),
            program + L"\\System\\Symbols\\Metadata\\Runtime\\de-DE");
  EXPECT_EQ(context_.GetSymbolMetadataCanonicalFolderIn(),
            program + L"\\System\\Symbols\\Metadata\\Canonical");
  EXPECT_EQ(context_.GetSymbolDataCompoundFilepathIn(),
            program + L"\\System\\Symbols\\Data\\Compound\\SymbolData.cfa");
  // The locale enters this path twice, as the folder and as the suffix of the file name.
  EXPECT_EQ(context_.Sort()->FilePath(),
            program + L"\\System\\Symbols\\Config\\de-DE\\SymbolSort_de-DE.xml");
  EXPECT_EQ(context_.UserSymbolFavoritesFilepath, user + L"\\SymbolFavorites.xml");
  EXPECT_TRUE(FileUtil::IsDir(user));
}

// All four arguments differ on the second call, yet the values of the first stay: Locale remains
// en-US although fr-FR is passed. A context therefore can't be moved to other folders by calling
// Initialize again.
TEST_F(SymbolContextTest, ASecondInitializeChangesNoText) {
  context_.Initialize(L"en-US", temp_.MakeDir("one"), temp_.MakeDir("s1"), temp_.MakeDir("u1"));
  const std::wstring root = context_.SymbolFolderIn;
  const std::wstring user = context_.UserAppDataFolder;
  context_.Initialize(L"fr-FR", temp_.MakeDir("two"), temp_.MakeDir("s2"), temp_.MakeDir("u2"));
  EXPECT_EQ(context_.Locale, L"en-US");
  EXPECT_EQ(context_.SymbolFolderIn, root);
  EXPECT_EQ(context_.UserAppDataFolder, user);
}

// The root set in the options wins over the one below the program folder, and the derived config
// folder follows it.
TEST_F(SymbolContextTest, OptionsRootOverridesOnEveryCall) {
  options_->SymbolFolderIn = temp_.Path("library");
  context_.Initialize(L"en-US", temp_.MakeDir("program"), {}, temp_.Path("user"));
  EXPECT_EQ(context_.SymbolFolderIn, temp_.Path("library"));
  EXPECT_EQ(context_.SymbolConfigFolderIn, temp_.Path("library") + L"\\Config\\en-US");
  // Capturing only after Initialize means the lines counted below come from GetSymbolConfig alone,
  // which shows that the folders are determined again on that call.
  test::LogCapture log;
  (void)context_.GetSymbolConfig();
  EXPECT_EQ(log.Count(Log::kInf, "CSymbolContext::DetermineSymbolConfigFolderIn",
                      "SymbolDataCompoundFolderIn      : "),
            1);
  EXPECT_EQ(log.Count(Log::kInf, "CSymbolContext::DetermineSymbolConfigFolderIn",
                      "SymbolMetadataRuntimeFolderIn   : "),
            1);
}

// The file holds one filter that would otherwise be loaded. The empty FilePath shows that the
// dictionary was never given its file, rather than having read an empty one. In the file the
// doubled backslashes are single ones, so \n and \f are path parts and not control characters.
TEST_F(SymbolContextTest, ConvertModeLeavesTheFavouritesUnread) {
  options_->DictInConvertMode = true;
  const std::wstring user = temp_.MakeDir("user");
  temp_.WriteFile("user/SymbolFavorites.xml",
                  "<SymbolFilter><FilterList><Filter>A\\B\\C\\D\\n\\f</Filter></FilterList>"
                  "</SymbolFilter>");
  context_.Initialize(L"en-US", temp_.MakeDir("program"), {}, user);
  EXPECT_TRUE(context_.Favorites.Entries().empty());
  EXPECT_TRUE(context_.Favorites.FilePath().empty());
}

// name becomes the suffix of the generated test, so it must be unique and hold only characters
// googletest accepts. filtersBeforePrimary decides whether the first component takes part in the
// comparison.
struct MatchCase {
  const char* name;
  std::vector<std::wstring> path;
  std::vector<std::wstring> filter;
  bool filtersBeforePrimary;
  bool expected;
};

class SymbolPathMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(SymbolPathMatchTest, Matches) {
  const MatchCase& c = GetParam();
  auto options = std::make_shared<CSymbolConfig>();
  options->DictFiltersBeforePrimary = c.filtersBeforePrimary;
  const CSymbolContext context(options);
  EXPECT_EQ(context.MatchSymbolPath(c.path, c.filter), c.expected);
  // Matching is symmetric: ALL counts as a wildcard on either side, so swapping the lists must not
  // change the answer.
  EXPECT_EQ(context.MatchSymbolPath(c.filter, c.path), c.expected);
}

// Five components against the four of kAll: only the common length is compared, so Sedan at index
// 4 meets no filter there.
const std::vector<std::wstring> kFive{L"QTV", L"Site", L"Symbols", L"Cars", L"Sedan"};
const std::vector<std::wstring> kAll{L"ALL", L"ALL", L"ALL", L"ALL"};

// With the flag off, index 0 is skipped: KOL against QTV then no longer matters and the remaining
// wildcards match. ALL is a wildcard only at indexes 0 to 3, so a fifth ALL is compared as plain
// text with Sedan and fails. An empty list never matches here, yet two one-component lists with
// the flag off do match, because nothing is left to compare.
INSTANTIATE_TEST_SUITE_P(
    Cases, SymbolPathMatchTest,
    ::testing::Values(
        MatchCase{"wildcards", kFive, kAll, true, true},
        MatchCase{"otherApplication", kFive, {L"KOL", L"ALL", L"ALL", L"ALL"}, true, false},
        MatchCase{"applicationIgnored", kFive, {L"KOL", L"ALL", L"ALL", L"ALL"}, false, true},
        MatchCase{"sameLayer", kFive, {L"QTV", L"ALL", L"Symbols", L"ALL"}, true, true},
        MatchCase{"otherLayer", kFive, {L"QTV", L"ALL", L"Streets", L"ALL"}, true, false},
        MatchCase{"commonPartOnly", kFive, {L"QTV", L"Site"}, true, true},
        MatchCase{"noWildcardAtFour", kFive, {L"ALL", L"ALL", L"ALL", L"ALL", L"ALL"}, true, false},
        MatchCase{"emptyList", {}, kAll, true, false},
        MatchCase{"oneComponentUncompared", {L"QTV"}, {L"KOL"}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace symbols_symbol_context_test
