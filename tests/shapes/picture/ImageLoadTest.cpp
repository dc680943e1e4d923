// The picture shape's bytes and pixels: loading files and their failures, decoding once per
// quarter turn, the natural size on a zoomed context, the document storage and its release,
// copies with and without bytes, pictures of packed bitmaps, images and image-list frames.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/FileContent.h"
#include "foundation/ISImageEx.h"
#include "foundation/ImageKitDest.h"
#include "foundation/SharedMemFile.h"
#include "foundation/StorageStreamFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/DocumentHooks.h"
#include "model/dc/SDC.h"
#include "model/figure/CfRect.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "shapes/picture/Image.h"
#include "shapes/picture/ImageConversionSettings.h"
#include "shapes/support/ImagePixels.h"
#include "shapes/support/PictureFiles.h"
#include "support/Bytes.h"
#include "support/TempTree.h"

namespace shapes_picture_image_load_test {
namespace {

using test::Bytes;

// At this size the pattern's bytes do not wrap: x * 40 reaches at most 200 and y * 60 at most 180.
// A wider or taller picture could repeat colours, and a wrong turn or offset might then go
// unnoticed.
constexpr int kWidth = 6;
constexpr int kHeight = 4;
const kScale kOneToOne(kScale::kPaperInch, kScale::kRealInch, 1.0, 100);

// A 24-bit picture whose every pixel differs.
void FillPattern(CISImageEx& image, int width = kWidth, int height = kHeight) {
  // x goes into bits 16 to 23, y into bits 8 to 15, and the low byte stays 200. Pixel (5, 3), for
  // example, gets 0xC8B4C8.
  test::Fill24(image, width, height, [](int x, int y) {
    return std::uint32_t{static_cast<std::uint8_t>(x * 40)} << 16 |
           std::uint32_t{static_cast<std::uint8_t>(y * 60)} << 8 | 200u;
  });
}

// Copies whole rows by stride, including any padding at their ends, so two results are equal only
// if strides and padding match too. An image without pixels gives an empty vector instead of a
// read through null.
Bytes Pixels(const CISImageEx& image) {
  const std::uint8_t* bits = image.GetBits();
  return bits ? Bytes(bits, bits + std::size_t{image.GetRowStride()} * image.GetHeight()) : Bytes{};
}

// A PNG signature and header that claim a size, without pixel data.
Bytes HugePngHeader(std::uint32_t width, std::uint32_t height) {
  test::ByteBuilder b;
  // PNG stores numbers with the high byte first. The constant 0x0D000000 written low byte first
  // gives 00 00 00 0D, the 13 bytes of header data that follow the IHDR tag.
  b.U8(0x89).Raw("PNG\r\n\x1a\n").U32(0x0D000000).Raw("IHDR");
  // The sizes are split by hand into bytes, high byte first: 40000 is 0x9C40 and becomes 00 00 9C
  // 40.
  for (const std::uint32_t v : {width, height}) {
    b.U8(v >> 24).U8((v >> 16) & 0xFF).U8((v >> 8) & 0xFF).U8(v & 0xFF);
  }
  // Eight bits per channel, colour type 2 (RGB), then compression, filter and interlace all 0. The
  // final U32 puts zero in the checksum field instead of a computed value.
  b.U8(8).U8(2).U8(0).U8(0).U8(0).U32(0);
  return b.bytes;
}

// The frame used across the tests: centre (1000, 2000), 600 wide, 400 high. Degrees become radians
// here, so Frame(90) has a rotation of pi / 2. Many expectations below repeat these numbers and
// must change with them.
kRect Frame(double degrees = 0.0) {
  return kRect(SPoint(1000, 2000), 600, 400, degrees * std::numbers::pi / 180.0);
}

// Gives each test its own temporary tree, settings, globals, a 400 x 300 drawing surface with a
// zoomed context, and a filled pattern picture.
class ImageLoadTest : public ::testing::Test {
 protected:
  // The profile path is set before the settings and globals are created. If the resource library
  // fails to load, the fatal assertion ends the set-up and gtest skips the test body, but TearDown
  // still runs.
  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini"));
    settings_ = std::make_unique<CKVSettings>();
    globals_ = std::make_unique<kGlobals>();
    globals_->userDataFolder = tree_.Path("data");
    globals_->uiLocaleName = L"en-US";
    ASSERT_TRUE(globals_->LoadResourceLibrary());
    image_ = std::make_unique<fw::ImageBuffer>(400, 300);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    dc_ = std::make_unique<SDC>(*device_, kOneToOne, 1);
    // Zoom 2: 192 pixels show 1000 units.
    dc_->Dc()->SetMapMode(fw::kMmAnisotropic);
    dc_->Dc()->SetWindowExt(1000, 1000);
    // The negative height turns the y axis, so growing logical y goes up on the surface. One unit
    // is 192 / 1000 = 0.192 pixels in both directions.
    dc_->Dc()->SetViewportExt(192, -192);
    // Must follow the calls that set the mode and extents, so that the mapping being saved is the
    // zoomed one.
    dc_->SaveMapping();
    FillPattern(pattern_);
  }
  // The hook lives in a process-wide object and outlasts the fixture. Left in place, it would
  // reach a storage that its test has already destroyed, and would break the check that loading
  // fails while no hook is set.
  void TearDown() override {
    DocumentHooks::Get().loadAttachmentStream = nullptr;
    kGlobalLocale::UnloadResourceLibrary();
  }

