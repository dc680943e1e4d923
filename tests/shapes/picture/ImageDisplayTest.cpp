// The picture's display: the adjustments' levels (and ImageMagick's for gamma and fading), the
// display image, and drawing on the screen (whole, cropped and reused), printed, off-screen,
// full-image and on PDF pages, with golden renders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/ISImageEx.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/PdfDocument.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/geom/Rect.h"
#include "shapes/picture/Image.h"
#include "support/GoldenImage.h"
#include "support/OutsideTool.h"
#include "support/PdfImages.h"
#include "support/TempTree.h"
#include "support/UprightMapping.h"
#include "shapes/support/ImagePixels.h"
#include "shapes/support/PictureFiles.h"
#include "TestTreePaths.h"

namespace shapes_picture_image_display_test {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  std::uint8_t r, g, b;
};
using PixelFn = std::function<Rgb(int x, int y)>;

// A 24-bit image of the pixels.
void FillImage(CISImageEx& image, int width, int height, const PixelFn& pixel) {
  test::Fill24(image, width, height, [&pixel](int x, int y) {
    const Rgb c = pixel(x, y);
    return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
  });
}

Rgb ImagePixel(const CISImageEx& image, int x, int y) {
  const std::uint32_t c = test::ColourAt(image, x, y);
  return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
          static_cast<std::uint8_t>(c)};
}

Rgb DevicePixel(const fw::ImageBuffer& buffer, int x, int y) {
  const std::uint32_t argb = buffer.Pixel(x, y);
  return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
          static_cast<std::uint8_t>(argb)};
}

// Resampling keeps a flat colour within a level or two.
bool Near(int value, int want) { return std::abs(value - want) <= 2; }

bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Quadrants of distinct colours with a grey gradient across, so crops and turns show.
Rgb Quadrants(int x, int y, int width, int height) {
  const auto shade = static_cast<std::uint8_t>(x * 200 / std::max(1, width - 1));
  if (y < height / 2) return x < width / 2 ? Rgb{200, shade, 40} : Rgb{40, shade, 200};
  return x < width / 2 ? Rgb{shade, 200, 40} : Rgb{230, 230, shade};
}

// Every level in red, falling in green, half of it in blue.
Rgb Gradient(int x, int) {
  const auto v = static_cast<std::uint8_t>(x);
  return {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v / 2)};
}

