// Breaks a paragraph of styled text into lines through Pango, in points: the characters' fonts
// given as spans, lines wrapped at a width (by words, a word longer than a line by characters),
// U+2028 ending a line within the paragraph, the first line indented. Each line's height is its
// logical height. Results are kept by text, fonts, width and indent, so the same paragraph costs
// little the second time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class LineBreaker {
 public:
  struct Style {
    std::wstring face;  // as asked for; mapped by FontFaces
    double size = 18;   // points
    bool bold = false;
    bool italic = false;
    bool operator==(const Style&) const = default;
  };
  // Characters start ... end - 1 of the text are in style.
  struct Span {
    int start = 0;
    int end = 0;
    Style style;
  };
  struct Line {
    int start = 0;  // first character
    int end = 0;    // the next line's first character; the text's length for the last
    double height = 0;
  };

  LineBreaker();
  ~LineBreaker();
  LineBreaker(const LineBreaker&) = delete;
  LineBreaker& operator=(const LineBreaker&) = delete;

  // False when Pango has no fonts to lay out with.
  [[nodiscard]] bool Ok() const;

  // The lines of text at width points (0 or less: no wrapping). The first line is indent points
  // narrower than the others (negative: wider), at least a point wide. Characters no span
  // covers, and the empty text, are in `rest`. An empty text, and a text ending in U+2028, end
  // with an empty line; nothing when not Ok().
  [[nodiscard]] std::vector<Line> Break(std::wstring_view text, const std::vector<Span>& spans,
                                        const Style& rest, double width, double indent = 0);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw
