// Text layout of the deck layer over Pango: a text body laid out at its frame's line width with
// the fonts its runs resolve to (the run's own properties, then the paragraph level's list
// styles of the shape, its placeholder on the layout and master, the master's text styles, the
// presentation's default text style; theme fonts resolved; the usual office faces mapped to the
// Liberation faces by fw::FontFaces). Paragraphs are laid out one by one and cached by their
// content, properties and width, so laying out a text again after a cut costs little.
#pragma once

#include <vector>

#include "vexslide/ooxml/TextHost.h"

namespace vex::ooxml {

struct LaidLine {
  int start = 0;      // first character (from 0, in TextRange's numbering)
  int end = 0;        // one past the last, the ending break included
  double top = 0;     // points from the top of the text
  double height = 0;  // points
};

struct LaidText {
  std::vector<LaidLine> lines;  // an empty text has one empty line
  double height = 0;            // points
};

// The whole text laid out.
[[nodiscard]] LaidText LayOut(const TextHost& host);
// The leading lines laid out until their height passes limit points (the first line that
// passes it included); everything when the text ends first.
[[nodiscard]] LaidText LayOutUntil(const TextHost& host, double limit);

}  // namespace vex::ooxml
