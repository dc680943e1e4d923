// The code-list combo's typing rules over a small list: completion by codes, texts and both
// while adding but not while deleting, blanks at the end, typing held to the list, the short
// list of favourite codes and the row an opening editor shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formviews/FormComboRules.h"

namespace formviews_form_combo_rules_test {
namespace {

kEditTable Units() {
  kEditTable table(L"Units");
  const std::vector<std::pair<std::wstring, std::wstring>> rows = {
      {L"A1", L"Alpha team"},  {L"B2", L"Bravo team"}, {L"C3", L"Charlie unit"},
      {L"D4", L"Delta squad"}, {L"CH", L"Chief"},      {L"T9", L"Alpha tango"}};
  for (const auto& [code, text] : rows) {
    table.codes.push_back(code);
    table.items.push_back(text);
    table.groups.push_back(L"");
  }
  return table;
}

TEST(FormComboRules, CompletionWhileAddingFillsTheEntryAndSelectsTheAddedPart) {
  struct Case {
    const char* what;
    std::wstring text;
    std::wstring lastTyped;
    int mode;
    int row;
    std::wstring box;
    int selStart;
    int selEnd;
  } const cases[] = {
      {"a code's first letter, any case", L"c", L"", 1, 2, L"C3", 1, 2},
      {"the first code of a shared start wins", L"C", L"", 1, 2, L"C3", 1, 2},
      {"a text", L"ch", L"c", 2, 2, L"Charlie unit", 2, 12},
      {"codes before texts", L"d", L"", 3, 3, L"D4", 1, 2},
      {"a text when no code starts so", L"de", L"d", 3, 3, L"Delta squad", 2, 11},
      {"the whole entry typed", L"B2", L"B", 1, 1, L"B2", 2, 2},
      {"trailing blanks match a whole entry", L"Chief  ", L"Chief ", 2, 4, L"Chief", 5, 5},
      {"no entry starts so", L"x", L"", 3, -1, L"x", 0, 0},
      {"completion mode 0", L"c", L"", 0, -1, L"c", 0, 0},
      // Typing on along a completed entry adds to what was typed.
      {"the next letter of the entry", L"Ch", L"c", 2, 2, L"Charlie unit", 2, 12},
      // Backspace over the completed part leaves the typed text, in the entry's letter case.
      {"deleting does not complete", L"C", L"c", 1, -1, L"C", 0, 0},
      {"deleting to nothing", L"", L"a", 1, -1, L"", 0, 0},
  };
  const kEditTable table = Units();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ComboCompletion got = ComboComplete(table, c.text, c.lastTyped, c.mode);
    EXPECT_EQ(got.row, c.row);
    EXPECT_EQ(got.boxText, c.box);
    if (c.row >= 0) {
      EXPECT_EQ(got.selStart, c.selStart);
      EXPECT_EQ(got.selEnd, c.selEnd);
    }
  }
}

TEST(FormComboRules, TypingHeldToTheListAndTheShortList) {
  struct Typing {
    std::wstring before;
    wchar_t c;
    std::wstring after;
    int mode;
    bool fits;
  } const typing[] = {
      {L"", L'c', L"", 1, true},
      {L"", L'x', L"", 1, false},
      {L"C", L'h', L"", 1, true},
      {L"C", L'z', L"", 1, false},
      {L"", L'e', L"", 2, false},
      {L"Alpha ", L't', L"", 2, true},
      // The character goes where the selection was: before it and after it count.
      {L"", L'b', L"2", 1, true},
      {L"", L'b', L"3", 1, false},
      // Completion mode 0 takes nothing.
      {L"", L'a', L"", 0, false},
  };
  const kEditTable table = Units();
  for (const Typing& t : typing) {
    EXPECT_EQ(ComboTypingFits(table, t.before, t.c, t.after, t.mode), t.fits)
        << std::string(t.before.begin(), t.before.end()) << "|" << static_cast<char>(t.c);
  }

  struct Short {
    const char* what;
    std::wstring codes;
    std::wstring lastTyped;
    std::vector<std::wstring> expected;
  } const lists[] = {
      {"list order, blanks trimmed", L" T9 , B2", L"", {L"B2", L"T9"}},
      {"the current value joins", L"B2", L"D4", {L"B2", L"D4"}},
      {"empty codes are dropped", L",,A1,", L"", {L"A1"}},
      {"unknown codes give nothing", L"ZZ", L"", {}},
  };
  for (const Short& s : lists) {
    SCOPED_TRACE(s.what);
    const kEditTable list = ComboShortList(table, s.codes, s.lastTyped);
    EXPECT_EQ(list.codes, s.expected);
    EXPECT_EQ(list.name, L"Units");
    ASSERT_EQ(list.items.size(), list.codes.size());
    for (std::size_t i = 0; i < list.codes.size(); ++i)
      EXPECT_EQ(list.items[i], table.Qry_ItemByCode(list.codes[i]));
  }
}

TEST(FormComboRules, TheRowAnOpeningEditorShows) {
  const kEditTable table = Units();
  // The code first, then the value text.
  EXPECT_EQ(ComboCurrentRow(table, L"D4", L"Alpha team"), 3);
  EXPECT_EQ(ComboCurrentRow(table, L"??", L"Alpha tango"), 5);
  EXPECT_EQ(ComboCurrentRow(table, L"??", L"Typed"), -1);
  EXPECT_EQ(ComboShownText(table, 3, 1), L"D4");
  for (const int mode : {2, 3, 4}) EXPECT_EQ(ComboShownText(table, 3, mode), L"Delta squad");
  EXPECT_EQ(ComboShownText(table, 6, 1), L"");
  EXPECT_EQ(ComboRowShowing(table, L"Chief", 2), 4);
  EXPECT_EQ(ComboRowShowing(table, L"CH", 1), 4);
  EXPECT_EQ(ComboRowShowing(table, L"ch", 1), -1);
  EXPECT_EQ(ComboRowOfCode(table, L"T9"), 5);
  EXPECT_EQ(ComboRowOfCode(table, L""), -1);
}

}  // namespace
}  // namespace formviews_form_combo_rules_test
