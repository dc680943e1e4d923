// The tool bar on Qt's offscreen platform: buttons from command ids with separators, their state
// from the parent's update handlers (no handler: disabled), clicks sent to the parent, and the
// tool-tip text taken from the command strings.
#include "fw/ui/ToolBar.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/StringTable.h"
#include "fw/ui/Resources.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/Window.h"

namespace fw_ui_tool_bar_test {
namespace {

using fw::ui::kToolBar;
using fw::ui::ToolTipNeedText;

constexpr unsigned kBold = 33382;
constexpr unsigned kItalic = 33384;
constexpr unsigned kLeft = 33123;
constexpr unsigned kTop = 33403;
constexpr unsigned kNoText = 33999;

class ToolBarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (app_ == nullptr) app_ = test::MakeTestApp(true).release();
  }
  void SetUp() override {
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      static const std::map<unsigned, std::wstring> texts = {
          {kBold, L"Make the text bold\nBold"},
          {kItalic, L"Italic text\n"},
          {kLeft, L"Align Left"},
          {kTop, L"Align at the top\n" + std::wstring(100, L'x')},
      };
      const auto it = texts.find(id);
      if (it == texts.end()) return std::nullopt;
      return it->second;
    });
  }
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }
  static inline fw::ui::Application* app_ = nullptr;
};

TEST_F(ToolBarTest, ToolTipIsTheTextAfterTheLineBreak) {
  struct Case {
    const char* name;
    unsigned id;
    bool byWindow;
    std::wstring expected;
  };
  const Case cases[] = {
      {"prompt and tip", kBold, false, L"Bold"},
      {"empty tip: the whole string", kItalic, false, L"Italic text\n"},
      {"no line break", kLeft, false, L"Align Left"},
      {"cut at 80 characters", kTop, false, std::wstring(80, L'x')},
      {"no string", kNoText, false, L""},
      {"id 0", 0, false, L""},
      {"named by its window", kBold, true, L"Bold"},
  };
  fw::ui::Window tool;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tool.Widget()->setObjectName(QString::number(c.id));
    ToolTipNeedText request;
    request.id = c.byWindow ? 0 : c.id;
    request.toolWindow = c.byWindow ? &tool : nullptr;
    request.text = L"old";
    std::intptr_t result = 7;
    EXPECT_TRUE(fw::ui::HandleToolTipNeedText(request, result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(request.text, c.expected);
  }
  ToolTipNeedText narrow;
  narrow.id = kBold;
  narrow.wide = false;
  std::intptr_t result = 1;
  fw::ui::HandleToolTipNeedText(narrow, result);
  EXPECT_EQ(narrow.narrowText, "Bold");
}

TEST_F(ToolBarTest, ButtonsTakeTheirStateFromTheParent) {
  fw::ui::Window parent;
  bool bold = true;
  std::vector<unsigned> ran;
  parent.Commands().On(kBold, [&](unsigned id) { ran.push_back(id); });
  parent.Commands().OnUpdate(kBold,
                             [&](unsigned, fw::ui::CommandState& state) { state.checked = bold; });
  parent.Commands().On(kLeft, [&](unsigned id) { ran.push_back(id); });
  parent.Commands().OnUpdate(kItalic,
                             [](unsigned, fw::ui::CommandState& state) { state.enabled = false; });
  kToolBar bar(&parent);
  bar.SetButtons({kBold, kItalic, kToolBar::kSeparator, kLeft, kTop}, {kBold, kItalic});
  EXPECT_EQ(bar.FixedWidth(), 4 * kToolBar::kButtonSize + kToolBar::kSeparatorWidth);
  EXPECT_EQ(bar.ButtonToolTip(kBold), L"Bold");

  EXPECT_EQ(bar.SendMessage(kToolBar::kMsgIdleUpdate), 0);
  struct Expect {
    unsigned id;
    bool enabled;
    bool checked;
  };
  for (const Expect& e : {Expect{kBold, true, true}, Expect{kItalic, false, false},
                          Expect{kLeft, true, false}, Expect{kTop, false, false}}) {
    SCOPED_TRACE(e.id);
    EXPECT_EQ(bar.IsButtonEnabled(e.id), e.enabled);
    EXPECT_EQ(bar.IsButtonChecked(e.id), e.checked);
  }

  EXPECT_TRUE(bar.ClickButton(kBold));
  EXPECT_TRUE(bar.ClickButton(kLeft));
  EXPECT_FALSE(bar.ClickButton(kTop));   // no handler: disabled
  EXPECT_FALSE(bar.ClickButton(12345));  // no such button
  EXPECT_EQ(ran, (std::vector<unsigned>{kBold, kLeft}));

  bold = false;
  bar.OnIdleUpdate();
  EXPECT_FALSE(bar.IsButtonChecked(kBold));
}

TEST_F(ToolBarTest, NewButtonsReplaceTheOldOnes) {
  fw::ui::Window parent;
  kToolBar bar(&parent);
  bar.SetButtons({kBold, kItalic});
  bar.SetButtons({kLeft});
  EXPECT_EQ(bar.CommandIds(), std::vector<unsigned>{kLeft});
  EXPECT_EQ(bar.ButtonToolTip(kBold), L"");
  EXPECT_EQ(bar.Widget()->findChildren<QWidget*>().size(), 1);
}

// A strip of two 16-pixel images: the first two buttons that are no separators take them, the
// third keeps its caption; a missing or unreadable bitmap leaves the captions.
TEST_F(ToolBarTest, ButtonImagesComeFromTheBitmapStrip) {
  QImage strip(32, 15, QImage::Format_RGB32);
  strip.fill(Qt::red);
  for (int y = 0; y < 15; ++y)
    for (int x = 16; x < 32; ++x) strip.setPixel(x, y, qRgb(0, 0, 255));
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(strip.save(&buffer, "BMP"));
  fw::ui::Resources::SetProvider(
      [&](std::wstring_view kind,
          std::wstring_view name) -> std::optional<fw::ui::Resources::Bytes> {
        if (kind != L"bitmaps") return std::nullopt;
        if (name == L"2559") return fw::ui::Resources::Bytes(bmp.begin(), bmp.end());
        if (name == L"13") return fw::ui::Resources::Bytes{'B', 'M', 1, 2};
        return std::nullopt;
      });
  fw::ui::Window parent;
  kToolBar bar(&parent);
  EXPECT_FALSE(bar.LoadBitmap(12));  // no such bitmap
  EXPECT_FALSE(bar.LoadBitmap(13));  // not a bitmap
  bar.SetButtons({kBold, kToolBar::kSeparator, kItalic, kLeft});
  EXPECT_FALSE(bar.HasButtonImage(kBold));
  ASSERT_TRUE(bar.LoadBitmap(2559));
  EXPECT_TRUE(bar.HasButtonImage(kBold));
  EXPECT_TRUE(bar.HasButtonImage(kItalic));
  EXPECT_FALSE(bar.HasButtonImage(kLeft));
  // Buttons made again take the images in their new order.
  bar.SetButtons({kLeft, kBold});
  EXPECT_TRUE(bar.HasButtonImage(kLeft));
  EXPECT_TRUE(bar.HasButtonImage(kBold));
  fw::ui::Resources::SetProvider(nullptr);
}

}  // namespace
}  // namespace fw_ui_tool_bar_test
