// The fill node: records of every schema (old fill codes, schema-2 placements), the colour and
// rotation setters, colour stops and transitions, the focus point, copying and the symbol
// colour broadcast.
#include "model/style/StyleFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "fw/core/ArchiveException.h"
#include "model/geom/Rect.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleRecordBytes.h"

namespace model_style_style_fill_test {
namespace {

using styletest::Bytes;
using styletest::Load;
using styletest::LoadError;
using styletest::RecordBytes;
using styletest::Store;

// The red channel is the low byte, so these constants read in the reverse order of the #RRGGBB
// text used in the broadcast tests.
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kGreen = 0x00FF00;
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kYellow = 0x00FFFF;
constexpr double kPi = std::numbers::pi;

bool HasColor(const ksFill& fill, std::int16_t key) {
  viColor unused;
  // The colour itself is thrown away; only the answer whether the key exists counts.
  return fill.LookupColor(key, unused);
}

viColor ColorOf(const ksFill& fill, std::int16_t key) {
  viColor color;
  // A missing key is reported but does not end the test. The caller then gets the unset colour,
  // which differs from any real one.
  EXPECT_TRUE(fill.LookupColor(key, color)) << "key " << key;
  return color;
}

std::int16_t PlacementOf(const ksFill& fill, std::int16_t key) {
  std::int16_t value = 0;
  // With a missing key the result is 0, which is also a valid placement, so the reported failure
  // is what tells the two apart.
  EXPECT_TRUE(fill.LookupPlacement(key, value)) << "key " << key;
  return value;
}

// A code-7 blend red to blue with the given transitions (key, colour, placement or -1 for none).
struct Stop {
  std::int16_t key;
  std::int32_t color;
  // Placements are in ten-thousandths, so 2500 stands for 0.25. As negative values mean that there
  // is none, a test that needs a negative placement writes it through PlacementAt.
  std::int16_t placement;
};
// BeginBlend supplies the starting colour and the end key is added here. The stops are then
// written in the order given, so a test can choose the storage order apart from the key order.
void CustomBlend(ksFill& fill, const std::vector<Stop>& stops) {
  fill.BeginBlend(viColor(kRed, 0), ksFill::kBlendCustom);
  fill.ColorAt(ksFill::kKeyEnd) = viColor(kBlue, 0);
  for (const Stop& stop : stops) {
    fill.ColorAt(stop.key) = viColor(stop.color, 0);
    if (stop.placement >= 0) fill.PlacementAt(stop.key) = stop.placement;
  }
}

// ---- records ----

TEST(StyleFillRecord, CurrentSchemaReadsAndWritesBackByteForByte) {
  const Bytes record = RecordBytes()
                           .U8(3)
                           .U16(ksFill::kBlendFocusLine)
                           .U16(3)  // colours, in an order that is not the key order
                           .I16(4)
                           .Color(kYellow, 10, 1)
                           .I16(2)
                           .Color(kRed, -15)
                           .I16(0)
                           .Color(kGreen)
                           .U16(2)  // placements
                           .I16(6)
                           .I16(5400)
                           .I16(4)
                           .I16(-2500)
                           .Base(0, 3)
                           .bytes;
  ksFill fill;
  // The frame is filled in before loading, so that the checks below can tell a cleared frame from
  // one that was never set.
  fill.GradientFrame = kRect(SPoint(10, 20), 300, 200, 0.5);
  Load(fill, record);
  EXPECT_EQ(fill.Pattern, ksFill::kBlendFocusLine);
  EXPECT_EQ(fill.ColorList.size(), 3u);
  EXPECT_EQ(ColorOf(fill, 4).Flags, 1);
  EXPECT_EQ(ColorOf(fill, 4).Brightness, 10);
  EXPECT_EQ(ColorOf(fill, 2), viColor(kRed, -15));
  EXPECT_EQ(ColorOf(fill, 0), viColor(kGreen, 0));
  EXPECT_EQ(PlacementOf(fill, 6), 5400);
  EXPECT_EQ(PlacementOf(fill, 4), -2500);
  EXPECT_EQ(fill.FlagBits, 3);
  // The frame is not stored: reading clears its centre and size, the rotation stays.
  EXPECT_EQ(fill.GradientFrame.centre, SPoint(0, 0));
  EXPECT_EQ(fill.GradientFrame.width, 0);
  EXPECT_EQ(fill.GradientFrame.height, 0);
  EXPECT_EQ(fill.GradientFrame.rotation, 0.5);
  // Equal bytes require the lists to keep the order of the record: colours 4, 2, 0 and placements
  // 6, 4. Sorting them by key would break this.
  EXPECT_EQ(Store(fill), record);
}

TEST(StyleFillRecord, ReadingReplacesTheListsAndTakesTheLastOfARepeatedKey) {
  const Bytes record = RecordBytes()
                           .U8(3)
                           .U16(ksFill::kSolid)
                           .U16(2)
                           .I16(0)
                           .Color(kRed)
                           .I16(0)
                           .Color(kBlue)
                           .U16(0)
                           .Base(0, 0)
                           .bytes;
  ksFill fill;
  // The fill starts with three colours and one placement, none of which may remain. The record
  // announces two colours, but both have key 0, so the second overwrites the first and one entry
  // is left.
  CustomBlend(fill, {{101, kGreen, 5000}});
  Load(fill, record);
  ASSERT_EQ(fill.ColorList.size(), 1u);
  EXPECT_EQ(ColorOf(fill, 0).Color, kBlue);
  EXPECT_TRUE(fill.PlacementList.empty());
}

TEST(StyleFillRecord, SchemaTwoPlacementsAreConverted) {
  // Key 6 is an angle, and 45 degrees become 45 * 60 = 2700 minutes. Keys 4, 5 and those of the
  // transitions are percentages and are multiplied by 100, so -25 gives -2500. An angle of 600
  // would give 36000, beyond the largest 16-bit value, and is held at 32767 so that it does not
  // turn negative.
  struct Case {
    std::int16_t key;
    std::int16_t stored;
    std::int16_t expected;
  };
  const Case cases[] = {
      {6, 45, 2700},                                                   // degrees to minutes
      {4, 50, 5000},                                                   // percent to ten-thousandths
      {5, -25, -2500}, {101, 30, 3000}, {102, 100, 10000}, {7, 9, 9},  // other keys stay
      {6, 600, 32767},  // out of the 16-bit range: held at its end
  };
  // One record per case keeps repeated keys apart.
  for (const Case& c : cases) {
    const Bytes bytes = RecordBytes()
                            .U8(2)
                            .U16(ksFill::kBlendCustom)
                            .U16(0)
                            .U16(1)
                            .I16(c.key)
                            .I16(c.stored)
                            .Base(0, 0)
                            .bytes;
    ksFill fill;
    Load(fill, bytes);
    EXPECT_EQ(PlacementOf(fill, c.key), c.expected) << c.key << " " << c.stored;
  }
}

TEST(StyleFillRecord, OldFillCodesAreTranslated) {
  struct Case {
    std::uint16_t stored;
    std::uint16_t code;
  };
  const Case cases[] = {
      {2000, 112},  {2002, 103}, {2003, 104}, {2007, 106}, {2009, 114}, {2011, 117},
      {2012, 115},  {2013, 119}, {2014, 118}, {2015, 107}, {2016, 111}, {2001, 1},
      {2005, 1},    {2017, 1},   {65535, 1},               // any other code from 2000 up
      {1999, 1999}, {0, 0},      {1, 1},      {120, 120},  // below 2000: unchanged
  };
  for (const Case& c : cases) {
    // The translation leaves codes below 2000 alone, so applying it to a code that is already
    // translated changes nothing.
    EXPECT_EQ(ksFill::TranslateOldPattern(c.stored), c.code) << c.stored;
  }
}

TEST(StyleFillRecord, SchemaOneRecordsBecomeFills) {
  // A schema 1 record has two plain colours around the code, without brightness. The first goes to
  // key 0. The second becomes the pattern colour of a bitmap pattern, but a solid fill drops it
  // unless it is -1, which marks the fill as masked. If the first colour is -1, neither colour is
  // kept and the pattern becomes 0.
  struct Case {
    const char* name;
    std::int32_t color;
    std::uint16_t code;
    std::int32_t second;
    std::uint16_t pattern;
    std::size_t colors;
    bool hasPatternColor;
    std::int32_t patternColor;
  };
  const Case cases[] = {
      {"code 2005 is solid", kRed, 2005, kGreen, 1, 1, false, 0},
      {"bitmap pattern keeps its second colour", kRed, 2000, kGreen, 112, 2, true, kGreen},
      {"bitmap below 2000", kRed, 150, kBlue, 150, 2, true, kBlue},
      {"masked solid", kRed, 1, -1, 1, 2, true, -1},
      {"no colour is no fill", -1, 2002, kGreen, 0, 0, false, 0},
      {"unset second colour adds nothing", kRed, 2000, 0x1000000, 112, 1, false, 0},
  };
  for (const Case& c : cases) {
    const Bytes bytes = RecordBytes().U8(1).I32(c.color).U16(c.code).I32(c.second).Base(0, 0).bytes;
    ksFill fill;
    Load(fill, bytes);
    EXPECT_EQ(fill.Pattern, c.pattern) << c.name;
    EXPECT_EQ(fill.ColorList.size(), c.colors) << c.name;
    // A fill without colour has an empty list, so looking up key 0 would report a failure.
    if (c.color != -1) {
      EXPECT_EQ(ColorOf(fill, 0), viColor(c.color, 0)) << c.name;
    }
    viColor pattern;
    EXPECT_EQ(fill.Qry_PatternColor(pattern), c.hasPatternColor) << c.name;
    if (c.hasPatternColor) {
      EXPECT_EQ(pattern.Color, c.patternColor) << c.name;
    }
  }
}

TEST(StyleFillRecord, BadSchemaAndImpossibleCountsAreArchiveErrors) {
  // 0xFFFF in the count field announces a 32-bit count, which makes 0xFFFE the largest short one.
  // Both count cases promise far more entries than there are bytes and must end as end of file. In
  // the schema case all fields are present, so only the version can be the reason.
  struct Case {
    const char* name;
    Bytes bytes;
    fw::ArchiveException::Cause cause;
  };
  const Case cases[] = {
      {"schema 4", RecordBytes().U8(4).U16(1).U16(0).U16(0).Base(0, 0).bytes,
       fw::ArchiveException::kBadSchema},
      {"colour count past the data", RecordBytes().U8(3).U16(1).U16(0xFFFE).I16(0).bytes,
       fw::ArchiveException::kEndOfFile},
      {"32-bit placement count past the data",
       RecordBytes().U8(3).U16(1).U16(0).U16(0xFFFF).U32(0x7FFFFFFF).bytes,
       fw::ArchiveException::kEndOfFile},
      {"cut in a colour", RecordBytes().U8(3).U16(1).U16(1).I16(0).U8(1).I32(0).bytes,
       fw::ArchiveException::kEndOfFile},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadError<ksFill>(c.bytes), c.cause) << c.name;
}

// ---- colours and patterns ----

TEST(StyleFill, NewFillIsSolidBlackAndNoFillAnswersNone) {
  ksFill fill;
  viColor color;
  ASSERT_TRUE(fill.Qry_FillColor(color));
  EXPECT_EQ(color, viColor(0, 0));
  std::uint16_t pattern = 0;
  ASSERT_TRUE(fill.Qry_FillPattern(pattern));
  EXPECT_EQ(pattern, 1);
  EXPECT_TRUE(fill.PlacementList.empty());

  // SetNoFill empties the list, yet the colour query still succeeds with -1, because the pattern
  // code itself says that there is no colour.
  fill.SetNoFill();
  EXPECT_TRUE(fill.ColorList.empty());
  ASSERT_TRUE(fill.Qry_FillColor(color));
  EXPECT_EQ(color.Color, -1);

  // Without key 0 or 2 a fill other than no fill has no colour.
  fill.Pattern = ksFill::kBlendLinear;
  EXPECT_FALSE(fill.Qry_FillColor(color));
  fill.ColorAt(ksFill::kKeyBorder) = viColor(kGreen, 5);
  ASSERT_TRUE(fill.Qry_FillColor(color));
  EXPECT_EQ(color, viColor(kGreen, 5));
}

// Called with the blend's own code, SetFillColor recolours the entries that share the base colour
// and keeps their brightness. The blend turns solid only if nothing would distinguish its two ends
// afterwards, so the outcome depends on both the colours and the brightness values.
TEST(StyleFill, SetFillColorOnABlendRecoloursOrBecomesSolid) {
  // Red to yellow: only the red entry follows; the blend stays.
  ksFill mixed;
  mixed.SetColors(viColor(kRed, 0), viColor(kYellow, 0), 100.0, ksFill::kBlendLinear);
  mixed.SetFillRotation(kPi / 2);
  mixed.SetFillColor(viColor(kBlue, 0), ksFill::kBlendLinear);
  EXPECT_EQ(mixed.Pattern, ksFill::kBlendLinear);
  EXPECT_EQ(ColorOf(mixed, 2).Color, kBlue);
  EXPECT_EQ(ColorOf(mixed, 3).Color, kYellow);
  EXPECT_EQ(PlacementOf(mixed, 6), 5400);

  // Red to red at blue's brightness: a solid blue fill.
  ksFill plain;
  plain.SetColors(viColor(kRed, 0), viColor(kRed, 0), 100.0, ksFill::kBlendLinear);
  // Both ends are red at brightness 0, and so is the new blue. Recolouring would give blue to
  // blue, which is why one entry at key 0 is left and the blend is given up.
  plain.SetFillColor(viColor(kBlue, 0), ksFill::kBlendLinear);
  EXPECT_EQ(plain.Pattern, ksFill::kSolid);
  ASSERT_EQ(plain.ColorList.size(), 1u);
  EXPECT_EQ(ColorOf(plain, 0), viColor(kBlue, 0));
  EXPECT_TRUE(plain.PlacementList.empty());

  // Red to red at another brightness: recoloured, still a blend.
  ksFill shaded;
  shaded.SetColors(viColor(kRed, 0), viColor(kRed, 30), 100.0, ksFill::kBlendLinear);
  shaded.SetFillColor(viColor(kBlue, 0), ksFill::kBlendLinear);
  EXPECT_EQ(shaded.Pattern, ksFill::kBlendLinear);
  // The end keeps its brightness of 30 while its colour changes from red to blue, so there is
  // still a gradient to draw.
  EXPECT_EQ(ColorOf(shaded, 3), viColor(kBlue, 30));

  // Another code replaces the blend.
  ksFill replaced;
  replaced.SetColors(viColor(kRed, 0), viColor(kYellow, 0), 100.0, ksFill::kBlendLinear);
  replaced.SetFillColor(viColor(kBlue, 0), ksFill::kBlendFocusLine);
  EXPECT_EQ(replaced.Pattern, ksFill::kBlendFocusLine);
  // A different code does not convert the old entries: they are dropped and the new colour stands
  // alone at key 0.
  ASSERT_EQ(replaced.ColorList.size(), 1u);
  EXPECT_EQ(ColorOf(replaced, 0).Color, kBlue);
}

// Key 1 survives where it still has a meaning: from one bitmap to another, from masked solid to a
// bitmap, and on a masked solid that gets an ordinary colour. It goes when a masked solid turns
// black or white, or when a bitmap turns solid.
TEST(StyleFill, SetFillColorKeepsPatternAndMaskColours) {
  struct Case {
    const char* name;
    std::uint16_t pattern;
    std::int32_t patternColor;  // 0x1000000: none set
    std::int32_t newColor;
    std::uint16_t newPattern;
    bool keepsKey1;
  };
  const Case cases[] = {
      {"masked solid given green", 1, -1, kGreen, 1, true},
      {"masked solid given white", 1, -1, 0xFFFFFF, 1, false},
      {"masked solid given black", 1, -1, 0, 1, false},
      {"masked solid given a bitmap", 1, -1, kGreen, 110, true},
      {"bitmap given another bitmap", 110, kBlue, kGreen, 111, true},
      {"bitmap given solid", 110, kBlue, kGreen, 1, false},
      {"no pattern colour", 1, 0x1000000, kGreen, 1, false},
  };
  for (const Case& c : cases) {
    ksFill fill;
    fill.SetFillRgb(kRed, c.pattern, 0);
    // The pattern colour has to come after the fill code, because SetPatternColor decides by the
    // current code whether it stores anything.
    fill.SetPatternColor(c.patternColor, 0);
    fill.SetFillColor(viColor(c.newColor, 0), c.newPattern);
    EXPECT_EQ(fill.Pattern, c.newPattern) << c.name;
    EXPECT_EQ(HasColor(fill, ksFill::kKeyPattern), c.keepsKey1) << c.name;
    if (c.keepsKey1) {
      EXPECT_EQ(ColorOf(fill, 1).Color, c.patternColor) << c.name;
    }
  }
  ksFill none;
  // A colour of none wins over the code: although solid is asked for, the result is no fill with
  // an empty list.
  none.SetFillColor(viColor(-1, 0), ksFill::kSolid);
  EXPECT_EQ(none.Pattern, ksFill::kNoFill);
  EXPECT_TRUE(none.ColorList.empty());
}

TEST(StyleFill, SetPatternColorRules) {
  struct Case {
    const char* name;
    std::uint16_t pattern;
    std::int32_t color;
    bool hasKey1;
    viColor key1;
  };
  const Case cases[] = {
      {"bitmap", 120, kBlue, true, viColor(kBlue, 20)},
      {"solid with none: masked", 1, -1, true, viColor(-1, 0)},
      {"solid with a colour: no change", 1, kBlue, false, {}},
      {"blend: no change", 5, kBlue, false, {}},
  };
  for (const Case& c : cases) {
    ksFill fill;
    // The code is set directly, so no setter has touched key 1 before the call under test.
    fill.Pattern = c.pattern;
    // The brightness of 20 is kept with a real colour on a bitmap. With none on a solid fill it is
    // dropped and the entry holds 0, as none has no lightness to move.
    fill.SetPatternColor(c.color, 20);
    EXPECT_EQ(HasColor(fill, 1), c.hasKey1) << c.name;
    if (c.hasKey1) {
      EXPECT_EQ(ColorOf(fill, 1), c.key1) << c.name;
    }
    // The unset value removes key 1 under each of these codes, also where a real colour would have
    // been ignored.
    fill.SetPatternColor(0x1000000, 0);
    EXPECT_FALSE(HasColor(fill, 1)) << c.name << ": unset removes";
  }
}

TEST(StyleFill, ApplyInheritColorChangesOnlyMarkedEntries) {
  ksFill fill;
  fill.SetColors(viColor(kRed, -15), viColor(kYellow, 10), 100.0, ksFill::kBlendLinear);
  fill.ColorAt(2).Flags = 1;
  // The marked entry takes the colour but not the brightness of 50, since the shade belongs to the
  // entry. Its flag stays set, so a later call can change the colour again.
  fill.ApplyInheritColor(viColor(kGreen, 50));
  EXPECT_EQ(ColorOf(fill, 2).Color, kGreen);
  EXPECT_EQ(ColorOf(fill, 2).Brightness, -15);
  EXPECT_EQ(ColorOf(fill, 2).Flags, 1);
  EXPECT_EQ(ColorOf(fill, 3), viColor(kYellow, 10));
}

// ---- rotation ----

TEST(StyleFill, SetFillRotationByCode) {
  // Angles are stored in minutes, 60 to a degree, so a quarter turn is 90 * 60 = 5400. Radial
  // codes hold them between 15 and 120 degrees: 0.1 radians is about 344 minutes and becomes 900,
  // 3.0 radians is about 10313 and becomes 7200. 20 radians are about 68755 minutes, too many for
  // 16 bits; taking off three turns of 21600 leaves 3955.
  struct Case {
    const char* name;
    std::uint16_t pattern;
    double radians;
    bool stored;
    std::int16_t minutes;
  };
  const Case cases[] = {
      {"linear quarter turn", 5, kPi / 2, true, 5400},
      {"custom", 7, kPi / 4, true, 2700},
      {"full turn is 0", 6, 2 * kPi, true, 0},
      {"negative", 5, -kPi / 2, true, -5400},
      {"radial clamped up", 21, 0.1, true, 900},
      {"radial clamped down", 22, 3.0, true, 7200},
      {"radial inside", 21, kPi / 3, true, 3600},
      {"several turns reduced to one", 5, 20.0, true, 3955},
      {"solid ignores", 1, kPi / 2, false, 0},
      {"bitmap ignores", 110, kPi / 2, false, 0},
  };
  for (const Case& c : cases) {
    ksFill fill;
    fill.Pattern = c.pattern;
    fill.SetFillRotation(c.radians);
    // This 0 is also the expected result of a full turn, so whether an entry exists is checked
    // apart from its value.
    std::int16_t minutes = 0;
    EXPECT_EQ(fill.LookupPlacement(ksFill::kPlaceAngle, minutes), c.stored) << c.name;
    if (c.stored) {
      EXPECT_EQ(minutes, c.minutes) << c.name;
    }
  }
}

TEST(StyleFill, ZeroRotationRemovesTheAngleAndRadialFallsBackToFifteenDegrees) {
  ksFill fill;
  fill.SetGradient(viColor(kRed, 0), viColor(kYellow, 0), 0.5, 0.25, 3.0);
  // SetGradient applies the same upper limit as SetFillRotation: 3.0 radians end up at 120
  // degrees.
  EXPECT_EQ(PlacementOf(fill, 6), 7200);
  EXPECT_NEAR(fill.Qry_FillRotation(), 2 * kPi / 3, 1e-12);
  fill.SetFillRotation(0.0);
  std::int16_t unused = 0;
  // A rotation of exactly 0 is kept as a missing entry, whereas the full turn in the test above is
  // stored as an entry with value 0.
  EXPECT_FALSE(fill.LookupPlacement(6, unused));
  EXPECT_DOUBLE_EQ(fill.Qry_FillRotation(), kPi / 12);
  fill.Pattern = ksFill::kBlendLinear;
  // The fallback depends on the code. With the same lists, a linear blend without an angle is not
  // rotated, while a radial one answers pi / 12.
  EXPECT_EQ(fill.Qry_FillRotation(), 0.0);
}

// ---- blends ----

TEST(StyleFill, AddColorStopByCode) {
  ksFill custom;
  CustomBlend(custom, {{101, kGreen, 2500}, {102, kYellow, 5000}});
  // Keys 101 and 102 are taken, so the stop gets the next one, 103, and its position becomes 0.75
  // * 10000 = 7500.
  custom.AddColorStop(viColor(0x123456, 0), 0.75);
  EXPECT_EQ(ColorOf(custom, 103).Color, 0x123456);
  EXPECT_EQ(PlacementOf(custom, 103), 7500);
  // Position 1.0 is the end of the blend, so the stop replaces the blue at key 3 instead of adding
  // a transition.
  custom.AddColorStop(viColor(0x654321, 0), 1.0);
  EXPECT_EQ(ColorOf(custom, 3).Color, 0x654321);
  EXPECT_FALSE(HasColor(custom, 104));

  ksFill focusLine;
  focusLine.BeginBlend(viColor(kRed, 0), ksFill::kBlendFocusLine);
  // A focus line blend has one inner colour, so the stop goes to key 4, with a placement under the
  // same key in the other list.
  focusLine.AddColorStop(viColor(kBlue, 0), 0.4);
  EXPECT_EQ(ColorOf(focusLine, 4).Color, kBlue);
  EXPECT_EQ(PlacementOf(focusLine, 4), 4000);

  ksFill linear;
  linear.BeginBlend(viColor(kRed, 0), ksFill::kBlendLinear);
  // A linear blend has just a start and an end. The colour becomes the end at key 3 and the
  // position of 0.2 is not kept.
  linear.AddColorStop(viColor(kBlue, 0), 0.2);
  EXPECT_EQ(ColorOf(linear, 3).Color, kBlue);
  EXPECT_TRUE(linear.PlacementList.empty());

  ksFill solid;
  // A solid fill has no stops, so the call is ignored and the one black entry of a new fill
  // remains.
  solid.AddColorStop(viColor(kBlue, 0), 0.2);
  EXPECT_EQ(solid.ColorList.size(), 1u);
}

TEST(StyleFill, TransitionsOfTheLinearBlends) {
  struct Expected {
    std::int16_t key;
    double position;
    std::int32_t color;
  };
  const auto check = [](const ksFill& fill, const std::vector<Expected>& expected,
                        const char* name) {
    GradientTransitionList list;
    // A failed ASSERT leaves this lambda and not the whole test, so the other blends are still
    // checked.
    ASSERT_TRUE(fill.Qry_Transitions(list)) << name;
    ASSERT_EQ(list.size(), expected.size()) << name;
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].Key, expected[i].key) << name << " " << i;
      EXPECT_DOUBLE_EQ(list[i].Position, expected[i].position) << name << " " << i;
      EXPECT_EQ(list[i].Color.Color, expected[i].color) << name << " " << i;
    }
  };
  ksFill linear;
  linear.SetColors(viColor(kRed, 0), viColor(kBlue, 0), 100.0, ksFill::kBlendLinear);
  check(linear, {{2, 0.0, kRed}, {3, 1.0, kBlue}}, "code 5");

  ksFill focusLine;
  focusLine.SetColors(viColor(kRed, 0), viColor(kBlue, 0), 0.4, ksFill::kBlendFocusLine);
  // The focus line blend runs from the border colour to the inner one and back, so key 2 appears
  // twice, at 0 and at 1.
  check(focusLine, {{2, 0.0, kRed}, {4, 0.4, kBlue}, {2, 1.0, kRed}}, "code 6");

  ksFill custom;
  // Key 102 is stored first but has no placement. The run of transitions starts at 101 and ends at
  // the first key that lacks a colour or a placement, so yellow is left out.
  CustomBlend(custom, {{102, kYellow, -1}, {101, kGreen, 2500}});
  check(custom, {{2, 0.0, kRed}, {101, 0.25, kGreen}, {3, 1.0, kBlue}},
        "code 7, key 102 without placement");

  ksFill gap;
  // Key 103 is complete but cannot be reached, because the run stops at the missing 102. Code that
  // removes a transition has to close the gap in the keys.
  CustomBlend(gap, {{101, kGreen, 2500}, {103, kYellow, 7500}});
  check(gap, {{2, 0.0, kRed}, {101, 0.25, kGreen}, {3, 1.0, kBlue}}, "code 7, key 102 missing");
}

