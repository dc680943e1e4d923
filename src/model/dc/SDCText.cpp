// The drawing context's text: breaking texts into lines for a rectangle, fitting a text into a
// rectangle, and drawing and measuring lines at the context's alignment, colours and angle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <limits>
#include <optional>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/draw/DrawConstants.h"
#include "model/dc/GraphicsUtil.h"
#include "model/geom/RectOps.h"
#include "model/dc/SDC.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace {

// Half a degree: angles this close to 0 or a full turn draw unturned.
constexpr double kAngleTolerance = 0.0087266465;
// Clip precision that makes turned text clip correctly.
constexpr std::uint8_t kClipLhAngles = 16;
constexpr std::uint8_t kAnsiCharSet = 0;
constexpr std::uint8_t kDefaultCharSet = 1;

bool IsWhite(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

// Positions and sizes are summed in 64 bits and narrowed here, so extreme rectangles stop at the
// ends of the range and do not wrap round.
std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::wstring TrimRight(std::wstring_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsWhite(text[end - 1])) --end;
  return std::wstring(text.substr(0, end));
}

bool HasCarriageReturn(std::wstring_view text) {
  return text.find(L'\r') != std::wstring_view::npos;
}

// Width of a text on the context's device; nothing when it cannot be measured.
std::optional<std::int64_t> Width(const SDC& sdc, std::wstring_view text) {
  fw::Size size;
  if (sdc.Dc() == nullptr || !sdc.Dc()->GetTextExtent(text, size)) return std::nullopt;
  return size.cx;
}

// A text that cannot be measured counts as one unit wide, so layout goes on without a device.
std::int64_t WidthOr1(const SDC& sdc, std::wstring_view text) {
  return Width(sdc, text).value_or(1);
}

// A line height fit to divide by (a context without a font has none).
std::int64_t LineStep(const SDC& sdc) { return std::max<std::int64_t>(1, sdc.lineHeight); }

// Uses lineHeight itself, not LineStep, so a context without a line height gives a block of height
// 0.
fw::Size BlockSize(const SDC& sdc, const std::vector<std::wstring>& lines) {
  std::int64_t widest = 0;
  for (const std::wstring& line : lines) widest = std::max(widest, WidthOr1(sdc, line));
  return {Clamp32(widest), Clamp32(static_cast<std::int64_t>(lines.size()) * sdc.lineHeight)};
}

// The pieces between line feeds, each trimmed on the right; empty pieces are dropped.
std::vector<std::wstring> SplitAtLineFeeds(std::wstring_view text) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring_view::npos) end = text.size();
    // Trimming also takes the carriage return before the line feed: "a\r\n\nb" gives "a" and "b".
    std::wstring piece = TrimRight(text.substr(start, end - start));
    if (!piece.empty()) pieces.push_back(std::move(piece));
    start = end + 1;
  }
  return pieces;
}

// Only the plain space is a break between words; tabs and other white space stay inside them.
std::size_t SkipSpaces(std::wstring_view text, std::size_t at) {
  while (at < text.size() && text[at] == L' ') ++at;
  return at;
}

wchar_t HyphenCharacter() {
  const kGlobals* globals = kGlobalOptions::Current();
  return globals != nullptr && globals->hyphen != 0 ? globals->hyphen : L'-';
}

// Breaks paragraphs into lines no wider than a width.
class ParagraphWrapper {
 public:
  // The context and the list are held by reference; each Wrap call appends to the same list.
  ParagraphWrapper(const SDC& sdc, std::int64_t width, int kind, std::vector<std::wstring>& lines)
      : sdc_(sdc), width_(width), kind_(kind), lines_(lines), hyphen_(HyphenCharacter()) {}

