// The outline of a shape (a:ln): colour, visibility, transparency and weight in points.
#pragma once

#include <pugixml.hpp>

#include "vexslide/ooxml/ColorFormat.h"

namespace vex {

class LineFormat {
 public:
  // spPr: the shape properties; styleRef: the shape style's a:lnRef (may be empty).
  LineFormat(pugi::xml_node spPr, pugi::xml_node styleRef) : spPr_(spPr), styleRef_(styleRef) {}

  ColorFormat ForeColor();
  bool Visible() const;
  void SetVisible(bool visible);
  float Transparency() const;
  void SetTransparency(float transparency);
  float Weight() const;
  // kErrBadArgument for a negative weight.
  void SetWeight(float points);

 private:
  pugi::xml_node Outline() const { return spPr_.child("a:ln"); }
  pugi::xml_node MakeOutline();

  pugi::xml_node spPr_;
  pugi::xml_node styleRef_;
};

}  // namespace vex
