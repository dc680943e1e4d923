// Headless editing scripts of pictures through the drawing's input: a bitmap pasted with
// Ctrl+Alt becomes one picture at natural size, the image formats and file lists other programs
// put on the clipboard paste as pictures, and the adjustments and a quarter turn are one
// action each whose undo and redo bring the picture's stored form back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ISImageEx.h"
#include "foundation/ImageKitDest.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "model/cmd/CmdRotate.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "fw/core/Text.h"
#include "model/figure/CfRect.h"
#include "model/shape/BM.h"
#include "settings/Globals.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"
#include "support/Bytes.h"
#include "support/LogFile.h"

#include "../../model/cmd/EditorFixture.h"

namespace shapes_picture_image_editing_test {
namespace {

constexpr const wchar_t* kShapesFormat = L"QTV163_Shape";
constexpr int kPaste = 57637;

// A packed bottom-up 24-bit bitmap of 3 x 2 pixels, every pixel its own colour.
test::Bytes SmallDib() {
  struct Writer : test::ByteFields<Writer> {};
  Writer w;
  w.U32(40).I32(3).I32(2).U16(1).U16(24).U32(0).U32(0).I32(2835).I32(2835).U32(0).U32(0);
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < 3; ++x) {
      w.U8(static_cast<std::uint32_t>(40 * x)).U8(static_cast<std::uint32_t>(100 * row)).U8(200);
    }
    w.U8(0).U8(0).U8(0);  // rows end on 4 bytes
  }
  return w.bytes;
}

// An image file of the kind, width x height, in colours of its own.
test::Bytes ImageFile(unsigned kind, std::uint32_t width, std::uint32_t height) {
  CISImageEx image;
  EXPECT_EQ(image.Allocate(width, height, 24), 0u);
  for (std::uint32_t y = 0; y < height; ++y) {
    std::uint8_t* row = image.GetBits() + std::size_t{image.GetRowStride()} * y;
    for (std::uint32_t x = 0; x < width * 3; ++x) row[x] = static_cast<std::uint8_t>(40 * x + y);
  }
  ImageKitDest dest;
  EXPECT_EQ(image.WriteImage(dest, kind), 0u);
  return dest.Bytes();
}

// A file URI of a test file, its path percent-encoded where it must be.
std::string FileUri(const std::wstring& path) {
  std::string uri = "file://";
  for (const char c : fw::ToPosixPath(path).string()) {
    if (c == ' ') {
      uri += "%20";
    } else {
      uri += c;
    }
  }
  return uri;
}

std::optional<std::wstring> Strings(unsigned id) {
  if (id == 5184) return L"Import error: unrecognized file format";
  return EditorTest::FixtureStrings(id);
}

class ImageEditingTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterShapeClasses();
    fw::StringTable::SetProvider(&Strings);
    globals_.userDataFolder = tree_.Path("config") + L"\\Pyrelta 8.0";
    globals_.clipboardFormats[1] = kShapesFormat;
  }

  // The layer's pictures, in order.
  std::vector<kImage*> Pictures() {
    std::vector<kImage*> pictures;
    for (const auto& member : layer_->Manager().Members()) {
      if (auto* picture = dynamic_cast<kImage*>(member.get())) pictures.push_back(picture);
    }
    return pictures;
  }

  int Command(int id) {
    event_cmd command(&context_, id);
    return drawing_.Exec_EditorCommand(command);
  }

  kGlobals globals_;
};

