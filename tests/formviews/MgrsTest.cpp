// MGRS texts of points: the same as GeographicLib's GeoConvert prints for the point, across
// hemispheres, zone exceptions and the polar grids; the "latitude|longitude" field rebuilt only
// when it holds a point.
#include <gtest/gtest.h>

#include <string>

#include "formviews/FormEditors.h"
#include "fw/core/Text.h"
#include "support/OutsideTool.h"

namespace formviews_mgrs_test {
namespace {

TEST(Mgrs, TheFieldsThirdPartIsWhatGeoConvertPrints) {
  PYR_REQUIRE_TOOL(geoConvert, "GeoConvert");
  const char* points[][2] = {
      {"38.8977", "-77.0365"},   // northern, western
      {"-33.8688", "151.2093"},  // southern, eastern
      {"51.4779", "-0.0015"},    // next to the meridian
      {"60.5", "4.5"},           // the widened zone 32V
      {"78.2", "15.6"},          // Svalbard's zones
      {"85", "10"},              // north polar grid
      {"-85.25", "-120.75"},     // south polar grid
      {"0", "0"},
      {"+12.5", "  -3.25 "},
  };
  for (const auto& point : points) {
    const std::string input = std::string(point[0]) + " " + point[1];
    const test::ToolResult expected = test::RunTool({geoConvert, "-m", "--input-string", input});
    ASSERT_EQ(expected.status, 0) << input;
    std::string mgrs = expected.out;
    while (!mgrs.empty() && (mgrs.back() == '\n' || mgrs.back() == '\r')) mgrs.pop_back();
    const std::wstring lat = fw::Utf8ToWide(point[0]);
    const std::wstring lon = fw::Utf8ToWide(point[1]);
    EXPECT_EQ(WithMgrsField(lat + L"|" + lon), lat + L"|" + lon + L"|" + fw::Utf8ToWide(mgrs))
        << input;
  }
}

TEST(Mgrs, TextsWithoutAPointStayAsTheyAre) {
  const wchar_t* texts[] = {
      L"",      L"38.8977 -77.0365", L"abc|def",          L"38.8977|",  L"|-77.0365", L"95|10",
      L"-91|0", L"10|1e999",         L"38,8977|-77,0365", L"38.9x|-77", L"nan|0",
  };
  for (const wchar_t* text : texts) EXPECT_EQ(WithMgrsField(text), text) << fw::WideToUtf8(text);
  EXPECT_EQ(MgrsText(95, 10), L"");
}

TEST(Mgrs, AnOldThirdFieldIsReplaced) {
  EXPECT_EQ(WithMgrsField(L"38.8977|-77.0365|18SUJ0000000000|x"),
            L"38.8977|-77.0365|18SUJ2339407395");
  EXPECT_EQ(MgrsText(38.8977, -77.0365), L"18SUJ2339407395");
}

}  // namespace
}  // namespace formviews_mgrs_test
