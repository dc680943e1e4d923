// The face the text layouts measure in: "Arial" is the shipped Liberation Sans, fontconfig really
// finds it, and the widths the line writer measures agree with HarfBuzz's advances for it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <regex>
#include <string>

#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/draw/FontFaces.h"
#include "model/style/StyleText.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/TextWriter.h"
#include "support/OutsideTool.h"

namespace plotvane_text_font_test {
namespace {

std::string LiberationSansFile(const std::string& fcMatch) {
  const test::ToolResult found = test::RunTool({fcMatch, "-f", "%{file}", "Liberation Sans"});
  return found.status == 0 ? found.out : std::string();
}

TEST(TextFont, ArialIsTheInstalledLiberationSans) {
  EXPECT_EQ(fw::FontFaces::FamilyFor(L"Arial"), "Liberation Sans");
  EXPECT_EQ(fw::FontFaces::FamilyFor(L"arial"), "Liberation Sans");
  PYR_REQUIRE_TOOL(fcMatch, "fc-match");
  // fontconfig answers its nearest face for any name; a missing Liberation Sans would change
  // every line break silently.
  const std::string file = LiberationSansFile(fcMatch);
  EXPECT_NE(file.find("LiberationSans"), std::string::npos) << file;
  const test::ToolResult family = test::RunTool({fcMatch, "-f", "%{family}", "Liberation Sans"});
  EXPECT_NE(family.out.find("Liberation Sans"), std::string::npos) << family.out;
}

// Sum of the advances hb-shape gives for the text at the font size.
long HarfBuzzWidth(const std::string& hbShape, const std::string& font, const std::string& text,
                   int size) {
  const test::ToolResult shaped = test::RunTool({hbShape, "--font-size=" + std::to_string(size),
                                                 "--no-glyph-names", "--no-clusters", font, text});
  EXPECT_EQ(shaped.status, 0) << text;
  long width = 0;
  const std::regex advance("\\+(-?[0-9]+)");
  for (auto it = std::sregex_iterator(shaped.out.begin(), shaped.out.end(), advance);
       it != std::sregex_iterator(); ++it) {
    width += std::stol((*it)[1].str());
  }
  return width;
}

TEST(TextFont, MeasuredLineWidthsAgreeWithHarfBuzz) {
  PYR_REQUIRE_TOOL(fcMatch, "fc-match");
  PYR_REQUIRE_TOOL(hbShape, "hb-shape");
  const std::string font = LiberationSansFile(fcMatch);
  ASSERT_FALSE(font.empty());
  constexpr int kSize = 1000;
  const wchar_t* const texts[] = {L"Hello", L"Intersection of Main Street and 5th Avenue",
                                  L"WAVE AVA Ty.", L"iiiiiiii", L"Vehicle 2 (northbound)"};
  for (const wchar_t* text : texts) {
    SCOPED_TRACE(fw::WideToUtf8(text));
    ksText style;
    style.TheText = text;
    style.MarginPts = 0;
    fw::LogFont face;
    face.height = -kSize;
    std::wcscpy(face.faceName, L"Arial");
    style.SetFont(face);
    fw::XmlDocument markup;
    ASSERT_TRUE(markup.SetDoc(L"<g/>"));
    markup.FindElem(L"g");
    plotvane::SvgOptions options;
    plotvane::SvgWriteContext context(markup, options);
    LRect bounds;
    plotvane::ksTextWriter::WriteSvgText(style, context, LRect{0, 2000, 60000, 0}, 0, true, bounds,
                                         L"start");
    markup.IntoElem();
    markup.ResetMainPos();
    ASSERT_TRUE(markup.FindElem(L"text"));
    const long measured = std::stol(markup.GetAttrib(L"textLength"));
    // The line writer measures with no-break spaces; so does the reference.
    const std::wstring line = fw::ReplaceAll(text, L" ", L"\u00A0");
    const long reference = HarfBuzzWidth(hbShape, font, fw::WideToUtf8(line), kSize);
    ASSERT_GT(reference, 0);
    EXPECT_LE(std::labs(measured - reference), std::max(3L, reference / 200))
        << "measured " << measured << ", hb-shape " << reference;
  }
}

}  // namespace
}  // namespace plotvane_text_font_test
