// Text in a rectangle over the drawing context's text output and measuring.
#include "frame/backstage/BackstageText.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/MnemonicText.h"

namespace backstage {
namespace {

// Lays out and paints text inside a rectangle, and paints images over a plain background colour.
// DrawText strips the mnemonic prefixes, splits the text with WrapLines if asked, drops lines that
// do not fit the height, and then places, shortens and underlines each remaining line. All widths
// come from the context's current font, so that font must be selected before measuring or drawing.
constexpr std::wstring_view kEllipsis = L"...";

// A failed measurement counts as width 0, so the text is then taken to fit.
int Width(const fw::DeviceContext& dc, std::wstring_view text) {
  fw::Size size;
  return dc.GetTextExtent(text, size) ? size.cx : 0;
}

// The text cut to the width with an ellipsis at its end when it is wider.
std::wstring Ellipsized(const fw::DeviceContext& dc, std::wstring_view text, int width) {
  if (Width(dc, text) <= width) return std::wstring(text);
  // The ellipsis is paid for first: with a width of 100 and an ellipsis of 12, the text may take
  // 88. When no room is left the result is the bare ellipsis, which can itself be wider than the
  // width.
  const int room = width - Width(dc, kEllipsis);
  int fit = 0;
  if (room <= 0 || !dc.GetTextExtentEx(text, room, fit, nullptr)) fit = 0;
  return std::wstring(text.substr(0, static_cast<std::size_t>(fit))) + std::wstring(kEllipsis);
}

}  // namespace

// With room for five equal characters, "aa bb cc" gives "aa bb" and "cc": the third word would
// make eight, so the line is pushed and a new one begins. The space at the break is dropped.
std::vector<std::wstring> WrapLines(const fw::DeviceContext& dc, std::wstring_view text,
                                    int width) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  // The comparison includes the end of the text, so an empty text gives one empty line and "a"
  // followed by a line feed gives "a" and an empty line.
  while (start <= text.size()) {
    const std::size_t end = text.find(L'\n', start);
    const std::wstring_view paragraph =
        text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
    std::wstring line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
      std::size_t space = paragraph.find(L' ', at);
      if (space == std::wstring_view::npos) space = paragraph.size();
      const std::wstring_view word = paragraph.substr(at, space - at);
      const std::wstring candidate =
          line.empty() ? std::wstring(word) : line + L' ' + std::wstring(word);
      // The check for an empty line lets a word wider than the width stand alone instead of
      // pushing an empty line before it.
      if (!line.empty() && Width(dc, candidate) > width) {
        lines.push_back(line);
        line = std::wstring(word);
      } else {
        line = candidate;
      }
      at = space + 1;
    }
    lines.push_back(line);
    if (end == std::wstring_view::npos) break;
    start = end + 1;
  }
  return lines;
}

bool MeasureLine(const fw::DeviceContext& dc, std::wstring_view text, fw::Size& size) {
  if (!dc.CurrentFont()) return false;
  if (!dc.GetTextExtent(text, size)) return false;
  // An empty text still gets the font's line height, so a row measured from it does not collapse.
  if (text.empty()) {
    fw::TextMetrics metrics;
    if (dc.GetTextMetrics(metrics)) size.cy = metrics.height;
  }
  return true;
}

