// Fitting, wrapping and cutting a band's text, and drawing it.
#include "vexslide/framer/BandText.h"

#include <cmath>
#include <cwchar>

#include "fw/draw/Font.h"

namespace vex {
namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";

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

// Byte offset after the first count characters of UTF-8 text.
std::size_t CharacterEnd(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++at) {
    const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
    if (starts && seen++ == count) break;
  }
  return at;
}

std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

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
  std::wcsncpy(description.faceName, L"Liberation Sans", fw::LogFont::kFaceNameSize - 1);
  engine.Use(fw::Font::Create(description), 1.0, 96, false);
}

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
  // The most characters that still fit with the ellipsis behind them.
  std::size_t low = 0;
  std::size_t high = CharacterCount(line);
  const auto with = [&](std::size_t count) {
    std::string head = line.substr(0, CharacterEnd(line, count));
    while (!head.empty() && head.back() == ' ') head.pop_back();
    return head + kEllipsis;
  };
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (engine.Layout(with(middle)).width <= width) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  const std::string cut = with(low);
  return engine.Layout(cut).width <= width ? cut : std::string();
}

bool BandText::Fit(fw::TextEngine& engine, std::string_view text, double width, double height,
                   int lineMax, bool ellipsis) {
  words_ = SplitWords(text);
  lines_.clear();
  cell_ = 0;
  if (words_.empty()) return true;
  for (int count = 1; count <= lineMax; ++count) {
    const int cell = static_cast<int>(std::floor(height / count));
    if (cell < 1) break;
    UseCell(engine, cell);
    std::vector<std::string> lines = Wrap(engine, width);
    bool fits = lines.size() <= static_cast<std::size_t>(count);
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
    // The last line takes all the words left.
    std::size_t used = 0;
    for (int i = 0; i + 1 < lineMax; ++i) used += SplitWords(lines[i]).size();
    lines.resize(lineMax);
    lines.back() = Join(words_, used);
  }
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
  double top = y + Offset(band.vertical, height - block);
  for (const std::string& line : lines_) {
    const fw::TextEngine::Extent extent = engine.Layout(line);
    const double left = x + Offset(band.horizontal, width - extent.width);
    cairo_move_to(cr, std::round(left), std::round(top + (cell_ - extent.height) / 2));
    engine.Show(cr);
    top += cell_;
  }
}

}  // namespace vex
