// The picture taken out of its drawing: the name and extension of its file, the annotated image
// (lone picture, canvas grown by annotations, maximum size, size limit, the photo's own paint
// kept out, golden render) and the thumbnail bitmap shape.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/ContentFile.h"
#include "foundation/DibReader.h"
#include "foundation/ISImageEx.h"
#include "fw/core/Profile.h"
#include "fw/core/Storage.h"
#include "fw/core/StorageError.h"
#include "fw/core/StorageMode.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/draw/ImageBuffer.h"
#include "model/DocumentHooks.h"
#include "model/ModelClasses.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfRect.h"
#include "model/geom/Rect.h"
#include "model/shape/BM.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"
#include "support/GoldenImage.h"
#include "shapes/support/ImagePixels.h"
#include "shapes/support/PictureFiles.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace shapes_picture_image_export_test {
namespace {

namespace fs = std::filesystem;

using PixelFn = std::function<std::uint32_t(int x, int y)>;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kPhoto = 0x2878C8;  // r 40, g 120, b 200
constexpr std::uint32_t kRed = 0xE00000;
// The same red as styles take colours (red in the low byte).
constexpr std::int32_t kRedRef = 0x0000E0;

// The 0xRRGGBB colour of a pixel of a 24-bit image.
constexpr auto& PixelOf = test::ColourAt;

std::string Hex(std::uint32_t colour) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(colour));
  return text;
}

// Every channel within one level.
::testing::AssertionResult Near(std::uint32_t got, std::uint32_t want) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((got >> shift) & 0xFF);
    const int b = static_cast<int>((want >> shift) & 0xFF);
    if (std::abs(a - b) > 1) {
      return ::testing::AssertionFailure() << Hex(got) << " is not " << Hex(want);
    }
  }
  return ::testing::AssertionSuccess();
}

fw::ImageBuffer ToBuffer(const CISImageEx& image) {
  fw::ImageBuffer buffer(static_cast<int>(image.GetWidth()), static_cast<int>(image.GetHeight()));
  for (int y = 0; y < buffer.Height(); ++y) {
    for (int x = 0; x < buffer.Width(); ++x)
      buffer.SetPixel(x, y, 0xFF000000u | PixelOf(image, x, y));
  }
  return buffer;
}

// Counts its own paints; the annotated image must not ask for any.
class PaintCountingImage : public kImage {
 public:
  using kImage::kImage;
  void Rira(SDC& dc) override {
    ++paints;
    kImage::Rira(dc);
  }
  int paints = 0;
};

// An annotation that notes, while painted, whether the picture's print bit is set and whether
// the context is an off-screen output.
class ProbeBox : public kCfWrap {
 public:
  ProbeBox(const SPoint& centre, const kShape& picture)
      : kCfWrap(centre, 100, 100), picture_(&picture) {}
  void Rira(SDC& dc) override {
    suppressed = picture_->Qry_Flag(kShape::kFlagWordMain, kShape::kFlagSuppressPrint) != 0;
    offscreen = dc.offscreen;
    kCfWrap::Rira(dc);
  }
  bool suppressed = false;
  int offscreen = 0;

 private:
  const kShape* picture_;
};

std::unique_ptr<kCfWrap> Filled(std::unique_ptr<closedFigure> figure, std::int32_t fill,
                                std::int32_t line, std::int32_t weight) {
  auto shape = std::make_unique<kCfWrap>(std::move(figure));
  shape->GetStyle().SetLineColorRgb(line, 0);
  shape->GetStyle().SetLineWeight(weight);
  shape->GetStyle().SetFillRgb(fill, ksFill::kSolid, 0);
  return shape;
}

// Serves every attachment stream from one file's bytes while installed.
class AttachmentServer {
 public:
  explicit AttachmentServer(std::vector<std::uint8_t> bytes)
      : saved_(DocumentHooks::Get().loadAttachmentStream) {
    served_ = std::move(bytes);
    DocumentHooks::Get().loadAttachmentStream = &Serve;
  }
  ~AttachmentServer() { DocumentHooks::Get().loadAttachmentStream = saved_; }
  AttachmentServer(const AttachmentServer&) = delete;
  AttachmentServer& operator=(const AttachmentServer&) = delete;

