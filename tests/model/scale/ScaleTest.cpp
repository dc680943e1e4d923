// Tests of the drawing scale's unit lengths, conversions, description, archive record, zero
// divisors and printable page area.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "model/ConversionContext.h"
#include "model/scale/Scale.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/ScreenMetrics.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace model_scale_scale_test {
namespace {

// 1 inch of paper is 10 feet, 100 model units per foot.
const kScale kInchToTenFeet(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);

// Takes a copy because Serialize serves both directions and so changes the scale when loading;
// this lets constant scales be stored.
std::vector<std::uint8_t> Store(kScale scale) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    scale.Serialize(archive);
    // The archive is closed, and then destroyed with its block, before the stream's bytes are
    // taken, so nothing can still be waiting to be written.
    archive.Close();
  }
  return stream.Data();
}

// Reads into its own copy and returns it. An exception from a bad record passes straight to the
// caller, so the test of broken records uses its own loader.
kScale Load(std::vector<std::uint8_t> bytes, kScale scale = kScale()) {
  fw::MemoryArchiveStream stream(std::move(bytes));
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  scale.Serialize(archive);
  return scale;
}

TEST(ScaleUnits, MetresOfEachUnitKind) {
  // A pixel has no fixed size; its length follows the screen's vertical resolution, so the
  // expected value is worked out here instead of written down.
  const double pixel = 0.0254 / GetScreenDpiY();
  struct Case {
    std::int32_t kind;
    double real;
    double paper;
  };
  // One number means different units on each side: 2 is a foot in reality but an inch on paper,
  // and 3 is a metre but a centimetre. A kind without a unit on that side counts as 1.0, which
  // keeps later divisions away from zero.
  const Case cases[] = {
      {1, pixel, pixel}, {2, 0.3048, 0.0254},   {3, 1.0, 0.01}, {4, 0.0254, 1.0},
      {5, 0.01, 1.0},    {6, 0.0254 / 72, 1.0}, {0, 1.0, 1.0},  {-1, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_DOUBLE_EQ(kScale::MetresPerUnit(c.kind), c.real);
    EXPECT_DOUBLE_EQ(kScale::MetresPerPaperUnit(c.kind), c.paper);
  }
  EXPECT_DOUBLE_EQ(kScale::UnitRatio(kScale::kRealFoot, kScale::kRealInch), 12.0);
  EXPECT_DOUBLE_EQ(kScale::PaperUnitRatio(kScale::kPaperInch, kScale::kPaperCentimetre), 2.54);
  // Equal kinds must give exactly 1.0, even where the number names no unit, hence the exact
  // comparison.
  for (std::int32_t kind = 0; kind <= 7; ++kind) {
    EXPECT_EQ(kScale::UnitRatio(kind, kind), 1.0);
    EXPECT_EQ(kScale::PaperUnitRatio(kind, kind), 1.0);
  }
}

TEST(ScaleConversions, InchToTenFeet) {
  const kScale& s = kInchToTenFeet;
  // Two counts meet in these calls. Model units are 100 to the foot, so 250 are 2.5 ft; paper
  // units are 1440 to the inch, so 720 are half an inch.
  EXPECT_DOUBLE_EQ(s.LuToReal(250), 2.5);
  EXPECT_DOUBLE_EQ(s.LuToPaper(720), 0.5);
  EXPECT_EQ(s.LuToRealRounded(1440), 1000);  // one inch of paper is 10 ft
  // The way back: 1000 model units are 10 ft, which the ratio of 10 turns into one inch of paper.
  // For -1001 the result is -1441.44, and the fraction is cut off.
  EXPECT_EQ(s.LuFromReal(1000), 1440);
  EXPECT_EQ(s.LuFromReal(-1001), -1441);  // truncated toward zero
  EXPECT_EQ(s.ValueToLu(6.0, kScale::kRealInch), 50);
  EXPECT_DOUBLE_EQ(s.LuToUnit(100, kScale::kRealInch), 12.0);
  EXPECT_DOUBLE_EQ(s.LuToMetres(100), 0.3048);
  // Himetric counts hundredths of a millimetre: 100 units are one foot, 304.8 mm, so 30480.
  EXPECT_EQ(s.LuToHimetric(100), 30480);
  const kScale metres(kScale::kPaperCentimetre, kScale::kRealMetre, 1.0, 1000);
  // The factor turns this scale's model units into the other's. One unit here is 0.01 ft or
  // 0.003048 m, which is 3.048 units at 1000 to the metre.
  EXPECT_DOUBLE_EQ(s.RatioTo(metres), 3.048);
  EXPECT_DOUBLE_EQ(metres.RatioTo(s), 1 / 3.048);
}

TEST(ScaleConversions, RoundingSendsHalvesTowardZero) {
  // Two units to the inch make quarter inches land exactly on a half, without floating-point error
  // blurring the tie.
  const kScale s(kScale::kPaperInch, kScale::kRealInch, 1.0, 2);
  EXPECT_EQ(s.ValueToLu(0.25, kScale::kRealInch), 0);   // 0.5
  EXPECT_EQ(s.ValueToLu(-0.25, kScale::kRealInch), 0);  // -0.5
  EXPECT_EQ(s.ValueToLu(0.26, kScale::kRealInch), 1);
  EXPECT_EQ(s.ValueToLu(-0.76, kScale::kRealInch), -2);
}

TEST(ScaleConversions, PaperUnits) {
  const int dpi = GetScreenDpiY();
  const kScale pixels(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1);
  // 2880 paper units are two inches, so the answer is twice the pixels per inch.
  EXPECT_DOUBLE_EQ(pixels.LuToPaper(2880), 2.0 * dpi);
  EXPECT_EQ(pixels.LuFromReal(dpi), 1440);  // one inch of screen pixels
  const kScale centimetres(kScale::kPaperCentimetre, kScale::kRealCentimetre, 1.0, 100);
  EXPECT_DOUBLE_EQ(centimetres.LuToPaper(1440), 2.54);
  EXPECT_EQ(centimetres.LuFromReal(254), 1440);
  const kScale unknown(7, kScale::kRealFoot, 1.0, 10);
  // A paper unit of unknown kind makes both directions give 0, although MetresPerPaperUnit answers
  // 1.0 for kinds it does not know.
  EXPECT_EQ(unknown.LuToPaper(1440), 0.0);
  EXPECT_EQ(unknown.LuFromReal(1440), 0);
}

TEST(ScaleQueries, OneToOneAndSubdivisions) {
  struct Case {
    kScale scale;
    bool oneToOne;
    int subdivisions;
  };
  // One-to-one needs the same unit on both sides and a ratio of exactly 1, so 1.0000001 already
  // fails. The subdivisions follow the real unit and ignore the ratio: 16 for inches, 12 for feet,
  // 100 for metres, 10 for centimetres, and 1 for pixels and points.
  const Case cases[] = {
      {{kScale::kPaperInch, kScale::kRealInch, 1.0, 1440}, true, 16},
      {{kScale::kPaperCentimetre, kScale::kRealCentimetre, 1.0, 10}, true, 10},
      {{kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1}, true, 1},
      {{kScale::kPaperInch, kScale::kRealInch, 1.0000001, 1440}, false, 16},
      {{kScale::kPaperInch, kScale::kRealFoot, 1.0, 100}, false, 12},
      {{kScale::kPaperCentimetre, kScale::kRealMetre, 1.0, 100}, false, 100},
      {{kScale::kPaperInch, kScale::kRealPoint, 1.0, 100}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale.Qry_Description());
    EXPECT_EQ(c.scale.Qry_IsOneToOne(), c.oneToOne);
    EXPECT_EQ(c.scale.Qry_Subdivisions(), c.subdivisions);
  }
}

TEST(ScaleDescription, NamesUnitsRatioAndResolution) {
  EXPECT_EQ(kInchToTenFeet.Qry_Description(),
            L"Drawing scale: 1 in = 10 ft\r\nResolution: 100 logical units per ft");
  const kScale odd(kScale::kPaperCentimetre, kScale::kRealMetre, 2.5, 1000);
  // The ratio is written with two decimals unless it rounds to a whole number: 2.5 gives 2.50, but
  // 3.0004 below gives 3. Kinds without a label show as an asterisk.
  EXPECT_EQ(odd.Qry_Description(),
            L"Drawing scale: 1 cm = 2.50 m\r\nResolution: 1000 logical units per m");
  const kScale unknown(9, 9, 3.0004, 7);
  EXPECT_EQ(unknown.Qry_Description(),
            L"Drawing scale: 1 * = 3 *\r\nResolution: 7 logical units per *");
}

// The labels' string ids and their texts in the en-US library.
const std::pair<unsigned, const wchar_t*> kEnglishLabels[] = {
    {ids::strings::kScalePaperInch, L"in"},
    {ids::strings::kScalePaperCentimetre, L"cm"},
    {ids::strings::kScalePaperPixel, L"pixel"},
    {ids::strings::kScaleRealMetre, L"m"},
    {ids::strings::kScaleRealCentimetre, L"cm"},
    {ids::strings::kScaleRealFoot, L"ft"},
    {ids::strings::kScaleFeetMark, L"'"},
    {ids::strings::kScaleRealInch, L"in"},
    {ids::strings::kScaleInchMark, L"\""},
    {ids::strings::kScaleRealPixel, L"pixels"},
    {ids::strings::kScalePointUnit, L"Pts"},
    {ids::strings::kScaleDescription, L"Drawing scale: 1 "},
    {ids::strings::kScaleResolution, L"\r\nResolution: %1 logical units per "},
};

TEST(ScaleLabels, ComeFromTheLoadedLocaleLibrary) {
  test::TempTree tree;
  fw::Profile::SetPath(tree.WriteFile("app.ini", ""));
  CKVSettings settings;
  kGlobals globals;
  // The locale name has to be set before the load, since it decides which library is opened.
  globals.uiLocaleName = L"en-US";
  ASSERT_TRUE(globals.LoadResourceLibrary());
  for (const auto& [id, text] : kEnglishLabels) {
    // Traces the id because several labels share a text, such as "in" and "cm", and the text alone
    // would not tell which lookup failed.
    SCOPED_TRACE(id);
    EXPECT_EQ(fw::StringTable::Load(id), text);
  }
  EXPECT_EQ(kInchToTenFeet.Qry_Description(),
            L"Drawing scale: 1 in = 10 ft\r\nResolution: 100 logical units per ft");
  // The loaded library and the profile path are both shared by the whole process, so they are put
  // back for the tests that follow.
  kGlobalLocale::UnloadResourceLibrary();
  fw::Profile::SetPath(L"");
}

TEST(ScaleLabels, FollowTheInterfaceLanguage) {
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    // Paper and real labels get slightly different texts, such as "Zoll" and "Zoll.", so a lookup
    // that takes the wrong side's id is noticed.
    switch (id) {
      case ids::strings::kScalePaperInch:
        return L"Zoll";
      case ids::strings::kScalePaperCentimetre:
        return L"Zentimeter";
      case ids::strings::kScalePaperPixel:
        return L"Bildpunkt";
      case ids::strings::kScaleRealMetre:
        return L"Meter";
      case ids::strings::kScaleRealCentimetre:
        return L"cm.";
      case ids::strings::kScaleRealFoot:
        return L"Fu\u00DF";
      case ids::strings::kScaleRealInch:
        return L"Zoll.";
      case ids::strings::kScaleInchMark:
        return L"Z";
      case ids::strings::kScaleRealPixel:
        return L"Bildpunkte";
      case ids::strings::kScalePointUnit:
        return L"Pkt";
      case ids::strings::kScaleDescription:
        return L"Ma\u00DFstab: 1 ";
      case ids::strings::kScaleResolution:
        return L"\r\nAufl\u00F6sung: %1 Einheiten je ";
      default:
        return std::nullopt;
    }
  });
  const struct {
    std::int32_t kind;
    const wchar_t* paper;
    const wchar_t* real;
  } units[] = {
      {1, L"Bildpunkt", L"Bildpunkte"},
      {2, L"Zoll", L"Fu\u00DF"},
      {3, L"Zentimeter", L"Meter"},
      {4, L"*", L"Zoll."},
      {5, L"*", L"cm."},
      {6, L"*", L"*"},
  };
  for (const auto& u : units) {
    SCOPED_TRACE(u.kind);
    EXPECT_EQ(kScale::PaperUnitLabel(u.kind), u.paper);
    EXPECT_EQ(kScale::RealUnitLabel(u.kind), u.real);
  }
  EXPECT_EQ(kInchToTenFeet.Qry_Description(),
            L"Ma\u00DFstab: 1 Zoll = 10 Fu\u00DF\r\nAufl\u00F6sung: 100 Einheiten je Fu\u00DF");
  // A mark that begins with a letter gets a space in front of it.
  EXPECT_EQ(kScale::FormatInches(6.0), L"6 Z");
  EXPECT_EQ(kScale::FormatPoints(6.0, true), L"6 Pkt");
  // The provider is shared by the process; left in place, it would put these texts into the labels
  // of later tests.
  fw::StringTable::SetProvider({});
}

TEST(ScaleRecord, GoldenBytesRoundTrip) {
  // The record is 15 bytes, low byte first. Units and divisor take 16 bits each although the scale
  // holds the units in 32, and the ratio is an eight-byte double, where 10.0 is 0x4024 followed by
  // zeros. Comparing with fixed bytes catches a change made to both storing and loading, which a
  // plain round trip would miss.
  const std::vector<std::uint8_t> golden = {
      0x01,                                            // schema
      0x02, 0x00,                                      // paper unit: inch
      0x02, 0x00,                                      // real unit: foot
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x24, 0x40,  // ratio 10.0
      0x64, 0x00,                                      // divisor 100
  };
  EXPECT_EQ(Store(kInchToTenFeet), golden);
  EXPECT_EQ(Load(golden), kInchToTenFeet);
}

TEST(ScaleRecord, ReadsAnySchemaAndSignExtendsUnits) {
  // The 16-bit fields are read as signed: FF FF is -1, FE FF is -2 and 9C FF is -100. The schema
  // byte is 7 here, not the 1 that storing writes, and must not stop the load.
  const std::vector<std::uint8_t> bytes = {
      0x07, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, 0x9C, 0xFF,
  };
  const kScale loaded = Load(bytes);
  EXPECT_EQ(loaded.paperUnit, -1);
  EXPECT_EQ(loaded.realUnit, -2);
  EXPECT_EQ(loaded.ratio, 1.0);
  EXPECT_EQ(loaded.divisor, -100);
}