  // Uses EXPECT because gtest's ASSERT macros need a function that returns void. After a failed
  // save the test therefore goes on with a path that may have no usable file.
  std::wstring WritePattern(const std::string& name, unsigned kind) {
    const std::wstring path = tree_.Path(name);
    EXPECT_EQ(pattern_.SaveToFile(path, kind), 0u);
    return path;
  }
  std::wstring WriteBytes(const std::string& name, const Bytes& bytes) {
    return tree_.WriteFile(name, std::string(bytes.begin(), bytes.end()));
  }
  // With the error code overload a folder that does not exist yields no entries instead of an
  // exception. An empty result thus means either that the folder was never made or that nothing
  // was left in it.
  std::vector<std::filesystem::path> TempFiles() const {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(tree_.Root() / "data" / "Temp", ec))
      files.push_back(e.path());
    return files;
  }

  // Members are destroyed in reverse order, so the context goes before the device, the device
  // before its pixel buffer, and the tree last. Keep the order when adding members.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::unique_ptr<kGlobals> globals_;
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> dc_;
  CISImageEx pattern_;
};

// ---- Files ----

TEST_F(ImageLoadTest, AFileKeepsItsBytesAndDecodesAt24Bits) {
  CISImageEx grey;
  ASSERT_EQ(pattern_.ConvertTo8Bit(grey), 0u);
  const std::wstring bmp8 = tree_.Path("grey.bmp");
  ASSERT_EQ(grey.SaveToFile(bmp8, CISImageEx::kKindBmp8), 0u);
  // The depth is that of the file, not of the decoded pixels: the 8-bit bitmap must report 8 as
  // its source depth and still decode to 24 bits.
  struct Case {
    std::wstring path;
    std::int32_t type;
    std::uint32_t depth;
  } cases[] = {
      {WritePattern("photo.png", CISImageEx::kKindPng), CISImageEx::kKindPng, 24},
      {bmp8, CISImageEx::kKindBmp8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::ToPosixPath(c.path).string());
    kImage image(Bytes{}, Frame());
    // Starts with text so that the check after the load proves that success clears an earlier
    // message.
    std::wstring error = L"old";
    ASSERT_TRUE(image.Exec_LoadMemfileFromExternalFile(c.path, error)) << error;
    EXPECT_EQ(error, L"");
    EXPECT_EQ(image.ImageType(), c.type);
    EXPECT_EQ(image.MemFile().Data(), test::FileBytes(fw::ToPosixPath(c.path)));
    EXPECT_EQ(image.Qry_Property(kImage::kPropFile), c.path);
    EXPECT_EQ(image.SourceBitDepth(), c.depth);
    EXPECT_EQ(image.Decoded().GetBitsPerPixel(), 24u);
    EXPECT_EQ(image.Decoded().GetWidth(), std::uint32_t{kWidth});
    // Loading the file decodes it once, and the pixel queries above do not trigger another
    // decoding.
    EXPECT_EQ(image.Decodes(), 1u);
  }
}

