// The form layout's tools dropped through the layer's input: "ADDLINE" between the lines it
// crosses, of the default length where it crosses none, snapped onto a crossed line's end, and
// refused while dragged outside the layout; "ADDTAG" on a vertical line with a library symbol,
// refused on a horizontal line, and adding nothing (and no undo step) for an unknown symbol.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/SymbolHooks.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/RSymb.h"
#include "support/SPointPrint.h"

#include "FormLayoutTestKit.h"

namespace shapes_formlayout_tools_test {
namespace {

using form_layout_test::FormLayoutFixture;
using form_layout_test::Segment;

// Two verticals 3000 apart, a top and a bottom line (ids 1 to 4).
const std::vector<Segment> kBox = {
    {{0, 0}, {0, 3000}},
    {{3000, 0}, {3000, 3000}},
    {{0, 3000}, {3000, 3000}},
    {{0, 0}, {3000, 0}},
};

class FormLayoutToolsTest : public FormLayoutFixture {
 protected:
  void SetUp() override {
    FormLayoutFixture::SetUp();
    // The library knows one symbol: a line of 300 with a shadow line above it.
    SymbolHooks::Get().symbolDrawing = [](const std::wstring& path) -> std::unique_ptr<kDrawing> {
      if (path != L"Tags\\Row") return nullptr;
      auto drawing = std::make_unique<kDrawing>(
          L"Row", kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1));
      kLayer* layer = drawing->AddLayer(std::wstring(L"Symbol"));
      auto line = std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(300, 0), SPoint(0, 0));
      line->SetFlag(kLnWrap::kFlagWord, 0x1, true);
      line->SetProperty(flElement::kPropFormRowType, L"0");
      layer->AddShape(std::move(line), 0);
      auto shadow = std::make_unique<kLnWrap>(SPoint(0, 30), SPoint(300, 30), SPoint(0, 0));
      shadow->SetFlag(kLnWrap::kFlagWord, 0x4, true);
      layer->AddShape(std::move(shadow), 0);
      return drawing;
    };
  }
  void TearDown() override {
    SymbolHooks::Get().symbolDrawing = nullptr;
    FormLayoutFixture::TearDown();
  }
  flLine* LastLine() {
    flLine* last = nullptr;
    for (const auto& member : Layout().Members().Members()) {
      if (auto* line = dynamic_cast<flLine*>(member.get())) {
        if (last == nullptr || line->GetId() > last->GetId()) last = line;
      }
    }
    return last;
  }
  void ExpectLayoutAction(const std::vector<std::uint8_t>& before, std::size_t actions,
                          const wchar_t* label) {
    EXPECT_EQ(Actions(), actions + 1);
    EXPECT_EQ(drawing_->History().Qry_Machine(Actions() - 1)->Qry_Label(), label);
    const auto after = LayoutBytes();
    EXPECT_NE(after, before);
    Undo();
    EXPECT_EQ(LayoutBytes(), before);
    Redo();
    EXPECT_EQ(LayoutBytes(), after);
  }
};

