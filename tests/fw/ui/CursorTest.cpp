// Tests of cursors: .cur files written by hand from their layout, standard ids, and the counted
// wait cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/Cursor.h"

namespace fw_ui_cursor_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, unsigned value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}
void Put32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back((value >> (8 * i)) & 0xFF);
}

// A 2 x 2 cursor at 1 bit per pixel (black and white palette), hot spot (1, 0). Colour rows
// bottom-up: bottom row white, black; top row black, white. Mask: bottom-left pixel transparent.
Bytes TwoByTwoCursor() {
  Bytes image;
  Put32(image, 40);
  Put32(image, 2);
  Put32(image, 4);  // doubled height: colour rows and mask rows
  Put16(image, 1);
  Put16(image, 1);
  Put32(image, 0);
  Put32(image, 0);
  Put32(image, 0);
  Put32(image, 0);
  Put32(image, 2);
  Put32(image, 0);
  Put32(image, 0x00000000);                // palette: black
  Put32(image, 0x00FFFFFF);                // white
  for (std::uint8_t row : {0x80, 0x40}) {  // colour rows, 4 bytes each
    image.push_back(row);
    image.insert(image.end(), 3, 0);
  }
  for (std::uint8_t row : {0x80, 0x00}) {  // mask rows
    image.push_back(row);
    image.insert(image.end(), 3, 0);
  }
  Bytes file;
  Put16(file, 0);
  Put16(file, 2);
  Put16(file, 1);
  file.push_back(2);
  file.push_back(2);
  file.push_back(2);
  file.push_back(0);
  Put16(file, 1);  // hot spot x
  Put16(file, 0);  // hot spot y
  Put32(file, static_cast<std::uint32_t>(image.size()));
  Put32(file, 22);
  file.insert(file.end(), image.begin(), image.end());
  return file;
}

class CursorTest : public ::testing::Test {
 protected:
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
};

TEST_F(CursorTest, CursorFileGivesImageMaskAndHotSpot) {
  const auto cursor = fw::ui::Cursor::FromCurFile(TwoByTwoCursor());
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->hotSpot(), QPoint(1, 0));
  const QImage image = cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(2, 2));
  EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(image.pixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(qAlpha(image.pixel(0, 1)), 0);
  EXPECT_EQ(image.pixel(1, 1), 0xFF000000u);
}

TEST_F(CursorTest, DamagedCursorFilesAreRefused) {
  const Bytes good = TwoByTwoCursor();
  struct Damage {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  };
  const Damage damages[] = {
      {"icon, not cursor", 2, 1},          {"no images", 4, 0},
      {"image past the end", 6 + 8, 0xFF}, {"offset past the end", 6 + 12 + 1, 0x10},
      {"odd height", 22 + 8, 5},           {"bits per pixel 3", 22 + 14, 3},
      {"huge width", 22 + 5, 0x10},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    Bytes bytes = good;
    bytes[damage.at] = damage.value;
    EXPECT_FALSE(fw::ui::Cursor::FromCurFile(bytes));
  }
  EXPECT_FALSE(fw::ui::Cursor::FromCurFile(Bytes(good.begin(), good.end() - 1)));
  EXPECT_FALSE(fw::ui::Cursor::FromCurFile({}));
}

TEST_F(CursorTest, StandardIdsAndMissingResources) {
  EXPECT_EQ(fw::ui::Cursor::Load(fw::ui::Cursor::kWait).shape(), Qt::WaitCursor);
  EXPECT_EQ(fw::ui::Cursor::Load(fw::ui::Cursor::kCross).shape(), Qt::CrossCursor);
  EXPECT_EQ(fw::ui::Cursor::Load(150).shape(), Qt::ArrowCursor);  // no resource library
}

TEST_F(CursorTest, WaitCursorShowsWhileBegunMoreOftenThanEnded) {
  EXPECT_FALSE(fw::ui::Cursor::IsWaiting());
  fw::ui::Cursor::BeginWait();
  fw::ui::Cursor::BeginWait();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  fw::ui::Cursor::EndWait();
  EXPECT_TRUE(fw::ui::Cursor::IsWaiting());
  fw::ui::Cursor::EndWait();
  EXPECT_FALSE(fw::ui::Cursor::IsWaiting());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  fw::ui::Cursor::EndWait();  // one end too many changes nothing
  EXPECT_FALSE(fw::ui::Cursor::IsWaiting());
}

}  // namespace
}  // namespace fw_ui_cursor_test
