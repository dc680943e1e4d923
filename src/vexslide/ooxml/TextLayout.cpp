// Text bodies laid out paragraph by paragraph through the Pango line breaker.
#include "vexslide/ooxml/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/Text.h"
#include "fw/draw/LineBreaker.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/TextStyle.h"
#include "vexslide/ooxml/VexError.h"

namespace vex::ooxml {

namespace {

using fw::LineBreaker;

// A paragraph longer than this is laid out in pieces of about this many characters.
constexpr int kLongParagraph = 1000;
constexpr wchar_t kLineSeparator = L'\u2028';
// Indents are read up to this many EMU either way (the format's largest).
constexpr std::int64_t kMaxIndentEmu = 51206400;

LineBreaker& Breaker() {
  static LineBreaker breaker;
  return breaker;
}

LineBreaker::Style StyleOf(const RunFont& font) {
  return {font.face, font.size, font.bold, font.italic};
}

// Space before or after a paragraph: points, or a share of its line's height.
struct Gap {
  double points = 0;
  double share = 0;
  [[nodiscard]] double For(double lineHeight) const { return points + share * lineHeight; }
};

Gap GapOf(pugi::xml_node spacing) {
  Gap gap;
  if (pugi::xml_node points = spacing.child("a:spcPts")) {
    gap.points = static_cast<double>(std::max<std::int64_t>(AttrInt(points, "val", 0), 0)) / 100;
  } else if (pugi::xml_node share = spacing.child("a:spcPct")) {
    gap.share = static_cast<double>(std::max<std::int64_t>(AttrInt(share, "val", 0), 0)) / 1e5;
  }
  return gap;
}

struct Paragraph {
  std::wstring text;  // a:br as U+2028
  std::vector<LineBreaker::Span> spans;
  LineBreaker::Style end;
  double factor = 1;  // line spacing as a multiple of the laid-out height
  double exact = 0;   // line spacing in points; 0 when given as a multiple
  Gap before;
  Gap after;
  double marginLeft = 0;  // points, all lines
  double indent = 0;      // points the first line starts further in; negative: hanging