// The stops are written with the highest key first, while the result has to come in key order.
// Each has its own colour and placement, so a mixed-up pair would show.
TEST(StyleFill, TransitionsOfALongRunOfStopsStoredLastFirst) {
  constexpr int kStops = 1000;
  std::vector<Stop> stops;
  for (int i = kStops - 1; i >= 0; --i) {
    stops.push_back({static_cast<std::int16_t>(ksFill::kKeyFirstTransition + i), kGreen + i,
                     static_cast<std::int16_t>(i)});
  }
  ksFill fill;
  CustomBlend(fill, stops);
  GradientTransitionList list;
  ASSERT_TRUE(fill.Qry_Transitions(list));
  // The two extra entries are the start and the end of the blend. The start takes index 0, which
  // is why stop i is found at i + 1.
  ASSERT_EQ(list.size(), static_cast<std::size_t>(kStops) + 2);
  for (int i = 0; i < kStops; ++i) {
    const GradientTransition& stop = list[static_cast<std::size_t>(i) + 1];
    EXPECT_EQ(stop.Key, ksFill::kKeyFirstTransition + i) << i;
    EXPECT_EQ(stop.Color.Color, kGreen + i) << i;
    EXPECT_DOUBLE_EQ(stop.Position, i / 10000.0) << i;
  }
  EXPECT_EQ(list.back().Key, ksFill::kKeyEnd);
}

