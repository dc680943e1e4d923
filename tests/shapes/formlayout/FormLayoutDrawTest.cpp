// Form layouts drawn: the network of lines broken around their tags with the tags' symbols and
// labels (one tag left out of the Dravelin XML, its label underlined), and a selected line with
// its end handles while its end is dragged onto another line with the snap marker showing.
// Both pictures match reviewed goldens (PYR_WRITE_GOLDEN=1 writes them).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fw/draw/DrawConstants.h"
#include "model/SymbolHooks.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnWrap.h"
#include "support/GoldenImage.h"
#include "TestTreePaths.h"

#include "FormLayoutTestKit.h"

namespace shapes_formlayout_draw_test {
namespace {

namespace fs = std::filesystem;
using form_layout_test::FormLayoutFixture;

fs::path GoldenPath(const char* name) {
  return fs::path(PYR_SOURCE_TREE "/tests") / "shapes" / "formlayout" / "golden" / name;
}

// The library's tag symbol: a path of 60 with shadow lines 8 to either side.
std::unique_ptr<kDrawing> TagSymbol(const std::wstring& path) {
  if (path != L"Tags\\Row") return nullptr;
  auto drawing =
      std::make_unique<kDrawing>(L"Row", kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1));
  kLayer* layer = drawing->AddLayer(std::wstring(L"Symbol"));
  const auto add = [&](std::int32_t y, std::uint32_t bits) {
    auto line = std::make_unique<kLnWrap>(SPoint(0, y), SPoint(60, y), SPoint(0, 0));
    line->SetFlag(kLnWrap::kFlagWord, bits, true);
    line->GetStyle().SetLineWeight(2);
    layer->AddShape(std::move(line), 0);
  };
  add(0, 0x1);
  add(8, 0x4);
  add(-8, 0x4);
  return drawing;
}

class FormLayoutDrawTest : public FormLayoutFixture {
 protected:
  void SetUp() override {
    FormLayoutFixture::SetUp();
    SymbolHooks::Get().symbolDrawing = &TagSymbol;
    dc_->Dc()->SetBkMode(fw::kTransparent);
  }
  void TearDown() override {
    SymbolHooks::Get().symbolDrawing = nullptr;
    FormLayoutFixture::TearDown();
  }
  // A form frame 300 by 300 from (50, 50) with a middle line and a row line, 3 wide, in black.
  void AddFrame() {
    AddLayout({{{80, 50}, {80, 350}},
               {{350, 50}, {350, 350}},
               {{50, 350}, {350, 350}},
               {{80, 200}, {350, 200}},
               {{50, 50}, {350, 50}},
               {{80, 120}, {350, 120}}});
    Layout().GetStyle().SetLineWeight(3);
    Layout().GetStyle().SetLineColorRgb(0x000000, 0);
    Layout().Recalc();
  }
  // A tag dropped on the left line at the height, named, with a label node.
  flInline& TagAt(std::int32_t y, const wchar_t* name) {
    Drop(L"ADDTAG", L"", SPoint(80, y), L"Tags\\Row");
    auto* tag = dynamic_cast<flInline*>(Layout().Qry_SelectedChild());
    EXPECT_NE(tag, nullptr);
    tag->SetProperty(flElement::kPropName, name);
    ksText text;
    text.TextColor = viColor(0x000000, 0);
    tag->GetStyle().AddTextCopy(text);
    return *tag;
  }
  void Clear() {
    for (int y = 0; y < imageSize_; ++y)
      for (int x = 0; x < imageSize_; ++x) image_->SetPixel(x, y, 0xFFFFFFFFu);
  }
  test::TempTree out_;
};

TEST_F(FormLayoutDrawTest, LinesBreakAroundTagsAndAnExcludedTagIsUnderlined) {
  AddFrame();
  TagAt(275, L"PERSON");
  TagAt(160, L"VEHICLE").SetFlag(kShape::kFlagWordMain, flInline::kFlagIgnoreInXml, true);
  TagAt(85, L"ITEM");
  Clear();
  Layout().Rira(*dc_);
  device_->Flush();
  EXPECT_TRUE(test::ImageMatchesGolden(*image_, GoldenPath("layout-tags.png"),
                                       out_.Root() / "layout-tags.png",
                                       imageSize_ * imageSize_ / 500));
}

TEST_F(FormLayoutDrawTest, ASelectedLineShowsItsHandlesAndTheSnapMarker) {
  AddFrame();
  Select(6);
  // The row line's right end dragged to within a few pixels of the right line's top part.
  Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, SPoint(350, 120), SPoint(350, 120));
  context_.feedback.reset();
  Mouse(event_mouse::kMove, key_flags::kLeftButton, SPoint(344, 150), SPoint(350, 120));
  ASSERT_NE(context_.feedback, nullptr);
  Clear();
  Layout().Rira(*dc_);
  context_.feedback->Rira(*dc_);
  // The handles of the line as it is now, drawn in device units.
  Layout().FreeHandles();
  Layout().EnsureHandles(*dc_);
  dc_->ResetMapping();
  Layout().RiraHandles(*dc_);
  dc_->RestoreMapping();
  device_->Flush();
  EXPECT_TRUE(test::ImageMatchesGolden(*image_, GoldenPath("layout-selected-line.png"),
                                       out_.Root() / "layout-selected-line.png",
                                       imageSize_ * imageSize_ / 500));
  Mouse(event_mouse::kLeftUp, 0, SPoint(344, 150), SPoint(350, 120));
}

}  // namespace
}  // namespace shapes_formlayout_draw_test
