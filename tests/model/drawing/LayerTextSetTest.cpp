// The text set of a layer's named member: the first member whose name matches exactly, a text
// style made for a member without one (the whole face name of the shapes' font setting, else the
// drawing's effective font), and the results with their hidden location and messages.
#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>

#include "foundation/Result.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Text.h"
#include "model/style/StyleText.h"
#include "settings/SettingKeysFonts.h"

#include "../cmd/EditorFixture.h"

namespace model_drawing_layer_text_set_test {
namespace {

class LayerTextSetTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      switch (id) {
        case 5219:
          return L"Text style is not defined for Item %1 in layer %2";
        case 5220:
          return L"Item %1 is not found in layer %2";
        default:
          return std::nullopt;
      }
    });
    Shape(a_)->SetProperty(kShape::kPropName, L"title");
    Shape(b_)->SetProperty(kShape::kPropName, L"Title");
    Shape(c_)->SetProperty(kShape::kPropName, L"Title");
  }

  // The member's text; null without a text style.
  const std::wstring* TextOf(std::int32_t id) {
    const ksText* node = Shape(id)->GetStyle().Qry_Text();
    return node != nullptr ? &node->TheText : nullptr;
  }
};

TEST_F(LayerTextSetTest, TheFirstMemberWithExactlyTheNameGetsTheText) {
  struct Case {
    const char* name;
    const wchar_t* item;
    int code;
    const wchar_t* changed;  // the member given the text ("A", "B" or "C"); empty: none
    const wchar_t* message;  // the visible entry; null for success
  };
  const Case cases[] = {
      {"case counts", L"Title", 1, L"B", nullptr},
      {"the other case", L"title", 1, L"A", nullptr},
      {"no such name", L"TITLE", 0, L"", L"Item TITLE is not found in layer Symbols"},
      {"empty name", L"", 0, L"", L"Item  is not found in layer Symbols"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::int32_t id : {a_, b_, c_}) Shape(id)->GetStyle().RemoveText();

    const kResult result = layer_->Exec_TextSet(drawing_, c.item, L"Report 7");
    EXPECT_EQ(result.Code(), c.code);
    for (std::int32_t id : {a_, b_, c_}) {
      const bool changed = Shape(id)->text == c.changed;
      const std::wstring* text = TextOf(id);
      EXPECT_EQ(text != nullptr && *text == L"Report 7", changed)
          << fw::WideToUtf8(Shape(id)->text);
    }
    if (c.message == nullptr) {
      // Success: one hidden entry, empty.
      ASSERT_EQ(result.Entries().size(), 1u);
      EXPECT_FALSE(result.Entries()[0].visible);
      EXPECT_EQ(result.Entries()[0].text, L"");
    } else {
      ASSERT_EQ(result.Entries().size(), 2u);
      EXPECT_FALSE(result.Entries()[0].visible);
      EXPECT_TRUE(result.Entries()[0].text.starts_with(L"[Layers : kLayer::Exec_TextSet : "));
      EXPECT_TRUE(result.Entries()[1].visible);
      EXPECT_EQ(result.Entries()[1].text, c.message);
    }
  }
  // The text set goes past the history.
  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);
}

TEST_F(LayerTextSetTest, AMemberWithoutATextStyleGetsTheShapesWholeFaceName) {
  ASSERT_TRUE(setting::kTypeFaceShapes.Set(L"Courier New"));
  // No level on the way sets a font.
  drawing_.GetStyle().RemoveText();
  layer_->GetStyle().RemoveText();
  ASSERT_EQ(TextOf(b_), nullptr);
  EXPECT_EQ(layer_->Exec_TextSet(drawing_, L"Title", L"x").Code(), 1);
  const ksText* node = Shape(b_)->GetStyle().Qry_Text();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(std::wstring(node->Font.faceName), L"Courier New");
  EXPECT_EQ(node->Font.height, -240);
  EXPECT_EQ(node->Font.charSet, 1);
  EXPECT_EQ(node->AlignHorz, 1);
  EXPECT_EQ(node->AlignVert, 1);
  EXPECT_EQ(node->TheText, L"x");
  ASSERT_TRUE(setting::kTypeFaceShapes.Set(L"Arial"));
}

TEST_F(LayerTextSetTest, TheDrawingsEffectiveFontAndAlignmentsGoFirst) {
  fw::LogFont font;
  font.height = 300;
  font.weight = 700;
  SetLogFontFaceName(font, L"Times New Roman");
  ksText* drawingText = drawing_.GetStyle().GetOrAddText(font, 0, 0);
  drawingText->SetFont(font);
  drawingText->SetAlignHorz(2);

  EXPECT_EQ(layer_->Exec_TextSet(drawing_, L"Title", L"x").Code(), 1);
  const ksText* node = Shape(b_)->GetStyle().Qry_Text();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Font, font);
  EXPECT_EQ(node->AlignHorz, 2);
  // The vertical alignment is not set on the way: 1.
  EXPECT_EQ(node->AlignVert, 1);
}

TEST_F(LayerTextSetTest, AnExistingTextStyleKeepsItsFontAndTakesTheText) {
  fw::LogFont font;
  font.height = 120;
  SetLogFontFaceName(font, L"Verdana");
  ksText* own = Shape(a_)->GetStyle().GetOrAddText(font, 2, 2);
  own->SetText(L"old");
  EXPECT_EQ(layer_->Exec_TextSet(drawing_, L"title", L"new").Code(), 1);
  EXPECT_EQ(Shape(a_)->GetStyle().Qry_Text(), own);
  EXPECT_EQ(own->TheText, L"new");
  EXPECT_EQ(own->Font, font);
  EXPECT_EQ(own->AlignHorz, 2);
}

}  // namespace
}  // namespace model_drawing_layer_text_set_test
