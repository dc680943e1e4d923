// Resampling picture files by the conversion settings: the kind, size, depth and quality of the
// written file as ImageMagick reads it, and the failures that write nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/Result.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/GlobalLocale.h"
#include "settings/Globals.h"
#include "shapes/picture/ImageConversionSettings.h"
#include "shapes/picture/ResampleImage.h"
#include "support/OutsideTool.h"
#include "shapes/support/PictureFiles.h"
#include "support/TempTree.h"

namespace shapes_picture_resample_image_test {
namespace {

namespace fs = std::filesystem;

// The hidden location entry of ResampleImage's results.
constexpr std::wstring_view kLocation = L"[ISImageExtended : ResampleImage : ";

// What identify reads of a file.
struct Identified {
  // The members follow the order of the format string in Identify. Their defaults match no picture
  // in the tests, so a failed reading shows up as a mismatch.
  std::string kind;
  int width = 0;
  int height = 0;
  int depth = 0;
  int quality = 0;
};

// Runs the tool once and splits its single line at the blanks, for example "JPEG 800 600 8 75". If
// the tool fails, the result keeps its empty kind and zeros.
Identified Identify(const std::string& identify, const fs::path& path) {
  const test::ToolResult run =
      test::RunTool({identify, "-format", "%m %w %h %z %Q", path.string()});
  Identified found;
  if (run.status != 0) return found;
  std::istringstream(run.out) >> found.kind >> found.width >> found.height >> found.depth >>
      found.quality;
  return found;
}

// A pixels value of 0 asks for no resizing. A formatType of 0 skips SetFormat, so the settings
// name no target format and the source's type is kept.
kImageConversionSettings Settings(std::int32_t pixels, std::int32_t formatType,
                                  std::int32_t quality = 75) {
  kImageConversionSettings settings;
  settings.resolutionPixels = pixels;
  settings.quality = quality;
  if (formatType != 0) settings.SetFormat(formatType);
  return settings;
}

// The messages of the en-US resource library, loaded through globals of their own.
class EnglishStrings {
 public:
  // The globals live only until the constructor ends. The library stays loaded after them, until
  // the destructor unloads it through a static call.
  EnglishStrings() {
    kGlobals globals;
    globals.uiLocaleName = L"en-US";
    loaded_ = globals.LoadResourceLibrary();
  }
  ~EnglishStrings() { kGlobalLocale::UnloadResourceLibrary(); }
  // A copy would unload the library a second time, possibly while the first object still needs it.
  EnglishStrings(const EnglishStrings&) = delete;
  EnglishStrings& operator=(const EnglishStrings&) = delete;
  bool Loaded() const { return loaded_; }

 private:
  bool loaded_ = false;
};

// The globals' temporary-file folder inside the test's tree; no profile.
class ResampleImageTest : public ::testing::Test {
 protected:
  ResampleImageTest() {
    // The profile path is static state, so it is cleared here and again in the destructor to keep
    // tests from affecting each other.
    fw::Profile::SetPath(L"");
    globals_.userDataFolder = tree_.Path("config") + L"\\Pyrelta 8.0";
  }
  ~ResampleImageTest() override { fw::Profile::SetPath(L""); }
  // The tests compare English message texts, so they cannot run without the library. The check
  // sits here because a fatal assertion cannot be used in a constructor.
  void SetUp() override { ASSERT_TRUE(strings_.Loaded()); }

  // Computed from the globals on each call, so it follows a test that changes userDataFolder.
  fs::path TempFolder() const { return fw::ToPosixPath(globals_.userDataFolder + L"\\Temp"); }
  // A folder that was never created counts as empty, since a failing call need not have got as far
  // as making it.
  bool TempFolderIsEmpty() const {
    std::error_code ec;
    return !fs::exists(TempFolder(), ec) || fs::is_empty(TempFolder(), ec);
  }

