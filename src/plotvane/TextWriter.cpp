// The text node's layouts: measuring on an off-screen surface mapped onto the text rectangle,
// line breaking, the three fitting modes, the line writer and the label rectangle.
#include "plotvane/TextWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "foundation/FreeSub.h"
#include "foundation/TextRoutines.h"
#include "fw/core/LogFont.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "model/dc/Offscreen.h"
#include "model/style/StyleText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SvgWriters.h"

namespace plotvane {

namespace {

constexpr int kSurfaceSide = 500;
constexpr wchar_t kNoBreakSpace = L'\u00A0';
// The face every layout measures in, and the one the SVG's root group names.
constexpr const wchar_t* kLayoutFace = L"Arial";
constexpr int kShrinkLayouts = 6;
// The device size every measured font is scaled to.
constexpr int kMeasuringEm = 1000;
constexpr std::int64_t kMaxExtent = 0x7FFFFFF;

// Width and height of a y-up rectangle.
std::int32_t WidthOf(const LRect& rect) { return rect.right - rect.left; }
std::int32_t HeightOf(const LRect& rect) { return rect.top - rect.bottom; }

// The style's font when it sets one, else the default record; in the layout face.
fw::LogFont LayoutFont(const ksText& style) {
  fw::LogFont font =
      (style.IncludeBits & ksText::kIncludeFont) != 0 ? style.Font : DefaultTextFont();
  SetLogFontFaceName(font, kLayoutFace);
  return font;
}

// The isotropic mapping of a rectangle (model units, y up) onto the bitmap, restored on every
// way out: window origin at the rectangle's centre, viewport origin at the bitmap's centre, y
// flipped. Both axes always get exactly the same scale (one device unit per model unit here,
// then per font; see MeasuringSurface::SetFont): with whole-number extents a bitmap-sized
// viewport gives the axes slightly different scales (the font's height is taken from one,
// widths from the other), which would make measured widths a few percent off the advances.
class MappingScope {
 public:
  MappingScope(fw::DeviceContext& dc, const LRect& rect, int pixelsX, int pixelsY)
      : dc_(dc),
        mode_(dc.GetMapMode()),
        windowExt_(dc.GetWindowExt()),
        viewportExt_(dc.GetViewportExt()),
        windowOrg_(dc.GetWindowOrg()),
        viewportOrg_(dc.GetViewportOrg()) {
    dc.SetMapMode(fw::kMmIsotropic);
    // A degenerate rectangle still gets a mapping (one unit wide or high).
    const int width = std::max(1, WidthOf(rect));
    const int height = std::max(1, HeightOf(rect));
    dc.SetWindowExt(width, height);
    dc.SetViewportExt(width, -height);
    dc.SetViewportOrg(pixelsX / 2, pixelsY / 2);
    dc.SetWindowOrg(rect.left + WidthOf(rect) / 2, rect.bottom + HeightOf(rect) / 2);
  }
  ~MappingScope() {
    dc_.SetWindowOrg(windowOrg_.x, windowOrg_.y);
    dc_.SetViewportOrg(viewportOrg_.x, viewportOrg_.y);
    dc_.SetWindowExt(windowExt_.cx, windowExt_.cy);
    dc_.SetViewportExt(viewportExt_.cx, viewportExt_.cy);
    dc_.SetMapMode(mode_);
  }
  MappingScope(const MappingScope&) = delete;
  MappingScope& operator=(const MappingScope&) = delete;