// A picture of the pixels in the logical rectangle (y up), turned by the degrees.
std::unique_ptr<kImage> MakePicture(int width, int height, const PixelFn& pixel, const LRect& frame,
                                    double degrees = 0.0) {
  CISImageEx image;
  FillImage(image, width, height, pixel);
  const SPoint centre((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
  const kRect rect(centre, frame.right - frame.left, frame.top - frame.bottom,
                   degrees * std::numbers::pi / 180.0);
  return std::make_unique<kImage>(test::Encoded(image, CISImageEx::kKindPng), rect);
}

// An image device with a drawing context; its mapping is the test's.
class Surface {
 public:
  Surface(int width, int height, std::uint32_t fill = 0xFF000000u)
      : buffer_(width, height, fill), device_(fw::DeviceContext::ForImage(buffer_)) {
    sdc_ = std::make_unique<SDC>(*device_, kScale{0, 0, 10.0, 100}, 1);
  }
  // One logical unit a pixel, y up from the bottom edge.
  void MapUpright() { test::MapUpright(*device_, *sdc_, buffer_.Height()); }
  // An isotropic view as the editor makes it: the window's size as the viewport extent, ppu
  // device pixels a logical unit, centred on the logical point.
  void MapView(int ppu, const SPoint& centre) {
    device_->SetMapMode(fw::kMmIsotropic);
    device_->SetWindowExt(buffer_.Width() / ppu, buffer_.Height() / ppu);
    device_->SetViewportExt(buffer_.Width(), -buffer_.Height());
    device_->SetViewportOrg(buffer_.Width() / 2, buffer_.Height() / 2);
    device_->SetWindowOrg(centre.x, centre.y);
    sdc_->SaveMapping();
  }
  fw::ImageBuffer& Buffer() { return buffer_; }
  fw::DeviceContext& Device() { return *device_; }
  SDC& Dc() { return *sdc_; }

 private:
  fw::ImageBuffer buffer_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
};

fs::path Golden(const char* name) {
  return fs::path(PYR_SOURCE_TREE "/tests/shapes/picture") / "golden" / name;
}

// ---- Adjustments ----

struct LevelCase {
  const char* name;
  std::int16_t brightness, contrast, midtones, visibility;
  std::uint8_t in, out;
};

TEST(ImageDisplayTest, AdjustmentsGiveTheirLevels) {
  const LevelCase cases[] = {
      {"unadjusted", 0, 0, 0, 100, 77, 77},
      {"brightness 20 adds 51", 20, 0, 0, 100, 100, 151},
      {"brightness clamps at white", 50, 0, 0, 100, 200, 255},
      {"contrast 50 spreads from the middle", 0, 50, 0, 100, 200, 236},
      {"contrast -100 is all middle grey", 0, -100, 0, 100, 10, 128},
      {"contrast 100 clamps at black", 0, 100, 0, 100, 20, 0},
      {"midtones 100: gamma 2", 0, 0, 100, 100, 64, 128},
      {"midtones -100: gamma 0.01", 0, 0, -100, 100, 254, 172},
      {"midtones -150: still gamma 0.01", 0, 0, -150, 100, 254, 172},
      {"brightness before midtones", 20, 0, 100, 100, 0, 114},
      {"visibility 0 is white", 0, 0, 0, 0, 0, 255},
      {"visibility 50 halves the way to white", 0, 0, 0, 50, 100, 178},
      {"fading after enhancement", 0, -100, 0, 50, 0, 192},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto picture = MakePicture(
        3, 2,
        [&](int, int) {
          return Rgb{c.in, c.in, c.in};
        },
        LRect{0, 20, 30, 0});
    std::wstring error;
    ASSERT_TRUE(picture->EnsureDecoded(error));
    picture->SetEnhancement(c.brightness, c.contrast, c.midtones);
    picture->SetVisibility(c.visibility);
    ASSERT_TRUE(picture->BuildDisplayCache({}, SPoint(), SPoint(), LRect{0, 20, 30, 0}, 1.0));
    const kISImageExtended& image = picture->DisplayImage();
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        EXPECT_TRUE(ImagePixel(image, x, y) == (Rgb{c.out, c.out, c.out}));
      }
    }
    // The decoded image keeps its pixels.
    EXPECT_TRUE(ImagePixel(picture->Decoded(), 1, 1) == (Rgb{c.in, c.in, c.in}));
  }
}

TEST(ImageDisplayTest, AdjustmentsLeaveOtherDepthsAndUnchangedJpegsAlone) {
  kImage picture;
  picture.SetEnhancement(30, 30, 30);
  picture.SetVisibility(10);
  CISImageEx grey;
  ASSERT_EQ(grey.Allocate(4, 4, 8), 0u);
  std::fill(grey.GetBits(), grey.GetBits() + 16, std::uint8_t{9});
  picture.ApplyEnhancement(grey);
  picture.ApplyVisibility(grey);
  EXPECT_EQ(grey.GetBits()[5], 9);

  // Without adjustments the pixels are not touched, so a JPEG's own bytes stay with them.
  test::TempTree tree;
  CISImageEx source;
  FillImage(source, 16, 16, [](int x, int y) { return Quadrants(x, y, 16, 16); });
  ASSERT_EQ(source.SaveToFile(tree.Path("photo.jpg"), CISImageEx::kKindJpeg), 0u);
  CISImageEx photo;
  ASSERT_EQ(photo.LoadFromFile(tree.Path("photo.jpg"), CISImageEx::kKindJpeg), 0u);
  ASSERT_TRUE(photo.GetOriginalJpeg());
  kImage plain;
  plain.ApplyEnhancement(photo);
  plain.ApplyVisibility(photo);
  EXPECT_TRUE(photo.GetOriginalJpeg());
}