  // Declared first, so the globals used for loading are gone before globals_ is built, and the
  // messages outlast the other members on destruction.
  EnglishStrings strings_;
  test::TempTree tree_;
  kGlobals globals_;
};

TEST_F(ResampleImageTest, WritesTheSettingsFormatFittedIntoThePixels) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(identify, "identify");
  struct Case {
    const char* name;
    const char* source;
    int width;
    int height;
    kImageConversionSettings settings;
    const char* extension;
    Identified expected;  // quality checked for JPEG only
  };
  // The longer side is brought down to the pixel limit and the other follows in proportion: 1200 x
  // 900 into 800 gives 800 x 600, and 600 x 1200 gives 400 x 800. A smaller picture is not
  // enlarged. For 3000 x 1 the short side would be 800 / 3000, which rounds to 0, so the size
  // stays. The source names differ because all cases share one tree.
  const Case cases[] = {
      {"jpeg into 800", "wide.jpg", 1200, 900, Settings(800, 1), ".jpg", {"JPEG", 800, 600, 8, 75}},
      {"portrait into 800",
       "tall.jpg",
       600,
       1200,
       Settings(800, 1),
       ".jpg",
       {"JPEG", 400, 800, 8, 75}},
      {"the settings' quality",
       "q.jpg",
       300,
       200,
       Settings(0, 1, 40),
       ".jpg",
       {"JPEG", 300, 200, 8, 40}},
      {"0 keeps the size", "keep.bmp", 640, 480, Settings(0, 3), ".png", {"PNG", 640, 480, 8, 0}},
      {"smaller than the pixels",
       "small.png",
       320,
       240,
       Settings(1600, 1),
       ".jpg",
       {"JPEG", 320, 240, 8, 75}},
      {"type 0 keeps the source's type",
       "keep.png",
       300,
       600,
       Settings(200, 0),
       ".png",
       {"PNG", 100, 200, 8, 0}},
      {"png to bmp", "to-bmp.png", 500, 250, Settings(100, 6), ".bmp", {"BMP3", 100, 50, 8, 0}},
      {"jpeg to 8-bit bmp",
       "to-bmp8.jpg",
       200,
       400,
       Settings(100, 7),
       ".bmp",
       {"BMP3", 50, 100, 8, 0}},
      {"a fit rounding a side to 0 keeps the size",
       "line.png",
       3000,
       1,
       Settings(800, 3),
       ".png",
       {"PNG", 3000, 1, 8, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path source = tree_.Root() / c.source;
    ASSERT_TRUE(test::MakePicture(
        source,
        test::PictureRecipe(c.width, c.height, "#336699").WithBox("orange", 10, 10, 60, 40)));
    const auto sourceBytes = test::FileBytes(source);
    // Starts with a stale value, so the checks below show that the call replaced it.
    std::wstring output = L"old";
    const kResult result = ResampleImage(fw::Utf8ToWide(source.string()), output, c.settings);
    // Code 1 is success and 0 is failure. The assertion is fatal because without a written file
    // the remaining checks mean nothing.
    ASSERT_EQ(result.Code(), 1) << fw::WideToUtf8(result.GetMessageText());
    // A success carries the location entry too, as the first one.
    EXPECT_TRUE(result.Entries()[0].text.starts_with(kLocation))
        << fw::WideToUtf8(result.Entries()[0].text);
    EXPECT_TRUE(output.ends_with(fw::Utf8ToWide(c.extension))) << fw::WideToUtf8(output);
    const fs::path written = fw::ToPosixPath(output);
    EXPECT_EQ(written.parent_path(), TempFolder());
    const Identified found = Identify(identify, written);
    EXPECT_EQ(found.kind, c.expected.kind);
    EXPECT_EQ(found.width, c.expected.width);
    EXPECT_EQ(found.height, c.expected.height);
    EXPECT_EQ(found.depth, c.expected.depth);
    if (c.expected.kind == "JPEG") {
      EXPECT_EQ(found.quality, c.expected.quality);
    }
    if (c.expected.kind == "BMP3") {
      // The bits per pixel of the bitmap header tell the 24-bit type from the palette one.
      const auto bytes = test::FileBytes(written);
      // Guards the reads of bytes 28 and 29.
      ASSERT_GT(bytes.size(), 29u);
      // The two bytes form a little-endian 16-bit number: 24 and 0 give 24, 8 and 0 give 8. The
      // depth from identify is 8 for both bitmap types and cannot separate them.
      EXPECT_EQ(bytes[28] | bytes[29] << 8, c.settings.formatType == 7 ? 8 : 24);
    }
    // Resampling must leave the source file byte for byte as it was.
    EXPECT_EQ(test::FileBytes(source), sourceBytes);
  }
}

TEST_F(ResampleImageTest, UnreadableSourcesFailAndWriteNothing) {
  struct Case {
    const char* name;
    const char* file;
    const char* content;   // null: no file
    std::wstring message;  // before " (path)"
  };
  const Case cases[] = {
      {"missing file", "missing.jpg", nullptr, L"Image file open error - error on file open"},
      {"broken JPEG", "broken.jpg", "\xFF\xD8\xFF\xE0 not a JPEG",
       L"Image file open error - bad JPG file"},
      {"metafile", "drawing.wmf", "\xD7\xCD\xC6\x9A junk", L"File format is not supported"},
      {"enhanced metafile", "drawing.emf", "junk", L"File format is not supported"},
      {"unknown kind", "notes.xyz", "plain text", L"File format is not supported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With null content only the path is formed, so the call meets a file that does not exist.
    const std::wstring path = c.content ? tree_.WriteFile(c.file, c.content) : tree_.Path(c.file);
    std::wstring output = L"old";
    const kResult result = ResampleImage(path, output, Settings(800, 1));
    EXPECT_EQ(result.Code(), 0);
    EXPECT_EQ(result.GetMessageText(), c.message + L" (" + path + L")");
    EXPECT_TRUE(result.Entries()[0].text.starts_with(kLocation));
    // A failure has to clear the old value, so that a caller cannot take it for the path of a new
    // file.
    EXPECT_TRUE(output.empty());
    EXPECT_TRUE(TempFolderIsEmpty());
  }
}

TEST_F(ResampleImageTest, FailsWithoutATemporaryFolder) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const fs::path source = tree_.Root() / "photo.jpg";
  ASSERT_TRUE(test::MakePicture(source, test::PictureRecipe(200, 100, "red")));
  // The user data folder now names an ordinary file, so no Temp folder can be created beneath it.
  globals_.userDataFolder = tree_.WriteFile("blocker", "a file, not a folder");
  std::wstring output = L"old";
  const kResult result = ResampleImage(fw::Utf8ToWide(source.string()), output, Settings(50, 1));
  EXPECT_EQ(result.Code(), 0);
  EXPECT_TRUE(result.GetMessageText().starts_with(L"Unable to create user AppData folder"))
      << fw::WideToUtf8(result.GetMessageText());
  EXPECT_TRUE(output.empty());
  // The two entries are the photo and the blocker; anything more would be a leftover of the failed
  // call.
  EXPECT_EQ(std::distance(fs::directory_iterator(tree_.Root()), fs::directory_iterator()), 2);
}

TEST_F(ResampleImageTest, FormatWithoutAWriterFailsAndLeavesNoFile) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const fs::path source = tree_.Root() / "photo.png";
  ASSERT_TRUE(test::MakePicture(source, test::PictureRecipe(200, 100, "red")));
  kImageConversionSettings settings = Settings(0, 0);
  // The fields are set directly instead of through SetFormat. The source is readable and keeps its
  // size, so the failure comes from saving.
  settings.formatType = 20;  // EMF: no writer
  settings.format = L"emf";
  std::wstring output = L"old";
  const kResult result = ResampleImage(fw::Utf8ToWide(source.string()), output, settings);
  EXPECT_EQ(result.Code(), 0);
  EXPECT_TRUE(result.GetMessageText().starts_with(L"Image save failed. - "))
      << fw::WideToUtf8(result.GetMessageText());
  EXPECT_TRUE(output.empty());
  EXPECT_TRUE(TempFolderIsEmpty());
}

// A plain TEST without the fixture, so no kGlobals object of its own exists during the call: the
// one inside EnglishStrings is gone once its constructor returns.
TEST(ResampleImageWithoutGlobalsTest, FailsWithoutATemporaryFolder) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const EnglishStrings strings;
  ASSERT_TRUE(strings.Loaded());
  test::TempTree tree;
  const fs::path source = tree.Root() / "photo.jpg";
  ASSERT_TRUE(test::MakePicture(source, test::PictureRecipe(20, 10, "red")));
  std::wstring output;
  const kResult result = ResampleImage(fw::Utf8ToWide(source.string()), output, Settings(0, 1));
  EXPECT_EQ(result.Code(), 0);
  // Compared as a whole: here nothing follows the message, while the fixture's test with a blocked
  // folder checks only its beginning.
  EXPECT_EQ(result.GetMessageText(), L"Unable to create user AppData folder");
  EXPECT_TRUE(output.empty());
}

}  // namespace
}  // namespace shapes_picture_resample_image_test