TEST_F(ImageLoadTest, FilesThatCannotBeReadSayWhy) {
  const std::wstring notes = WriteBytes("notes.xyz", Bytes{'t', 'e', 'x', 't'});
  const std::wstring missing = tree_.Path("gone.png");
  const std::wstring metafile =
      WriteBytes("drawing.wmf", test::ByteBuilder().U32(0x9AC6CDD7).U32(0).U32(0).bytes);
  const std::wstring huge = WriteBytes("huge.png", HugePngHeader(40000, 40000));
  // Half of an encoded PNG still starts with a valid signature, so this case gets past recognition
  // and fails while its pixels are decoded.
  Bytes cut = test::Encoded(pattern_, CISImageEx::kKindPng);
  cut.resize(cut.size() / 2);
  const std::wstring truncated = WriteBytes("cut.png", cut);
  struct Case {
    const char* name;
    std::wstring path;
    std::wstring error;  // the whole text, or its start when prefix
    bool prefix;
  } cases[] = {
      {"unknown content and extension", notes,
       L"Import error: unrecognized file format (" + notes + L")", false},
      {"missing file", missing, L"File open error: " + missing + L": ", true},
      {"metafile", metafile, L"File format is not supported (19)", false},
      {"header beyond the pixel limit", huge, L"Image exceeds maximum size (40000 x 40000)", false},
      {"cut short", truncated, CISImageEx::GetErrorText(15), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kImage image;
    // An earlier name is planted so that the empty property after the call shows the failed load
    // cleared it, not that it was never set.
    image.SetProperty(kImage::kPropFile, L"earlier.png");
    std::wstring error;
    EXPECT_FALSE(image.Exec_LoadMemfileFromExternalFile(c.path, error));
    // Property 8 names only a file that loaded.
    EXPECT_EQ(image.Qry_Property(kImage::kPropFile), L"");
    // The missing file's message continues after the colon with a text the table does not fix, so
    // only its start is compared. The other cases compare the whole text.
    if (c.prefix) {
      EXPECT_EQ(error.substr(0, c.error.size()), c.error) << fw::WideToUtf8(error);
    } else {
      EXPECT_EQ(error, c.error) << fw::WideToUtf8(error);
    }
    EXPECT_FALSE(image.IsDecoded());
  }
}

TEST_F(ImageLoadTest, DecodingNeedsATypeAndBytes) {
  // The default constructor leaves the type unset, while the bytes constructor sets one even for
  // an empty vector. Decode tells the two states apart by the (2) in its message; EnsureDecoded
  // gives the shorter text for the empty picture.
  kImage untyped;
  kImage empty(Bytes{}, Frame());
  std::wstring error;
  EXPECT_FALSE(untyped.Decode(0, error));
  EXPECT_EQ(error, L"Image is not initialized");
  EXPECT_FALSE(empty.Decode(0, error));
  EXPECT_EQ(error, L"Image is not initialized (2)");
  error.clear();
  EXPECT_FALSE(empty.EnsureDecoded(error));
  EXPECT_EQ(error, L"Image is not initialized");
}

TEST_F(ImageLoadTest, TheRectangleConstructorReadsWithoutDecoding) {
  const std::wstring path = WritePattern("photo.jpg", CISImageEx::kKindJpeg);
  const kImage image(path, Frame());
  EXPECT_EQ(image.ImageType(), CISImageEx::kKindJpeg);
  EXPECT_EQ(image.MemFile().Data(), test::FileBytes(fw::ToPosixPath(path)));
  EXPECT_EQ(image.Qry_Property(kImage::kPropFile), path);
  EXPECT_FALSE(image.IsDecoded());

  // An unrecognized file leaves type 0 and no bytes, yet the shape still gets its rectangle, so
  // callers can use the figure after such a failure.
  const kImage unknown(WriteBytes("notes.xyz", Bytes{'t'}), Frame());
  EXPECT_EQ(unknown.ImageType(), 0);
  EXPECT_FALSE(unknown.HasBytes());
  ASSERT_NE(unknown.Figure(), nullptr);
  EXPECT_EQ(unknown.Figure()->Qry_CenterPoint(), SPoint(1000, 2000));
}

TEST_F(ImageLoadTest, TheSettingsConstructorWithoutSettingsReadsTheFileIntoTheRectangle) {
  const std::wstring path = WritePattern("photo.png", CISImageEx::kKindPng);
  std::wstring error;
  const kImage image(path, Frame(), error, nullptr);
  EXPECT_EQ(error, L"");
  EXPECT_TRUE(image.IsDecoded());
  EXPECT_EQ(image.Qry_Property(kImage::kPropFile), path);
  // The picture keeps the width it was given instead of taking its natural size.
  EXPECT_EQ(image.Figure()->Qry_Width(), 600);

  const std::wstring missing = tree_.Path("gone.png");
  const kImage none(missing, Frame(), error, nullptr);
  EXPECT_EQ(error, L"Unable to open " + missing);
  EXPECT_FALSE(none.HasBytes());
}

TEST_F(ImageLoadTest, TheSettingsConstructorReadsTheResampledCopy) {
  const std::wstring path = WritePattern("photo.png", CISImageEx::kKindPng);
  kImageConversionSettings settings;
  // The limit applies to the longer side and the proportions stay: 6 x 4 pixels become 3 x 2.
  settings.resolutionPixels = 3;
  std::wstring error;
  const kImage image(path, Frame(), error, &settings);
  EXPECT_EQ(error, L"");
  EXPECT_EQ(image.Decoded().GetWidth(), 3u);
  EXPECT_EQ(image.Decoded().GetHeight(), 2u);
  // The shape names the file it was asked for, not the resampled copy its bytes were read from,
  // and no such copy remains in the temporary folder.
  EXPECT_EQ(image.Qry_Property(kImage::kPropFile), path);
  EXPECT_EQ(image.Figure()->Qry_Width(), 600);
  EXPECT_TRUE(TempFiles().empty());

  // A failed resampling reads nothing and hands on the result's text.
  const std::wstring notes = WriteBytes("notes.png", Bytes{'t', 'e', 'x', 't'});
  const kImage none(notes, Frame(), error, &settings);
  EXPECT_TRUE(error.ends_with(L" (" + notes + L")")) << fw::WideToUtf8(error);
  EXPECT_FALSE(none.HasBytes());
}

// ---- Turns ----

TEST_F(ImageLoadTest, ATurnedFrameDecodesAgainAndQuarterTurnsTurnThePixels) {
  kImage image(test::Encoded(pattern_, CISImageEx::kKindPng), Frame());
  std::wstring error;
  ASSERT_TRUE(image.EnsureDecoded(error)) << error;
  // The second call finds pixels decoded for the same rotation and reuses them, which keeps the
  // count at 1.
  ASSERT_TRUE(image.EnsureDecoded(error));
  EXPECT_EQ(image.Decodes(), 1u);
  struct Case {
    int degrees;
    // For quarter turns the pixels take 360 minus the frame's angle: 90 gives 270 and 270 gives
    // 90. At 45 degrees the pixels stay unturned, although the picture is decoded again and
    // records 45 as its rotation.
    int pixelTurn;
  } cases[] = {{90, 270}, {180, 180}, {270, 90}, {45, 0}, {0, 0}};
  std::uint64_t decodes = 1;
  // Each angle differs from the one before it, starting from 0, so each pass must add exactly one
  // decoding. Two equal neighbours in the table would break the count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    image.ReplaceFigure(std::make_unique<cfRect>(Frame(c.degrees)));
    ASSERT_TRUE(image.EnsureDecoded(error)) << error;
    EXPECT_EQ(image.Decodes(), ++decodes);
    EXPECT_EQ(image.DecodedRotation(), c.degrees);
    // Built afresh from the pattern in each pass, so turns do not add up. At 90 degrees the
    // expected picture is 4 pixels wide and 6 high.
    CISImageEx expected;
    ASSERT_EQ(expected.Copy(pattern_), 0u);
    ASSERT_EQ(expected.Rotate(c.pixelTurn), 0u);
    EXPECT_EQ(image.Decoded().GetWidth(), expected.GetWidth());
    EXPECT_EQ(Pixels(image.Decoded()), Pixels(expected));
  }
}

