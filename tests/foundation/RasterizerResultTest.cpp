// Tests of the rasterizer's and the editor bridge's result texts and the scaled time-out.
#include "foundation/RasterizerResult.h"

#include <gtest/gtest.h>

namespace foundation_rasterizer_result_test {
namespace {

// Checks two lookups from a RasterizerResult to a text, and the time-out formula, against tables
// of literal values. The lookups differ on the same code: 21 is an error text for the rasterizer
// but empty for the editor, and 5 has its own text only in the first.
TEST(RasterizerResultTexts, EveryCodeHasItsText) {
  struct Case {
    RasterizerResult code;
    const wchar_t* text;
  };
  const Case cases[] = {
      {0, L""},
      {1, L"Command option error"},
      {2, L"Control data is incomplete"},
      {3, L"Control file open error"},
      {4, L"Control file write error"},
      {5, L"CreateProcess failed"},
      {6, L"CEF/dependency error"},
      {7, L""},
      {8, L"Rasterizer execution failed"},
      {9, L"JSON parse error"},
      {10, L"Rasterizer error"},
      {11, L"Image path must be specified"},
      {12, L"Output file open error"},
      {13, L"Output format unrecognized"},
      {14, L"Output file write error"},
      {15, L"SVG load error"},
      {16, L"SVG file open error"},
      {17, L"SVG parse error"},
      {18, L"Timeout occurred"},
      {19, L"Socket init error"},
      {20, L"Rasterizer browser init error"},
      {21, L"Rasterizer error"},
      {-1, L"Rasterizer error"},
      {1000, L"Rasterizer error"},
  };
  // Codes outside the listed range, such as -1 and 1000, fall back to the general text, while 0
  // and 7 give an empty one.
  for (const auto& c : cases) EXPECT_EQ(RasterizerResultText(c.code), c.text) << c.code;
}

TEST(RasterizerResultTexts, PageCallsHaveTheEditorsTexts) {
  struct Case {
    RasterizerResult code;
    const wchar_t* text;
  };
  const Case cases[] = {
      {0, L""},
      {21, L""},
      {18, L"Timeout occurred"},
      {10, L"Diagram editor error"},
      {5, L"Diagram editor error"},
      {-1, L"Diagram editor error"},
  };
  for (const auto& c : cases) EXPECT_EQ(EditorResultText(c.code), c.text) << c.code;
}

TEST(RasterizerResultTimeout, ThreeMillisecondsPerThousandCharacters) {
  struct Case {
    std::size_t length;
    int base;
    int timeout;
  };
  // The length is multiplied before the division, which rounds down: 333 gives 999 / 1000 = 0
  // extra, 334 gives 1002 / 1000 = 1, and 999 gives 2. Dividing first would lose all three
  // products.
  const Case cases[] = {
      {100000, 20000, 20300}, {333, 20000, 20000}, {334, 20000, 20001},
      {0, 20000, 20000},      {999, 0, 2},         {20000000, 20000, 80000},
  };
  for (const auto& c : cases) EXPECT_EQ(ScaledTimeoutMs(c.length, c.base), c.timeout) << c.length;
}

}  // namespace
}  // namespace foundation_rasterizer_result_test