// ImageMagick's -gamma and -colorize (white) on the same gradient.
TEST(ImageDisplayTest, GammaAndFadingAgreeWithImageMagick) {
  PYR_REQUIRE_TOOL(convert, "convert");
  test::TempTree tree;
  CISImageEx gradient;
  FillImage(gradient, 256, 2, Gradient);
  ASSERT_EQ(gradient.SaveToFile(tree.Path("in.png"), CISImageEx::kKindPng), 0u);
  struct Case {
    const char* name;
    std::int16_t midtones, visibility;
    std::vector<std::string> operation;
  };
  const Case cases[] = {
      {"midtones -50", -50, 100, {"-gamma", "0.5"}},
      {"midtones 60", 60, 100, {"-gamma", "1.6"}},
      {"midtones -100", -100, 100, {"-gamma", "0.01"}},
      {"visibility 70", 0, 70, {"-fill", "white", "-colorize", "30%"}},
      {"visibility 5", 0, 5, {"-fill", "white", "-colorize", "95%"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {convert, (tree.Root() / "in.png").string()};
    args.insert(args.end(), c.operation.begin(), c.operation.end());
    args.push_back("png24:" + (tree.Root() / "out.png").string());
    ASSERT_EQ(test::RunTool(args).status, 0);
    CISImageEx theirs;
    ASSERT_EQ(theirs.LoadFromFile(tree.Path("out.png"), CISImageEx::kKindPng), 0u);
    ASSERT_EQ(theirs.ConvertTo24Bit(), 0u);
    kImage picture;
    picture.SetEnhancement(0, 0, c.midtones);
    picture.SetVisibility(c.visibility);
    CISImageEx ours;
    ASSERT_EQ(ours.Copy(gradient), 0u);
    picture.ApplyEnhancement(ours);
    picture.ApplyVisibility(ours);
    int worst = 0;
    for (int x = 0; x < 256; ++x) {
      const Rgb a = ImagePixel(ours, x, 0);
      const Rgb b = ImagePixel(theirs, x, 0);
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    EXPECT_LE(worst, 1);
  }
}

// ---- The display image ----

TEST(ImageDisplayTest, DisplayImageIsCroppedAndResizedAndFailsWithoutPixels) {
  auto picture = MakePicture(
      40, 20, [](int x, int y) { return Quadrants(x, y, 40, 20); }, LRect{0, 100, 200, 0});
  std::wstring error;
  ASSERT_TRUE(picture->EnsureDecoded(error)) << fw::WideToUtf8(error);
  picture->SetVisibility(0);
  const LRect part{10, 90, 60, 40};
  ASSERT_TRUE(
      picture->BuildDisplayCache({20, 10, 39, 19}, SPoint(10, 5), SPoint(10, -10), part, 2.5));
  EXPECT_EQ(picture->DisplayState(), kImage::kDisplayCropped);
  EXPECT_EQ(picture->DisplayImage().GetWidth(), 10u);
  EXPECT_EQ(picture->DisplayImage().GetHeight(), 5u);
  EXPECT_TRUE(ImagePixel(picture->DisplayImage(), 3, 3) == (Rgb{255, 255, 255}));
  EXPECT_EQ(picture->DisplayOffset(), SPoint(10, -10));
  EXPECT_EQ(picture->DisplaySize(), SPoint(50, 50));
  EXPECT_EQ(picture->DisplayScale(), 2.5);

  // The whole picture, not resized: the decoded pixels, state 1, no offset.
  picture->SetVisibility(100);
  ASSERT_TRUE(picture->BuildDisplayCache({}, SPoint(), SPoint(7, 7), LRect{0, 100, 200, 0}, 1.0));
  EXPECT_EQ(picture->DisplayState(), kImage::kDisplayWhole);
  EXPECT_EQ(picture->DisplayImage().GetWidth(), 40u);
  EXPECT_TRUE(ImagePixel(picture->DisplayImage(), 30, 15) == Quadrants(30, 15, 40, 20));
  EXPECT_EQ(picture->DisplayOffset(), SPoint());

  // A large reduction: the quadrants keep their colours, and the adjustments reach every pixel.
  for (const std::int16_t visibility : {100, 0}) {
    SCOPED_TRACE(visibility);
    auto large = MakePicture(
        83, 41, [](int x, int y) { return Quadrants(x, y, 83, 41); }, LRect{0, 100, 200, 0});
    ASSERT_TRUE(large->EnsureDecoded(error));
    large->SetVisibility(visibility);
    ASSERT_TRUE(large->BuildDisplayCache({}, SPoint(40, 20), SPoint(), LRect{0, 100, 200, 0}, 1.0));
    const kISImageExtended& small = large->DisplayImage();
    ASSERT_EQ(small.GetWidth(), 40u);
    ASSERT_EQ(small.GetHeight(), 20u);
    const Rgb topLeft = ImagePixel(small, 5, 3);
    const Rgb bottomRight = ImagePixel(small, 35, 17);
    if (visibility == 0) {
      EXPECT_TRUE(topLeft == (Rgb{255, 255, 255}) && bottomRight == (Rgb{255, 255, 255}));
    } else {
      EXPECT_TRUE(Near(topLeft.r, 200) && Near(topLeft.b, 40));
      EXPECT_TRUE(Near(bottomRight.r, 230) && Near(bottomRight.g, 230));
    }
  }

  // A crop outside the pixels is an imaging failure: no valid state.
  EXPECT_FALSE(picture->BuildDisplayCache({30, 0, 80, 19}, SPoint(), SPoint(), part, 1.0));
  EXPECT_EQ(picture->DisplayState(), kImage::kDisplayNone);
  EXPECT_FALSE(picture->DisplayImage().HasBuffer());

  kImage empty;
  EXPECT_FALSE(empty.BuildDisplayCache({}, SPoint(10, 10), SPoint(), part, 1.0));
  EXPECT_EQ(empty.DisplayState(), kImage::kDisplayNone);
}

// ---- Drawing ----

TEST(ImageDisplayTest, VisibilityZeroDrawsWhiteAndFullVisibilityTheUnchangedPixels) {
  for (const std::int16_t visibility : {0, 100}) {
    SCOPED_TRACE(visibility);
    Surface surface(60, 40);
    surface.MapUpright();
    auto picture = MakePicture(
        40, 20, [](int x, int y) { return Quadrants(x, y, 40, 20); }, LRect{10, 30, 50, 10});
    picture->SetVisibility(visibility);
    picture->Rira(surface.Dc());
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x) {
        const bool inside = x >= 10 && x < 50 && y >= 10 && y < 30;
        const Rgb want = !inside           ? Rgb{0, 0, 0}
                         : visibility == 0 ? Rgb{255, 255, 255}
                                           : Quadrants(x - 10, y - 10, 40, 20);
        ASSERT_TRUE(DevicePixel(surface.Buffer(), x, y) == want) << x << "," << y;
      }
    }
  }
}

TEST(ImageDisplayTest, ZeroSizeFramesAndUnreadableBytesDrawNothing) {
  Surface surface(30, 30);
  surface.MapUpright();
  struct FrameCase {
    LRect frame;
    std::uint64_t decodes;
  };
  // A frame with a positive width or height is processed, even if nothing lands on the device.
  const FrameCase frames[] = {{LRect{15, 15, 15, 15}, 0u}, {LRect{15, 25, 15, 5}, 1u}};
  for (const FrameCase& c : frames) {
    SCOPED_TRACE(c.frame.top - c.frame.bottom);
    auto flat = MakePicture(8, 8, Gradient, c.frame);
    flat->Rira(surface.Dc());
    EXPECT_EQ(flat->DisplayBuilds(), 0u);
    EXPECT_EQ(flat->Decodes(), c.decodes);
  }

  kImage broken(std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'P', 'N', 'G'},
                kRect(SPoint(15, 15), 20, 20, 0.0));
  broken.Rira(surface.Dc());
  broken.Rira(surface.Dc());
  EXPECT_EQ(broken.DisplayBuilds(), 0u);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) ASSERT_EQ(surface.Buffer().Pixel(x, y), 0xFF000000u);
  }
}