  // Greedy: each line takes words as long as they fit. With room for five equal characters, "aa bb
  // cc" notes breaks after "aa" and "aa bb", finds the whole too wide, adds "aa bb" and starts
  // again at "cc".
  void Wrap(std::wstring_view paragraph) {
    std::wstring q(paragraph);
    q.push_back(L' ');  // end marker
    const std::size_t before = lines_.size();
    std::size_t start = 0;   // first character of the current line
    std::size_t fit = 0;     // characters of the line up to its last fitting break
    std::size_t resume = 0;  // first character after that break's spaces
    std::size_t i = 0;
    while (i < q.size()) {
      // A space at the very start of a line is stepped over, so that it does not end an empty
      // word.
      if (q[i] != L' ' || i == start) {
        ++i;
      } else if (WidthOr1(sdc_, std::wstring_view(q).substr(start, i - start)) <= width_) {
        fit = i - start;
        i = resume = SkipSpaces(q, i);
      } else if (fit != 0) {
        lines_.push_back(q.substr(start, fit));
        // Goes back to the word that did not fit, which is measured again as the start of the next
        // line.
        i = start = resume;
        fit = 0;
      } else if (kind_ == SDC::kWrapKeepWords) {
        // The single word is wider than the line but stays whole, so this line may exceed the
        // width.
        lines_.push_back(q.substr(start, i - start));
        i = start = SkipSpaces(q, i);
      } else {
        const std::size_t taken = BreakWord(std::wstring_view(q).substr(start, i - start));
        lines_.push_back(q.substr(start, taken));
        // The rest of the broken word starts the next line and may be broken again.
        i = start = start + taken;
      }
    }
    if (fit != 0) lines_.push_back(q.substr(start, fit));
    // An empty paragraph still takes one line, so blank lines between carriage returns are kept.
    if (lines_.size() == before) lines_.emplace_back();
  }

 private:
  // How many leading characters of a word too wide for the line go on it: through its last
  // hyphen whose prefix fits, else as many characters as fit, at least one.
  std::size_t BreakWord(std::wstring_view word) const {
    std::size_t best = 0;
    for (std::size_t h = word.find(hyphen_); h != std::wstring_view::npos;
         h = word.find(hyphen_, h + 1)) {
      // Later prefixes are longer, so the search ends at the first that is too wide. If "well-"
      // fits and "well-known-" does not, five characters are taken.
      if (WidthOr1(sdc_, word.substr(0, h + 1)) > width_) break;
      best = h + 1;
    }
    if (best != 0) return best;
    // At least one character must be taken, or Wrap would not advance. A prefix that cannot be
    // measured counts as fitting.
    std::size_t count = 1;
    while (count < word.size()) {
      const auto width = Width(sdc_, word.substr(0, count + 1));
      if (width && *width > width_) break;
      ++count;
    }
    return count;
  }

  const SDC& sdc_;
  std::int64_t width_;
  int kind_;
  std::vector<std::wstring>& lines_;
  wchar_t hyphen_;
};

// Kind 2 when the wrapped block is too high: lines of about equal width, as many as fit.
void RelayIntoHeight(const SDC& sdc, const std::wstring& trimmed, std::wstring_view joined,
                     std::int64_t height, std::vector<std::wstring>& lines) {
  lines.clear();
  // With carriage returns the text's own lines are used, whatever the width and height.
  if (HasCarriageReturn(trimmed)) {
    lines = SplitAtLineFeeds(trimmed);
    return;
  }
  // A height of 100 with a line step of 30 gives 3 lines; the result is at least 1, as it divides
  // the width below.
  const std::int64_t fitting = std::max<std::int64_t>(1, std::llabs(height / LineStep(sdc)));
  const std::int64_t target = WidthOr1(sdc, joined) / fitting;
  std::wstring q(joined);
  q.push_back(L' ');
  std::size_t start = 0;
  for (std::size_t i = 1; i < q.size(); ++i) {
    if (q[i] != L' ' || i <= start) continue;
    // A line ends at the first space where it reaches the target width, so it may be wider than
    // the rectangle: a text 900 wide for 3 lines breaks once 300 is reached.
    if (WidthOr1(sdc, std::wstring_view(q).substr(start, i - start)) >= target) {
      lines.push_back(q.substr(start, i - start));
      start = SkipSpaces(q, i);
      i = start;
    }
  }
  if (start < q.size()) lines.push_back(q.substr(start));
}