// ---- Natural size ----

TEST_F(ImageLoadTest, NaturalSizeIsOneImagePixelPerDevicePixel) {
  const std::wstring path = WritePattern("photo.png", CISImageEx::kKindPng);
  std::wstring error;
  // The given point becomes the centre of the frame. Sizes are rounded to the nearest unit: 6000 /
  // 192 = 31.25 gives 31, and 4000 / 192 = 20.83 gives 21, where cutting off would give 20.
  const kImage image(path, SPoint(500, -300), *dc_, error);
  EXPECT_EQ(error, L"");
  const auto* frame = dynamic_cast<const cfRect*>(image.Figure());
  ASSERT_NE(frame, nullptr);
  // At zoom 2 a pixel is 1000 / 192 units: 6 pixels are 31 units, 4 pixels 21.
  EXPECT_EQ(frame->Rect().width, 31);
  EXPECT_EQ(frame->Rect().height, 21);
  EXPECT_EQ(frame->Rect().centre, SPoint(500, -300));
  EXPECT_EQ(frame->Qry_Rotation(), 0.0);
  EXPECT_EQ(image.Qry_Property(kImage::kPropFile), path);
}

TEST_F(ImageLoadTest, APictureThatDoesNotDecodeIsOnlyMoved) {
  // Three bytes that form no picture: there is no pixel size to work from, so the call reports
  // failure and leaves the width at 600, but the centre still moves to the requested point.
  kImage image(Bytes{1, 2, 3}, Frame());
  std::wstring error;
  EXPECT_FALSE(image.PlaceAtNaturalSize(SPoint(0, 0), *dc_, error));
  EXPECT_NE(error, L"");
  EXPECT_EQ(image.Figure()->Qry_Width(), 600);
  EXPECT_EQ(image.Figure()->Qry_CenterPoint(), SPoint(0, 0));

  kImage pasted(test::Encoded(pattern_, CISImageEx::kKindPng), Frame());
  // Needs no decoding beforehand. The size is recomputed for the context while the centre stays
  // where it was.
  EXPECT_TRUE(pasted.RefitToContext(*dc_));
  EXPECT_EQ(pasted.Figure()->Qry_Width(), 31);
  EXPECT_EQ(pasted.Figure()->Qry_CenterPoint(), SPoint(1000, 2000));
}