TEST(ScaleRecord, BrokenRecordsAreRefusedAndLeaveTheScale) {
  const kScale before(kScale::kPaperCentimetre, kScale::kRealMetre, 2.0, 50);
  // Loads into a scale that held `before`; answers the error and the scale afterwards.
  const auto loadInto = [&before](std::vector<std::uint8_t> bytes) {
    // Each load starts from a new copy, so damage done by one broken record cannot hide or cause a
    // failure in the next.
    kScale scale = before;
    fw::MemoryArchiveStream stream(std::move(bytes));
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    try {
      scale.Serialize(archive);
    } catch (const fw::ArchiveException& e) {
      // Both returns spell out the optional's type, because a lambda with a deduced return type
      // needs the two to match.
      return std::pair(std::optional<fw::ArchiveException>(e), scale);
    }
    return std::pair(std::optional<fw::ArchiveException>(), scale);
  };
  std::vector<std::uint8_t> zeroDivisor = Store(kInchToTenFeet);
  // The divisor starts at byte 13, after 1 byte of schema, 4 of units and 8 of ratio. Its high
  // byte is already 0, so clearing this one makes it 0.
  zeroDivisor[13] = 0;
  const auto [zeroError, afterZero] = loadInto(zeroDivisor);
  // Has to stop the test when no error came back, because the next line reads through the
  // optional.
  ASSERT_TRUE(zeroError) << "a zero divisor was accepted";
  EXPECT_NE(zeroError->ErrorMessage().find(L"0 model units"), std::wstring::npos);
  EXPECT_EQ(afterZero, before);

  std::vector<std::uint8_t> truncated = Store(kInchToTenFeet);
  // Cuts off the divisor's high byte, so reading fails at the last field, after units and ratio
  // were read. The scale stays unchanged only if fields are assigned once the whole record is in.
  truncated.pop_back();
  const auto [shortError, afterShort] = loadInto(truncated);
  ASSERT_TRUE(shortError) << "a truncated record was accepted";
  EXPECT_EQ(shortError->GetCause(), fw::ArchiveException::kEndOfFile);
  EXPECT_EQ(afterShort, before);
}