fw::Size LayoutWrapped(const SDC& sdc, const std::wstring& trimmed,
                       std::vector<std::wstring>& lines, const LRect& rect, int kind) {
  const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left;
  // A text without carriage returns that fits on one line is returned as it is, without wrapping.
  if (!HasCarriageReturn(trimmed)) {
    fw::Size size = sdc.TextExtent(trimmed);
    if (width >= size.cx) {
      lines.push_back(trimmed);
      return size;
    }
  }
  std::wstring joined;
  joined.reserve(trimmed.size());
  // Line feeds are removed and the carriage return alone separates paragraphs, so a pair of both
  // counts as one break.
  for (wchar_t c : trimmed) {
    if (c != L'\n') joined.push_back(c);
  }
  ParagraphWrapper wrapper(sdc, width, kind, lines);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = joined.find(L'\r', start);
    wrapper.Wrap(std::wstring_view(joined).substr(
        start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  const fw::Size size = BlockSize(sdc, lines);
  const std::int64_t height = static_cast<std::int64_t>(rect.top) - rect.bottom;
  // Only kWrapKeepWords goes on to the second layout, and only when the wrapped block is higher
  // than the rectangle.
  if (kind == SDC::kWrapBreakWords || height >= size.cy) return size;
  RelayIntoHeight(sdc, trimmed, joined, height, lines);
  return BlockSize(sdc, lines);
}

// The cell of the selected font; heights 0 fall back to the extent of "Xj".
struct CellMetrics {
  std::int32_t height = 0;
  std::int32_t ascent = 0;
  std::int32_t descent = 0;
};

// False without a device or metrics. The drawing methods rely on this as their check for a null
// device before they use it.
bool ReadCellMetrics(const SDC& sdc, CellMetrics& out) {
  fw::TextMetrics metrics;
  if (sdc.Dc() == nullptr || !sdc.Dc()->GetTextMetrics(metrics)) return false;
  out = {metrics.height, metrics.ascent, metrics.descent};
  if (out.height == 0) {
    fw::Size size;
    out.height = sdc.Dc()->GetTextExtent(L"Xj", size) ? size.cy : 1;
    if (out.ascent == 0) {
      // A quarter of the height goes below the baseline: a height of 20 gives descent 5 and ascent
      // 15.
      out.descent = out.height / 4;
      out.ascent = out.height - out.descent;
    }
  }
  return true;
}

unsigned HorizontalAlignFlags(std::uint8_t align) {
  if (align == 2) return fw::kTaRight;
  if (align == 1) return fw::kTaCenter;
  return fw::kTaLeft;
}

// Brought into 0 ... a full turn by at most three steps (else 0); within half a degree of
// either end it is 0.
double NormalizeTextAngle(double angle) {
  for (int step = 0; step < 3 && (angle < 0.0 || angle > kFullTurn); ++step) {
    angle += angle < 0.0 ? kFullTurn : -kFullTurn;
  }
  // Written as a negation so that NaN, which fails both comparisons, also gives 0. An angle still
  // out of range after three steps ends here too: 2.5 turns come down to half a turn, 5 turns
  // become 0.
  if (!(angle >= 0.0 && angle <= kFullTurn)) return 0.0;
  if (angle < kAngleTolerance || kFullTurn - angle < kAngleTolerance) return 0.0;
  return angle;
}

// Sets the device's text colour, background colour and mode for one output and puts back what
// it changed.
class TextColourScope {
 public:
  // Works on the device directly, so the context's own colour fields stay unchanged. Each optional
  // is filled only when its value was changed, which tells the destructor what to put back.
  // Without a background colour the mode is transparent.
  TextColourScope(fw::DeviceContext& dc, fw::ColorRef text, std::optional<fw::ColorRef> opaqueOn)
      : dc_(dc) {
    if (text != dc.GetTextColor()) previousText_ = dc.SetTextColor(text);
    if (opaqueOn && *opaqueOn != dc.GetBkColor()) previousBk_ = dc.SetBkColor(*opaqueOn);
    const int mode = opaqueOn ? fw::kOpaque : fw::kTransparent;
    if (mode != dc.GetBkMode()) previousMode_ = dc.SetBkMode(mode);
  }
  ~TextColourScope() {
    if (previousMode_) dc_.SetBkMode(*previousMode_);
    if (previousBk_) dc_.SetBkColor(*previousBk_);
    if (previousText_) dc_.SetTextColor(*previousText_);
  }
  TextColourScope(const TextColourScope&) = delete;
  TextColourScope& operator=(const TextColourScope&) = delete;

 private:
  fw::DeviceContext& dc_;
  std::optional<fw::ColorRef> previousText_;
  std::optional<fw::ColorRef> previousBk_;
  std::optional<int> previousMode_;
};

// Selects the current font turned to an escapement for its lifetime, when it is not already.
class EscapementScope {
 public:
  // Selects through the context, so its current font and line height follow the turned font until
  // the destructor selects the saved one. The context must outlive the scope.
  EscapementScope(SDC& sdc, std::int32_t escapement) : sdc_(sdc) {
    sdc.Qry_CurrentFont(saved_);
    if (saved_.escapement == escapement && saved_.orientation == escapement) return;
    fw::LogFont turned = saved_;
    // GDI expects both angles to be equal in its compatible graphics mode.
    turned.escapement = turned.orientation = escapement;
    turned.clipPrecision = kClipLhAngles;
    sdc.SelectFont(turned);
    changed_ = true;
  }
  ~EscapementScope() {
    if (changed_) sdc_.SelectFont(saved_);
  }
  EscapementScope(const EscapementScope&) = delete;
  EscapementScope& operator=(const EscapementScope&) = delete;

 private:
  SDC& sdc_;
  fw::LogFont saved_{};
  bool changed_ = false;
};

// GDI counts escapement in tenths of a degree anticlockwise; the sign is reversed here and the
// angle is taken in whole degrees, so 90 degrees give -900.
std::int32_t EscapementFor(double angle) {
  return angle == 0.0 ? 0 : -10 * static_cast<std::int32_t>(RadiansToDegrees(angle));
}

// Where the lines go: the reference x, the first baseline and the cell of the font.
struct LinePlacement {
  std::int64_t x = 0;
  std::int64_t firstBaseline = 0;
  CellMetrics cell;
};

// The free height is spread by the vertical alignment. For a rectangle from 1000 to 0 and three
// lines of 200, 400 is free; centred text starts 200 lower, and with an ascent of 160 the first
// baseline is 640. When the block is too high, free is negative and the lines extend beyond the
// rectangle.
LinePlacement PlaceLines(const SDC& sdc, const CellMetrics& cell, std::size_t count,
                         const LRect& rect) {
  const std::int64_t block = static_cast<std::int64_t>(count) * sdc.lineHeight;
  const std::int64_t free = static_cast<std::int64_t>(rect.top) - rect.bottom - block;
  const std::int64_t offset = sdc.textAlignV == 2 ? free : sdc.textAlignV == 1 ? free / 2 : 0;
  LinePlacement place;
  place.cell = cell;
  place.firstBaseline = rect.top - (cell.ascent + offset);
  if (sdc.textAlignH == 2) {
    place.x = rect.right;
  } else if (sdc.textAlignH == 1) {
    place.x = (static_cast<std::int64_t>(rect.left) + rect.right) / 2;
  } else {
    place.x = rect.left;
  }
  return place;
}

// The union of the lines' unturned boxes; each line is drawn at its turned point when draw is set.
struct Box {
  // The limits start reversed so that the first line's box replaces them. Both callers return
  // early on an empty list, so they are never used as they stand.
  std::int64_t left = std::numeric_limits<std::int64_t>::max();
  std::int64_t top = std::numeric_limits<std::int64_t>::min();
  std::int64_t right = std::numeric_limits<std::int64_t>::min();
  std::int64_t bottom = std::numeric_limits<std::int64_t>::max();
};

// Drawing needs a device, which the callers have checked through ReadCellMetrics. Drawing and
// measuring share this loop, so both give the same box.
Box LinesBox(const SDC& sdc, const std::vector<std::wstring>& lines, const LinePlacement& place,
             double angle, const SPoint& centre, bool draw) {
  Box box;
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const std::int64_t baseline =
        place.firstBaseline - static_cast<std::int64_t>(j) * sdc.lineHeight;
    if (draw) {
      SPoint at(Clamp32(place.x), Clamp32(baseline));
      // Only the start point is turned here; the glyphs turn through the font's escapement, which
      // the caller must have selected.
      if (angle != 0.0) at.RotateAbout(angle, centre);
      sdc.Dc()->TextOut(at.x, at.y, lines[j]);
    }
    const std::int64_t w = WidthOr1(sdc, lines[j]);
    // Centred text starts half its width to the left and one unit more: x 100 and width 41 give 79
    // to 120.
    const std::int64_t left = sdc.textAlignH == 2   ? place.x - w
                              : sdc.textAlignH == 1 ? place.x - w / 2 - 1
                                                    : place.x;
    box.left = std::min(box.left, left);
    box.right = std::max(box.right, left + w);
    box.top = std::max(box.top, baseline + place.cell.ascent);
    box.bottom = std::min(box.bottom, baseline - place.cell.descent);
  }
  return box;
}

// The box grows before it is turned, so the margin follows the text's direction. The corners run
// top left, bottom left, bottom right, top right.
Quad CornersOf(const Box& box, std::int64_t grow, double angle, const SPoint& centre) {
  const std::int32_t left = Clamp32(box.left - grow);
  const std::int32_t top = Clamp32(box.top + grow);
  const std::int32_t right = Clamp32(box.right + grow);
  const std::int32_t bottom = Clamp32(box.bottom - grow);
  Quad quad{SPoint(left, top), SPoint(left, bottom), SPoint(right, bottom), SPoint(right, top)};
  if (angle != 0.0) RotateQuad(quad, angle, centre);
  return quad;
}

Quad RectCorners(const LRect& rect, double angle) {
  Quad quad;
  InitCornerPointsFromRect(quad, rect);
  if (angle != 0.0) RotateQuad(quad, angle, RectCenter(rect));
  return quad;
}

// Fills the quad of turned lines with the text background colour, without an outline.
void PaintTurnedBackground(SDC& sdc, const std::vector<std::wstring>& lines, const LRect& rect,
                           double angle) {
  Quad under;
  // MeasureTextLines writes the normalised angle back, here into this function's own copy, so the
  // caller's angle is unchanged.
  sdc.MeasureTextLines(under, lines, rect, angle, 0);
  // Settles the context's own pen first, so the polygon does not select it over the null pen.
  SDCExtLogPen ownPen;
  sdc.Qry_CurrentPen(ownPen);
  fw::DeviceContext& dc = *sdc.Dc();
  const auto previousPen = dc.SelectPen(fw::Pen::StockNull());
  fw::LogBrush solid;
  solid.style = fw::kBsSolid;
  solid.color = sdc.textBkColor;
  // Selected on the device only, so the context still regards its former brush as current; the
  // device gets that one back below.
  const auto previousBrush = dc.SelectBrush(sdc.MakeBrush(solid));
  sdc.RiraPolygon(under.data(), static_cast<int>(under.size()));
  dc.SelectPen(previousPen);
  dc.SelectBrush(previousBrush);
}

}  // namespace