 private:
  fw::DeviceContext& dc_;
  int mode_;
  fw::Size windowExt_;
  fw::Size viewportExt_;
  fw::Point windowOrg_;
  fw::Point viewportOrg_;
};

// A surface for one text block: a memory context mapped as a bitmap sized for the rectangle
// would be. Only text is measured on it, so its bitmap is one pixel, and one context per thread
// serves every block in turn (a block measured while another holds it gets its own).
class MeasuringSurface {
 public:
  MeasuringSurface(const LRect& rect, int pixelsX, int pixelsY) {
    static thread_local kOffscreen shared;
    static thread_local bool sharedInUse = false;
    if (!sharedInUse) {
      offscreen_ = &shared;
      inUse_ = &sharedInUse;
      sharedInUse = true;
    } else {
      own_ = std::make_unique<kOffscreen>();
      offscreen_ = own_.get();
    }
    if (offscreen_->GetMemoryDC() == nullptr) {
      if (!offscreen_->Create(1, 1)) return;
      offscreen_->GetMemoryDC()->SetExactTextPositions(true);
    }
    scope_.emplace(*offscreen_->GetMemoryDC(), rect, pixelsX, pixelsY);
  }
  explicit MeasuringSurface(const LRect& rect)
      : MeasuringSurface(rect, PixelsX(rect), PixelsY(rect)) {}
  ~MeasuringSurface() {
    scope_.reset();
    if (inUse_ != nullptr) *inUse_ = false;
  }
  MeasuringSurface(const MeasuringSurface&) = delete;
  MeasuringSurface& operator=(const MeasuringSurface&) = delete;

  [[nodiscard]] bool Ok() const { return scope_.has_value(); }
  kOffscreen& Offscreen() { return *offscreen_; }
  // Sets the font on the surface. The mapping is scaled so that every font height comes out at
  // the same device size: extents stay in model units, and the font engine keeps one face at
  // one size for all blocks instead of looking a new size up for each.
  void SetFont(fw::LogFont& font) {
    if (Ok()) {
      fw::DeviceContext& dc = *offscreen_->GetMemoryDC();
      const auto height = static_cast<int>(
          std::clamp<std::int64_t>(std::abs(std::int64_t{font.height}), 1, kMaxExtent));
      dc.SetWindowExt(height, height);
      dc.SetViewportExt(kMeasuringEm, -kMeasuringEm);
    }
    offscreen_->SetFont(font);
  }

 private:
  static int PixelsX(const LRect& rect) {
    int x = 0, y = 0;
    SurfaceSizeFor(WidthOf(rect), HeightOf(rect), x, y);
    return x;
  }
  static int PixelsY(const LRect& rect) {
    int x = 0, y = 0;
    SurfaceSizeFor(WidthOf(rect), HeightOf(rect), x, y);
    return y;
  }

  std::unique_ptr<kOffscreen> own_;
  kOffscreen* offscreen_ = nullptr;
  bool* inUse_ = nullptr;
  std::optional<MappingScope> scope_;  // goes before the surface
};

fw::Size Measure(kOffscreen& surface, std::wstring_view text) {
  fw::Size size{};
  fw::DeviceContext* dc = surface.GetMemoryDC();
  if (dc == nullptr || !dc->GetTextExtent(text, size)) return {};
  return size;
}

std::int32_t WidthOfText(kOffscreen& surface, std::wstring_view text) {
  return Measure(surface, text).cx;
}

// The rectangle moved so that its centre is its centre turned by -angle about the origin.
LRect TurnedLayoutRect(const LRect& rect, double angle) {
  if (angle == 0) return rect;
  const double cx = (static_cast<double>(rect.left) + rect.right) / 2;
  const double cy = (static_cast<double>(rect.top) + rect.bottom) / 2;
  const double c = std::cos(-angle);
  const double s = std::sin(-angle);
  const double dx = cx * c - cy * s - cx;
  const double dy = cx * s + cy * c - cy;
  return {RoundToInt(rect.left + dx), RoundToInt(rect.top + dy), RoundToInt(rect.right + dx),
          RoundToInt(rect.bottom + dy)};
}

std::size_t CountOf(std::wstring_view text, wchar_t character) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), character));
}

std::wstring WithoutLineFeeds(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (c != L'\n') out.push_back(c);
  }
  return out;
}

