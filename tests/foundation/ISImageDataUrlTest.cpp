// Tests of the image object in memory: encoded bytes of small images (identify reads them),
// data URLs with and without their prefix, and reading the bytes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/BridgePayload.h"
#include "foundation/ISImageEx.h"
#include "foundation/ImageTestTools.h"
#include "fw/core/Text.h"
#include "support/TempTree.h"

namespace foundation_is_image_data_url_test {
namespace {

// One 24-bit pixel holding the three bytes.
void OnePixel(CISImageEx& image, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
  // A failed ASSERT returns only from this helper: the writes below are skipped, but the calling
  // test goes on.
  ASSERT_EQ(image.Allocate(1, 1, 24), 0u);
  std::uint8_t* p = image.GetBits();
  p[0] = b0;
  p[1] = b1;
  p[2] = b2;
}

std::string WriteTemp(const test::TempTree& tree, const std::string& name,
                      const std::vector<std::uint8_t>& bytes) {
  // The view is built from pointer and length, so zero bytes inside an encoded image do not cut
  // the file short.
  return fw::WideToUtf8(tree.WriteFile(
      name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

TEST(ISImageInMemory, TinyImagesEncodeWhole) {
  struct Case {
    unsigned kind;
    std::uint32_t width, height;
    std::string file;
    std::string identified;
  };
  const Case cases[] = {
      {CISImageEx::kKindPng, 1, 1, "one.png", "PNG 1 1"},
      {CISImageEx::kKindPng32, 1, 1, "one32.png", "PNG 1 1"},
      {CISImageEx::kKindJpeg, 1, 1, "one.jpg", "JPEG 1 1"},
      {CISImageEx::kKindGif, 1, 1, "one.gif", "GIF 1 1"},
      {CISImageEx::kKindPng, 37, 3, "strip.png", "PNG 37 3"},
  };
  test::TempTree tree;
  for (const auto& c : cases) {
    CISImageEx image;
    imagetest::FillColourful(image, c.width, c.height);
    // The encoder has to replace these three bytes. If it appended to them, the file signature
    // would not stand at offset 0 and identify would not recognise the file.
    std::vector<std::uint8_t> bytes = {1, 2, 3};
    ASSERT_EQ(image.EncodeToMemory(c.kind, bytes), 0u) << c.file;
    ASSERT_FALSE(bytes.empty()) << c.file;
    EXPECT_EQ(imagetest::Identify("%m %w %h", WriteTemp(tree, c.file, bytes)), c.identified);
  }
}

TEST(ISImageInMemory, FailuresLeaveNoBytes) {
  CISImageEx empty;
  // Filled beforehand, so the emptiness check below proves that the failing call cleared the
  // vector.
  std::vector<std::uint8_t> bytes = {1, 2, 3};
  EXPECT_EQ(empty.EncodeToMemory(CISImageEx::kKindPng, bytes), CISImageEx::kBadParam);
  EXPECT_TRUE(bytes.empty());
  CISImageEx image;
  OnePixel(image, 1, 2, 3);
  // Filled again because the first refusal emptied it; otherwise the second emptiness check would
  // pass even if nothing were cleared.
  bytes = {1, 2, 3};
  EXPECT_EQ(image.EncodeToMemory(CISImageEx::kKindNone, bytes), CISImageEx::kBadParam);
  EXPECT_TRUE(bytes.empty());
}

TEST(ISImageInMemory, PngDataUrlReadsBackToThePixel) {
  CISImageEx image;
  // Three different values, so that a swap of channels anywhere on the way to PNG and back would
  // show.
  OnePixel(image, 10, 120, 250);
  std::wstring url;
  ASSERT_EQ(image.ToDataUrl(CISImageEx::kKindPng, true, url), 0u);
  EXPECT_TRUE(url.starts_with(L"data:image/png;base64,iVBORw0KGgo")) << url;

  std::vector<std::uint8_t> bytes;
  std::wstring error;
  ASSERT_EQ(DecodeDataUrl(url, bytes, error), 0u);
  CISImageEx back;
  // No kind is given, so the reader has to recognise PNG from the bytes alone.
  ASSERT_EQ(back.LoadFromBytes(bytes, CISImageEx::kKindNone), 0u);
  ASSERT_EQ(back.GetWidth(), 1u);
  ASSERT_EQ(back.GetHeight(), 1u);
  // Checked with ASSERT because the three reads below take the pixel to be three bytes long.
  ASSERT_EQ(back.GetBitsPerPixel(), 24u);
  EXPECT_EQ(back.GetBits()[0], 10);
  EXPECT_EQ(back.GetBits()[1], 120);
  EXPECT_EQ(back.GetBits()[2], 250);
}

TEST(ISImageInMemory, DataUrlPrefixFollowsTheKindAndTheFlag) {
  struct Case {
    unsigned kind;
    bool prefix;
    unsigned code;
    std::string start;
  };
  const Case cases[] = {
      {CISImageEx::kKindPng, true, 0, "data:image/png;base64,iVBORw0KGgo"},
      {CISImageEx::kKindPng, false, 0, "iVBORw0KGgo"},
      {CISImageEx::kKindJpeg, true, 0, "data:image/jpeg;base64,/9j/"},
      {CISImageEx::kKindGif, true, 0, "data:image/gif;base64,R0lGOD"},
      // BMP has no MIME type, so it cannot become a data URL.
      {CISImageEx::kKindBmp, true, CISImageEx::kBadParam, "untouched"},
  };
  CISImageEx image;
  OnePixel(image, 1, 2, 3);
  for (const auto& c : cases) {
    // The word doubles as the expected start in the BMP row: a refused call must leave the
    // caller's text as it was, unlike EncodeToMemory, which empties its output on failure.
    std::string text = "untouched";
    EXPECT_EQ(image.ToDataUrlUtf8(c.kind, c.prefix, text), c.code) << c.kind;
    EXPECT_TRUE(text.starts_with(c.start)) << text;
  }
  // The bare text is exactly the base64 of the encoded file.
  std::vector<std::uint8_t> bytes;
  // The image is encoded a second time for this comparison, which therefore also needs the PNG
  // writer to give the same bytes for the same pixel.
  ASSERT_EQ(image.EncodeToMemory(CISImageEx::kKindPng, bytes), 0u);
  std::string expected;
  ASSERT_TRUE(Base64Encode(bytes, expected));
  std::string bare;
  ASSERT_EQ(image.ToDataUrlUtf8(CISImageEx::kKindPng, false, bare), 0u);
  EXPECT_EQ(bare, expected);
}

TEST(ISImageInMemory, BytesThatAreNoImageAreRefused) {
  CISImageEx image;
  OnePixel(image, 1, 2, 3);
  const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'g'};
  // The object holds a pixel before this call, so the next check shows that a refused load also
  // drops the old picture.
  EXPECT_NE(image.LoadFromBytes(junk, CISImageEx::kKindNone), 0u);
  EXPECT_FALSE(image.HasBuffer());
}

}  // namespace
}  // namespace foundation_is_image_data_url_test
