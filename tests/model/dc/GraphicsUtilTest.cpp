// Tests of text wrapping and of registering command icons from the locale library.
#include "model/dc/GraphicsUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Profile.h"
#include "model/dc/VectorIconManager.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace model_dc_graphics_util_test {
namespace {

// A measure that fits a fixed number of characters, at most what remains.
GraphicsUtil::MeasureFn Fits(int count) {
  // The count is capped at what remains: with 9, the text "three" gives 5. The width is unnamed
  // because the answer does not depend on it.
  return [count](std::wstring_view text, int& /*width*/) {
    return std::min(count, static_cast<int>(text.size()));
  };
}

// One wrap: fit is the number of characters the measure accepts for a line, consumed is the
// expected return value. Consumed also counts line breaks that appear in no line, so "ab\r\ncd"
// gives 6 for four visible characters.
struct WrapCase {
  const char* name;
  std::wstring text;
  int fit;
  int maxLines;
  std::vector<std::wstring> lines;
  int consumed;
};

class WrapTextCases : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextCases, LinesAndCount) {
  const WrapCase& c = GetParam();
  // The stale entry must be gone afterwards, even for the empty text that yields no lines:
  // WrapText replaces the content of the vector and does not append to it.
  std::vector<std::wstring> lines{L"stale"};
  EXPECT_EQ(GraphicsUtil::WrapText(c.text, 100, c.maxLines, Fits(c.fit), lines), c.consumed);
  EXPECT_EQ(lines, c.lines);
}