// Pieces between the separators; a separator at the very end adds no piece.
std::vector<std::wstring> CutAt(std::wstring_view text, wchar_t separator) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(separator, start);
    if (end == std::wstring_view::npos) {
      pieces.emplace_back(text.substr(start));
      break;
    }
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// Cut at line feeds, empty pieces dropped, each piece trimmed at the right.
std::vector<std::wstring> LinesOfLineFeeds(std::wstring_view text) {
  std::vector<std::wstring> lines;
  for (const std::wstring& piece : CutAt(text, L'\n')) {
    if (!piece.empty()) lines.push_back(fw::TrimRight(piece));
  }
  return lines;
}

std::size_t SkipSpaces(const std::wstring& text, std::size_t at) {
  while (at < text.size() && text[at] == L' ') ++at;
  return at;
}

// Widths of pieces of one text, from a single layout of the whole text: the pen position after
// each character, so a piece costs no layout of its own. A piece starting after a space keeps
// the kerning of that space with its first letter.
class PieceWidths {
 public:
  PieceWidths(kOffscreen& surface, const std::wstring& text) {
    fw::DeviceContext* dc = surface.GetMemoryDC();
    int fit = 0;
    if (dc == nullptr || !dc->GetTextExtentEx(text, 0, fit, &carets_)) carets_.clear();
    carets_.resize(text.size(), carets_.empty() ? 0 : carets_.back());
  }
  // The width of the characters [start, end).
  [[nodiscard]] std::int32_t Of(std::size_t start, std::size_t end) const {
    if (end <= start) return 0;
    return carets_[end - 1] - (start > 0 ? carets_[start - 1] : 0);
  }

 private:
  std::vector<int> carets_;
};

// Greedy word wrap of one paragraph (given with one space appended) to the width; a word wider
// than it stands alone. Each line's width comes from the paragraph's pen positions.
void WrapParagraph(const std::wstring& text, const PieceWidths& widths, std::int32_t width,
                   std::vector<std::wstring>& lines, std::vector<std::int32_t>& lineWidths) {
  const std::size_t before = lines.size();
  std::size_t lineStart = 0;
  std::optional<std::size_t> candidate;  // end of the longest start of the line that fits
  std::size_t at = 1;
  while (at < text.size()) {
    if (text[at] != L' ') {
      ++at;
      continue;
    }
    if (widths.Of(lineStart, at) <= width) {
      candidate = at;
      at = SkipSpaces(text, at);
      continue;
    }
    const std::size_t end = candidate ? *candidate : at;
    lines.emplace_back(text, lineStart, end - lineStart);
    lineWidths.push_back(widths.Of(lineStart, end));
    lineStart = SkipSpaces(text, end);
    candidate.reset();
    at = lineStart + 1;
  }
  if (candidate) {
    lines.emplace_back(text, lineStart, *candidate - lineStart);
    lineWidths.push_back(widths.Of(lineStart, *candidate));
  }
  if (lines.size() == before) {
    lines.emplace_back();
    lineWidths.push_back(0);
  }
}

// Lines of about equal width (the text given with one space appended): a break wherever the
// line reached fullWidth / count.
void BalanceLines(const std::wstring& text, const PieceWidths& widths, std::int32_t fullWidth,
                  std::int32_t count, std::vector<std::wstring>& lines,
                  std::vector<std::int32_t>& lineWidths) {
  const std::int32_t target = fullWidth / count;
  const std::size_t length = text.size() - 1;
  std::size_t lineStart = 0;
  std::size_t at = 1;
  while (at < text.size()) {
    if (text[at] != L' ') {
      ++at;
      continue;
    }
    if (widths.Of(lineStart, at) >= target) {
      lines.emplace_back(text, lineStart, at - lineStart);
      lineWidths.push_back(widths.Of(lineStart, at));
      lineStart = SkipSpaces(text, at);
      at = lineStart + 1;
    } else {
      ++at;
    }
  }
  if (lineStart < length) {
    lines.emplace_back(text, lineStart, length - lineStart);
    lineWidths.push_back(widths.Of(lineStart, length));
  }
}

