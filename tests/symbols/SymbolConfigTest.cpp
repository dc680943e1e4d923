// The library options: the file written byte for byte, the reader's rules (sections in their
// order, options in any order, booleans and integers, "Search" both ways), and the load and
// save failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Log.h"
#include "fw/core/XmlDocument.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolTestFiles.h"

namespace symbols_symbol_config_test {
namespace {

using symbols_test::Fixture;
using symbols_test::ReadBytes;

// The sections go in as given, without any check or reordering, so a test can leave some out or
// put them in an unusual order.
std::string Config(const std::string& sections) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Config>" + sections + "</Config>";
}

// Parses into a newly made object, so whatever the text does not mention keeps its default value.
// SetDocBytes is checked without stopping the test, which keeps text that is not well formed from
// passing unnoticed.
std::unique_ptr<CSymbolConfig> Parsed(const std::string& text) {
  auto options = std::make_unique<CSymbolConfig>();
  fw::XmlDocument doc;
  EXPECT_TRUE(doc.SetDocBytes(text));
  options->ParseConfig(doc);
  return options;
}

// Compares raw bytes, so a change to a default value, the element order or the line ends shows up
// as a difference from the fixture.
TEST(SymbolConfigTest, DefaultsAreWrittenAsTheFixture) {
  test::TempTree temp;
  CSymbolConfig options(temp.Path("SymbolConfig.xml"));
  EXPECT_TRUE(options.Save());
  EXPECT_EQ(ReadBytes(temp.Path("SymbolConfig.xml")),
            ReadBytes(Fixture("SymbolConfigDefaults.xml")));
}

TEST(SymbolConfigTest, DeveloperModeWritesTheSevenSwitchesInOrder) {
  test::TempTree temp;
  CSymbolConfig options(temp.Path("SymbolConfig.xml"));
  options.DeveloperMode = true;
  // This and SymbolFolderIn are given values so that their absence from the file means something.
  // The reader accepts both from a file, but the save does not write them, so they do not survive
  // a load and save.
  options.DictLogsVerbose = true;
  options.SymbolFolderIn = L"/elsewhere";
  ASSERT_TRUE(options.Save());
  const std::string text = ReadBytes(temp.Path("SymbolConfig.xml"));
  EXPECT_NE(text.find("<DictionaryOptions>\r\n<DictInConvertMode>0</DictInConvertMode>\r\n"
                      "<DictReadsCanonical>0</DictReadsCanonical>\r\n"
                      "<DictWritesCanonical>0</DictWritesCanonical>\r\n"
                      "<DictFiltersBeforePrimary>1</DictFiltersBeforePrimary>\r\n"
                      "<DictReadsRuntime>1</DictReadsRuntime>\r\n"
                      "<DictWritesRuntime>0</DictWritesRuntime>\r\n"
                      "<DictCompressesRuntime>1</DictCompressesRuntime>\r\n</DictionaryOptions>"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("DictLogsVerbose"), std::string::npos);
  EXPECT_EQ(text.find("SymbolFolderIn"), std::string::npos);
  EXPECT_NE(text.find("<DeveloperMode>1</DeveloperMode>"), std::string::npos);
}

// Save and Load must agree on every flag set here. The view flags are compared as a whole, so a
// bit that wrongly comes back on is noticed as well as one that gets lost.
TEST(SymbolConfigTest, WrittenFileReadsBackWhatItHolds) {
  test::TempTree temp;
  CSymbolConfig written(temp.Path("SymbolConfig.xml"));
  written.aggregateViewFlags = CSymbolConfig::kViewAll;  // Matching and Favorite off
  written.searchFlags = CSymbolConfig::kSearchMatchCase | CSymbolConfig::kSearchMatchWord;
  written.TreeViewType = 3;
  ASSERT_TRUE(written.Save());
  CSymbolConfig read(temp.Path("SymbolConfig.xml"));
  EXPECT_EQ(read.Load(), CSymbolConfig::kLoaded);
  // The matching view is written as "Search" and read from it as well.
  EXPECT_EQ(read.aggregateViewFlags, CSymbolConfig::kViewAll);
  EXPECT_TRUE(read.MatchCase());
  EXPECT_FALSE(read.IncludeDomain());
  EXPECT_TRUE(read.MatchWord());
  EXPECT_EQ(read.TreeViewType, 3);
}

// One text for a boolean option and the value it must give; name becomes the suffix of the
// generated test.
struct BoolCase {
  const char* name;
  const char* text;
  bool expected;
};

class SymbolConfigBoolTest : public ::testing::TestWithParam<BoolCase> {};

// The words are compared without regard to case, so "TRUE" and "True" both count. Apart from them
// only "1" is true: "2", "yes" and an empty element all give false, with no error for unknown
// text.
TEST_P(SymbolConfigBoolTest, MatchCaseText) {
  const BoolCase& c = GetParam();
  const auto options =
      Parsed(Config(std::string("<AggregateViewOptions/><SearchOptions><MatchCase>") + c.text +
                    "</MatchCase></SearchOptions><DictionaryOptions/><MiscellaneousOptions/>"));
  EXPECT_EQ(options->MatchCase(), c.expected);
}

// The last argument builds the test names. GoogleTest allows only letters, digits and underscores
// there, so each case carries its own name instead of using its text, which may be empty.
INSTANTIATE_TEST_SUITE_P(
    Texts, SymbolConfigBoolTest,
    ::testing::Values(BoolCase{"upper", "TRUE", true}, BoolCase{"mixed", "True", true},
                      BoolCase{"one", "1", true}, BoolCase{"falseText", "False", false},
                      BoolCase{"yes", "yes", false}, BoolCase{"two", "2", false},
                      BoolCase{"empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntCase {
  const char* name;
  const char* text;
  int expected;
};

class SymbolConfigTreeViewTest : public ::testing::TestWithParam<IntCase> {};

// The number is read from the front of the text: blanks are skipped, a sign is accepted and
// reading stops at the first other character, so "3abc" gives 3. Text without leading digits gives
// 0, not the default. The earlier sections are missing from this document, which does not keep the
// later one from being read.
TEST_P(SymbolConfigTreeViewTest, LeadingDigits) {
  const IntCase& c = GetParam();
  const auto options = Parsed(Config(std::string("<MiscellaneousOptions><TreeViewType>") + c.text +
                                     "</TreeViewType></MiscellaneousOptions>"));
  EXPECT_EQ(options->TreeViewType, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, SymbolConfigTreeViewTest,
                         ::testing::Values(IntCase{"plain", "3", 3}, IntCase{"blank", " 3", 3},
                                           IntCase{"trailing", "3abc", 3},
                                           IntCase{"letters", "abc", 0}, IntCase{"empty", "", 0},
                                           IntCase{"negative", "-2", -2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Search and Matching both control the kViewMatching bit. With Search at 0 placed first, the
// Matching at 1 after it does not turn the bit back on. The kViewAll bit is not mentioned in the
// text and keeps its default.
TEST(SymbolConfigTest, SearchZeroTurnsTheMatchingViewOff) {
  const auto options =
      Parsed(Config("<AggregateViewOptions><Search>0</Search>"
                    "<Matching>1</Matching></AggregateViewOptions>"));
  EXPECT_EQ(options->aggregateViewFlags & CSymbolConfig::kViewMatching, 0u);
  EXPECT_NE(options->aggregateViewFlags & CSymbolConfig::kViewAll, 0u);
}

// Within a section each option is found by name, so order does not matter and unknown elements
// such as Other are passed over. This differs from the sections themselves, which must keep their
// order.
TEST(SymbolConfigTest, OptionsInAnyOrderInsideASection) {
  const auto options =
      Parsed(Config("<SearchOptions><MatchWord>1</MatchWord><Other/><IncludeDomain>0"
                    "</IncludeDomain><MatchCase>1</MatchCase><MatchCase>0</MatchCase>"
                    "</SearchOptions><DictionaryOptions><DictReadsRuntime>false"
                    "</DictReadsRuntime><SymbolFolderIn>D:\\Lib</SymbolFolderIn>"
                    "<DictLogsVerbose>1</DictLogsVerbose></DictionaryOptions>"));
  EXPECT_TRUE(options->MatchCase());  // the first of a name counts
  EXPECT_FALSE(options->IncludeDomain());
  EXPECT_TRUE(options->MatchWord());
  EXPECT_FALSE(options->DictReadsRuntime);
  EXPECT_TRUE(options->DictLogsVerbose);
  EXPECT_EQ(options->SymbolFolderIn, L"D:\\Lib");
}

// Sections are searched forward from the last one found. Here MiscellaneousOptions stands ahead of
// the others, so by the time it is wanted the reader has moved past it: DeveloperMode stays false
// and one error is logged. The three sections in the right order are still read in full.
TEST(SymbolConfigTest, ASectionBeforeAnEarlierOneIsNotFound) {
  test::LogCapture log;
  const auto options = Parsed(Config(
      "<MiscellaneousOptions><DeveloperMode>1</DeveloperMode></MiscellaneousOptions>"
      "<AggregateViewOptions><All>0</All></AggregateViewOptions><SearchOptions><MatchCase>1"
      "</MatchCase></SearchOptions><DictionaryOptions><DictInConvertMode>1</DictInConvertMode>"
      "</DictionaryOptions>"));
  EXPECT_FALSE(options->DeveloperMode);
  EXPECT_EQ(options->aggregateViewFlags & CSymbolConfig::kViewAll, 0u);
  EXPECT_TRUE(options->MatchCase());
  EXPECT_TRUE(options->DictInConvertMode);
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolConfig::ParseConfig",
                      "XML Node not found: <MiscellaneousOptions>"),
            1);
}

// Without a Config root nothing below is read, even though SearchOptions is well formed, and the
// object keeps the values it had.
TEST(SymbolConfigTest, AnotherRootKeepsEveryValue) {
  test::LogCapture log;
  CSymbolConfig options;
  fw::XmlDocument doc;
  ASSERT_TRUE(
      doc.SetDoc(L"<Options><SearchOptions><MatchCase>1</MatchCase></SearchOptions></Options>"));
  options.ParseConfig(doc);
  EXPECT_FALSE(options.MatchCase());
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolConfig::ParseConfig", "XML Node not found: <Config>"), 1);
}

// Load reports failure for a missing file but also creates it from the values in memory, here the
// TreeViewType of 2. A kLoadFailed result therefore does not mean that the disk was left
// untouched.
TEST(SymbolConfigTest, MissingFileIsCreatedWithTheCurrentValues) {
  test::TempTree temp;
  test::LogCapture log;
  CSymbolConfig options(temp.Path("SymbolConfig.xml"));
  options.TreeViewType = 2;
  EXPECT_EQ(options.Load(), CSymbolConfig::kLoadFailed);
  EXPECT_EQ(log.Count(Log::kWrn, "CSymbolConfig::Load", "XML parser load error: "), 1);
  EXPECT_NE(ReadBytes(temp.Path("SymbolConfig.xml")).find("<TreeViewType>2</TreeViewType>"),
            std::string::npos);
}

// The entity x stands for "1", so MatchCase would become true if the document type were accepted
// and expanded. It stays false, and the load as a whole fails.
TEST(SymbolConfigTest, DocumentTypeIsRefused) {
  test::TempTree temp;
  const std::wstring path = temp.WriteFile(
      "SymbolConfig.xml",
      "<?xml version=\"1.0\"?><!DOCTYPE Config [<!ENTITY x \"1\">]><Config><SearchOptions>"
      "<MatchCase>&x;</MatchCase></SearchOptions></Config>");
  CSymbolConfig options(path);
  EXPECT_EQ(options.Load(), CSymbolConfig::kLoadFailed);
  EXPECT_FALSE(options.MatchCase());
}

// The modified flag is cleared only after the file has been written, so a failed save can be
// repeated without losing track of the change. The first path lies in folders that were never
// made; the second is directly in the temporary tree, and there the same object saves and clears
// the flag.
TEST(SymbolConfigTest, FailedSaveKeepsTheModifiedFlag) {
  test::TempTree temp;
  test::LogCapture log;
  CSymbolConfig options(temp.Path("missing/folder/SymbolConfig.xml"));
  options.modified = true;
  EXPECT_FALSE(options.Save());
  EXPECT_TRUE(options.modified);
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolConfig::Save", "XML parser save error: "), 1);
  options.filePath = temp.Path("SymbolConfig.xml");
  EXPECT_TRUE(options.Save());
  EXPECT_FALSE(options.modified);
}

}  // namespace
}  // namespace symbols_symbol_config_test
