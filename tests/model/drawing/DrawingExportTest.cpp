// The drawing written as an image file: the checks and their messages, the format table read back
// by identify (kind, size, depth, compression), the white border cropped with the area shrunk,
// the two metafiles (the placeable header's bytes, their records read by a Python check), the
// old file kept when an export fails, and the picture as letters.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ISImageEx.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/ImageExportFormat.h"
#include "model/drawing/Layer.h"
#include "model/drawing/MetafileWriter.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace model_drawing_drawing_export_test {
namespace {

namespace fs = std::filesystem;

// Start of the block that each refusal's message must contain. The refusal test adds the path, the
// settings and the options to it.
const std::wstring kLines = L"\nFile Name: ";

// Binary mode keeps the bytes as they are on every platform, so pictures and headers can be
// compared byte for byte. A file that can't be opened gives an empty string, which fails the
// comparisons below.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds one small known drawing for each test. drawing_ is a member, so it exists before SetUp
// runs. SetUp then registers the model classes, points the profile at an empty file, loads the
// message texts and adds the box.
class DrawingExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    // The messages' texts from the en-US library.
    globals_.uiLocaleName = L"en-US";
    // A failed load here is fatal, so gtest leaves out the test body but still calls TearDown. The
    // locale name has to be set first, because the message tests compare English text.
    ASSERT_TRUE(globals_.LoadResourceLibrary());
    // A blue box of 1000 x 500 units in the middle of the drawing.
    kLayer* main = drawing_.AddLayer(std::wstring(L"Main"));
    // The box is given by its centre and size, so it covers -500 to 500 across and -250 to 250 up.
    // The crop test relies on this 2 to 1 shape.
    auto box = std::make_unique<kCfWrap>(SPoint(0, 0), 1000, 500);
    box->GetStyle().SetLineColorRgb(0x000000, 0);
    // The outline is centred on the edge and adds half its weight on each side, so the visible
    // picture is about 1020 x 520 units. The crop test expects those numbers.
    box->GetStyle().SetLineWeight(20);
    box->GetStyle().SetFillRgb(0xF0A040, ksFill::kSolid, 0);
    main->AddShape(std::move(box), 0);
  }

  // identify's "kind width height depth class colourspace compression" of the file: a
  // direct class for 24 bits, a palette (pseudo) class for 8, grey at depth 1 for 1.
  std::string Identify(const std::string& identify, const fs::path& path) {
    // The %r part ends in a blank when the picture has no alpha channel. That is why the expected
    // strings have two blanks before the compression.
    const test::ToolResult result =
        test::RunTool({identify, "-format", "%m %w %h %z %r %C", path.string()});
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and can't be
    // used in a function that returns a string. After a failure the caller still compares whatever
    // the tool printed.
    EXPECT_EQ(result.status, 0) << path;
    return result.out;
  }

  // The unload is a static call and doesn't go through globals_, so the library is released here
  // rather than left loaded for the next test.
  void TearDown() override { kGlobalLocale::UnloadResourceLibrary(); }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kGlobals globals_;
  // 100 units make a foot, so the box is 10 by 5 feet. This member must stay above drawing_, whose
  // initialiser reads it, because members are built in the order of their declaration.
  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  kDrawing drawing_{L"Scene", scale_};
};