TEST_F(ImageEditingTest, CtrlAltPasteOfABitmapAddsOnePictureAtNaturalSize) {
  // The program's own shapes are on the clipboard beside the bitmap.
  layer_->Manager().Select(*Shape(a_));
  layer_->Manager().CopySelection(*dc_, drawing_, L"Symbols");
  // The copy's own picture of the selection makes way for the bitmap.
  ASSERT_EQ(recorder_->clipboard.size(), 2u);
  recorder_->clipboard.back() = {EditorServices::kDibFormat, SmallDib()};
  recorder_->keysDown = {EditorServices::kKeyControl, EditorServices::kKeyAlt};
  const auto before = Settings(drawing_);

  Command(kPaste);
  ASSERT_EQ(layer_->Manager().GetCount(), 4u);
  const std::vector<kImage*> pictures = Pictures();
  ASSERT_EQ(pictures.size(), 1u);
  const kImage& picture = *pictures[0];
  EXPECT_EQ(picture.ImageType(), 3);  // PNG
  EXPECT_TRUE(picture.HasBytes());
  // One device pixel per image pixel (one logical unit here), centred in the window's
  // 800 x 600 pixels.
  const auto* frame = dynamic_cast<const cfRect*>(picture.Figure());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Rect().width, 3);
  EXPECT_EQ(frame->Rect().height, 2);
  EXPECT_EQ(picture.Qry_Center(), SPoint(400, -300));
  EXPECT_EQ(layer_->Manager().Selection(), (std::vector<std::int32_t>{picture.GetId()}));
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);

  const auto pasted = Record(*pictures[0]);
  const auto after = Settings(drawing_);
  Undo();
  EXPECT_EQ(Settings(drawing_), before);
  EXPECT_TRUE(Pictures().empty());
  Redo();
  EXPECT_EQ(Settings(drawing_), after);
  ASSERT_EQ(Pictures().size(), 1u);
  EXPECT_EQ(Record(*Pictures()[0]), pasted);
}

