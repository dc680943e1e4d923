// The catalogue's operations: adding symbols with duplicates and the path filter, favourites,
// look-ups, ring neighbours, search ranks, the dump and the dialog's look-ups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolDictionary.h"
#include "symbols/SymbolTestFiles.h"

namespace symbols_symbol_catalogue_test {
namespace {

// Builds small catalogues by hand through AddSymbols and checks what CSymbolDictionary does with
// them. The helpers make a symbol, add it under a path derived from its name and group, and hand
// back the instance the catalogue holds, so a test can change that object and see the dictionary
// react. Options, context and dictionary are shared within a test, which lets a test change the
// path filter or a flag between two additions. The remaining tests cover the icon list, the
// catalogue dump in the log and the free look-up functions for paths and tree items.
class SymbolCatalogueTest : public ::testing::Test {
 protected:
  SymbolCatalogueTest() {
    dictionary_.config = options_;
    dictionary_.context = symbols_test::LocaleContext(options_);
  }

  // The default name matches the Name folder in the paths that the tests spell out.
  std::shared_ptr<CSymbol> Symbol(const std::wstring& file, const std::wstring& name = L"Name") {
    auto symbol = std::make_shared<CSymbol>();
    symbol->Filename = file;
    symbol->SetName(name);
    return symbol;
  }
  // A symbol under one path of its own: QTV\Site\Symbols\<group>\<name>\<file>.
  SymbolInstancePtr Add(const std::wstring& file, const std::wstring& name,
                        const std::wstring& group = L"Misc") {
    auto symbol = Symbol(file, name);
    const std::wstring path = L"QTV\\Site\\Symbols\\" + group + L"\\" + name + L"\\" + file;
    // AddSymbols creates the instance itself, so it is fetched back by its path. It is the
    // catalogue's own object, not a copy.
    EXPECT_EQ(dictionary_.AddSymbols(symbol, {path}), 0);
    return dictionary_.GetSymbolInstance(path);
  }
  // Neighbours are given by file name, not by path. The links sit in the CSymbol, so all instances
  // of one symbol share them.
  void Ring(const SymbolInstancePtr& at, const std::wstring& prev, const std::wstring& next) {
    at->Symbol->RingOrder = 1;
    at->Symbol->RingFilePrev = prev;
    at->Symbol->RingFileNext = next;
  }