// ---- Document storage ----

fw::Storage* hookStorage = nullptr;
// Along with the storage pointer, these carry state between a test and the hook function: the last
// key and stream name it was called with.
std::wstring hookKey;
std::wstring hookStream;

// Stands in for the document's attachment reader. It ignores the document, so tests can pass null,
// and takes the stream from hookStorage, which it does not own and which must be set before the
// hook is called.
bool ReadFromHookStorage(kCaseDocument*, const std::wstring& key, std::wstring_view streamName,
                         ContentFile& target, std::wstring& error) {
  hookKey = key;
  hookStream = streamName;
  std::unique_ptr<fw::Stream> stream;
  if (fw::StgFailed(hookStorage->OpenStream(streamName, fw::kStgmShareExclusive, stream))) {
    error = L"no stream";
    return false;
  }
  // Wraps the stream by reference; the stream is declared earlier and so outlives the wrapper.
  StorageStreamFile file(*stream);
  return FileContent::CopyFileContents(file, target, &error);
}

TEST_F(ImageLoadTest, StoredBytesLeaveTheShapeAndComeBackFromTheStorage) {
  std::unique_ptr<fw::Storage> storage;
  ASSERT_EQ(fw::Storage::CreateMemory(
                fw::kStgmCreate | fw::kStgmReadWrite | fw::kStgmShareExclusive, storage),
            fw::kStgOk);
  const Bytes png = test::Encoded(pattern_, CISImageEx::kKindPng);
  const std::wstring key = L"0a1b2c3d-0000-4000-8000-000000000003";
  // The shape receives a copy because png is compared with the stored and the reloaded bytes
  // later.
  kImage image(Bytes(png), Frame());
  // With an empty stream name and no name set before, the stream is called Contents. Success moves
  // the bytes out: the shape keeps the key and the stream name and drops its own copy.
  EXPECT_TRUE(image.StoreToDocStorage(*storage, key, L""));
  EXPECT_EQ(image.Qry_Property(kImage::kPropStreamName), L"Contents");
  EXPECT_EQ(image.StorageKey(), key);
  EXPECT_FALSE(image.HasBytes());
  std::unique_ptr<fw::Stream> stream;
  ASSERT_EQ(storage->OpenStream(L"Contents", fw::kStgmShareExclusive, stream), fw::kStgOk);
  Bytes stored(stream->Size());
  std::size_t read = 0;
  ASSERT_EQ(stream->ReadBytes(stored.data(), stored.size(), &read), fw::kStgOk);
  // Closes the stream, which was opened for exclusive use, before the hook opens the same one
  // again.
  stream.reset();
  EXPECT_EQ(stored, png);

  std::wstring error;
  // No hook is set yet, so the key alone is not enough to bring the bytes back.
  EXPECT_FALSE(image.LoadFromDocStream(nullptr, error));
  hookStorage = storage.get();
  DocumentHooks::Get().loadAttachmentStream = &ReadFromHookStorage;
  ASSERT_TRUE(image.LoadFromDocStream(nullptr, error)) << error;
  EXPECT_EQ(hookKey, key);
  EXPECT_EQ(image.MemFile().Data(), png);
  EXPECT_TRUE(image.IsDecoded());

  // With a key the bytes can be fetched again, so both bytes and pixels go and the key stays.
  image.ReleaseImageData();
  EXPECT_FALSE(image.HasBytes());
  EXPECT_FALSE(image.IsDecoded());
  EXPECT_EQ(image.StorageKey(), key);
}

