// The image format table by name and depth, the format of a type, and the conversion settings
// read from the profile section of a use and formset.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/KVSettings.h"
#include "shapes/picture/ImageConversionSettings.h"
#include "support/TempTree.h"

namespace shapes_picture_image_conversion_settings_test {
namespace {

// The row index FindImageFormat answers, -1 for none.
int RowOf(std::wstring_view name, std::int32_t bits) {
  std::size_t count = 0;
  const ImageFormatRow* table = ImageFormatTable(count);
  const ImageFormatRow* row = FindImageFormat(name, bits);
  // FindImageFormat has to answer a pointer into the same array that ImageFormatTable returns;
  // only then is the difference of the two pointers a row index.
  return row == nullptr ? -1 : static_cast<int>(row - table);
}

// Names match whole and in any letter case, so "jp" and "jpgx" find nothing. Some names answer one
// row for several depths (jpg at 24 and 0, gif at 24 and 1), while bmp has a row for 24 and
// another for 8 but none for 1 or 0.
TEST(FindImageFormatTest, FirstRowOfTheNameForTheDepth) {
  std::size_t count = 0;
  // This call also fills count, so it has to run before the check of count; 21 rows make 20, the
  // gif row, the last valid index.
  ASSERT_NE(ImageFormatTable(count), nullptr);
  EXPECT_EQ(count, 21u);
  struct Case {
    const wchar_t* name;
    std::int32_t bits;
    int row;
  };
  // The two spellings of one format have rows of their own: at 1 bit "tif" gives row 18 and "tiff"
  // row 19.
  const Case cases[] = {
      {L"jpg", 24, 0},  {L"Jpeg", 1, 1}, {L"JPG", 0, 0},   {L"wbm", 8, 3},    {L"bmp", 24, 4},
      {L"bmp", 8, 11},  {L"bmp", 1, -1}, {L"bmp", 0, -1},  {L"PNG", 24, 5},   {L"png", 8, 12},
      {L"png", 32, -1}, {L"tif", 24, 6}, {L"Tiff", 8, 14}, {L"tif", 1, 18},   {L"tiff", 1, 19},
      {L"pcx", 8, 15},  {L"tga", 24, 9}, {L"psd", 8, 17},  {L"gif", 24, 20},  {L"gif", 1, 20},
      {L"xyz", 24, -1}, {L"", 0, -1},    {L"jp", 24, -1},  {L"jpgx", 24, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.name) + " at " + std::to_string(c.bits));
    EXPECT_EQ(RowOf(c.name, c.bits), c.row);
  }
}

// Several rows can share a type, and the first one supplies the name: type 25 gives "tif" here,
// although loading "TIFF" at 1 bit gives the same type with the name "tiff". A type without a row
// (0, 19, -1) becomes type 1, "jpg".
TEST(SetFormatTest, FirstRowOfTheTypeElseJpeg) {
  struct Case {
    std::int32_t type;
    std::int32_t formatType;
    const wchar_t* format;
  };
  const Case cases[] = {
      {1, 1, L"jpg"},   {24, 24, L"wbmp"}, {6, 6, L"bmp"},   {7, 7, L"bmp"},
      {12, 12, L"tif"}, {13, 13, L"tif"},  {25, 25, L"tif"}, {29, 29, L"gif"},
      {22, 22, L"psd"}, {0, 1, L"jpg"},    {19, 1, L"jpg"},  {-1, 1, L"jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    kImageConversionSettings settings;
    // No case expects type 3 or "png", so a call that leaves either field as it was fails the
    // checks.
    settings.formatType = 3;
    settings.format = L"png";
    settings.SetFormat(c.type);
    EXPECT_EQ(settings.formatType, c.formatType);
    EXPECT_EQ(settings.format, c.format);
  }
}

class ImageConversionLoadTest : public ::testing::Test {
 protected:
  // Members are destroyed only after this body has run, so the store goes while the profile path
  // still names its file, and the path is cleared before tree_ goes.
  ~ImageConversionLoadTest() override {
    store_.reset();
    fw::Profile::SetPath(L"");
  }
  // The old store goes before its file is overwritten, and the new one is made only once the path
  // names the new content, so each case starts from its own profile.
  void UseProfile(const std::string& content) {
    store_.reset();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", content));
    store_ = std::make_unique<CKVSettings>();
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> store_;
};

struct Expected {
  // Follows from the pixels: 800 gives 1, 1200 gives 2, 1600 gives 3, another positive value such
  // as 1000 gives 4, and zero or less gives 0.
  std::int32_t preset;
  std::int32_t pixels;
  std::int32_t dpi;
  std::int32_t quality;
  std::int32_t bits;
  std::int32_t formatType;
  // Empty, with formatType 0, when no format was found or the group doesn't read one.
  const wchar_t* format;
};

struct LoadCase {
  const char* name;
  std::string profile;
  const wchar_t* group;
  const wchar_t* defaultFormat;
  // Expected when the section has no ResolutionPixels, as defaultBits is for ColorBits; the 200
  // dpi and quality 75 are not passed in, so they are Load's own defaults.
  std::int32_t defaultPixels;
  std::int32_t defaultBits;
  Expected expected;
};

// Sections of the formset "basic.tvfs".
std::string XmlSection(const std::string& lines) {
  // A section is named by the group, an underscore and the formset.
  return "[ImageConversion_Xml_basic.tvfs]\n" + lines;
}

TEST_F(ImageConversionLoadTest, ReadsTheSectionOfTheGroupAndFormset) {
  const wchar_t* xml = kImageConversionSettings::kGroupXml;
  // The depth takes part in choosing the format: "bmp" gives type 7 at the default 8 bits and type
  // 6 with ColorBits=24, but at 1 bit there is no row, which leaves type 0 and an empty name
  // instead of the jpeg that SetFormat falls back to. The name comes back in the table's spelling,
  // "BMP" as "bmp".
  const LoadCase cases[] = {
      {"xml without settings", "", xml, L"jpg", 800, 8, {1, 800, 200, 75, 8, 1, L"jpg"}},
      {"ppt without settings",
       "",
       kImageConversionSettings::kGroupPpt,
       L"jpg",
       800,
       8,
       {1, 800, 200, 75, 8, 1, L"jpg"}},
      {"bmp at 8 bits",
       XmlSection("Format=bmp\n"),
       xml,
       L"jpg",
       800,
       8,
       {1, 800, 200, 75, 8, 7, L"bmp"}},
      {"bmp at 24 bits",
       XmlSection("Format=BMP\nColorBits=24\n"),
       xml,
       L"jpg",
       800,
       8,
       {1, 800, 200, 75, 24, 6, L"bmp"}},
      {"bmp at 1 bit",
       XmlSection("Format=bmp\nColorBits=1\n"),
       xml,
       L"jpg",
       800,
       8,
       {1, 800, 200, 75, 1, 0, L""}},
      {"unknown format",
       XmlSection("Format=xyz\n"),
       xml,
       L"jpg",
       800,
       8,
       {1, 800, 200, 75, 8, 0, L""}},
      {"format by the caller", "", xml, L"TIFF", 800, 1, {1, 800, 200, 75, 1, 25, L"tiff"}},
      {"other pixel value",
       XmlSection("ResolutionPixels=1000\n"),
       xml,
       L"jpg",
       800,
       8,
       {4, 1000, 200, 75, 8, 1, L"jpg"}},
      {"1200 pixels",
       XmlSection("ResolutionPixels=1200\n"),
       xml,
       L"jpg",
       800,
       8,
       {2, 1200, 200, 75, 8, 1, L"jpg"}},
      {"1600 pixels",
       XmlSection("ResolutionPixels=1600\n"),
       xml,
       L"jpg",
       800,
       8,
       {3, 1600, 200, 75, 8, 1, L"jpg"}},
      {"0 pixels",
       XmlSection("ResolutionPixels=0\n"),
       xml,
       L"jpg",
       800,
       8,
       {0, 0, 200, 75, 8, 1, L"jpg"}},
      {"negative pixels",
       XmlSection("ResolutionPixels=-5\n"),
       xml,
       L"jpg",
       800,
       8,
       {0, -5, 200, 75, 8, 1, L"jpg"}},
      {"every value",
       XmlSection("ResolutionPixels=1600\nResolutionDpi=96\nQuality=40\nColorBits=24\n"
                  "Format=png\n"),
       xml,
       L"jpg",
       800,
       8,
       {3, 1600, 96, 40, 24, 3, L"png"}},
      {"another formset's section",
       "[ImageConversion_Xml_other.tvfs]\nQuality=10\nFormat=gif\nResolutionPixels=1200\n",
       xml,
       L"jpg",
       800,
       8,
       {1, 800, 200, 75, 8, 1, L"jpg"}},
      {"attaching never reads the format",
       "[ImageConversion_OnAttach_basic.tvfs]\nFormat=png\nResolutionPixels=1600\n",
       kImageConversionSettings::kGroupOnAttach,
       L"jpg",
       0,
       24,
       {3, 1600, 200, 75, 24, 0, L""}},
      {"attaching in any case",
       "[imageconversion_onattach_basic.tvfs]\nFormat=png\nResolutionPixels=1200\n",
       L"imageconversion_ONATTACH",
       L"jpg",
       0,
       24,
       {2, 1200, 200, 75, 24, 0, L""}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseProfile(c.profile);
    kImageConversionSettings settings;
    // Left-over values that Load has to replace even where it finds or reads no format, as in the
    // attaching cases.
    settings.formatType = 3;
    settings.format = L"png";
    // The formset is the same for all cases, so the section for "other.tvfs" must have no effect:
    // quality stays 75, not 10.
    settings.Load(c.group, L"basic.tvfs", c.defaultFormat, c.defaultPixels, c.defaultBits);
    const Expected& e = c.expected;
    EXPECT_EQ(settings.preset, e.preset);
    // The pixel value is kept as read, without clamping: -5 stays -5 and only the preset becomes
    // 0.
    EXPECT_EQ(settings.resolutionPixels, e.pixels);
    EXPECT_EQ(settings.resolutionDpi, e.dpi);
    EXPECT_EQ(settings.quality, e.quality);
    EXPECT_EQ(settings.colorBits, e.bits);
    EXPECT_EQ(settings.formatType, e.formatType);
    EXPECT_EQ(settings.format, e.format);
  }
}

}  // namespace
}  // namespace shapes_picture_image_conversion_settings_test
