// Line breaking: lines counted in characters whatever their UTF-8 length, characters Pango
// cannot take (NUL, lone surrogates) standing in place, and the first-line indent.
#include "fw/draw/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fw_draw_line_breaker_test {
namespace {

using fw::LineBreaker;

const LineBreaker::Style kArial{L"Arial", 18, false, false};

TEST(LineBreakerTest, LinesAreCountedInCharactersOfAnyEncodedLength) {
  LineBreaker breaker;
  ASSERT_TRUE(breaker.Ok());
  struct Case {
    const char* name;
    std::wstring text;
  };
  const Case cases[] = {
      {"ascii", L"abcd"},
      {"two and three bytes", L"a\u00e9\u20acb"},
      {"four bytes", L"a\U0001F600b\U00010348"},
      {"nul", std::wstring(L"a\0b\0", 4)},
      {"lone surrogate", std::wstring(L"a") + static_cast<wchar_t>(0xD800) + L"b"},
  };
  for (const Case& c : cases) {
    const int size = static_cast<int>(c.text.size());
    const std::vector<LineBreaker::Line> one = breaker.Break(c.text, {}, kArial, 0);
    ASSERT_EQ(one.size(), 1u) << c.name;
    EXPECT_EQ(one[0].start, 0) << c.name;
    EXPECT_EQ(one[0].end, size) << c.name;
    EXPECT_GT(one[0].height, 0) << c.name;

    // At a point wide every character is a line of its own.
    const std::vector<LineBreaker::Line> narrow = breaker.Break(c.text, {}, kArial, 1);
    ASSERT_EQ(narrow.size(), c.text.size()) << c.name;
    for (int i = 0; i < size; ++i) {
      EXPECT_EQ(narrow[static_cast<std::size_t>(i)].start, i) << c.name << " " << i;
      EXPECT_EQ(narrow[static_cast<std::size_t>(i)].end, i + 1) << c.name << " " << i;
    }
  }
}

TEST(LineBreakerTest, AnIndentNarrowsOrWidensTheFirstLineOnly) {
  LineBreaker breaker;
  ASSERT_TRUE(breaker.Ok());
  const std::wstring text = L"aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo";
  const auto firstEnd = [&](double width, double indent) {
    return breaker.Break(text, {}, kArial, width, indent).front().end;
  };
  const auto restEnds = [&](double width, double indent) {
    const std::vector<LineBreaker::Line> lines = breaker.Break(text, {}, kArial, width, indent);
    const std::wstring rest = text.substr(static_cast<std::size_t>(lines.front().end));
    std::vector<int> ends;
    for (std::size_t i = 1; i < lines.size(); ++i) ends.push_back(lines[i].end - lines[0].end);
    std::vector<int> alone;
    for (const LineBreaker::Line& line : breaker.Break(rest, {}, kArial, width)) {
      alone.push_back(line.end);
    }
    return std::pair(ends, alone);
  };
  EXPECT_EQ(firstEnd(150, 50), firstEnd(100, 0));
  EXPECT_EQ(firstEnd(100, -50), firstEnd(150, 0));
  for (double indent : {50.0, -50.0}) {
    const auto [ends, alone] = restEnds(100, indent);
    EXPECT_EQ(ends, alone) << indent;
  }
  // An indent as wide as the line still leaves the first line a character.
  EXPECT_EQ(firstEnd(100, 500), 1);
}

}  // namespace
}  // namespace fw_draw_line_breaker_test