TEST_F(ImageLoadTest, TheStreamNamedByProperty2301IsReadAndAFailingReaderSaysWhy) {
  std::unique_ptr<fw::Storage> storage;
  ASSERT_EQ(fw::Storage::CreateMemory(
                fw::kStgmCreate | fw::kStgmReadWrite | fw::kStgmShareExclusive, storage),
            fw::kStgOk);
  const Bytes png = test::Encoded(pattern_, CISImageEx::kKindPng);
  kImage image(Bytes(png), Frame());
  ASSERT_TRUE(
      image.StoreToDocStorage(*storage, L"0a1b2c3d-0000-4000-8000-000000000005", L"Pixels"));
  hookStorage = storage.get();
  DocumentHooks::Get().loadAttachmentStream = &ReadFromHookStorage;

  // No stream has this name, so the hook fails and its own text must reach the caller unchanged.
  // Setting the property back to Pixels below makes the same picture load, which shows the name is
  // looked up at each load.
  image.SetProperty(kImage::kPropStreamName, L"Other");
  std::wstring error;
  EXPECT_FALSE(image.LoadFromDocStream(nullptr, error));
  EXPECT_EQ(error, L"no stream");
  EXPECT_FALSE(image.HasBytes());

  image.SetProperty(kImage::kPropStreamName, L"Pixels");
  ASSERT_TRUE(image.LoadFromDocStream(nullptr, error)) << fw::WideToUtf8(error);
  EXPECT_EQ(hookStream, L"Pixels");
  EXPECT_EQ(image.MemFile().Data(), png);
  EXPECT_TRUE(image.IsDecoded());
}

