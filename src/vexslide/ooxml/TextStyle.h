// The font a character of a text body is laid out in: its run's properties, then the list
// styles of its paragraph's level (the shape's own, its placeholder's on the layout and the
// master, the master's title, body or other text style, the presentation's default text style),
// theme fonts ("+mj-lt", "+mn-lt") resolved through the master's theme.
#pragma once

#include <pugixml.hpp>

#include <string>

#include "vexslide/ooxml/TextHost.h"

namespace vex::ooxml {

struct RunFont {
  std::wstring face;  // as the file names it after theme resolution; empty when nothing says
  double size = 18;   // points
  bool bold = false;
  bool italic = false;
};

// runProps: the run's a:rPr (or a paragraph's a:endParaRPr; may be empty) within paragraph.
[[nodiscard]] RunFont ResolveRunFont(const TextHost& host, pugi::xml_node paragraph,
                                     pugi::xml_node runProps);

}  // namespace vex::ooxml
