// The collection and region configurations: the user files made from the shipped ones, their
// readers' rules and messages, the labels with their fallbacks, saving and the excluded ids.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolMgr.h"
#include "symbols/SymbolTestFiles.h"

namespace symbols_collections_test {
namespace {

// Starts each file the manager saves, CRLF included. The tests look for it with rfind(kDecl, 0),
// which can match only at position 0, so a result of 0 means the file begins with exactly these
// bytes.
constexpr char kDecl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Lists the ids in the set's iteration order, so one comparison checks content, order and repeated
// ids together.
std::vector<std::wstring> Ids(const SymbolCollectionSet& set) {
  std::vector<std::wstring> ids;
  for (const auto& collection : set) ids.push_back(collection->Id);
  return ids;
}

std::vector<std::wstring> Ids(const SymbolRegionSet& set) {
  std::vector<std::wstring> ids;
  for (const auto& region : set) ids.push_back(region->Id);
  return ids;
}

// A manager whose library root and user folder are in a temporary tree, running as "QTV".
class ConfigTest : public ::testing::Test {
 protected:
  // Nothing here writes a configuration file. A test that loads without first writing a user file
  // therefore takes the first-start path, where the user file has to be made from the one under
  // lib/Config.
  ConfigTest() {
    mgr_.context->SymbolFolderIn = temp_.MakeDir("lib");
    mgr_.context->UserAppDataFolder = temp_.Path("user");
    // The filter picks the product whose enabled, hidden and active flags are taken from the
    // canonical file. It has to be set before the load that creates the user file, because that
    // file no longer holds the product lists.
    mgr_.SetApplicationFilter(L"QTV");
  }
  // Replaces the canonical file on each call, so a test can swap it between two loads of the same
  // manager.
  void Canonical(const std::string& text) {
    temp_.WriteFile("lib/Config/SymbolCollectionsCanonical.xml", text);
  }
  void ShippedCanonical() {
    Canonical(symbols_test::ReadBytes(
        symbols_test::Fixture("library/Config/SymbolCollectionsCanonical.xml")));
  }
  // With a user file in place the load reads it instead of building one from the canonical file,
  // so the tests of the user file's reader need no canonical file.
  void UserCollections(const std::string& text) {
    temp_.WriteFile("user/SymbolCollectionConfig.xml", text);
  }
  void DefaultRegions(const std::string& text) {
    temp_.WriteFile("lib/Config/SymbolRegionConfig.xml", text);
  }
  // Returns the raw bytes, so that comparisons also cover line ends, attribute order and escapes,
  // which a parsed document would hide.
  std::string UserCollectionFile() const {
    return symbols_test::ReadBytes(mgr_.GetUserCollectionPath());
  }
  std::string UserRegionFile() const { return symbols_test::ReadBytes(mgr_.GetUserRegionPath()); }
  bool UserCollectionFileExists() const {
    return std::filesystem::exists(fw::ToPosixPath(mgr_.GetUserCollectionPath()));
  }

