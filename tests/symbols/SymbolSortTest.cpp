// The sort weights: nested domains, the weight texts, skipped domains and the first occurrence
// of a key, the locale's file, and the unsigned order of negative weights.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolSort.h"
#include "symbols/SymbolTestFiles.h"

namespace symbols_symbol_sort_test {
namespace {

class SymbolSortTest : public ::testing::Test {
 protected:
  // A context whose configuration folder holds the fixture under the locale's name.
  std::unique_ptr<CSymbolSort> SortFor(const std::wstring& locale, bool withFile = true) {
    const std::string name = "config/SymbolSort_" + fw::WideToUtf8(locale) + ".xml";
    if (withFile) {
      temp_.WriteFile(name, symbols_test::ReadBytes(symbols_test::Fixture("SymbolSort_en-US.xml")));
    }
    context_.Locale = locale;
    context_.SymbolConfigFolderIn = temp_.MakeDir("config");
    return std::make_unique<CSymbolSort>(context_);
  }

  test::TempTree temp_;
  CSymbolContext context_{std::make_shared<CSymbolConfig>()};
};

TEST_F(SymbolSortTest, Weights) {
  const auto sort = SortFor(L"en-US");
  struct Case {
    const wchar_t* key;
    std::uint32_t weight;
  };
  const Case cases[] = {
      {L"A", CSymbolSort::kNoWeight},  // no weight of its own
      {L"A\\Vehicles", 10},            // the first occurrence wins over the later 99
      {L"A\\Vehicles\\Cars", 15},      // " 15abc"
      {L"A\\Vehicles\\Trucks", CSymbolSort::kNoWeight},  // "abc"
      {L"A\\Vehicles\\Bikes", static_cast<std::uint32_t>(-5)},
      {L"A\\Buildings", 20},
      {L"A\\Hidden", CSymbolSort::kNoWeight},   // under a nameless domain
      {L"A\\Skipped", CSymbolSort::kNoWeight},  // not a Domain
  };
  for (const Case& c : cases) EXPECT_EQ(sort->WeightOf(c.key), c.weight) << fw::WideToUtf8(c.key);
  EXPECT_EQ(sort->weights.size(), 4u);
  EXPECT_EQ(sort->weights.at(L"A\\Vehicles\\Bikes"), -5);
  // Compared unsigned, a negative weight comes after every positive one and after no entry.
  EXPECT_GT(sort->WeightOf(L"A\\Vehicles\\Bikes"), CSymbolSort::kNoWeight);
}

TEST_F(SymbolSortTest, EachLocaleReadsItsOwnFileOnly) {
  temp_.WriteFile("config/SymbolSort_en-US.xml",
                  symbols_test::ReadBytes(symbols_test::Fixture("SymbolSort_en-US.xml")));
  test::LogCapture log;
  const auto sort = SortFor(L"de-DE", false);
  EXPECT_TRUE(sort->weights.empty());
  EXPECT_EQ(sort->FilePath(), temp_.Path("config") + L"\\SymbolSort_de-DE.xml");
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolSort::Load", "XML parser load error: "), 1);
  EXPECT_EQ(sort->Load(), CSymbolSort::kLoadFailed);
}

}  // namespace
}  // namespace symbols_symbol_sort_test
