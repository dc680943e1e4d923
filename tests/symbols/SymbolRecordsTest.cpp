// The records: a symbol's defaults and dump, the empty-name error, an instance's components and
// path weights, validity, and the three orders (the tree order strict enough for std::sort).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "support/LogFile.h"
#include "symbols/Symbol.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolSort.h"
#include "symbols/SymbolTestFiles.h"
#include "support/TempTree.h"

namespace symbols_symbol_records_test {
namespace {

// Builds symbols and instances by hand and checks their dumps, path splitting, weights, validity
// and ordering. This helper gives each symbol the file name f.dra whatever the path ends in, and
// the instance gets its PathComponents from the path on construction. Path weights are a separate
// step: ComputePathWeights looks them up through an initialized context, while the order tests
// write PathWeights directly. The comparisons are mostly called in both directions, because an
// order that answers true both ways cannot be sorted by.
std::shared_ptr<CSymbolInstance> Instance(const std::wstring& path, std::uint32_t sortWeight = 1,
                                          const std::wstring& name = L"n") {
  auto symbol = std::make_shared<CSymbol>();
  symbol->Filename = L"f.dra";
  symbol->SortWeight = sortWeight;
  symbol->SetName(name);
  return std::make_shared<CSymbolInstance>(symbol, path);
}

TEST(SymbolRecordsTest, NewSymbolAndItsDump) {
  const CSymbol symbol;
  EXPECT_EQ(symbol.Type, L"symbol");
  EXPECT_EQ(symbol.SortWeight, 1u);
  EXPECT_EQ(symbol.RingOrder, 0);
  EXPECT_EQ(symbol.Dump(),
            L"Filename         : \nDescription      : \nSymbolText       : \n"
            L"Type             : symbol\nSortWeight       : 1\nRingOrder        : 0\n"
            L"RingOnly         : 0\nDynamic          : 0\nResizeDelta      : 0\n"
            L"UnitLabel        : 0\nRingFilePrev     : \nRingFileNext     : \n\n");
}

// Both are sets, so b and a print as a b whatever the insertion order. The line appears here in
// place of the empty one that ends a new symbol's dump.
TEST(SymbolRecordsTest, KeywordsAndProductsShareTheLastLine) {
  CSymbol symbol;
  symbol.Keywords = {L"b", L"a"};
  symbol.Products = {L"X"};
  symbol.RingOrder = -3;
  const std::wstring dump = symbol.Dump();
  EXPECT_TRUE(dump.ends_with(L"RingFileNext     : \nKeywords   : a b Products   : X \n"));
  EXPECT_NE(dump.find(L"RingOrder        : -3\n"), std::wstring::npos);
}

TEST(SymbolRecordsTest, EmptyNameIsLoggedAndStored) {
  test::LogCapture log;
  CSymbol symbol;
  symbol.SetName(L"Cone");
  // Set after a real name to show that the empty one is logged as an error but still replaces it.
  symbol.SetName(L"");
  EXPECT_TRUE(symbol.SymbolName().empty());
  EXPECT_EQ(log.Count(Log::kErr, "CSymbol::SetName", "SymbolName is empty for Symbol: "), 1);
  // The symbol's dump is logged as well, which helps to identify a symbol that has no name.
  EXPECT_EQ(log.Count(Log::kErr, "CSymbol::SetName", "Type             : symbol"), 1);
}

TEST(SymbolRecordsTest, InstanceDump) {
  auto instance = Instance(L"A\\B\\C\\D\\n\\f.dra");
  instance->Favorite = true;
  EXPECT_TRUE(instance->Dump().ends_with(
      L"\n\nSymbolPath   : A\\B\\C\\D\\n\\f.dra\nFavorite     : 1\nInactive     : 0\n"));
}

TEST(SymbolRecordsTest, ComponentsWeightsAndValidity) {
  test::TempTree temp;
  // Nested Domain elements form the lookup key: Cars inside Vehicles inside A is found as
  // A\Vehicles\Cars.
  temp.WriteFile("p/System/Symbols/Config/en-US/SymbolSort_en-US.xml",
                 "<S><Domain Name=\"A\"><Domain Name=\"Vehicles\" Weight=\"10\"><Domain "
                 "Name=\"Cars\" Weight=\"20\"/></Domain></Domain></S>");
  CSymbolContext context(std::make_shared<CSymbolConfig>());
  context.Initialize(L"en-US", temp.Path("p"), {}, temp.MakeDir("u"));
  auto instance = Instance(L"A\\Site\\Symbols\\Vehicles\\Cars\\Sedan\\sedan.svg");
  ASSERT_EQ(instance->PathComponents.size(), 7u);
  instance->ComputePathWeights(context);
  // Keys A\Vehicles, A\Vehicles\Cars, A\Vehicles\Cars\Sedan; the last has no entry.
  EXPECT_EQ(instance->PathWeights, (std::vector<std::uint32_t>{10, 20, CSymbolSort::kNoWeight}));
  // Leading, doubled and trailing separators give no empty components.
  EXPECT_EQ(Instance(L"\\\\A\\\\Site\\Symbols\\\\Vehicles\\")->PathComponents,
            (std::vector<std::wstring>{L"A", L"Site", L"Symbols", L"Vehicles"}));
  // Four components are too few for any weight but enough to be valid; three, as in A\B\f.dra
  // below, are not.
  auto four = Instance(L"A\\B\\C\\f.dra");
  four->ComputePathWeights(context);
  EXPECT_TRUE(four->PathWeights.empty());
  EXPECT_TRUE(four->IsValid());
  EXPECT_FALSE(Instance(L"A\\B\\f.dra")->IsValid());
  auto unnamed = Instance(L"A\\B\\C\\D\\n\\f.dra");
  // The path still ends in a file name, but validity also asks for the symbol's own.
  unnamed->Symbol->Filename.clear();
  EXPECT_FALSE(unnamed->IsValid());
  EXPECT_FALSE(CSymbolInstance::Create()->IsValid());
}

TEST(SymbolRecordsTest, TreeOrder) {
  auto heavy = Instance(L"A\\B\\C\\Alpha\\n\\f.dra");
  heavy->PathWeights = {20};
  auto light = Instance(L"A\\B\\C\\Zulu\\n\\f.dra");
  light->PathWeights = {10};
  EXPECT_TRUE(CompareByTreeOrder(light, heavy));  // weight before name
  EXPECT_FALSE(CompareByTreeOrder(heavy, light));
  auto alpha = Instance(L"A\\B\\C\\Alpha\\n\\f.dra");
  auto beta = Instance(L"A\\B\\C\\Beta\\n\\f.dra");
  // With equal weights the names decide, so Alpha comes before Beta.
  alpha->PathWeights = beta->PathWeights = {10};
  EXPECT_TRUE(CompareByTreeOrder(alpha, beta));
  // Agreeing over the shorter lengths: the shorter first, both ways decided.
  auto shorter = Instance(L"A\\B\\C\\D\\n");
  auto longer = Instance(L"A\\B\\C\\D\\n\\f.dra");
  EXPECT_TRUE(CompareByTreeOrder(shorter, longer));
  EXPECT_FALSE(CompareByTreeOrder(longer, shorter));
  // Same components, different texts (a doubled separator): the whole path decides.
  auto doubled = Instance(L"A\\\\B\\C\\D\\n\\f.dra");
  // Exactly one direction must be true. If both were false, two different paths would count as
  // equal.
  EXPECT_NE(CompareByTreeOrder(doubled, longer), CompareByTreeOrder(longer, doubled));
  EXPECT_FALSE(CompareByTreeOrder(longer, longer));
  std::vector<SymbolInstancePtr> all{heavy, light, alpha, beta, shorter, longer, doubled};
  // Adds many equal entries. std::sort requires a strict weak ordering, and a comparison that
  // returned true for equal entries would make its behaviour undefined.
  for (int i = 0; i < 20; ++i) all.push_back(Instance(L"A\\B\\C\\D\\n\\f.dra"));
  std::sort(all.begin(), all.end(), CompareByTreeOrder);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), CompareByTreeOrder));
}

TEST(SymbolRecordsTest, ListOrders) {
  auto upper = Instance(L"A\\B\\C\\D\\Z\\f", 5, L"Zebra");
  auto lower = Instance(L"A\\B\\C\\D\\a\\f", 5, L"apple");
  auto light = Instance(L"A\\B\\C\\D\\m\\f", 2, L"mango");
  // Equal weights of 5 leave it to the name, compared by character code: Z is 90 and a is 97, so
  // Zebra comes before apple.
  EXPECT_TRUE(CompareBySortWeight(upper, lower));  // upper case before lower case
  EXPECT_TRUE(CompareBySortWeight(light, upper));
  light->SearchRank = 9;
  upper->SearchRank = 0;
  // The rank goes before the weight: upper has rank 0 against 9 and comes first despite its weight
  // of 5 against 2.
  EXPECT_TRUE(CompareBySearchRank(upper, light));
  EXPECT_FALSE(CompareBySearchRank(light, upper));
  lower->SearchRank = 0;
  // Equal ranks of 0 leave the same order as CompareBySortWeight gives for this pair.
  EXPECT_TRUE(CompareBySearchRank(upper, lower));
}

}  // namespace
}  // namespace symbols_symbol_records_test