ksTextWriter::BlockSize BlockOfWidths(const std::vector<std::int32_t>& lineWidths,
                                      std::int32_t lineHeight) {
  ksTextWriter::BlockSize block;
  for (const std::int32_t width : lineWidths) block.width = std::max(block.width, width);
  block.height = static_cast<std::int32_t>(lineWidths.size()) * lineHeight;
  return block;
}

// Measures each line into lineWidths.
ksTextWriter::BlockSize BlockOfLines(kOffscreen& surface, const std::vector<std::wstring>& lines,
                                     std::int32_t lineHeight,
                                     std::vector<std::int32_t>& lineWidths) {
  lineWidths.clear();
  for (const std::wstring& line : lines) lineWidths.push_back(WidthOfText(surface, line));
  return BlockOfWidths(lineWidths, lineHeight);
}

ksTextWriter::BlockSize OneLine(const std::wstring& text, const fw::Size& extent,
                                std::vector<std::wstring>& lines,
                                std::vector<std::int32_t>& lineWidths) {
  lines.push_back(text);
  lineWidths.assign(1, extent.cx);
  return {extent.cx, extent.cy};
}

}  // namespace

void SurfaceSizeFor(std::int32_t width, std::int32_t height, int& pixelsX, int& pixelsY) {
  pixelsX = kSurfaceSide;
  pixelsY = kSurfaceSide;
  if (width <= 0 || height <= 0) return;
  if (width > height) {
    pixelsY = RoundToInt(static_cast<double>(height) * kSurfaceSide / width);
  } else {
    pixelsX = RoundToInt(static_cast<double>(width) * kSurfaceSide / height);
  }
  if (pixelsX <= 0) pixelsX = kSurfaceSide;
  if (pixelsY <= 0) pixelsY = kSurfaceSide;
}

void LabelSurfaceSizeFor(std::size_t characters, int& pixelsX, int& pixelsY) {
  const double length = static_cast<double>(characters);
  if (characters <= 2) {
    pixelsX = RoundToInt(250 * length);
    pixelsY = kSurfaceSide;
  } else {
    pixelsX = kSurfaceSide;
    pixelsY = RoundToInt(1000 / length);
  }
  if (pixelsX <= 0) pixelsX = kSurfaceSide;
  if (pixelsY <= 0) pixelsY = kSurfaceSide;
}

void ApplyTextMargins(LRect& rect, std::int16_t margin, std::int32_t textHeight) {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  if (margin > 0) {
    dx = textHeight * 20 / 100;
    dy = textHeight * 15 / 100;
  } else if (margin < 0) {
    dx = dy = std::abs(static_cast<std::int32_t>(margin)) * textHeight / 100;
  }
  rect.left += dx;
  rect.right -= dx;
  rect.top -= dy;
  rect.bottom += dy;
}

ksTextWriter::BlockSize ksTextWriter::BreakLines(kOffscreen& surface, std::wstring_view text,
                                                 const LRect& rect, std::int32_t lineHeight,
                                                 int mode, std::vector<std::wstring>& lines) {
  std::vector<std::int32_t> lineWidths;
  return BreakLines(surface, text, rect, lineHeight, mode, lines, lineWidths);
}

