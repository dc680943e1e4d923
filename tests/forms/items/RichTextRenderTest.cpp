// The rich-text box's rendering and value: its text and note rectangles by margin and piece, the
// picture with the first character that did not fit, the picture kept for an equal text and
// rectangle, cleared by SETTEXT as one undoable step, and the value as RTF or plain text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forms/FormItemFixture.h"
#include "forms/items/fiRichText.h"
#include "fw/draw/Recording.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EventShapeAttrib.h"

namespace forms_items_rich_text_render_test {
namespace {

using test::FormItemTest;

class RichTextRender : public FormItemTest {
 protected:
  void SetUp() override {
    FormItemTest::SetUp();
    fw::RegisterRuntimeClass(fiRichText::StaticClass());
  }
  // A box of 3 x 2 inches (1000 model units to the inch).
  fiRichText* Box(const std::wstring& text) {
    fiRichText* item = Add<fiRichText>(L"Narrative", kRect(SPoint{0, 0}, 3000, 2000, 0.0));
    item->SetItemText(text);
    return item;
  }
  static std::wstring LongText(int paragraphs) {
    std::wstring rtf = L"{\\rtf1\\fs24 ";
    for (int i = 0; i < paragraphs; ++i) rtf += L"Paragraph " + std::to_wstring(i) + L"\\par ";
    return rtf + L"}";
  }
};

TEST_F(RichTextRender, TextAndNoteRectangles) {
  fiRichText* item = Box(L"x");
  const LRect bound = item->Qry_BoundRect();
  struct Case {
    const wchar_t* margin;
    int points;
  };
  const Case cases[] = {{L"", 4}, {L"2", 4}, {L"text", 4}, {L"4", 4}, {L"10", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.margin));
    item->SetProperty(fiRichText::kPropRichMarginPts, c.margin);
    LRect text;
    LRect note;
    item->GetTextRect(scale_, text, note);
    const std::int32_t inset = scale_.LuToRealRounded(c.points * 20);
    EXPECT_EQ(text.left, bound.left + inset);
    EXPECT_EQ(text.right, bound.right - inset);
    EXPECT_EQ(text.top, bound.top - inset);
    EXPECT_EQ(note.bottom, bound.bottom + inset);
    EXPECT_EQ(note.top, text.bottom);
    EXPECT_EQ(note.top - note.bottom, scale_.LuToRealRounded(240));
  }
  // A full-height piece keeps no strip at its bottom.
  item->SetStateFlags(item->GetStateFlags() | fiRichText::kStateFullHeight);
  LRect text;
  LRect note;
  item->GetTextRect(scale_, text, note);
  EXPECT_EQ(text.bottom, bound.bottom);
  EXPECT_EQ(note.top - note.bottom, scale_.LuToRealRounded(240));
}

TEST_F(RichTextRender, PictureReportsOverflowAndIsReusedForEqualTextAndRectangle) {
  fiRichText* item = Box(LongText(60));
  std::wstring text;
  const int next = item->RenderToMetafile(scale_, 96, text, 0, false);
  EXPECT_EQ(text, item->Qry_Text());
  ASSERT_NE(item->Picture(), nullptr);
  EXPECT_GT(next, 0);
  EXPECT_EQ(item->NextIndex(), next);
  EXPECT_EQ(item->StartIndex(), 0);
  const std::wstring plain = item->GetPlainText();
  EXPECT_EQ(plain[static_cast<std::size_t>(next) - 1], L'\n');

  // The same text and rectangle: the picture is kept, whatever the start.
  const fw::Recording* first = item->Picture();
  EXPECT_EQ(item->RenderToMetafile(scale_, 96, text, 5, false), next);
  EXPECT_EQ(item->Picture(), first);
  EXPECT_EQ(item->StartIndex(), 0);
  // Forced, or from where the first piece ended: a new picture; the rest fits two pieces more.
  const int after = item->RenderToMetafile(scale_, 96, text, next, true);
  EXPECT_EQ(item->StartIndex(), next);
  EXPECT_TRUE(after == -1 || after > next);

  fiRichText* shortBox = Box(L"{\\rtf1 short}");
  EXPECT_EQ(shortBox->RenderToMetafile(scale_, 96, text, 0, false), -1);
  EXPECT_NE(shortBox->Picture(), nullptr);
  fiRichText* empty = Box(L"");
  EXPECT_EQ(empty->RenderToMetafile(scale_, 96, text, 0, false), -1);
  EXPECT_EQ(empty->Picture(), nullptr);

  // A copy starts without a picture.
  const std::unique_ptr<kShape> copy = item->Clone(nullptr);
  EXPECT_EQ(static_cast<fiRichText&>(*copy).Picture(), nullptr);
}

TEST_F(RichTextRender, SetTextClearsThePictureInOneUndoableStep) {
  fiRichText* item = Box(L"{\\rtf1 before}");
  std::wstring text;
  item->RenderToMetafile(scale_, 96, text, 0, false);
  ASSERT_NE(item->Picture(), nullptr);
  auto machine = Machine(*item);
  event_shapeAttrib event(&context_, L"SETTEXT", L"", L"{\\rtf1 after}", L"", 0, 0, nullptr);
  item->Exec_shapeAttrib(event, *machine);
  EXPECT_EQ(item->Picture(), nullptr);
  EXPECT_EQ(item->NextIndex(), -1);
  EXPECT_EQ(item->GetPlainText(), L"after");
  EXPECT_EQ(machine->Commands().size(), 1u);
}

TEST_F(RichTextRender, ValueIsRtfOrPlainTextByRichFormatXml) {
  const std::wstring rtf = L"{\\rtf1 \\u913?\\u952?\\u942?\\u957?\\u945? {\\b bold}}";
  fiRichText* item = Box(rtf);
  struct Case {
    const wchar_t* format;
    std::wstring value;
  };
  const Case cases[] = {{L"1", rtf},
                        {L"", L"\u0391\u03B8\u03AE\u03BD\u03B1 bold"},
                        {L"0", L"\u0391\u03B8\u03AE\u03BD\u03B1 bold"}};
  for (const Case& c : cases) {
    item->SetProperty(fiRichText::kPropRichFormatXml, c.format);
    EXPECT_EQ(item->GetValue(nullptr), c.value);
  }
}

}  // namespace
}  // namespace forms_items_rich_text_render_test
