// The rendering library's texts as the program reads them back: UTF-16 up to the terminator,
// surrogate pairs joined into one character, the text freed through the library's entry.
#include "app/PlotvaneEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_plotvane_entries_test {
namespace {

std::vector<char16_t*> freed;

void RecordFree(char16_t* text) { freed.push_back(text); }

TEST(PlotvaneEntries, TakesTheTextAndFreesIt) {
  // "<t>", U+1F697 as a surrogate pair, a lone high surrogate, then the terminator and more.
  char16_t text[] = {u'<', u't', u'>', 0xD83D, 0xDE97, 0xD83D, u'x', 0, u'y'};
  app::PlotvaneEntries entries;
  entries.freeText = &RecordFree;
  freed.clear();
  EXPECT_EQ(app::TakePlotvaneText(entries, text), L"<t>\U0001F697\uFFFDx");
  EXPECT_EQ(freed, std::vector<char16_t*>{text});
  EXPECT_EQ(app::TakePlotvaneText(entries, nullptr), L"");
  EXPECT_EQ(freed.size(), 1u);
}

}  // namespace
}  // namespace app_plotvane_entries_test