// Blank text gives no lines and size 0. The two wrapping kinds use the rectangle; for other kinds
// it is ignored and the text is split only when it contains a carriage return.
fw::Size SDC::LayoutTextLines(std::wstring_view text, std::vector<std::wstring>& lines,
                              const LRect& rect, int kind) {
  lines.clear();
  const std::wstring trimmed = TrimRight(text);
  if (trimmed.empty()) return {0, 0};
  if (kind == kWrapBreakWords || kind == kWrapKeepWords)
    return LayoutWrapped(*this, trimmed, lines, rect, kind);
  if (HasCarriageReturn(trimmed)) {
    lines = SplitAtLineFeeds(trimmed);
    return BlockSize(*this, lines);
  }
  lines.push_back(trimmed);
  return TextExtent(trimmed);
}

// Splits a text into the part that fits and the rest. Trailing spaces and line ends are dropped
// first and appear in neither part; blank text leaves all results empty.
void SDC::FitTextInRect(std::wstring_view text, const LRect& rect, std::wstring& fitting,
                        std::wstring& overflow, std::vector<std::wstring>* lines) {
  fitting.clear();
  overflow.clear();
  if (lines != nullptr) lines->clear();
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == L'\r' || text[end - 1] == L'\n' || text[end - 1] == L' '))
    --end;
  const std::wstring_view t = text.substr(0, end);
  if (t.empty()) return;
  const std::int64_t fitLines =
      (static_cast<std::int64_t>(rect.top) - rect.bottom) / LineStep(*this);
  // Not even one line fits, so the whole text overflows and the list of lines stays empty.
  if (fitLines <= 0) {
    overflow = t;
    return;
  }
  const int maxLines =
      static_cast<int>(std::min<std::int64_t>(fitLines, std::numeric_limits<int>::max()));
  // Tells the wrapper how many characters of a piece fit into a width.
  const auto measure = [this](std::wstring_view piece, int& width) -> int {
    int count = 0;
    if (dc_ == nullptr || !dc_->GetTextExtentEx(piece, width, count, nullptr)) {
      // Without a measurement each character is taken as half a line step wide: a width of 300
      // with a step of 20 gives 30 characters.
      count = static_cast<int>(2 * static_cast<std::int64_t>(width) / LineStep(*this));
    }
    if (count <= 0) return 0;
    const auto c = std::min(static_cast<std::size_t>(count), piece.size());
    // When the cut falls just before white space, that character is counted too, so the line ends
    // after the whole word.
    if (c < piece.size() && !IsWhite(piece[c - 1]))
      return static_cast<int>(IsWhite(piece[c]) ? c + 1 : c);
    return static_cast<int>(c);
  };
  std::vector<std::wstring> wrapped;
  const int width = Clamp32(static_cast<std::int64_t>(rect.right) - rect.left);
  const int consumed = GraphicsUtil::WrapText(t, width, maxLines, measure, wrapped);
  if (consumed > 0 && static_cast<std::size_t>(consumed) < t.size()) {
    fitting = t.substr(0, static_cast<std::size_t>(consumed));
    // White space at the cut is skipped, so the overflow starts with visible text.
    std::size_t rest = static_cast<std::size_t>(consumed);
    while (rest < t.size() && IsWhite(t[rest])) ++rest;
    overflow = t.substr(rest);
  }
  // With nothing left over, the whole trimmed text is the fitting part.
  if (overflow.empty()) fitting = t;
  if (lines != nullptr) {
    const std::size_t keep = std::min(static_cast<std::size_t>(maxLines), wrapped.size());
    lines->assign(wrapped.begin(), wrapped.begin() + static_cast<std::ptrdiff_t>(keep));
  }
}

