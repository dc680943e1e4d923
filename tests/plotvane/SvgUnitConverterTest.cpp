// The unit post-pass: the length, stroke width and radius conversions, the number list, path
// data and transform grammars, the converter table and the walk over whole documents.
#include "plotvane/SvgUnitConverter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <thread>
#include <vector>

#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "support/CommaLocale.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace plotvane_svg_unit_converter_test {
namespace {

using plotvane::SvgAttributeConverter;
using plotvane::SvgUnitConverter;

// An attribute value as written in the markup and the text expected back from a conversion.
struct ValueCase {
  const wchar_t* in;
  const wchar_t* out;
};

// Runs the converter over every case with a converter of the given factor.
void ExpectValues(SvgAttributeConverter convert, const std::vector<ValueCase>& cases,
                  double factor = SvgUnitConverter::kDefaultFactor) {
  // The cases hand their values straight to the conversion function, so this document stays empty.
  // It is declared before the converter that is built on it and so outlives it.
  fw::XmlDocument unused;
  const SvgUnitConverter converter(unused, factor);
  for (const ValueCase& c : cases) {
    // The converter is passed along because it carries the factor. The value is put into the
    // message as UTF-8, since the message stream takes narrow text.
    EXPECT_EQ(convert(converter, c.in), c.out) << "value \"" << fw::WideToUtf8(c.in) << "\"";
  }
}

// The document converted in place, as text.
std::wstring Converted(const std::wstring& markup) {
  fw::XmlDocument doc;
  // An ASSERT cannot stand here: it returns without a value, and this function returns a string.
  // After a failed parse the function goes on, and the caller's comparison reports a second
  // failure.
  EXPECT_TRUE(doc.SetDoc(markup)) << fw::WideToUtf8(markup);
  // The converter changes the document it was given, so the result is read from doc afterwards.
  SvgUnitConverter(doc).Convert();
  // The text is laid out anew on output, with \r\n after elements, so expected strings hold line
  // breaks that the input lacks.
  return doc.GetDoc();
}

// ---- Lengths ----

TEST(SvgLengthConversion, NumbersScaleAndKeepTheirPixelSuffix) {
  // The default factor makes 63.5 units one pixel, and results are rounded to two decimals without
  // trailing zeros: 100 / 63.5 = 1.5748 gives 1.57, and 0.1 gives 0.0016, written as 0. A px
  // suffix is kept in its own spelling, while other text after the number is dropped, so 100% and
  // 100-200 both give 1.57. A value that does not start with a finite decimal number comes back as
  // it was.
  ExpectValues(plotvane::ConvertLengthValue,
               {
                   {L"1270", L"20"},
                   {L"12700", L"200"},
                   {L"100", L"1.57"},
                   {L"-63.5", L"-1"},
                   {L"0", L"0"},
                   {L"0px", L"0px"},
                   {L"-0", L"-0"},
                   {L"none", L"none"},
                   {L"auto", L"auto"},
                   {L"12.7px", L"0.2px"},
                   {L"100PX", L"1.57PX"},
                   {L"100pX  ", L"1.57pX"},
                   {L"100%", L"1.57"},
                   {L"100pt", L"1.57"},
                   {L"100em", L"1.57"},
                   {L"  635", L"10"},
                   {L"6.35e2", L"10"},
                   {L"+635.", L"10"},
                   {L".635", L"0.01"},
                   {L"0.1", L"0"},
                   {L"100-200", L"1.57"},
                   // A number too large to be finite, and forms that are no decimal number.
                   {L"1e999", L"1e999"},
                   {L"-1e999px", L"-1e999px"},
                   {L"inf", L"inf"},
                   {L"nan", L"nan"},
                   {L"0x10", L"0x10"},
               });
}

TEST(SvgLengthConversion, NumbersAreReadInTheCLocale) {
  test::TempTree tree;
  // Under the C locale the checks below would pass even for a reader that follows the locale, so
  // they mean something only once the decimal comma is in force.
  PYR_REQUIRE(test::UseDecimalCommaLocale(tree, false), "the de_DE locale cannot be compiled");
  // A reader that followed the locale would stop at the dot and take 1270.5 as 1270, giving 20
  // instead of 20.01; a writer that followed it would put a comma into the result.
  ExpectValues(plotvane::ConvertLengthValue, {{L"1270.5", L"20.01"}, {L"12.7px", L"0.2px"}});
  ExpectValues(plotvane::ConvertStrokeWidthValue, {{L"95.25", L"1.5"}});
  // The same for a whole document: 6350.5 / 63.5 = 100.008, written as 100.01.
  EXPECT_EQ(Converted(L"<svg viewBox=\"0 0 6350.5 3175\"/>"),
            L"<svg viewBox=\"0 0 100.01 50\"/>\r\n");
  // The locale belongs to the whole process, so later tests would run with the decimal comma if it
  // were not set back. A failed EXPECT above does not leave the function, so this line is still
  // reached.
  std::setlocale(LC_NUMERIC, "C");
}

// A scaled width within 0.01 of a whole number becomes that number. Otherwise a width below one
// pixel is rounded to tenths, and a larger one to two decimals like a length.
TEST(SvgLengthConversion, StrokeWidthsSnapToWholesAndTenths) {
  // Traced with 63.5 units to the pixel: 64 gives 1.0079 and snaps to 1, 20 gives 0.315 and
  // becomes 0.3, 4 gives 0.063 and becomes 0.1, and 3 gives 0.047 and becomes 0. A thin line can
  // therefore end up with width 0.
  ExpectValues(plotvane::ConvertStrokeWidthValue, {
                                                      {L"63.5", L"1"},
                                                      {L"100", L"1.57"},
                                                      {L"20", L"0.3"},
                                                      {L"3", L"0"},
                                                      {L"0.5", L"0"},
                                                      {L"4", L"0.1"},
                                                      {L"64", L"1"},
                                                      {L"127px", L"2px"},
                                                      {L"-63.5", L"-1"},
                                                      {L"0", L"0"},
                                                      {L"none", L"none"},
                                                      {L"1e999", L"1e999"},
                                                  });
  // With a factor of 1/64 the halves are exact: they go toward zero.
  ExpectValues(plotvane::ConvertStrokeWidthValue,
               {
                   {L"160", L"2.5"},   // 2.5 is kept, not snapped to 2 or 3
                   {L"128.5", L"2"},   // 2.0078 is within 0.01 of 2
                   {L"129", L"2.02"},  // 2.0156 is not
                   {L"16", L"0.2"},    // 0.25: tenths 2.5, halved toward zero
                   {L"-16", L"-0.2"},  // the same below zero
                   {L"32", L"0.5"},    // 0.5 stays 0.5
                   {L"63.5", L"1"},    // 0.9922 snaps up to 1
                   {L"-63.5", L"-1"},  // and down to -1
                   {L"8", L"0.1"},     // 0.125: tenths 1.25
                   {L"56", L"0.9"},    // 0.875: tenths 8.75
               },
               1.0 / 64.0);
}

TEST(SvgLengthConversion, RectRadiusOfOnePixelBecomesATenth) {
  // The special case needs the whole value to be 1px, in upper or lower case, and writes its
  // suffix in lower case. With a blank in front it is an ordinary length: 1 / 63.5 = 0.0157, so
  // 0.02px.
  ExpectValues(plotvane::ConvertRectRadiusValue, {
                                                     {L"1px", L"0.1px"},
                                                     {L"1PX", L"0.1px"},
                                                     {L"1Px", L"0.1px"},
                                                     {L"127", L"2"},
                                                     {L" 1px", L"0.02px"},
                                                     {L"2px", L"0.03px"},
                                                 });
  // Copying keeps the number unscaled and even the blanks around it.
  ExpectValues(plotvane::CopyAttributeValue, {{L"640", L"640"}, {L" x , y ", L" x , y "}});
}

// ---- Number lists ----

TEST(SvgNumberListConversion, CommasDecideTheSeparator) {
  // One comma anywhere makes the comma the separator of the whole result, so "1270,2540 3810,5080"
  // comes out with commas throughout. Each token is converted as a length by itself, which is why
  // px suffixes and the word none survive inside a list. In "127," the empty token after the comma
  // is joined back on and gives "2,".
  const std::vector<ValueCase> cases = {
      {L"127, 63.5", L"2,1"},
      {L"127 63.5", L"2 1"},
      {L"none", L"none"},
      {L"   ", L""},
      {L",", L""},
      {L"1270,2540 3810,5080", L"20,40,60,80"},
      {L"0 0 6350 3175", L"0 0 100 50"},
      // Blanks at the ends make empty tokens that stay.
      {L" 127  63.5 ", L" 2 1 "},
      {L"127,", L"2,"},
      {L"127px 635PX none", L"2px 10PX none"},
  };
  ExpectValues(plotvane::ConvertNumberListValue, cases);
  // As a plain value a view box follows the same rules as any number list. That nested view boxes
  // stay unscaled is decided by the walk over the document, not here.
  ExpectValues(plotvane::ConvertViewBoxValue, cases);
}

// A run of blanks and commas counts as one break, so "1,,2" has two tokens and no empty one
// between them. A run at either end leaves an empty token there, but a value made of nothing else
// has no tokens at all.
TEST(SvgNumberListConversion, SplitsIntoTokensAndSeparator) {
  struct SplitCase {
    const wchar_t* in;
    std::vector<std::wstring> tokens;
    // The character that joins the tokens again: a comma if the value holds one, else a blank,
    // also for an empty value.
    wchar_t separator;
  };
  const SplitCase cases[] = {
      {L"1 2", {L"1", L"2"}, L' '},
      {L"1,2  3", {L"1", L"2", L"3"}, L','},
      {L"  1 ", {L"", L"1", L""}, L' '},
      {L"1,,2", {L"1", L"2"}, L','},
      {L"", {}, L' '},
      {L" , ", {}, L','},
  };
  for (const SplitCase& c : cases) {
    const plotvane::SvgNumberList list = plotvane::SplitNumberList(c.in);
    EXPECT_EQ(list.tokens, c.tokens) << fw::WideToUtf8(c.in);
    EXPECT_EQ(list.separator, c.separator) << fw::WideToUtf8(c.in);
  }
}

// ---- Path data ----

TEST(SvgPathDataConversion, CommandsRewriteInOneForm) {
  // The result has no blank after the command letter, a comma inside a pair and a blank between
  // pairs and commands. The letter keeps its case, since that tells absolute from relative
  // coordinates. Numbers beyond the first group repeat the command without a new letter, as in
  // "M0,0 10,10 20,0". Of the seven arc numbers only the radii and the end point scale: "a635,1270
  // 45.5 1 0 -635,0" keeps its angle 45.5 and both flags.
  ExpectValues(plotvane::ConvertPathDataValue,
               {
                   {L"M 0 0 L 6350 0 Z", L"M0,0 L100,0 Z"},
                   {L"M0,0 L6350,12700", L"M0,0 L100,200"},
                   {L"m635 635 l1270 0 z", L"m10,10 l20,0 z"},
                   {L"M 0 0 T 635 635", L"M0,0 T10,10"},
                   {L"M0 0 Q 635 0 1270 635 S 0 0 635 635", L"M0,0 Q10,0 20,10 S0,0 10,10"},
                   {L"M0 0 635 635 1270 0", L"M0,0 10,10 20,0"},
                   {L"C 0 0 635 0 1270 635", L"C0,0 10,0 20,10"},
                   {L"c0,0,635,0,1270,635 0 0 0 0 635 0", L"c0,0 10,0 20,10 0,0 0,0 10,0"},
                   {L"A 635 635 0 0 1 1270 0", L"A10,10 0 0 1 20,0"},
                   {L"a635,1270 45.5 1 0 -635,0", L"a10,20 45.5 1 0 -10,0"},
                   {L"M0 0 H635 V1270", L"M0,0 H10 V20"},
                   {L"h635 1270 v", L"h10 20 v"},
                   {L"Z", L"Z"},
                   {L"M6.35e2 1.27E3", L"M10,20"},
                   {L"  M  635 ,, 635  ", L"M10,10 "},
                   {L"M 6350 12700 ", L"M100,200 "},
                   {L"M0px 635px", L"M0px,10px"},
               });
}

TEST(SvgPathDataConversion, WrongCountsAndStrayTextAreDropped) {
  // A command whose count does not fit is dropped whole, not cut down to the part that fits, and
  // the commands around it stay. What is counted is tokens, not numbers: "L 635 x" has the two
  // that L needs, so it is kept and x passes through unchanged.
  ExpectValues(plotvane::ConvertPathDataValue,
               {
                   {L"M 0 0 L 6350", L"M0,0"},               // an odd L count: the L goes
                   {L"M0 0 A 635 635 0 0 1 1270", L"M0,0"},  // six arc numbers
                   {L"C 0 0 635 0 1270 635 0 0", L""},       // eight numbers: no C at all
                   {L"C 0 0 635 0", L""},
                   {L"10 20 M0 0", L"M0,0"},          // text before the first command
                   {L"M0 0 L 635 x", L"M0,0 L10,x"},  // a token that is no number stays
                   {L"M L635 0", L"ML10,0"},          // no numbers: the letter alone
                   {L"M0 0 Z 635 635", L"M0,0 Z"},    // numbers after Z are ignored
                   {L"x1 2", L""},
               });
}

// A segment runs from its command letter up to the next one. Blanks before the next letter are cut
// off, but blanks after the segment's own letter stay, as in "h 5".
TEST(SvgPathDataConversion, SplitsAtCommandLettersOnly) {
  using Segments = std::vector<std::wstring>;
  EXPECT_EQ(plotvane::SplitPathSegments(L"M0 0 L10 0Z"), (Segments{L"M0 0", L"L10 0", L"Z"}));
  // The letters e and E belong to a number's exponent. A split there would turn 1e5 into two
  // pieces and lose the value.
  EXPECT_EQ(plotvane::SplitPathSegments(L"M1e5 2E3"), (Segments{L"M1e5 2E3"}));
  // Z takes no numbers, so it can be a segment of one letter directly followed by the next
  // command.
  EXPECT_EQ(plotvane::SplitPathSegments(L"ZM0 0"), (Segments{L"Z", L"M0 0"}));
  EXPECT_EQ(plotvane::SplitPathSegments(L"M0 0   h 5"), (Segments{L"M0 0", L"h 5"}));
  EXPECT_EQ(plotvane::SplitPathSegments(L""), Segments{});
}

// ---- Transforms ----

TEST(SvgTransformConversion, MatrixRotateAndTranslateRewrite) {
  // Only the parts that are lengths scale: both translate arguments, the centre of a rotate and
  // the last two numbers of a matrix. Angles and the first four matrix numbers are ratios or
  // degrees and stay, as do whole scale and skewX items. Rewritten names come out in lower case, a
  // matrix keeps its own separator, and items are joined by a comma and a blank. Text after the
  // last parenthesis is lost.
  ExpectValues(plotvane::ConvertTransformValue,
               {
                   {L"translate(1270,2540) rotate(45)", L"translate(20,40), rotate(45)"},
                   {L"rotate(30 1270 2540)", L"rotate(30 20,40)"},
                   {L"rotate(30,1270,2540)", L"rotate(30 20,40)"},
                   {L"matrix(1 0 0 -1 0 0)", L"matrix(1 0 0 -1 0 0)"},
                   {L"matrix(0.5,0,0,0.5,6350,635)", L"matrix(0.5,0,0,0.5,100,10)"},
                   {L"MATRIX(1 0 0 1 635 0)", L"matrix(1 0 0 1 10 0)"},
                   {L"Translate(635 1270)", L"translate(10,20)"},
                   {L"scale(1, -1) translate(0, 0)", L"scale(1, -1), translate(0,0)"},
                   {L"skewX(30)", L"skewX(30)"},
                   {L"translate(635,0) ,, rotate(5) ,", L"translate(10,0), rotate(5)"},
                   {L"translate(635,0) and more", L"translate(10,0)"},
                   {L"no items", L""},
               });
}

TEST(SvgTransformConversion, ItemsOutsideTheGrammarStay) {
  // An item with the wrong number of arguments is kept as written and therefore unscaled:
  // translate(635) stays 635. The stray parenthesis in "translate)(635 0)" ends an item, so two
  // items come out. As in path data, only the count matters: translate(x, 635) has two arguments,
  // so 635 becomes 10 and x stays.
  ExpectValues(plotvane::ConvertTransformValue,
               {
                   {L"translate(635)", L"translate(635)"},
                   {L"rotate(30 635)", L"rotate(30 635)"},
                   {L"matrix(1 0 0 1 635)", L"matrix(1 0 0 1 635)"},
                   {L"matrix(1 0 0 1 635 0 0)", L"matrix(1 0 0 1 635 0 0)"},
                   {L"(635 0)", L"(635 0)"},
                   {L"translate)(635 0)", L"translate), (635 0)"},
                   {L"translate(x, 635)", L"translate(x,10)"},
               });
}

TEST(SvgTransformConversion, BlanksNextToParenthesesMakeNoArguments) {
  // In a plain number list a blank at the end makes an empty token. Counted here, it would give
  // "matrix( 1 0 0 1 635 0)" seven arguments instead of six, and the item would stay unscaled. The
  // last case has one argument even without its blanks, so it is kept, blanks included.
  ExpectValues(plotvane::ConvertTransformValue,
               {
                   {L"matrix( 1 0 0 1 635 0)", L"matrix(1 0 0 1 10 0)"},
                   {L"matrix(1, 0, 0, 1, 635, 0 )", L"matrix(1,0,0,1,10,0)"},
                   {L"translate( 635 1270 )", L"translate(10,20)"},
                   {L"rotate( 30, 635, 0 )", L"rotate(30 10,0)"},
                   {L"translate( 635 )", L"translate( 635 )"},
               });
}

TEST(SvgTransformConversion, SplitsAfterEachClosingParenthesis) {
  using Items = std::vector<std::wstring>;
  // Blanks and commas between items belong to neither, and an item may follow the last one
  // directly. The tail has no closing parenthesis and so makes no item.
  EXPECT_EQ(plotvane::SplitTransformList(L"  a(1) , b(2 3)c(4) tail"),
            (Items{L"a(1)", L"b(2 3)", L"c(4)"}));
  // The same rule leaves a text without any parenthesis with no items.
  EXPECT_EQ(plotvane::SplitTransformList(L"no parenthesis"), Items{});
}

// ---- The table ----

TEST(SvgConverterTable, ElementEntriesBeforeAnyElement) {
  // The lookup does not fill the table itself, so it has to be built before the first search.
  plotvane::BuildSvgAttributeConverters();
  struct FindCase {
    const wchar_t* element;
    const wchar_t* name;
    SvgAttributeConverter want;
  };
  // An entry for the element wins over one for any element: rx has its own function on rect but is
  // a plain length on ellipse. A null pointer means that the attribute is left alone. Metadata
  // names count with their first letter: nlaneWidth is found, while laneWidth and bprofile are
  // not.
  const FindCase cases[] = {
      {L"circle", L"cx", plotvane::ConvertLengthValue},
      {L"text", L"font-size", plotvane::ConvertLengthValue},
      {L"line", L"y2", plotvane::ConvertLengthValue},
      {L"rect", L"rx", plotvane::ConvertRectRadiusValue},
      {L"rect", L"ry", plotvane::ConvertRectRadiusValue},
      {L"ellipse", L"rx", plotvane::ConvertLengthValue},
      {L"image", L"width", plotvane::CopyAttributeValue},
      {L"image", L"x", plotvane::ConvertLengthValue},
      {L"svg", L"height", plotvane::CopyAttributeValue},
      {L"svg", L"viewBox", plotvane::ConvertViewBoxValue},
      {L"g", L"viewBox", nullptr},
      {L"g", L"stroke-width", plotvane::ConvertStrokeWidthValue},
      {L"path", L"stroke-dasharray", plotvane::ConvertNumberListValue},
      {L"g", L"transform", plotvane::ConvertTransformValue},
      {L"path", L"d", plotvane::ConvertPathDataValue},
      {L"wall", L"d", plotvane::ConvertPathDataValue},
      {L"g", L"d", nullptr},
      {L"metadata", L"sprofile", plotvane::ConvertPathDataValue},
      {L"metadata", L"stravelDirBorder", plotvane::ConvertPathDataValue},
      {L"metadata", L"sptApex", plotvane::ConvertNumberListValue},
      {L"metadata", L"stransitionMidPoint", plotvane::ConvertNumberListValue},
      {L"metadata", L"narcOffsetStart", plotvane::ConvertLengthValue},
      {L"metadata", L"nlaneWidth", plotvane::ConvertLengthValue},
      {L"metadata", L"nheight", plotvane::ConvertLengthValue},
      {L"metadata", L"ntxtPosnAxisNorm", plotvane::ConvertLengthValue},
      {L"metadata", L"nrepeatOffset", plotvane::ConvertLengthValue},
      {L"metadata", L"laneWidth", nullptr},
      {L"metadata", L"bprofile", nullptr},
      {L"metadata", L"sptapex", nullptr},  // keys are case-sensitive
      {L"metadata", L"nversion", nullptr},
      {L"rect", L"Width", nullptr},
      {L"g", L"fill", nullptr},
      {L"g", L"trv-role", nullptr},
  };
  for (const FindCase& c : cases) {
    // Function pointers are compared, so this checks which conversion was chosen without running
    // it.
    EXPECT_EQ(plotvane::FindSvgAttributeConverter(c.element, c.name), c.want)
        << fw::WideToUtf8(c.element) << "|" << fw::WideToUtf8(c.name);
  }
}

// The brackets show in the output that this function ran, and on which text; no built-in
// conversion adds them.
std::wstring Marked(const SvgUnitConverter&, std::wstring_view value) {
  return L"[" + std::wstring(value) + L"]";
}

TEST(SvgConverterTable, RegisterReplacesAndClearEmpties) {
  // Built first, so that the registration below meets an existing entry for rx on rect and has to
  // replace it.
  plotvane::BuildSvgAttributeConverters();
  plotvane::RegisterSvgAttributeConverter(L"rect", L"", L"rx", Marked);
  // The star stands for any element, and the attribute's name is prefix and name together, here
  // nextra.
  plotvane::RegisterSvgAttributeConverter(L"*", L"n", L"extra", Marked);
  EXPECT_EQ(plotvane::FindSvgAttributeConverter(L"rect", L"rx"), &Marked);
  EXPECT_EQ(plotvane::FindSvgAttributeConverter(L"g", L"nextra"), &Marked);
  // Building again changes nothing that is there.
  plotvane::BuildSvgAttributeConverters();
  // Building must not overwrite: a conversion registered by a caller would otherwise be lost at
  // the next build.
  EXPECT_EQ(plotvane::FindSvgAttributeConverter(L"rect", L"rx"), &Marked);
  // A conversion run keeps the registered function as well, while x on the same element still goes
  // through the length conversion, 635 to 10.
  EXPECT_EQ(Converted(L"<svg><rect rx=\"1px\" x=\"635\"/></svg>"),
            L"<svg>\r\n<rect rx=\"[1px]\" x=\"10\"/>\r\n</svg>\r\n");

  // The table is shared by the whole process, so the marker functions have to go or they would
  // show up in later tests.
  plotvane::ClearSvgAttributeConverters();
  EXPECT_EQ(plotvane::FindSvgAttributeConverter(L"g", L"x"), nullptr);
  EXPECT_EQ(plotvane::FindSvgAttributeConverter(L"g", L"nextra"), nullptr);
  plotvane::BuildSvgAttributeConverters();
  // After clearing, a build starts from nothing and brings back the built-in entry; the added
  // nextra is not among those.
  EXPECT_EQ(plotvane::FindSvgAttributeConverter(L"rect", L"rx"), plotvane::ConvertRectRadiusValue);
  EXPECT_EQ(plotvane::FindSvgAttributeConverter(L"g", L"nextra"), nullptr);
}

TEST(SvgConverterTable, ConvertBuildsTheTableItself) {
  // Empties the table, so that the threads find none and one of them has to build it while the
  // others need it too.
  plotvane::ClearSvgAttributeConverters();
  // Several conversions at once, the first of them building the table.
  std::vector<std::wstring> results(4);
  std::vector<std::thread> threads;
  for (std::wstring& result : results) {
    // Each thread has its own document and writes to its own string, so the table is what they
    // share. The vector has its full size before the first thread starts; growing it later would
    // invalidate the references.
    threads.emplace_back([&result] {
      fw::XmlDocument doc;
      // If parsing fails the result stays empty, and the comparison after the join reports it.
      if (!doc.SetDoc(L"<svg viewBox=\"0 0 6350 3175\"><g x=\"1270\"/></svg>")) return;
      SvgUnitConverter(doc).Convert();
      result = doc.GetDoc();
    });
  }
  // The results may be read only after the join: until then a thread may still be writing its
  // string. A thread that is destroyed while joinable ends the program.
  for (std::thread& thread : threads) thread.join();
  for (const std::wstring& result : results) {
    EXPECT_EQ(result, L"<svg viewBox=\"0 0 100 50\">\r\n<g x=\"20\"/>\r\n</svg>\r\n");
  }
}

// ---- The walk ----

TEST(SvgUnitConversionWalk, DocumentRules) {
  struct DocumentCase {
    const char* name;
    const wchar_t* in;
    const wchar_t* out;
  };
  // Attributes without an entry in the table come back untouched, such as dx on a tspan or
  // textlength in lower case. On circle the value 1px misses the rect rule and becomes 0.02px.
  // Elements that hold text get no added line breaks inside, since those would become part of the
  // text.
  const DocumentCase cases[] = {
      {"only the root's view box converts",
       L"<svg viewBox=\"0 0 6350 12700\"><svg viewBox=\"0 0 640 480\" width=\"640\" "
       L"height=\"480\"><svg viewBox=\"0 0 6350 6350\"/></svg></svg>",
       L"<svg viewBox=\"0 0 100 200\">\r\n<svg viewBox=\"0 0 640 480\" width=\"640\" "
       L"height=\"480\">\r\n<svg viewBox=\"0 0 6350 6350\"/>\r\n</svg>\r\n</svg>\r\n"},
      {"a root other than svg keeps every view box",
       L"<g viewBox=\"0 0 6350 6350\"><svg viewBox=\"0 0 6350 6350\"/></g>",
       L"<g viewBox=\"0 0 6350 6350\">\r\n<svg viewBox=\"0 0 6350 6350\"/>\r\n</g>\r\n"},
      {"textLength goes from every element, also when empty",
       L"<svg textLength=\"6350\"><text x=\"635\" textLength=\"1270\">a</text>"
       L"<tspan textLength=\"\"/><text textlength=\"635\"/></svg>",
       L"<svg>\r\n<text x=\"10\">a</text>\r\n<tspan/>\r\n<text textlength=\"635\"/>\r\n"
       L"</svg>\r\n"},
      {"empty values stay present and empty",
       L"<svg><rect x=\"\" width=\"\" rx=\"\" transform=\"\"/><path d=\"\"/></svg>",
       L"<svg>\r\n<rect x=\"\" width=\"\" rx=\"\" transform=\"\"/>\r\n<path d=\"\"/>\r\n"
       L"</svg>\r\n"},
      {"element entries come before any-element entries",
       L"<svg><rect rx=\"1px\"/><circle rx=\"1px\" r=\"127\"/><image width=\"640\" "
       L"x=\"635\"/><path d=\"M 0 0 L 635 0\"/><g d=\"M 0 0 L 635 0\"/></svg>",
       L"<svg>\r\n<rect rx=\"0.1px\"/>\r\n<circle rx=\"0.02px\" r=\"2\"/>\r\n<image "
       L"width=\"640\" x=\"10\"/>\r\n<path d=\"M0,0 L10,0\"/>\r\n<g d=\"M 0 0 L 635 0\"/>\r\n"
       L"</svg>\r\n"},
      {"text, comments and what follows the root stay",
       L"<!--a--><svg><text x=\"635\">a<tspan dx=\"635\" x=\"635\">b</tspan>c</text><!--b-->"
       L"<g><![CDATA[<x>]]></g></svg><!--c-->",
       L"<!--a-->\r\n<svg>\r\n<text x=\"10\">a<tspan dx=\"635\" x=\"10\">b</tspan>c</text>\r\n"
       L"<!--b-->\r\n<g><![CDATA[<x>]]></g>\r\n</svg>\r\n<!--c-->\r\n"},
  };
  for (const DocumentCase& c : cases) {
    EXPECT_EQ(Converted(c.in), c.out) << c.name;
  }
  // A document without a root comes back unchanged.
  fw::XmlDocument empty;
  // The walk has no element to start from here and must neither fail nor add a root.
  SvgUnitConverter(empty).Convert();
  EXPECT_FALSE(empty.HasRoot());
  EXPECT_EQ(empty.GetDoc(), L"");
}

TEST(SvgUnitConversionWalk, LineFeedsStayWellFormedAndReadBack) {
  fw::XmlDocument doc;
  // The document is built by calls instead of being parsed, because an XML parser turns a raw line
  // feed inside an attribute into a blank. The feeds would be gone before the conversion saw them.
  ASSERT_TRUE(doc.AddElem(L"svg"));
  ASSERT_TRUE(doc.AddChildElem(L"metadata"));
  const std::wstring note = L"first \"line\" <&> 'x'\nsecond";
  // Attributes go to the child added last, so this has to come before the g is added.
  ASSERT_TRUE(doc.SetChildAttrib(L"snote", note));
  ASSERT_TRUE(doc.AddChildElem(L"g"));
  // Unlike blanks and commas, the line feed between the two items is kept in front of the second
  // one.
  ASSERT_TRUE(doc.SetChildAttrib(L"transform", L"translate(635,0)\nrotate(5)"));
  SvgUnitConverter(doc).Convert();

  const std::wstring text = doc.GetDoc();
  // The note has no entry in the table and is only escaped. Written as &#10;, its line feed
  // survives the next parse.
  EXPECT_EQ(text,
            L"<svg>\r\n<metadata snote=\"first &quot;line&quot; &lt;&amp;&gt; 'x'&#10;second\"/>"
            L"\r\n<g transform=\"translate(10,0), &#10;rotate(5)\"/>\r\n</svg>\r\n");
  // A second document reads the text, so the values below come from the markup and not from what
  // the first one still holds.
  fw::XmlDocument back;
  ASSERT_TRUE(back.SetDoc(text)) << fw::WideToUtf8(back.GetError());
  ASSERT_TRUE(back.FindElem(L"svg"));
  ASSERT_TRUE(back.FindChildElem(L"metadata"));
  EXPECT_EQ(back.GetChildAttrib(L"snote"), note);
  ASSERT_TRUE(back.FindChildElem(L"g"));
  EXPECT_EQ(back.GetChildAttrib(L"transform"), L"translate(10,0), \nrotate(5)");
}

TEST(SvgUnitConversionWalk, WholeDrawingInLogicalUnits) {
  // One drawing that brings the rules together. The outer width of 8.5in must be copied: as a
  // length it would lose its unit and shrink to 0.13. The inner svg with its image is already in
  // pixels and has to stay 640 by 480.
  const std::wstring in =
      L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      L"<!-- legacy drawing -->\n"
      L"<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
      L"viewBox=\"-1651 -65151 130302 66802\" width=\"8.5in\" height=\"11in\">\n"
      L"<metadata nversion=\"3\" sname=\"Diagram\" btemplate=\"false\" nwidth=\"6350\"/>\n"
      L"<g trv-agent=\"layer\" id=\"Streets\" transform=\"matrix(1 0 0 -1 0 0)\">\n"
      L"<path d=\"M 0 0 L 6350 0 Z\" stroke-width=\"63.5\" stroke-dasharray=\"127, 63.5\" "
      L"fill=\"none\"/>\n"
      L"<line x1=\"0\" y1=\"0\" x2=\"6350\" y2=\"-3175\" stroke-width=\"20\"/>\n"
      L"<rect x=\"1270\" y=\"-635\" width=\"12700\" height=\"6350\" rx=\"1px\" ry=\"127\"/>\n"
      L"<text x=\"635\" y=\"0\" font-size=\"254\" textLength=\"1905\" "
      L"transform=\"rotate(30 1270 2540)\">Main St</text>\n"
      L"<svg x=\"0\" y=\"0\" width=\"640\" height=\"480\" viewBox=\"0 0 640 480\">"
      L"<image width=\"640\" height=\"480\" x=\"0\" y=\"0\"/></svg>\n"
      L"<g><metadata nlaneWidth=\"762\" sprofile=\"M0,0 L6350,0\" sptApex=\"1270,2540\" "
      L"bvisible=\"true\" snote=\"x 1270\" ncount=\"3\" id=\"\"/></g>\n"
      L"</g>\n"
      L"</svg>\n";
  // The view box shows the factor: -1651 / 63.5 = -26 and 130302 / 63.5 = 2052. In the metadata
  // nlaneWidth goes from 762 to 12, but ncount and the 1270 inside snote stay, as neither name has
  // an entry. textLength is gone from the text element.
  const std::wstring out =
      L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      L"<!-- legacy drawing -->\r\n"
      L"<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
      L"viewBox=\"-26 -1026 2052 1052\" width=\"8.5in\" height=\"11in\">\r\n"
      L"<metadata nversion=\"3\" sname=\"Diagram\" btemplate=\"false\" nwidth=\"100\"/>\r\n"
      L"<g trv-agent=\"layer\" id=\"Streets\" transform=\"matrix(1 0 0 -1 0 0)\">\r\n"
      L"<path d=\"M0,0 L100,0 Z\" stroke-width=\"1\" stroke-dasharray=\"2,1\" "
      L"fill=\"none\"/>\r\n"
      L"<line x1=\"0\" y1=\"0\" x2=\"100\" y2=\"-50\" stroke-width=\"0.3\"/>\r\n"
      L"<rect x=\"20\" y=\"-10\" width=\"200\" height=\"100\" rx=\"0.1px\" ry=\"2\"/>\r\n"
      L"<text x=\"10\" y=\"0\" font-size=\"4\" transform=\"rotate(30 20,40)\">Main St</text>\r\n"
      L"<svg x=\"0\" y=\"0\" width=\"640\" height=\"480\" viewBox=\"0 0 640 480\">\r\n"
      L"<image width=\"640\" height=\"480\" x=\"0\" y=\"0\"/>\r\n</svg>\r\n"
      L"<g>\r\n<metadata nlaneWidth=\"12\" sprofile=\"M0,0 L100,0\" sptApex=\"20,40\" "
      L"bvisible=\"true\" snote=\"x 1270\" ncount=\"3\" id=\"\"/>\r\n</g>\r\n"
      L"</g>\r\n"
      L"</svg>\r\n";
  EXPECT_EQ(Converted(in), out);
}

}  // namespace
}  // namespace plotvane_svg_unit_converter_test