  std::shared_ptr<CSymbolConfig> options_ = std::make_shared<CSymbolConfig>();
  CSymbolDictionary dictionary_;
};

TEST_F(SymbolCatalogueTest, NewDictionary) {
  const CSymbolDictionary dictionary;
  // A new list already holds the default image at index 0, so the first icon added gets index 1.
  EXPECT_EQ(dictionary.imageList.Count(), 1);
  const fw::ImageBuffer* image = dictionary.imageList.Image(0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Width(), 56);
  EXPECT_EQ(image->Height(), 32);
  EXPECT_EQ(image->Pixel(10, 10), CSymbolImageList::kDefaultColor);
  EXPECT_TRUE(dictionary.catalogue.empty());
  EXPECT_TRUE(dictionary.SymbolTreeMap.empty());
  EXPECT_EQ(dictionary.counters.symbolsParsed, 0);
  EXPECT_GE(dictionary.imageList.Capacity(), 500u);
}

TEST_F(SymbolCatalogueTest, IconsAreOpaqueAndOfOneSize) {
  CSymbolDictionary dictionary;
  // The pixel has a zero alpha byte. Add makes it opaque and keeps the colour: 0x00123456 is
  // stored as 0xFF123456.
  fw::ImageBuffer icon(56, 32, 0x00123456u);
  EXPECT_EQ(dictionary.imageList.Add(icon), 1);
  EXPECT_EQ(dictionary.imageList.Image(1)->Pixel(0, 0), 0xFF123456u);
  // An icon of another size gives -1 and is not stored, so index 2 stays empty and asking for it
  // gives null.
  EXPECT_EQ(dictionary.imageList.Add(fw::ImageBuffer(32, 32)), -1);
  EXPECT_EQ(dictionary.imageList.Image(2), nullptr);
}

TEST_F(SymbolCatalogueTest, AddingSymbols) {
  test::LogCapture log;
  // A symbol without paths is still counted as parsed, though it leaves no entry.
  EXPECT_EQ(dictionary_.AddSymbols(Symbol(L"none.dra"), {}), 0);
  EXPECT_EQ(dictionary_.counters.symbolsParsed, 1);
  EXPECT_TRUE(dictionary_.catalogue.empty());
  const std::wstring path = L"QTV\\Site\\Symbols\\Misc\\Name\\same.dra";
  auto first = Symbol(L"first.dra");
  first->Legacy = true;
  // The path is listed twice, so the symbol collides with itself and the warning names first.dra.
  // The next call collides again and names second.dra: each warning names the symbol coming in.
  EXPECT_EQ(dictionary_.AddSymbols(first, {path, path}), 0);
  EXPECT_EQ(dictionary_.AddSymbols(Symbol(L"second.dra"), {path}), 0);
  // Symbols are counted, not paths: none.dra, first.dra and second.dra make 3, although only one
  // entry remains.
  EXPECT_EQ(dictionary_.counters.symbolsParsed, 3);
  ASSERT_EQ(dictionary_.catalogue.size(), 1u);
  EXPECT_EQ(dictionary_.catalogue.at(path)->Symbol->Filename, L"second.dra");
  // The later symbol replaces the whole entry, so the Legacy mark set by first.dra is gone.
  EXPECT_FALSE(dictionary_.catalogue.at(path)->Legacy);
  EXPECT_EQ(log.Count(Log::kWrn, "CSymbolDictionary::AddSymbols",
                      "Duplicate symbol found: QTV\\Site\\Symbols\\Misc\\Name\\same.dra from: "
                      "first.dra"),
            1);
  EXPECT_EQ(log.Count(Log::kWrn, "CSymbolDictionary::AddSymbols", "from: second.dra"), 1);
}

TEST_F(SymbolCatalogueTest, PathFilterAndFavoritesOnInsertion) {
  // The filter is matched by position and ALL lets any value pass. The KOL path fails on the first
  // part and the Streets path on the third, which leaves one of the three.
  dictionary_.context->PathFilter = {L"QTV", L"ALL", L"Symbols", L"ALL"};
  // The favourite is listed before its symbol exists, and the new instance is marked when it is
  // added.
  dictionary_.context->Favorites.Add(L"QTV\\Site\\Symbols\\Misc\\Name\\a.dra");
  dictionary_.AddSymbols(Symbol(L"a.dra"), {L"QTV\\Site\\Symbols\\Misc\\Name\\a.dra",
                                            L"KOL\\Site\\Symbols\\Misc\\Name\\a.dra",
                                            L"QTV\\Site\\Streets\\Misc\\Name\\a.dra"});
  ASSERT_EQ(dictionary_.catalogue.size(), 1u);
  EXPECT_TRUE(dictionary_.catalogue.begin()->second->Favorite);
  // With this flag off the filter no longer applies on insertion: b.dra goes in although both its
  // application and its layer fail.
  options_->DictFiltersBeforePrimary = false;
  dictionary_.AddSymbols(Symbol(L"b.dra"), {L"KOL\\Site\\Streets\\Misc\\Name\\b.dra"});
  EXPECT_EQ(dictionary_.catalogue.size(), 2u);
}

TEST_F(SymbolCatalogueTest, FavoritesAndLookUps) {
  test::LogCapture log;
  const auto cone = Add(L"cone.dra", L"Cone");
  EXPECT_EQ(dictionary_.AddFavorite(cone->SymbolPath), 0);
  // Adding a favourite again is not an error.
  EXPECT_EQ(dictionary_.AddFavorite(cone->SymbolPath), 0);
  EXPECT_TRUE(cone->Favorite);
  EXPECT_EQ(dictionary_.RemoveFavorite(cone->SymbolPath), 0);
  EXPECT_FALSE(cone->Favorite);
  EXPECT_EQ(dictionary_.AddFavorite(L"QTV\\nowhere"), CSymbolDictionary::kNotInCatalogue);
  EXPECT_EQ(dictionary_.RemoveFavorite(L"QTV\\nowhere"), CSymbolDictionary::kNotInCatalogue);
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolDictionary::AddFavorite",
                      "AddFavorite failed because symbol was not found: QTV\\nowhere"),
            1);
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolDictionary::RemoveFavorite",
                      "RemoveFavorite failed because symbol was not found: QTV\\nowhere"),
            1);
  // Paths are compared with their case, so qtv does not find QTV. A failed look-up gives an empty,
  // invalid instance rather than null, so callers test IsValid().
  for (const std::wstring& path :
       {std::wstring(), std::wstring(L"qtv\\Site\\Symbols\\Misc\\Cone\\cone.dra")}) {
    const SymbolInstancePtr found = dictionary_.GetSymbolInstance(path);
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(found->IsValid());
    EXPECT_TRUE(found->Symbol->Filename.empty());
  }
  EXPECT_EQ(dictionary_.GetSymbolInstance(cone->SymbolPath), cone);
}

