// File-type icons: the theme's icon of the type a file name's extension gives, as pixels; none
// for a name without a known type or a type the theme has no icon for.
#include "fw/ui/FileTypeIcons.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fw/ui/UiTestApp.h"
#include "support/TempTree.h"

namespace fw_ui_file_type_icons_test {
namespace {

namespace fs = std::filesystem;

class FileTypeIconsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path icons = tree_.Root() / "theme" / "pyrtest" / "32x32" / "mimetypes";
    fs::create_directories(icons);
    std::ofstream(tree_.Root() / "theme" / "pyrtest" / "index.theme")
        << "[Icon Theme]\nName=pyrtest\nDirectories=32x32/mimetypes\n\n"
           "[32x32/mimetypes]\nSize=32\nType=Fixed\n";
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(QColor(200, 0, 0));
    red.save(QString::fromStdString((icons / "application-pdf.png").string()));
    paths_ = QIcon::themeSearchPaths();
    name_ = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString((tree_.Root() / "theme").string())});
    QIcon::setThemeName("pyrtest");
  }
  void TearDown() override {
    QIcon::setThemeSearchPaths(paths_);
    QIcon::setThemeName(name_);
  }

  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  test::TempTree tree_;
  QStringList paths_;
  QString name_;
};

TEST_F(FileTypeIconsTest, TheTypeOfTheNameGivesTheThemesIcon) {
  struct Case {
    const wchar_t* name;
    bool found;
  };
  // The file is never opened: none of these exists.
  const Case cases[] = {{L"c:\\cases\\report.pdf", true},
                        {L"REPORT.PDF", true},
                        {L"clip.mp4", false},  // the theme has no video icon
                        {L"notes", false},
                        {L"file.zzqqx", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + std::wcslen(c.name)));
    std::vector<std::uint32_t> pixels;
    EXPECT_EQ(fw::ui::FileTypeIcons::Icon(c.name, 32, pixels), c.found);
    if (c.found) {
      ASSERT_EQ(pixels.size(), 32u * 32u);
      EXPECT_EQ(pixels[16 * 32 + 16] & 0xFFFFFFu, 0xC80000u);
    } else {
      EXPECT_TRUE(pixels.empty());
    }
  }
  std::vector<std::uint32_t> pixels;
  EXPECT_FALSE(fw::ui::FileTypeIcons::Icon(L"report.pdf", 0, pixels));
}

}  // namespace
}  // namespace fw_ui_file_type_icons_test