TEST(StyleFill, TransitionsNeedTheirKeys) {
  GradientTransitionList list;
  ksFill noEnd;
  noEnd.BeginBlend(viColor(kRed, 0), ksFill::kBlendCustom);
  // BeginBlend gives the start colour alone. Without the end at key 3 the query fails and does not
  // return half a list.
  EXPECT_FALSE(noEnd.Qry_Transitions(list));
  ksFill focusWithoutPlace;
  focusWithoutPlace.BeginBlend(viColor(kRed, 0), ksFill::kBlendFocusLine);
  focusWithoutPlace.ColorAt(4) = viColor(kBlue, 0);
  // Key 4 exists as a colour but not as a placement, so the position of the inner colour is
  // unknown.
  EXPECT_FALSE(focusWithoutPlace.Qry_Transitions(list));
  ksFill radial;
  radial.SetGradient(viColor(kRed, 0), viColor(kBlue, 0), 0.5, 0.0, 0.5);
  // A radial blend has all its keys but no sequence along a line, so it has no transitions to
  // give.
  EXPECT_FALSE(radial.Qry_Transitions(list));
  EXPECT_TRUE(list.empty());
}

TEST(StyleFill, GradientStopsAndBlendColors) {
  ksFill radial;
  radial.SetGradient(viColor(kRed, 0), viColor(kBlue, 0), 0.25, -0.5, 1.0);
  viColor border;
  viColor focus;
  double x = 0.0;
  double y = 0.0;
  ASSERT_TRUE(radial.Qry_GradientStops(border, focus, x, y));
  EXPECT_EQ(border.Color, kRed);
  EXPECT_EQ(focus.Color, kBlue);
  EXPECT_DOUBLE_EQ(x, 0.25);
  EXPECT_DOUBLE_EQ(y, -0.5);
  viColor a;
  viColor b;
  double position = 0.0;
  std::uint16_t code = 0;
  // Radial blends answer through Qry_GradientStops and linear or focus line blends through
  // Qry_BlendColors, so a caller has to try the query that fits the code.
  EXPECT_FALSE(radial.Qry_BlendColors(a, b, position, code));

  ksFill focusLine;
  focusLine.SetColors(viColor(kRed, 0), viColor(kBlue, 0), 0.3, ksFill::kBlendFocusLine);
  EXPECT_FALSE(focusLine.Qry_GradientStops(border, focus, x, y));  // no placement 5
  ASSERT_TRUE(focusLine.Qry_BlendColors(a, b, position, code));
  EXPECT_EQ(a.Color, kRed);
  EXPECT_EQ(b.Color, kBlue);
  EXPECT_DOUBLE_EQ(position, 0.3);
  EXPECT_EQ(code, ksFill::kBlendFocusLine);

  ksFill linear;
  linear.SetColors(viColor(kGreen, 0), viColor(kYellow, 0), 0.3, ksFill::kBlendLinear);
  ASSERT_TRUE(linear.Qry_BlendColors(a, b, position, code));
  // The 0.3 passed to SetColors is not kept for a linear blend. The answer is 100.0, the value
  // that other tests pass for this code.
  EXPECT_EQ(position, 100.0);
  EXPECT_EQ(code, ksFill::kBlendLinear);
  EXPECT_EQ(b.Color, kYellow);
}