int SDC::TextOutString(std::int32_t x, std::int32_t y, std::wstring_view text) {
  if (dc_ == nullptr) return 0;
  return dc_->TextOut(x, y, text) ? 1 : 0;
}

// Returns the text in the form in which it was drawn, or unchanged without a device. The
// background is filled only when a text background colour is set.
std::wstring SDC::RiraTextEndEllipsis(const LRect& rect, std::wstring_view text) {
  std::wstring drawn(text);
  if (dc_ == nullptr) return drawn;
  std::optional<fw::ColorRef> opaqueOn;
  if (textBkColor != fw::kNoColor) opaqueOn = DimColor(textBkColor);
  const TextColourScope colours(*dc_, Qry_TextColor(), opaqueOn);
  (void)dc_->DrawTextEndEllipsis(fw::Rect{rect.left, rect.top, rect.right, rect.bottom}, text,
                                 drawn);
  return drawn;
}

int SDC::TextOutAligned(std::int32_t x, std::int32_t y, std::wstring_view text) {
  if (dc_ == nullptr) return 0;
  std::optional<fw::ColorRef> opaqueOn;
  if (textBkColor != fw::kNoColor) opaqueOn = DimColor(textBkColor);
  const TextColourScope colours(*dc_, Qry_TextColor(), opaqueOn);
  const unsigned horizontal = HorizontalAlignFlags(textAlignH) | rtlFlags;
  int result = 0;
  // For middle alignment the baseline is worked out from the cell. With y 500, ascent 160 and
  // descent 40 it is 500 + 40 - 100 = 440, so the cell spans 600 to 400 around y.
  if (textAlignV == 1) {
    CellMetrics cell;
    if (!ReadCellMetrics(*this, cell)) return 0;
    dc_->SetTextAlign(fw::kTaBaseline | horizontal);
    const std::int64_t baseline =
        static_cast<std::int64_t>(y) + cell.descent - (cell.ascent + cell.descent) / 2;
    result = dc_->TextOut(x, Clamp32(baseline), text) ? 1 : 0;
  } else {
    dc_->SetTextAlign((textAlignV == 2 ? fw::kTaBottom : fw::kTaTop) | horizontal);
    result = TextOutString(x, y, text);
  }
  // The device goes back to left alignment, not to whatever it had before the call.
  dc_->SetTextAlign(fw::kTaLeft);
  return result;
}

