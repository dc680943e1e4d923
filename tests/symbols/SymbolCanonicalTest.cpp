// Loading the catalogue from the canonical metadata: the symbol trees of the locale into the tree
// map, bad trees and sets, and the canonical Symbol elements with their types and command texts.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "foundation/Log.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolDictionary.h"

namespace symbols_symbol_canonical_test {
namespace {

// Runs CSymbolDictionary::Load on small canonical tree and metadata files written into a temporary
// program folder. Each run writes its files, initialises the context with a locale and the
// folders, and then loads. The tree file comes first and fills SymbolTreeMap, which turns id keys
// into localised group labels; the metadata's symbols then use those keys to get their catalogue
// paths. The tests compare the map, counters, return code, log messages and resulting instances,
// mostly through tables of cases.
constexpr const char* kTrees = "program/System/Symbols/Metadata/Canonical/SymbolTrees.xml";
constexpr const char* kMetadata =
    "program/System/Symbols/Metadata/Canonical/SymbolMetadataCanonical.xml";
constexpr const char* kTreeScope = "CSymbolDictionary::ParseSymbolTreeFile";

using TreeMap = std::map<std::wstring, std::wstring, std::less<>>;

// A Symbol element of the canonical metadata with the file name, a de-DE text and one instance
// under the tree key; extra children go first.
std::string Symbol(const std::string& file, const std::string& tree = "fire/veh",
                   const std::string& extra = "") {
  // The arguments are pasted in without escaping, so they must already be valid XML text. With
  // file s.dra and the default tree the symbol lands at
  // QTV\Incident\Symbols\Feuer\Fahrzeuge\N\s.dra for de-DE: application, diagram, layer, group
  // labels, loc_name and file name.
  return "<Symbol>" + extra + "<Filename>" + file +
         "</Filename><TextList><Text lang='de-DE' "
         "loc_name='N'/></TextList><CollectionList/><InstanceList><Instance app='QTV' "
         "diagram='Incident' "
         "layer='Symbols' tree='" +
         tree + "'/></InstanceList></Symbol>";
}

// The two sets share the ids fire and veh but differ in labels, and only the German one has eng,
// so the resulting map shows which set was read.
const std::string kFireTree =
    "<tree><name>fire</name>"
    "<set lang='en-US' id='fire' loc_label='Fire'><n id='veh' loc_label='Vehicles'/></set>"
    "<set lang='de-DE' id='fire' loc_label='Feuer'><n id='veh' loc_label='Fahrzeuge'>"
    "<n id='eng' loc_label='Motoren'/></n></set></tree>";

class SymbolCanonicalTest : public ::testing::Test {
 protected:
  // Only the canonical reader is switched on. The dictionary and its context share one options
  // object, so a test can still change a flag through options_ before it calls Load.
  SymbolCanonicalTest() {
    options_->DictReadsRuntime = false;
    options_->DictReadsCanonical = true;
    dictionary_.config = options_;
    dictionary_.context = std::make_shared<CSymbolContext>(options_);
  }
  // A null tree text or an empty metadata text writes no file, which leaves the loader to find it
  // missing. The files are in place before the context is initialised and the dictionary loads.
  int Load(const char* trees, const std::string& metadata, const char* locale = "de-DE") {
    if (trees != nullptr) temp_.WriteFile(kTrees, trees);
    if (!metadata.empty()) temp_.WriteFile(kMetadata, metadata);
    // The iterator range widens the locale one char at a time, which is enough for ASCII names
    // such as de-DE.
    dictionary_.context->Initialize(std::wstring(locale, locale + std::strlen(locale)),
                                    temp_.MakeDir("program"), {}, temp_.MakeDir("user"));
    return dictionary_.Load();
  }
  // Takes the tree texts that tests build by joining strings; a plain literal picks the overload
  // above.
  int Load(const std::string& trees, const std::string& metadata, const char* locale = "de-DE") {
    return Load(trees.c_str(), metadata, locale);
  }