  // A line's height, spacing before and after the paragraph included where it applies.
  [[nodiscard]] double Height(double laid, bool first, bool last) const {
    double height = exact > 0 ? exact : laid * factor;
    if (first) height += before.For(laid);
    if (last) height += after.For(laid);
    return height;
  }
};

void AddSpan(Paragraph& paragraph, std::size_t start, const LineBreaker::Style& style) {
  const int from = static_cast<int>(start);
  const int to = static_cast<int>(paragraph.text.size());
  if (from == to) return;
  if (!paragraph.spans.empty() && paragraph.spans.back().end == from &&
      paragraph.spans.back().style == style) {
    paragraph.spans.back().end = to;
    return;
  }
  paragraph.spans.push_back({from, to, style});
}

// marL or indent in EMU, as points.
double IndentOf(pugi::xml_attribute attr) {
  if (!attr) return 0;
  return EmuToPoints(std::clamp<std::int64_t>(attr.as_llong(), -kMaxIndentEmu, kMaxIndentEmu));
}

Paragraph Collect(const TextStyle& style, pugi::xml_node node) {
  Paragraph paragraph;
  for (pugi::xml_node part : node.children()) {
    if (part.type() != pugi::node_element) continue;
    const std::string_view name = part.name();
    const std::size_t start = paragraph.text.size();
    if (name == "a:r" || name == "a:fld") {
      paragraph.text += fw::Utf8ToWide(part.child("a:t").text().get());
    } else if (name == "a:br") {
      paragraph.text += kLineSeparator;
    } else {
      continue;
    }
    AddSpan(paragraph, start, StyleOf(style.Font(node, part.child("a:rPr"))));
  }
  paragraph.end = StyleOf(style.Font(node, node.child("a:endParaRPr")));
  if (pugi::xml_node spacing = style.ParagraphProperty(node, "a:lnSpc")) {
    const Gap line = GapOf(spacing);
    paragraph.exact = line.points;
    if (spacing.child("a:spcPct")) paragraph.factor = line.share;
  }
  paragraph.before = GapOf(style.ParagraphProperty(node, "a:spcBef"));
  paragraph.after = GapOf(style.ParagraphProperty(node, "a:spcAft"));
  paragraph.marginLeft = std::max(IndentOf(style.ParagraphAttribute(node, "marL")), 0.0);
  paragraph.indent = IndentOf(style.ParagraphAttribute(node, "indent"));
  return paragraph;
}

struct Broken {
  std::vector<LineBreaker::Line> lines;
  bool complete = true;  // the last line is the paragraph's last
};

// The spans of characters from ... to - 1, counted from `from`.
std::vector<LineBreaker::Span> Slice(const std::vector<LineBreaker::Span>& spans, int from,
                                     int to) {
  std::vector<LineBreaker::Span> slice;
  for (const LineBreaker::Span& span : spans) {
    const int start = std::max(span.start, from);
    const int end = std::min(span.end, to);
    if (start < end) slice.push_back({start - from, end - from, span.style});
  }
  return slice;
}

// The paragraph's lines; with a room, only the leading lines until their height passes it.
// A long paragraph is laid out a piece at a time: Pango fills lines greedily, so every line of
// a piece's layout but its last is a line of the whole paragraph's layout, and the next piece
// starts where that last line starts.
Broken BreakParagraph(const Paragraph& paragraph, double width, std::optional<double> room) {
  LineBreaker& breaker = Breaker();
  // The left margin narrows every line, the indent only the first.
  if (width > 0) width = std::max(width - paragraph.marginLeft, kMinLineWidth);
  const double indent = width > 0 ? paragraph.indent : 0;
  const int size = static_cast<int>(paragraph.text.size());
  if (size <= kLongParagraph) {
    return {breaker.Break(paragraph.text, paragraph.spans, paragraph.end, width, indent), true};
  }
  Broken broken;
  int at = 0;
  int piece = kLongParagraph;
  double top = 0;
  while (true) {
    const int to = std::min(size, at + piece);
    const std::wstring_view text =
        std::wstring_view(paragraph.text)
            .substr(static_cast<std::size_t>(at), static_cast<std::size_t>(to - at));
    std::vector<LineBreaker::Line> lines = breaker.Break(
        text, Slice(paragraph.spans, at, to), paragraph.end, width, at == 0 ? indent : 0);
    const bool end = to == size;
    if (!end) {
      if (lines.size() < 2) {
        piece *= 2;  // a line longer than the piece
        continue;
      }
      lines.pop_back();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const bool last = end && i + 1 == lines.size();
      top += paragraph.Height(lines[i].height, broken.lines.empty(), last);
      broken.lines.push_back({lines[i].start + at, lines[i].end + at, lines[i].height});
      if (room && top > *room) {
        broken.complete = last;
        return broken;
      }
    }
    if (end) return broken;
    at = broken.lines.back().end;
    piece = kLongParagraph;
  }
}

LaidText Lay(const TextHost& host, std::optional<double> limit) {
  if (!Breaker().Ok()) {
    throw VexError(kErrNotAvailable, L"No fonts are available to lay the text out.");
  }
  const TextStyle style(host);
  const double width = host.lineWidth ? host.lineWidth() : 0;
  std::vector<pugi::xml_node> nodes;
  for (pugi::xml_node node : host.Body().children("a:p")) nodes.push_back(node);
  if (nodes.empty()) nodes.emplace_back();  // no body yet: one empty paragraph

  LaidText laid;
  int base = 0;
  for (std::size_t p = 0; p < nodes.size(); ++p) {
    const Paragraph paragraph = Collect(style, nodes[p]);
    const bool lastParagraph = p + 1 == nodes.size();
    const Broken broken = BreakParagraph(
        paragraph, width, limit ? std::optional(*limit - laid.height) : std::nullopt);
    for (std::size_t i = 0; i < broken.lines.size(); ++i) {
      const LineBreaker::Line& line = broken.lines[i];
      const bool lastLine = broken.complete && i + 1 == broken.lines.size();
      LaidLine out;
      out.start = base + line.start;
      // The paragraph's "\r" ends its last line.
      out.end = base + line.end + (lastLine && !lastParagraph ? 1 : 0);
      out.top = laid.height;
      out.height = paragraph.Height(line.height, i == 0, lastLine);
      laid.lines.push_back(out);
      laid.height += out.height;
      if (limit && laid.height > *limit) return laid;
    }
    if (!broken.complete) return laid;
    base += static_cast<int>(paragraph.text.size()) + 1;
  }
  return laid;
}

}  // namespace

LaidText LayOut(const TextHost& host) { return Lay(host, std::nullopt); }

LaidText LayOutUntil(const TextHost& host, double limit) { return Lay(host, limit); }

}  // namespace vex::ooxml
