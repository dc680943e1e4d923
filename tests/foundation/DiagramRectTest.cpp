// Tests of the diagram rectangle: reading four numbers, emptiness, fitting to an aspect ratio
// about the centre, and the zoom text.
#include "foundation/DiagramRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation_diagram_rect_test {
namespace {

// Runs DiagramRect through tables of inputs and expected values: parsing, the emptiness test,
// fitting to an aspect ratio and the zoom text. Cases compare all four members through ExpectRect,
// so a refused or unchanged rectangle is checked as closely as a successful one. Narrow cuts each
// wide character to one byte for the trace output, which suits the plain ASCII texts used here.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

void ExpectRect(const DiagramRect& rect, const DiagramRect& expected) {
  EXPECT_DOUBLE_EQ(rect.left, expected.left);
  EXPECT_DOUBLE_EQ(rect.top, expected.top);
  EXPECT_DOUBLE_EQ(rect.width, expected.width);
  EXPECT_DOUBLE_EQ(rect.height, expected.height);
}

// Numbers are stored in order until one cannot be read, and the members not reached stay 0.
// Success needs four numbers with width and height above 0; a refused size such as -3 is still
// stored, and a fifth number is ignored.
TEST(DiagramRectParse, ReadsFourNumbersApartByWhiteSpace) {
  struct Case {
    std::wstring text;
    bool result;
    DiagramRect rect;
  };
  const std::vector<Case> cases = {
      {L"0 0 100 50", true, {0, 0, 100, 50}},
      {L"0 0 100", false, {0, 0, 100, 0}},
      {L"0,0,100,50", false, {0, 0, 0, 0}},
      {L"  -10.5\t20\n1e3   2.25 ", true, {-10.5, 20, 1000, 2.25}},
      {L"1 2 3 4 5", true, {1, 2, 3, 4}},
      {L"1 2 -3 4", false, {1, 2, -3, 4}},
      {L"1 2 3 0", false, {1, 2, 3, 0}},
      {L"1 x 3 4", false, {1, 0, 0, 0}},  // reading stops at what is no number
      {L"", false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    DiagramRect rect{7, 7, 7, 7};  // reset before reading
    EXPECT_EQ(rect.Parse(c.text), c.result);
    ExpectRect(rect, c.rect);
  }
}

TEST(DiagramRectEmpty, NeedsAWidthAndAHeight) {
  struct Case {
    DiagramRect rect;
    bool empty;
  };
  const std::vector<Case> cases = {
      {{0, 0, 1, 1}, false}, {{0, 0, 0, 1}, true},          {{0, 0, 1, 0}, true},
      {{0, 0, -1, 1}, true}, {{5, 5, 0.001, 0.001}, false}, {{}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.rect.IsEmpty(), c.empty) << c.rect.width << " x " << c.rect.height;
  }
}

// Shrinking 2400 x 600 to aspect 1 gives width 600 about the centre x of 1200, so left is 900.
// Expanding gives height 2400 about the centre y of 300, so top is -900.
TEST(DiagramRectFit, KeepsTheCentreAndChangesOneSide) {
  struct Case {
    DiagramRect rect;
    double aspect;
    bool expand;
    DiagramRect fitted;
  };
  const std::vector<Case> cases = {
      {{0, 0, 2400, 600}, 1, false, {900, 0, 600, 600}},
      {{0, 0, 2400, 600}, 1, true, {0, -900, 2400, 2400}},
      {{0, 0, 600, 2400}, 1, false, {0, 900, 600, 600}},
      {{0, 0, 600, 2400}, 1, true, {-900, 0, 2400, 2400}},
      {{10, 20, 400, 200}, 2, true, {10, 20, 400, 200}},  // already at the aspect
      {{10, 20, 400, 200}, 4, true, {-190, 20, 800, 200}},
      {{10, 20, 400, 200}, 4, false, {10, 70, 400, 100}},
      {{10, 20, 400, 0}, 1, true, {10, 20, 400, 0}},      // no height: unchanged
      {{10, 20, 400, 200}, 0, true, {10, 20, 400, 200}},  // no aspect: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rect.ToZoomText() + L" to " + std::to_wstring(c.aspect));
    DiagramRect rect = c.rect;
    rect.FitToAspect(c.aspect, c.expand);
    ExpectRect(rect, c.fitted);
  }
}

// Top is written with its sign turned. Numbers carry six significant digits, so 1234567 becomes
// 1.23457e+06 and 1.0000004 becomes 1.
TEST(DiagramRectZoomText, WritesLeftMinusTopWidthHeight) {
  struct Case {
    DiagramRect rect;
    std::wstring text;
  };
  const std::vector<Case> cases = {
      {{10, 20, 100, 50}, L"10 -20 100 50"},
      {{0, 0, 0.5, 1}, L"0 0 0.5 1"},  // a top of 0 gives "0", not "-0"
      {{-3, -4, 1, 1}, L"-3 4 1 1"},
      {{1234567, 0.1234567, 1.0000004, 99999.95}, L"1.23457e+06 -0.123457 1 99999.9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.rect.ToZoomText(), c.text);
  }
}

}  // namespace
}  // namespace foundation_diagram_rect_test
