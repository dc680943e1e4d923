// Evidence links in shape filling: a photo placed with its click link, a custom image fitted
// into the template shape's box and sent to the back, a custom image without size, a failed
// insertion, and a link naming nothing under the master delete rule.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fw/core/Text.h"

#include "support/TempTree.h"
#include "vexslide/builder/ShapeFill.h"
#include "vexslide/ooxml/ActionSetting.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/SlideHelpers.h"
#include "vexslide/support/DotPicture.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TemplateBuilder.h"

namespace vexslide_builder_evidence_link_test {
namespace {

using Box = std::array<float, 4>;  // left, top, width, height

// The store splits and joins with this delimiter, and the expected return link is built with the
// same one.
const std::wstring kD = L"\u00b6";

// Update hands shape_ to the code under test, which changes it: afterwards it points to the placed
// picture, or is null when the template shape was deleted without a replacement.
class EvidenceLinkTest : public ::testing::Test {
 protected:
  EvidenceLinkTest() {
    builder_.AddSlide();
    // The second slide is there to show that a delete mark stays on the slide of the shape.
    builder_.AddSlide();
    slide_ = &builder_.Slide(1);
    store_.SetDelimiter(kD);
    dot_ = test::WriteDotPicture(temp_);
  }

  // This box of 200 x 40 at 36, 36 is what all expected placements are computed from.
  void AddShape(const wchar_t* masterDelete = nullptr) {
    shape_ = &slide_->Shapes().AddShape(1, 36, 36, 200, 40);
    shape_->SetName(L"Evidence");
    if (masterDelete != nullptr) shape_->Tags().Add(L"MasterDelete", masterDelete);
  }
  void AddCustomImage(const std::wstring& id, const std::wstring& width, const std::wstring& height,
                      const std::wstring& path) {
    store_.SetCustomImageID(id);
    store_.SetCustomImageWidth(width);
    store_.SetCustomImageHeight(height);
    store_.SetCustomImagePath(path);
    store_.SetCustomImageGuid(L"C-" + id);
    ASSERT_TRUE(store_.SaveCustomImageItem());
  }
  void AddPhoto(const std::wstring& id, const std::wstring& guid) {
    store_.SetPhotoItemID(id);
    store_.SetPhotoItemWidth(L"40");
    store_.SetPhotoItemHeight(L"30");
    store_.SetPhotoItemPath(dot_);
    store_.SetPhotoItemGuid(guid);
    store_.SetPhotoItemCount(0);
    ASSERT_TRUE(store_.SavePhotoItem());
  }
  bool Update(const std::wstring& key) {
    // The current item is set directly, without saving it. The fifth field is the number of links,
    // and the link keys follow it.
    store_.CurrentFormItem() = {L"1", L"Evidence", L"", L"fiEvidLink", L"1", key};
    return vex::UpdateShape(store_, log_, builder_.Deck(), slide_, shape_);
  }
  static Box BoxOf(const vex::Shape& shape) {
    return {shape.Left(), shape.Top(), shape.Width(), shape.Height()};
  }

