// Tests of the image object's GIF files: the colour table written, and the palette count of a
// file whose image brings a colour table of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/ISImageEx.h"
#include "foundation/ImageTestTools.h"
#include "support/TempTree.h"

namespace foundation_is_image_gif_test {
namespace {

class GifFiles : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return tree_.Root() / name; }
  std::wstring WFile(const std::string& name) const { return tree_.Path(name); }

  test::TempTree tree_;
};

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// GIF is written at 8 bits a pixel whatever the image's palette count: the file's colour table
// has 256 entries, the image's own first and black after them (never stale entries).
TEST_F(GifFiles, GifIsWrittenWithAFullColourTable) {
  const ImagePaletteEntry colours[] = {
      {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {0, 255, 255, 0}};
  struct Case {
    const char* name;
    std::uint32_t bits;
    unsigned colors;
  };
  const Case cases[] = {{"two of 8 bits", 8, 2}, {"four of 8 bits", 8, 4}, {"one bit", 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CISImageEx image;
    ASSERT_EQ(image.Allocate(8, 2, c.bits), 0u);
    image.m_palette.fill({7, 7, 7, 0});  // left over beyond the count
    std::copy_n(colours, c.colors, image.m_palette.begin());
    image.m_nColors = c.colors;
    const std::uint32_t stride = image.GetRowStride();
    std::memset(image.GetBits(), 0, std::size_t{stride} * 2);
    for (std::uint32_t x = 0; x < 8; ++x) {
      const unsigned index = x % c.colors;
      if (c.bits == 8) {
        image.GetBits()[x] = static_cast<std::uint8_t>(index);
      } else if (index != 0) {
        image.GetBits()[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
    ASSERT_EQ(image.SaveToFile(WFile("table.gif"), 29), 0u);

    const auto bytes = imagetest::ReadBytes(File("table.gif"));
    ASSERT_GE(bytes.size(), 13u + 3 * 256);
    EXPECT_EQ(bytes[10] & 0x87, 0x87) << "global table of 2^8 entries";
    for (unsigned i = 0; i < 256; ++i) {
      const ImagePaletteEntry expected = i < c.colors ? colours[i] : ImagePaletteEntry{};
      const std::uint8_t* entry = bytes.data() + 13 + 3 * i;
      EXPECT_EQ(entry[0], expected.red) << i;
      EXPECT_EQ(entry[1], expected.green) << i;
      EXPECT_EQ(entry[2], expected.blue) << i;
    }
    CISImageEx back;
    ASSERT_EQ(back.LoadFromFile(WFile("table.gif"), 0), 0u);
    EXPECT_EQ(back.m_nColors, 256u);
    for (std::uint32_t x = 0; x < 8; ++x) {
      EXPECT_EQ(back.m_palette[back.GetBits()[x]], colours[x % c.colors]) << x;
    }
  }
}

// A GIF whose image has its own colour table, larger than the file's global one: the palette
// count covers every entry the pixels may use, not only the global table's size.
TEST_F(GifFiles, GifWithALargerLocalTableKeepsEveryColour) {
  // clang-format off
  const std::vector<std::uint8_t> gif = {
      'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0,
      0x80, 0, 0,                                    // global table of 2 entries
      0, 0, 0, 255, 255, 255,                        // black, white
      0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0x81,            // 2 x 1 image with a local table of 4 entries
      255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0,  // red, lime, blue, yellow
      2, 2, 0x9C, 0x0A, 0,                           // LZW: clear, 3, 2, end
      0x3B};
  // clang-format on
  WriteBytes(File("local.gif"), gif);
  CISImageEx image;
  ASSERT_EQ(image.LoadFromFile(WFile("local.gif"), 0), 0u);
  ASSERT_EQ(image.m_nBitsPerPixel, 8u);
  EXPECT_EQ(image.m_nColors, 4u);
  ASSERT_EQ(image.GetBits()[0], 3);
  ASSERT_EQ(image.GetBits()[1], 2);
  // Written with its palette and read back, the colours stay.
  ASSERT_EQ(image.SaveToFile(WFile("local.png"), 4), 0u);
  CISImageEx back;
  ASSERT_EQ(back.LoadFromFile(WFile("local.png"), 4), 0u);
  EXPECT_EQ(back.m_palette[back.GetBits()[0]], (ImagePaletteEntry{0, 255, 255, 0}));
  EXPECT_EQ(back.m_palette[back.GetBits()[1]], (ImagePaletteEntry{255, 0, 0, 0}));
}

}  // namespace
}  // namespace foundation_is_image_gif_test
