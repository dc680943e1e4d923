// The fill of a shape: a solid colour (a:solidFill/a:srgbClr) with its transparency, or none.
#pragma once

#include <pugixml.hpp>

#include "vexslide/ooxml/ColorFormat.h"

namespace vex {

class FillFormat {
 public:
  // spPr: the shape properties; styleRef: the shape style's a:fillRef (may be empty).
  FillFormat(pugi::xml_node spPr, pugi::xml_node styleRef) : spPr_(spPr), styleRef_(styleRef) {}

  ColorFormat ForeColor();
  bool Visible() const;
  void SetVisible(bool visible);
  // 0 (opaque) ... 1 (clear); kErrBadArgument outside.
  float Transparency() const;
  void SetTransparency(float transparency);

 private:
  pugi::xml_node spPr_;
  pugi::xml_node styleRef_;
};

}  // namespace vex