  test::TempTree temp_;
  test::TemplateBuilder builder_;
  test::RecordingLog log_;
  vex::FormItemInfoCls store_;
  vex::Slide* slide_ = nullptr;
  vex::Shape* shape_ = nullptr;
  std::wstring dot_;
};

TEST_F(EvidenceLinkTest, APhotoIsPlacedWithItsLink) {
  AddPhoto(L"Scene-A", L"{photo-guid}");
  // A custom image of the same key is not looked at.
  AddCustomImage(L"Scene-A", L"10", L"10", dot_);
  AddShape();
  // The key differs from the saved id in case only, and still finds the photo.
  EXPECT_TRUE(Update(L"scene-a"));
  ASSERT_NE(shape_, nullptr);
  EXPECT_EQ(slide_->Shapes().Find(L"Evidence"), nullptr);
  // 40 x 30 fitted into 36, 36, 200, 40: width round(53.3), left round(109.5).
  EXPECT_EQ(BoxOf(*shape_), (Box{110, 36, 53, 40}));
  EXPECT_EQ(shape_->ActionSettings(1).Action(), vex::ActionSetting::kActionHyperlink);
  EXPECT_EQ(shape_->ActionSettings(1).Hyperlink().SubAddress(), L"{photo-guid}");
  const std::wstring slideName = L"LinkSlide" + std::to_wstring(slide_->SlideID());
  EXPECT_EQ(slide_->Name(), slideName);
  EXPECT_EQ(vex::GetSlideTag(*slide_, L"SlideName", L""), L"Form");
  // The list starts with an empty entry, so the first real link is the second element.
  EXPECT_EQ(store_.ReturnLinks(),
            (std::vector<std::wstring>{L"", L"1" + kD + slideName + kD + shape_->Name() + kD}));
}

TEST_F(EvidenceLinkTest, CustomImagesAreFittedIntoTheBox) {
  struct Case {
    const char* name;
    const wchar_t* width;
    const wchar_t* height;
    bool exists;
    bool result;
    Box placed;
  };
  // The smaller of the two scales counts. 400 x 100 could grow to 0.5 by width but only 0.4 by
  // height, giving 160 x 40 with left 36 + (200 - 160) / 2 = 56. 100 x 400 is scaled by 0.1 to 10
  // x 40, with left 36 + 95 = 131.
  const std::vector<Case> cases = {
      {"wide image", L"400", L"100", true, true, {56, 36, 160, 40}},
      {"tall image", L"100", L"400", true, true, {131, 36, 10, 40}},
      {"no width", L"0", L"100", true, false, {}},
      {"no height", L"100", L"-1", true, false, {}},
      {"missing file", L"400", L"100", false, false, {}},
  };
  for (const Case& c : cases) {
    log_.lines.clear();
    // The case name doubles as the image id, so each case finds its own image in the store they
    // share.
    const std::wstring id = fw::Utf8ToWide(c.name);
    AddCustomImage(id, c.width, c.height, c.exists ? dot_ : temp_.Path("absent.png"));
    AddShape();
    // The count includes the template shape. A placed picture takes its place and keeps the count,
    // while a failure leaves one shape less.
    const int shapes = slide_->Shapes().Count();
    EXPECT_EQ(Update(id), c.result) << c.name;
    EXPECT_EQ(slide_->Shapes().Find(L"Evidence"), nullptr) << c.name;
    if (c.result) {
      ASSERT_NE(shape_, nullptr) << c.name;
      EXPECT_EQ(shape_->Type(), vex::kShapePicture) << c.name;
      EXPECT_EQ(BoxOf(*shape_), c.placed) << c.name;
      // The first position in the collection is the back of the slide.
      EXPECT_EQ(&slide_->Shapes().Item(1), shape_) << c.name;
      EXPECT_EQ(slide_->Shapes().Count(), shapes) << c.name;
      // The slide is shared by the cases, so the picture is removed before the next one.
      shape_->Delete();
    } else {
      EXPECT_EQ(shape_, nullptr) << c.name;
      EXPECT_EQ(slide_->Shapes().Count(), shapes - 1) << c.name;
    }
    // Only the failed insertion is logged; an image without a usable size is turned down silently.
    const std::size_t failures = c.exists ? 0 : 1;
    ASSERT_EQ(log_.lines.size(), failures) << c.name << "\n" << log_.Text();
    if (failures > 0) {
      EXPECT_EQ(log_.lines[0].rfind(L"FormItemInfoCls::UpdateShape - 1001 (vexslide) ", 0), 0u)
          << log_.Text();
    }
  }
  // Just the empty first entry is left: custom images, unlike photos, add no return link.
  EXPECT_EQ(store_.ReturnLinks().size(), 1u);
}

TEST_F(EvidenceLinkTest, ALinkNamingNothingTakesTheShapeUnderTheMasterDeleteRule) {
  struct Case {
    const wchar_t* masterDelete;  // null: no tag
    const wchar_t* mark;
  };
  AddPhoto(L"Scene-A", L"{photo-guid}");
  for (const Case& c : {Case{L"TRUE", L"True"}, Case{L"false", L""}, Case{nullptr, L""}}) {
    // The slide is reused, so the mark set by the "TRUE" case would otherwise still be there in
    // the cases expecting none.
    slide_->Tags().Delete(L"Delete");
    AddShape(c.masterDelete);
    // The store holds a photo, but under another key, so the lookup fails on the key and not on an
    // empty store.
    EXPECT_FALSE(Update(L"Scene-B")) << c.mark;
    EXPECT_EQ(shape_, nullptr);
    EXPECT_EQ(slide_->Shapes().Find(L"Evidence"), nullptr);
    EXPECT_EQ(vex::GetSlideTag(*slide_, L"Delete", L""), c.mark);
    EXPECT_EQ(vex::GetSlideTag(builder_.Slide(2), L"Delete", L""), L"");
  }
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

}  // namespace
}  // namespace vexslide_builder_evidence_link_test
