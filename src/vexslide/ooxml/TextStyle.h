// The font a character of a text body is laid out in: its run's properties, then the list
// styles of its paragraph's level (the shape's own, its placeholder's on the layout and the
// master, the master's title, body or other text style, the presentation's default text style),
// theme fonts ("+mj-lt", "+mn-lt") resolved through the master's theme.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "vexslide/ooxml/TextHost.h"

namespace vex::ooxml {

struct RunFont {
  // As the file names it after theme resolution; the theme's minor font when nothing names one,
  // empty only when there is no theme either.
  std::wstring face;
  double size = 18;  // points
  bool bold = false;
  bool italic = false;
};

// runProps: the run's a:rPr (or a paragraph's a:endParaRPr; may be empty) within paragraph.
[[nodiscard]] RunFont ResolveRunFont(const TextHost& host, pugi::xml_node paragraph,
                                     pugi::xml_node runProps);

// The list styles a text body inherits, looked up once for all its paragraphs.
class TextStyle {
 public:
  explicit TextStyle(const TextHost& host);

  [[nodiscard]] RunFont Font(pugi::xml_node paragraph, pugi::xml_node runProps) const;
  // The first `name` child (a:lnSpc, a:spcBef, ...) of the paragraph's a:pPr or of its level's
  // entries in the list styles; empty when none has one.
  [[nodiscard]] pugi::xml_node ParagraphProperty(pugi::xml_node paragraph, const char* name) const;
  // The `name` attribute (marL, indent, ...) of the paragraph's a:pPr or of the first of its
  // level's entries that has one; empty when none has.
  [[nodiscard]] pugi::xml_attribute ParagraphAttribute(pugi::xml_node paragraph,
                                                       const char* name) const;

 private:
  // The level's entries (a:lvlNpPr, then a:defPPr) of every list style, the nearest first.
  [[nodiscard]] std::vector<pugi::xml_node> LevelEntries(pugi::xml_node paragraph) const;
  [[nodiscard]] std::wstring ThemeFace(const std::wstring& face) const;

  std::vector<pugi::xml_node> lists_;  // a:lstStyle, p:bodyStyle, p:defaultTextStyle, ...
  pugi::xml_node fontScheme_;          // the master's theme's a:fontScheme
};

}  // namespace vex::ooxml