// ---- focus point ----

// A shape whose annotation frame is fixed.
class FramedShape : public kShape {
 public:
  explicit FramedShape(const kRect& frame) : frame_(frame) {}
  // PlaceAt and Qry_PlacementAt get their frame from the shape, so a fixed answer here lets a test
  // choose the centre, size and rotation directly.
  bool Qry_AnnotFrame(kRect& frame) const override {
    frame = frame_;
    return true;
  }

 private:
  kRect frame_;
};

// The two axes are scaled differently. x counts from the left edge in widths: with centre 0 and
// width 1000, 250 lies 750 from the edge and gives 7500. y counts from the centre in half heights:
// 100 of 200 gives 5000. In the second case -200 + 400 = 200 of 800 gives 2500, and -50 of 100
// gives -5000.
TEST(StyleFill, PlaceAtAndQryPlacementAtAreInverses) {
  struct Case {
    const char* name;
    kRect frame;
    SPoint point;
    std::int16_t x;  // expected placements; -1: not checked
    std::int16_t y;
    int tolerance;
  };
  const Case cases[] = {
      {"unrotated", kRect(SPoint(0, 0), 1000, 400, 0.0), SPoint(250, 100), 7500, 5000, 0},
      {"left of centre, below", kRect(SPoint(100, 100), 800, 200, 0.0), SPoint(-100, 50), 2500,
       -5000, 0},
      {"rotated", kRect(SPoint(500, -300), 2000, 1000, kPi / 6), SPoint(700, 100), -1, -1, 2},
  };
  for (const Case& c : cases) {
    ksFill fill;
    fill.SetGradient(viColor(kRed, 0), viColor(kBlue, 0), 0.0, 0.0, 0.5);
    const FramedShape shape(c.frame);
    fill.PlaceAt(shape, c.point);
    // x decides for both values, since y may be negative in a case that is to be checked. The
    // rotated case tests just the way there and back, within 2 units, because the placements are
    // rounded to whole ten-thousandths.
    if (c.x >= 0) {
      EXPECT_EQ(PlacementOf(fill, 4), c.x) << c.name;
      EXPECT_EQ(PlacementOf(fill, 5), c.y) << c.name;
    }
    SPoint back;
    ASSERT_TRUE(fill.Qry_PlacementAt(shape, back)) << c.name;
    EXPECT_NEAR(back.x, c.point.x, c.tolerance) << c.name;
    EXPECT_NEAR(back.y, c.point.y, c.tolerance) << c.name;
  }
}

