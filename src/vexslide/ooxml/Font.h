// The font of a text range: colour, bold, size and face. Reading gives the first character's
// value as laid out (the run's own, else the list styles, the placeholder's and the theme's);
// setting changes every run of the range (and, for the whole text, the paragraphs' end
// properties).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "vexslide/ooxml/ColorFormat.h"
#include "vexslide/ooxml/TextRange.h"
#include "vexslide/ooxml/TextStyle.h"

namespace vex {

class Font {
 public:
  explicit Font(TextRange range) : range_(std::move(range)) {}

  ColorFormat Color();
  bool Bold() const;
  void SetBold(bool bold);
  // Points; 18 when nothing says.
  float Size() const;
  // kErrBadArgument outside 1 ... 4000.
  void SetSize(float points);
  // The face name (a theme font resolved to its face).
  std::wstring Name() const;
  // kErrBadArgument for an empty name.
  void SetName(std::wstring_view face);

 private:
  // The a:rPr of every run and line break of the range (made when missing) and, for the whole
  // text, every a:endParaRPr.
  std::vector<pugi::xml_node> AllRunProps() const;
  pugi::xml_node FirstRunProps() const;
  // The first character's font as laid out.
  [[nodiscard]] ooxml::RunFont Resolved() const;

  TextRange range_;
};

}  // namespace vex
