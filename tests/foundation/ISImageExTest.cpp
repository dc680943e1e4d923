// Tests of the image object's life cycle, file kinds, reading and writing. Image files are made
// by ImageMagick's convert in a temporary folder; written files are checked by identify.
#include "foundation/ISImageEx.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ImageKit.h"
#include "foundation/ImageKitDest.h"
#include "foundation/ImageKitSource.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "foundation/ImageTestTools.h"

namespace foundation_is_image_ex_test {
namespace {

using imagetest::Convert;
using imagetest::Identify;

std::string Utf8(const std::wstring& text) { return fw::WideToUtf8(text); }

void WriteBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  // Binary mode keeps bytes of value 10 from being expanded on Windows. The stream closes when the
  // function returns, so the data is written out before a test opens the file.
  std::ofstream out(Utf8(path), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Low byte first, as metafiles store numbers: 0x0300 becomes 00 03. The casts drop higher bits, so
// only the low 16 bits of v count.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low word first, then high word, which gives a little-endian number: 0x9AC6CDD7 becomes D7 CD C6
// 9A.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A placeable metafile of 2 x 1 inches (200 x 100 units at 100 a inch) with a red rectangle.
std::vector<std::uint8_t> SmallWmf() {
  // The records are collected apart from the headers because the second header has to state their
  // total size.
  std::vector<std::uint8_t> body;
  // A record starts with its size in 16-bit words, counting itself: two words of size, one of
  // function, then the parameters. Two parameters therefore give 5.
  auto record = [&body](unsigned function, std::vector<int> params) {
    Put32(body, static_cast<std::uint32_t>(3 + params.size()));
    Put16(body, function);
    for (int p : params) Put16(body, static_cast<unsigned>(p));
  };
  // Metafile parameters stand in reverse order, y before x, so the extent in the next record is
  // 100 high and 200 wide.
  record(0x020B, {0, 0});      // window origin
  record(0x020C, {100, 200});  // window extent
  // Written by hand because the colour takes 32 bits while the lambda writes 16-bit parameters.
  // The record has 4 + 2 + 2 + 4 + 2 = 14 bytes, hence a size of 7 words.
  Put32(body, 7);              // solid red brush
  Put16(body, 0x02FC);
  Put16(body, 0);
  Put32(body, 0x0000FF);
  Put16(body, 0);
  record(0x012D, {0});               // select it
  record(0x041B, {100, 200, 0, 0});  // rectangle
  record(0x0000, {});                // end
  std::vector<std::uint8_t> out;
  Put32(out, 0x9AC6CDD7);
  // After a zero handle come left, top, right and bottom of the frame, then the units per inch:
  // 200 / 100 by 100 / 100 gives 2 x 1 inches. The last two words are reserved.
  const std::vector<unsigned> words = {0, 0, 0, 200, 100, 100, 0, 0};
  for (unsigned w : words) Put16(out, w);
  unsigned sum = 0;
  // The checksum is the XOR of the ten words written so far. It has to be taken before the next
  // header is appended, since that header is not part of it.
  for (std::size_t i = 0; i < out.size(); i += 2) sum ^= out[i] | (out[i + 1] << 8);
  Put16(out, sum);
  Put16(out, 1);
  Put16(out, 9);
  Put16(out, 0x0300);
  // The file size in words covers the 18-byte standard header and the records, but not the
  // placeable header in front. Here the records take 62 bytes, so the value is (18 + 62) / 2 = 40.
  Put32(out, static_cast<std::uint32_t>((18 + body.size()) / 2));
  // One object, the brush, is created in the file.
  Put16(out, 1);
  // Size of the largest record in words; the brush and the rectangle both have 7.
  Put32(out, 7);
  Put16(out, 0);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The first bytes of an enhanced metafile: its header record.
std::vector<std::uint8_t> EmfHeader() {
  // Only the record type, the record size of 88 and the signature at offset 40 are set. That is
  // enough for detection to answer kind 20, while bounds and counts stay zero.
  std::vector<std::uint8_t> out(88, 0);
  out[0] = 1;
  out[4] = 88;
  std::memcpy(out.data() + 40, " EMF", 4);
  return out;
}

// One row of the table: how to make a file, and what the image object must report after loading
// it. The values describe the decoded picture, which can differ from the stored one: the fax TIFF
// is made 30 rows high and read as 62.
struct Fixture {
  const char* file;
  // A last argument ending in a colon, such as "BMP3:", is a format prefix. Make joins it to the
  // output name instead of passing it on its own.
  std::vector<std::string> args;  // convert arguments before the output name
  unsigned kind;
  // Zero colors means that the picture has no palette, as with 24 and 32 bits.
  std::uint32_t width, height, bits, colors;
  double xRes, yRes;
  std::uint32_t unit;
};

const std::vector<std::string> kGradient = {"-size", "40x30", "gradient:red-blue", "-depth", "8"};
// Four tiles of 10 x 30 appended side by side give 40 x 30, the size of the other small pictures,
// with exactly four colours.
const std::vector<std::string> kBars = {"-size",   "10x30",     "xc:red", "xc:lime",
                                        "xc:blue", "xc:yellow", "+append"};
// The rectangle includes both corners, so columns 0 to 19 are black: 20 of the 40, which ends in
// the middle of a byte at one bit a pixel.
const std::vector<std::string> kHalfBlack = {"-size", "40x30", "xc:white",           "-fill",
                                             "black", "-draw", "rectangle 0,0 19,29"};

// The first list is taken by value, so extending it leaves shared lists such as kBars unchanged.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every readable kind: what convert makes and what the image object must find in it.
std::vector<Fixture> Fixtures() {
  return {
      {"rgb.jpg", Join(kGradient, {"-density", "72", "-units", "PixelsPerInch"}), 1, 40, 30, 24, 0,
       72, 72, 2},
      {"grey.jpg",
       Join(kGradient, {"-colorspace", "Gray", "-density", "150", "-units", "PixelsPerCentimeter"}),
       21, 40, 30, 8, 256, 150, 150, 3},
      // 200 per inch is stored as 7874 per metre.
      {"rgb.png", Join(kGradient, {"-density", "200", "-units", "PixelsPerInch", "PNG24:"}), 3, 40,
       30, 24, 0, 78.74, 78.74, 3},
      {"pal.png", Join(kBars, {"PNG8:"}), 4, 40, 30, 8, 4, 0, 0, 1},
      {"mono.png", Join(kHalfBlack, {"-type", "Bilevel"}), 26, 40, 30, 1, 2, 0, 0, 1},
      {"alpha.png", {"-size", "40x30", "gradient:red-none", "PNG32:"}, 30, 40, 30, 32, 0, 0, 0, 1},
      // 96 per inch is stored as 3779 per metre.
      {"rgb.bmp", Join(kGradient, {"-density", "96", "-units", "PixelsPerInch", "BMP3:"}), 6, 40,
       30, 24, 0, 37.79, 37.79, 3},
      // Four colours are stored as a 4-bit file with a 16-entry table.
      {"pal.bmp", Join(kBars, {"-type", "Palette", "BMP3:"}), 7, 40, 30, 8, 16, 0, 0, 3},
      {"mono.bmp",
       Join(kHalfBlack,
            {"-type", "Bilevel", "-density", "200", "-units", "PixelsPerInch", "BMP3:"}),
       27, 40, 30, 1, 2, 78.74, 78.74, 3},
      {"rgb.pcx", kGradient, 9, 40, 30, 24, 0, 300, 300, 1},
      {"pal.pcx", Join(kBars, {"-type", "Palette"}), 10, 40, 30, 8, 256, 300, 300, 1},
      {"rgb.tif", Join(kGradient, {"-density", "300x250", "-units", "PixelsPerInch"}), 12, 40, 30,
       24, 0, 300, 250, 2},
      // Fax resolution: resampled to 30 / (98 / 204) = 62 rows.
      {"fax.tif", Join(kGradient, {"-density", "204x98", "-units", "PixelsPerInch"}), 12, 40, 62,
       24, 0, 204, 98, 2},
      {"pal.tif", Join(kBars, {"-type", "Palette", "-depth", "8"}), 13, 40, 30, 8, 256, 0, 0, 2},
      {"mono.tif",
       Join(kHalfBlack,
            {"-type", "Bilevel", "-depth", "1", "-density", "204x98", "-units", "PixelsPerInch"}),
       25, 40, 30, 1, 2, 204, 98, 2},
      {"rgb.tga", kGradient, 16, 40, 30, 24, 0, 300, 300, 1},
      {"pal.tga", Join(kBars, {"-type", "Palette"}), 17, 40, 30, 8, 4, 300, 300, 1},
      {"mono.wbmp", kHalfBlack, 24, 40, 30, 8, 2, 300, 300, 1},
      {"pal.gif", kBars, 29, 40, 30, 8, 4, 300, 300, 1},
      // Photo CD keeps its base resolution of 768 x 512.
      {"photo.pcd", {"-size", "768x512", "gradient:red-blue"}, 28, 768, 512, 24, 0, 300, 300, 1},
  };
}

// Each test runs on its own instance and so gets its own temporary tree. File names may repeat
// between tests without one seeing the other's files.
class ImageFiles : public ::testing::Test {
 protected:
  // The same place in two forms: narrow for ImageMagick and std::filesystem, wide for the image
  // object.
  std::string File(const std::string& name) const { return tree_.Root() / name; }
  std::wstring WFile(const std::string& name) const { return tree_.Path(name); }

  // Call this before touching the file by name. A failed convert ends only this helper, so the
  // test itself continues after the recorded failure.
  void Make(const Fixture& f) const {
    auto args = f.args;
    std::string out = File(f.file);
    // For "BMP3:" the output argument becomes "BMP3:<folder>/rgb.bmp", and the bare prefix is
    // removed so that convert does not take it for an input.
    if (!args.empty() && args.back().back() == ':') {
      out = args.back() + out;
      args.pop_back();
    }
    args.push_back(out);
    ASSERT_TRUE(Convert(args)) << f.file;
  }

  test::TempTree tree_;
};

// Uses EXPECT throughout, so one run shows every field that differs, each with the fixture's file
// name.
void ExpectImage(const CISImageEx& image, const Fixture& f) {
  EXPECT_EQ(image.m_nFileType, f.kind) << f.file;
  EXPECT_EQ(image.m_nWidth, f.width) << f.file;
  EXPECT_EQ(image.m_nHeight, f.height) << f.file;
  EXPECT_EQ(image.m_nBitsPerPixel, f.bits) << f.file;
  EXPECT_EQ(image.m_nColors, f.colors) << f.file;
  EXPECT_NEAR(image.m_dXResolution, f.xRes, 0.01) << f.file;
  EXPECT_NEAR(image.m_dYResolution, f.yRes, 0.01) << f.file;
  EXPECT_EQ(image.m_nResolutionUnit, f.unit) << f.file;
  EXPECT_TRUE(image.HasBuffer()) << f.file;
}

TEST_F(ImageFiles, EveryReadableKindLoadsByContentFromFileAndMemory) {
  for (const Fixture& f : Fixtures()) {
    // The file is made under its real name first, because convert picks the format from the
    // extension when no prefix is given. Renamed to "bare-rgb.jpg-", its extension is "jpg-",
    // which names no kind.
    Make(f);
    // A name without extension: the kind must come from the content.
    std::filesystem::rename(File(f.file), File(std::string("bare-") + f.file + "-"));
    const std::wstring path = WFile(std::string("bare-") + f.file + "-");
    EXPECT_EQ(CISImageEx::GetFileTypeFromFile(path), f.kind) << f.file;
    CISImageEx image;
    ASSERT_EQ(image.LoadFromFile(path, 0), 0u) << f.file;
    ExpectImage(image, f);
    EXPECT_EQ(image.m_strFileName, path);
    // The written resolution follows the read one, cut to whole numbers.
    EXPECT_EQ(image.m_dOutXResolution, static_cast<double>(static_cast<long>(f.xRes))) << f.file;
    // The unit is carried over unchanged, while the number beside it is cut: a PNG read at 78.74
    // per centimetre will be written at 78 per centimetre.
    EXPECT_EQ(image.m_nOutResolutionUnit, f.unit) << f.file;

    const auto bytes = imagetest::ReadBytes(Utf8(path));
    CISImageEx fromMemory;
    // The second argument is the kind, with 0 for detection, and the third is the page, counted
    // from 0.
    ASSERT_EQ(fromMemory.LoadFromMemory(bytes, 0, 0), 0u) << f.file;
    ExpectImage(fromMemory, f);
    EXPECT_EQ(fromMemory.m_strFileName, L"memory");
    // Compares the whole pixel buffer, so both ways of loading must decode to identical bytes, not
    // just to the same size and depth.
    EXPECT_EQ(std::memcmp(fromMemory.GetBits(), image.GetBits(),
                          CISImageEx::GetBufferSize(f.width, f.height, f.bits)),
              0)
        << f.file;
  }
}

TEST_F(ImageFiles, PalettesArriveAsTheFileHoldsThem) {
  // The zeros stand in fields that Make does not read; it uses only the file name and the
  // arguments.
  Make({"pal.gif", kBars, 29, 0, 0, 0, 0, 0, 0, 0});
  Make(
      {"mono.tif", Join(kHalfBlack, {"-type", "Bilevel", "-depth", "1"}), 25, 0, 0, 0, 0, 0, 0, 0});
  CISImageEx gif;
  ASSERT_EQ(gif.LoadFromFile(WFile("pal.gif"), 0), 0u);
  // Left bar red, second lime, third blue, last yellow.
  const std::uint32_t columns[] = {0, 10, 20, 39};
  const ImagePaletteEntry colours[] = {
      {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {0, 255, 255, 0}};
  for (int i = 0; i < 4; ++i) {
    // Pixels are indices, and the order of a GIF's colour table is the encoder's choice, so the
    // test compares the colour looked up and not the index. Entries list blue first: {0, 0, 255,
    // 0} is red.
    const ImagePaletteEntry& e = gif.m_palette[gif.GetBits()[columns[i]]];
    EXPECT_EQ(e, colours[i]) << i;
  }
  // One-bit TIFF: entry 0 white, entry 1 black, black pixels are 1.
  CISImageEx tiff;
  ASSERT_EQ(tiff.LoadFromFile(WFile("mono.tif"), 0), 0u);
  EXPECT_EQ(tiff.m_palette[0], (ImagePaletteEntry{255, 255, 255, 0}));
  EXPECT_EQ(tiff.m_palette[1], (ImagePaletteEntry{0, 0, 0, 0}));
  // Columns 0 to 19 are black.
  const std::uint8_t row[] = {0xFF, 0xFF, 0xF0, 0x00, 0x00};
  // Forty one-bit pixels fill five bytes, leftmost pixel in the highest bit. Twenty black ones
  // make two full bytes and the upper half of the third, hence 0xF0.
  EXPECT_EQ(std::memcmp(tiff.GetBits(), row, 5), 0);
}

TEST_F(ImageFiles, AlphaArrivesWithThirtyTwoBits) {
  // Opaque red at the top, fully transparent at the bottom.
  ASSERT_TRUE(Convert({"-size", "4x8", "gradient:red-none", "PNG32:" + File("alpha.png")}));
  CISImageEx image;
  ASSERT_EQ(image.LoadFromFile(WFile("alpha.png"), 0), 0u);
  ASSERT_EQ(image.m_nBitsPerPixel, 32u);
  const std::uint8_t* top = image.GetBits();
  // Start of row 7, the last: 7 rows of 4 pixels of 4 bytes, or 112 bytes in.
  const std::uint8_t* bottom = image.GetBits() + 7 * 4 * 4;
  // Pixels hold red at byte 0 and alpha at byte 3, whereas palette entries start with blue.
  EXPECT_EQ(top[0], 255);
  EXPECT_EQ(top[3], 255);
  // Only alpha is checked here, since the colour of a fully transparent pixel does not show.
  EXPECT_EQ(bottom[3], 0);
}

TEST_F(ImageFiles, MetafilesRenderFromFilesOnly) {
  WriteBytes(WFile("shape.wmf"), SmallWmf());
  CISImageEx image;
  ASSERT_EQ(image.LoadFromFile(WFile("shape.wmf"), 0), 0u);
  EXPECT_EQ(image.m_nFileType, 19u);
  // Two by one inches at 96 dots per inch, painted red.
  EXPECT_EQ(image.m_nWidth, 192u);
  EXPECT_EQ(image.m_nHeight, 96u);
  EXPECT_EQ(image.m_nBitsPerPixel, 24u);
  // The pixel at row 48, column 96 of a 192 x 96 picture lies well inside the rectangle, away from
  // edges where rounding in the renderer could matter.
  const std::uint8_t* middle = image.GetBits() + (48 * 192 + 96) * 3;
  EXPECT_GT(middle[0], 200);
  EXPECT_LT(middle[1], 50);
  // From memory the metafile has no reader.
  CISImageEx fromMemory;
  // The same bytes that loaded from a file are refused here with 5, so a caller holding a metafile
  // in memory has to write it out first.
  EXPECT_EQ(fromMemory.LoadFromMemory(SmallWmf(), 0, 0), 5u);
  EXPECT_FALSE(fromMemory.HasBuffer());
}

TEST_F(ImageFiles, KindsWithoutReaderAnswerAnError) {
  ASSERT_TRUE(Convert(Join(kBars, {File("x.psd")})));
  WriteBytes(WFile("x.emf"), EmfHeader());
  struct Case {
    const char* file;
    // Detection and reading are separate answers: the kind is recognised, yet loading fails with
    // 26, the code for an unsupported operation.
    unsigned detected;
    unsigned code;
  } cases[] = {{"x.psd", 22, 26}, {"x.emf", 20, 26}};
  for (const auto& c : cases) {
    EXPECT_EQ(CISImageEx::GetFileTypeFromFile(WFile(c.file)), c.detected) << c.file;
    CISImageEx image;
    EXPECT_EQ(image.LoadFromFile(WFile(c.file), 0), c.code) << c.file;
    EXPECT_FALSE(image.HasBuffer());
    EXPECT_EQ(image.m_nWidth, 0u);
  }
  // Kinds that name no format read nothing and say so.
  ASSERT_TRUE(Convert(Join(kBars, {File("bars.png")})));
  // The file is a valid PNG, so the refusal can only come from the kind. A kind other than 0 is
  // taken at its word and is not replaced by what the content shows.
  for (unsigned kind : {2u, 5u, 8u, 11u, 14u, 15u, 18u, 31u}) {
    CISImageEx image;
    EXPECT_EQ(image.LoadFromFile(WFile("bars.png"), kind), 5u) << kind;
    EXPECT_FALSE(image.HasBuffer()) << kind;
  }
}

TEST_F(ImageFiles, FailedReadsLeaveTheImageEmpty) {
  ASSERT_TRUE(Convert(Join(kGradient, {File("good.png")})));
  auto png = imagetest::ReadBytes(File("good.png"));
  // The front half still has the PNG signature and header, so detection answers PNG and the error
  // comes from the reader.
  png.resize(png.size() / 2);
  WriteBytes(WFile("cut.png"), png);
  WriteBytes(WFile("noise.dat"), std::vector<std::uint8_t>(64, 0x5A));
  WriteBytes(WFile("noise.TIF"), std::vector<std::uint8_t>(64, 0x5A));
  struct Case {
    const char* file;
    unsigned kind;
    unsigned code;
  } cases[] = {
      {"cut.png", 0, 15},     // a cut PNG is a bad PNG
      {"noise.dat", 0, 5},    // neither content nor extension tells the kind
      {"noise.TIF", 0, 20},   // taken as TIFF by its extension, then refused by the reader
      {"missing.png", 0, 2},  // cannot be opened
      {"missing.png", 3, 2},
  };
  for (const auto& c : cases) {
    CISImageEx image;
    // A picture is put in first, so the checks below prove that a failed load removes the old
    // pixels and size and does not merely leave a new object empty.
    ASSERT_EQ(image.Allocate(4, 4, 24), 0u);
    EXPECT_EQ(image.LoadFromFile(WFile(c.file), c.kind), c.code) << c.file;
    EXPECT_FALSE(image.HasBuffer()) << c.file;
    EXPECT_EQ(image.m_nWidth, 0u) << c.file;
  }
  // The upper-case extension counts too, which is why this noise reaches the TIFF reader while
  // noise.dat is refused for want of a kind.
  EXPECT_EQ(CISImageEx::GetFileTypeFromFile(WFile("noise.TIF")), 12u);
  CISImageEx image;
  // An empty path gets the same code as a file that cannot be opened.
  EXPECT_EQ(image.LoadFromFile(L"", 0), 2u);
  EXPECT_FALSE(image.HasBuffer());
}

TEST_F(ImageFiles, CutFilesAreDetectedAndReadWithinTheirBytes) {
  std::vector<Fixture> made;
  for (const Fixture& f : Fixtures()) {
    if (f.kind == 28) continue;  // large, and recognised far into the file
    Make(f);
    made.push_back(f);
  }
  for (const Fixture& f : made) {
    const auto bytes = imagetest::ReadBytes(File(f.file));
    // Each length up to 600 is tried, because headers lie there and a cut can fall inside any
    // field; after that every 97th length keeps the run short.
    for (std::size_t size = 0; size < bytes.size(); size += size < 600 ? 1 : 97) {
      // The cut bytes get a vector of their own. With a shorter length over the full data, a read
      // past the cut would still hit valid memory, and a memory checker would not notice it.
      const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + size);
      ImageKitSource source(cut.data(), cut.size());
      const unsigned kind = CISImageEx::DetectFileType(source, nullptr);
      // Detection has run for this length; the costlier load follows only for multiples of 23,
      // beginning with the empty file at 0.
      if (size % 23 != 0) continue;
      CISImageEx image;
      const unsigned code = image.LoadFromMemory(cut, kind, 0);
      // A cut file may load or fail, depending on the format and the cut. What has to hold is that
      // a buffer exists exactly when the code is 0.
      EXPECT_EQ(image.HasBuffer(), code == 0) << f.file << " " << size;
    }
  }
}

TEST_F(ImageFiles, HugeImagesAreRefusedBeforeDecoding) {
  // A bitmap header claiming 60000 x 60000 pixels over a few bytes.
  std::vector<std::uint8_t> bmp = {'B', 'M'};
  // The two BMP headers take 14 + 40 = 54 bytes, followed by 64 zero bytes in place of pixels.
  bmp.resize(54 + 64, 0);
  // Offset 10 holds the start of the pixels, 14 the size of the info header, 18 and 22 width and
  // height, 26 the planes and 28 the bits a pixel.
  bmp[10] = 54;
  bmp[14] = 40;
  const std::uint32_t side = 60000;
  // Stored low byte first: 60000 is 0xEA60, so the bytes are 60 EA 00 00.
  for (int i = 0; i < 4; ++i) {
    bmp[18 + i] = static_cast<std::uint8_t>(side >> (8 * i));
    bmp[22 + i] = static_cast<std::uint8_t>(side >> (8 * i));
  }
  bmp[26] = 1;
  bmp[28] = 24;
  CISImageEx image;
  // At 24 bits the claimed picture would need 60000 x 60000 x 3 bytes, about 10.8 GB, so the load
  // must answer 1, out of memory.
  EXPECT_EQ(image.LoadFromMemory(bmp, 0, 0), 1u);
  EXPECT_FALSE(image.HasBuffer());
}

// Appends one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers type and data. The type must have four characters.
void PutChunk(std::vector<std::uint8_t>& png, const char* type,
              const std::vector<std::uint8_t>& data) {
  // PNG stores numbers high byte first, the opposite of Put32 above.
  auto putBe32 = [&](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
      png.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  putBe32(static_cast<std::uint32_t>(data.size()));
  // Kept as an index and not as a pointer, because the inserts below may move the vector's memory.
  const std::size_t typeAt = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  putBe32(static_cast<std::uint32_t>(
      crc32(0, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt))));
}

// An 8-bit grey PNG of zeros, deflated a row at a time: a few hundred kilobytes for a picture
// of 16000 x 16000.
std::vector<std::uint8_t> ZeroGreyPng(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  for (std::uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8)
      header.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  header.insert(header.end(), {8, 0, 0, 0, 0});  // 8 bits, grey, deflate, no filter, plain
  PutChunk(png, "IHDR", header);
  // Zeroed because deflateInit reads the allocator fields, and null there selects zlib's own
  // allocation.
  z_stream z{};
  EXPECT_EQ(deflateInit(&z, Z_BEST_COMPRESSION), Z_OK);
  // The leading 0 selects no filtering for the row, so the same buffer can serve for all rows.
  std::vector<std::uint8_t> row(std::size_t{width} + 1, 0);  // filter byte, then the samples
  std::vector<std::uint8_t> idat;
  std::vector<std::uint8_t> buffer(1 << 16);
  // Runs once more than there are rows: the extra round has no input and only tells zlib to finish
  // the stream.
  for (std::uint32_t y = 0; y <= height; ++y) {
    const bool last = y == height;
    z.next_in = last ? nullptr : row.data();
    z.avail_in = last ? 0 : static_cast<uInt>(row.size());
    // A completely filled buffer means that more output may be waiting, so deflate is called again
    // with the same input state until some room is left over.
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      idat.insert(idat.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  // The whole compressed stream goes into one chunk, which can be written only now because its
  // length comes first.
  PutChunk(png, "IDAT", idat);
  PutChunk(png, "IEND", {});
  return png;
}

// A small file whose pixels need gigabytes is refused from its header, with the size and the
// budget in the log; an ordinary picture in the same form still reads.
TEST_F(ImageFiles, PixelBombsAreRefusedWithinTheDecodeBudget) {
  const auto bomb = ZeroGreyPng(16000, 16000);
  // Guards the premise of the test: 256 million pixels have to fit in less than 1 MiB of file.
  ASSERT_LT(bomb.size(), 1u << 20);
  WriteBytes(WFile("bomb.png"), bomb);
  const auto small = ZeroGreyPng(640, 480);
  WriteBytes(WFile("small.png"), small);
  // Built from the constant, so the expected text follows a change of the budget; the shift turns
  // bytes into whole megabytes.
  const std::string budget =
      "the budget is " + std::to_string(ImageKit::kDecodeBudgetBytes >> 20) + " MB";

  struct Case {
    const char* name;
    bool fromFile;
    unsigned kind;
  };
  // Forcing a smaller depth must not get round the budget: at one bit a pixel the result would
  // take only 32 MB, yet this row is refused like the others.
  const Case cases[] = {
      {"file, by content", true, 0},    {"file, 24 bits", true, 3},
      {"memory, by content", false, 0}, {"memory, 32 bits", false, 30},
      {"memory, 1 bit", false, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each round, so the counts of exactly 1 below refer to this load alone.
    const test::LogCapture log;
    CISImageEx image;
    const unsigned code = c.fromFile ? image.LoadFromFile(WFile("bomb.png"), c.kind)
                                     : image.LoadFromMemory(bomb, c.kind, 0);
    EXPECT_EQ(code, 1u);
    EXPECT_EQ(CISImageEx::GetErrorText(code), L"out of memory");
    EXPECT_FALSE(image.HasBuffer());
    EXPECT_EQ(log.Count(Log::kErr, "ImageKit::Decode", "Image of 16000 x 16000 pixels not read"),
              1);
    EXPECT_EQ(log.Count(Log::kErr, "ImageKit::Decode", budget), 1);

    // The same object is used again on purpose: a refusal must not keep it from loading the next
    // picture. With kinds 3, 30 and 26 this also shows the grey file being read as another depth.
    const unsigned smallCode = c.fromFile ? image.LoadFromFile(WFile("small.png"), c.kind)
                                          : image.LoadFromMemory(small, c.kind, 0);
    EXPECT_EQ(smallCode, 0u);
    EXPECT_EQ(image.m_nWidth, 640u);
    EXPECT_EQ(image.m_nHeight, 480u);
    EXPECT_TRUE(image.HasBuffer());
  }
}

TEST_F(ImageFiles, TiffPagesAndJpegSizeHint) {
  ASSERT_TRUE(Convert({"-size", "10x10", "xc:red", "-size", "20x30", "xc:lime", "-size", "30x40",
                       "xc:blue", File("pages.tif")}));
  const auto bytes = imagetest::ReadBytes(File("pages.tif"));
  CISImageEx image;
  // Pages count from 0, so 2 is the third picture, 30 x 40 and blue.
  ASSERT_EQ(image.LoadFromMemory(bytes, 12, 2), 0u);
  EXPECT_EQ(image.m_nWidth, 30u);
  EXPECT_EQ(image.m_nHeight, 40u);
  EXPECT_EQ(image.m_nPage, 2u);
  EXPECT_EQ(image.GetBits()[2], 255);  // blue
  // Page 3 is one past the last. The object still holds page 2 at this point, and the failed call
  // must drop it.
  EXPECT_NE(image.LoadFromMemory(bytes, 12, 3), 0u);
  EXPECT_FALSE(image.HasBuffer());

  ASSERT_TRUE(Convert({"-size", "800x600", "gradient:red-blue", File("big.jpg")}));
  // The decoder scales by eighths, to the smallest size that is not below the hint.
  struct Case {
    std::uint32_t minWidth, minHeight, width, height;
  } cases[] = {{0, 0, 800, 600},     {100, 75, 100, 75},   {200, 150, 200, 150},
               {201, 150, 300, 225}, {200, 151, 300, 225}, {800, 600, 800, 600},
               {900, 700, 800, 600}};
  // For a hint of 201 x 150, two eighths give only 200 columns, so three eighths are taken: 300 x
  // 225. A hint above the real size, such as 900 x 700, gives the full picture and no enlargement.
  for (const auto& c : cases) {
    ASSERT_EQ(image.LoadFromFile(WFile("big.jpg"), 1, c.minWidth, c.minHeight), 0u);
    EXPECT_EQ(image.m_nWidth, c.width) << c.minWidth;
    EXPECT_EQ(image.m_nHeight, c.height) << c.minWidth;
  }
  // Other formats ignore the hint.
  ASSERT_TRUE(Convert({"-size", "80x60", "gradient:red-blue", File("big.png")}));
  ASSERT_EQ(image.LoadFromFile(WFile("big.png"), 0, 10, 10), 0u);
  EXPECT_EQ(image.m_nWidth, 80u);
}

TEST(ISImageExKinds, FromExtension) {
  struct Case {
    const wchar_t* path;
    unsigned kind;
  } cases[] = {
      {L"a.bmp", 6},   {L"C:\\x\\A.BMP", 6}, {L"a.wbmp", 24},       {L"a.wbm", 24},
      {L"a.tga", 16},  {L"a.jpeg", 1},       {L"a.JPG", 1},         {L"a.tif", 12},
      {L"a.TIFF", 12}, {L"a.pcx", 9},        {L"a.gif", 29},        {L"a.png", 3},
      {L"a.wmf", 19},  {L"a.emf", 20},       {L"a.psd", 22},        {L"a.xyz", 0},
      {L"noext", 0},   {L"a.png.bak", 0},    {L"dir.png\\file", 0}, {L"", 0},
  };
  // Only the text of the path is looked at; none of these files exist. The last extension counts,
  // in either case, and a dot in a folder name before a backslash does not: "dir.png\file" has
  // none.
  for (const auto& c : cases)
    EXPECT_EQ(CISImageEx::GetFileTypeFromExtension(c.path), c.kind) << Utf8(c.path);
}

TEST(ISImageExKinds, DetectionRefinesByHeaderAndFallsBackToExtension) {
  // A BMP header of a 4-bit image: detected as palette BMP.
  std::vector<std::uint8_t> bmp = {'B', 'M'};
  bmp.resize(54, 0);
  bmp[14] = 40;
  bmp[18] = 8;
  bmp[22] = 8;
  bmp[26] = 1;
  bmp[28] = 4;
  const std::wstring png = L"x.png";
  const std::wstring tga = L"x.tga";
  // The source is made once and the header is edited in place afterwards. The changing answers
  // rely on it reading the vector's own memory, so the vector must not be resized from here on.
  ImageKitSource bmpSource(bmp.data(), bmp.size());
  EXPECT_EQ(CISImageEx::DetectFileType(bmpSource, nullptr), 7u);
  bmp[28] = 1;
  EXPECT_EQ(CISImageEx::DetectFileType(bmpSource, nullptr), 27u);
  bmp[28] = 24;
  EXPECT_EQ(CISImageEx::DetectFileType(bmpSource, nullptr), 6u);
  // Unknown content: the extension decides, and only with a path.
  const std::vector<std::uint8_t> noise(40, 0x77);
  ImageKitSource noiseSource(noise.data(), noise.size());
  EXPECT_EQ(CISImageEx::DetectFileType(noiseSource, nullptr), 0u);
  // An extension can give only the basic kind, here 3; telling palette, bilevel or alpha PNGs
  // apart takes a header.
  EXPECT_EQ(CISImageEx::DetectFileType(noiseSource, &png), 3u);
  EXPECT_EQ(CISImageEx::DetectFileType(noiseSource, &tga), 16u);
  // An empty or cut header is unknown, never read past its end.
  ImageKitSource empty(nullptr, 0);
  EXPECT_EQ(CISImageEx::DetectFileType(empty, nullptr), 0u);
  const std::vector<std::uint8_t> cutPng = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0};
  // The PNG signature is complete but the header with depth and colour type is missing. Detection
  // then answers 0 instead of guessing the basic PNG kind.
  ImageKitSource cut(cutPng.data(), cutPng.size());
  EXPECT_EQ(CISImageEx::DetectFileType(cut, nullptr), 0u);
}

TEST(ISImageExLife, DefaultsAndFree) {
  CISImageEx image;
  EXPECT_FALSE(image.HasBuffer());
  EXPECT_EQ(image.m_nMonoThreshold, 128u);
  EXPECT_EQ(image.m_nJpegQuality, 75u);
  EXPECT_EQ(image.m_dOutXResolution, 300.0);
  EXPECT_EQ(image.m_dOutYResolution, 300.0);
  EXPECT_EQ(image.m_nOutResolutionUnit, 1u);
  EXPECT_EQ(image.m_nTiffCompression, 1u);
  EXPECT_FALSE(image.m_bBmpFlag);
  // True only until the first Free: the flag is checked again below and must then be false. A
  // copied image has it false as well.
  EXPECT_TRUE(image.m_bGlobalMemory);
  EXPECT_EQ(image.m_nResolutionUnit, 0u);

  ASSERT_EQ(image.Allocate(5, 3, 8), 0u);
  image.m_strFileName = L"name";
  image.m_dXResolution = 96;
  image.m_nFileType = 4;
  // Free clears what describes the pixels, namely size, depth, colour count and kind. The file
  // name and the resolution stay.
  image.Free();
  EXPECT_FALSE(image.HasBuffer());
  EXPECT_EQ(image.m_nWidth + image.m_nHeight + image.m_nBitsPerPixel + image.m_nColors +
                image.m_nFileType,
            0u);
  EXPECT_EQ(image.m_strFileName, L"name");
  EXPECT_EQ(image.m_dXResolution, 96.0);
  EXPECT_FALSE(image.m_bGlobalMemory);
}

TEST(ISImageExLife, AllocateStrideAndSizeLimit) {
  // Rows are packed to whole bytes without further padding: 9 pixels take 2 bytes at one bit and
  // 27 at 24 bits, where a BMP file would pad to 28.
  struct Case {
    std::uint32_t width, height, bits, stride, size, colors;
    unsigned code;
  } cases[] = {
      {9, 3, 1, 2, 6, 2, 0},
      {9, 3, 8, 9, 27, 256, 0},
      {9, 3, 24, 27, 81, 0, 0},
      {9, 3, 32, 36, 108, 0, 0},
      {9, 3, 16, 0, 0, 0, 5},
      {0, 3, 24, 0, 0, 0, 5},
      // Four bytes a pixel beyond 2 GiB are refused before any allocation.
      {65536, 65536, 8, 0, 0, 0, 1},
      {16384, 32769, 24, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    CISImageEx image;
    EXPECT_EQ(image.Allocate(c.width, c.height, c.bits), c.code) << c.width << "x" << c.bits;
    // For a refused size or depth the answer is 0 and not a product that has wrapped around. The
    // limit counts four bytes a pixel at any depth: 16384 x 32769 is one row too many even at 24
    // bits.
    EXPECT_EQ(CISImageEx::GetBufferSize(c.width, c.height, c.bits), c.size);
    EXPECT_EQ(image.GetRowStride(), c.stride);
    EXPECT_EQ(image.m_nColors, c.colors);
    EXPECT_EQ(image.HasBuffer(), c.code == 0);
  }
  // Exactly 2 GiB is still accepted. Only the size is computed here; nothing of that size is
  // allocated.
  EXPECT_EQ(CISImageEx::GetBufferSize(16384, 32768, 32), 2147483648u);
}

TEST(ISImageExLife, CopyIsDeepAndTakeOverKeepsTheReceiversSettings) {
  CISImageEx source;
  ASSERT_EQ(source.Allocate(3, 2, 8), 0u);
  for (int i = 0; i < 6; ++i) source.GetBits()[i] = static_cast<std::uint8_t>(i);
  // Six colours make entry 5 the last one in use, so the check on the copy covers the end of the
  // palette.
  source.m_nColors = 6;
  source.m_palette[5] = {1, 2, 3, 0};
  source.m_strFileName = L"src";
  source.m_nJpegQuality = 40;
  source.m_dOutXResolution = 72;
  source.m_nMonoThreshold = 10;
  source.m_dXResolution = 150;
  source.m_nFileType = 7;

  CISImageEx copy;
  ASSERT_EQ(copy.Copy(source), 0u);
  // Changed after the copy was made: the copy must still show 0, which it could not if both shared
  // one buffer.
  source.GetBits()[0] = 99;
  EXPECT_EQ(copy.GetBits()[0], 0);
  EXPECT_EQ(copy.m_palette[5], (ImagePaletteEntry{1, 2, 3, 0}));
  EXPECT_EQ(copy.m_nColors, 6u);
  EXPECT_EQ(copy.m_strFileName, L"src");
  // JPEG quality travels with a copy, but the output resolution and the threshold for mono
  // conversion do not; those keep the copy's own defaults.
  EXPECT_EQ(copy.m_nJpegQuality, 40u);
  EXPECT_EQ(copy.m_nFileType, 7u);
  EXPECT_EQ(copy.m_dOutXResolution, 300.0);  // not an attribute
  EXPECT_EQ(copy.m_nMonoThreshold, 128u);
  EXPECT_FALSE(copy.m_bGlobalMemory);

  CISImageEx receiver;
  receiver.m_strFileName = L"mine";
  receiver.m_nJpegQuality = 90;
  // Remembered before the call, so the comparison below proves that the buffer itself changed
  // hands and was not duplicated.
  const std::uint8_t* bits = source.GetBits();
  ASSERT_EQ(receiver.TakeOver(source), 0u);
  EXPECT_EQ(receiver.GetBits(), bits);
  EXPECT_FALSE(source.HasBuffer());
  EXPECT_EQ(receiver.m_strFileName, L"mine");
  EXPECT_EQ(receiver.m_nJpegQuality, 90u);
  // What describes the pixels comes over with them: resolution, kind and colour count. The file
  // name and the JPEG quality remain the receiver's.
  EXPECT_EQ(receiver.m_dXResolution, 150.0);
  EXPECT_EQ(receiver.m_nFileType, 7u);
  EXPECT_EQ(receiver.m_nColors, 6u);

  CISImageEx empty;
  EXPECT_EQ(copy.Copy(empty), 5u);
  // The receiver still owns a picture here. Taking over from an empty image fails with 5 and also
  // leaves the receiver empty.
  EXPECT_EQ(receiver.TakeOver(empty), 5u);
  EXPECT_FALSE(receiver.HasBuffer());
}

TEST(ISImageExLife, ErrorTexts) {
  struct Case {
    unsigned code;
    const wchar_t* text;
  } cases[] = {
      {0, L"no err"},
      {1, L"out of memory"},
      {5, L"bad user param"},
      {8, L"Error #8!"},
      {26, L"device does not support an operation required by this function"},
      {32, L"bad TGA File"},
      {33, L"Error #33!"},
      {35, L"a call to the fn CreateDIBitmap failed"},
      {36, L"Error #36!"},
      {4000000000u, L"Error #4000000000!"},
  };
  // Codes without a text of their own, such as 8, 33 and 36, are put into "Error #N!". The largest
  // one lies above the signed 32-bit range and must not come out negative.
  for (const auto& c : cases) EXPECT_EQ(CISImageEx::GetErrorText(c.code), c.text) << c.code;
}

// ---- writing ----

struct Written {
  // Passed both to SaveToFile and to the reader, so the file extension plays no part in choosing
  // the format.
  unsigned kind;
  const char* format;  // identify's format (prefix)
  const char* type24;  // identify's type of a file written from the 24-bit image
  const char* type8;   // ... from the 8-bit image
  // The unit written is the inch, but PNG and BMP store metres and identify shows centimetres: 200
  // / 2.54 = 78.74.
  double density;      // 200 per inch in the file's unit, or 0 when the format stores none
  const char* units;
  // Bits a sample as identify reports them (for a palette PNG, those of its palette); for PNG
  // also the stored bit depth and colour type; "" when not checked.
  const char* layout;
};

// The 24-bit image has thousands of colours; its 8-bit form has at most 256, which identify
// reports as "Palette" whatever the file's layout.
const Written kWritten[] = {
    {1, "JPEG", "TrueColor", "TrueColor", 200, "PixelsPerInch", "8"},
    {21, "JPEG", "Grayscale", "Grayscale", 200, "PixelsPerInch", "8"},
    {3, "PNG", "TrueColor", "Palette", 78.74, "PixelsPerCentimeter", "8 8 2"},
    {4, "PNG", "Palette", "Palette", 78.74, "PixelsPerCentimeter", "8 8 3"},
    {26, "PNG", "Bilevel", "Bilevel", 78.74, "PixelsPerCentimeter", "8 1 3"},
    {30, "PNG", "TrueColorAlpha", "PaletteAlpha", 78.74, "PixelsPerCentimeter", "8 8 6"},
    {6, "BMP", "TrueColor", "Palette", 78.74, "PixelsPerCentimeter", "8"},
    {7, "BMP", "Palette", "Palette", 78.74, "PixelsPerCentimeter", "8"},
    {27, "BMP", "Bilevel", "Bilevel", 78.74, "PixelsPerCentimeter", "1"},
    {9, "PCX", "TrueColor", "Palette", 0, "", "8"},
    {10, "PCX", "Palette", "Palette", 0, "", "8"},
    {12, "TIFF", "TrueColor", "Palette", 200, "PixelsPerInch", "8"},
    {13, "TIFF", "Palette", "Palette", 200, "PixelsPerInch", "8"},
    {25, "TIFF", "Bilevel", "Bilevel", 200, "PixelsPerInch", "1"},
    {16, "TGA", "TrueColor", "Palette", 0, "", "8"},
    {17, "TGA", "Palette", "Palette", 0, "", "8"},
    {24, "WBMP", "Bilevel", "Bilevel", 0, "", ""},  // one bit by definition
    {29, "GIF", "Palette", "Palette", 0, "", "8"},
};

TEST_F(ImageFiles, EveryWritableKindIsReadBackByIdentify) {
  CISImageEx rgb;
  imagetest::FillColourful(rgb, 64, 48);
  CISImageEx eight;
  ASSERT_EQ(rgb.ConvertTo8Bit(eight), 0u);
  // Both images get the same output settings, 200 per inch, so one density column serves both.
  for (CISImageEx* image : {&rgb, &eight}) {
    image->m_dOutXResolution = 200;
    image->m_dOutYResolution = 200;
    image->m_nOutResolutionUnit = 2;
  }
  for (const Written& w : kWritten) {
    for (const CISImageEx* image : {&rgb, &eight}) {
      const bool is24 = image == &rgb;
      // identify knows some formats only by their extension.
      std::string extension = w.format;
      for (char& ch : extension) ch = static_cast<char>(std::tolower(ch));
      // Gives names such as "out3-24.png" and "out3-8.png"; the number keeps kinds with the same
      // format from overwriting each other.
      const std::string name = "out" + std::to_string(w.kind) + (is24 ? "-24." : "-8.") + extension;
      ASSERT_EQ(image->SaveToFile(WFile(name), w.kind), 0u) << name;
      const std::string info = Identify("%m|%w %h|%[type]|%U|", File(name));
      const std::string expectStart = std::string(w.format);
      // Only the start is compared, because identify can add a version to the format, as in
      // "BMP3".
      EXPECT_EQ(info.substr(0, expectStart.size()), expectStart) << name << ": " << info;
      EXPECT_NE(info.find("|64 48|"), std::string::npos) << name << ": " << info;
      // The bars on both sides force a whole match; without them "Palette" would also be found in
      // "PaletteAlpha".
      const std::string type = std::string("|") + (is24 ? w.type24 : w.type8) + "|";
      EXPECT_NE(info.find(type), std::string::npos) << name << ": " << info;
      if (w.density > 0) {
        EXPECT_NE(info.find(std::string("|") + w.units + "|"), std::string::npos) << name;
        EXPECT_NEAR(std::stod(Identify("%x", File(name))), w.density, 0.01) << name;
        EXPECT_NEAR(std::stod(Identify("%y", File(name))), w.density, 0.01) << name;
      }
      // For PNG the two extra properties give the depth and colour type stored in the file, which
      // %z does not: kind 26 reads "8 1 3", one stored bit beside a palette of 8-bit samples.
      const std::string layout =
          Identify(w.format == std::string("PNG")
                       ? "%z %[png:IHDR.bit-depth-orig] %[png:IHDR.color-type-orig]"
                       : "%z",
                   File(name));
      if (*w.layout) {
        EXPECT_EQ(layout, w.layout) << name;
      }
      // And the object reads its own file back at the kind's depth.
      CISImageEx back;
      ASSERT_EQ(back.LoadFromFile(WFile(name), w.kind), 0u) << name;
      EXPECT_EQ(back.m_nWidth, 64u);
      EXPECT_EQ(back.m_nHeight, 48u);
    }
  }
}

TEST_F(ImageFiles, LosslessKindsKeepThePixels) {
  CISImageEx rgb;
  // An odd width makes row padding visible: 33 pixels take 99 bytes, which a BMP file fills up to
  // 100. The reader has to remove that byte again for the buffers to match.
  imagetest::FillColourful(rgb, 33, 7);
  for (unsigned kind : {3u, 6u, 9u, 12u, 16u}) {
    // The name gives no hint of a format, so the kind has to be passed for writing and reading
    // alike. Each round overwrites the file of the one before.
    ASSERT_EQ(rgb.SaveToFile(WFile("p.img"), kind), 0u);
    CISImageEx back;
    ASSERT_EQ(back.LoadFromFile(WFile("p.img"), kind), 0u);
    EXPECT_EQ(std::memcmp(back.GetBits(), rgb.GetBits(), 33 * 7 * 3), 0) << kind;
  }
  CISImageEx eight;
  ASSERT_EQ(rgb.ConvertTo8Bit(eight), 0u);
  for (unsigned kind : {4u, 7u, 10u, 13u, 17u, 29u}) {
    ASSERT_EQ(eight.SaveToFile(WFile("p.img"), kind), 0u);
    CISImageEx back;
    ASSERT_EQ(back.LoadFromFile(WFile("p.img"), kind), 0u);
    CISImageEx a, b;
    // Both pictures are expanded to 24 bits first, because a file may hold the same colours in
    // another palette order; comparing raw indices would then fail for equal pictures.
    ASSERT_EQ(back.CopyAs24Bit(a), 0u);
    ASSERT_EQ(eight.CopyAs24Bit(b), 0u);
    EXPECT_EQ(std::memcmp(a.GetBits(), b.GetBits(), 33 * 7 * 3), 0) << kind;
  }
}

TEST_F(ImageFiles, WrittenResolutionFollowsTheReadOne) {
  ASSERT_TRUE(Convert(
      {"-size", "8x8", "xc:red", "-density", "72", "-units", "PixelsPerInch", File("in.jpg")}));
  CISImageEx image;
  ASSERT_EQ(image.LoadFromFile(WFile("in.jpg"), 0), 0u);
  ASSERT_EQ(image.SaveToFile(WFile("out.jpg"), 0), 0u);
  EXPECT_EQ(Identify("%x %y %U", File("out.jpg")), "72 72 PixelsPerInch");
  // A new image writes 300 by 300 as an aspect only.
  CISImageEx fresh;
  imagetest::FillColourful(fresh, 8, 8);
  // The default output unit is 1, which carries no length. The 300 is written all the same, and
  // identify reports the unit as "Undefined".
  ASSERT_EQ(fresh.SaveToFile(WFile("fresh.jpg"), 1), 0u);
  EXPECT_EQ(Identify("%x %y %U", File("fresh.jpg")), "300 300 Undefined");
  // JPEG quality is the writer's.
  CISImageEx photo;
  imagetest::FillColourful(photo, 64, 64);
  photo.m_nJpegQuality = 30;
  ASSERT_EQ(photo.SaveToFile(WFile("q30.jpg"), 1), 0u);
  EXPECT_EQ(Identify("%Q", File("q30.jpg")), "30");
}

TEST_F(ImageFiles, WritingNeverReportsSuccessWithoutAFile) {
  CISImageEx image;
  imagetest::FillColourful(image, 8, 8);
  struct Case {
    const char* name;
    unsigned kind;
    unsigned code;
  } cases[] = {
      {"a.xyz", 0, 5},   {"a.png", 2, 5},          {"a.png", 8, 5},   {"a.pcd", 28, 5},
      {"a.png", 99, 5},  {"a.psd", 22, 26},        {"a.psd", 23, 26}, {"a.wmf", 19, 26},
      {"a.emf", 20, 26}, {"nofolder/a.png", 3, 2},
  };
  for (const auto& c : cases) {
    // The explicit kind decides again: "a.png" with kind 2 is refused despite its good extension.
    // The last row has a proper kind but no folder to write to, which gives 2.
    EXPECT_EQ(image.SaveToFile(WFile(c.name), c.kind), c.code) << c.name << " " << c.kind;
    EXPECT_FALSE(std::filesystem::exists(File(c.name))) << c.name;
  }
  // No leftovers beside the target either.
  EXPECT_TRUE(std::filesystem::is_empty(tree_.Root()));
  CISImageEx empty;
  // An image without pixels is refused with 5 even for a kind that can be written.
  EXPECT_EQ(empty.SaveToFile(WFile("e.png"), 3), 5u);
  ImageKitDest memory;
  // The same rule for a destination in memory: a refused kind must not leave even a partial header
  // there.
  EXPECT_EQ(image.WriteImage(memory, 2), 5u);
  EXPECT_FALSE(memory.HasData());
}

TEST_F(ImageFiles, AFailingWriterLeavesTheOldFile) {
  CISImageEx image;
  imagetest::FillColourful(image, 8, 8);
  ASSERT_EQ(image.SaveToFile(WFile("keep.tif"), 12), 0u);
  // Kept to compare after each failure; checking only that the file exists would miss one that had
  // been cut or partly overwritten.
  const auto before = imagetest::ReadBytes(File("keep.tif"));
  // Compression codes the TIFF writer does not know, or that do not suit the depth.
  struct Case {
    unsigned kind, compression;
  } cases[] = {{12, 999}, {12, 4}, {25, 7}, {13, 2}};
  // 999 names no TIFF compression, 4 and 2 are fax codings for one-bit pictures, and 7 is JPEG,
  // which does not work on one-bit samples. Each refusal answers 5.
  for (const auto& c : cases) {
    image.m_nTiffCompression = c.compression;
    EXPECT_EQ(image.SaveToFile(WFile("keep.tif"), c.kind), 5u) << c.compression;
    EXPECT_EQ(imagetest::ReadBytes(File("keep.tif")), before);
  }
  // The same object writes again once the code suits the depth, so the failures above left its
  // pixels intact.
  image.m_nTiffCompression = 5;
  ASSERT_EQ(image.SaveToFile(WFile("lzw.tif"), 12), 0u);
  EXPECT_EQ(Identify("%C", File("lzw.tif")), "LZW");
}

TEST_F(ImageFiles, BmpFlagRunLengthEncodesPaletteBitmaps) {
  CISImageEx image;
  imagetest::FillColourful(image, 16, 16);
  // The image has 24 bits while kind 7 needs a palette, so the writer reduces the colours itself;
  // the caller need not convert first.
  ASSERT_EQ(image.SaveToFile(WFile("plain.bmp"), 7), 0u);
  EXPECT_EQ(Identify("%C", File("plain.bmp")), "None");
  image.m_bBmpFlag = true;
  ASSERT_EQ(image.SaveToFile(WFile("rle.bmp"), 7), 0u);
  EXPECT_EQ(Identify("%C", File("rle.bmp")), "RLE");
  ASSERT_EQ(image.SaveToFile(WFile("rgb.bmp"), 6), 0u);  // only the palette writer takes it
  EXPECT_EQ(Identify("%C", File("rgb.bmp")), "None");
}

TEST_F(ImageFiles, MemoryDestinationAndKindThirtyFromOtherDepths) {
  CISImageEx image;
  imagetest::FillColourful(image, 9, 5);
  ImageKitDest memory;
  // The source has no alpha channel, so the writer has to add one for this kind.
  ASSERT_EQ(image.WriteImage(memory, 30), 0u);
  ASSERT_GT(memory.Bytes().size(), 8u);
  EXPECT_EQ(memory.Bytes()[1], 'P');
  CISImageEx back;
  // No kind is given: detection has to tell 30 from the plain PNG kind 3 by the header of the
  // bytes just written.
  ASSERT_EQ(back.LoadFromMemory(memory.Bytes(), 0, 0), 0u);
  EXPECT_EQ(back.m_nFileType, 30u);
  EXPECT_EQ(back.m_nBitsPerPixel, 32u);
  // 45 is 9 x 5 pixels. The two buffers advance by 4 and 3 bytes a pixel, which works as one run
  // because rows have no padding.
  for (std::size_t i = 0; i < 45; ++i) {
    EXPECT_EQ(std::memcmp(back.GetBits() + i * 4, image.GetBits() + i * 3, 3), 0) << i;
    EXPECT_EQ(back.GetBits()[i * 4 + 3], 255) << i;  // opaque
  }
}

}  // namespace
}  // namespace foundation_is_image_ex_test
