// The batch action table: words and codes find one row each, other words and values find none,
// and every word-style argument names an option of the command line's table.
#include "app/BatchActions.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>

#include "app/CommandLineOptions.h"
#include "app/CommandLineTables.h"
#include "fw/core/Text.h"

namespace app_batch_actions_test {
namespace {

TEST(BatchActions, EveryWordAndCodeFindsItsOwnRow) {
  std::set<std::uint32_t> codes;
  for (const app::BatchAction& row : app::kBatchActions) {
    const std::string word = fw::WideToUtf8(row.word);
    SCOPED_TRACE(word);
    EXPECT_EQ(app::FindBatchAction(row.word), &row);
    EXPECT_EQ(app::FindBatchAction(fw::ToUpper(row.word)), &row);
    EXPECT_EQ(app::FindBatchAction(row.code), &row);
    // One bit each, never twice: the option checks test sets of codes.
    EXPECT_EQ(std::popcount(row.code), 1);
    EXPECT_TRUE(codes.insert(row.code).second);
  }
}

TEST(BatchActions, OtherWordsAndValuesFindNothing) {
  for (const wchar_t* word : {L"", L"help", L"version", L"createpd", L"createpdfx", L"-createpdf",
                              L"/p", L"create pdf", L" createpdf", L"qx2kolve "}) {
    EXPECT_EQ(app::FindBatchAction(std::wstring_view(word)), nullptr) << fw::WideToUtf8(word);
  }
  for (const std::uint32_t code : {0u, 1u, 3u, 6u, 2048u, 8193u, 16384u, 0xFFFFFFFFu}) {
    EXPECT_EQ(app::FindBatchAction(code), nullptr) << code;
  }
}

// A word-style argument bound to an option the parser does not know fails every run of the word.
TEST(BatchActions, WordArgumentsNameDistinctOptionsOfTheCommandLine) {
  const CommandLineOptions options;
  for (const app::BatchAction& row : app::kBatchActions) {
    SCOPED_TRACE(fw::WideToUtf8(row.word));
    std::set<std::string> seen;
    for (const char* name : row.WordArguments()) {
      EXPECT_NE(options.Descriptions().visible.find_nothrow(name, false), nullptr) << name;
      EXPECT_TRUE(seen.insert(name).second) << name;
      EXPECT_NE(std::string(name), "action");
    }
    EXPECT_FALSE(row.refusedInWordStyle && !row.WordArguments().empty());
  }
}

}  // namespace
}  // namespace app_batch_actions_test
