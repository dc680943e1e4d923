// Tests of the splash screen: the bitmap header and colour table read by hand-made files, the
// text lines placed by the template (16 and 32 pixels steps, the right-to-left shift), centring
// over the main window, and the left-button release that ends it.
#include "fw/ui/SplashWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/DialogTemplate.h"
#include "fw/ui/DibHeader.h"
#include "fw/ui/Resources.h"
#include "fw/ui/Window.h"

namespace fw_ui_splash_window_test {
namespace {

using fw::ui::DibHeader;
using fw::ui::SplashWindow;
using Entry = DibHeader::PaletteEntry;

void Put16(std::vector<unsigned char>& out, std::uint32_t value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}

void Put32(std::vector<unsigned char>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

struct BitmapFields {
  bool core = false;
  int width = 4;
  int height = 2;
  int bits = 8;
  std::uint32_t used = 0;
  std::size_t tableEntries = 0;  // written to the file
};

// A bitmap file as the documented layout has it: file header, core or information header, colour
// table (entry i is red i, green 2i, blue 3i), zero pixels.
std::vector<unsigned char> Bitmap(const BitmapFields& fields) {
  const std::size_t headerSize = fields.core ? 12 : 40;
  const std::size_t entrySize = fields.core ? 3 : 4;
  const std::size_t tableSize = fields.tableEntries * entrySize;
  const std::size_t rowSize =
      ((static_cast<std::size_t>(fields.width) * fields.bits + 31) / 32) * 4;
  const std::size_t pixels = rowSize * static_cast<std::size_t>(std::abs(fields.height));
  std::vector<unsigned char> out = {'B', 'M'};
  Put32(out, static_cast<std::uint32_t>(14 + headerSize + tableSize + pixels));
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(14 + headerSize + tableSize));
  Put32(out, static_cast<std::uint32_t>(headerSize));
  if (fields.core) {
    Put16(out, static_cast<std::uint32_t>(fields.width));
    Put16(out, static_cast<std::uint32_t>(fields.height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(fields.bits));
  } else {
    Put32(out, static_cast<std::uint32_t>(fields.width));
    Put32(out, static_cast<std::uint32_t>(fields.height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(fields.bits));
    for (const std::uint32_t field :
         {0u, static_cast<std::uint32_t>(pixels), 2835u, 2835u, fields.used, 0u})
      Put32(out, field);
  }
  for (std::size_t i = 0; i < fields.tableEntries; ++i) {
    out.push_back(static_cast<unsigned char>(3 * i));  // blue, green, red
    out.push_back(static_cast<unsigned char>(2 * i));
    out.push_back(static_cast<unsigned char>(i));
    if (!fields.core) out.push_back(0);
  }
  out.resize(out.size() + pixels, 0);
  return out;
}

TEST(DibHeader, SizesDepthsAndPalettesOfBothHeaders) {
  struct Case {
    const char* name;
    BitmapFields fields;
    std::optional<std::size_t> colours;  // none: no palette
  };
  const std::vector<Case> cases = {
      {"information header, 8 bits", {false, 4, 2, 8, 0, 256}, 256},
      {"information header, used colours", {false, 4, 2, 8, 3, 3}, 3},
      {"information header, 4 bits", {false, 4, 2, 4, 0, 16}, 16},
      {"information header, 1 bit", {false, 4, 2, 1, 0, 2}, 2},
      {"information header, 24 bits", {false, 4, 2, 24, 0, 0}, std::nullopt},
      {"information header, 24 bits with used colours", {false, 4, 2, 24, 2, 2}, 2},
      {"information header, rows from the top", {false, 4, -2, 8, 0, 256}, 256},
      {"core header, 4 bits", {true, 300, 150, 4, 0, 16}, 16},
      {"core header, 8 bits", {true, 4, 2, 8, 0, 256}, 256},
      {"core header, 24 bits", {true, 4, 2, 24, 0, 0}, std::nullopt},
      {"colour table past the end", {false, 4, 0, 8, 0, 255}, std::nullopt},
      {"used colours past the end", {false, 4, 0, 8, 300, 256}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto header = DibHeader::Read(Bitmap(c.fields));
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->IsCoreHeader(), c.fields.core);
    EXPECT_EQ(header->Width(), c.fields.width);
    EXPECT_EQ(header->Height(), std::abs(c.fields.height));
    EXPECT_EQ(header->BitCount(), c.fields.bits);
    const auto palette = header->Palette();
    ASSERT_EQ(palette.has_value(), c.colours.has_value());
    if (!palette) continue;
    EXPECT_EQ(palette->version, 0x300);
    ASSERT_EQ(palette->entries.size(), *c.colours);
    const std::size_t last = *c.colours - 1;
    EXPECT_EQ(palette->entries[1], (Entry{1, 2, 3, 0}));
    EXPECT_EQ(palette->entries[last],
              (Entry{static_cast<std::uint8_t>(last), static_cast<std::uint8_t>(2 * last),
                     static_cast<std::uint8_t>(3 * last), 0}));
  }
}

TEST(DibHeader, FilesWithoutABitmapHeaderGiveNothing) {
  const std::vector<unsigned char> whole = Bitmap({false, 4, 2, 8, 0, 256});
  const std::vector<std::vector<unsigned char>> files = {
      {},
      {'P', 'K', 3, 4},
      std::vector<unsigned char>(whole.begin(), whole.begin() + 14 + 20),  // header cut short
      [&] {
        auto odd = whole;
        odd[14] = 20;  // neither core nor information header
        return odd;
      }(),
  };
  for (const auto& file : files) EXPECT_FALSE(DibHeader::Read(file).has_value());
}

const char kLayout[] =
    R"(<dialog id="1000" width="346" height="192" font="MS Shell Dlg 2" pointsize="9" style="popup">
  <control class="static" id="8701" x="10" y="100" width="200" height="9" text="Copyright"/>
  <control class="static" id="8702" x="20" y="10" width="150" height="10" text="ManufacturerName"/>
  <control class="static" id="8704" x="30" y="20" width="100" height="11" text="Version"/>
</dialog>)";

class SplashWindowTest : public ::testing::Test {
 protected:
  SplashWindowTest() {
    fw::ui::Resources::SetProvider(
        [](std::wstring_view kind,
           std::wstring_view name) -> std::optional<fw::ui::Resources::Bytes> {
          if (kind != L"dialogs" || name != L"1000") return std::nullopt;
          return fw::ui::Resources::Bytes(std::begin(kLayout), std::end(kLayout) - 1);
        });
    layout_ = fw::ui::DialogTemplate::Load(SplashWindow::kTemplateId);
  }
  ~SplashWindowTest() override {
    fw::ui::Window::SetMainWidget(nullptr);
    fw::ui::Resources::SetProvider(nullptr);
  }
  // The template's place of a control in pixels.
  fw::ui::Dialog::Rect Place(unsigned id) const {
    const auto* control = layout_->FindControl(id);
    return fw::ui::Dialog::MapDialogRect(fw::ui::Dialog::TemplateBaseUnits(*layout_), control->x,
                                         control->y, control->width, control->height);
  }
  static QWidget* SplashWidget() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->windowType() == Qt::SplashScreen && widget->isVisible()) return widget;
    return nullptr;
  }

  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  std::optional<fw::ui::DialogTemplate> layout_;
};

TEST_F(SplashWindowTest, LinesFollowTheCopyrightNoticeAndMoveRightInARightToLeftInterface) {
  ASSERT_TRUE(layout_.has_value());
  const std::vector<unsigned char> picture = Bitmap({false, 401, 200, 24, 0, 0});
  struct Case {
    const char* name;
    bool rightToLeft;
    int shift;
  };
  for (const Case& c : {Case{"left to right", false, 0}, Case{"right to left", true, 232}}) {
    SCOPED_TRACE(c.name);
    SplashWindow::Options options;
    options.rightToLeft = c.rightToLeft;
    SplashWindow splash(picture, {L"Copyright \u00a9 2019", L"Maker", L"?.?.?.? (64-bit)"},
                        options);
    splash.Show();
    EXPECT_EQ(splash.Width(), 401);
    EXPECT_EQ(splash.Height(), 200);
    const auto copyright = Place(8701);
    std::vector<SplashWindow::TextLine> expected;
    const std::vector<std::pair<unsigned, std::wstring>> lines = {
        {8701, L"Copyright \u00a9 2019"}, {8702, L"Maker"}, {8704, L"?.?.?.? (64-bit)"}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const auto own = Place(lines[i].first);
      expected.push_back({lines[i].first, own.x + c.shift, copyright.y + 16 * static_cast<int>(i),
                          own.width, own.height, lines[i].second});
    }
    const auto placed = splash.TextLines();
    ASSERT_EQ(placed.size(), expected.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      SCOPED_TRACE(placed[i].id);
      EXPECT_EQ(placed[i].id, expected[i].id);
      EXPECT_EQ(placed[i].x, expected[i].x);
      EXPECT_EQ(placed[i].y, expected[i].y);
      EXPECT_EQ(placed[i].width, expected[i].width);
      EXPECT_EQ(placed[i].height, expected[i].height);
      EXPECT_EQ(placed[i].text, expected[i].text);
    }
  }
}

TEST_F(SplashWindowTest, SizedByTheBitmapsFieldsAndCentredOverTheMainWindowElseTheDesktop) {
  // A core-header bitmap takes the size its 16-bit fields give.
  SplashWindow core(Bitmap({true, 300, 150, 4, 0, 16}), {});
  EXPECT_TRUE(core.HasPicture());
  EXPECT_EQ(core.Width(), 300);
  EXPECT_EQ(core.Height(), 150);

  core.Show();
  QWidget* shown = SplashWidget();
  ASSERT_NE(shown, nullptr);
  const QRect desktop = QApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(shown->geometry().center(), desktop.center());
  core.Close();

  QWidget main;
  main.setGeometry(40, 50, 900, 640);
  main.show();
  fw::ui::Window::SetMainWidget(&main);
  SplashWindow over({}, {});
  EXPECT_FALSE(over.HasPicture());
  over.Show();
  shown = SplashWidget();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->size(), QSize(SplashWindow::kDefaultWidth, SplashWindow::kDefaultHeight));
  EXPECT_EQ(shown->geometry().center(), main.frameGeometry().center());
}

TEST_F(SplashWindowTest, ALeftButtonReleaseEndsIt) {
  SplashWindow splash({}, {L"Copyright"});
  struct Press {
    Qt::MouseButton button;
    bool visibleAfter;
  };
  splash.Show();
  for (const Press& press : {Press{Qt::RightButton, true}, Press{Qt::MiddleButton, true},
                             Press{Qt::LeftButton, false}}) {
    QWidget* widget = SplashWidget();
    ASSERT_NE(widget, nullptr);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                        widget->mapToGlobal(QPointF(5, 5)), press.button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    EXPECT_EQ(splash.IsVisible(), press.visibleAfter);
  }
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

}  // namespace
}  // namespace fw_ui_splash_window_test
