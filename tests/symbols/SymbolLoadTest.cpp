// Loading the catalogue from a library tree: the fixture's three symbols with a bad last one,
// the missing, malformed and SymbolList-less files, the sources the options choose, and the
// statistics block's labels and values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolDictionary.h"
#include "symbols/SymbolTestFiles.h"

namespace symbols_symbol_load_test {
namespace {

using symbols_test::Fixture;
using symbols_test::ReadBytes;

// The library root below the program folder "program" of the temporary tree.
constexpr const char* kRuntime =
    "program/System/Symbols/Metadata/Runtime/en-US/SymbolMetadataRuntime_en-US.xml";

class SymbolLoadTest : public ::testing::Test {
 protected:
  // The dictionary and its context share one options object, so a test that changes options_
  // affects both at the next load.
  SymbolLoadTest() {
    dictionary_.config = options_;
    dictionary_.context = std::make_shared<CSymbolContext>(options_);
  }
  // Writes the metadata, if given, before the context is initialized and the dictionary loads. A
  // null pointer writes nothing, which is how a test gets the missing file. The folders are made
  // on each call, so the program folder exists even then.
  int Load(const std::string* metadata) {
    if (metadata != nullptr) temp_.WriteFile(kRuntime, *metadata);
    dictionary_.context->Initialize(L"en-US", temp_.MakeDir("program"), {}, temp_.MakeDir("user"));
    return dictionary_.Load();
  }
  // Lets a test pass a temporary string: it lives until the full call expression ends, so its
  // address stays valid throughout the load. A nullptr argument still picks the pointer overload,
  // because that needs no user-defined conversion.
  int Load(const std::string& metadata) { return Load(&metadata); }

  test::TempTree temp_{};
  std::shared_ptr<CSymbolConfig> options_ = std::make_shared<CSymbolConfig>();
  CSymbolDictionary dictionary_;
};

// The counters count symbols while the catalogue counts instances, one for each path. Two symbols
// parsed, with the cone under two paths and the car under one, give 3 entries. The rejected third
// adds one error and leaves the return value at 0.
TEST_F(SymbolLoadTest, ABadLastSymbolFailsOnlyItself) {
  test::LogCapture log;
  EXPECT_EQ(
      Load(ReadBytes(Fixture("library/Metadata/Runtime/en-US/SymbolMetadataRuntime_en-US.xml"))),
      0);
  EXPECT_EQ(dictionary_.catalogue.size(), 3u);  // the cone twice, the car once
  EXPECT_EQ(dictionary_.counters.symbolsParsed, 2);
  EXPECT_EQ(dictionary_.counters.symbolsRejected, 1);
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolDictionary::ParseSymbolMetadataRuntimeNode",
                      "XML parse error metadata main - <Filename> empty"),
            1);
  EXPECT_EQ(log.CountSeverity(Log::kFtl), 0);
  EXPECT_EQ(log.Count(Log::kInf, "CSymbolDictionary::Load", "Total symbols rejected      : 1"), 1);
  EXPECT_EQ(log.Count(Log::kInf, "CSymbolDictionary::Load", "Total symbols loaded        : 3"), 1);
  const auto car =
      dictionary_.GetSymbolInstance(L"QTV\\Incident\\Symbols\\Vehicles\\Cars\\Car\\car.dra");
  ASSERT_TRUE(car->IsValid());
  EXPECT_EQ(car->Symbol->SortWeight, 7u);
  const auto cone =
      dictionary_.GetSymbolInstance(L"QTV\\Incident\\Symbols\\Traffic\\Traffic Cone\\cone.dra");
  ASSERT_TRUE(cone->IsValid());
  EXPECT_TRUE(cone->Legacy);
  EXPECT_EQ(cone->Symbol->Keywords, (std::set<std::wstring>{L"CONE"}));
}

