// Tests of captions with mnemonics: the shown text, the mnemonic and its place, Qt's notation,
// the underline drawn under the mnemonic, and a Qt button that shows the mnemonic without
// taking its key.
#include "fw/ui/MnemonicText.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QToolButton>
#include <memory>
#include <string>

#include "fw/draw/Color.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/UiTestApp.h"

namespace fw_ui_mnemonic_text_test {
namespace {

using fw::ui::MnemonicText;

TEST(MnemonicTextTest, CaptionsGiveTheShownTextAndTheMnemonic) {
  constexpr std::size_t kNone = MnemonicText::kNone;
  const struct {
    const wchar_t* caption;
    const wchar_t* shown;
    wchar_t key;
    std::size_t index;
    const wchar_t* qt;
  } cases[] = {
      {L"E&xit", L"Exit", L'X', 1, L"E&xit"},
      {L"&Close", L"Close", L'C', 0, L"&Close"},
      {L"Exit", L"Exit", 0, kNone, L"Exit"},
      {L"&&", L"&", 0, kNone, L"&&"},
      {L"Erase && Start Over", L"Erase & Start Over", 0, kNone, L"Erase && Start Over"},
      {L"Print&", L"Print", 0, kNone, L"Print"},
      {L"&", L"", 0, kNone, L""},
      {L"&&&x", L"&x", L'X', 1, L"&&&x"},
      {L"&&x", L"&x", 0, kNone, L"&&x"},
      {L"&a&b", L"ab", L'A', 0, L"&ab"},
      {L"Zoom &In", L"Zoom In", L'I', 5, L"Zoom &In"},
      {L"& x", L" x", 0, kNone, L" x"},
      {L"", L"", 0, kNone, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "caption " << std::wstring(c.caption).size() << ": "
                                    << testing::PrintToString(std::wstring(c.caption)));
    const MnemonicText text(c.caption);
    EXPECT_EQ(text.Shown(), c.shown);
    EXPECT_EQ(text.Key(), c.key);
    EXPECT_EQ(text.Index(), c.index);
    EXPECT_EQ(text.QtText(), c.qt);
    // Qt reads its notation back as the same text.
    EXPECT_EQ(MnemonicText(text.QtText()).Shown(), text.Shown());
  }
}

// The rows of an image in which two images differ; -1 for none, -2 for several.
int OnlyDifferingRow(const fw::ImageBuffer& a, const fw::ImageBuffer& b) {
  int found = -1;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Row(y)[x] == b.Row(y)[x]) continue;
      if (found >= 0 && found != y) return -2;
      found = y;
    }
  }
  return found;
}

TEST(MnemonicTextTest, TheMnemonicIsUnderlinedBelowTheText) {
  const auto font = fw::Font::StockSystem();
  ASSERT_NE(font, nullptr);
  const auto draw = [&font](const wchar_t* caption) {
    fw::ImageBuffer image(80, 30, 0xFFFFFFFFu);
    auto dc = fw::DeviceContext::ForImage(image, 96);
    EXPECT_NE(dc, nullptr);
    dc->SelectFont(font);
    dc->SetTextColor(fw::MakeColor(0, 0, 0));
    dc->SetBkMode(fw::kTransparent);
    EXPECT_TRUE(MnemonicText(caption).Draw(*dc, 4, 4));
    dc->Flush();
    return image;
  };
  const fw::ImageBuffer plain = draw(L"Exit");
  const fw::ImageBuffer marked = draw(L"E&xit");
  const fw::ImageBuffer doubled = draw(L"E&&xit");
  // The same text with one line of pixels more: the underline.
  const int row = OnlyDifferingRow(plain, marked);
  EXPECT_GT(row, 4);
  // "&&" shows an ampersand, which is more than an underline.
  EXPECT_EQ(OnlyDifferingRow(plain, doubled), -2);
}

TEST(MnemonicTextTest, AButtonShowsTheMnemonicButTakesNoShortcutFromIt) {
  const auto app = test::MakeTestApp(true);
  QToolButton button;
  MnemonicText::SetButtonText(button, L"Erase && Start &Over");
  EXPECT_EQ(button.text().toStdWString(), L"Erase && Start &Over");
  EXPECT_TRUE(button.shortcut().isEmpty());
}

}  // namespace
}  // namespace fw_ui_mnemonic_text_test
