// The style chain's metric paths: what a text node contributes, in order, for each set
// attribute, and nothing from a chain without a text node.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "plotvane/StyleWriters.h"

namespace plotvane_style_metrics_test {
namespace {

using Keys = std::vector<std::wstring>;

// Starts from an empty vector, so a comparison sees just what CollectMetrics appended for this
// chain.
Keys Collect(const kBaseStyle& chain) {
  Keys keys;
  plotvane::kBaseStyleWriter::CollectMetrics(chain, keys);
  return keys;
}

// Blanks and signs such as # and ? are dropped, and a name that would then start with a digit or a
// hyphen gets an underscore in front: "3D Sans" becomes 3DSans, then _3DSans. When nothing is
// left, as for "?!", the result is empty and gets no underscore.
TEST(StyleMetrics, KeyNamesAreValidElementNames) {
  const struct {
    const wchar_t* text;
    const wchar_t* name;
  } cases[] = {{L"Light Gray", L"LightGray"},
               {L"#FF3333", L"FF3333"},
               {L"#123456", L"_123456"},
               {L"3D Sans", L"_3DSans"},
               {L"-x", L"_-x"},
               {L"_a", L"_a"},
               {L"?!", L""}};
  for (const auto& c : cases) EXPECT_EQ(plotvane::MetricKeyName(c.text), c.name) << c.text;
}

TEST(StyleMetrics, ChainWithoutTextAddsNothing) {
  kStyle head;
  // With a line and a fill set, the empty result must come from the missing text node, not from a
  // chain without settings.
  head.SetLineColor(viColor(0x0000FF, 0));
  head.SetFillRgb(0x00FF00, 1, 0);
  EXPECT_TRUE(Collect(head).empty());
}

TEST(StyleMetrics, TextNodePathsInOrder) {
  kStyle head;
  head.SetLineColor(viColor(0, 0));
  fw::LogFont font;
  font.height = -240;
  font.weight = 700;
  font.italic = 1;
  font.underline = 1;
  // wcsncpy pads the rest of its count with nulls, so a name shorter than the count ends up
  // terminated.
  std::wcsncpy(font.faceName, L"Times New Roman", fw::LogFont::kFaceNameSize - 1);
  ksText* text = head.GetOrAddText(font, 0, 0);
  text->SetFont(font);
  // The low byte is red, so 0x0000FF is named Red, not blue.
  text->SetTextColor(viColor(0x0000FF, 0));
  text->SetTextBkColor(viColor(0xF0F0F0, 0));
  text->SetAlignHorz(ksText::kAlignRight);
  text->SetAlignVert(ksText::kAlignBottom);
  text->SetText(L"a\r\nb");
  // Whole vectors are compared, so a changed order or an extra key fails too. The line colour and
  // the font height have no key here.
  EXPECT_EQ(Collect(head), (Keys{
                               L"/*/text/attribute/bold",
                               L"/*/text/attribute/italic",
                               L"/*/text/attribute/underline",
                               L"/*/text/fontface/TimesNewRoman",
                               L"/*/text/color/Red",
                               L"/*/text/bgcolor/VeryLightGray",
                               L"/*/text/align/horz/right",
                               L"/*/text/align/vert/bottom",
                               L"/*/text/multiline",
                               L"/*/text/content",
                           }));
}

TEST(StyleMetrics, OnlySetAttributesAndRealColoursCount) {
  const struct {
    const char* name;
    void (*change)(ksText&);
    std::vector<std::wstring> keys;
  } cases[] = {
      {"nothing set", [](ksText&) {}, {}},
      {"font of weight 600",
       [](ksText& t) {
         fw::LogFont font = t.Font;
         font.weight = 600;
         // Without a face name the font adds no fontface key, which leaves the weight alone to
         // decide: 600 is not yet bold, while 700 above is.
         font.faceName[0] = L'\0';
         t.SetFont(font);
       },
       {}},
      {"face of symbols only",
       [](ksText& t) {
         fw::LogFont font = t.Font;
         // All three characters are dropped from the key name, and an empty name adds no fontface
         // key.
         std::wcsncpy(font.faceName, L"@ #", fw::LogFont::kFaceNameSize - 1);
         t.SetFont(font);
       },
       {}},
      {"no background colour", [](ksText& t) { t.SetTextBkColor(viColor(viColor::kNone, 0)); }, {}},
      {"unnamed text colour",
       [](ksText& t) { t.SetTextColor(viColor(0x563412, 0)); },
       {L"/*/text/color/_123456"}},  // a step may not start with a digit
      {"centred",
       [](ksText& t) {
         t.SetAlignHorz(ksText::kAlignCentre);
         t.SetAlignVert(ksText::kAlignMiddle);
       },
       {L"/*/text/align/horz/center", L"/*/text/align/vert/center"}},
      {"alignment out of range", [](ksText& t) { t.SetAlignHorz(3); }, {}},
      {"one line", [](ksText& t) { t.SetText(L"one line"); }, {L"/*/text/content"}},
      {"line feed alone",
       [](ksText& t) { t.SetText(L"\n"); },
       {L"/*/text/multiline", L"/*/text/content"}},
  };
  for (const auto& c : cases) {
    // A new chain for each case keeps one case's settings out of the next.
    kStyle head;
    fw::LogFont font;
    ksText* text = head.GetOrAddText(font, 0, 0);
    c.change(*text);
    EXPECT_EQ(Collect(head), c.keys) << c.name;
  }
}

}  // namespace
}  // namespace plotvane_style_metrics_test