ksTextWriter::BlockSize ksTextWriter::BreakLines(kOffscreen& surface, std::wstring_view text,
                                                 const LRect& rect, std::int32_t lineHeight,
                                                 int mode, std::vector<std::wstring>& lines,
                                                 std::vector<std::int32_t>& lineWidths) {
  lines.clear();
  lineWidths.clear();
  const std::wstring trimmed = fw::TrimRight(text);
  if (trimmed.empty()) return {};
  const bool hasReturns = trimmed.find(L'\r') != std::wstring::npos;
  const std::int32_t width = WidthOf(rect);
  const std::int32_t height = HeightOf(rect);

  if (mode != kWrapWithFallback) {
    if (!hasReturns) return OneLine(trimmed, Measure(surface, trimmed), lines, lineWidths);
    lines = LinesOfLineFeeds(trimmed);
    return BlockOfLines(surface, lines, lineHeight, lineWidths);
  }

  // Without returns the text is one paragraph: one layout of it gives every piece's width.
  const std::wstring flat = hasReturns ? std::wstring() : WithoutLineFeeds(trimmed) + L' ';
  std::optional<PieceWidths> pieces;
  if (!hasReturns) pieces.emplace(surface, flat);
  if (!hasReturns) {
    // The whole text's own extent decides; it is measured only when it may fit.
    const bool mayFit = flat.size() != trimmed.size() + 1 || pieces->Of(0, trimmed.size()) <= width;
    if (mayFit) {
      const fw::Size extent = Measure(surface, trimmed);
      if (extent.cx <= width) return OneLine(trimmed, extent, lines, lineWidths);
    }
    WrapParagraph(flat, *pieces, width, lines, lineWidths);
  } else {
    for (const std::wstring& paragraph : CutAt(WithoutLineFeeds(trimmed), L'\r')) {
      const std::wstring spaced = paragraph + L' ';
      WrapParagraph(spaced, PieceWidths(surface, spaced), width, lines, lineWidths);
    }
  }
  BlockSize block = BlockOfWidths(lineWidths, lineHeight);
  if (block.height <= height) return block;

  // Too tall: rebuild.
  lines.clear();
  lineWidths.clear();
  if (hasReturns) {
    lines = LinesOfLineFeeds(trimmed);
    return BlockOfLines(surface, lines, lineHeight, lineWidths);
  }
  const std::int32_t count = lineHeight > 0 ? std::max(1, std::abs(height / lineHeight)) : 1;
  // Line feeds stay out of the balanced lines, as out of the wrapped ones.
  const std::int32_t fullWidth = pieces->Of(0, flat.size() - 1);
  BalanceLines(flat, *pieces, fullWidth, count, lines, lineWidths);
  return BlockOfWidths(lineWidths, lineHeight);
}

void ksTextWriter::WriteSvgLines(const ksText& style, SvgWriteContext& context, kOffscreen& surface,
                                 std::int32_t lineHeight, const LRect& rect, std::int32_t fontSize,
                                 const fw::LogFont& font, const std::vector<std::wstring>& lines,
                                 LRect& bounds, std::wstring_view anchor) {
  const int horizontal =
      (style.IncludeBits & ksText::kIncludeAlignHorz) != 0 ? style.AlignHorz : ksText::kAlignCentre;
  const int vertical =
      (style.IncludeBits & ksText::kIncludeAlignVert) != 0 ? style.AlignVert : ksText::kAlignMiddle;
  std::int32_t x = (rect.left + rect.right) / 2;
  if (horizontal == ksText::kAlignLeft) x = rect.left;
  if (horizontal == ksText::kAlignRight) x = rect.right;

  const auto count = static_cast<std::int32_t>(lines.size());
  const std::int32_t textHeight = count == 1 ? fontSize : lineHeight * count;
  std::int32_t top = rect.top + (rect.bottom + textHeight - rect.top) / 2;
  if (vertical == ksText::kAlignTop) top = rect.top;
  if (vertical == ksText::kAlignBottom) top = rect.top + (rect.bottom + textHeight - rect.top);
  std::int32_t baseline = top - RoundToInt(0.85 * fontSize);

  fw::XmlDocument& markup = context.Markup();
  markup.SetAttrib(L"font-size", fontSize);
  markup.IntoElem();
  markup.ResetMainPos();
  const std::int32_t widen = fontSize * 15 / 100;
  for (const std::wstring& original : lines) {
    std::wstring line = original.empty() ? std::wstring(1, kNoBreakSpace) : original;
    std::replace(line.begin(), line.end(), L' ', kNoBreakSpace);
    const std::int32_t width = WidthOfText(surface, line);
    const std::int32_t half = width / 2;
    LRect box{x - half, top, x + half, top - lineHeight};
    if (horizontal == ksText::kAlignLeft) box = {x, top, x + 2 * half, top - lineHeight};
    if (horizontal == ksText::kAlignRight) box = {x - 2 * half, top, x, top - lineHeight};
    box.left -= widen;
    box.right += widen;
    GrowExtents(bounds, box);

    markup.AddElem(L"text", line);
    markup.SetAttrib(L"text-anchor", anchor);
    markup.SetAttrib(L"x", FormatGeometryAttribute(L"text", L"x", x));
    markup.SetAttrib(L"y", FormatGeometryAttribute(L"text", L"y", -baseline));
    if (width > 0) markup.SetAttrib(L"textLength", width);
    baseline -= lineHeight;
    top -= lineHeight;
  }
  markup.OutOfElem();
  if (font.weight == 700) markup.SetAttrib(L"font-weight", L"bold");
  if (font.italic != 0) markup.SetAttrib(L"font-style", L"italic");
  markup.SetAttrib(L"fill-opacity", L"1");
}