TEST_F(ImageEditingTest, PasteChoosesBetweenTheShapesAndTheBitmap) {
  layer_->Manager().Select(*Shape(a_));
  layer_->Manager().CopySelection(*dc_, drawing_, L"Symbols");
  const ClipboardItem shapes = recorder_->clipboard.at(0);
  const ClipboardItem bitmap{EditorServices::kDibFormat, SmallDib()};
  const ClipboardItem badBitmap{EditorServices::kDibFormat, test::Bytes(10, 0)};
  struct Case {
    const char* name;
    std::vector<ClipboardItem> items;
    std::vector<int> keys;
    std::size_t pictures;
    std::size_t members;
    SPoint at{};  // where the paste is aimed; (0, 0) is nowhere
  };
  const Case cases[] = {
      {"bitmap alone", {bitmap}, {}, 1, 4},
      // The picture is centred on the point.
      {"bitmap at a point", {bitmap}, {}, 1, 4, SPoint(1000, 700)},
      {"Ctrl alone keeps the shapes", {shapes, bitmap}, {EditorServices::kKeyControl}, 0, 4},
      {"no keys keep the shapes", {shapes, bitmap}, {}, 0, 4},
      // A bitmap the picture cannot read pastes nothing.
      {"unreadable bitmap", {badBitmap}, {}, 0, 3},
      {"unreadable bitmap with Ctrl+Alt",
       {shapes, badBitmap},
       {EditorServices::kKeyControl, EditorServices::kKeyAlt},
       0,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_->clipboard = c.items;
    recorder_->keysDown = c.keys;
    drawing_.History().Clear();
    event_cmd paste(&context_, kPaste);
    paste.point = c.at;
    drawing_.Exec_EditorCommand(paste);
    EXPECT_EQ(Pictures().size(), c.pictures);
    if (c.pictures == 1 && c.at != SPoint()) {
      EXPECT_EQ(Pictures()[0]->Qry_Center(), c.at);
    }
    EXPECT_EQ(layer_->Manager().GetCount(), c.members);
    EXPECT_EQ(drawing_.History().Qry_Count(), c.members > 3 ? 1u : 0u);
    if (c.members > 3) Undo();
  }
}

// What other programs put on the clipboard, through the paste command: the image formats in
// their order of preference and a file manager's list of files, each image a picture at natural
// size (one logical unit per pixel here).
TEST_F(ImageEditingTest, PasteTakesTheImageFormatsOtherProgramsOffer) {
  const std::wstring png = tree_.WriteFile("copied/my picture.png", "");
  const std::wstring second = tree_.WriteFile("copied/second.png", "");
  const std::wstring text = tree_.WriteFile("copied/notes.txt", "not a picture\n");
  for (const auto& [path, bytes] : {std::pair{png, ImageFile(CISImageEx::kKindPng, 6, 4)},
                                    std::pair{second, ImageFile(CISImageEx::kKindPng, 2, 2)}}) {
    std::ofstream(fw::ToPosixPath(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  const auto list = [](const std::string& lines) {
    return ClipboardItem{L"text/uri-list", test::Bytes(lines.begin(), lines.end())};
  };
  struct Picture {
    std::int32_t type;
    std::int32_t width;
    std::int32_t height;
    std::optional<std::wstring> file;  // property 8, when it is checked
  };
  struct Case {
    const char* name;
    std::vector<ClipboardItem> items;
    std::vector<Picture> pictures;
    // Paste applies (a file list is judged by its names).
    bool enabled = true;
  };
  const Case cases[] = {
      {"png only", {{L"image/png", ImageFile(CISImageEx::kKindPng, 3, 2)}}, {{3, 3, 2, L""}}},
      {"jpeg only", {{L"image/jpeg", ImageFile(CISImageEx::kKindJpeg, 5, 4)}}, {{1, 5, 4, L""}}},
      {"bmp only", {{L"image/bmp", ImageFile(CISImageEx::kKindBmp, 4, 3)}}, {{6, 4, 3, L""}}},
      // The program's own bitmap goes through a PNG.
      {"x-dib only", {{EditorServices::kDibFormat, SmallDib()}}, {{3, 3, 2, std::nullopt}}},
      {"png and jpeg: the png",
       {{L"image/jpeg", ImageFile(CISImageEx::kKindJpeg, 5, 4)},
        {L"image/png", ImageFile(CISImageEx::kKindPng, 3, 2)}},
       {{3, 3, 2, L""}}},
      {"a png and a text file: the png's picture",
       {list(FileUri(png) + "\r\n" + FileUri(text) + "\r\n")},
       {{3, 6, 4, png}}},
      {"two png files side by side",
       {list(FileUri(png) + "\r\n" + FileUri(second) + "\r\n")},
       {{3, 6, 4, png}, {3, 2, 2, second}}},
      {"a file that is not there", {list(FileUri(tree_.Path("copied/gone.png")))}, {}},
      {"a web address", {list("https://example.com/picture.png\r\n")}, {}, false},
      {"png bytes that are no picture", {{L"image/png", {1, 2, 3, 4}}}, {}},
      {"empty", {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_->clipboard = c.items;
    drawing_.History().Clear();
    test::LogCapture log;
    EXPECT_EQ(drawing_.Qry_IsCommandEnabled(kPaste, nullptr), c.enabled);
    Command(kPaste);
    const std::vector<kImage*> pictures = Pictures();
    ASSERT_EQ(pictures.size(), c.pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      SCOPED_TRACE(i);
      const kImage& picture = *pictures[i];
      EXPECT_EQ(picture.ImageType(), c.pictures[i].type);
      const auto* frame = dynamic_cast<const cfRect*>(picture.Figure());
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->Rect().width, c.pictures[i].width);
      EXPECT_EQ(frame->Rect().height, c.pictures[i].height);
      if (c.pictures[i].file) {
        EXPECT_EQ(picture.Qry_Property(kImage::kPropFile), *c.pictures[i].file);
      }
      if (i > 0) {
        EXPECT_EQ(picture.Qry_BoundRect().left, pictures[i - 1]->Qry_BoundRect().right);
      }
    }
    // One action that adds them all and leaves them selected.
    EXPECT_EQ(drawing_.History().Qry_Count(), pictures.empty() ? 0u : 1u);
    EXPECT_EQ(layer_->Manager().Selection().size(), pictures.size());
    if (std::string(c.name).find("text file") != std::string::npos) {
      EXPECT_EQ(log.Count(Log::kWrn, "PasteShapesFromClipboard",
                          "Pasted file skipped, no picture: " + fw::WideToUtf8(text)),
                1);
    }
    if (!pictures.empty()) Undo();
    EXPECT_TRUE(Pictures().empty());
  }
}

// A picture covers its frame: on a layer whose shapes are hollow with a visible line (a hollow
// rectangle is hit only near its outline), a press anywhere inside the picture selects it and a
// drag moves it as one action that one undo takes back.
TEST_F(ImageEditingTest, PressInsideAHollowPictureSelectsAndDragsIt) {
  recorder_->clipboard = {{L"image/png", ImageFile(CISImageEx::kKindPng, 40, 30)}};
  event_cmd paste(&context_, kPaste);
  paste.point = SPoint(500, -400);
  drawing_.Exec_EditorCommand(paste);
  ASSERT_EQ(Pictures().size(), 1u);
  kImage& picture = *Pictures()[0];
  picture.GetStyle().SetNoFill();
  picture.GetStyle().SetLineColorRgb(0, 0);
  ASSERT_TRUE(picture.Qry_HollowFill());
  layer_->Manager().DeselectAll(context_);
  drawing_.History().Clear();
  const LRect before = picture.Figure()->Qry_BoundRect();

  const auto mouse = [this](int kind, int flags, const SPoint& at, const SPoint& down) {
    event_mouse event(&context_, kind, flags, at, down);
    drawing_.DispatchEvent(event);
  };
  const int left = key_flags::kLeftButton;
  const SPoint from(505, -395);  // well inside, away from the outline
  mouse(event_mouse::kLeftDown, left, from, from);
  mouse(event_mouse::kMove, left, SPoint(506, -394), from);
  EXPECT_EQ(layer_->Manager().Selection(), (std::vector<std::int32_t>{picture.GetId()}));
  mouse(event_mouse::kMove, left, SPoint(546, -374), from);
  mouse(event_mouse::kLeftUp, 0, SPoint(546, -374), from);

  const LRect moved{before.left + 40, before.top + 20, before.right + 40, before.bottom + 20};
  EXPECT_EQ(Pictures()[0]->Figure()->Qry_BoundRect(), moved);
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);
  Undo();
  EXPECT_EQ(Pictures()[0]->Figure()->Qry_BoundRect(), before);
}

// A pasted copy of a picture takes its image's pixel size on the target context.
TEST_F(ImageEditingTest, PastedPicturesAreRefittedToTheTargetContext) {
  std::wstring error;
  auto source = std::make_unique<kImage>(SmallDib(), *dc_, error);
  ASSERT_TRUE(error.empty()) << fw::WideToUtf8(error);
  layer_->AddShape(std::move(source), 0);
  // Copied in the shapes format with a rectangle: a picture alone copies itself (not here yet).
  layer_->Manager().Select(*Shape(a_));
  layer_->Manager().Select(*layer_->Manager().Members().back());
  layer_->Manager().CopySelection(*dc_, drawing_, L"Symbols");
  // Pasted where 4 logical units make a pixel.
  MapPixels(4);
  event_cmd paste(&context_, kPaste);
  paste.point = SPoint(1000, 1000);
  drawing_.Exec_EditorCommand(paste);
  const std::vector<kImage*> pictures = Pictures();
  ASSERT_EQ(pictures.size(), 2u);
  const auto* frame = dynamic_cast<const cfRect*>(pictures[1]->Figure());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Rect().width, 12);
  EXPECT_EQ(frame->Rect().height, 8);
}

TEST_F(ImageEditingTest, AdjustmentsAndAQuarterTurnAreOneActionEachAndUndoRestoresTheBytes) {
  std::wstring error;
  auto made = std::make_unique<kImage>(SmallDib(), *dc_, error);
  ASSERT_TRUE(error.empty()) << fw::WideToUtf8(error);
  made->MoveCenterTo(SPoint(600, 50));
  const std::int32_t id = layer_->AddShape(std::move(made), 0);
  kImage& picture = *Pictures().at(0);
  const GlobalBlock bytes = picture.MemFile().Data();
  const ShapeIdPath path{layer_->GetId(), id};

  const auto attribute = [&](const wchar_t* word, std::int32_t value) {
    return [&, word, value] {
      event_shapeAttrib event(&context_, word, L"", L"", L"", value, 0, nullptr);
      EXPECT_EQ(drawing_.ExecShapeCommand(event, path), 1);
    };
  };
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"brightness", attribute(L"IE_BR", 30)},
      {"visibility", attribute(L"IE_VI", 50)},
      {"turn right",
       [&] {
         layer_->Manager().Select(picture);
         Command(kImage::kCmdTurnRight90);
       }},
  };
  std::vector<std::vector<std::uint8_t>> records{Record(picture)};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const std::size_t actions = drawing_.History().Qry_Count();
    step.act();
    EXPECT_EQ(drawing_.History().Qry_Count(), actions + 1);
    records.push_back(Record(picture));
    EXPECT_NE(records.back(), records[records.size() - 2]);
    EXPECT_EQ(picture.MemFile().Data(), bytes);
  }
  EXPECT_EQ(picture.Brightness(), 30);
  EXPECT_EQ(picture.Visibility(), 50);
  const auto* turn =
      dynamic_cast<const kCmdRotate*>(drawing_.History().Qry_Machine(0)->Commands().at(0).get());
  ASSERT_NE(turn, nullptr);
  // The turned frame decodes the pixels turned with it.
  ASSERT_TRUE(picture.EnsureDecoded(error)) << fw::WideToUtf8(error);
  EXPECT_EQ(picture.DecodedRotation(), 270);
  EXPECT_EQ(picture.Decoded().GetWidth(), 2u);
  EXPECT_EQ(picture.Decoded().GetHeight(), 3u);

  for (std::size_t i = records.size() - 1; i-- > 0;) {
    Undo();
    EXPECT_EQ(Record(picture), records[i]) << "undo to " << i;
  }
  EXPECT_EQ(picture.MemFile().Data(), bytes);
  EXPECT_EQ(picture.Brightness(), 0);
  EXPECT_EQ(picture.Visibility(), 100);
  ASSERT_TRUE(picture.EnsureDecoded(error)) << fw::WideToUtf8(error);
  EXPECT_EQ(picture.DecodedRotation(), 0);
  EXPECT_EQ(picture.Decoded().GetWidth(), 3u);
  for (std::size_t i = 1; i < records.size(); ++i) {
    Redo();
    EXPECT_EQ(Record(picture), records[i]) << "redo to " << i;
  }
}