// Non-screen outputs build the display image afresh and leave none behind.
TEST(ImageDisplayTest, PrintedOffscreenAndFullImageOutputsLeaveNoDisplayImage) {
  struct Case {
    const char* name;
    bool printing;
    int offscreen, fullImage;
  };
  const Case cases[] = {
      {"printing", true, 0, 0}, {"off-screen", false, 1, 0}, {"full image", false, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface surface(80, 40);
    surface.MapUpright();
    surface.Device().SetPrinting(c.printing);
    surface.Dc().offscreen = c.offscreen;
    surface.Dc().fullImage = c.fullImage;
    auto picture = MakePicture(
        20, 10, [](int x, int y) { return Quadrants(x, y, 20, 10); }, LRect{0, 40, 80, 0});
    picture->Rira(surface.Dc());
    picture->Rira(surface.Dc());
    EXPECT_EQ(picture->DisplayBuilds(), 2u);
    EXPECT_EQ(picture->Decodes(), 1u);
    EXPECT_EQ(picture->DisplayState(), kImage::kDisplayNone);
    EXPECT_FALSE(picture->DisplayImage().HasBuffer());
    // Stretched to the frame: the top-right quadrant's colour at the device's top right.
    const Rgb topRight = DevicePixel(surface.Buffer(), 75, 5);
    EXPECT_TRUE(Near(topRight.r, 40) && Near(topRight.b, 200));
  }
}

// A picture that fits the view is made at the frame's device size; with cache reuse a repaint
// of the same size and scale makes nothing, without it every paint makes it again.
TEST(ImageDisplayTest, WholePictureOnTheScreenIsReusedOnlyWhenAllowed) {
  for (const int reuse : {0, 1}) {
    SCOPED_TRACE(reuse);
    Surface surface(200, 100);
    surface.MapView(2, SPoint(50, 25));
    surface.Dc().cacheReuse = reuse;
    surface.Dc().cacheScale = 0.5;
    auto picture = MakePicture(
        400, 200, [](int x, int y) { return Quadrants(x, y, 400, 200); }, LRect{0, 50, 100, 0});
    picture->Rira(surface.Dc());
    EXPECT_EQ(picture->DisplayState(), kImage::kDisplayWhole);
    EXPECT_EQ(picture->DisplayImage().GetWidth(), 200u);
    EXPECT_EQ(picture->DisplayImage().GetHeight(), 100u);
    picture->Rira(surface.Dc());
    EXPECT_EQ(picture->DisplayBuilds(), reuse != 0 ? 1u : 2u);
    surface.Dc().cacheScale = 0.25;
    picture->Rira(surface.Dc());
    EXPECT_EQ(picture->DisplayBuilds(), reuse != 0 ? 2u : 3u);
    EXPECT_EQ(picture->Decodes(), 1u);
  }
}

// At zoom 8 a 400 x 300 picture covers 1600 x 1200 device pixels of a 240 x 160 view: only the
// view and a margin of a quarter of its larger side are made.
class CroppedScreenTest : public testing::Test {
 protected:
  static constexpr int kW = 400;
  static constexpr int kH = 300;
  void SetUp() override {
    picture_ = MakePicture(
        kW, kH, [](int x, int y) { return Quadrants(x, y, kW, kH); }, LRect{0, 150, 200, 0});
    surface_.MapView(8, SPoint(100, 75));
    surface_.Dc().cacheScale = 0.125;
  }
  test::TempTree tree_;
  Surface surface_{240, 160};
  std::unique_ptr<kImage> picture_;
};

TEST_F(CroppedScreenTest, MakesOnlyTheVisibleWindowWithItsMargin) {
  picture_->Rira(surface_.Dc());
  ASSERT_EQ(picture_->DisplayState(), kImage::kDisplayCropped);
  // The window, device -60 ... 300 on both axes, is logical x 78 ... 123 and y 48 ... 93: the
  // part is 45 x 45 logical units, 360 x 360 device pixels, of pixels 156 ... 246, 114 ... 204.
  const CISImageEx::Rect crop = picture_->DisplayCrop();
  EXPECT_EQ(crop.left, 156);
  EXPECT_EQ(crop.right, 246);
  EXPECT_EQ(crop.top, 114);
  EXPECT_EQ(crop.bottom, 204);
  EXPECT_EQ(picture_->DisplayOffset(), SPoint(78, -57));
  EXPECT_EQ(picture_->DisplaySize(), SPoint(45, 45));
  EXPECT_EQ(picture_->DisplayImage().GetWidth(), 360u);
  EXPECT_EQ(picture_->DisplayImage().GetHeight(), 360u);
  // The four quadrants meet in the middle of the view.
  const fw::ImageBuffer& b = surface_.Buffer();
  EXPECT_TRUE(Near(DevicePixel(b, 10, 10).r, 200) && Near(DevicePixel(b, 10, 10).b, 40));
  EXPECT_TRUE(Near(DevicePixel(b, 230, 10).r, 40) && Near(DevicePixel(b, 230, 10).b, 200));
  EXPECT_TRUE(Near(DevicePixel(b, 10, 150).g, 200) && Near(DevicePixel(b, 10, 150).b, 40));
  EXPECT_TRUE(Near(DevicePixel(b, 230, 150).r, 230) && Near(DevicePixel(b, 230, 150).g, 230));
  EXPECT_TRUE(test::ImageMatchesGolden(b, Golden("cropped_zoom8.png"),
                                       tree_.Root() / "cropped_zoom8.png", 20));
}

TEST_F(CroppedScreenTest, RepaintsInsideThePartReuseItUntilTheViewLeavesItOrTheScaleChanges) {
  picture_->Rira(surface_.Dc());
  ASSERT_EQ(picture_->DisplayBuilds(), 1u);
  const CISImageEx::Rect first = picture_->DisplayCrop();
  const std::uint32_t probe = surface_.Buffer().Pixel(120, 80);
  surface_.Buffer().SetPixel(120, 80, 0xFF000000u);
  picture_->Rira(surface_.Dc());
  EXPECT_EQ(picture_->DisplayBuilds(), 1u);
  EXPECT_EQ(surface_.Buffer().Pixel(120, 80), probe);

  // Scrolled by 5 logical units: still inside the margin.
  surface_.MapView(8, SPoint(105, 75));
  picture_->Rira(surface_.Dc());
  EXPECT_EQ(picture_->DisplayBuilds(), 1u);

  // Scrolled beyond the margin: a new part.
  surface_.MapView(8, SPoint(140, 75));
  picture_->Rira(surface_.Dc());
  EXPECT_EQ(picture_->DisplayBuilds(), 2u);
  EXPECT_GT(picture_->DisplayCrop().left, first.left);

  // Another scale drops the part.
  surface_.Dc().cacheScale = 0.25;
  picture_->Rira(surface_.Dc());
  EXPECT_EQ(picture_->DisplayBuilds(), 3u);
  EXPECT_EQ(picture_->Decodes(), 1u);
}

// A frame of another size at the same zoom never reuses the cropped part.
TEST_F(CroppedScreenTest, AWiderFrameMakesANewPart) {
  picture_->Rira(surface_.Dc());
  ASSERT_EQ(picture_->DisplayBuilds(), 1u);
  EXPECT_EQ(picture_->DisplayCrop().right, 246);
  picture_->SetFigureCopy(cfRect(LRect{0, 150, 210, 0}));
  picture_->Rira(surface_.Dc());
  EXPECT_EQ(picture_->DisplayBuilds(), 2u);
  // Window x 78 ... 123 of a 210-unit frame over 400 pixels.
  EXPECT_EQ(picture_->DisplayCrop().left, 149);
  EXPECT_EQ(picture_->DisplayCrop().right, 234);
}

// Where the cropped part lands for windows at the frame's edges; a 256 x 128 view at zoom 8
// has the window x - 24 ... x + 24, y + 16 ... y - 32 around its centre.
TEST(ImageDisplayTest, CroppedPartsFollowTheWindowAtTheFramesEdges) {
  struct Case {
    const char* name;
    int pixels;  // square picture's side; 0: 400 x 300
    SPoint centre;
    int left, top, right, bottom;  // the crop
    SPoint offset, size;           // logical; a zero size: nothing drawn
  };
  const Case cases[] = {
      {"crossing left and top", 0, SPoint(10, 140), 0, 0, 68, 84, SPoint(0, 0), SPoint(34, 42)},
      {"crossing right and bottom", 0, SPoint(190, 10), 332, 248, 399, 299, SPoint(166, -124),
       SPoint(34, 26)},
      {"clamped to the last pixel", 3, SPoint(204, 10), 2, 2, 2, 2, SPoint(180, -124),
       SPoint(20, 26)},
      {"the first pixel takes one more", 3, SPoint(6, 162), 0, 0, 1, 1, SPoint(0, 0),
       SPoint(30, 20)},
      {"wholly outside", 0, SPoint(300, 75), 0, 0, 0, 0, SPoint(), SPoint()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int w = c.pixels != 0 ? c.pixels : 400;
    const int h = c.pixels != 0 ? c.pixels : 300;
    auto picture = MakePicture(
        w, h, [w, h](int x, int y) { return Quadrants(x, y, w, h); }, LRect{0, 150, 200, 0});
    Surface surface(256, 128);
    surface.MapView(8, c.centre);
    picture->Rira(surface.Dc());
    if (c.size == SPoint()) {
      EXPECT_EQ(picture->DisplayBuilds(), 0u);
      EXPECT_EQ(picture->DisplayState(), kImage::kDisplayNone);
      continue;
    }
    ASSERT_EQ(picture->DisplayState(), kImage::kDisplayCropped);
    const CISImageEx::Rect crop = picture->DisplayCrop();
    EXPECT_EQ(crop.left, c.left);
    EXPECT_EQ(crop.top, c.top);
    EXPECT_EQ(crop.right, c.right);
    EXPECT_EQ(crop.bottom, c.bottom);
    EXPECT_EQ(picture->DisplayOffset(), c.offset);
    EXPECT_EQ(picture->DisplaySize(), c.size);
    EXPECT_EQ(picture->DisplayImage().GetWidth(), static_cast<std::uint32_t>(c.size.x * 8));
    EXPECT_EQ(picture->DisplayImage().GetHeight(), static_cast<std::uint32_t>(c.size.y * 8));
  }
}

// A 256 x 128 device grown by a margin of 64 on every side holds 384 x 256 pixels: a frame of
// that size is drawn whole, one pixel wider is cropped (two logical units a pixel, as frames
// have even sizes).
TEST(ImageDisplayTest, OnePixelBeyondTheViewAndItsMarginIsCropped) {
  for (const int pixels : {384, 385}) {
    SCOPED_TRACE(pixels);
    Surface surface(256, 128);
    surface.Device().SetMapMode(fw::kMmAnisotropic);
    surface.Device().SetWindowExt(2, 2);
    surface.Device().SetViewportExt(1, -1);
    surface.Device().SetViewportOrg(0, 128);
    surface.Dc().SaveMapping();
    auto picture = MakePicture(40, 20, Gradient, LRect{0, 256, 2 * pixels, -256});
    picture->Rira(surface.Dc());
    EXPECT_EQ(picture->DisplayState(),
              pixels == 384 ? kImage::kDisplayWhole : kImage::kDisplayCropped);
  }
}

// A bitmap of the drawing is off-screen output: it leaves the screen's display image alone, and
// the screen never takes a display image of another pixel size.
TEST(ImageDisplayTest, ScreenDisplayImageKeepsTheScreensSizeAfterABitmapOfTheDrawing) {
  kDrawing drawing(L"Scene", kScale{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100});
  kLayer* layer = drawing.AddLayer(std::wstring(L"Main"));
  auto owned = MakePicture(40, 20, Gradient, LRect{0, 50, 100, 0});
  kImage* picture = owned.get();
  layer->AddShape(std::move(owned), 0);
  Surface surface(200, 100);
  surface.MapUpright();
  surface.Dc().cacheReuse = 1;
  picture->Rira(surface.Dc());
  ASSERT_EQ(picture->DisplayImage().GetWidth(), 100u);
  ASSERT_NE(drawing.RenderBitmap(24, 96, 1000, 1000, 0, false), nullptr);
  EXPECT_EQ(picture->DisplayState(), kImage::kDisplayNone);
  picture->Rira(surface.Dc());
  EXPECT_EQ(picture->DisplayState(), kImage::kDisplayWhole);
  EXPECT_EQ(picture->DisplayImage().GetWidth(), 100u);
  EXPECT_EQ(picture->DisplayImage().GetHeight(), 50u);

  // Another screen's paint at the same scale.
  Surface other(160, 80);
  other.MapView(2, SPoint(50, 25));
  other.Dc().cacheReuse = 1;
  picture->Rira(other.Dc());
  ASSERT_EQ(picture->DisplayImage().GetWidth(), 200u);
  picture->Rira(surface.Dc());
  EXPECT_EQ(picture->DisplayImage().GetWidth(), 100u);
  EXPECT_EQ(picture->DisplayImage().GetHeight(), 50u);
}

// An unadjusted JPEG reaches a PDF page as its own bytes, never decoded; an adjusted one as
// pixels. The same picture then drawn on an image context decodes and paints its pixels.
TEST(ImageDisplayTest, PdfPagesTakeTheOriginalJpegOfAnUnadjustedPicture) {
  PYR_REQUIRE_TOOL(pdfimages, "pdfimages");
  test::TempTree tree;
  CISImageEx source;
  FillImage(source, 64, 48, [](int x, int y) { return Quadrants(x, y, 64, 48); });
  ASSERT_EQ(source.SaveToFile(tree.Path("photo.jpg"), CISImageEx::kKindJpeg), 0u);
  const std::vector<std::uint8_t> jpeg = test::FileBytes(tree.Root() / "photo.jpg");
  for (const std::int16_t brightness : {0, 10}) {
    SCOPED_TRACE(brightness);
    const fs::path file = tree.Root() / "page.pdf";
    {
      auto pdf = fw::PdfDocument::Create(file, 400, 300, 72);
      ASSERT_NE(pdf, nullptr);
      {
        SDC sdc(pdf->Context(), kScale{0, 0, 10.0, 100}, 1);
        test::MapUpright(pdf->Context(), sdc, 300);
        pdf->Context().SetPrinting(true);
        kImage picture(tree.Path("photo.jpg"), kRect(SPoint(200, 150), 320, 240, 0.0));
        picture.SetEnhancement(brightness, 0, 0);
        picture.Rira(sdc);
        EXPECT_EQ(picture.DisplayState(), kImage::kDisplayNone);
        EXPECT_EQ(picture.Decodes(), brightness != 0 ? 1u : 0u);
        // The fallback: a screen paint of the same picture shows the photo's pixels.
        Surface screen(64, 48);
        screen.MapUpright();
        picture.SetFigureCopy(cfRect(LRect{0, 48, 64, 0}));
        picture.Rira(screen.Dc());
        EXPECT_EQ(picture.Decodes(), 1u);
        const Rgb topLeft = DevicePixel(screen.Buffer(), 8, 8);
        const Rgb bottomRight = DevicePixel(screen.Buffer(), 56, 40);
        const int lift = brightness * 255 / 100;
        EXPECT_NEAR(topLeft.r, std::min(255, 200 + lift), 12);
        EXPECT_NEAR(topLeft.b, std::min(255, 40 + lift), 12);
        EXPECT_NEAR(bottomRight.r, std::min(255, 230 + lift), 12);
        EXPECT_NEAR(bottomRight.g, std::min(255, 230 + lift), 12);
      }
      ASSERT_TRUE(pdf->Close());
    }
    const auto images = test::ListPdfImages(pdfimages, file);
    ASSERT_EQ(images.size(), 1u);
    if (brightness != 0) {
      EXPECT_EQ(images[0].encoding, "image");
      continue;
    }
    EXPECT_EQ(images[0].encoding, "jpeg");
    EXPECT_EQ(images[0].width, 64);
    ASSERT_EQ(
        test::RunTool({pdfimages, "-j", file.string(), (tree.Root() / "out").string()}).status, 0);
    EXPECT_EQ(test::FileBytes(tree.Root() / "out-000.jpg"), jpeg);
  }
}

// ---- Golden renders ----

struct GoldenCase {
  const char* name;
  std::int16_t brightness, contrast, midtones, visibility;
  double degrees;
};

TEST(ImageDisplayTest, AdjustedAndTurnedPicturesMatchTheirGoldens) {
  const GoldenCase cases[] = {
      {"brightness", 30, 0, 0, 100, 0}, {"contrast", 0, 60, 0, 100, 0},
      {"midtones", 0, 0, -60, 100, 0},  {"visibility50", 0, 0, 0, 50, 0},
      {"turn90", 0, 0, 0, 100, 90},
  };
  test::TempTree tree;
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Surface surface(96, 96, 0xFFFFFFFFu);
    surface.MapUpright();
    auto picture = MakePicture(
        64, 40, [](int x, int y) { return Quadrants(x, y, 64, 40); }, LRect{8, 68, 88, 28},
        c.degrees);
    picture->SetEnhancement(c.brightness, c.contrast, c.midtones);
    picture->SetVisibility(c.visibility);
    picture->Rira(surface.Dc());
    const std::string file = std::string("picture_") + c.name + ".png";
    EXPECT_TRUE(
        test::ImageMatchesGolden(surface.Buffer(), Golden(file.c_str()), tree.Root() / file, 10));
  }
}

}  // namespace
}  // namespace shapes_picture_image_display_test