TEST(StyleFill, PlaceAtLeavesOtherCodesAlone) {
  ksFill linear;
  linear.SetColors(viColor(kRed, 0), viColor(kBlue, 0), 0.0, ksFill::kBlendLinear);
  // The shape and the point are those of the first case above, so a radial blend would get new
  // placements here; the linear one must stay without any.
  linear.PlaceAt(FramedShape(kRect(SPoint(0, 0), 1000, 400, 0.0)), SPoint(250, 100));
  EXPECT_TRUE(linear.PlacementList.empty());
}

TEST(StyleFill, PlaceAtNeedsAFrameWithArea) {
  ksFill fill;
  fill.SetGradient(viColor(kRed, 0), viColor(kBlue, 0), 0.1, 0.2, 0.5);
  const FramedShape flat(kRect(SPoint(0, 0), 1000, 0, 0.0));
  // With a height of 0 the vertical share cannot be computed. The call then changes neither
  // placement, not even the horizontal one, so 0.1 and 0.2 stay as 1000 and 2000.
  fill.PlaceAt(flat, SPoint(250, 100));
  EXPECT_EQ(PlacementOf(fill, 4), 1000);
  EXPECT_EQ(PlacementOf(fill, 5), 2000);
  ksFill noStops;
  SPoint point(1, 1);
  EXPECT_FALSE(noStops.Qry_PlacementAt(flat, point));
  // On failure the output point keeps the caller's value.
  EXPECT_EQ(point, SPoint(1, 1));
}