bool DrawText(fw::DeviceContext& dc, std::wstring_view text, const fw::Rect& rect,
              unsigned format) {
  if (!dc.CurrentFont()) return false;
  const bool prefixes = (format & kDtNoPrefix) == 0;
  const fw::ui::MnemonicText mnemonic(prefixes ? text : std::wstring_view());
  const std::wstring shown = prefixes ? mnemonic.Shown() : std::wstring(text);
  const bool underline = prefixes && (format & kDtHidePrefix) == 0;
  fw::TextMetrics metrics;
  if (!dc.GetTextMetrics(metrics)) return false;
  const int lineHeight = metrics.height;
  std::vector<std::wstring> lines;
  // kDtSingleLine wins over kDtWordBreak; without either flag the text stays one line too.
  if ((format & kDtSingleLine) != 0 || (format & kDtWordBreak) == 0)
    lines.push_back(shown);
  else
    lines = WrapLines(dc, shown, rect.Width());
  // Lines that do not fit the rectangle's height are dropped, the last one kept ends in the
  // ellipsis when asked for.
  const bool ellipsis = (format & kDtEndEllipsis) != 0;
  if (lines.size() > 1 && lineHeight > 0) {
    // A height of 50 with lines of 16 keeps three lines. At least one is kept, even in a rectangle
    // lower than a line.
    const std::size_t fits = std::max<std::size_t>(1, rect.Height() / lineHeight);
    if (lines.size() > fits) {
      lines.resize(fits);
      if (ellipsis) lines.back() += std::wstring(kEllipsis);
    }
  }
  const int total = lineHeight * static_cast<int>(lines.size());
  int y = rect.top;
  // One 16-high line in a 40-high rectangle starts 12 below the top. Vertical centring needs
  // kDtSingleLine or kDtWordBreak; with neither, the flag has no effect.
  if ((format & kDtVCenter) != 0 &&
      ((format & kDtSingleLine) != 0 || lines.size() > 1 || (format & kDtWordBreak) != 0))
    y = rect.top + (rect.Height() - total) / 2;
  else if ((format & kDtBottom) != 0)
    y = rect.bottom - total;
  // The positions below are top left corners, so the context must align that way; the caller's
  // alignment is restored at the end.
  const unsigned oldAlign = dc.SetTextAlign(fw::kTaLeft | fw::kTaTop);
  bool drawn = true;
  std::size_t first = 0;  // where the line starts in the shown text
  for (const std::wstring& line : lines) {
    const std::wstring out = ellipsis ? Ellipsized(dc, line, rect.Width()) : line;
    int x = rect.left;
    if ((format & kDtCenter) != 0) x = rect.left + (rect.Width() - Width(dc, out)) / 2;
    // TextOut stands first in the condition so that later lines are still drawn after one has
    // failed.
    drawn = dc.TextOut(x, y, out) && drawn;
    // Wrapping drops the space or line feed between lines, so the start is searched for, not
    // summed up. In "aa bb cc" the second line is sought from 5 and found at 6, which keeps the
    // mnemonic's position right.
    const std::size_t at = shown.find(line, first);
    if (at != std::wstring::npos) first = at;
    // The text of the line that is the shown text's own, without an ellipsis.
    const std::size_t own = out == line ? out.size() : out.size() - kEllipsis.size();
    if (underline) mnemonic.Underline(dc, x, y, std::wstring_view(out).substr(0, own), first);
    first += line.size();
    y += lineHeight;
  }
  dc.SetTextAlign(oldAlign);
  return drawn;
}

// Composes the image over the colour and copies it to (x, y).
bool DrawImageOver(fw::DeviceContext& dc, const fw::ImageBuffer& image, int x, int y,
                   fw::ColorRef back) {
  if (image.IsEmpty()) return false;
  const std::uint32_t backPixel = fw::ColorToPixel(back);
  fw::ImageBuffer composed(image.Width(), image.Height(), backPixel);
  for (int row = 0; row < image.Height(); ++row) {
    const std::uint32_t* from = image.Row(row);
    std::uint32_t* to = composed.Row(row);
    for (int col = 0; col < image.Width(); ++col) {
      const std::uint32_t src = from[col];
      // The share of the background that shows through: 0 for an opaque pixel, 255 for a fully
      // transparent one.
      const std::uint32_t keep = 255 - (src >> 24);
      std::uint32_t out = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t s = (src >> shift) & 0xFF;
        const std::uint32_t b = (backPixel >> shift) & 0xFF;
        // The source is already multiplied by its alpha, so only the background is scaled; adding
        // 127 rounds the division. With alpha 128, source 64 and background 200, keep is 127 and
        // the result is 64 + 100 = 164. The cap stops a channel from spilling into the next one.
        out |= std::min<std::uint32_t>(255, s + (b * keep + 127) / 255) << shift;
      }
      to[col] = out;
    }
  }
  const auto source = fw::DeviceContext::ForImage(composed);
  return source &&
         dc.BitBlt(x, y, composed.Width(), composed.Height(), source.get(), 0, 0, fw::kSrcCopy);
}

}  // namespace backstage