void ksTextWriter::WriteSvgText(const ksText& style, SvgWriteContext& context, const LRect& rect,
                                double angle, bool noWrap, LRect& bounds,
                                std::wstring_view anchor) {
  const std::wstring text = fw::TrimRight(style.TheText);
  if (text.empty()) return;
  fw::LogFont font = LayoutFont(style);
  const LRect layout = TurnedLayoutRect(rect, angle);
  LRect mapped = layout;
  if (font.height > 0 && font.height > HeightOf(mapped)) {
    const std::int32_t grow = font.height - HeightOf(mapped);
    mapped.top += grow - grow / 2;
    mapped.bottom -= grow / 2;
  }
  MeasuringSurface surface(mapped);
  if (!surface.Ok()) return;
  kOffscreen& offscreen = surface.Offscreen();
  surface.SetFont(font);
  LRect inset = layout;
  ApplyTextMargins(inset, style.MarginPts, Measure(offscreen, L"Ay").cy);
  std::vector<std::wstring> lines;
  BreakLines(offscreen, text, inset, offscreen.LineHeight(), noWrap ? kNoWrap : kWrapWithFallback,
             lines);
  WriteSvgLines(style, context, offscreen, offscreen.LineHeight(), inset,
                std::abs(style.Font.height), style.Font, lines, bounds, anchor);
}

void ksTextWriter::WriteSvgTextShrink(const ksText& style, SvgWriteContext& context,
                                      const LRect& rect, double angle, bool keepStyleHeight,
                                      LRect& bounds, std::wstring_view anchor) {
  const LRect layout = TurnedLayoutRect(rect, angle);
  const std::int32_t width = WidthOf(layout);
  const std::int32_t height = HeightOf(layout);
  if (fw::TrimRight(style.TheText).empty() || width <= 0 || height <= 0) return;
  const auto blocks = static_cast<std::int32_t>(1 + CountOf(style.TheText, L'\r'));
  fw::LogFont font = LayoutFont(style);
  std::int32_t fontHeight = keepStyleHeight ? font.height : std::abs(height / blocks);

  MeasuringSurface surface(layout);
  if (!surface.Ok()) return;
  kOffscreen& offscreen = surface.Offscreen();
  font.height = fontHeight;
  surface.SetFont(font);
  std::vector<std::wstring> lines;
  std::vector<std::int32_t> lineWidths;
  for (int layoutNumber = 1;; ++layoutNumber) {
    const BlockSize block = BreakLines(offscreen, style.TheText, layout, offscreen.LineHeight(),
                                       kWrapWithFallback, lines, lineWidths);
    const bool tooWide = block.width > width;
    const bool tooTall = block.height > height;
    if ((!tooWide && !tooTall) || layoutNumber == kShrinkLayouts) break;

    double wrapFactor = 1;
    bool wrapped = false;
    if (block.height > 0) {
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(L' ') != std::wstring::npos && lineWidths[i] > width) {
          wrapped = true;
          const double count = static_cast<double>(lines.size());
          wrapFactor = std::min(0.9, height / (count + 1) / (block.height / count));
          break;
        }
      }
    }
    const double byWidth = static_cast<double>(width) / block.width;
    const double byHeight = static_cast<double>(height) / block.height;
    double factor = 1;
    if (tooWide && tooTall) {
      factor = std::min(byWidth, byHeight);
      if (wrapped && wrapFactor > factor) factor = wrapFactor;
    } else if (tooWide) {
      factor = wrapped ? std::max(wrapFactor, byWidth) : byWidth;
    } else {
      factor = wrapped ? std::max(wrapFactor, byHeight) : byHeight;
    }
    fontHeight = static_cast<std::int32_t>(std::abs(std::floor(fontHeight * factor * 0.95)));
    font.height = fontHeight;
    surface.SetFont(font);
  }
  WriteSvgLines(style, context, offscreen, offscreen.LineHeight(), layout, std::abs(fontHeight),
                font, lines, bounds, anchor);
}