 private:
  static bool Serve(kCaseDocument* /*document*/, const std::wstring& /*guid*/,
                    std::wstring_view /*stream*/, ContentFile& target, std::wstring& /*error*/) {
    target.Write(served_.data(), served_.size());
    return true;
  }
  static inline std::vector<std::uint8_t> served_;
  decltype(DocumentHooks::loadAttachmentStream) saved_;
};

class ImageExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    // Messages show their string id.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      return L"[" + std::to_wstring(id) + L"] (%1)";
    });
  }
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  // A lossless picture file of the size, each pixel's colour from the function.
  std::wstring WritePicture(const std::string& name, int width, int height, const PixelFn& colour,
                            unsigned kind = CISImageEx::kKindPng) {
    CISImageEx image;
    test::Fill24(image, width, height, colour);
    const std::wstring path = tree_.Path(name);
    EXPECT_EQ(image.SaveToFile(path, kind), CISImageEx::kOk);
    return path;
  }
  std::wstring PlainPicture(int width, int height, std::uint32_t colour = kPhoto) {
    return WritePicture("plain-" + std::to_string(width) + "x" + std::to_string(height) + ".png",
                        width, height, [colour](int, int) { return colour; });
  }

  // The picture on the drawing's "Photo" layer, framed with ten logical units a pixel: its
  // frame's left edge and bottom edge at 0.
  template <typename Picture = kImage>
  Picture* AddPicture(const std::wstring& path, int width, int height) {
    auto picture = std::make_unique<Picture>(
        path, kRect(SPoint(width * 5, height * 5), width * 10, height * 10, 0.0));
    Picture* raw = picture.get();
    drawing_.AddLayer(std::wstring(L"Photo"))->AddShape(std::move(picture), 0);
    return raw;
  }
  kLayer& Notes() {
    kLayer* layer = drawing_.FindLayerByName(L"Notes");
    return layer != nullptr ? *layer : *drawing_.AddLayer(std::wstring(L"Notes"));
  }
  // A solid red box without a line (its bound is its figure grown by one unit).
  void AddBox(const SPoint& centre, std::int32_t width, std::int32_t height) {
    Notes().AddShape(
        Filled(std::make_unique<cfRect>(centre, width, height, 0.0), kRedRef, kRedRef, 0), 0);
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  kDrawing drawing_{L"Scene", scale_};
};

// ---- Name and extension ----