  // Declared before mgr_ because members are destroyed in reverse order: the manager goes first,
  // while the folders its paths point to still exist.
  test::TempTree temp_;
  CSymbolMgr mgr_;
};

// ---- Collections ----

TEST_F(ConfigTest, FirstStartWritesTheProductsCollections) {
  // No user file exists yet, so the load has to parse this file, pick the collections enabled for
  // "QTV", write them to the user folder and fill mgr_.collections.
  ShippedCanonical();
  ASSERT_TRUE(mgr_.LoadSymbolCollectionConfig());
  // "Legacy" is not enabled for the product; the others in id order, without "buildver".
  EXPECT_EQ(Ids(*mgr_.collections), (std::vector<std::wstring>{L"Crash", L"Fire"}));
  // The set is ordered by id, so the element after begin() is "Fire", the second of the two.
  const auto fire = *std::next(mgr_.collections->begin());
  EXPECT_TRUE(fire->Hidden);
  EXPECT_FALSE(fire->Active);
  // Fatal on purpose: the lines below index Texts[0] and Texts[1], which would be out of range
  // with fewer entries.
  ASSERT_EQ(fire->Texts.size(), 2u);
  EXPECT_EQ(fire->Texts[0]->Desc, L"Origins of a fire");
  // The description is an empty text here, and the save still writes it as loc_desc="", as the
  // check of the German LocText further down shows.
  EXPECT_EQ(fire->Texts[1]->Desc, L"");
  // A collection counts as excluded when its Active flag is false. "Fire" is written with
  // active="0" and is listed, while "Crash" is not.
  EXPECT_EQ(mgr_.GetExcludedCollectionIds(), std::vector<std::wstring>{L"Fire"});
  const std::string file = UserCollectionFile();
  EXPECT_EQ(file.rfind(kDecl, 0), 0u);
  EXPECT_EQ(file.find("buildver"), std::string::npos);
  EXPECT_NE(file.find("<SymbolCollection id=\"Fire\" hidden=\"1\" active=\"0\">"),
            std::string::npos);
  EXPECT_NE(file.find("<LocText lang=\"de-DE\" loc_label=\"Brandort\" loc_desc=\"\"/>"),
            std::string::npos);
  EXPECT_LT(file.find("id=\"Crash\""), file.find("id=\"Fire\""));
  // The user file belongs to one product: the per-product lists have been turned into plain hidden
  // and active attributes, so no ProductList is carried over.
  EXPECT_EQ(file.find("ProductList"), std::string::npos);
  // A second start reads the file and leaves it byte for byte.
  ShippedCanonical();
  // This overwrites the canonical file with text that cannot be parsed. The load can then succeed
  // only by reading the user file, which shows that the canonical file plays no part once a user
  // file exists.
  Canonical("<broken");
  ASSERT_TRUE(mgr_.LoadSymbolCollectionConfig());
  EXPECT_EQ(UserCollectionFile(), file);
  EXPECT_EQ(mgr_.collections->size(), 2u);
}

// Product names are compared with case, so "qtv" matches none of the entries for "QTV". That is
// not a failure: the load returns true with an empty set.
TEST_F(ConfigTest, ProductOfAnotherCaseOrMissingIsNotWritten) {
  mgr_.SetApplicationFilter(L"qtv");
  ShippedCanonical();
  ASSERT_TRUE(mgr_.LoadSymbolCollectionConfig());
  EXPECT_TRUE(mgr_.collections->empty());
}

// Each case places a valid collection "First" ahead of a faulty one. The parser must log the fault
// once, return false and stop, with "First" already in the caller's set. A load of the same file
// must fail without publishing even that part.
TEST_F(ConfigTest, CanonicalFaults) {
  const std::string okTexts = "<LocTextList><LocText lang='en-US' loc_label='A'/></LocTextList>";
  const std::string okProducts = "<ProductList><Product enabled='1'>QTV</Product></ProductList>";
  struct Case {
    const char* name;
    std::string collection;
    const char* message;
  };
  // The order of the two lists matters. With ProductList ahead of LocTextList the message is
  // "Missing ProductList node", so the product list is looked for only after the text list. An id
  // holding only a control character gets the same message as an empty id.
  const Case cases[] = {
      {"products before texts",
       "<SymbolCollection id='A'>" + okProducts + okTexts + "</SymbolCollection>",
       "FAILURE: XML parser error: Missing ProductList node."},
      {"empty id", "<SymbolCollection id=''>" + okTexts + okProducts + "</SymbolCollection>",
       "FAILURE: XML parser error: Missing id attribute"},
      {"control character in the id",
       "<SymbolCollection id='\x02'>" + okTexts + okProducts + "</SymbolCollection>",
       "FAILURE: XML parser error: Missing id attribute"},
      {"no text list", "<SymbolCollection id='A'>" + okProducts + "</SymbolCollection>",
       "FAILURE: XML parser error: Missing LocText node."},
      {"no lang",
       "<SymbolCollection id='A'><LocTextList><LocText loc_label='A'/></LocTextList>" + okProducts +
           "</SymbolCollection>",
       "FAILURE: lang attribute is empty."},
      {"empty label",
       "<SymbolCollection id='A'><LocTextList><LocText lang='en-US' loc_label=''/></LocTextList>" +
           okProducts + "</SymbolCollection>",
       "FAILURE: XML parser error: loc_label attribute is empty"},
  };
  // The cases share one manager and one tree. They stay independent because a failed load leaves
  // neither a user file nor collections for the next case to find.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps the counts apart. The count is checked before
    // LoadSymbolCollectionConfig below, since that call parses the canonical file again and would
    // log the message a second time.
    test::LogCapture log;
    auto target = std::make_shared<SymbolCollectionSet>();
    Canonical("<R><SymbolCollectionList><SymbolCollection id='First'>" + okTexts + okProducts +
              "</SymbolCollection>" + c.collection + "</SymbolCollectionList></R>");
    // Called directly with its own target to make the partial result visible. Through the load it
    // could not be seen, because mgr_.collections stays empty after the same fault.
    EXPECT_FALSE(mgr_.ParseSymbolCollectionsCanonical(mgr_.GetCanonicalCollectionPath(), target));
    EXPECT_EQ(log.Count(Log::kFtl, "CSymbolMgr::ParseSymbolCollectionsCanonical", c.message), 1);
    // The collections before the bad one stay in the target.
    EXPECT_EQ(Ids(*target), std::vector<std::wstring>{L"First"});
    // The load writes no user file from it.
    EXPECT_FALSE(mgr_.LoadSymbolCollectionConfig());
    EXPECT_FALSE(UserCollectionFileExists());
    EXPECT_TRUE(mgr_.collections->empty());
  }
}

// The document is well formed but has no SymbolCollectionList. Two layers report it: the parser
// logs the exact cause as fatal, then the load logs an error for the file it could not parse.
TEST_F(ConfigTest, CanonicalWithoutItsListWritesNothing) {
  test::LogCapture log;
  Canonical("<R><Other/></R>");
  EXPECT_FALSE(mgr_.LoadSymbolCollectionConfig());
  EXPECT_EQ(log.Count(Log::kFtl, "CSymbolMgr::ParseSymbolCollectionsCanonical",
                      "FAILURE: XML parser error: Missing SymbolCollectionList node"),
            1);
  EXPECT_EQ(
      log.Count(Log::kErr, "CSymbolMgr::LoadSymbolCollectionConfig", "ERROR: Unable to parse: "),
      1);
  EXPECT_FALSE(UserCollectionFileExists());
  // A fixed canonical file is used at the next load.
  ShippedCanonical();
  // This works on the same manager because the failed load left no user file behind. A partly
  // written or empty one would have been read here in place of the canonical file.
  EXPECT_TRUE(mgr_.LoadSymbolCollectionConfig());
  EXPECT_EQ(mgr_.collections->size(), 2u);
}

// Unclosed elements make the document itself unreadable, so the parser reports the file path at
// fatal level instead of naming a missing node, and again no user file is created.
TEST_F(ConfigTest, CanonicalThatDoesNotParse) {
  test::LogCapture log;
  Canonical("<R><SymbolCollectionList>");
  EXPECT_FALSE(mgr_.LoadSymbolCollectionConfig());
  EXPECT_EQ(log.Count(Log::kFtl, "CSymbolMgr::ParseSymbolCollectionsCanonical", "Filepath: "), 1);
  EXPECT_FALSE(UserCollectionFileExists());
}

// Only the exact text "1" sets a flag. "true" and "yes" count as false, and so do " 1" and "1 ",
// because the value is not trimmed before it is compared.
TEST_F(ConfigTest, ProductFlagsAreTrueOnlyForOne) {
  const char* values[] = {"0", "true", "yes", " 1", "1 ", ""};
  for (const char* value : values) {
    SCOPED_TRACE(value);
    auto target = std::make_shared<SymbolCollectionSet>();
    // The value under test goes into hidden and active, while enabled stays '1' so that the
    // product entry itself is accepted. The "ZX" entry has all three flags at '1' and serves as
    // the counterpart that must read as true.
    Canonical(std::string("<R><SymbolCollectionList><SymbolCollection id='A'><LocTextList/>"
                          "<ProductList><Product hidden='") +
              value + "' enabled='1' active='" + value +
              "'>QTV</Product><Product enabled='1' active='1' hidden='1'>ZX</Product>"
              "</ProductList></SymbolCollection></SymbolCollectionList></R>");
    ASSERT_TRUE(mgr_.ParseSymbolCollectionsCanonical(mgr_.GetCanonicalCollectionPath(), target));
    // The first star yields the shared pointer the set holds and the second the collection. The
    // reference stays valid as long as target keeps that pointer.
    const auto& collection = **target->begin();
    EXPECT_TRUE(collection.IsEnabledForProduct(L"QTV"));
    EXPECT_FALSE(collection.IsHiddenForProduct(L"QTV"));
    EXPECT_FALSE(collection.IsActiveForProduct(L"QTV"));
    EXPECT_TRUE(collection.IsActiveForProduct(L"ZX"));
    EXPECT_FALSE(collection.IsActiveForProduct(L"zx"));
  }
}

// In contrast to a fault in the canonical file, a fault in the user file fails the load but leaves
// the collections read before it in mgr_.collections. A caller that gets false may therefore still
// see a partial set.
TEST_F(ConfigTest, UserFileFaultsKeepTheCollectionsBefore) {
  struct Case {
    const char* name;
    const char* second;
    const char* message;
  };
  // These messages come from the user file's own reader and differ from the canonical ones, for
  // example "id attribute is empty." against "Missing id attribute". They are matched as written,
  // so a change of wording in one reader does not carry over to the other.
  const Case cases[] = {
      {"empty id", "<SymbolCollection id=''><LocTextList/></SymbolCollection>",
       "FAILURE: id attribute is empty."},
      {"control character in the id",
       "<SymbolCollection id='\x02'><LocTextList/></SymbolCollection>",
       "FAILURE: id attribute is empty."},
      {"no text list", "<SymbolCollection id='B'/>",
       "FAILURE: XML parser error - Missing <LocTextList> node"},
      {"no lang",
       "<SymbolCollection id='B'><LocTextList><LocText loc_label='x'/></LocTextList>"
       "</SymbolCollection>",
       "FAILURE: XML parser error - lang attribute is empty."},
      {"empty label",
       "<SymbolCollection id='B'><LocTextList><LocText lang='en-US' loc_label=''/>"
       "</LocTextList></SymbolCollection>",
       "FAILURE: XML parser error - loc_label is empty."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    // The root is named "Any" and the reader still finds the collections in it, so the root's name
    // is not checked. The region reader does insist on its root.
    UserCollections(std::string("<Any><SymbolCollection id='A' active='1'><LocTextList/>"
                                "</SymbolCollection>") +
                    c.second + "</Any>");
    EXPECT_FALSE(mgr_.LoadSymbolCollectionConfig());
    EXPECT_EQ(log.Count(Log::kFtl, "CSymbolMgr::LoadSymbolCollectionConfig", c.message), 1);
    // This also shows that a load begins with an empty set. Repeated ids are kept for collections,
    // so leftovers from the case before would appear here as a second "A".
    EXPECT_EQ(Ids(*mgr_.collections), std::vector<std::wstring>{L"A"});
  }
}

// A user file that is not well formed is logged as two errors, one for the load and one with the
// parser's message, and the load returns false.
TEST_F(ConfigTest, UnreadableUserFile) {
  test::LogCapture log;
  UserCollections("<Any><SymbolCollection");
  EXPECT_FALSE(mgr_.LoadSymbolCollectionConfig());
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolMgr::LoadSymbolCollectionConfig",
                      "SymbolCollectionConfig load error: "),
            1);
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolMgr::LoadSymbolCollectionConfig", "XML error message: "),
            1);
}

