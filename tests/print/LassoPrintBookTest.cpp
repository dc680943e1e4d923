// The print of a lasso's area: a scene with a box inside the lasso and one outside it composed
// into the lasso's book, whose copy of the scene shows the lasso's rectangle only.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <memory>
#include <string>

#include "PrintBookFixture.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/CfRect.h"
#include "model/shape/Lasso.h"

namespace print_lasso_print_book_test {
namespace {

constexpr std::uint16_t kPropViewRect = 1007;

class LassoPrintBook : public test::PrintBookTest {
 protected:
  void SetUp() override {
    PrintBookTest::SetUp();
    std::unique_ptr<kDrawing> form = NewForm(L"Lasso Print");
    AddView(*form, L"View", kRect(SPoint(4250, -4000), 7000, 6000, 0.0), L"");
    AddFormsetForm(std::move(form));
    scene_ = AddDiagram(L"Scene");
    kLayer* layer = scene_->FindLayerByName(L"Drawing");
    // A second box far to the right, outside the lasso.
    AddBox(*scene_, L"Drawing", SPoint(8000, 0), 2000, 1000);
    auto lasso =
        std::make_unique<kLasso>(std::make_unique<cfRect>(LRect{-1500, 1000, 1500, -1000}));
    lasso->SetFlag(1, kShape::kFlagSuppressPrint, true);
    lassoId_ = layer->AddShape(std::move(lasso), 0);
    context_.lassoSceneId = scene_->Qry_Id();
    context_.lassoShapeId = lassoId_;
  }

  kDrawing* scene_ = nullptr;
  std::int32_t lassoId_ = 0;
};

// The scene's copy in the book is clipped to the lasso's rectangle.
TEST_F(LassoPrintBook, TheBookShowsTheLassosAreaOfTheScene) {
  ASSERT_EQ(Compose(), 1);
  kWrkBk& book = *context_.printBook;
  const kDrawing* copy = book.FindSceneByName(L"Scene");
  ASSERT_NE(copy, nullptr);
  kShape* lasso = nullptr;
  ASSERT_TRUE(scene_->FindLayerByName(L"Drawing")->Manager().Lookup(lassoId_, lasso));
  const LRect area = lasso->Qry_BoundRect();
  const LRect extent = scene_->Qry_BoundRect();
  const std::wstring expected = std::to_wstring(std::max(area.left, extent.left)) + L"," +
                                std::to_wstring(std::min(area.top, extent.top)) + L"," +
                                std::to_wstring(std::min(area.right, extent.right)) + L"," +
                                std::to_wstring(std::max(area.bottom, extent.bottom));
  EXPECT_EQ(copy->Qry_Property(kPropViewRect), expected);
}

}  // namespace
}  // namespace print_lasso_print_book_test