// With a fit of 9, "one two three" offers "one two t"; the cut goes back to just after the white
// space, giving 8 characters, and "three" brings the count to 13. With "one two three four" and
// two lines allowed, the 10 characters left do not fit a second line, so the result ends at 8. A
// fit of 0 still takes one character, which keeps the wrap moving forward.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTextCases,
    testing::Values(
        WrapCase{"BreaksAfterWhiteSpace", L"one two three", 9, 10, {L"one two ", L"three"}, 13},
        WrapCase{"StopsBeforeLeavingText", L"one two three four", 9, 2, {L"one two "}, 8},
        WrapCase{"LeadingLineBreakIsAnEmptyLine", L"\r\nabc", 9, 10, {L"", L"abc"}, 5},
        WrapCase{"ParagraphsCountTheirBreaks", L"ab\r\ncd", 9, 10, {L"ab", L"cd"}, 6},
        WrapCase{"EmptyText", L"", 9, 10, {}, 0},
        WrapCase{"NoWhiteSpaceCutsAtTheFit", L"abcdefghij", 4, 10, {L"abcd", L"efgh", L"ij"}, 10},
        WrapCase{"ZeroMaxLinesCountsAsOne", L"one two three", 9, 0, {L"one two "}, 8},
        WrapCase{"NothingFitsTakesOneCharacter", L"abc", 0, 10, {L"a", L"b", L"c"}, 3},
        WrapCase{"NotLastParagraphStopsAtTheLastLine", L"ab\r\ncd", 9, 1, {L"ab"}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WrapText, MeasureIsAskedAgainWithTheWidthRestored) {
  std::vector<int> widths;
  const GraphicsUtil::MeasureFn measure = [&](std::wstring_view text, int& width) {
    widths.push_back(width);
    width = 1;  // the measure may change the width it was given
    return static_cast<int>(text.size());
  };
  std::vector<std::wstring> lines;
  EXPECT_EQ(GraphicsUtil::WrapText(L"abc", 77, 5, measure, lines), 3);
  // The single line takes two measure calls, and the second one gets 77 again, not the 1 that the
  // first call wrote into its argument.
  EXPECT_EQ(widths, (std::vector<int>{77, 77}));
}

// Records what was registered; refuses commands on request.
class RecordingIcons : public VectorIconManager {
 public:
  bool SetVectorIcon(std::uint32_t commandId, std::span<const std::uint8_t> svg, int width,
                     bool disabled) override {
    // The call is recorded before the answer is worked out, so refused attempts appear in calls
    // too.
    calls.push_back({commandId, disabled, width, !svg.empty()});
    // With refuse set, both kinds are turned down; with refuseNormal alone, a disabled image is
    // still accepted.
    return !refuse && !(refuseNormal && !disabled);
  }
  struct Call {
    std::uint32_t command;
    bool disabled;
    int width;
    bool hasImage;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  bool refuse = false;
  bool refuseNormal = false;
};

class VectorIconTest : public ::testing::Test {
 protected:
  // If the library does not load, the fatal assertion keeps the test body from running, while
  // TearDown still runs.
  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    globals_.uiLocaleName = L"en-US";
    ASSERT_TRUE(globals_.LoadResourceLibrary());
  }
  void TearDown() override { kGlobalLocale::UnloadResourceLibrary(); }

  test::TempTree tree_;
  test::LogCapture log_;
  // Held by pointer because members are constructed before SetUp runs, and the settings are to be
  // made only after the profile path is set.
  std::unique_ptr<CKVSettings> settings_;
  kGlobals globals_;
};

constexpr char kScope[] = "GraphicsUtil::LoadVectorIcon";
constexpr std::uint32_t kMissingIcon = 0x10000 + 4000;  // no icon 4000 in the library

TEST_F(VectorIconTest, RegistersBothImagesAtThirtyTwoPixels) {
  RecordingIcons icons;
  EXPECT_TRUE(GraphicsUtil::LoadVectorIcon(icons, GraphicsUtil::kFallbackDisabledIcon,
                                           GraphicsUtil::kFallbackNormalIcon, 500));
  // The normal image is registered first, although the disabled icon comes first in the argument
  // list.
  const std::vector<RecordingIcons::Call> expected = {{500, false, 32, true},
                                                      {500, true, 32, true}};
  EXPECT_EQ(icons.calls, expected);
  EXPECT_EQ(log_.Count(Log::kErr, kScope, ""), 0);
}

TEST_F(VectorIconTest, MissingImagesAreLoggedAndReplacedByTheFallbacks) {
  RecordingIcons icons;
  EXPECT_TRUE(GraphicsUtil::LoadVectorIcon(icons, kMissingIcon, kMissingIcon, 77));
  // Only the two fallbacks reach SetVectorIcon. A missing image is logged without being offered,
  // otherwise there would be four calls.
  EXPECT_EQ(icons.calls.size(), 2u);
  EXPECT_EQ(log_.Count(Log::kErr, kScope, "Failed to set [normal] vector icon on ribbon bar: 77"),
            1);
  EXPECT_EQ(log_.Count(Log::kErr, kScope, "Failed to set [disabled] vector icon on ribbon bar: 77"),
            1);
}

TEST_F(VectorIconTest, RefusedFallbackMakesTheResultFalse) {
  RecordingIcons icons;
  icons.refuse = true;
  EXPECT_FALSE(GraphicsUtil::LoadVectorIcon(icons, GraphicsUtil::kFallbackDisabledIcon,
                                            GraphicsUtil::kFallbackNormalIcon, 9));
  // Each of the two images is tried once and then once more as its fallback, even though the icon
  // asked for is the fallback itself.
  EXPECT_EQ(icons.calls.size(), 4u);
}

TEST_F(VectorIconTest, RefusedNormalFallbackIsNotHiddenByAnAcceptedDisabledImage) {
  RecordingIcons icons;
  icons.refuseNormal = true;
  // The disabled image is missing and its fallback is accepted.
  EXPECT_FALSE(
      GraphicsUtil::LoadVectorIcon(icons, kMissingIcon, GraphicsUtil::kFallbackNormalIcon, 9));
  // The normal image is refused, then its fallback is refused too; the missing disabled image
  // makes no call, and its fallback is accepted. The earlier failure must survive that last
  // success, so the result is false.
  const std::vector<RecordingIcons::Call> expected = {
      {9, false, 32, true}, {9, false, 32, true}, {9, true, 32, true}};
  EXPECT_EQ(icons.calls, expected);
}

}  // namespace
}  // namespace model_dc_graphics_util_test
