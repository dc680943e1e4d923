// The drawing icons the shapes make: the "Symbol" layer's placed symbol drawn at 56 by 32 pixels
// and put on the clipboard, and a photo page's annotated picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/DibReader.h"
#include "foundation/ISImageEx.h"
#include "fw/core/Profile.h"
#include "model/ModelClasses.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/HeadlessEditorServices.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/Rect.h"
#include "model/shape/BM.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"
#include "shapes/support/ImagePixels.h"
#include "support/TempTree.h"

namespace shapes_picture_drawing_icon_picture_test {
namespace {

// Puts shapes on named layers of a drawing, has the drawing make its icon, and reads the result
// back from the drawing's attached shape and the clipboard. The fixture gives each test its own
// temporary folder, profile, settings and headless editor services. The services are installed
// globally, so the previous ones are kept and put back afterwards. The drawing is a member and is
// therefore constructed before SetUp runs.
class DrawingIconPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    RegisterShapeClasses();
    // The path is set before CKVSettings is constructed, so profile reads go to this empty app.ini
    // and not to one on the machine.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    previous_ = EditorServices::Install(services_);
  }
  void TearDown() override { EditorServices::Install(previous_); }

  // Columns 0 to 19 get one colour and the rest another, so a photo 10 wide is a single colour.
  // Each call writes the same photo.png, replacing the one before. The check is an EXPECT because
  // gtest's ASSERT macros cannot be used in a function that returns a value.
  std::wstring Photo(int width, int height) {
    CISImageEx image;
    test::Fill24(image, width, height, [](int x, int) { return x < 20 ? 0x2878C8u : 0xC87828u; });
    const std::wstring path = tree_.Path("photo.png");
    EXPECT_EQ(image.SaveToFile(path, CISImageEx::kKindPng), CISImageEx::kOk);
    return path;
  }

  // Declared first and so destroyed last: the folder outlives the settings and the drawing. In the
  // same way scale_ must stand before drawing_, whose initializer reads it.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::shared_ptr<HeadlessEditorServices> services_ = std::make_shared<HeadlessEditorServices>();
  std::shared_ptr<EditorServices> previous_;
  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  kDrawing drawing_{L"Scene", scale_};
};

// Empty when the shape is null, is no kBM, or holds no bytes beyond the file header. The size test
// has to come first, since subspan with an offset past the end is undefined. CheckPacked gets the
// data without the file header.
std::optional<kBM::Layout> LayoutOf(const kShape* shape) {
  const auto* bitmap = dynamic_cast<const kBM*>(shape);
  if (bitmap == nullptr || bitmap->Dib().size() <= DibReader::kFileHeaderSize) return {};
  return kBM::CheckPacked(std::span(bitmap->Dib()).subspan(DibReader::kFileHeaderSize));
}

TEST_F(DrawingIconPictureTest, SymbolLayerMakesAnIconOnTheClipboard) {
  kLayer* symbol = drawing_.AddLayer(std::wstring(L"Symbol"));
  // Two boxes 400 wide and 600 apart leave a gap of 200 between them.
  for (int x : {0, 600}) {
    auto box = std::make_unique<kCfWrap>(SPoint(x, 0), 400, 200);
    box->GetStyle().SetLineColorRgb(0x000000, 0);
    box->GetStyle().SetFillRgb(0x2040C0, ksFill::kSolid, 0);
    symbol->AddShape(std::move(box), 0);
  }
  // A command is put in the history before the icon is made. The revision expected below is read
  // from the history's counter, not written as a number.
  drawing_.History().Add(std::make_unique<kCmdMachine>(&drawing_));
  ASSERT_EQ(drawing_.Exec_IconMake(), 1);
  const std::optional<kBM::Layout> layout = LayoutOf(drawing_.Qry_AttachedShape());
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->width, 56);
  // A DIB may store a negative height for rows that run top-down, so only the magnitude is
  // compared.
  EXPECT_EQ(std::abs(layout->height), 32);
  EXPECT_EQ(layout->bitCount, 8);
  // The static_cast is valid because LayoutOf has already found a kBM here by dynamic_cast.
  const auto* frame = static_cast<const kBM*>(drawing_.Qry_AttachedShape());
  EXPECT_EQ(frame->Width(), 56);
  EXPECT_EQ(frame->Height(), 32);
  EXPECT_EQ(drawing_.Qry_Property(kDrawing::kPropIconRevision),
            std::to_wstring(drawing_.History().Qry_ChangeCounter()));
  // The drawing keeps its layers; the icon's bitmap is on the clipboard.
  EXPECT_EQ(drawing_.Qry_LayerNames(), std::vector<std::wstring>{L"Symbol"});
  // Looks through the whole clipboard, so the DIB may stand at any position among other formats.
  bool dib = false;
  for (const ClipboardItem& item : services_->Qry_Clipboard())
    dib = dib || item.format == EditorServices::kDibFormat;
  EXPECT_TRUE(dib);
  // Not all background: the symbol is drawn.
  CISImageEx pixels;
  const auto* icon = static_cast<const kBM*>(drawing_.Qry_AttachedShape());
  ASSERT_EQ(pixels.LoadFromDIB(std::span(icon->Dib()).subspan(DibReader::kFileHeaderSize)),
            CISImageEx::kOk);
  // The corner pixel is taken as the background. Of the 56 x 32 = 1792 pixels more than 20 must
  // differ from it, which an evenly filled icon would fail.
  const std::uint32_t background = pixels.ArgbAt(0, 0);
  int coloured = 0;
  for (std::uint32_t y = 0; y < pixels.GetHeight(); ++y)
    for (std::uint32_t x = 0; x < pixels.GetWidth(); ++x)
      coloured += pixels.ArgbAt(x, y) != background ? 1 : 0;
  EXPECT_GT(coloured, 20);
}