void ksTextWriter::WriteSvgTextFixedLines(const ksText& style, SvgWriteContext& context,
                                          const LRect& rect, double angle, LRect& bounds,
                                          std::wstring_view anchor) {
  const std::wstring text = fw::TrimRight(style.TheText);
  const LRect layout = TurnedLayoutRect(rect, angle);
  const std::int32_t height = HeightOf(layout);
  if (text.empty() || WidthOf(layout) <= 0 || height <= 0) return;
  const auto count = static_cast<std::int32_t>(1 + CountOf(style.TheText, L'\r'));
  const std::int32_t fontHeight = std::abs(height / count);
  fw::LogFont font = LayoutFont(style);
  font.height = fontHeight;

  MeasuringSurface surface(layout);
  if (!surface.Ok()) return;
  kOffscreen& offscreen = surface.Offscreen();
  surface.SetFont(font);
  // Every piece between returns is a line, empty ones too.
  const std::vector<std::wstring> lines = CutAt(WithoutLineFeeds(text), L'\r');
  WriteSvgLines(style, context, offscreen, offscreen.LineHeight(), layout, fontHeight, font, lines,
                bounds, anchor);
}

LRect ksTextWriter::Qry_LabelRect(const ksText& style, SPoint point, std::int32_t* padding) {
  const LRect none{point.x, point.y, point.x, point.y};
  const std::wstring& text = style.TheText;
  if (text.empty()) return none;
  const std::int32_t fontHeight = std::abs(style.Font.height);
  int pixelsX = 0, pixelsY = 0;
  LabelSurfaceSizeFor(text.size(), pixelsX, pixelsY);
  const auto length = static_cast<std::int32_t>(text.size());
  const LRect box{0, fontHeight, length * fontHeight / 2, 0};
  MeasuringSurface surface(box, pixelsX, pixelsY);
  if (!surface.Ok()) return none;
  kOffscreen& offscreen = surface.Offscreen();
  fw::LogFont font = style.Font;
  SetLogFontFaceName(font, kLayoutFace);
  surface.SetFont(font);
  const fw::Size extent = Measure(offscreen, text);
  std::int32_t width = extent.cx;
  std::int32_t height = extent.cy;
  fw::TextMetrics metrics;
  if (offscreen.GetMemoryDC()->GetTextMetrics(metrics)) {
    const std::int32_t pad = std::abs(metrics.height / 6);
    if (padding != nullptr) *padding = pad;
    width += 2 * pad;
    height += 2 * pad;
  }
  return {point.x - width / 2, point.y + height / 2, point.x + width / 2, point.y - height / 2};
}

}  // namespace plotvane