TEST_F(SymbolCatalogueTest, RingOfThreeAndAOneSidedLink) {
  const auto a = Add(L"a.dra", L"A");
  const auto b = Add(L"b.dra", L"B");
  const auto c = Add(L"c.dra", L"C");
  // The arguments after the symbol are its previous and next file, so the ring runs a, b, c and
  // back to a.
  Ring(a, L"c.dra", L"b.dra");
  Ring(b, L"a.dra", L"c.dra");
  Ring(c, L"b.dra", L"a.dra");
  EXPECT_EQ(dictionary_.GetRingNext(a), b);
  EXPECT_EQ(dictionary_.GetRingPrev(a), c);
  EXPECT_EQ(dictionary_.GetRingNext(c), a);
  // B now names another symbol as its previous one: A has no next neighbour.
  b->Symbol->RingFilePrev = L"x.dra";
  EXPECT_FALSE(dictionary_.GetRingNext(a)->IsValid());
  // No entry has the file x.dra, so the look-up in this direction gives an invalid instance too.
  EXPECT_FALSE(dictionary_.GetRingPrev(b)->IsValid());
  // A neighbour with several paths: the last of them in key order.
  auto second = std::make_shared<CSymbolInstance>(c->Symbol, L"QTV\\Site\\Symbols\\Zzz\\C\\c.dra");
  // Put straight into the catalogue with the same CSymbol as c, so that c.dra has two paths. Zzz
  // sorts after Misc, so this is the one returned.
  dictionary_.catalogue.emplace(second->SymbolPath, second);
  EXPECT_EQ(dictionary_.GetRingPrev(a), second);
}

TEST_F(SymbolCatalogueTest, SearchRanks) {
  struct Case {
    const wchar_t* name;
    const wchar_t* keyword;
    const wchar_t* group;
    bool includeDomain;
    std::uint32_t rank;  // kNoRank: no match
  };
  // The search text is CAR and a lower rank is a better match: the whole name gives 0, a whole
  // word in it 2, the start of it 10 and the inside of a word 18. In the last case the name gives
  // 18, the group 15 and the keyword 3, so 3 is kept.
  const Case cases[] = {
      {L"Car", nullptr, L"Misc", true, 0},
      {L"Red Car", nullptr, L"Misc", true, 2},
      {L"Cargo Van", nullptr, L"Misc", true, 10},
      {L"Sidecar", nullptr, L"Misc", true, 18},
      {L"Tree", L"car", L"Misc", true, 3},
      {L"Tree", nullptr, L"Cars", true, 15},
      {L"Tree", nullptr, L"Cars", false, CSymbolDictionary::kNoRank},
      {L"Tree", nullptr, L"Misc", true, CSymbolDictionary::kNoRank},
      // The name beats a keyword of the same kind; the best of all places counts.
      {L"Sidecar", L"car", L"Cars", true, 3},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.name));
    // The running index gives each case a file and path of its own, so cases with the same name
    // and group do not replace one another.
    const auto instance = Add(L"s" + std::to_wstring(index++) + L".dra", c.name, c.group);
    if (c.keyword != nullptr) instance->Symbol->Keywords.insert(c.keyword);
    // A value that no case expects. It must survive when nothing matches, so the rank means
    // something only after a true result.
    instance->SearchRank = 77;
    // The entry is a copy of the map's pair, but it points to the same instance, so the rank
    // written through it can be read from instance.
    const auto entry = *dictionary_.catalogue.find(instance->SymbolPath);
    const bool matched = CSymbolDictionary::MatchSearchText(L"CAR", entry, c.includeDomain, false);
    EXPECT_EQ(matched, c.rank != CSymbolDictionary::kNoRank);
    EXPECT_EQ(instance->SearchRank, matched ? c.rank : 77u);
  }
  // Match case: the folded search text finds nothing in a mixed-case name.
  const auto exact = Add(L"exact.dra", L"Car");
  const auto entry = *dictionary_.catalogue.find(exact->SymbolPath);
  EXPECT_FALSE(CSymbolDictionary::MatchSearchText(L"CAR", entry, false, true));
  EXPECT_TRUE(CSymbolDictionary::MatchSearchText(L"Car", entry, false, true));
}