// Collections allow repeated ids. The file holds B, A, B; the set yields A, B, B, and the two with
// equal ids keep their file order, "first" before "second". The unknown element Junk is skipped
// without failing the load.
TEST_F(ConfigTest, DuplicatesKeptAndSavedBack) {
  UserCollections(
      "<SymbolCollectionList><Junk/>"
      "<SymbolCollection id='B' hidden='1' active='0'><LocTextList>"
      "<LocText lang='en-US' loc_label='first'/></LocTextList></SymbolCollection>"
      "<SymbolCollection id='A' hidden='true' active='1'><LocTextList/></SymbolCollection>"
      "<SymbolCollection id='B' active='0'><LocTextList>"
      "<LocText lang='en-US' loc_label='second' loc_desc='d'/></LocTextList></SymbolCollection>"
      "</SymbolCollectionList>");
  ASSERT_TRUE(mgr_.LoadSymbolCollectionConfig());
  ASSERT_EQ(Ids(*mgr_.collections), (std::vector<std::wstring>{L"A", L"B", L"B"}));
  // This is "A", whose hidden attribute is 'true'. The user file's reader accepts only "1" as
  // well, so the flag is false.
  EXPECT_FALSE((*mgr_.collections->begin())->Hidden);
  // One entry is produced for each inactive collection, not for each distinct id, so "B" comes out
  // twice.
  EXPECT_EQ(mgr_.GetExcludedCollectionIds(), (std::vector<std::wstring>{L"B", L"B"}));
  EXPECT_EQ((*std::next(mgr_.collections->begin()))->Texts[0]->Label, L"first");

  ASSERT_TRUE(mgr_.SaveSymbolCollectionConfig(L""));
  const std::string saved = UserCollectionFile();
  EXPECT_EQ(saved.rfind(kDecl, 0), 0u);
  EXPECT_EQ(saved.find("buildver"), std::string::npos);
  EXPECT_NE(saved.find("<LocText lang=\"en-US\" loc_label=\"first\" loc_desc=\"\"/>"),
            std::string::npos);
  ASSERT_TRUE(mgr_.LoadSymbolCollectionConfig());
  ASSERT_EQ(Ids(*mgr_.collections), (std::vector<std::wstring>{L"A", L"B", L"B"}));
  // The last element is the second "B", recognised by its description 'd'. Its place shows that
  // the order of equal ids survives a save and a load.
  EXPECT_EQ((*std::prev(mgr_.collections->end()))->Texts[0]->Desc, L"d");
  ASSERT_TRUE(mgr_.SaveSymbolCollectionConfig(L""));
  // Saving, loading and saving again must give the same bytes. Any loss or reordering on the way
  // through the reader or the writer would show up here.
  EXPECT_EQ(UserCollectionFile(), saved);

  // The text given to the save becomes the buildver attribute of the root element.
  ASSERT_TRUE(mgr_.SaveSymbolCollectionConfig(L"7.1.2"));
  EXPECT_NE(UserCollectionFile().find("<SymbolCollectionList buildver=\"7.1.2\">"),
            std::string::npos);
}