// Each row is exported and the file read back by a separate program, so the writer isn't checked
// against itself. The expected class follows the file format as well as the bits: an 8-bit jpg is
// still a direct class and a 24-bit gif still has a palette. Some names have upper case letters or
// a trailing blank, which must not keep the extension from being recognised.
TEST_F(DrawingExportTest, FormatTableRowsAreReadBackByIdentify) {
  PYR_REQUIRE_TOOL(identify, "identify");
  // 2 by 1 inches at 100 pixels per inch, margin 1: the full 200 x 100 pixels.
  const struct {
    const char* name;
    const wchar_t* file;
    std::uint16_t bits;
    // Options are passed as "Name=value" text. An empty text leaves the tif and bmp rows
    // uncompressed.
    const wchar_t* options;
    const char* want;
  } cases[] = {
      {"png 24", L"a.png", 24, L"", "PNG 200 100 8 DirectClass sRGB  Zip"},
      {"png 8", L"b.png", 8, L"", "PNG 200 100 8 PseudoClass sRGB  Zip"},
      {"bmp 24", L"c.bmp", 24, L"", "BMP3 200 100 8 DirectClass sRGB  None"},
      {"bmp 8", L"d.bmp", 8, L"", "BMP3 200 100 8 PseudoClass sRGB  None"},
      {"bmp 8 compressed is run-length encoded", L"e.bmp", 8, L"Compress=1",
       "BMP3 200 100 8 PseudoClass sRGB  RLE"},
      {"tif 24", L"f.tif", 24, L"", "TIFF 200 100 8 DirectClass sRGB  None"},
      {"tif 24 compressed is PackBits", L"g.TIF ", 24, L"Compress=1",
       "TIFF 200 100 8 DirectClass sRGB  RLE"},
      {"tiff 8 compressed is PackBits", L"h.tiff", 8, L"Compress=1",
       "TIFF 200 100 8 PseudoClass sRGB  RLE"},
      {"tif 1 compressed is group 4", L"i.tif", 1, L"Compress=1",
       "TIFF 200 100 1 DirectClass Gray  Group4"},
      {"tif 1", L"j.tif", 1, L"", "TIFF 200 100 1 DirectClass Gray  None"},
      {"jpg 24", L"k.jpg", 24, L"Quality=90", "JPEG 200 100 8 DirectClass sRGB  JPEG"},
      {"jpg 8", L"l.JPG", 8, L"", "JPEG 200 100 8 DirectClass sRGB  JPEG"},
      {"jpg 1", L"m.jpeg", 1, L"", "JPEG 200 100 8 DirectClass Gray  JPEG"},
      {"gif 24", L"n.gif", 24, L"", "GIF 200 100 8 PseudoClass sRGB  LZW"},
      {"gif 8", L"o.gif", 8, L"", "GIF 200 100 8 PseudoClass sRGB  LZW"},
      {"gif 1", L"p.gif", 1, L"", "GIF 200 100 8 PseudoClass Gray  LZW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = tree_.Path(fw::WideToUtf8(c.file));
    // Filled beforehand, so that the check for an empty message proves a successful export clears
    // it.
    std::wstring message = L"not emptied";
    LRect area;
    // The sizes are in hundredths of a millimetre, 2540 to the inch: 5080 / 2540 x 100 gives 200
    // pixels. Margin 1 rather than 0 matters, because 0 would crop the picture and change the
    // sizes expected here. The assertion is fatal so that identify isn't run on a missing file.
    ASSERT_EQ(drawing_.ExportToFile(path, c.bits, 100, c.options, 5080, 2540, 1, message, &area), 1)
        << fw::WideToUtf8(message);
    EXPECT_EQ(message, L"");
    EXPECT_EQ(Identify(identify, fs::path(path)), c.want);
  }
}

// Each request has to fail with 0, a message that starts with the expected head, the block with
// file and settings, and no file on disk. The 16-bit row with Quality=10 breaks two rules at once
// and fixes which message remains.
TEST_F(DrawingExportTest, RefusedRequestsNameTheErrorAndTheSettings) {
  const struct {
    const char* name;
    const wchar_t* file;
    std::uint16_t bits;
    std::uint16_t ppi;
    const wchar_t* options;
    // The message is compared only up to the length of this text, so what follows the head is free
    // to differ.
    std::wstring head;
  } cases[] = {
      {"no extension", L"picture", 24, 100, L"", L"(6772)"},
      {"a dot in a folder is no extension", L"pic.d/picture", 24, 100, L"", L"(6772)"},
      {"16 bits", L"a.png", 16, 100, L"", L"Export: BitsPerPixel must be one of: 1, 8, 24"},
      {"quality checked last wins over 16 bits", L"a.png", 16, 100, L"Quality=10", L"(6779)"},
      {"quality above 100", L"a.jpg", 24, 100, L"Quality=101", L"(6779)"},
      {"pixels per inch below 25", L"a.png", 24, 24, L"",
       L"Export: PixelsPerInch must be in the range 25 - 1200"},
      {"pixels per inch above 1200", L"a.png", 24, 1201, L"",
       L"Export: PixelsPerInch must be in the range 25 - 1200"},
      {"png at 1 bit", L"a.png", 1, 100, L"", L"Supported image export formats are:"},
      {"bmp at 1 bit", L"a.bmp", 1, 100, L"", L"Supported image export formats are:"},
      {"an unknown extension", L"a.xyz", 24, 100, L"", L"Supported image export formats are:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = tree_.Path(fw::WideToUtf8(c.file));
    std::wstring message;
    EXPECT_EQ(drawing_.ExportToFile(path, c.bits, c.ppi, c.options, 5080, 2540, 1, message), 0);
    // A search from the end limited to position 0 can match at the very start or not at all, so
    // this is a "starts with" test.
    EXPECT_EQ(message.rfind(c.head, 0), 0u) << fw::WideToUtf8(message);
    // For the first row this gives the path, then "Settings: 24, 100", then "Options: " with
    // nothing after it. The values are those asked for, even when they are the ones refused.
    const std::wstring lines = kLines + path + L"\nSettings: " + std::to_wstring(c.bits) + L", " +
                               std::to_wstring(c.ppi) + L"\nOptions: " + c.options;
    EXPECT_NE(message.find(lines), std::wstring::npos) << fw::WideToUtf8(message);
    EXPECT_FALSE(fs::exists(path));
  }
}

// Two exports that differ only in the margin: 0 crops, 1 keeps the full size. 10160 hundredths of
// a millimetre are 4 inches, which at 50 pixels per inch gives 200 x 200 for the uncropped file.
TEST_F(DrawingExportTest, MarginZeroCropsTheWhiteBorderAndShrinksTheArea) {
  PYR_REQUIRE_TOOL(identify, "identify");
  // 4 by 4 inches around a box of 1000 x 500 units.
  const std::wstring cropped = tree_.Path("cropped.png");
  const std::wstring full = tree_.Path("full.png");
  std::wstring message;
  LRect croppedArea;
  LRect fullArea;
  ASSERT_EQ(drawing_.ExportToFile(cropped, 24, 50, L"", 10160, 10160, 0, message, &croppedArea), 1);
  ASSERT_EQ(drawing_.ExportToFile(full, 24, 50, L"", 10160, 10160, 1, message, &fullArea), 1);
  std::istringstream croppedSize(Identify(identify, fs::path(cropped)));
  std::istringstream fullSize(Identify(identify, fs::path(full)));
  std::string kind;
  int cw = 0;
  int ch = 0;
  int fw = 0;
  int fh = 0;
  // The format name comes first in the output and has to be read past to reach the width and
  // height.
  croppedSize >> kind >> cw >> ch;
  fullSize >> kind >> fw >> fh;
  EXPECT_EQ(fw, 200);
  EXPECT_EQ(fh, 200);
  // The box fills the width and is half as high: the crop takes the rows above and below.
  EXPECT_LE(cw, 204);
  // About 100 of the 200 rows belong to the box, so a height under 150 shows that white rows were
  // removed.
  EXPECT_LT(ch, 150);
  // With its outline the box is 1020 / 520, about 1.96. The tolerance covers rounding to whole
  // pixels.
  EXPECT_NEAR(static_cast<double>(cw) / ch, 2.0, 0.3);
  // The area shrinks to about the box.
  EXPECT_LT(croppedArea.right - croppedArea.left, fullArea.right - fullArea.left);
  // The difference is top minus bottom because y grows upwards in the drawing's units.
  EXPECT_LT(croppedArea.top - croppedArea.bottom, fullArea.top - fullArea.bottom);
  // 1000 units plus an outline of 20. One pixel is worth several units at this size, so the edges
  // can't be exact. The height below works the same way: 500 + 20.
  EXPECT_NEAR(croppedArea.right - croppedArea.left, 1020, 80);
  EXPECT_NEAR(croppedArea.top - croppedArea.bottom, 520, 80);
  // The cropped area must lie inside the full one, not merely be smaller. Its left edge may move
  // right and its top edge down.
  EXPECT_GE(croppedArea.left, fullArea.left);
  EXPECT_LE(croppedArea.top, fullArea.top);
}

// The values are little-endian: 10000 is 0x2710 and is written 10 27. The checksum is the
// exclusive or of the ten 16-bit words before it, which gives 0x6629 here, so changing any other
// field changes the last two bytes too.
TEST_F(DrawingExportTest, PlaceableHeaderBytes) {
  const auto header = metafile::PlaceableHeader(10000, 5000);
  const std::vector<std::uint8_t> want = {
      0xD7, 0xCD, 0xC6, 0x9A,  // key
      0x00, 0x00,              // handle
      0x00, 0x00, 0x00, 0x00,  // left, top
      0x10, 0x27, 0x88, 0x13,  // right 10000, bottom 5000
      0xA0, 0x05,              // 1440 units per inch
      0x00, 0x00, 0x00, 0x00,  // reserved
      0x29, 0x66,              // checksum
  };
  EXPECT_EQ(std::vector<std::uint8_t>(header.begin(), header.end()), want);
  // Extents past 16 bits are held.
  const auto wide = metafile::PlaceableHeader(40000, -5);
  // The right edge is at offset 10, after the 4-byte key, the 2-byte handle, left and top. 40000
  // doesn't fit a signed 16-bit field and is held at 32767 instead of wrapping to a negative
  // number. In the same way -5 becomes 0 for the bottom.
  EXPECT_EQ(wide[10] | wide[11] << 8, 32767);
  EXPECT_EQ(wide[12] | wide[13] << 8, 0);
}

// Both kinds are exported and their records checked by the script, whose first words name the kind
// and the origin. The placeable file is then compared with a header built from a picture rendered
// separately.
TEST_F(DrawingExportTest, MetafilesHoldOneBitmapRecordOverTheirExtents) {
  PYR_REQUIRE_TOOL(python, "python3");
  const std::string script = PYR_SOURCE_TREE "/tests/model/drawing/metafile_records.py";
  const struct {
    const char* name;
    const wchar_t* file;
    const char* first;
  } cases[] = {
      {"placeable", L"scene.wmf", "placeable 0 0 "},
      {"enhanced", L"scene.EMF", "frame 0 0 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = tree_.Path(fw::WideToUtf8(c.file));
    std::wstring message;
    // 0 bits and 0 pixels per inch would be refused for a raster file. Metafiles must be accepted
    // without these two values.
    ASSERT_EQ(drawing_.ExportToFile(path, 0, 0, L"", 10000, 5000, 100, message), 1)
        << fw::WideToUtf8(message);
    const test::ToolResult result = test::RunTool({python, script, fs::path(path).string()});
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(result.out.rfind(c.first, 0), 0u) << result.out;
    EXPECT_NE(result.out.find(" bitmap "), std::string::npos) << result.out;
  }
  // The placeable header's extents are the metafile picture's.
  kDrawing::MetafilePict picture;
  // The same size and margin as in the loop, so that the extents agree with those in the file. The
  // loop must have run first, since its first row writes scene.wmf.
  ASSERT_TRUE(drawing_.RenderMetafilePict(picture, 10000, 5000, 100));
  const std::string bytes = ReadAll(fs::path(tree_.Path("scene.wmf")));
  const auto header = metafile::PlaceableHeader(picture.xExt, picture.yExt);
  // The header is 22 bytes long: key 4, handle 2, edges 8, units 2, reserved 4, checksum 2.
  EXPECT_EQ(bytes.substr(0, 22), std::string(header.begin(), header.end()));
}

// The failures come at different stages: a refused setting, and an empty drawing in each of the
// three ways of writing. In all of them the file already at the path must keep its content.
TEST_F(DrawingExportTest, FailedExportKeepsTheOldFile) {
  kDrawing empty(L"Empty", scale_);
  const struct {
    const char* name;
    kDrawing* drawing;
    const wchar_t* file;
    std::uint16_t ppi;
    std::wstring head;
  } cases[] = {
      {"placeable metafile of an empty drawing", &empty, L"old.wmf", 100, L"(6778)"},
      {"enhanced metafile of an empty drawing", &empty, L"old.emf", 100,
       L"ExportToFile: Enhmetafile Create failed"},
      {"raster of an empty drawing", &empty, L"old.png", 100, L"ExportToFile: Qry_Bitmap failed"},
      {"refused resolution", &drawing_, L"old.bmp", 2000,
       L"Export: PixelsPerInch must be in the range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = fw::WideToUtf8(c.file);
    // Written again for each row, so every failure meets an old file of its own.
    const std::wstring path = tree_.WriteFile(name, "old bytes");
    std::wstring message;
    EXPECT_EQ(c.drawing->ExportToFile(path, 24, c.ppi, L"", 5000, 5000, 10, message), 0);
    EXPECT_EQ(message.rfind(c.head, 0), 0u) << fw::WideToUtf8(message);
    EXPECT_EQ(ReadAll(fs::path(path)), "old bytes");
  }
  // A folder in the way is reported and stays.
  const std::wstring folder = tree_.Path("taken.png");
  // A folder with the target's name makes the request valid but the file impossible to put in
  // place.
  fs::create_directory(fs::path(folder));
  std::wstring message;
  EXPECT_EQ(drawing_.ExportToFile(folder, 24, 100, L"", 5000, 5000, 10, message), 0);
  EXPECT_EQ(message.rfind(L"(1)", 0), 0u) << fw::WideToUtf8(message);
  EXPECT_TRUE(fs::is_directory(fs::path(folder)));
  // A good export replaces the old file whole.
  const std::wstring path = tree_.WriteFile("replaced.png", "old bytes");
  EXPECT_EQ(drawing_.ExportToFile(path, 24, 100, L"", 5000, 5000, 10, message), 1);
  // The first byte of a PNG file isn't a letter, so the name starts at offset 1.
  EXPECT_EQ(ReadAll(fs::path(path)).substr(1, 3), "PNG");
}

// Each byte is written as two letters from A to P, one for each half, with the low half first. The
// byte 0x50, for instance, becomes "AF".
TEST_F(DrawingExportTest, PictureAsLettersIsTheCroppedFileTwoLettersAByte) {
  std::wstring letters;
  std::wstring message;
  LRect area;
  ASSERT_EQ(drawing_.Dgm_ExportToString(letters, L"png", L"", message, area), 1)
      << fw::WideToUtf8(message);
  // 16 letters are the 8 bytes of the PNG signature, so there must be more than that.
  ASSERT_GT(letters.size(), 16u);
  ASSERT_EQ(letters.size() % 2, 0u);
  std::string bytes;
  for (std::size_t i = 0; i < letters.size(); i += 2) {
    ASSERT_GE(letters[i], L'A');
    ASSERT_LE(letters[i], L'P');
    // The shift binds before the or: the second letter supplies the upper four bits. For "AF" this
    // gives 0 | 5 << 4 = 0x50, the letter P of the signature.
    bytes.push_back(static_cast<char>((letters[i] - L'A') | (letters[i + 1] - L'A') << 4));
  }
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_GT(area.right, area.left);
  std::wstring none;
  // An unknown extension must leave the letters untouched and report the same text as the file
  // export does.
  EXPECT_EQ(drawing_.Dgm_ExportToString(none, L"xyz", L"", message, area), 0);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(message.rfind(L"Supported image export formats are:", 0), 0u);
}

// The lookup ignores case, and the jpg rows show one kind serving both 1 and 24 bits. The
// compression is the TIFF tag's value, 32773 for PackBits and 4 for group 4. The row holds it in
// any case, while the export uses it only when Compress=1 is given, as the format table test
// shows.
TEST(ImageExportFormatTest, FirstMatchingRowInTableOrder) {
  const struct {
    const wchar_t* extension;
    int bits;
    unsigned kind;
    std::uint32_t compression;
  } cases[] = {
      {L"jpg", 1, CISImageEx::kKindJpeg, 0},      {L"JPEG", 24, CISImageEx::kKindJpeg, 0},
      {L"wbm", 8, CISImageEx::kKindWbmp, 0},      {L"bmp", 24, CISImageEx::kKindBmp, 0},
      {L"Bmp", 8, CISImageEx::kKindBmp8, 0},      {L"png", 8, CISImageEx::kKindPng8, 0},
      {L"tif", 24, CISImageEx::kKindTiff, 32773}, {L"tiff", 8, CISImageEx::kKindTiff8, 32773},
      {L"tif", 1, CISImageEx::kKindTiff1, 4},     {L"pcx", 8, CISImageEx::kKindPcx8, 0},
      {L"tga", 24, CISImageEx::kKindTga, 0},      {L"psd", 8, CISImageEx::kKindPsd8, 0},
      {L"gif", 24, CISImageEx::kKindGif, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.extension) + " " + std::to_string(c.bits));
    const ImageExportFormat* row = LookupImageExportFormat(c.extension, c.bits);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->kind, c.kind);
    EXPECT_EQ(row->tiffCompression, c.compression);
  }
  // The first entry spells out std::pair so that the list's type can be deduced; the bare braces
  // after it are converted to that type. The rows cover a known extension at a wrong depth, an
  // unknown one and an empty one.
  for (const auto& [extension, bits] :
       {std::pair{L"png", 1}, {L"bmp", 1}, {L"pcx", 1}, {L"png", 16}, {L"xyz", 24}, {L"", 24}}) {
    EXPECT_EQ(LookupImageExportFormat(extension, bits), nullptr);
  }
}

}  // namespace
}  // namespace model_drawing_drawing_export_test
