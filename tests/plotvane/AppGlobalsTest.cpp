// The library globals: the version digits, the unit table after start-up and the conversion
// record the exports make current.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plotvane/AppGlobals.h"
#include "settings/KVSettings.h"

namespace plotvane_app_globals_test {
namespace {

using plotvane::CAppGlobals;

TEST(AppGlobalsTest, VersionDigitsAreMajorAndMinor) {
  const struct {
    const wchar_t* version;
    const wchar_t* digits;
  } cases[] = {
      {L"8.0.1.2", L"80"}, {L"8.0.0.0", L"80"}, {L"", L"00"}, {L"12.3.4.5", L"123"}, {L"7", L"70"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CAppGlobals::VersionDigits(c.version), c.digits) << c.version;
  }
}

TEST(AppGlobalsTest, StartUpValues) {
  const CAppGlobals& g = CAppGlobals::Get();
  // Both calls must hand back the same object, since the other tests read settings and the
  // conversion record through separate calls to Get.
  EXPECT_EQ(&g, &CAppGlobals::Get());
  EXPECT_EQ(g.appName, L"KVDWeb");
  EXPECT_EQ(g.appVersion, CAppGlobals::BuildProductVersion());
  EXPECT_EQ(g.appVersion, L"8.0.0.0");
  EXPECT_EQ(g.versionDigits, L"80");
  EXPECT_EQ(g.resultPrefixName, L"KVDWeb");
  EXPECT_EQ(g.capabilityMask, 127u);
  // The list directly on the globals stays empty after start-up. The filled table is the one under
  // settings, which the next test reads.
  EXPECT_TRUE(g.worldUnits.empty());
}

TEST(AppGlobalsTest, UnitTableAfterStartUp) {
  const auto& units = CAppGlobals::Get().settings.worldUnits;
  std::vector<std::pair<std::wstring, int>> got;
  for (const auto& u : units) got.emplace_back(u->name, u->kind);
  // Comparing whole vectors fixes the order as well as the contents, so a new unit word has to be
  // added here at the place where the table holds it.
  const std::vector<std::pair<std::wstring, int>> want = {
      {L"IN", 4},    {L"INCH", 4}, {L"\"", 4},  {L"FT", 2},         {L"FOOT", 2},
      {L"FEET", 2},  {L"'", 2},    {L"CM", 5},  {L"CENTIMETER", 5}, {L"M", 3},
      {L"METER", 3}, {L"PT", 6},   {L"PTS", 6}, {L"POINT", 6},
  };
  EXPECT_EQ(got, want);
  EXPECT_EQ(CAppGlobals::Get().settings.pointUnitNames,
            (std::vector<std::wstring>{L"PT", L"PTS", L"POINT"}));
}

TEST(AppGlobalsTest, ResetRefillsInsteadOfAppending) {
  plotvane::CAppSettings settings;
  // The counts match the table above: 14 words, of which 3 name points. Were the reset to append
  // to tables that are already filled, they would come out doubled, as 28 and 6.
  settings.ResetUnits();
  EXPECT_EQ(settings.worldUnits.size(), 14u);
  EXPECT_EQ(settings.pointUnitNames.size(), 3u);
}

TEST(AppGlobalsTest, ConversionRecordSwitchesToTheLibrarysWays) {
  const CAppGlobals& g = CAppGlobals::Get();
  const kConversionContext& c = g.conversion;
  EXPECT_FALSE(c.workbookUpgradeOnLoad);
  EXPECT_FALSE(c.luToRealDisplayPixels);
  EXPECT_TRUE(c.drawingSetupFixedDefaults);
  EXPECT_EQ(c.defaultDrawingName, L"Drawing");
  EXPECT_EQ(c.defaultFontFace, L"Arial");
  EXPECT_EQ(c.imperialDivisor, 762);
  EXPECT_EQ(c.metricDivisor, 2500);
  EXPECT_EQ(c.coordinateRange, 16777216);
  EXPECT_EQ(c.zeroDivisorRatio, 0.0);
  EXPECT_TRUE(c.legacyPropertyNames);
  EXPECT_TRUE(c.ensureTextCentres);
  EXPECT_TRUE(c.squareTransformKeepsLarger);
  EXPECT_TRUE(c.ellipseWithoutTracer);
  EXPECT_FALSE(c.circleStaysCircleForTags);
  EXPECT_TRUE(c.offsetArcTrimsChain);
  EXPECT_TRUE(c.polyOffsetSideWithinShift);
  EXPECT_TRUE(c.drawingLoadFixups);
  EXPECT_TRUE(c.layerLoadFixups);
  EXPECT_TRUE(c.layerBroadcasts);
  EXPECT_TRUE(c.drawingBroadcasts);
  EXPECT_FALSE(c.drawingAssignCopiesSvg);
  // The conversion record carries its own list of unit words, which has to agree with the settings
  // table element by element.
  EXPECT_EQ(c.unitWords, g.settings.worldUnits);
}

}  // namespace
}  // namespace plotvane_app_globals_test