// ---- copying ----

TEST(StyleFill, CopyToCopiesListsPatternFlagsAndFrame) {
  ksFill source;
  source.SetGradient(viColor(kRed, 0), viColor(kBlue, 0), 0.5, 0.25, 1.0);
  source.FlagBits = 5;
  source.GradientFrame = kRect(SPoint(10, 20), 300, 100, 0.25);
  kStyle target;
  // The frame is copied although it is not part of the record, so a copy made in memory carries
  // more than one made by storing and loading.
  source.CopyTo(target);
  ksFill* copy = target.Qry_Fill();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Pattern, ksFill::kBlendRadial);
  EXPECT_EQ(copy->FlagBits, 5);
  EXPECT_EQ(copy->ColorList, source.ColorList);
  EXPECT_EQ(copy->PlacementList, source.PlacementList);
  EXPECT_EQ(copy->GradientFrame.centre, SPoint(10, 20));
  EXPECT_EQ(copy->GradientFrame.corners, source.GradientFrame.corners);
  // The head saw a fill arrive through its setters.
  EXPECT_EQ(target.IncludeBits & kStyle::kIncludeFill, kStyle::kIncludeFill);
  EXPECT_EQ(target.FlagBits & kStyle::kFlagNoFill, 0);

  ksFill empty;
  empty.SetNoFill();
  kStyle hollow;
  // An empty list has no colours to pass on, but the target still gets a fill node and the no-fill
  // flag, so the choice of no fill is not lost.
  empty.CopyTo(hollow);
  ASSERT_NE(hollow.Qry_Fill(), nullptr);
  EXPECT_EQ(hollow.Qry_Fill()->Pattern, ksFill::kNoFill);
  EXPECT_NE(hollow.FlagBits & kStyle::kFlagNoFill, 0);
}

