// The crop tool's result on a picture layer: the picture cropped in place as one undoable
// action, onto the clipboard or into a new attachment; the cases where the layer does nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/ISImageEx.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/figure/CfRect.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"
#include "shapes/support/PictureFiles.h"

#include "../../model/cmd/EditorFixture.h"

namespace shapes_picture_image_crop_test {
namespace {

// A 20 x 10 picture whose every pixel differs from its neighbours.
std::vector<std::uint8_t> PictureBytes() {
  CISImageEx image;
  EXPECT_EQ(image.Allocate(20, 10, 24), 0u);
  for (std::uint32_t y = 0; y < 10; ++y) {
    std::uint8_t* row = image.GetBits() + std::size_t{image.GetRowStride()} * y;
    for (std::uint32_t x = 0; x < 60; ++x) row[x] = static_cast<std::uint8_t>(40 * x + 7 * y);
  }
  return test::Encoded(image, CISImageEx::kKindPng);
}

// The size of a picture's bytes once decoded.
std::pair<std::uint32_t, std::uint32_t> DecodedSize(const kImage& picture) {
  CISImageEx image;
  const std::vector<std::uint8_t> bytes(picture.MemFile().Data().begin(),
                                        picture.MemFile().Data().end());
  EXPECT_EQ(image.LoadFromBytes(bytes, CISImageEx::kKindPng), 0u);
  return {image.GetWidth(), image.GetHeight()};
}

// The fixture's layer named "Image" with a picture of 200 x 100 units (10 units a pixel) whose
// frame runs from (0, 0) to (200, -100); a document in the drawing context.
class ImageCropTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterShapeClasses();
    layer_->SetName(L"Image");
    auto picture = std::make_unique<kImage>(PictureBytes(), kRect(SPoint(100, -50), 200, 100, 0.0));
    picture_ = layer_->AddShape(std::move(picture), 0);
    dc_->document = &document_;
  }
  void TearDown() override {
    dc_->document = nullptr;
    EditorTest::TearDown();
  }

  kImage& Picture() {
    kShape* shape = nullptr;
    EXPECT_TRUE(layer_->Manager().Lookup(picture_, shape));
    return dynamic_cast<kImage&>(*shape);
  }

  // The crop tool in the mode, dragged from one point to the other.
  void DragCrop(int mode, const SPoint& from, const SPoint& to) {
    event_cmd choose(&context_, layer_cmd::kToolCrop, L"", L"", std::to_wstring(mode));
    drawing_.Exec_EditorCommand(choose);
    ASSERT_NE(layer_->Qry_ToolShape(), nullptr);
    for (const auto& [kind, flags, at] :
         {std::tuple{event_mouse::kLeftDown, key_flags::kLeftButton, from},
          std::tuple{event_mouse::kMove, key_flags::kLeftButton, to},
          std::tuple{event_mouse::kLeftUp, 0, to}}) {
      event_mouse event(&context_, kind, flags, at, from);
      drawing_.DispatchEvent(event);
    }
  }

  int document_ = 0;
  std::int32_t picture_ = 0;
};

// Mode 2 replaces the picture and its frame by the part inside the rectangle, as one action;
// undo gives the bytes and the frame back, redo the crop again.
TEST_F(ImageCropTest, InPlaceCropIsOneUndoableAction) {
  const std::vector<std::uint8_t> before(Picture().MemFile().Data().begin(),
                                         Picture().MemFile().Data().end());
  const LRect frame = Picture().Figure()->Qry_BoundRect();
  DragCrop(kImage::kCropInPlace, SPoint(50, -20), SPoint(150, -80));
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  ASSERT_EQ(drawing_.History().Qry_Count(), 1u);
  const LRect cropped = Picture().Figure()->Qry_BoundRect();
  // The tool's rectangle (its outline's half width beyond the drag) inside the frame.
  EXPECT_GE(cropped.left, 45);
  EXPECT_LE(cropped.right, 155);
  EXPECT_LE(cropped.top, -15);
  EXPECT_GE(cropped.bottom, -85);
  const auto [w, h] = DecodedSize(Picture());
  EXPECT_NEAR(w, (cropped.right - cropped.left) / 10.0, 1.0);
  EXPECT_NEAR(h, (cropped.top - cropped.bottom) / 10.0, 1.0);
  const std::vector<std::uint8_t> after(Picture().MemFile().Data().begin(),
                                        Picture().MemFile().Data().end());
  EXPECT_NE(after, before);

  Undo();
  EXPECT_EQ(std::vector<std::uint8_t>(Picture().MemFile().Data().begin(),
                                      Picture().MemFile().Data().end()),
            before);
  EXPECT_EQ(Picture().Figure()->Qry_BoundRect(), frame);
  Redo();
  EXPECT_EQ(std::vector<std::uint8_t>(Picture().MemFile().Data().begin(),
                                      Picture().MemFile().Data().end()),
            after);
  EXPECT_EQ(Picture().Figure()->Qry_BoundRect(), cropped);
}