// Any root name will do as long as a SymbolList lies below it. Without one, or with SymbolList as
// the root itself, Load returns 1 and logs one fatal line. Text that the parser refuses, including
// a document type that declares an entity, returns 3 without that fatal line.
TEST_F(SymbolLoadTest, FileLevelOutcomes) {
  struct Case {
    const char* name;
    std::string text;
    int code;
    int fatal;
  };
  const Case cases[] = {
      {"rootName", "<Anything><SymbolList/></Anything>", 0, 0},
      {"noSymbolList", "<Metadata><Symbols/></Metadata>", 1, 1},
      {"symbolListAsRoot", "<SymbolList><Symbol/></SymbolList>", 1, 1},
      {"malformed", "<Metadata><SymbolList>", 3, 0},
      {"entity", "<!DOCTYPE M [<!ENTITY e \"x\">]><M><SymbolList/></M>", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    // A new dictionary for each case keeps entries and counters of an earlier one out of the
    // checks. The context is shared, which works because each round uses the same folders and
    // overwrites the same file.
    CSymbolDictionary dictionary;
    dictionary.config = options_;
    dictionary.context = dictionary_.context;
    temp_.WriteFile(kRuntime, c.text);
    dictionary.context->Initialize(L"en-US", temp_.MakeDir("program"), {}, temp_.MakeDir("user"));
    EXPECT_EQ(dictionary.Load(), c.code);
    EXPECT_EQ(
        log.Count(Log::kFtl, "CSymbolDictionary::Load", "Error parsing SymbolMetadataRuntime: "),
        c.fatal);
    EXPECT_TRUE(dictionary.catalogue.empty());
  }
}

// A library without metadata is a valid, empty one: Load returns 0 and still logs its statistics,
// with zero symbols parsed. The lines about trees are left out, as canonical reading wasn't
// switched on.
TEST_F(SymbolLoadTest, MissingFileIsAWarning) {
  test::LogCapture log;
  EXPECT_EQ(Load(nullptr), 0);
  EXPECT_EQ(log.Count(Log::kWrn, "CSymbolDictionary::Load", "Symbol metadata file not found: "), 1);
  EXPECT_EQ(log.Count(Log::kInf, "CSymbolDictionary::Load", "Total symbols parsed        : 0"), 1);
  EXPECT_EQ(log.Count(Log::kInf, "CSymbolDictionary::Load", "Total trees parsed"), 0);
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolDictionary::Load", ""), 0);
}

// The metadata file is in place throughout, so the empty catalogue of the first load comes from
// the option alone. Later loads reuse the initialized context. Switching canonical reading on adds
// the tree lines, with 0 because no canonical files were written.
TEST_F(SymbolLoadTest, SourcesTheOptionsChoose) {
  options_->DictReadsRuntime = false;
  test::LogCapture none;
  EXPECT_EQ(
      Load(ReadBytes(Fixture("library/Metadata/Runtime/en-US/SymbolMetadataRuntime_en-US.xml"))),
      0);
  EXPECT_TRUE(dictionary_.catalogue.empty());
  EXPECT_EQ(none.Count(Log::kInf, "CSymbolDictionary::Load", "Total trees parsed"), 0);
  options_->DictReadsRuntime = true;
  options_->DictReadsCanonical = true;
  test::LogCapture both;
  EXPECT_EQ(dictionary_.Load(), 0);
  EXPECT_EQ(dictionary_.catalogue.size(), 3u);
  EXPECT_EQ(both.Count(Log::kInf, "CSymbolDictionary::Load", "Total trees parsed          : 0"), 1);
  // Converting with a rejection on the counters.
  options_->DictWritesRuntime = true;
  // The fixture's rejected symbol returned 0 in the earlier loads; with runtime writing on, the
  // same rejection becomes this code.
  EXPECT_EQ(dictionary_.Load(), CSymbolDictionary::kRejectionsWhileConverting);
}

TEST_F(SymbolLoadTest, VerboseLoadDumpsTheCatalogue) {
  options_->DictLogsVerbose = true;
  test::LogCapture log;
  Load(ReadBytes(Fixture("library/Metadata/Runtime/en-US/SymbolMetadataRuntime_en-US.xml")));
  // In the matched text the file name follows the Cars folder directly; the part Car, which the
  // symbol's path has between them, is not there.
  EXPECT_EQ(test::LogLinesContaining("|QTV|Incident|Symbols|Vehicles|Cars|car.dra").size(), 1u);
}

TEST(SymbolStatisticsTest, LabelsAndValues) {
  CSymbolDictionary::Counters counters;
  counters.symbolsParsed = 1200;
  // The arguments after the counters are the symbols loaded, the time in milliseconds and whether
  // to list trees. 2500 ms print as 2.5 seconds, so 1200 parsed give 1200 / 2.5 = 480 per second
  // and 1500 loaded give 600.
  EXPECT_EQ(CSymbolDictionary::StatisticsLines(counters, 1500, 2500, false),
            (std::vector<std::string>{
                "++++++++++++++++++++++++++++++++++++++", "Total symbols parsed        : 1200",
                "Total symbols rejected      : 0", "Total symbols loaded        : 1500",
                "Load time in seconds        : 2.5", "Symbols parsed/second       : 480",
                "Symbols loaded/second       : 600", "++++++++++++++++++++++++++++++++++++++"}));
  counters.treesParsed = 4;
  counters.treesRejected = 1;
  const auto withTrees = CSymbolDictionary::StatisticsLines(counters, 0, 0, true);
  // The two tree lines go in right after the opening rule, making ten lines of eight and moving
  // each later one down by two.
  ASSERT_EQ(withTrees.size(), 10u);
  EXPECT_EQ(withTrees[1], "Total trees parsed          : 4");
  EXPECT_EQ(withTrees[2], "Total trees rejected        : 1");
  // Under a millisecond: no infinite or undefined rate.
  EXPECT_EQ(withTrees[6], "Load time in seconds        : 0");
  // symbolsParsed is still 1200 here, so this 0 comes from the zero load time and not from an
  // empty count.
  EXPECT_EQ(withTrees[7], "Symbols parsed/second       : 0");
  EXPECT_EQ(withTrees[8], "Symbols loaded/second       : 0");
  // Labels are padded so that each colon stands at index 28: "Total symbols parsed" has 20
  // characters and gets 8 spaces. The rule lines hold no " : " and are passed over.
  for (const std::string& line : withTrees) {
    if (line.find(" : ") != std::string::npos) {
      EXPECT_EQ(line.find(": "), 28u) << line;
    }
  }
}

}  // namespace
}  // namespace symbols_symbol_load_test