TEST(ScaleZeroDivisor, ConversionsGiveNeutralValuesAndLogOnce) {
  test::LogCapture log;
  const kScale broken(kScale::kPaperInch, kScale::kRealFoot, 10.0, 0);
  // Repeats the calls so that a check that logged on each failure would push the count past the
  // expected 3.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(broken.LuToReal(500), 0.0);
    EXPECT_EQ(broken.LuFromReal(500), 0);
    EXPECT_EQ(broken.RatioTo(kInchToTenFeet), 1.0);
    EXPECT_EQ(kInchToTenFeet.RatioTo(broken), 1.0);
    EXPECT_EQ(broken.LuToMetres(500), 0.0);
    EXPECT_EQ(broken.FormatLength(broken.LuToReal(500), false, true, 0), L"0'");
  }
  // Here the divisor is good and the ratio is 0. LuFromReal divides by the ratio as well, so it
  // has to guard against both.
  const kScale noRatio(kScale::kPaperInch, kScale::kRealFoot, 0.0, 100);
  EXPECT_EQ(noRatio.LuFromReal(500), 0);
  EXPECT_EQ(noRatio.LuFromReal(500), 0);
  // One record for each guarded check, however often it fails.
  EXPECT_EQ(log.Count(Log::kErr, "kScale", "Divisor is 0 at SCALE"), 3);
}

