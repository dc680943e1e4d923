// Drawing of text boxes: the one-line height, the overflow notes of auto-grow boxes in the entry
// window and in print output (a reviewed golden image), and the cut of a text at a height.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "forms/items/fiText.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/style/StyleText.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace forms_items_text_draw_test {
namespace {

namespace fs = std::filesystem;

// Draws fiText boxes into a 640 by 240 white image in memory and checks the result in two ways: by
// the bounds a box has after drawing, and by comparing the pixels with a stored picture. The
// fixture joins the image, the device and the SDC and sets a y axis that points up. Box makes
// items that belong to no layer, and each test passes the shared SDC to Rira or SplitAtHeight and
// then reads the box back.
constexpr int kWidth = 640;
constexpr int kHeight = 240;

// The braces zero every field that is not set here, so the font differs between calls only in its
// height.
fw::LogFont Arial(int height) {
  fw::LogFont font{};
  font.height = height;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

// The rectangle is given by its centre: centre (160, 140) with 280 by 120 covers x 20 to 300 and y
// 80 to 200.
std::unique_ptr<fiText> Box(const SPoint& centre, std::int32_t width, std::int32_t height,
                            const std::wstring& text, int fontHeight) {
  auto item = std::make_unique<fiText>(kRect(centre, width, height, 0.0), L"Narrative");
  item->GetStyle().SetLineColorRgb(0x808080, 0);
  item->GetStyle().SetNoFill();
  // The font is set again on the returned node, so the node has this height whether it was just
  // added or already there.
  ksText* node =
      item->GetStyle().GetOrAddText(Arial(fontHeight), ksText::kAlignLeft, ksText::kAlignTop);
  node->SetFont(Arial(fontHeight));
  node->SetText(text);
  return item;
}

class TextDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::RegisterRuntimeClass(fiText::StaticClass());
    image_ = std::make_unique<fw::ImageBuffer>(kWidth, kHeight);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    device_->FillSolidRect(fw::Rect{0, 0, kWidth, kHeight}, 0xFFFFFF);
    sdc_ =
        std::make_unique<SDC>(*device_, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 16), 1);
    // One logical unit is one pixel and y points up: device y is 240 minus logical y, so a box
    // centred at y 140 is centred on pixel row 100. SaveMapping comes after these calls because it
    // has to see the finished mapping.
    device_->SetMapMode(fw::kMmAnisotropic);
    device_->SetWindowExt(1, 1);
    device_->SetViewportExt(1, -1);
    device_->SetViewportOrg(0, kHeight);
    sdc_->SaveMapping();
    device_->SetBkMode(fw::kTransparent);
  }
  // The string provider is static, so one left set would also answer in the tests that follow.
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  test::TempTree tree_;
  // Members are destroyed in reverse order: the SDC goes before the device it was built on, and
  // the device before its image.
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
};

// A font height of 50 needs 50 + 10 = 60 units, more than the 20 the box has. Only the box without
// the multiline flag grows to that; the multiline one keeps its height.
TEST_F(TextDraw, AOneLineBoxGrowsToOneTextLineOnce) {
  auto single = Box(SPoint(100, 100), 200, 20, L"x", 50);
  auto multi = Box(SPoint(400, 100), 200, 20, L"x", 50);
  multi->SetFlag(formItem::kItemFlagWord, formItem::kTextMultiline, true);
  // The bounds hold the line weight on both sides.
  const LRect before = single->Qry_BoundRect();
  // The weight is worked out from the undrawn box instead of being fixed: bounds 22 high around a
  // 20 high box would give 1.
  const std::int32_t weight = (before.top - before.bottom - 20) / 2;
  single->Rira(*sdc_);
  multi->Rira(*sdc_);
  // One line is the height and a fifth of it; the top stays.
  EXPECT_EQ(single->Qry_BoundRect().top, before.top);
  EXPECT_EQ(single->Qry_BoundRect().top - single->Qry_BoundRect().bottom, 60 + 2 * weight);
  EXPECT_EQ(multi->Qry_BoundRect().top - multi->Qry_BoundRect().bottom, 20 + 2 * weight);
  // A box already higher than one line is not shrunk to it: 100 stays 100.
  auto tall = Box(SPoint(100, 100), 200, 100, L"x", 50);
  tall->Rira(*sdc_);
  EXPECT_EQ(tall->Qry_BoundRect().top - tall->Qry_BoundRect().bottom, 100 + 2 * weight);
}

