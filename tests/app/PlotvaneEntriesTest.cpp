// The rendering library's texts as the program reads them back: UTF-16 up to the terminator,
// surrogate pairs joined into one character (or UTF-8, invalid bytes as U+FFFD), the text freed
// through the library's entry for its form.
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
  EXPECT_EQ(app::TakePlotvaneText(entries, static_cast<char16_t*>(nullptr)), L"");
  EXPECT_EQ(freed.size(), 1u);
}

std::vector<char*> freedUtf8;

void RecordFreeUtf8(char* text) { freedUtf8.push_back(text); }

TEST(PlotvaneEntries, TakesTheUtf8TextAndFreesItThroughItsOwnEntry) {
  // "<t>", U+1F697, a stray continuation byte, then the terminator and more.
  char text[] = "<t>\xF0\x9F\x9A\x97\x80x\0y";
  app::PlotvaneEntries entries;
  entries.freeText = &RecordFree;
  entries.freeUtf8 = &RecordFreeUtf8;
  freed.clear();
  freedUtf8.clear();
  EXPECT_EQ(app::TakePlotvaneText(entries, text), L"<t>\U0001F697\uFFFDx");
  EXPECT_EQ(freedUtf8, std::vector<char*>{text});
  EXPECT_TRUE(freed.empty());
  EXPECT_EQ(app::TakePlotvaneText(entries, static_cast<char*>(nullptr)), L"");
  EXPECT_EQ(freedUtf8.size(), 1u);
}

}  // namespace
}  // namespace app_plotvane_entries_test