// ---- symbol colour broadcast ----

TEST(StyleFill, SymbolColourBroadcastMarksMatchingEntries) {
  ksFill fill;
  fill.SetFillRgb(kRed, 120, 30);
  fill.SetPatternColor(kGreen, 0);
  kBroadcastResources payload(nullptr, nullptr);
  // Under another name the call must do nothing, even though the value matches the red at key 0.
  fill.Ntfy_broadcast(L"OTHER", L"#FF0000", payload);
  EXPECT_EQ(payload.changed, 0);
  EXPECT_EQ(ColorOf(fill, 0).Flags, 0);

  fill.Ntfy_broadcast(L"SYMB_COLOR_INHERIT", L"#FF0000", payload);  // red in the text
  // The payload counts entries that were changed. Green at key 1 does not match the red of the
  // text and keeps its flags.
  EXPECT_EQ(payload.changed, 1);
  EXPECT_EQ(ColorOf(fill, 0).Flags, 1);
  EXPECT_EQ(ColorOf(fill, 0).Brightness, 30);
  EXPECT_EQ(ColorOf(fill, 1).Flags, 0);

  kBroadcastResources again(nullptr, nullptr);
  fill.Ntfy_broadcast(L"SYMB_COLOR_INHERIT", L"#FF0000", again);
  EXPECT_EQ(again.changed, 0);  // already marked
  // Key 1 holds this green and is not marked yet, but the text lacks the leading # and nothing
  // changes.
  fill.Ntfy_broadcast(L"SYMB_COLOR_INHERIT", L"00FF00", again);
  EXPECT_EQ(again.changed, 0);
}