// Mode 1 puts the part on the clipboard as PNG and says so; mode 0 hands a temporary PNG to the
// frame as a new attachment and deletes it after. Neither changes the picture or the history.
TEST_F(ImageCropTest, ClipboardAndAttachmentModesLeaveThePicture) {
  const std::vector<std::uint8_t> before(Picture().MemFile().Data().begin(),
                                         Picture().MemFile().Data().end());
  DragCrop(kImage::kCropToClipboard, SPoint(0, 0), SPoint(100, -100));
  ASSERT_EQ(recorder_->clipboard.size(), 1u);
  EXPECT_EQ(recorder_->clipboard[0].format, L"image/png");
  CISImageEx pasted;
  EXPECT_EQ(pasted.LoadFromBytes(std::vector<std::uint8_t>(recorder_->clipboard[0].data.begin(),
                                                           recorder_->clipboard[0].data.end()),
                                 CISImageEx::kKindPng),
            0u);
  EXPECT_EQ(pasted.GetHeight(), 10u);
  ASSERT_EQ(recorder_->messages.size(), 1u);
  EXPECT_EQ(recorder_->messages[0].first, 5189u);

  DragCrop(kImage::kCropToAttachment, SPoint(0, 0), SPoint(100, -100));
  ASSERT_EQ(window_.sentTexts.size(), 1u);
  EXPECT_EQ(window_.sentTexts[0].first, "1775 0");
  EXPECT_FALSE(window_.sentTexts[0].second.empty());
  EXPECT_FALSE(std::filesystem::exists(window_.sentTexts[0].second));

  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);
  EXPECT_EQ(std::vector<std::uint8_t>(Picture().MemFile().Data().begin(),
                                      Picture().MemFile().Data().end()),
            before);
}

// The layer's crop does nothing (no history, the machine's path as it was) on a layer of
// another name, without a document, without a picture, for a rectangle without area or one
// beside the picture; a name in other letter case is accepted.
TEST_F(ImageCropTest, CropThatCannotApplyChangesNothing) {
  struct Case {
    const char* name;
    const wchar_t* layerName;
    bool document;
    bool picture;
    LRect rect;
    bool crops;
  } cases[] = {
      {"other layer", L"Main", true, true, LRect{10, -10, 100, -90}, false},
      {"no document", L"Image", false, true, LRect{10, -10, 100, -90}, false},
      {"no picture", L"Image", true, false, LRect{10, -10, 100, -90}, false},
      {"zero width", L"Image", true, true, LRect{50, -10, 50, -90}, false},
      {"zero height", L"Image", true, true, LRect{10, -40, 100, -40}, false},
      {"beside the picture", L"Image", true, true, LRect{300, -10, 400, -90}, false},
      {"upper case name", L"IMAGE", true, true, LRect{10, -10, 100, -90}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer_->SetName(c.layerName);
    dc_->document = c.document ? &document_ : nullptr;
    std::unique_ptr<kShape> taken;
    if (!c.picture) taken = layer_->RemoveShape(picture_);
    event_cmd choose(&context_, layer_cmd::kToolCrop, L"", L"", L"2");
    drawing_.Exec_EditorCommand(choose);
    kCmdMachine machine(&drawing_);
    machine.PushPath(layer_->Qry_Id());
    layer_->CropImage(context_, machine, c.rect);
    EXPECT_EQ(machine.Qry_Path(), ShapeIdPath{layer_->Qry_Id()});
    EXPECT_EQ(machine.Commands().size(), c.crops ? 1u : 0u);
    layer_->EndTool();
    if (taken) picture_ = layer_->AddShape(std::move(taken), 0);
  }
}

}  // namespace
}  // namespace shapes_picture_image_crop_test
