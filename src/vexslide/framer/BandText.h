// The text of one frame band: the largest font (Liberation Sans) whose lines fill the band's
// height, the words wrapped on up to the band's line limit, cut with an ellipsis when they do
// not fit and may be cut; drawn in the band's colour and orientations.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

#include "fw/draw/TextEngine.h"
#include "vexslide/framer/FrameSettings.h"

namespace vex {

class BandText {
 public:
  // Lays text out in a box of width x height pixels: one line at the full height when it fits,
  // else two lines at half the height and so on up to lineMax lines; past that the last line is
  // cut with an ellipsis when ellipsis is true. False when the text does not fit and may not be
  // cut. A text that fits leaves the engine at the font of its lines.
  [[nodiscard]] bool Fit(fw::TextEngine& engine, std::string_view text, double width, double height,
                         int lineMax, bool ellipsis);
  // Draws the lines laid out by Fit in the box at (x, y).
  void Show(fw::TextEngine& engine, cairo_t* cr, double x, double y, double width, double height,
            const BandSettings& band) const;

  [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }

 private:
  void UseCell(fw::TextEngine& engine, int cell) const;
  [[nodiscard]] std::vector<std::string> Wrap(fw::TextEngine& engine, double width) const;
  [[nodiscard]] std::string Cut(fw::TextEngine& engine, const std::string& line,
                                double width) const;

  std::vector<std::string> words_;
  std::vector<std::string> lines_;
  int cell_ = 0;  // line height in pixels
};

}  // namespace vex
