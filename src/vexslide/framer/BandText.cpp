// Fitting, wrapping and cutting a band's text, and drawing it.
#include "vexslide/framer/BandText.h"

#include <pango/pango.h>

#include <algorithm>
#include <cmath>

#include "foundation/TextRoutines.h"
#include "fw/draw/Font.h"

namespace vex {
namespace {

// Finds a font size and line breaks for a band's text, then draws the result. Fit splits the text
// into words and tries one line, then two and so on, wrapping and measuring at each font size; if
// none fits and cutting is allowed, it shortens lines at the smallest size. It leaves its result
// in lines_ and cell_, which Show reads, so Fit has to run first. Both pick the font through
// UseCell, because the engine holds one font at a time and may have served another band in
// between.
constexpr const char* kEllipsis = "\xE2\x80\xA6";

// Line breaks count as blanks, so they do not survive as breaks in the band. A text of blanks
// alone gives no words.
std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t begin = text.find_first_not_of(" \t\r\n", at);
    if (begin == std::string_view::npos) break;
    std::size_t end = text.find_first_of(" \t\r\n", begin);
    if (end == std::string_view::npos) end = text.size();
    words.emplace_back(text.substr(begin, end - begin));
    at = end;
  }
  return words;
}

std::string Join(const std::vector<std::string>& words, std::size_t from) {
  std::string line;
  for (std::size_t i = from; i < words.size(); ++i) {
    if (!line.empty()) line += ' ';
    line += words[i];
  }
  return line;
}

// Byte offsets where the text may be cut without splitting a character as shown (a letter with
// its marks, an emoji sequence): Pango's cursor positions, from 0 to the text's end.
std::vector<std::size_t> CursorEnds(const std::string& text) {
  const auto length = static_cast<int>(text.size());
  const glong characters = g_utf8_strlen(text.data(), length);
  // Pango reports positions between characters, both ends included, hence one entry more than
  // there are characters.
  std::vector<PangoLogAttr> attrs(static_cast<std::size_t>(characters) + 1);
  pango_get_log_attrs(text.data(), length, -1, pango_language_get_default(), attrs.data(),
                      static_cast<int>(attrs.size()));
  std::vector<std::size_t> ends{0};
  const char* at = text.data();
  for (std::size_t i = 1; i < attrs.size(); ++i) {
    at = g_utf8_next_char(at);
    const auto end = std::min(static_cast<std::size_t>(at - text.data()), text.size());
    // For an e with a separate two-byte accent followed by x, the ends are 0, 3 and 4; offset 1
    // would tear off the accent.
    if (attrs[i].is_cursor_position && end > ends.back()) ends.push_back(end);
  }
  return ends;
}

// The part of the free room that goes before the content: of 10 pixels 0, 5 or 10.
double Offset(TextAlign align, double room) {
  switch (align) {
    case TextAlign::kStart:
      return 0;
    case TextAlign::kCenter:
      return room / 2;
    default:
      return room;
  }
}

}  // namespace

void BandText::UseCell(fw::TextEngine& engine, int cell) const {
  fw::LogFont description;
  description.height = cell;  // the cell height: ascent and descent
  SetLogFontFaceName(description, L"Liberation Sans");
  engine.Use(fw::Font::Create(description), 1.0, 96, false);
}

// Fills lines greedily. A word wider than width still gets a line of its own, so callers must
// check the widths again.
std::vector<std::string> BandText::Wrap(fw::TextEngine& engine, double width) const {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& word : words_) {
    const std::string longer = line.empty() ? word : line + ' ' + word;
    if (!line.empty() && engine.Layout(longer).width > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string BandText::Cut(fw::TextEngine& engine, const std::string& line, double width) const {
  if (engine.Layout(line).width <= width) return line;
  // The longest head, cut at a cursor position, that still fits with the ellipsis behind it.
  const std::vector<std::size_t> ends = CursorEnds(line);
  std::size_t low = 0;
  std::size_t high = ends.size() - 1;
  const auto with = [&](std::size_t index) {
    // Blanks before the cut are dropped so that the ellipsis follows the word directly.
    std::string head = line.substr(0, ends[index]);
    while (!head.empty() && head.back() == ' ') head.pop_back();
    return head + kEllipsis;
  };
  while (low < high) {
    // Rounding up makes the search end: with low 3 and high 4, rounding down would try 3 again and
    // again.
    const std::size_t middle = (low + high + 1) / 2;
    if (engine.Layout(with(middle)).width <= width) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  const std::string cut = with(low);
  // Index 0, the bare ellipsis, is not measured in the search; if even that is too wide, the line
  // becomes empty.
  return engine.Layout(cut).width <= width ? cut : std::string();
}

bool BandText::Fit(fw::TextEngine& engine, std::string_view text, double width, double height,
                   int lineMax, bool ellipsis) {
  // The old layout is cleared first, so a text without words, or a false result, leaves nothing
  // for Show to draw.
  words_ = SplitWords(text);
  lines_.clear();
  cell_ = 0;
  if (words_.empty()) return true;
  for (int count = 1; count <= lineMax; ++count) {
    // A height of 60 gives cells of 60, 30 and 20 for one, two and three lines, so the first count
    // that fits has the largest font.
    const int cell = static_cast<int>(std::floor(height / count));
    if (cell < 1) break;
    UseCell(engine, cell);
    std::vector<std::string> lines = Wrap(engine, width);
    bool fits = lines.size() <= static_cast<std::size_t>(count);
    // Catches a single word that is too wide, which Wrap lets through.
    for (const std::string& line : lines) fits = fits && engine.Layout(line).width <= width;
    if (fits) {
      lines_ = std::move(lines);
      cell_ = cell;
      return true;
    }
  }
  if (!ellipsis) return false;
  cell_ = static_cast<int>(std::floor(height / lineMax));
  if (cell_ < 1) return true;  // no room for any text: the band stays empty
  UseCell(engine, cell_);
  std::vector<std::string> lines = Wrap(engine, width);
  if (lines.size() > static_cast<std::size_t>(lineMax)) {
    // The last line takes all the words left; Wrap joins a line's words with single blanks.
    std::size_t used = 0;
    for (int i = 0; i + 1 < lineMax; ++i) {
      // A line with two blanks holds three words. The sum is the index of the first word for the
      // last line.
      used += static_cast<std::size_t>(std::ranges::count(lines[i], ' ')) + 1;
    }
    lines.resize(lineMax);
    lines.back() = Join(words_, used);
  }
  // Earlier lines are cut too, since one of them may be a single word wider than the band.
  for (std::string& line : lines) line = Cut(engine, line, width);
  lines_ = std::move(lines);
  return true;
}

void BandText::Show(fw::TextEngine& engine, cairo_t* cr, double x, double y, double width,
                    double height, const BandSettings& band) const {
  if (lines_.empty() || cell_ < 1) return;
  UseCell(engine, cell_);
  cairo_set_source_rgb(cr, band.textColor.r / 255.0, band.textColor.g / 255.0,
                       band.textColor.b / 255.0);
  const double block = static_cast<double>(cell_) * lines_.size();
  // The lines are placed as one block, by the band's vertical setting.
  double top = y + Offset(band.vertical, height - block);
  for (const std::string& line : lines_) {
    const fw::TextEngine::Extent extent = engine.Layout(line);
    const double left = x + Offset(band.horizontal, width - extent.width);
    cairo_move_to(cr, std::round(left), std::round(top + (cell_ - extent.height) / 2));
    // Show takes no text: it draws what Layout measured last, so no other Layout call may come
    // between.
    engine.Show(cr);
    top += cell_;
  }
}

}  // namespace vex