// An XML reader turns a literal tab, line feed or carriage return inside an attribute into a
// space. These characters survive only if the save writes them as character references, as the
// input does with &#9;, &#10; and &#13;. A line feed is also allowed in an id, unlike the \x02 in
// the fault cases.
TEST_F(ConfigTest, OddTextsSurviveASave) {
  UserCollections(
      "<L><SymbolCollection id='a&#10;b &amp; &lt;c&gt; \"q\"' active='1'><LocTextList>"
      "<LocText lang='en-US' loc_label='tab&#9;here' loc_desc='&#13;'/></LocTextList>"
      "</SymbolCollection></L>");
  ASSERT_TRUE(mgr_.LoadSymbolCollectionConfig());
  const auto read = *mgr_.collections->begin();
  EXPECT_EQ(read->Id, L"a\nb & <c> \"q\"");
  ASSERT_TRUE(mgr_.SaveSymbolCollectionConfig(L""));
  ASSERT_TRUE(mgr_.LoadSymbolCollectionConfig());
  const auto back = *mgr_.collections->begin();
  EXPECT_EQ(back->Id, read->Id);
  EXPECT_TRUE(back->Active);
  EXPECT_EQ(back->Texts[0]->Label, L"tab\there");
  EXPECT_EQ(back->Texts[0]->Desc, L"\r");
}

