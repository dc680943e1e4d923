// Tests of rich-text layout: a document that fits reports -1; one that does not reports the first
// character of the first line left out, and drawing on from there goes through the whole text in
// pieces; runs keep their colour; alignment and indents move the ink; recorded pictures play.
#include <gtest/gtest.h>

#include <string>

#include "foundation/RtfLayout.h"
#include "foundation/RtfText.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"

namespace foundation_rtf_layout_test {
namespace {

// The span of columns holding non-white pixels; {-1, -1} for none.
struct Ink {
  int left = -1;
  int right = -1;
  int top = -1;
  int bottom = -1;
  int red = 0;  // pixels clearly red
};

Ink InkOf(const fw::ImageBuffer& image) {
  Ink ink;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const std::uint32_t p = image.Pixel(x, y);
      const int r = static_cast<int>(p >> 16 & 0xFF);
      const int g = static_cast<int>(p >> 8 & 0xFF);
      const int b = static_cast<int>(p & 0xFF);
      if (r > 200 && g > 200 && b > 200) continue;
      if (ink.left < 0 || x < ink.left) ink.left = x;
      if (x > ink.right) ink.right = x;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
      if (r > 150 && g < 90 && b < 90) ++ink.red;
    }
  }
  return ink;
}

Ink Draw(const std::wstring& rtf, int width, int height, int start, int* next = nullptr) {
  fw::ImageBuffer image(width, height);
  auto dc = fw::DeviceContext::ForImage(image, 96);
  const int n = RtfText::DrawDocument(*dc, RtfText::Read(rtf), fw::Rect{0, 0, width, height},
                                      96 / 72.0, start);
  if (next) *next = n;
  dc->Flush();
  return InkOf(image);
}

std::wstring Paragraphs(int count) {
  std::wstring rtf = L"{\\rtf1\\fs24 ";
  for (int i = 0; i < count; ++i) rtf += L"Line " + std::to_wstring(i) + L"\\par ";
  return rtf + L"}";
}

TEST(RtfLayout, ReportsTheFirstCharacterLeftOut) {
  int next = 0;
  const Ink all = Draw(L"{\\rtf1 Hello}", 300, 100, 0, &next);
  EXPECT_EQ(next, -1);
  EXPECT_GE(all.left, 0);

  // Twenty 12-point lines do not fit 100 pixels: drawing ends at a paragraph's start, and
  // drawing on from there reaches the end in pieces that each draw something.
  const std::wstring text = RtfText::Read(Paragraphs(20)).PlainText();
  int start = 0;
  int pieces = 0;
  while (start >= 0 && pieces < 20) {
    const Ink ink = Draw(Paragraphs(20), 300, 100, start, &next);
    EXPECT_GE(ink.left, 0);
    EXPECT_LE(ink.bottom, 99);
    if (next >= 0) {
      EXPECT_GT(next, start);
      EXPECT_EQ(text[static_cast<std::size_t>(next) - 1], L'\n');
    }
    start = next;
    ++pieces;
  }
  EXPECT_EQ(start, -1);
  EXPECT_GT(pieces, 2);
  EXPECT_LT(pieces, 20);

  // A wrapped paragraph is cut between its lines, not inside a word.
  const std::wstring words = L"{\\rtf1 alpha beta gamma delta epsilon zeta eta theta iota kappa}";
  Draw(words, 90, 40, 0, &next);
  ASSERT_GT(next, 0);
  EXPECT_EQ(RtfText::Read(words).PlainText()[static_cast<std::size_t>(next) - 1], L' ');

  // A start past the end draws nothing and leaves nothing.
  EXPECT_LT(Draw(L"{\\rtf1 abc}", 100, 50, 10, &next).left, 0);
  EXPECT_EQ(next, -1);
}

TEST(RtfLayout, RunsKeepColourAndParagraphsTheirPlace) {
  const Ink red = Draw(L"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\fs40 Red}", 300, 60, 0);
  const Ink black = Draw(L"{\\rtf1\\fs40 Red}", 300, 60, 0);
  EXPECT_GT(red.red, 20);
  EXPECT_EQ(black.red, 0);

  struct Case {
    const char* what;
    std::wstring rtf;
    int minLeft;
    int maxRight;
  };
  const Case cases[] = {
      {"left", L"{\\rtf1 word}", 0, 100},
      {"centre", L"{\\rtf1\\qc word}", 100, 200},
      {"right", L"{\\rtf1\\qr word}", 200, 299},
      {"left indent of an inch", L"{\\rtf1\\li1440 word}", 96, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ink ink = Draw(c.rtf, 300, 40, 0);
    EXPECT_GE(ink.left, c.minLeft);
    EXPECT_LE(ink.right, c.maxRight);
  }
}

TEST(RtfLayout, PicturePlaysOntoAnotherContext) {
  const RtfText::Picture picture = RtfText::Render(RtfText::Read(Paragraphs(20)), 200, 80, 96, 0);
  ASSERT_TRUE(picture.recording);
  EXPECT_GT(picture.nextIndex, 0);
  fw::ImageBuffer image(400, 300);
  auto dc = fw::DeviceContext::ForImage(image, 96);
  ASSERT_TRUE(picture.recording->PlayOnto(*dc, 100, 150));
  dc->Flush();
  const Ink ink = InkOf(image);
  EXPECT_GE(ink.left, 100);
  EXPECT_GE(ink.top, 150);
  EXPECT_LT(ink.bottom, 230);
  EXPECT_FALSE(RtfText::Render(RtfText::Read(L"x"), 0, 10, 96, 0).recording);
}

}  // namespace
}  // namespace foundation_rtf_layout_test
