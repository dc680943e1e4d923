// RtfLayout: rich-text documents wrapped by LineBreaker and drawn through a drawing context.
#include "foundation/RtfLayout.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/draw/Color.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"
#include "fw/draw/LineBreaker.h"
#include "fw/draw/TextMetrics.h"

namespace RtfText {
namespace {

// Indents are stored in twips; 1440 of them make an inch and 20 a point.
constexpr double kTwipsPerPoint = 20;
// Replaces a line feed inside a run, where it means a new line within the same paragraph. DrawLine
// removes it again before measuring and drawing.
constexpr wchar_t kLineSeparator = L'\u2028';

// A paragraph's text from one character on, with its runs as spans.
struct Piece {
  std::wstring text;
  std::vector<fw::LineBreaker::Span> spans;
  std::vector<const CharFormat*> formats;  // one per span
};

// Characters are replaced one for one, so index i of the piece is index from + i of the paragraph;
// DrawDocument relies on this to report where it stopped.
Piece PieceOf(const Paragraph& paragraph, int from) {
  Piece piece;
  int at = 0;
  for (const Run& run : paragraph.runs) {
    const int length = static_cast<int>(run.text.size());
    // The part of this run that lies before from. With from = 4 and runs of 3 and 5 characters,
    // the first is skipped whole and the second loses 1.
    const int skip = std::clamp(from - at, 0, length);
    at += length;
    if (skip == length) continue;
    const int start = static_cast<int>(piece.text.size());
    for (std::size_t i = static_cast<std::size_t>(skip); i < run.text.size(); ++i) {
      piece.text += run.text[i] == L'\n' ? kLineSeparator : run.text[i];
    }
    fw::LineBreaker::Style style{run.format.face, run.format.halfPoints / 2.0, run.format.bold,
                                 run.format.italic};
    piece.spans.push_back({start, static_cast<int>(piece.text.size()), std::move(style)});
    // Points into the paragraph, so the document must outlive the piece. Formats and spans grow
    // together and share their index.
    piece.formats.push_back(&run.format);
  }
  return piece;
}

std::shared_ptr<const fw::Font> FontOf(const CharFormat& format, double unitsPerPoint) {
  fw::LogFont font;
  // A negative height asks for the character height instead of the cell height. 24 half-points at
  // 96 dpi are 12 * 96 / 72 = 16, stored as -16; the lower limit of 1 avoids a height of 0, which
  // would mean a default size.
  font.height =
      -std::max(1, static_cast<int>(std::lround(format.halfPoints / 2.0 * unitsPerPoint)));
  font.weight = format.bold ? 700 : 400;
  font.italic = format.italic ? 1 : 0;
  font.underline = format.underline ? 1 : 0;
  // Longer names are cut to leave room for the closing zero.
  const std::size_t length =
      std::min<std::size_t>(format.face.size(), fw::LogFont::kFaceNameSize - 1);
  std::wmemcpy(font.faceName, format.face.data(), length);
  font.faceName[length] = L'\0';
  return fw::Font::Create(font);
}

// A run without a colour of its own is drawn black.
fw::ColorRef ColorOf(const CharFormat& format) {
  if (!format.color) return fw::MakeColor(0, 0, 0);
  const std::uint32_t rgb = *format.color;
  return fw::MakeColor(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                       static_cast<int>(rgb & 0xFF));
}

// One stretch of a line in one format.
struct Segment {
  const CharFormat* format;
  std::wstring text;
  std::shared_ptr<const fw::Font> font;
  int width = 0;
  int ascent = 0;
};

// Draws characters [start, end) of the piece as one line whose top is at top.
void DrawLine(fw::DeviceContext& dc, const Piece& piece, int start, int end, int left, int right,
              int top, Align align, double unitsPerPoint) {
  std::vector<Segment> segments;
  for (std::size_t s = 0; s < piece.spans.size(); ++s) {
    // The overlap of span and line: span [3, 8) and line [5, 20) give [5, 8).
    const int from = std::max(start, piece.spans[s].start);
    const int to = std::min(end, piece.spans[s].end);
    if (from >= to) continue;
    Segment segment{piece.formats[s], piece.text.substr(from, to - from), nullptr, 0, 0};
    std::erase(segment.text, kLineSeparator);
    segment.font = FontOf(*segment.format, unitsPerPoint);
    dc.SelectFont(segment.font);
    // If measuring fails, the width stays 0 and the next segment starts at the same place.
    fw::Size size{};
    if (dc.GetTextExtent(segment.text, size)) segment.width = size.cx;
    fw::TextMetrics metrics{};
    if (dc.GetTextMetrics(metrics)) segment.ascent = metrics.ascent;
    segments.push_back(std::move(segment));
  }
  // Spaces at the end of a wrapped line take no room for alignment.
  int width = 0;
  // The largest ascent sets one baseline for the whole line, so that faces of different size stand
  // on it together.
  int ascent = 0;
  for (const Segment& segment : segments) {
    width += segment.width;
    ascent = std::max(ascent, segment.ascent);
  }
  if (!segments.empty()) {
    const Segment& last = segments.back();
    const std::size_t kept = last.text.find_last_not_of(L' ');
    // For a segment left empty, size() - 1 wraps round to npos and equals kept, so nothing is
    // trimmed. For one of spaces alone kept is npos and the full width goes.
    if (kept != last.text.size() - 1) {
      dc.SelectFont(last.font);
      fw::Size full{};
      fw::Size trimmed{};
      const std::wstring rest = kept == std::wstring::npos ? L"" : last.text.substr(0, kept + 1);
      if (dc.GetTextExtent(last.text, full) && (rest.empty() || dc.GetTextExtent(rest, trimmed))) {
        // Takes off just the trailing spaces: a text 50 wide that measures 30 without them
        // shortens the line by 20.
        width -= full.cx - (rest.empty() ? 0 : trimmed.cx);
      }
    }
  }
  int x = left;
  if (align == Align::kCenter) x = left + (right - left - width) / 2;
  if (align == Align::kRight) x = right - width;
  for (const Segment& segment : segments) {
    dc.SelectFont(segment.font);
    dc.SetTextColor(ColorOf(*segment.format));
    // The context aligns text by its baseline, which DrawDocument sets beforehand, hence top +
    // ascent and not top.
    dc.TextOut(x, top + ascent, segment.text);
    x += segment.width;
  }
}

}  // namespace

int DrawDocument(fw::DeviceContext& dc, const Document& document, const fw::Rect& rect,
                 double unitsPerPoint, int start) {
  // Without a usable scale nothing is drawn, and the start is reported back as the first character
  // still to come.
  if (unitsPerPoint <= 0) return start < 0 ? 0 : start;
  start = std::max(start, 0);
  fw::LineBreaker breaker;
  // Font, colour, background mode and alignment change below; the state saved here is restored
  // after the loop.
  const int saved = dc.SaveDC();
  dc.SetBkMode(fw::kTransparent);
  dc.SetTextAlign(fw::kTaLeft | fw::kTaBaseline);
  const double twips = unitsPerPoint / kTwipsPerPoint;
  int paragraphStart = 0;
  double y = rect.top;
  int next = -1;
  for (const Paragraph& paragraph : document.paragraphs) {
    int length = 0;
    for (const Run& run : paragraph.runs) length += static_cast<int>(run.text.size());
    const int paragraphEnd = paragraphStart + length;  // the paragraph's end mark
    // Paragraphs that end before start are passed over. A start on the end mark itself is kept:
    // with "ab" and "cd", start 2 still lays out the empty rest of the first paragraph, while
    // start 3 begins with "cd".
    if (paragraphEnd < start) {
      paragraphStart = paragraphEnd + 1;
      continue;
    }
    const int from = std::max(start - paragraphStart, 0);
    const Piece piece = PieceOf(paragraph, from);
    const int left = rect.left + static_cast<int>(std::lround(paragraph.leftIndent * twips));
    const int right = rect.right - static_cast<int>(std::lround(paragraph.rightIndent * twips));
    // When drawing goes on inside a paragraph, its first line here is not the paragraph's first,
    // so it gets no first-line indent.
    const int first = from == 0 ? static_cast<int>(std::lround(paragraph.firstIndent * twips)) : 0;
    // The style handed over for what no span covers, as in an empty paragraph, which has no runs
    // and so uses the default format.
    const CharFormat rest = paragraph.runs.empty() ? CharFormat{} : paragraph.runs.back().format;
    const fw::LineBreaker::Style restStyle{rest.face, rest.halfPoints / 2.0, rest.bold,
                                           rest.italic};
    // The breaker works in points, so widths are divided by the scale here and line heights
    // multiplied by it below. At least one unit remains even when the indents use up the
    // rectangle.
    const double width = std::max(1, right - left) / unitsPerPoint;
    const std::vector<fw::LineBreaker::Line> lines =
        breaker.Break(piece.text, piece.spans, restStyle, width, first / unitsPerPoint);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const fw::LineBreaker::Line& line = lines[i];
      const double height = line.height * unitsPerPoint;
      // Half a unit of tolerance absorbs rounding. The reported index adds up all offsets:
      // paragraph start 10, from 4 and line start 20 give 34.
      if (y + height > rect.bottom + 0.5) {
        next = paragraphStart + from + line.start;
        break;
      }
      const int indent = i == 0 ? first : 0;
      DrawLine(dc, piece, line.start, line.end, left + indent, right,
               static_cast<int>(std::lround(y)), paragraph.align, unitsPerPoint);
      // y keeps its fraction and is rounded just for drawing, so rounding errors do not add up
      // over many lines.
      y += height;
    }
    if (next >= 0) break;
    paragraphStart = paragraphEnd + 1;
  }
  if (saved > 0) dc.RestoreDC(saved);
  // Only an empty end that did not fit is no text left.
  return next >= static_cast<int>(document.PlainText().size()) ? -1 : next;
}

Picture Render(const Document& document, int width, int height, int dpi, int start) {
  Picture picture;
  picture.recording = fw::Recording::Create(width, height, dpi);
  if (!picture.recording) return picture;
  // dpi / 72 gives device pixels per point, for example 4/3 at 96 dpi.
  picture.nextIndex = DrawDocument(picture.recording->Context(), document,
                                   fw::Rect{0, 0, width, height}, dpi / 72.0, start);
  return picture;
}

}  // namespace RtfText