TEST_F(TextDraw, SplitAtHeightKeepsWhatFits) {
  const std::wstring words = L"one two three four five six seven eight nine ten eleven twelve";
  auto cut = Box(SPoint(200, 120), 120, 200, words, 20);
  std::wstring overflow;
  // The result 1 means that text was left over; it goes to overflow and the item keeps the shorter
  // part.
  EXPECT_EQ(cut->SplitAtHeight(*sdc_, 50, overflow), 1);
  EXPECT_FALSE(overflow.empty());
  EXPECT_LT(cut->Qry_Text().size(), words.size());
  // The Figure's bounds are exactly the cut height, with no line weight added.
  const LRect cutBounds = cut->Figure()->Qry_BoundRect();
  EXPECT_EQ(cutBounds.top - cutBounds.bottom, 50);
  auto fits = Box(SPoint(200, 120), 400, 200, L"short", 20);
  // overflow still holds the rest from the first call, so finding it empty shows that a fitting
  // text clears it. The box also ends up lower than the limit of 150, though it was made 200 high.
  EXPECT_EQ(fits->SplitAtHeight(*sdc_, 150, overflow), 0);
  EXPECT_TRUE(overflow.empty());
  EXPECT_EQ(fits->Qry_Text(), L"short");
  EXPECT_LT(fits->Qry_BoundRect().top - fits->Qry_BoundRect().bottom, 150);
}

TEST_F(TextDraw, OverflowNotesMatchTheReviewedGolden) {
  // Fixed wording for the two notes keeps the picture independent of the program's string
  // resources.
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    if (id == fiText::kStrMoreToView) return L"(more... click to view or edit full text)";
    if (id == fiText::kStrContinued) return L"(continued on next page)";
    return std::nullopt;
  });
  const std::wstring words =
      L"The vehicle left the road at the bend, crossed the verge and came to rest against the "
      L"fence of the yard beyond it, facing the way it had come.";
  auto entry = Box(SPoint(160, 140), 280, 120, words + L" " + words, 18);
  entry->SetFlag(formItem::kItemFlagWord, formItem::kRowTextAuto | formItem::kTextMultiline, true);
  // formDisplay selects the entry window for this box only; it is back at 0 before the printed one
  // is drawn.
  sdc_->formDisplay = 1;
  entry->Rira(*sdc_);
  sdc_->formDisplay = 0;
  auto printed = Box(SPoint(480, 140), 280, 120, words, 18);
  printed->SetFlag(formItem::kItemFlagWord, formItem::kRowTextAuto | formItem::kTextMultiline,
                   true);
  // The lines and the overflow state are given directly, as a layout that ran out of room would
  // leave them. The state is added with OR so that the other state bits stay.
  printed->lines = {L"The vehicle left the road at the", L"bend, crossed the verge and"};
  printed->SetStateFlags(printed->GetStateFlags() | fiText::kStateOverflowed);
  device_->SetPrinting(true);
  printed->Rira(*sdc_);
  device_->SetPrinting(false);
  // Pending drawing has to reach the image before its pixels are compared.
  device_->Flush();
  // The path is joined from adjacent string literals, so PYR_SOURCE_TREE must itself be a string
  // literal.
  const fs::path golden =
      fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "textoverflow.png";
  // The last argument is 153600 / 500 = 307 in integer division, about 0.2 percent of the pixels.
  // The second path lies in the temporary tree, away from the stored picture.
  EXPECT_TRUE(test::ImageMatchesGolden(*image_, golden, tree_.Root() / "textoverflow.png",
                                       kWidth * kHeight / 500));
}

}  // namespace
}  // namespace forms_items_text_draw_test