TEST_F(DrawingIconPictureTest, PhotoPageIconIsItsAnnotatedPicture) {
  const std::wstring path = Photo(40, 30);
  kLayer* image = drawing_.AddLayer(std::wstring(L"Image"));
  // The note goes in before the photo, so the picture has to be found by its type and not as the
  // layer's first shape.
  auto note = std::make_unique<kCfWrap>(SPoint(50, 50), 80, 80);
  note->GetStyle().SetFillRgb(0x0000E0, ksFill::kSolid, 0);
  image->AddShape(std::move(note), 0);
  image->AddShape(std::make_unique<kImage>(path, kRect(SPoint(200, 150), 400, 300, 0.0)), 0);
  ASSERT_EQ(drawing_.MakeIconFromImage(nullptr), 1);
  const std::optional<kBM::Layout> layout = LayoutOf(drawing_.Qry_AttachedShape());
  ASSERT_TRUE(layout.has_value());
  // A second image with the same file and rectangle, on no layer, gives the expected bytes. The
  // note has no part in them, so the icon must equal the rendering of the image alone.
  kImage same(path, kRect(SPoint(200, 150), 400, 300, 0.0));
  const std::unique_ptr<kBM> want = same.RenderToBitmapShape(nullptr);
  ASSERT_NE(want, nullptr);
  EXPECT_EQ(static_cast<const kBM*>(drawing_.Qry_AttachedShape())->Dib(), want->Dib());
  // No command was added to this drawing's history, and the stored revision is the text 0.
  EXPECT_EQ(drawing_.Qry_Property(kDrawing::kPropIconRevision), L"0");
}

TEST_F(DrawingIconPictureTest, NoPictureNoIcon) {
  // Each row lacks one condition: the layer, the layer's name, or a kImage on it. A null layer
  // name means that no layer is added.
  const struct {
    const char* name;
    const wchar_t* layer;
    bool withBox;
  } cases[] = {{"no Image layer", nullptr, false},
               {"a photo on another layer", L"Photo", false},
               {"an Image layer without a picture", L"Image", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new drawing for each row, so an attached shape could not carry over from the row before.
    kDrawing drawing(L"Page", scale_);
    if (c.layer != nullptr) {
      kLayer* layer = drawing.AddLayer(std::wstring(c.layer));
      if (c.withBox) {
        layer->AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10), 0);
      } else {
        layer->AddShape(std::make_unique<kImage>(Photo(10, 10), kRect(SPoint(0, 0), 100, 100, 0.0)),
                        0);
      }
    }
    EXPECT_EQ(drawing.MakeIconFromImage(nullptr), 0);
    EXPECT_EQ(drawing.Qry_AttachedShape(), nullptr);
  }
}

}  // namespace
}  // namespace shapes_picture_drawing_icon_picture_test