TEST(ScaleZeroDivisor, RatioToAnswersTheContextsValueAndLogsOnce) {
  test::LogCapture log;
  const kScale broken(kScale::kPaperInch, kScale::kRealFoot, 10.0, 0);
  const kScale alsoBroken(kScale::kPaperCentimetre, kScale::kRealMetre, 2.5, 0);
  kConversionContext library;
  library.zeroDivisorRatio = 0.0;
  struct Case {
    const kScale* from;
    const kScale* to;
  };
  // The zero divisor stands on the left, on the right and on both sides, as RatioTo divides by one
  // and multiplies by the other depending on the order.
  const Case cases[] = {
      {&broken, &kInchToTenFeet}, {&kInchToTenFeet, &broken}, {&broken, &alsoBroken}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.from->RatioTo(*c.to), 1.0) << "the program's ratio";
    // The context applies until the end of this pass of the loop, so the next pass sees the
    // program's own value of 1.0 again.
    kConversionContext::Scope scope(library);
    const double ratio = c.from->RatioTo(*c.to);
    EXPECT_EQ(ratio, 0.0);
    EXPECT_TRUE(std::isfinite(ratio));
  }
  EXPECT_EQ(log.Count(Log::kErr, "kScale", "Divisor is 0 at SCALE"), 1);
}

TEST(ScaleConversions, DisplayPixelPaperFollowsTheContext) {
  const int dpi = GetScreenDpiY();
  kConversionContext library;
  library.luToRealDisplayPixels = false;
  struct Case {
    kScale scale;
    std::int32_t program;  // the model units of one inch of paper, as the program converts
    std::int32_t off;      // the same with display pixels switched off
  };
  // 1440 paper units are one inch. On pixel paper that is dpi pixels, each worth 2 ft at 10 units,
  // hence 20 * dpi. For centimetre paper it is 2.54 cm, standing for 2.54 m or 254 units.
  // Switching display pixels off turns just the pixel row to 0.
  const Case cases[] = {
      {kScale(kScale::kPaperPixel, kScale::kRealFoot, 2.0, 10), 20 * dpi, 0},
      {kInchToTenFeet, 1000, 1000},
      {kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 1.0, 100), 254, 254},
      {kScale(7, kScale::kRealFoot, 1.0, 10), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale.paperUnit);
    EXPECT_EQ(c.scale.LuToRealRounded(1440), c.program);
    kConversionContext::Scope scope(library);
    EXPECT_EQ(c.scale.LuToRealRounded(1440), c.off);
  }
}

TEST(ScalePrinting, MarginsNarrowerThanTheBorderWiden) {
  // The two resolutions differ so that swapping the axes shows. The rectangle is measured from the
  // printable area's corner: a one-inch left margin is 600 pixels less the 100 offset, giving 500,
  // and the right edge is 5100 - 600 - 100 = 4400. A margin of 0.1 inch is 60 pixels across, less
  // than the 100 the printer cannot reach, so the left edge stays at 0.
  kScale::DeviceMetrics device;
  device.dpiX = 600;
  device.dpiY = 300;
  device.offsetX = 100;
  device.offsetY = 50;
  device.physicalWidth = 5100;
  device.physicalHeight = 3300;
  device.printableWidth = 4800;
  device.printableHeight = 3150;
  // Wide margins: the margins count.
  EXPECT_EQ(kScale::PrintPageMetrics(device, 1.0, 1.0, 1.0, 1.0), (LRect{500, 250, 4400, 2950}));
  // Narrow margins: the printer's borders (100/200 across, 50/100 down) count.
  EXPECT_EQ(kScale::PrintPageMetrics(device, 0.1, 0.1, 0.1, 0.1), (LRect{0, 0, 4800, 3150}));
}

}  // namespace
}  // namespace model_scale_scale_test