TEST_F(ImageExportTest, NameAndExtensionComeFromTheFileOrTheImageType) {
  const std::wstring jpeg = WritePicture(
      "shot.jpg", 8, 8, [](int, int) { return kPhoto; }, CISImageEx::kKindJpeg);
  const std::wstring png = PlainPicture(8, 8);
  const struct {
    const char* name;
    const wchar_t* file;
    const std::wstring* source;  // null: a picture without bytes (type 0)
    const wchar_t* wantName;
    const wchar_t* wantExtension;
    bool ok;
  } cases[] = {
      {"windows path", L"C:\\Photos\\scene 1.jpg", &jpeg, L"scene 1", L"jpg", true},
      {"path without extension takes the type's", L"C:\\Photos\\scene", &png, L"scene", L"PNG",
       true},
      {"name without a folder keeps its extension", L"photo.png", &png, L"photo.png", L"png", true},
      {"first dot of a plain name", L"photo.final.png", &jpeg, L"photo.final.png", L"final.png",
       true},
      {"jpeg type", L"noext", &jpeg, L"noext", L"JPG", true},
      {"no type, no extension", L"noext", nullptr, L"noext", L"", false},
      {"empty name", L"", &png, L"", L"PNG", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<kImage> picture = c.source != nullptr
                                          ? std::make_unique<kImage>(*c.source, kRect())
                                          : std::make_unique<kImage>();
    picture->SetProperty(kImage::kPropFile, c.file);
    std::wstring name = L"old";
    std::wstring extension = L"old";
    EXPECT_EQ(picture->GetSourceNameAndExtension(name, extension), c.ok);
    EXPECT_EQ(name, c.wantName);
    EXPECT_EQ(extension, c.wantExtension);
  }
}

// ---- Annotated image ----

TEST_F(ImageExportTest, LonePictureIsTheEnhancedPhotoWithoutMargins) {
  kImage* picture = AddPicture(PlainPicture(200, 100), 200, 100);
  picture->SetEnhancement(20, 0, 0);
  picture->SetVisibility(50);
  const struct {
    const char* name;
    std::optional<SPoint> maxSize;
    std::uint32_t width;
    std::uint32_t height;
  } cases[] = {
      {"natural size", std::nullopt, 200, 100},
      {"fitted into the maximum size", SPoint(50, 50), 50, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CISImageEx output;
    std::wstring error = L"stale";
    ASSERT_TRUE(picture->Exec_CreateAnnotatedImage(nullptr, drawing_, output, c.maxSize, error));
    EXPECT_TRUE(error.empty());
    ASSERT_EQ(output.GetWidth(), c.width);
    ASSERT_EQ(output.GetHeight(), c.height);
    // Brightness 20 adds 51 to each channel, then half way to white.
    EXPECT_TRUE(Near(PixelOf(output, 0, 0), 0xADD5FD));
    EXPECT_TRUE(Near(PixelOf(output, c.width - 1, c.height - 1), 0xADD5FD));
  }
  // A picture outside any drawing counts as alone too.
  kDrawing empty(L"Empty", scale_);
  CISImageEx output;
  std::wstring error;
  ASSERT_TRUE(picture->Exec_CreateAnnotatedImage(nullptr, empty, output, std::nullopt, error));
  EXPECT_EQ(output.GetWidth(), 200u);
}

TEST_F(ImageExportTest, AnnotationOutsideThePhotoGrowsTheCanvasWithAMargin) {
  // The photo's frame spans -1..2001 by -1..1001 with its bound; each annotation's bound passes
  // it on one side by about 400 to 600 units.
  const struct {
    const char* name;
    SPoint centre;
    std::uint32_t width;
    std::uint32_t height;
    // The photo's top left pixel, a point of the annotation, and of the white margin.
    SPoint photo;
    SPoint annotation;
    SPoint margin;
  } cases[] = {
      // 2601 of 2002 units wide: 260 pixels plus 2 on either side; the photo starts at the
      // margin, where the drawing's extent does.
      {"right", SPoint(2200, 500), 264, 100, SPoint(2, 0), SPoint(230, 50), SPoint(263, 50)},
      // The photo moves right by 2 + MulDiv(599, 260, 2601) = 62.
      {"left", SPoint(-200, 500), 264, 100, SPoint(62, 0), SPoint(30, 50), SPoint(1, 50)},
      // 1401 of 1002 units high: 140 rows plus 2 above and below; the photo moves down by
      // 2 + MulDiv(399, 140, 1401) = 42 rows.
      {"above", SPoint(1000, 1200), 200, 144, SPoint(0, 42), SPoint(100, 20), SPoint(100, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drawing_.ClearLayers();
    kImage* picture = AddPicture(PlainPicture(200, 100), 200, 100);
    AddBox(c.centre, 798, 398);
    CISImageEx output;
    std::wstring error;
    ASSERT_TRUE(picture->Exec_CreateAnnotatedImage(nullptr, drawing_, output, std::nullopt, error))
        << fw::WideToUtf8(error);
    ASSERT_EQ(output.GetWidth(), c.width);
    ASSERT_EQ(output.GetHeight(), c.height);
    EXPECT_TRUE(Near(PixelOf(output, c.photo.x, c.photo.y), kPhoto));
    if (c.photo.x > 0) {
      EXPECT_EQ(PixelOf(output, c.photo.x - 1, c.photo.y), kWhite);
    }
    if (c.photo.y > 0) {
      EXPECT_EQ(PixelOf(output, c.photo.x, c.photo.y - 1), kWhite);
    }
    EXPECT_TRUE(Near(PixelOf(output, c.annotation.x, c.annotation.y), kRed));
    EXPECT_EQ(PixelOf(output, c.margin.x, c.margin.y), kWhite);
  }
}

TEST_F(ImageExportTest, AnnotatedImageFitsTheMaximumSize) {
  kImage* picture = AddPicture(PlainPicture(200, 100), 200, 100);
  AddBox(SPoint(2200, 500), 798, 398);
  CISImageEx output;
  std::wstring error;
  // The 264 x 100 canvas at half its size, fitted to the height or to the width. Where the fit
  // leaves no side the maximum size stands as given: 1 x 1000 scales the photo to no row, which
  // is refused.
  const struct {
    const char* name;
    SPoint maxSize;
    bool ok;
  } cases[] = {
      {"height fitted", SPoint(132, 100), true},
      {"width fitted", SPoint(300, 50), true},
      {"no side left by the fit", SPoint(1, 1000), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CISImageEx output;
    std::wstring error;
    ASSERT_EQ(picture->Exec_CreateAnnotatedImage(nullptr, drawing_, output, c.maxSize, error), c.ok)
        << fw::WideToUtf8(error);
    if (c.ok) {
      EXPECT_EQ(output.GetWidth(), 132u);
      EXPECT_EQ(output.GetHeight(), 50u);
      EXPECT_TRUE(Near(PixelOf(output, 40, 25), kPhoto));
      EXPECT_TRUE(Near(PixelOf(output, 118, 25), kRed));
    } else {
      EXPECT_TRUE(error.starts_with(L"[5182]")) << fw::WideToUtf8(error);
      EXPECT_FALSE(output.HasBuffer());
    }
    // Outputs other than the screen keep no display cache.
    EXPECT_FALSE(picture->DisplayImage().HasBuffer());
  }
}

TEST_F(ImageExportTest, PhotoIsStretchedToItsFrame) {
  // A 40 x 20 photo whose left half is red: framed wider (4:1) or taller (1:1) than its 2:1,
  // at 7 units a pixel, with an annotation far right so that a canvas is made.
  const std::wstring path =
      WritePicture("halves.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kPhoto; });
  const struct {
    const char* name;
    std::int32_t frameW;
    std::int32_t frameH;
    std::optional<SPoint> maxSize;
  } cases[] = {
      {"wider", 1120, 140, std::nullopt},
      {"taller", 280, 280, std::nullopt},
      {"wider, maximum size", 1120, 140, SPoint(200, 200)},
      {"taller, maximum size", 280, 280, SPoint(200, 200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drawing_.ClearLayers();
    auto owned = std::make_unique<kImage>(
        path, kRect(SPoint(c.frameW / 2, c.frameH / 2), c.frameW, c.frameH, 0.0));
    kImage* picture = owned.get();
    drawing_.AddLayer(std::wstring(L"Photo"))->AddShape(std::move(owned), 0);
    // A small box as far right of the frame as the frame is wide.
    AddBox(SPoint(2 * c.frameW, c.frameH / 2), 20, 20);
    CISImageEx output;
    std::wstring error;
    ASSERT_TRUE(picture->Exec_CreateAnnotatedImage(nullptr, drawing_, output, c.maxSize, error))
        << fw::WideToUtf8(error);
    // The photo fills the left part of the canvas (about a half minus the margins): its
    // halves meet in the middle of the photo, not of a cut.
    const int photoRight = static_cast<int>(output.GetWidth()) * c.frameW / (2 * c.frameW + 10);
    const int y = static_cast<int>(output.GetHeight()) / 2;
    const int quarter = photoRight / 4;
    EXPECT_TRUE(Near(PixelOf(output, quarter, y), kRed)) << Hex(PixelOf(output, quarter, y));
    EXPECT_TRUE(Near(PixelOf(output, photoRight - quarter, y), kPhoto))
        << Hex(PixelOf(output, photoRight - quarter, y));
    // Every row of the photo holds both colours.
    for (const int row : {2, static_cast<int>(output.GetHeight()) - 3}) {
      EXPECT_TRUE(Near(PixelOf(output, quarter, row), kRed)) << row;
      EXPECT_TRUE(Near(PixelOf(output, photoRight - quarter, row), kPhoto)) << row;
    }
  }
}

TEST_F(ImageExportTest, AnnotationAtThePhotosCornerLandsOnItsCornerPixel) {
  // A red box of three pixels whose top left is the frame's top left corner; a second box far
  // left and below grows the canvas on both sides, with and without a maximum size.
  for (const std::optional<SPoint>& maxSize :
       {std::optional<SPoint>(), std::optional(SPoint(150, 150))}) {
    SCOPED_TRACE(maxSize ? "maximum size" : "natural size");
    drawing_.ClearLayers();
    kImage* picture = AddPicture(PlainPicture(200, 100), 200, 100);
    Notes().AddShape(
        Filled(std::make_unique<cfRect>(SPoint(15, 985), 30, 30, 0.0), kRedRef, kRedRef, 0), 0);
    AddBox(SPoint(-700, -700), 98, 98);
    CISImageEx output;
    std::wstring error;
    ASSERT_TRUE(picture->Exec_CreateAnnotatedImage(nullptr, drawing_, output, maxSize, error))
        << fw::WideToUtf8(error);
    // The photo's corner pixel: the first photo pixel of a row well inside the photo and the
    // first of its column.
    const int width = static_cast<int>(output.GetWidth());
    const int height = static_cast<int>(output.GetHeight());
    int px = -1;
    for (int x = 0; x < width && px < 0; ++x) {
      if (Near(PixelOf(output, x, height / 6), kPhoto)) px = x;
    }
    ASSERT_GE(px, 1);
    int py = -1;
    for (int y = 0; y < height && py < 0; ++y) {
      const std::uint32_t p = PixelOf(output, px + 10, y);
      if (p != kWhite) py = y;
    }
    ASSERT_GE(py, 1);
    EXPECT_TRUE(Near(PixelOf(output, px, py), kRed)) << px << "," << py;
    EXPECT_EQ(PixelOf(output, px - 1, py), kWhite) << px << "," << py;
    EXPECT_EQ(PixelOf(output, px, py - 1), kWhite) << px << "," << py;
  }
}

TEST_F(ImageExportTest, CanvasFarBeyondThePhotoIsRefused) {
  const struct {
    const char* name;
    SPoint centre;
    bool ok;
    std::optional<SPoint> maxSize;
    std::wstring text;
  } cases[] = {
      // 2459 x 2459 pixels of 3 bytes pass 16000000.
      {"over the limit", SPoint(24500, 24500), false, std::nullopt, L""},
      // More than twice the photo, but small.
      {"over twice the photo, under the limit", SPoint(2500, 2500), true, std::nullopt, L""},
      // Square canvases fitted to the maximum size: 2309 x 2309 x 3 = 15994443 stays within
      // 16000000 (3-byte pixels never make it exactly), 2310 x 2310 x 3 = 16008300 passes it.
      {"largest square within the limit", SPoint(24500, 24500), true, SPoint(2309, 2309), L""},
      {"smallest square over the limit", SPoint(24500, 24500), false, SPoint(2310, 2310),
       L"[5182] (2310 x 2310)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drawing_.ClearLayers();
    kImage* picture = AddPicture(PlainPicture(100, 100), 100, 100);
    AddBox(c.centre, 198, 198);
    CISImageEx output;
    std::wstring error;
    EXPECT_EQ(picture->Exec_CreateAnnotatedImage(nullptr, drawing_, output, c.maxSize, error),
              c.ok);
    EXPECT_EQ(error.starts_with(L"[5182]"), !c.ok) << fw::WideToUtf8(error);
    if (!c.text.empty()) {
      EXPECT_EQ(error, c.text);
    }
    // The size limit names the canvas.
    if (!c.ok) {
      EXPECT_NE(error.find(L" x "), std::wstring::npos) << fw::WideToUtf8(error);
    }
    EXPECT_FALSE(picture->DisplayImage().HasBuffer());
    EXPECT_EQ(output.HasBuffer(), c.ok);
  }
}

TEST_F(ImageExportTest, PhotoIsNotPaintedAgainByTheDrawingsPrintPass) {
  for (const bool suppressedBefore : {false, true}) {
    SCOPED_TRACE(suppressedBefore ? "print bit set before" : "print bit clear before");
    drawing_.ClearLayers();
    auto* picture = AddPicture<PaintCountingImage>(PlainPicture(200, 100), 200, 100);
    picture->SetFlag(kShape::kFlagWordMain, kShape::kFlagSuppressPrint, suppressedBefore);
    auto probe = std::make_unique<ProbeBox>(SPoint(2200, 500), *picture);
    ProbeBox* box = probe.get();
    Notes().AddShape(std::move(probe), 0);
    CISImageEx output;
    std::wstring error;
    ASSERT_TRUE(picture->Exec_CreateAnnotatedImage(nullptr, drawing_, output, std::nullopt, error));
    EXPECT_EQ(picture->paints, 0);
    EXPECT_TRUE(box->suppressed);
    EXPECT_EQ(box->offscreen, 1);
    EXPECT_EQ(picture->Qry_Flag(kShape::kFlagWordMain, kShape::kFlagSuppressPrint) != 0,
              suppressedBefore);
  }
}

TEST_F(ImageExportTest, PictureWithoutBytesGivesNoImage) {
  kImage picture;
  CISImageEx output;
  std::wstring error;
  EXPECT_FALSE(picture.Exec_CreateAnnotatedImage(nullptr, drawing_, output, std::nullopt, error));
  EXPECT_FALSE(output.HasBuffer());
  EXPECT_EQ(picture.RenderToBitmapShape(nullptr), nullptr);
}

TEST_F(ImageExportTest, AnnotatedPhotoMatchesTheReviewedGolden) {
  // A photo of colour bands under a sky gradient.
  const std::wstring path = WritePicture("scene.png", 240, 160, [](int x, int y) -> std::uint32_t {
    if (y < 60) return 0x5080C0 + static_cast<std::uint32_t>(y) * 0x010101;
    return (x / 40) % 2 == 0 ? 0x607040 : 0x8C7450;
  });
  kImage* picture = AddPicture(path, 240, 160);
  // A dashed rectangle over the photo and an ellipse reaching past its top right corner.
  auto box =
      Filled(std::make_unique<cfRect>(SPoint(700, 500), 600, 400, 0.0), 0xF0D020, 0x000080, 40);
  box->GetStyle().SetLinePattern(ksLn::kPatternDash);
  Notes().AddShape(std::move(box), 0);
  auto ellipse = Filled(std::make_unique<cfEllip>(kRect(SPoint(2300, 1500), 700, 400, 0.0)),
                        0x3060F0, 0xC00000, 60);
  ellipse->GetStyle().SetLinePattern(ksLn::kPatternDashDot);
  Notes().AddShape(std::move(ellipse), 0);
  picture->SetEnhancement(10, 20, 0);

  CISImageEx output;
  std::wstring error;
  ASSERT_TRUE(picture->Exec_CreateAnnotatedImage(nullptr, drawing_, output, std::nullopt, error))
      << fw::WideToUtf8(error);
  const fw::ImageBuffer rendered = ToBuffer(output);
  const fs::path golden =
      fs::path(PYR_SOURCE_TREE "/tests/shapes/picture") / "golden" / "annotated-photo.png";
  EXPECT_TRUE(test::ImageMatchesGolden(rendered, golden, tree_.Root() / "annotated-photo.png",
                                       rendered.Width() * rendered.Height() / 500));
}

// ---- Thumbnail bitmap shape ----

TEST_F(ImageExportTest, ThumbnailFitsOneHundredPixelsOrCentresASmallPicture) {
  const struct {
    const char* name;
    int width;
    int height;
    int wantWidth;
    int wantHeight;
  } cases[] = {
      {"small: white rows above and below", 40, 30, 100, 36},
      {"wide", 300, 150, 100, 50},
      {"tall", 150, 300, 50, 100},
      {"square", 120, 120, 100, 100},
      {"exactly the side", 100, 80, 100, 86},
      {"very thin: one row at least", 1000, 2, 100, 1},
      {"very narrow: one column at least", 2, 1000, 1, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kImage picture(PlainPicture(c.width, c.height), kRect(SPoint(0, 0), 1000, 1000, 0.0));
    const std::unique_ptr<kBM> shape = picture.RenderToBitmapShape(nullptr);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Width(), c.wantWidth);
    EXPECT_EQ(shape->Height(), c.wantHeight);
    const LRect bound = shape->Qry_BoundRect();
    EXPECT_NEAR((bound.left + bound.right) / 2, c.wantWidth / 2, 1);
    EXPECT_NEAR((bound.top + bound.bottom) / 2, c.wantHeight / 2, 1);
    // The picture keeps its bytes and its decoded image.
    EXPECT_TRUE(picture.HasBytes());
    EXPECT_TRUE(picture.IsDecoded());
  }
}

TEST_F(ImageExportTest, SmallThumbnailCentresThePictureOnWhite) {
  kImage picture(PlainPicture(40, 30), kRect(SPoint(0, 0), 400, 300, 0.0));
  picture.SetVisibility(50);
  const std::unique_ptr<kBM> shape = picture.RenderToBitmapShape(nullptr);
  ASSERT_NE(shape, nullptr);
  const GlobalBlock& file = shape->Dib();
  ASSERT_GT(file.size(), DibReader::kFileHeaderSize);
  CISImageEx pixels;
  ASSERT_EQ(
      pixels.LoadFromDIB(std::span<const std::uint8_t>(file).subspan(DibReader::kFileHeaderSize)),
      CISImageEx::kOk);
  ASSERT_EQ(pixels.GetWidth(), 100u);
  ASSERT_EQ(pixels.GetHeight(), 36u);
  // Faded half way to white.
  const std::uint32_t faded = 0x94BCE4;
  for (const auto& [x, y, want] :
       {std::tuple{30, 3, faded}, std::tuple{69, 32, faded}, std::tuple{29, 10, kWhite},
        std::tuple{70, 10, kWhite}, std::tuple{50, 2, kWhite}, std::tuple{50, 33, kWhite}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_TRUE(Near(PixelOf(pixels, x, y), want));
  }
}

TEST_F(ImageExportTest, ThumbnailOfAStoredPictureReleasesTheBytesItRead) {
  const std::wstring path = PlainPicture(40, 30);
  kImage picture(path, kRect(SPoint(0, 0), 400, 300, 0.0));
  std::unique_ptr<fw::Storage> storage;
  ASSERT_FALSE(fw::StgFailed(
      fw::Storage::CreateMemory(fw::kStgmReadWrite | fw::kStgmShareExclusive, storage)));
  ASSERT_TRUE(picture.StoreToDocStorage(*storage, L"{5D1C0F7A-0000-4000-8000-000000000001}", L""));
  ASSERT_FALSE(picture.HasBytes());
  std::unique_ptr<kBM> shape;
  {
    const AttachmentServer server(test::FileBytes(fs::path(fw::WideToUtf8(path))));
    shape = picture.RenderToBitmapShape(nullptr);
  }
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Height(), 36);
  EXPECT_FALSE(picture.HasBytes());
  EXPECT_FALSE(picture.IsDecoded());
  EXPECT_EQ(picture.StorageKey(), L"{5D1C0F7A-0000-4000-8000-000000000001}");
}

}  // namespace
}  // namespace shapes_picture_image_export_test