// Removing deletes only the file; the two collections in memory stay until the next load. That
// load finds no user file and builds a new one from the canonical file, so "Fire" is inactive
// again although it had just been saved as active.
TEST_F(ConfigTest, RemoveThenLoadRecreates) {
  ShippedCanonical();
  ASSERT_TRUE(mgr_.LoadSymbolCollectionConfig());
  // The set holds shared pointers and is ordered by id, so changing Active in place cannot disturb
  // its order.
  for (const auto& collection : *mgr_.collections) collection->Active = true;
  ASSERT_TRUE(mgr_.SaveSymbolCollectionConfig(L"b"));
  mgr_.RemoveSymbolCollectionConfig();
  EXPECT_FALSE(UserCollectionFileExists());
  EXPECT_EQ(mgr_.collections->size(), 2u);
  ASSERT_TRUE(mgr_.LoadSymbolCollectionConfig());
  EXPECT_EQ(mgr_.GetExcludedCollectionIds(), std::vector<std::wstring>{L"Fire"});
}

// The label is looked up for the wanted locale, then for en-US, and last the id is used, with one
// warning for each lookup that fails. With no texts and de-DE both lookups fail, giving "C1" and 2
// warnings. When en-US itself is wanted there is no second lookup, so a miss gives "C1" and 1
// warning. Language names are compared with case: "EN-US" does not serve en-US.
TEST(SymbolCollectionTest, Labels) {
  using Texts = std::vector<std::pair<const wchar_t*, const wchar_t*>>;
  struct Case {
    Texts texts;
    const wchar_t* locale;
    const wchar_t* label;
    int warnings;
  };
  const Case cases[] = {
      {{{L"en-US", L"Crash"}, {L"de-DE", L"Unfall"}}, L"de-DE", L"Unfall", 0},
      {{{L"en-US", L"Crash"}}, L"de-DE", L"Crash", 1},
      {{}, L"de-DE", L"C1", 2},
      {{{L"de-DE", L"Unfall"}}, L"en-US", L"C1", 1},
      {{{L"EN-US", L"x"}}, L"en-US", L"C1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.label));
    CSymbolCollection collection(L"C1");
    for (const auto& [lang, label] : c.texts) {
      collection.Texts.push_back(std::make_shared<CSymbolCollection::CollectionTextElement>(
          CSymbolCollection::CollectionTextElement{lang, label, L""}));
    }
    test::LogCapture log;
    EXPECT_EQ(collection.GetLabel(c.locale), c.label);
    EXPECT_EQ(log.Count(Log::kWrn, "CSymbolCollection::GetLabel", "No Label for: "), c.warnings);
  }
}

// The product lists behave as sets that respect case. Enabling "QTV" twice stores it once,
// disabling "qtv" leaves "QTV" alone, and clearing a flag that was never set adds no entry.
TEST(SymbolCollectionTest, ProductSets) {
  CSymbolCollection collection(L"C");
  collection.SetEnabledForProduct(L"QTV", true);
  collection.SetEnabledForProduct(L"QTV", true);
  EXPECT_EQ(collection.EnabledProducts.size(), 1u);
  collection.SetEnabledForProduct(L"qtv", false);
  EXPECT_TRUE(collection.IsEnabledForProduct(L"QTV"));
  collection.SetEnabledForProduct(L"QTV", false);
  EXPECT_FALSE(collection.IsEnabledForProduct(L"QTV"));
  collection.SetHiddenForProduct(L"ZX", false);
  EXPECT_TRUE(collection.HiddenProducts.empty());
}

// ---- Regions ----

TEST_F(ConfigTest, FirstStartCopiesTheDefaultRegions) {
  const std::string shipped =
      symbols_test::ReadBytes(symbols_test::Fixture("library/Config/SymbolRegionConfig.xml"));
  DefaultRegions(shipped);
  ASSERT_TRUE(mgr_.LoadSymbolRegionConfig());
  // The region file is copied as it is, byte for byte, whereas the user's collection file is
  // composed by the manager for one product.
  EXPECT_EQ(UserRegionFile(), shipped);
  EXPECT_EQ(Ids(*mgr_.regions), (std::vector<std::wstring>{L"MS-Metric", L"US"}));
  EXPECT_EQ(mgr_.GetExcludedRegionIds(), std::vector<std::wstring>{L"MS-Metric"});
  // A second start leaves the file as it is.
  DefaultRegions("<SymbolRegionConfig/>");
  ASSERT_TRUE(mgr_.LoadSymbolRegionConfig());
  EXPECT_EQ(UserRegionFile(), shipped);
  EXPECT_EQ(mgr_.regions->size(), 2u);
}

// The user file must have SymbolRegionConfig as its root. One that starts at SymbolRegionList is
// overwritten with the default and the default is loaded, so the user's choices in it are lost.
// Active tells the two apart: '0' in the user's file, '1' in the default.
TEST_F(ConfigTest, AWrongRootIsReplacedByTheDefault) {
  DefaultRegions(
      "<SymbolRegionConfig><SymbolRegionList><SymbolRegion id='US' active='1'><LocTextList/>"
      "</SymbolRegion></SymbolRegionList></SymbolRegionConfig>");
  temp_.WriteFile("user/SymbolRegionConfig.xml",
                  "<SymbolRegionList><SymbolRegion id='US' active='0'><LocTextList/>"
                  "</SymbolRegion></SymbolRegionList>");
  ASSERT_TRUE(mgr_.LoadSymbolRegionConfig());
  ASSERT_EQ(mgr_.regions->size(), 1u);
  EXPECT_TRUE((*mgr_.regions->begin())->Active);
  // Position 0 means the file has no XML declaration, just like the default written above. It was
  // copied, then, and not produced by a save, which would begin with kDecl.
  EXPECT_EQ(UserRegionFile().find("<SymbolRegionConfig>"), 0u);
}

// With neither a user file nor a default the failure is logged twice: the copy fails first, then
// the load goes on and fails on the file that is still not there.
TEST_F(ConfigTest, MissingDefaultFailsTheLoad) {
  test::LogCapture log;
  EXPECT_FALSE(mgr_.LoadSymbolRegionConfig());
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolMgr::LoadSymbolRegionConfig",
                      "Error: Unable to copy the default SymbolRegionConfig.xml file to the "
                      "user's profile"),
            1);
  EXPECT_EQ(
      log.Count(Log::kErr, "CSymbolMgr::LoadSymbolRegionConfig", "SymbolRegionConfig load error: "),
      1);
  EXPECT_TRUE(mgr_.regions->empty());
}