TEST_F(FormLayoutToolsTest, AddLineRunsBetweenTheLinesItCrosses) {
  struct Case {
    const char* name;
    const wchar_t* angle;
    SPoint at;
    SPoint start, end;
  };
  const Case cases[] = {
      {"horizontal between the verticals", L"0", {1500, 1000}, {0, 1000}, {3000, 1000}},
      {"vertical between top and bottom", L"90", {1000, 1500}, {1000, 0}, {1000, 3000}},
      // Within 6 pixels of the verticals' top ends: moved so that the ends meet.
      {"snapped onto the crossed line's end", L"0", {1500, 2996}, {0, 3000}, {3000, 3000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddLayout(kBox);
    const auto before = LayoutBytes();
    const std::size_t actions = Actions();
    Drop(L"ADDLINE", c.angle, c.at);
    flLine* line = LastLine();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetId(), 5);
    EXPECT_EQ(line->Qry_Defined().Qry_StartPoint(), c.start);
    EXPECT_EQ(line->Qry_Defined().Qry_EndPoint(), c.end);
    // The new line is the selected child and takes the layout's width.
    EXPECT_EQ(Layout().Qry_SelectedChild(), line);
    EXPECT_EQ(line->Qry_Width(), kLineWidth);
    ExpectLayoutAction(before, actions, L"#5210");
    rows_->RemoveShape(layoutId_);
  }
}

TEST_F(FormLayoutToolsTest, AddLineCrossingNothingHasTheDefaultLength) {
  // Two verticals: a vertical probe between them crosses nothing.
  AddLayout({kBox[0], kBox[1]});
  std::int32_t length = 0;
  ASSERT_TRUE(scale_.ParseLengthSettingText(L"2 in", length));
  Drop(L"ADDLINE", L"90", SPoint(1500, 1500));
  flLine* line = LastLine();
  ASSERT_EQ(line->GetId(), 3);
  EXPECT_NEAR(line->Qry_Defined().Qry_Length(), length / 2 * 2, 1.0);
  EXPECT_EQ(line->Qry_Defined().Qry_MidPoint().x, 1500);
  EXPECT_NEAR(line->Qry_Defined().Qry_MidPoint().y, 1500, 1.0);
}

TEST_F(FormLayoutToolsTest, AddLineIsRefusedOutsideTheLayoutWhileDragged) {
  AddLayout(kBox);
  const std::unique_ptr<kShape> inside = DragOver(L"ADDLINE", L"0", SPoint(1500, 1000));
  auto* preview = dynamic_cast<kLnWrap*>(inside.get());
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Outline().Qry_StartPoint(), SPoint(0, 1000));
  EXPECT_EQ(preview->Outline().Qry_EndPoint(), SPoint(3000, 1000));
  EXPECT_EQ(DragOver(L"ADDLINE", L"0", SPoint(1500, 90000)), nullptr);
}

TEST_F(FormLayoutToolsTest, AddTagPlacesALibrarySymbolOnAVerticalLine) {
  AddLayout(kBox);
  const auto before = LayoutBytes();
  const std::size_t actions = Actions();
  Drop(L"ADDTAG", L"", SPoint(2, 1000), L"Tags\\Row");
  ASSERT_EQ(Layout().Members().GetCount(), 5u);
  auto* tag = Child<flInline>(5);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->Qry_LineId(), 1);
  EXPECT_NEAR(tag->Qry_Position(), 1000.0 / 3000, 1e-3);
  EXPECT_DOUBLE_EQ(tag->Qry_Length(), 300);
  ASSERT_NE(tag->Qry_Symbol(), nullptr);
  // The symbol lies along the tag's segment; the tag took its properties.
  EXPECT_EQ(tag->Qry_Symbol()->Outline().Qry_StartPoint(), tag->Qry_Segment().Qry_StartPoint());
  EXPECT_EQ(std::wstring(tag->Qry_StoredProperty(flElement::kPropFormRowType)), L"0");
  // A symbol without an affinity gives the pair a load would make of it.
  EXPECT_EQ(std::wstring(tag->Qry_StoredProperty(flElement::kPropFormRowAffinity)), L"0");
  EXPECT_EQ(Layout().Qry_SelectedChild(), tag);
  ExpectLayoutAction(before, actions, L"#5211");
}

TEST_F(FormLayoutToolsTest, AddTagThatPlacesNothingAddsNoUndoStep) {
  struct Case {
    const char* name;
    SPoint at;
    const wchar_t* symbol;
  };
  const Case cases[] = {
      {"on a horizontal line", {1500, 2}, L"Tags\\Row"},
      {"on no line", {1500, 1500}, L"Tags\\Row"},
      {"an unknown symbol", {2, 1000}, L"Tags\\None"},
      {"a symbol path in another case", {2, 1000}, L"tags\\row"},
  };
  AddLayout(kBox);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = LayoutBytes();
    const std::size_t actions = Actions();
    Drop(L"ADDTAG", L"", c.at, c.symbol);
    EXPECT_EQ(LayoutBytes(), before);
    EXPECT_EQ(Actions(), actions);
  }
}

TEST_F(FormLayoutToolsTest, AddTagPreviewMarksTheSpan) {
  AddLayout(kBox);
  EXPECT_EQ(DragOver(L"ADDTAG", L"", SPoint(1500, 1500)), nullptr);
  const std::unique_ptr<kShape> feedback = DragOver(L"ADDTAG", L"", SPoint(1, 1000));
  auto* marks = dynamic_cast<kRSymb*>(feedback.get());
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(marks->Members().GetCount(), 2u);
}

}  // namespace
}  // namespace shapes_formlayout_tools_test
