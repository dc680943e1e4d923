// One Symbol element: the ring children, the texts with their fallback, keywords, collections,
// regions, the InstanceList's paths and rejections, and the order the lists must keep.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/XmlDocument.h"
#include "support/LogFile.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolDictionary.h"
#include "symbols/SymbolTestFiles.h"

namespace symbols_symbol_metadata_test {
namespace {

// Feeds hand-written Symbol elements to CSymbolDictionary's parsers and checks the return codes,
// stored fields, catalogue keys and log lines. The fixture keeps one dictionary, one XML document
// and one symbol. Enter loads a text and leaves the cursor among the children; Read then runs the
// node reader and, if that gave 0, the attribute reader. Tests of a single list call its parser
// directly on what Enter returns. The symbol outlives each call, so a test that parses twice works
// on the same object unless it makes a new one.
constexpr const char* kTexts = "<TextList><Text lang=\"en-US\" loc_name=\"Cone\"/></TextList>";
constexpr const char* kCollections = "<CollectionList/>";
constexpr const char* kInstance =
    "<InstanceList><Instance app=\"QTV\" diagram=\"Site\" layer=\"Symbols\" tree=\"Traffic\"/>"
    "</InstanceList>";

class SymbolMetadataTest : public ::testing::Test {
 protected:
  // The dictionary and its context get the same options object, so a flag that a test sets on
  // options_ later, such as DictReadsCanonical, still takes effect.
  explicit SymbolMetadataTest(const std::wstring& locale = L"en-US") {
    dictionary_.config = options_;
    dictionary_.context = symbols_test::LocaleContext(options_, locale);
  }
  // The document's cursor inside the Symbol element of the text.
  fw::XmlDocument& Enter(const std::string& children) {
    // A non-fatal EXPECT, since gtest's ASSERT macros work only in functions returning void. A
    // second call in the same test replaces the text.
    EXPECT_TRUE(doc_.SetDocBytes("<Symbol>" + children + "</Symbol>"));
    // FindElem must come first: it makes Symbol the current element, which is the one IntoElem
    // enters.
    doc_.FindElem();
    doc_.IntoElem();
    return doc_;
  }
  // The runtime node and attribute readers over the children; the code of the first failure.
  int Read(const std::string& children) {
    Enter(children);
    int code = dictionary_.ParseSymbolMetadataRuntimeNode(doc_, symbol_);
    if (code == 0) code = dictionary_.ParseSymbolAttributes(doc_, symbol_, true);
    // Whatever happened, the cursor is back among the Symbol's children.
    EXPECT_TRUE(doc_.OutOfElem());
    // Landing on Symbol after one step out shows that the readers left every level they entered,
    // on failures too. A reader that returned early from inside TextList would give TextList here.
    EXPECT_EQ(doc_.GetTagName(), L"Symbol");
    return code;
  }