TEST_F(ImageEditingTest, AdjustmentsOnTheImageLayerDropTheDrawingsCachedImage) {
  kLayer* images = drawing_.AddLayer(std::make_unique<kLayer>(L"Image"));
  struct Case {
    const char* name;
    kLayer* layer;
    bool dropped;
  };
  const std::vector<Case> cases = {{"other layer", layer_, false}, {"image layer", images, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring error;
    auto made = std::make_unique<kImage>(SmallDib(), *dc_, error);
    ASSERT_TRUE(error.empty()) << fw::WideToUtf8(error);
    const std::int32_t id = c.layer->AddShape(std::move(made), 0);
    const test::Bytes dib = SmallDib();
    drawing_.SetIcon(std::make_unique<kBM>(&dib));
    ASSERT_NE(drawing_.Qry_AttachedShape(), nullptr);
    ASSERT_NE(drawing_.Qry_Property(kDrawing::kPropIconRevision), L"");
    event_shapeAttrib event(&context_, L"IE_CONT", L"", L"", L"", 20, 0, nullptr);
    EXPECT_EQ(drawing_.ExecShapeCommand(event, ShapeIdPath{c.layer->GetId(), id}), 1);
    EXPECT_EQ(drawing_.Qry_AttachedShape() == nullptr, c.dropped);
    EXPECT_EQ(drawing_.Qry_Property(kDrawing::kPropIconRevision).empty(), c.dropped);
  }
}

}  // namespace
}  // namespace shapes_picture_image_editing_test