// A write the file system refuses (a child limited to 64 KB files) leaves no partial stream
// and the picture with its bytes and no key.
TEST_F(ImageLoadTest, AFailedStoreLeavesNoStreamAndKeepsTheBytes) {
  const std::wstring path = tree_.Path("case.stg");
  const auto child = [&path] {
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write return an error that the storage code can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are both 65536 bytes. They hold for the child process alone, so the
    // other tests keep their limits.
    const rlimit limit{64 << 10, 64 << 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::unique_ptr<fw::Storage> storage;
    if (fw::StgFailed(fw::Storage::Create(
            path, fw::kStgmCreate | fw::kStgmReadWrite | fw::kStgmShareExclusive, storage))) {
      // A different exit code keeps a storage that could not be created from passing as the
      // expected failed store.
      std::exit(2);
    }
    // One mebibyte, sixteen times the limit, so the store cannot fit in the file.
    kImage image(Bytes(1 << 20, 0x5A), Frame());
    const bool stored = image.StoreToDocStorage(*storage, L"key", L"");
    std::vector<fw::StorageStat> elements;
    (void)storage->EnumElements(elements);
    // The results go to stderr because the death test matches its pattern against that stream; the
    // expectations of gtest would be lost with the child.
    std::fprintf(stderr, "stored %d elements %zu bytes %d key %d\n", stored ? 1 : 0,
                 elements.size(), image.HasBytes() ? 1 : 0, image.StorageKey().empty() ? 0 : 1);
    std::exit(0);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "stored 0 elements 0 bytes 1 key 0");
}

TEST_F(ImageLoadTest, APictureOutsideTheDocumentKeepsItsBytesOnRelease) {
  kImage image(test::Encoded(pattern_, CISImageEx::kKindPng), Frame());
  std::wstring error;
  ASSERT_TRUE(image.EnsureDecoded(error));
  // Without a storage key the shape holds the only copy it could decode from again, so just the
  // pixels are dropped.
  image.ReleaseImageData();
  EXPECT_TRUE(image.HasBytes());
  EXPECT_FALSE(image.IsDecoded());

  kImage empty(Bytes{}, Frame());
  std::unique_ptr<fw::Storage> storage;
  ASSERT_EQ(fw::Storage::CreateMemory(
                fw::kStgmCreate | fw::kStgmReadWrite | fw::kStgmShareExclusive, storage),
            fw::kStgOk);
  EXPECT_FALSE(empty.StoreToDocStorage(*storage, L"key", L"Pixels"));
  std::vector<fw::StorageStat> elements;
  ASSERT_EQ(storage->EnumElements(elements), fw::kStgOk);
  EXPECT_TRUE(elements.empty());
  EXPECT_EQ(empty.StorageKey(), L"");
  // The stream name is recorded even though nothing was stored; the key is not.
  EXPECT_EQ(empty.Qry_Property(kImage::kPropStreamName), L"Pixels");
}

// ---- Copies ----

TEST_F(ImageLoadTest, ClonesCopyTheBytesOrCarryTheKey) {
  kImage withBytes(test::Encoded(pattern_, CISImageEx::kKindPng), Frame(90));
  withBytes.SetEnhancement(10, 20, 30);
  withBytes.SetVisibility(40);
  withBytes.SetFlag(kShape::kFlagWordMain, 0x4000 | 0x2, true);
  const auto copy = withBytes.Clone(nullptr);
  const auto* image = dynamic_cast<const kImage*>(copy.get());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->MemFile().Data(), withBytes.MemFile().Data());
  EXPECT_EQ(image->ImageType(), CISImageEx::kKindPng);
  EXPECT_EQ(image->Brightness(), 10);
  EXPECT_EQ(image->Midtones(), 30);
  EXPECT_EQ(image->Visibility(), 40);
  // A clone that owns its bytes loses flag 0x4000 but keeps 0x2. The keyed clone further down
  // keeps 0x4000.
  EXPECT_EQ(image->Qry_Flag(kShape::kFlagWordMain, 0x4000), 0u);
  EXPECT_NE(image->Qry_Flag(kShape::kFlagWordMain, 0x2), 0u);
  EXPECT_NEAR(image->Figure()->Qry_Rotation(), std::numbers::pi / 2, 1e-9);

  // An attachment whose bytes were released: the copy reaches them through the key.
  std::unique_ptr<fw::Storage> storage;
  ASSERT_EQ(fw::Storage::CreateMemory(
                fw::kStgmCreate | fw::kStgmReadWrite | fw::kStgmShareExclusive, storage),
            fw::kStgOk);
  // Despite its name, withBytes holds no bytes after this call, so the next clone has only the key
  // to copy.
  ASSERT_TRUE(withBytes.StoreToDocStorage(*storage, L"0a1b2c3d-0000-4000-8000-000000000004", L""));
  const auto keyed = withBytes.Clone(nullptr);
  const auto* attachment = dynamic_cast<const kImage*>(keyed.get());
  ASSERT_NE(attachment, nullptr);
  EXPECT_FALSE(attachment->HasBytes());
  EXPECT_EQ(attachment->StorageKey(), L"0a1b2c3d-0000-4000-8000-000000000004");
  EXPECT_EQ(attachment->Visibility(), 40);
  EXPECT_EQ(attachment->Qry_Flag(kShape::kFlagWordMain, 0x4000), 0x4000u);
  // The width is measured along the frame's own axes, so the quarter turn does not swap it with
  // the height.
  EXPECT_EQ(attachment->Figure()->Qry_Width(), 600);
}

// ---- Bitmaps and image lists ----

TEST_F(ImageLoadTest, PackedBitmapsAndImagesBecomePngPicturesAtNaturalSize) {
  std::vector<std::uint8_t> dib;
  ASSERT_EQ(pattern_.CreateDIB(dib), 0u);
  std::wstring error;
  const kImage fromDib(dib, *dc_, error);
  EXPECT_EQ(error, L"");
  const kImage fromImage(pattern_, *dc_, error);
  EXPECT_EQ(error, L"");
  for (const kImage* image : {&fromDib, &fromImage}) {
    EXPECT_EQ(image->ImageType(), CISImageEx::kKindPng);
    // Guards the index below; byte 1 of a PNG signature is the letter P.
    ASSERT_GE(image->MemFile().GetLength(), 8u);
    EXPECT_EQ(image->MemFile().Data()[1], 'P');
    EXPECT_EQ(Pixels(image->Decoded()), Pixels(pattern_));
    EXPECT_EQ(image->Figure()->Qry_Width(), 31);
    EXPECT_EQ(image->Figure()->Qry_Height(), 21);
    EXPECT_EQ(image->Figure()->Qry_CenterPoint(), SPoint(0, 0));
  }
  // The pictures pass through a temporary PNG, and none may be left behind after the constructors
  // return.
  EXPECT_TRUE(TempFiles().empty());

  const kImage bad(GlobalBlock{1, 2, 3}, *dc_, error);
  EXPECT_EQ(error, L"Import error: unrecognized file format");
  EXPECT_FALSE(bad.HasBytes());
  // An image without pixels fails like an unreadable bitmap, with the same text and without bytes.
  const kImage noPixels(CISImageEx{}, *dc_, error);
  EXPECT_EQ(error, L"Import error: unrecognized file format");
  EXPECT_FALSE(noPixels.HasBytes());
}