TEST(StyleFill, SymbolColourBroadcastShadesBlends) {
  ksFill linear;
  linear.SetColors(viColor(kRed, 0), viColor(kYellow, 0), 100.0, ksFill::kBlendLinear);
  linear.SetFillRotation(kPi / 2);
  kBroadcastResources payload(nullptr, nullptr);
  linear.Ntfy_broadcast(L"SYMB_COLOR_INHERIT", L"", payload);
  EXPECT_EQ(payload.changed, 1);
  EXPECT_EQ(linear.Pattern, ksFill::kBlendLinear);
  // The border gets brightness -15 and the other end 10, while both base colours, the code and the
  // angle stay. These values also show that a blend has been shaded, so the second broadcast finds
  // nothing to change.
  EXPECT_EQ(ColorOf(linear, 2), viColor(kRed, -15));
  EXPECT_EQ(ColorOf(linear, 3), viColor(kYellow, 10));
  EXPECT_EQ(PlacementOf(linear, 6), 5400);
  kBroadcastResources second(nullptr, nullptr);
  linear.Ntfy_broadcast(L"SYMB_COLOR_INHERIT", L"", second);
  EXPECT_EQ(second.changed, 0);

  ksFill focusLine;
  focusLine.SetColors(viColor(kRed, 0), viColor(kBlue, 0), 0.4, ksFill::kBlendFocusLine);
  kBroadcastResources third(nullptr, nullptr);
  focusLine.Ntfy_broadcast(L"SYMB_COLOR_INHERIT", L"", third);
  EXPECT_EQ(third.changed, 1);
  // In a focus line blend the lighter shade goes to key 4, its inner colour, and the position of
  // 0.4 is kept.
  EXPECT_EQ(ColorOf(focusLine, 4), viColor(kBlue, 10));
  EXPECT_EQ(PlacementOf(focusLine, 4), 4000);

  // A blend with a focus point becomes a shaded radial blend with the same point.
  ksFill custom;
  CustomBlend(custom, {{101, kGreen, 2500}});
  custom.ColorAt(4) = viColor(kYellow, 0);
  custom.PlacementAt(4) = 1200;
  custom.PlacementAt(5) = -800;
  custom.SetFillRotation(kPi / 3);
  kBroadcastResources fourth(nullptr, nullptr);
  custom.Ntfy_broadcast(L"SYMB_COLOR_INHERIT", L"", fourth);
  EXPECT_EQ(fourth.changed, 1);
  EXPECT_EQ(custom.Pattern, ksFill::kBlendRadial);
  // Border and focus are the two colours that a radial blend uses. The end at key 3 and the
  // transition at 101 are dropped.
  EXPECT_EQ(custom.ColorList.size(), 2u);
  EXPECT_EQ(ColorOf(custom, 2), viColor(kRed, -15));
  EXPECT_EQ(ColorOf(custom, 4), viColor(kYellow, 10));
  EXPECT_EQ(PlacementOf(custom, 4), 1200);
  EXPECT_EQ(PlacementOf(custom, 5), -800);
  // 60 degrees lie between the radial limits of 15 and 120, so the angle passes through the
  // conversion unchanged.
  EXPECT_EQ(PlacementOf(custom, 6), 3600);
}

}  // namespace
}  // namespace model_style_style_fill_test