// Regions differ from collections in their handling of repeated ids: the second "A" is dropped and
// the load still succeeds. The faults behave as in the user's collection file, failing the load
// but keeping the regions read before them.
TEST_F(ConfigTest, RegionFaultsAndDuplicates) {
  struct Case {
    const char* name;
    const char* second;
    const char* message;  // null: the load succeeds
  };
  const Case cases[] = {
      {"duplicate", "<SymbolRegion id='A' active='0'><LocTextList/></SymbolRegion>", nullptr},
      {"empty id", "<SymbolRegion id=''><LocTextList/></SymbolRegion>",
       "FAILURE: XML parser error: SymbolRegion id attribute is empty."},
      {"control character in the id", "<SymbolRegion id='\x02'><LocTextList/></SymbolRegion>",
       "FAILURE: XML parser error: SymbolRegion id attribute is empty."},
      {"no text list", "<SymbolRegion id='B'/>",
       "FAILURE: XML parser error - Missing <LocTextList> node."},
      {"no lang",
       "<SymbolRegion id='B'><LocTextList><LocText loc_label='x'/></LocTextList>"
       "</SymbolRegion>",
       "FAILURE: XML parser error - SymbolRegion lang attribute is empty."},
      {"empty label",
       "<SymbolRegion id='B'><LocTextList><LocText lang='en-US' loc_label=''/></LocTextList>"
       "</SymbolRegion>",
       "FAILURE: XML parser error - SymbolRegion loc_label attribute is empty."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    temp_.WriteFile("user/SymbolRegionConfig.xml",
                    std::string("<SymbolRegionConfig><SymbolRegionList>"
                                "<SymbolRegion id='A' active='1'><LocTextList/></SymbolRegion>") +
                        c.second + "</SymbolRegionList></SymbolRegionConfig>");
    // One comparison covers both outcomes: the load must succeed exactly when the case names no
    // message.
    EXPECT_EQ(mgr_.LoadSymbolRegionConfig(), c.message == nullptr);
    if (c.message != nullptr) {
      EXPECT_EQ(log.Count(Log::kFtl, "CSymbolMgr::LoadSymbolRegionConfig", c.message), 1);
    }
    // The same result is expected in every case, because the second region is either a duplicate
    // that is dropped or a faulty one that stops the reader. It is fatal since the next check
    // dereferences begin().
    ASSERT_EQ(Ids(*mgr_.regions), std::vector<std::wstring>{L"A"});
    // The first one read stays.
    EXPECT_TRUE((*mgr_.regions->begin())->Active);
  }
}

// Region "B" comes first in the file and has active='1 ', which is not exactly "1", so it loads as
// inactive and is the only excluded region. The save writes in id order, which puts "A" ahead of
// it.
TEST_F(ConfigTest, RegionSaveRoundTrip) {
  temp_.WriteFile("user/SymbolRegionConfig.xml",
                  "<SymbolRegionConfig buildver='old'><SymbolRegionList>"
                  "<SymbolRegion id='B' active='1 '><LocTextList>"
                  "<LocText lang='en-US' loc_label='Bee'/></LocTextList></SymbolRegion>"
                  "<SymbolRegion id='A' active='1'><LocTextList/></SymbolRegion>"
                  "</SymbolRegionList></SymbolRegionConfig>");
  ASSERT_TRUE(mgr_.LoadSymbolRegionConfig());
  EXPECT_EQ(mgr_.GetExcludedRegionIds(), std::vector<std::wstring>{L"B"});
  ASSERT_TRUE(mgr_.SaveSymbolRegionConfig(L""));
  const std::string saved = UserRegionFile();
  EXPECT_EQ(saved.rfind(kDecl, 0), 0u);
  // The 'old' buildver from the file that was read is not carried over; the attribute comes from
  // the argument of the save alone.
  EXPECT_EQ(saved.find("buildver"), std::string::npos);
  EXPECT_LT(saved.find("id=\"A\""), saved.find("id=\"B\""));
  ASSERT_TRUE(mgr_.LoadSymbolRegionConfig());
  ASSERT_TRUE(mgr_.SaveSymbolRegionConfig(L""));
  EXPECT_EQ(UserRegionFile(), saved);
  ASSERT_TRUE(mgr_.SaveSymbolRegionConfig(L"9.0"));
  EXPECT_NE(UserRegionFile().find("<SymbolRegionConfig buildver=\"9.0\">"), std::string::npos);
  // In the region file buildver belongs to the outer SymbolRegionConfig element, so the inner list
  // has to appear without attributes.
  EXPECT_NE(UserRegionFile().find("<SymbolRegionList>"), std::string::npos);
  mgr_.RemoveSymbolRegionConfig();
  EXPECT_FALSE(std::filesystem::exists(fw::ToPosixPath(mgr_.GetUserRegionPath())));
}

// The fallback runs as for collections, from the wanted locale to en-US to the id, with one
// difference. A region without texts that is asked for en-US returns an empty label and logs
// nothing, where a collection would return its id with one warning. Callers that show region
// labels must expect an empty one.
TEST(SymbolRegionTest, Labels) {
  struct Case {
    std::vector<std::pair<const wchar_t*, const wchar_t*>> texts;
    const wchar_t* locale;
    const wchar_t* label;
    int warnings;
  };
  const Case cases[] = {
      {{}, L"de-DE", L"R1", 2},
      {{}, L"en-US", L"", 0},
      {{{L"en-US", L"Metric"}}, L"fr-FR", L"Metric", 1},
      {{{L"fr-FR", L"Métrique"}}, L"fr-FR", L"Métrique", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.locale));
    CSymbolRegion region(L"R1");
    for (const auto& [lang, label] : c.texts) {
      region.Texts.push_back(std::make_shared<CSymbolRegion::RegionTextElement>(
          CSymbolRegion::RegionTextElement{lang, label}));
    }
    test::LogCapture log;
    EXPECT_EQ(region.GetLabel(c.locale), c.label);
    EXPECT_EQ(log.Count(Log::kWrn, "CSymbolRegion::GetLabel", "No Label for: "), c.warnings);
  }
}

}  // namespace
}  // namespace symbols_collections_test