TEST_F(ImageLoadTest, AnUnwritableTemporaryPngFailsTheBitmapPicture) {
  // The data folder is a file: no temporary folder can be made in it.
  globals_->userDataFolder = tree_.WriteFile("datafile", "x");
  std::wstring error;
  const kImage image(pattern_, *dc_, error);
  // The compared start is 14 characters long, including the space after the dash; the rest of the
  // message is left open.
  EXPECT_EQ(error.substr(0, 14), L"Save failed - ") << fw::WideToUtf8(error);
  EXPECT_FALSE(image.HasBytes());
  // This failure leaves no figure at all, unlike the constructors that take a rectangle, so
  // callers must check for null.
  EXPECT_EQ(image.Figure(), nullptr);
}

TEST_F(ImageLoadTest, AnImageListFrameIsDrawnCentredOnWhite) {
  using List = kGlobalLocale::SpinnerImageList;
  // Two frames: the second holds one red pixel at (3, 2) and a black one at (4, 2).
  CISImageEx strip;
  ASSERT_EQ(strip.Allocate(2 * List::kImageWidth, List::kImageHeight, 24), 0u);
  // Zero bytes make the whole strip black, including the pixel at (4, 2) that is checked later.
  std::memset(strip.GetBits(), 0, std::size_t{strip.GetRowStride()} * strip.GetHeight());
  // Row 2, column 32 + 3 = 35: the second frame starts at x = 32 and each pixel takes 3 bytes, so
  // the offset within the row is 105.
  std::uint8_t* red = strip.GetBits() + std::size_t{strip.GetRowStride()} * 2 + 3 * (32 + 3);
  // The bytes of a pixel run blue, green, red, so 0xF0 in the last one makes it red.
  red[0] = 0x10;
  red[1] = 0x20;
  red[2] = 0xF0;
  List list;
  list.bitmap = test::Encoded(strip, CISImageEx::kKindBmp);
  list.imageCount = 2;

  kImage image;
  std::wstring error;
  // Frames count from 0, so index 1 is the second. The 40 x 36 canvas leaves (40 - 32) / 2 = 4
  // pixels at the sides and (36 - 32) / 2 = 2 above and below.
  ASSERT_TRUE(image.LoadFromImageList(list, 1, 40, 36, Frame(), error)) << error;
  EXPECT_EQ(image.ImageType(), CISImageEx::kKindPng);
  EXPECT_EQ(image.Figure()->Qry_Width(), 600);
  ASSERT_TRUE(image.EnsureDecoded(error)) << error;
  const CISImageEx& decoded = image.Decoded();
  ASSERT_EQ(decoded.GetWidth(), 40u);
  ASSERT_EQ(decoded.GetHeight(), 36u);
  const auto at = [&decoded](int x, int y) {
    const std::uint8_t* p = decoded.GetBits() + std::size_t{decoded.GetRowStride()} * y + 3 * x;
    return Bytes(p, p + 3);
  };
  // The frame's top-left lands at (4, 2).
  EXPECT_EQ(at(4 + 3, 2 + 2), (Bytes{0x10, 0x20, 0xF0}));
  // This pixel is black in the frame but white in the result: black is treated as transparent and
  // lets the background show.
  EXPECT_EQ(at(4 + 4, 2 + 2), (Bytes{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(at(0, 0), (Bytes{0xFF, 0xFF, 0xFF}));

  // The indexes just outside the valid range 0 to 1, one on each side. Both must fail without
  // leaving bytes in the shape.
  for (const int index : {-1, 2}) {
    kImage none;
    EXPECT_FALSE(none.LoadFromImageList(list, index, 40, 36, Frame(), error));
    EXPECT_EQ(error, L"Error occurred while loading an image list element into a kImage object");
    EXPECT_FALSE(none.HasBytes());
  }
}

}  // namespace
}  // namespace shapes_picture_image_load_test
