// The program's pictures: bounded reading of their files, the splash's text lines, and the
// pictures the build puts into the program folder (splash size, icon sizes) under the offscreen
// platform.
#include "app/AppArtwork.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Folders.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ProgramSubfolders.h"
#include "fw/ui/AppIcon.h"
#include "fw/ui/Application.h"
#include "fw/ui/SplashWindow.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

namespace app_app_artwork_test {
namespace {

namespace fs = std::filesystem;
using app::AppArtwork;
using Sub = fw::ProgramSubfolders;

// Tests the pictures at two levels. The plain tests call ReadFile and SplashLines on temporary
// files and literal text without an application object. The AppArtworkUi tests start a
// fw::ui::Application on the offscreen platform, read the pictures from the program folder through
// ReadFile and hand the bytes to SplashWindow or AppIcon.
TEST(AppArtwork, ReadFileRefusesMissingEmptyAndOversizedFiles) {
  test::TempTree tree;
  tree.WriteFile("empty.bmp");
  tree.WriteFile("small.bmp", "BM\x01\x02");
  {
    // A sparse file one byte past the limit.
    std::ofstream big(tree.Root() / "big.bmp", std::ios::binary);
    // The byte lands at offset kMaxFileBytes, so the length becomes kMaxFileBytes + 1. The
    // enclosing block closes the stream, and so flushes it, before ReadFile looks at the file.
    big.seekp(static_cast<std::streamoff>(AppArtwork::kMaxFileBytes));
    big.put('x');
  }
  struct Case {
    const char* name;
    std::size_t size;
  };
  // A refused file gives an empty vector, so size 0 stands for missing, empty and oversized alike.
  const Case cases[] = {{"missing.bmp", 0}, {"empty.bmp", 0}, {"big.bmp", 0}, {"small.bmp", 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(AppArtwork::ReadFile(tree.Path(c.name)).size(), c.size) << c.name;
  }
  EXPECT_EQ(AppArtwork::ReadFile(tree.Path("small.bmp")),
            (std::vector<std::uint8_t>{'B', 'M', 1, 2}));
}

TEST(AppArtwork, SplashLinesEndWithTheVersion) {
  const auto lines = AppArtwork::SplashLines(L"8.0.2.11512");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], L"8.0.2.11512 (64-bit)");
  // Without a version the last line shows question marks but keeps its suffix.
  EXPECT_EQ(AppArtwork::SplashLines(L"")[2],
            L"?.?.?.?"
            L" (64-bit)");
}

class AppArtworkUi : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static storage keeps argc and argv valid after SetUp returns, for as long as app_ may refer
    // to them.
    static int argc = 1;
    static char name[] = "embrix";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<fw::ui::Application>(argc, argv, true);
  }
  // A file of the build tree's program folder.
  static std::wstring ProgramFile(std::wstring_view subfolder, std::wstring_view file) {
    return Sub::Join(fw::FromPosixPath(fw::Folders::ProgramFolder()), subfolder) + L"\\" +
           std::wstring(file);
  }

  // Declared before app_, so the application is destroyed while both EnvVar objects still exist.
  test::EnvVar program_{"PYRELTA_PROGRAM_DIR", nullptr};
  test::EnvVar platform_{"QT_QPA_PLATFORM", "offscreen"};
  std::unique_ptr<fw::ui::Application> app_;
};

TEST_F(AppArtworkUi, SplashTakesThePictureSizeElseTheDefault) {
  const auto picture = AppArtwork::ReadFile(ProgramFile(Sub::kForms, AppArtwork::kSplashFile));
  ASSERT_FALSE(picture.empty());
  ASSERT_EQ(std::string(picture.begin(), picture.begin() + 2), "BM");
  fw::ui::SplashWindow splash(picture, AppArtwork::SplashLines(L"1.2.3.4"));
  EXPECT_TRUE(splash.HasPicture());
  EXPECT_EQ(splash.Width(), 480);
  EXPECT_EQ(splash.Height(), 270);

  // The first 40 bytes keep the BM mark but end inside the headers, which take 14 + 40 = 54 bytes
  // in a common BMP, so the splash has to fall back to its default size.
  const std::vector<unsigned char> damaged(picture.begin(), picture.begin() + 40);
  fw::ui::SplashWindow fallback(damaged, {});
  EXPECT_FALSE(fallback.HasPicture());
  EXPECT_EQ(fallback.Width(), fw::ui::SplashWindow::kDefaultWidth);
  EXPECT_EQ(fallback.Height(), fw::ui::SplashWindow::kDefaultHeight);
}

TEST_F(AppArtworkUi, WindowIconHoldsEverySize) {
  // The refusal is tested first, while no icon is set: the size list must still be empty after it,
  // which could not be seen once the good icon has filled the list.
  EXPECT_FALSE(fw::ui::AppIcon::Set({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'c', 'o', 'n'}));
  EXPECT_TRUE(fw::ui::AppIcon::Sizes().empty());
  ASSERT_TRUE(
      fw::ui::AppIcon::Set(AppArtwork::ReadFile(ProgramFile(Sub::kImg, AppArtwork::kIconFile))));
  EXPECT_EQ(fw::ui::AppIcon::Sizes(), (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
}

}  // namespace
}  // namespace app_app_artwork_test
