// The line node: its records of both schemas, the pattern and dash rules, the queries that stop
// at the node, scaling and copying into another chain.
#include "model/style/StyleLine.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "fw/core/ArchiveException.h"
#include "model/style/Style.h"
#include "model/style/StyleRecordBytes.h"

namespace model_style_style_line_test {
namespace {

using styletest::Bytes;
using styletest::Load;
using styletest::LoadError;
using styletest::RecordBytes;
using styletest::Store;

// Loads a hand-built record and stores it again. The bytes run schema, colour (value, brightness,
// flags), pattern, dash, gap, then the base part with the include bits. The bits leave out the
// pattern although it is 5, so loading has to take the fields as stored; going through SetLineDash
// would add kIncludePattern and change the bytes written back.
TEST(StyleLineRecord, CurrentSchemaReadsAndWritesBackByteForByte) {
  const Bytes record = RecordBytes()
                           .U8(2)
                           .Color(0x0000FF, -20, 1)
                           .U16(5)
                           .U16(100)
                           .U16(50)
                           .Base(ksLn::kIncludeColor | ksLn::kIncludeDash, 0)
                           .bytes;
  ksLn line;
  Load(line, record);
  EXPECT_EQ(line.LineColor.Color, 0x0000FF);
  EXPECT_EQ(line.LineColor.Brightness, -20);
  EXPECT_EQ(line.LineColor.Flags, 1);
  EXPECT_EQ(line.Pattern, 5);
  EXPECT_EQ(line.Dash, 100);
  EXPECT_EQ(line.Gap, 50);
  EXPECT_EQ(line.IncludeBits, ksLn::kIncludeColor | ksLn::kIncludeDash);
  EXPECT_EQ(Store(line), record);
}

TEST(StyleLineRecord, SchemaOneStoredABareColor) {
  // In schema 1 the colour is one bare 32-bit value, with no brightness or flags behind it; the
  // later fields keep their order.
  const Bytes old = RecordBytes().U8(1).I32(0x00FF00).U16(2).U16(0).U16(0).Base(3, 0).bytes;
  ksLn line;
  // Leftovers in the node show that loading an old record resets brightness and flags instead of
  // keeping what was there.
  line.LineColor.Brightness = 40;
  line.LineColor.Flags = 1;
  Load(line, old);
  EXPECT_EQ(line.LineColor, viColor(0x00FF00, 0));
  EXPECT_EQ(line.Pattern, 2);
  // Storing writes schema 2 whatever schema was read, so an old record comes back longer, with the
  // full colour.
  const Bytes current = RecordBytes().U8(2).Color(0x00FF00).U16(2).U16(0).U16(0).Base(3, 0).bytes;
  EXPECT_EQ(Store(line), current);
}

TEST(StyleLineRecord, NewerSchemaAndShortRecordAreArchiveErrors) {
  struct Case {
    const char* name;
    Bytes bytes;
    fw::ArchiveException::Cause cause;
  };
  // The first record is complete apart from its schema number, so only that number can cause the
  // failure. The second ends after one of the two bytes of the dash, so the read runs out inside a
  // field.
  const Case cases[] = {
      {"schema 3", RecordBytes().U8(3).Color(0).U16(0).U16(0).U16(0).Base(0, 0).bytes,
       fw::ArchiveException::kBadSchema},
      {"cut in the dash", RecordBytes().U8(2).Color(0).U16(0).U8(1).bytes,
       fw::ArchiveException::kEndOfFile},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadError<ksLn>(c.bytes), c.cause) << c.name;
}

TEST(StyleLine, NewNodeIsBlackSolidWithNothingSet) {
  ksLn line;
  EXPECT_EQ(line.LineColor, viColor(0, 0));
  EXPECT_EQ(line.Pattern, 0);
  EXPECT_EQ(line.Dash, 0);
  EXPECT_EQ(line.Gap, 0);
  EXPECT_EQ(line.IncludeBits, 0);
  viColor color;
  // Nonzero start value, so that a failing query that still wrote to its output would be noticed.
  std::uint16_t a = 9;
  std::uint16_t b = 9;
  EXPECT_FALSE(line.Qry_LineColor(color));
  EXPECT_FALSE(line.Qry_LinePattern(a));
  EXPECT_FALSE(line.Qry_LineDash(a, b));
  EXPECT_EQ(a, 9);
  // The node answers for itself even with no include bit set, unlike the attribute queries above.
  EXPECT_EQ(line.Qry_Line(), &line);
}

TEST(StyleLine, DashSetsCustomPatternAndZeroDashMeansSolid) {
  struct Case {
    std::uint16_t dash;
    std::uint16_t gap;
    std::uint16_t pattern;
    std::uint8_t bits;
  };
  // A dash of 0 gives the solid pattern and only the pattern bit, yet the gap of 50 is still
  // stored. A dash of 100 gives the custom pattern and both bits.
  const Case cases[] = {
      {0, 50, ksLn::kPatternSolid, ksLn::kIncludePattern},
      {100, 50, ksLn::kPatternCustom, ksLn::kIncludePattern | ksLn::kIncludeDash},
  };
  for (const Case& c : cases) {
    ksLn line;
    EXPECT_EQ(line.SetLineDash(c.dash, c.gap), &line);
    EXPECT_EQ(line.Pattern, c.pattern) << c.dash;
    EXPECT_EQ(line.IncludeBits, c.bits) << c.dash;
    EXPECT_EQ(line.Dash, c.dash);
    EXPECT_EQ(line.Gap, c.gap);
  }
}

TEST(StyleLine, PatternOtherThanCustomClearsTheDashBit) {
  ksLn line;
  line.SetLineDash(100, 50);
  // Choosing the custom pattern again must keep the dash set just before; any other pattern drops
  // it.
  line.SetLinePattern(ksLn::kPatternCustom);
  EXPECT_NE(line.IncludeBits & ksLn::kIncludeDash, 0);
  line.SetLinePattern(ksLn::kPatternDot);
  // Compares the whole mask: the dash bit is gone while the pattern bit stays.
  EXPECT_EQ(line.IncludeBits, ksLn::kIncludePattern);
  std::uint16_t pattern = 0;
  ASSERT_TRUE(line.Qry_LinePattern(pattern));
  EXPECT_EQ(pattern, ksLn::kPatternDot);
}

TEST(StyleLine, ColorSettersSetTheBit) {
  ksLn line;
  viColor flagged(0x112233, 30);
  // The constructor takes only value and brightness, so the flag is set separately. SetLineColor
  // has to carry it through, while SetLineColorRgb starts from a fresh colour.
  flagged.Flags = 1;
  line.SetLineColor(flagged);
  viColor got;
  ASSERT_TRUE(line.Qry_LineColor(got));
  EXPECT_EQ(got, flagged);
  line.SetLineColorRgb(0x445566, -10);
  ASSERT_TRUE(line.Qry_LineColor(got));
  EXPECT_EQ(got, viColor(0x445566, -10));  // Flags cleared
}

TEST(StyleLine, ScaleRoundsSetLengthsAndLeavesZerosAlone) {
  struct Case {
    std::uint16_t dash;
    std::uint16_t gap;
    double factor;
    std::uint16_t dashAfter;
    std::uint16_t gapAfter;
  };
  // Worked values: 15 * 1.5 = 22.5 gives 22, 33 * 0.5 = 16.5 gives 16, and 40000 * 2 = 80000
  // exceeds 16 bits and is held at 65535. A gap of 0 stays 0.
  const Case cases[] = {
      {15, 0, 1.5, 22, 0},         // 22.5 goes toward zero
      {100, 33, 0.5, 50, 16},      // 16.5 too
      {40000, 7, 2.0, 65535, 14},  // held at the 16-bit end
  };
  for (const Case& c : cases) {
    // A fresh head for each case keeps the factors from compounding. Its setter creates the line
    // node, and Scale on the head has to reach that node.
    kStyle head;
    head.SetLineDash(c.dash, c.gap);
    head.Scale(c.factor);
    std::uint16_t dash = 0;
    std::uint16_t gap = 0;
    ASSERT_TRUE(head.Qry_LineDash(dash, gap));
    EXPECT_EQ(dash, c.dashAfter) << c.dash;
    EXPECT_EQ(gap, c.gapAfter) << c.gap;
  }
}

TEST(StyleLine, CopyToRecreatesSetAttributesInTheTarget) {
  kStyle source;
  // The colour -1 has an effect beyond the line node: setting it through a head also raises
  // kFlagNoLine there, which the copy is checked for below.
  source.SetLineColorRgb(-1, 0);
  source.SetLineDash(120, 40);
  kStyle target;
  // CopyTo is called on the line node itself, and the empty target has to create a node of its own
  // to receive the attributes.
  source.Next->CopyTo(target);
  ksLn* copy = target.Qry_Line();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, source.Qry_Line());
  EXPECT_EQ(copy->LineColor, viColor(-1, 0));
  EXPECT_EQ(copy->Pattern, ksLn::kPatternCustom);
  EXPECT_EQ(copy->Dash, 120);
  EXPECT_EQ(copy->Gap, 40);
  EXPECT_EQ(copy->IncludeBits, source.Qry_Line()->IncludeBits);
  EXPECT_NE(target.FlagBits & kStyle::kFlagNoLine, 0);  // through the head's colour setter

  // Only what is set travels.
  kStyle patternOnly;
  // With only the pattern set, copying must not call the colour or dash setters on the target,
  // since each would add its own include bit.
  patternOnly.SetLinePattern(ksLn::kPatternDash);
  kStyle second;
  patternOnly.Next->CopyTo(second);
  ASSERT_NE(second.Qry_Line(), nullptr);
  EXPECT_EQ(second.Qry_Line()->IncludeBits, ksLn::kIncludePattern);
  EXPECT_EQ(second.Qry_Line()->Pattern, ksLn::kPatternDash);
}

}  // namespace
}  // namespace model_style_style_line_test