// Draws the lines and returns the corners of the area they cover. With no lines, or without font
// metrics, nothing is drawn and the quad is that of the rectangle.
void SDC::RiraTextLines(Quad& quad, const std::vector<std::wstring>& lines, const LRect& rect,
                        double angle) {
  if (lines.empty()) {
    InitCornerPointsFromRect(quad, rect);
    return;
  }
  const double turn = NormalizeTextAngle(angle);
  CellMetrics cell;
  if (!ReadCellMetrics(*this, cell)) {
    quad = RectCorners(rect, turn);
    return;
  }
  // Painted before the text, which would otherwise be covered. Turned lines are then drawn
  // transparently, as the opaque background below is used only for an unturned text.
  if (angle != 0.0 && textBkColor != fw::kNoColor) PaintTurnedBackground(*this, lines, rect, angle);
  LinePlacement place = PlaceLines(*this, cell, lines.size(), rect);
  // Right-aligned text in right-to-left reading is moved left by a quarter of the cell height.
  if ((rtlFlags & fw::kTaRtlReading) != 0 && textAlignH == 2) place.x -= cell.height / 4;
  std::optional<fw::ColorRef> opaqueOn;
  if (textBkColor != fw::kNoColor && turn == 0.0) opaqueOn = DimColor(textBkColor);
  const TextColourScope colours(*dc_, Qry_TextColor(), opaqueOn);
  dc_->SetTextAlign(rtlFlags | fw::kTaBaseline | HorizontalAlignFlags(textAlignH));
  std::int32_t escapement = EscapementFor(turn);
  // Reverses only the turning of the glyphs; the start points of the lines still follow turn.
  if (negatedEscapement != 0) escapement = -escapement;
  const SPoint centre = RectCenter(rect);
  Box box;
  {
    const EscapementScope font(*this, escapement);
    box = LinesBox(*this, lines, place, turn, centre, true);
  }
  dc_->SetTextAlign(fw::kTaLeft);
  // Two pixels of margin in logical units, each rounded up first: a luPerPixel of 2.3 gives 2 * 3
  // = 6.
  const auto grow = static_cast<std::int64_t>(2 * std::ceil(luPerPixel));
  quad = CornersOf(box, grow, turn, centre);
}