  std::shared_ptr<CSymbolConfig> options_ = std::make_shared<CSymbolConfig>();
  CSymbolDictionary dictionary_;
  fw::XmlDocument doc_;
  std::shared_ptr<CSymbol> symbol_ = std::make_shared<CSymbol>();
};

// One set of ring children and the code ParseRingInfo must return for it. The name becomes part of
// the gtest test name, so it must be unique and hold only letters, digits and underscores.
struct RingCase {
  const char* name;
  const char* children;
  int code;
};

class SymbolRingTest : public SymbolMetadataTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(SymbolRingTest, Code) {
  const RingCase& c = GetParam();
  EXPECT_EQ(dictionary_.ParseRingInfo(Enter(c.children), *symbol_), c.code);
}

// The order decides first: 0 passes even with both names, and -1 gives 19 even with both. A
// positive order needs its names, so 2 alone gives 19, and so does one name without an order. No
// ring children at all is valid. The last case shows that the children may come in a different
// sequence.
INSTANTIATE_TEST_SUITE_P(
    Cases, SymbolRingTest,
    ::testing::Values(RingCase{"zeroWithNames",
                               "<RingOrder>0</RingOrder><RingFilenamePrev>a</RingFilenamePrev>"
                               "<RingFilenameNext>b</RingFilenameNext>",
                               0},
                      RingCase{"negative",
                               "<RingOrder>-1</RingOrder><RingFilenamePrev>a</RingFilenamePrev>"
                               "<RingFilenameNext>b</RingFilenameNext>",
                               19},
                      RingCase{"orderWithoutNames", "<RingOrder>2</RingOrder>", 19},
                      RingCase{"oneName", "<RingFilenameNext>b</RingFilenameNext>", 19},
                      RingCase{"none", "", 0},
                      RingCase{"member",
                               "<RingFilenameNext>b</RingFilenameNext><RingOnly>1</RingOnly>"
                               "<RingOrder>1</RingOrder><RingFilenamePrev>a</RingFilenamePrev>",
                               0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SymbolMetadataTest, RingFieldsAreStored) {
  ASSERT_EQ(dictionary_.ParseRingInfo(
                Enter("<RingFilenameNext>b</RingFilenameNext><RingOnly>2</RingOnly><RingOrder>3"
                      "</RingOrder><RingFilenamePrev>a</RingFilenamePrev>"),
                *symbol_),
            0);
  EXPECT_EQ(symbol_->RingOrder, 3);
  // The text was 2, so the flag is not limited to 1.
  EXPECT_TRUE(symbol_->RingOnly);
  EXPECT_EQ(symbol_->RingFilePrev, L"a");
  EXPECT_EQ(symbol_->RingFileNext, L"b");
}

// With de-DE as the locale an en-US entry is a fallback and not the direct match.
class SymbolTextsTest : public SymbolMetadataTest {
 protected:
  SymbolTextsTest() : SymbolMetadataTest(L"de-DE") {}
};

// The fallback works for each text separately: when the German entry lacks only loc_desc, its name
// and text stay and just the description comes from English.
TEST_F(SymbolTextsTest, FallbackToEnglish) {
  struct Case {
    const char* name;
    const char* entries;
    int code;
    const wchar_t* symbolName;
    const wchar_t* text;
    const wchar_t* description;
  };
  // In laterEntryReplaces the second German entry replaces the first as a whole: the old
  // description Alt is dropped too, so the English D fills the gap. In noLangAfterAComplete the
  // entry without lang gives 13, but the texts read before it stay and the entry after it is not
  // taken. The locale de-de does not match de-DE, and without an English entry that gives 13 and
  // empty texts.
  const Case cases[] = {
      {"englishOnly", "<Text lang=\"en-US\" loc_name=\"Cone\" loc_text=\"C\" loc_desc=\"D\"/>", 0,
       L"Cone", L"C", L"D"},
      {"descriptionFallsBack",
       "<Text lang=\"de-DE\" loc_name=\"Kegel\" loc_text=\"K\"/>"
       "<Text lang=\"en-US\" loc_name=\"Cone\" loc_text=\"C\" loc_desc=\"D\"/>",
       0, L"Kegel", L"K", L"D"},
      {"laterEntryReplaces",
       "<Text lang=\"de-DE\" loc_name=\"Alt\" loc_text=\"A\" loc_desc=\"Alt\"/>"
       "<Text lang=\"fr-FR\" loc_name=\"Cône\"/>"
       "<Text lang=\"de-DE\" loc_name=\"Kegel\" loc_text=\"K\"/>"
       "<Text lang=\"en-US\" loc_name=\"Cone\" loc_desc=\"D\"/>",
       0, L"Kegel", L"K", L"D"},
      {"noLangAfterAComplete",
       "<Text lang=\"de-DE\" loc_name=\"Kegel\" loc_text=\"K\" loc_desc=\"B\"/><Text/>"
       "<Text lang=\"de-DE\" loc_name=\"Spät\"/>",
       13, L"Kegel", L"K", L"B"},
      {"caseSensitiveLocale", "<Text lang=\"de-de\" loc_name=\"Kegel\"/>", 13, L"", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new symbol for each case, so that texts left by one cannot satisfy or spoil the next.
    symbol_ = std::make_shared<CSymbol>();
    EXPECT_EQ(dictionary_.ParseTextList(
                  Enter(std::string("<TextList>") + c.entries + "</TextList>"), *symbol_),
              c.code);
    // The texts are checked for failing codes as well, because a parse that returns 13 can still
    // have stored some.
    EXPECT_EQ(symbol_->SymbolName(), c.symbolName);
    EXPECT_EQ(symbol_->SymbolText, c.text);
    EXPECT_EQ(symbol_->Description, c.description);
  }
}

TEST_F(SymbolTextsTest, KeywordsHaveNoFallback) {
  dictionary_.ParseKeywordList(
      Enter("<KeywordList><Keyword lang=\"en-US\" loc_keyword=\"cone\"/></KeywordList>"), *symbol_);
  // Unlike the texts, an English keyword is not used for a German locale; the set just stays
  // empty.
  EXPECT_TRUE(symbol_->Keywords.empty());
  dictionary_.ParseKeywordList(
      Enter("<KeywordList><Keyword lang=\"de-DE\" loc_keyword=\"Kegel\"/><Keyword lang=\"de-DE\" "
            "loc_keyword=\"Kegel\"/><Keyword lang=\"de-DE\"/></KeywordList>"),
      *symbol_);
  // Three entries give two keywords: the set folds the repeated Kegel, and the entry without
  // loc_keyword adds an empty string.
  EXPECT_EQ(symbol_->Keywords, (std::set<std::wstring>{L"", L"Kegel"}));
}

TEST_F(SymbolMetadataTest, CollectionsAndRegions) {
  test::LogCapture log;
  EXPECT_EQ(
      dictionary_.ParseCollectionList(
          Enter("<CollectionList><Collection>Fire</Collection><Collection/></CollectionList>"),
          *symbol_),
      0);
  // An empty Collection element is stored as Unknown with one warning, and the parse still returns
  // 0.
  EXPECT_EQ(symbol_->Collections, (std::set<std::wstring>{L"Fire", L"Unknown"}));
  EXPECT_EQ(log.Count(Log::kWrn, "CSymbolDictionary::ParseCollectionList",
                      "Collection is missing - Substituting default"),
            1);
  // An absent list has a return code of its own, which the caller can tell from an empty list's 0.
  EXPECT_EQ(dictionary_.ParseCollectionList(Enter("<RegionList/>"), *symbol_),
            CSymbolDictionary::kListMissing);
  dictionary_.ParseRegionList(Enter("<RegionList><Region/><Region>EU</Region></RegionList>"),
                              *symbol_);
  // An empty Region element stands for All; it does not drop the EU beside it.
  EXPECT_EQ(symbol_->Regions, (std::set<std::wstring>{L"All", L"EU"}));
  // A new symbol is needed because symbol_ already holds regions from the parse above.
  auto bare = std::make_shared<CSymbol>();
  // Opened only now, so that Empty judges just the next parse and not the collection warning
  // logged earlier. A missing RegionList is allowed and stays silent.
  test::LogCapture quiet;
  dictionary_.ParseRegionList(Enter(""), *bare);
  EXPECT_TRUE(bare->Regions.empty());
  EXPECT_TRUE(quiet.Empty());
}

TEST_F(SymbolMetadataTest, SingleValuesStandAnywhere) {
  ASSERT_EQ(Read(std::string(kTexts) + kCollections + kInstance +
                 "<SortWeight>7x</SortWeight><Filename>cone.dra</Filename><Legacy>2</Legacy>"
                 "<Type>marker</Type><Filename>other.dra</Filename><UnitLabel>4</UnitLabel>"),
            0);
  // Of two Filename elements the first one counts.
  EXPECT_EQ(symbol_->Filename, L"cone.dra");
  // The text 7x gives 7: the leading digits are used and the rest is ignored.
  EXPECT_EQ(symbol_->SortWeight, 7u);
  EXPECT_TRUE(symbol_->Legacy);
  EXPECT_EQ(symbol_->Type, L"marker");
  EXPECT_EQ(symbol_->UnitLabel, 4u);
  ASSERT_EQ(dictionary_.catalogue.size(), 1u);
  // The key joins app, diagram, layer, tree, the symbol's localized name and its file name with
  // backslashes. Changing any of these moves the symbol to another key.
  EXPECT_EQ(dictionary_.catalogue.begin()->first, L"QTV\\Site\\Symbols\\Traffic\\Cone\\cone.dra");
}

TEST_F(SymbolMetadataTest, Defaults) {
  ASSERT_EQ(Read(std::string("<Filename>c.dra</Filename><Legacy>x</Legacy><SortWeight>0"
                             "</SortWeight>") +
                 kTexts + kCollections + kInstance),
            0);
  EXPECT_EQ(symbol_->Type, L"symbol");
  // The text x is no number and reads as false rather than failing the parse.
  EXPECT_FALSE(symbol_->Legacy);
  // An explicit 0 is kept and not replaced by a new symbol's default weight of 1.
  EXPECT_EQ(symbol_->SortWeight, 0u);
  // Products stay empty although the instance names an app; they are filled in the canonical test
  // below.
  EXPECT_TRUE(symbol_->Products.empty());
}

struct RejectCase {
  const char* name;
  // A std::string and not a literal pointer, because the cases are joined from parts at run time.
  std::string children;
  int code;
  const char* message;
};

class SymbolRejectTest : public SymbolMetadataTest,
                         public ::testing::WithParamInterface<RejectCase> {};

TEST_P(SymbolRejectTest, IsRejectedWithItsMessage) {
  const RejectCase& c = GetParam();
  test::LogCapture log;
  EXPECT_EQ(Read(c.children), c.code);
  // Holds for secondWithoutLayer too: a good first instance must not stay in the catalogue when a
  // later one fails.
  EXPECT_TRUE(dictionary_.catalogue.empty());
  // The message must appear on exactly one line, while the next check allows further error lines
  // beside it.
  EXPECT_EQ(test::LogLinesContaining(c.message).size(), 1u) << c.message;
  EXPECT_GE(log.CountSeverity(Log::kErr), 1);
}

// Strings in one source file are initialized in the order of their definitions, so kFile must
// stand above kBody, which is built from it.
const std::string kFile = "<Filename>c.dra</Filename>";
const std::string kBody = kFile + kTexts + kCollections;

std::string Instances(const std::string& entries) {
  return "<InstanceList>" + entries + "</InstanceList>";
}

// Backslash separates the components of a catalogue path, so a name such as Cars\Red would add a
// level and is refused, as it is in app and Filename. Only tree may hold separators, but one made
// of nothing else counts as empty. A faulty first instance gives 15, a faulty one after a good one
// 13. An InstanceList placed before the TextList is reported as not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, SymbolRejectTest,
    ::testing::Values(
        RejectCase{"noFilename", std::string(kTexts) + kCollections + kInstance, 17,
                   "XML parse error metadata main - <Filename> empty"},
        RejectCase{
            "filenameWithBackslash",
            std::string("<Filename>sub\\c.dra</Filename>") + kTexts + kCollections + kInstance, 17,
            "<Filename> holds a backslash: sub\\c.dra"},
        RejectCase{"nameWithBackslash",
                   kFile + "<TextList><Text lang=\"en-US\" loc_name=\"Cars\\Red\"/></TextList>" +
                       kCollections + kInstance,
                   15, "SymbolName holds a backslash: Cars\\Red"},
        RejectCase{"noTextList", kFile + kCollections + kInstance, 12,
                   "TextList is missing or invalid and is required"},
        RejectCase{"noCollectionList", kFile + kTexts + kInstance, 12,
                   "CollectionList is missing or invalid and is required"},
        RejectCase{"noInstanceList", kBody, 15, "<InstanceList> not found"},
        RejectCase{"instancesBeforeTexts", kFile + kInstance + kTexts + kCollections, 15,
                   "<InstanceList> not found"},
        RejectCase{"secondWithoutLayer",
                   kBody + Instances("<Instance app=\"QTV\" diagram=\"Site\" layer=\"Symbols\" "
                                     "tree=\"Traffic\"/><Instance app=\"QTV\" diagram=\"Site\" "
                                     "tree=\"Traffic\"/>"),
                   13, "Attribute: [layer] not found or empty"},
        RejectCase{"firstWithoutDiagram",
                   kBody + Instances("<Instance app=\"QTV\" layer=\"Symbols\" tree=\"T\"/>"), 15,
                   "Attribute: [diagram] not found or empty"},
        RejectCase{"appWithBackslash",
                   kBody + Instances("<Instance app=\"Q\\TV\" diagram=\"Site\" layer=\"Symbols\" "
                                     "tree=\"T\"/>"),
                   15, "Attribute: [app] holds a backslash: Q\\TV"},
        RejectCase{"treeOfSeparatorsOnly",
                   kBody + Instances("<Instance app=\"QTV\" diagram=\"Site\" layer=\"Symbols\" "
                                     "tree=\"\\\\\"/>"),
                   15, "Attribute: [tree] not found or empty"}),
    [](const auto& info) { return std::string(info.param.name); });

// The tree \Vehicles\\Cars has a leading and a doubled separator; neither makes an empty group.
TEST_F(SymbolMetadataTest, TreeWithSeparatorsGivesTwoGroups) {
  ASSERT_EQ(Read(kBody + Instances("<Instance app=\"QTV\" diagram=\"Site\" layer=\"Symbols\" "
                                   "tree=\"\\Vehicles\\\\Cars\"/>")),
            0);
  ASSERT_EQ(dictionary_.catalogue.size(), 1u);
  const auto& [path, instance] = *dictionary_.catalogue.begin();
  EXPECT_EQ(path, L"QTV\\Site\\Symbols\\Vehicles\\Cars\\Cone\\c.dra");
  // QTV, Site, Symbols, Vehicles, Cars, Cone and c.dra.
  EXPECT_EQ(instance->PathComponents.size(), 7u);
}

TEST_F(SymbolMetadataTest, CanonicalTreeKeysAndProducts) {
  options_->DictReadsCanonical = true;
  // In canonical mode the tree attribute is a key into this map: T1 puts Vehicles\Cars into the
  // path. The second entry exists but has an empty value, which is a different failure from a
  // missing key.
  dictionary_.SymbolTreeMap = {{L"T1", L"Vehicles\\Cars"}, {L"Empty", L""}};
  Enter(kBody + Instances("<Instance app=\"QTV\" diagram=\"Site\" layer=\"S\" tree=\"T1\"/>"
                          "<Instance app=\"KOL\" diagram=\"Site\" layer=\"S\" tree=\"T1\"/>"));
  // Must run before ParseInstanceList: it gives the symbol the name and file name that end each
  // path.
  dictionary_.ParseSymbolMetadataRuntimeNode(doc_, symbol_);
  std::vector<std::wstring> paths;
  EXPECT_EQ(dictionary_.ParseInstanceList(doc_, paths, *symbol_, false), 0);
  EXPECT_EQ(paths.front(), L"QTV\\Site\\S\\Vehicles\\Cars\\Cone\\c.dra");
  // Each instance adds its app, so QTV and KOL are both products of the one symbol.
  EXPECT_EQ(symbol_->Products, (std::set<std::wstring>{L"KOL", L"QTV"}));
  test::LogCapture log;
  Enter(kBody + Instances("<Instance app=\"QTV\" diagram=\"Site\" layer=\"S\" tree=\"T2\"/>"));
  dictionary_.ParseSymbolMetadataRuntimeNode(doc_, symbol_);
  paths.clear();
  // T2 is not in the map. The lookup and its caller each log an error with the key, and the
  // instance fails with 15.
  EXPECT_EQ(dictionary_.ParseInstanceList(doc_, paths, *symbol_, false), 15);
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolDictionary::GetSymbolTreeFromMap",
                      "Error: SymbolTreeMap lookup not found for: T2"),
            1);
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolDictionary::ParseInstanceList",
                      "Unable to obtain SymbolTree from SymbolTrees for key: T2"),
            1);
  // Filled beforehand to show that a failed lookup empties the caller's vector instead of leaving
  // old components in it.
  std::vector<std::wstring> components{L"stale"};
  dictionary_.GetSymbolTreeFromMap(L"Empty", components);
  EXPECT_TRUE(components.empty());
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolDictionary::GetSymbolTreeFromMap",
                      "Error: SymbolTreeMap lookup empty for: Empty"),
            1);
}

}  // namespace
}  // namespace symbols_symbol_metadata_test