TEST_F(SymbolCatalogueTest, CatalogueDumpIsPlainRecords) {
  using test::LogLinesContaining;
  test::LogCapture log;
  dictionary_.LogCatalogBrief();
  EXPECT_EQ(LogLinesContaining("****** Start Printing Symbol Catalog ******").size(), 1u);
  EXPECT_EQ(LogLinesContaining("|Application|Diagram|Layer|PrimaryGroup|Filename|").size(), 1u);
  EXPECT_EQ(LogLinesContaining("****** End Printing Symbol Catalog ******").size(), 1u);
  EXPECT_TRUE(LogLinesContaining("|car.dra").empty());
  // The second path has only two parts. Its row still ends in car.dra, since the file name comes
  // from the symbol and not from the path, which makes two rows in the last check.
  dictionary_.AddSymbols(Symbol(L"car.dra", L"Car"),
                         {L"QTV\\Site\\Symbols\\Vehicles\\Cars\\Car\\car.dra", L"QTV\\x"});
  dictionary_.LogCatalogBrief();
  // The row has two group columns and leaves out the name folder Car, which stands between Cars
  // and the file in the path.
  const auto rows = LogLinesContaining("|QTV|Site|Symbols|Vehicles|Cars|car.dra");
  ASSERT_EQ(rows.size(), 1u);
  // No scope and no source prefix.
  EXPECT_EQ(rows[0].find("CSymbolDictionary"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[0].find("SymbolDictionary:"), std::string::npos) << rows[0];
  EXPECT_EQ(LogLinesContaining("|car.dra").size(), 2u);
}

TEST_F(SymbolCatalogueTest, DialogLookUps) {
  // The primary group is the fourth part of the path. A path that stops at the layer has none and
  // gives an empty string.
  EXPECT_EQ(GetSymbolPathPrimaryGroup(L"QTV\\Site\\Symbols\\Vehicles\\Car\\car.dra"), L"Vehicles");
  EXPECT_EQ(GetSymbolPathPrimaryGroup(L"QTV\\Site\\Symbols"), L"");
  // An item number may occur more than once. Equal keys keep their order of insertion, so 7
  // answers with node-a and path-a, and the unknown item 5 gives an empty string.
  ItemSymbolMap map;
  map.emplace(7, std::make_pair(L"node-a", L"path-a"));
  map.emplace(7, std::make_pair(L"node-b", L"path-b"));
  map.emplace(3, std::make_pair(L"node-c", L"path-c"));
  EXPECT_EQ(GetTreeItemNodePath(7, map), L"node-a");
  EXPECT_EQ(GetTreeItemSymbolPath(7, map), L"path-a");
  EXPECT_EQ(GetTreeItemSymbolPath(5, map), L"");
}

}  // namespace
}  // namespace symbols_symbol_catalogue_test