// Places the lines as RiraTextLines does, without its right-to-left shift, and draws nothing. The
// angle is normalised for the caller as well, except when there are no lines.
void SDC::MeasureTextLines(Quad& quad, const std::vector<std::wstring>& lines, const LRect& rect,
                           double& angle, int marginPixels) {
  if (lines.empty()) {
    InitCornerPointsFromRect(quad, rect);
    return;
  }
  angle = NormalizeTextAngle(angle);
  CellMetrics cell;
  if (!ReadCellMetrics(*this, cell)) {
    quad = RectCorners(rect, angle);
    return;
  }
  const LinePlacement place = PlaceLines(*this, cell, lines.size(), rect);
  const SPoint centre = RectCenter(rect);
  Box box;
  {
    const EscapementScope font(*this, EscapementFor(angle));
    box = LinesBox(*this, lines, place, angle, centre, false);
  }
  // The product is rounded up: 3 pixels at a luPerPixel of 2.5 give 8 units.
  const auto grow = marginPixels == 0
                        ? std::int64_t{0}
                        : static_cast<std::int64_t>(std::ceil(marginPixels * luPerPixel));
  quad = CornersOf(box, grow, angle, centre);
}

// Makes a font outside the cache and without selecting it. The caller's description keeps the
// changed character set even on failure, while object is replaced only on success.
bool SDC::CreateFontObject(std::shared_ptr<const fw::Font>& object, fw::LogFont& font) {
  if (font.charSet == kAnsiCharSet) font.charSet = kDefaultCharSet;
  auto made = fw::Font::Create(font);
  if (!made) return false;
  object = std::move(made);
  return true;
}