  test::TempTree temp_{};
  std::shared_ptr<CSymbolConfig> options_ = std::make_shared<CSymbolConfig>();
  CSymbolDictionary dictionary_;
};

TEST_F(SymbolCanonicalTest, TheLocalesSetsGiveTheGroups) {
  test::LogCapture log;
  ASSERT_EQ(Load("<Trees>" + kFireTree + "</Trees>",
                 "<M><SymbolList>" + Symbol("engine.dra", "fire/veh/eng") + "</SymbolList></M>"),
            0);
  // Keys join the ids with a slash and values join the labels with a backslash, and each level
  // gets an entry of its own. The en-US labels appear nowhere.
  EXPECT_EQ(dictionary_.SymbolTreeMap, (TreeMap{{L"fire", L"Feuer"},
                                                {L"fire/veh", L"Feuer\\Fahrzeuge"},
                                                {L"fire/veh/eng", L"Feuer\\Fahrzeuge\\Motoren"}}));
  // Trees are counted, not sets: kFireTree holds two sets and counts once.
  EXPECT_EQ(dictionary_.counters.treesParsed, 1);
  EXPECT_TRUE(
      dictionary_
          .GetSymbolInstance(L"QTV\\Incident\\Symbols\\Feuer\\Fahrzeuge\\Motoren\\N\\engine.dra")
          ->IsValid());
  EXPECT_EQ(log.Count(Log::kInf, "CSymbolDictionary::Load", "Total trees parsed          : 1"), 1);
}

TEST_F(SymbolCanonicalTest, TreeFileCases) {
  struct Case {
    const char* name;
    std::string trees;
    TreeMap map;
    int parsed;
    int rejected;
    const char* message;  // logged once by the tree reader; null: nothing at error severity
    int code;
  };
  // Labels merge key by key. In the second case fire keeps Feuer from the first tree, but the new
  // key fire/hyd is built from the second tree's own labels and reads Brand\Hydranten. A nested
  // node without an id still adds its slash, which gives a/ and below it a//z, and a missing label
  // leaves a trailing backslash. Neither is logged as an error, unlike a missing attribute on a
  // set.
  const Case cases[] = {
      {"lang compared with its case",
       "<T><tree><name>x</name><set lang='de-de' id='a' loc_label='A'/></tree>"
       "<tree><name>y</name><set lang='de-DE' id='b' loc_label='B'/></tree></T>",
       {{L"b", L"B"}},
       1,
       0,
       nullptr,
       0},
      {"the first tree's labels stay",
       "<T><tree><name>x</name><set lang='de-DE' id='fire' loc_label='Feuer'>"
       "<n id='veh' loc_label='Fahrzeuge'/></set></tree>"
       "<tree><set lang='de-DE' id='fire' loc_label='Brand'><n id='veh' loc_label='Wagen'/>"
       "<n id='hyd' loc_label='Hydranten'/></set><name>y</name></tree></T>",
       {{L"fire", L"Feuer"},
        {L"fire/hyd", L"Brand\\Hydranten"},
        {L"fire/veh", L"Feuer\\Fahrzeuge"}},
       2,
       0,
       nullptr,
       0},
      {"a tree without a name",
       "<T><tree><set lang='de-DE' id='a' loc_label='A'/></tree>"
       "<tree><name> </name><set lang='de-DE' id='b' loc_label='B'/></tree></T>",
       {{L"b", L"B"}},
       1,
       1,
       "XML SymbolTree parse error - Node: [name] is missing",
       0},
      {"a bad set is skipped alone",
       "<T><tree><name>x</name><set lang='de-DE' id='a'/><set lang='de-DE' id='c' loc_label='C'/>"
       "</tree><tree><name>y</name><set lang='de-DE' id='b' loc_label='B'/></tree></T>",
       {{L"b", L"B"}, {L"c", L"C"}},
       2,
       0,
       "XML SymbolTree parse error - Attribute: [loc_label] not found or empty",
       0},
      {"a set without lang",
       "<T><tree><name>x</name><set id='a' loc_label='A'/><set lang='de-DE' id='b' "
       "loc_label='B'/></tree></T>",
       {{L"b", L"B"}},
       1,
       0,
       "XML SymbolTree parse error - Attribute: [lang] not found or empty",
       0},
      {"a node without id",
       "<T><tree><name>x</name><set lang='de-DE' id='a' loc_label='A'><n loc_label='L'>"
       "<n id='z'/></n></set></tree></T>",
       {{L"a", L"A"}, {L"a/", L"A\\L"}, {L"a//z", L"A\\L\\"}},
       1,
       0,
       nullptr,
       0},
      {"no tree for the locale",
       "<T><tree><name>x</name><set lang='en-US' id='a' loc_label='A'/></tree><other/></T>",
       {},
       0,
       0,
       "Error - No symbol trees were loaded",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new dictionary for each case starts with an empty map and zero counters. Only the context
    // is borrowed from the fixture, and it is initialised again below.
    CSymbolDictionary dictionary;
    dictionary.config = options_;
    dictionary.context = dictionary_.context;
    temp_.WriteFile(kTrees, c.trees);
    temp_.WriteFile(kMetadata, "<M><SymbolList/></M>");
    dictionary.context->Initialize(L"de-DE", temp_.MakeDir("program"), {}, temp_.MakeDir("user"));
    // Created inside the loop and after Initialize, so the counts below cover the load of one
    // case.
    test::LogCapture log;
    EXPECT_EQ(dictionary.Load(), c.code);
    EXPECT_EQ(dictionary.SymbolTreeMap, c.map);
    // A tree with no set for the locale counts as neither parsed nor rejected, like tree x in the
    // first case. In the third case the tree without a name is rejected, while a name of a single
    // space is enough for the other tree.
    EXPECT_EQ(dictionary.counters.treesParsed, c.parsed);
    EXPECT_EQ(dictionary.counters.treesRejected, c.rejected);
    if (c.message != nullptr) {
      EXPECT_EQ(log.Count(Log::kErr, kTreeScope, c.message), 1);
    } else {
      EXPECT_EQ(log.CountSeverity(Log::kErr), 0);
    }
    // The metadata is read after every one of these.
    EXPECT_EQ(log.Count(Log::kInf, "CSymbolDictionary::ProcessSymbolMetadataCanonical",
                        "SymbolMetadataCanonicalFilepathIn: "),
              1);
  }
}

TEST_F(SymbolCanonicalTest, OnlyBadSetsFailTheTreeFile) {
  test::LogCapture log;
  // The only set for the locale lacks its id and the other tree is for en-US, so no group is
  // loaded and the bad set's code becomes the result. In the table above one good set beside the
  // bad one was enough for 0.
  EXPECT_EQ(Load("<T><tree><name>x</name><set lang='de-DE' loc_label='A'/></tree>"
                 "<tree><name>y</name><set lang='en-US' id='b' loc_label='B'/></tree></T>",
                 "<M><SymbolList>" + Symbol("a.dra") + "</SymbolList></M>"),
            CSymbolDictionary::kAttributeMissing);
  EXPECT_EQ(log.Count(Log::kErr, kTreeScope,
                      "XML SymbolTree parse error - Attribute: [id] not found or empty"),
            1);
  EXPECT_EQ(log.Count(Log::kFtl, "CSymbolDictionary::ProcessSymbolMetadataCanonical",
                      "Error parsing SymbolTreeCanonical: "),
            1);
  // The failure in the tree file leaves the catalogue empty, although the metadata itself is well
  // formed.
  EXPECT_TRUE(dictionary_.catalogue.empty());
}

TEST_F(SymbolCanonicalTest, ARejectedTreeFailsAConversion) {
  options_->DictWritesRuntime = true;
  // The empty tree element has no name and is rejected. In a plain load that still answers 0; with
  // DictWritesRuntime set the same rejection becomes the return code.
  EXPECT_EQ(Load("<T><tree/>" + kFireTree + "</T>",
                 "<M><SymbolList>" + Symbol("a.dra") + "</SymbolList></M>"),
            CSymbolDictionary::kRejectionsWhileConverting);
  // The code reports the rejection but does not undo the load: the symbol under the good tree is
  // in the catalogue.
  EXPECT_EQ(dictionary_.catalogue.size(), 1u);
}

TEST_F(SymbolCanonicalTest, SymbolTypesAndCommands) {
  struct Case {
    const char* name;
    std::string extra;
    int code;
    // Null when the symbol must be refused, in which case the look-up has to give an invalid
    // instance.
    const wchar_t* type;
  };
  // A missing Type means symbol, and the words are compared with their case, so Symbol with a
  // capital is refused.
  const Case cases[] = {
      {"no type", "", 0, L"symbol"},
      {"increment", "<Type>increment</Type>", 0, L"increment"},
      {"command", "<Type>command</Type><Command>Go</Command><CommandType>t</CommandType>", 0,
       L"command"},
      {"a type in another case", "<Type>Symbol</Type>", CSymbolDictionary::kInvalidType, nullptr},
      {"another word", "<Type>stamp</Type>", CSymbolDictionary::kInvalidType, nullptr},
      {"a file name with a separator", "", CSymbolDictionary::kNoFilename, nullptr},
  };
  const std::wstring path = L"QTV\\Incident\\Symbols\\Feuer\\Fahrzeuge\\N\\s.dra";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    CSymbolDictionary dictionary;
    dictionary.config = options_;
    dictionary.context = dictionary_.context;
    // The file name case has no extra element to tell it apart, so it is picked by its expected
    // code. All cases look up the path of s.dra, which ../s.dra must not reach.
    const std::string file = c.code == CSymbolDictionary::kNoFilename ? "../s.dra" : "s.dra";
    temp_.WriteFile(kTrees, "<T>" + kFireTree + "</T>");
    temp_.WriteFile(kMetadata,
                    "<M><SymbolList>" + Symbol(file, "fire/veh", c.extra) + "</SymbolList></M>");
    dictionary.context->Initialize(L"de-DE", temp_.MakeDir("program"), {}, temp_.MakeDir("user"));
    // The metadata holds a single symbol, so the code of that symbol is what Load returns.
    EXPECT_EQ(dictionary.Load(), c.code);
    const auto instance = dictionary.GetSymbolInstance(path);
    EXPECT_EQ(instance->IsValid(), c.type != nullptr);
    if (c.type != nullptr) {
      EXPECT_EQ(instance->Symbol->Type, c.type);
      EXPECT_EQ(instance->Symbol->Command,
                c.code == 0 && c.extra.find("Go") != std::string::npos ? L"Go" : L"");
      // Holds for the command case as well: its CommandType of t does not show up in SubCommand.
      EXPECT_EQ(instance->Symbol->SubCommand, L"");
    } else if (c.code == CSymbolDictionary::kInvalidType) {
      // The file name is known by the time the type is refused, so the message can name the
      // symbol.
      EXPECT_EQ(log.Count(Log::kErr, "CSymbolDictionary::ParseSymbolMetadataCanonicalNode",
                          " for: s.dra"),
                1);
    }
  }
}

TEST_F(SymbolCanonicalTest, CommandTextsOnlyForCommands) {
  // The first symbol has a Command but no Type, so it loads as a plain symbol and its command text
  // is dropped. The key fire/none is not in the tree map, so bad.dra gets no path; as the last
  // symbol it decides the code.
  ASSERT_EQ(Load("<T>" + kFireTree + "</T>",
                 "<M><SymbolList>" + Symbol("s.dra", "fire/veh", "<Command>Go</Command>") +
                     Symbol("bad.dra", "fire/none") + "</SymbolList></M>"),
            CSymbolDictionary::kNoSymbolPath);
  const auto instance =
      dictionary_.GetSymbolInstance(L"QTV\\Incident\\Symbols\\Feuer\\Fahrzeuge\\N\\s.dra");
  ASSERT_TRUE(instance->IsValid());
  EXPECT_EQ(instance->Symbol->Command, L"");
  // The walk answers the last symbol's code; the ones before stay.
  EXPECT_EQ(dictionary_.counters.symbolsRejected, 1);
}

TEST_F(SymbolCanonicalTest, FileLevelOutcomes) {
  struct Case {
    const char* name;
    const char* trees;  // null: no file
    std::string metadata;
    int code;
    const char* scope;
    const char* message;
  };
  constexpr const char* kProcess = "CSymbolDictionary::ProcessSymbolMetadataCanonical";
  // An empty tree file does not stop the load: with <T/> the metadata step is still reached, and
  // the last three cases fail there. The document with an entity declaration is refused even
  // though its symbol list is well formed.
  const Case cases[] = {
      {"no tree file", nullptr, "<M><SymbolList/></M>", 3, kProcess,
       "Unable to load symbol tree metadata file: "},
      {"no metadata file", "<T/>", "", 3, kProcess,
       "Unable to load canonical symbol metadata file: "},
      {"no symbol list", "<T/>", "<M><Symbols/></M>", 1,
       "CSymbolDictionary::ParseSymbolMetadataCanonical", "Unable to find <SymbolList>: "},
      {"an entity", "<T/>", "<!DOCTYPE M [<!ENTITY e \"x\">]><M><SymbolList/></M>", 3, kProcess,
       "Error from Xml parser: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a folder of its own. In a shared one the files of an earlier case would
    // remain, and a file meant to be missing would be found.
    test::TempTree temp;
    test::LogCapture log;
    CSymbolDictionary dictionary;
    dictionary.config = options_;
    dictionary.context = std::make_shared<CSymbolContext>(options_);
    if (c.trees != nullptr) temp.WriteFile(kTrees, c.trees);
    if (!c.metadata.empty()) temp.WriteFile(kMetadata, c.metadata);
    dictionary.context->Initialize(L"de-DE", temp.MakeDir("program"), {}, temp.MakeDir("user"));
    EXPECT_EQ(dictionary.Load(), c.code);
    EXPECT_EQ(log.Count(Log::kErr, c.scope, c.message), 1);
    EXPECT_TRUE(dictionary.catalogue.empty());
  }
}

}  // namespace
}  // namespace symbols_symbol_canonical_test
