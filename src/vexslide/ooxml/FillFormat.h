// The fill of a shape or a table cell: a solid colour (a:solidFill/a:srgbClr) with its
// transparency, or none.
#pragma once

#include <pugixml.hpp>

#include "vexslide/ooxml/ColorFormat.h"
#include "vexslide/ooxml/FillXml.h"

namespace vex {

class FillFormat {
 public:
  // spPr: the shape (or cell) properties; styleRef: the shape style's a:fillRef (may be empty);
  // after: the children of spPr that follow the fill.
  FillFormat(pugi::xml_node spPr, pugi::xml_node styleRef,
             ooxml::ChildNames after = ooxml::kAfterShapeFill)
      : spPr_(spPr), styleRef_(styleRef), after_(after) {}

  ColorFormat ForeColor();
  bool Visible() const;
  void SetVisible(bool visible);
  // 0 (opaque) ... 1 (clear); kErrBadArgument outside.
  float Transparency() const;
  void SetTransparency(float transparency);

 private:
  pugi::xml_node spPr_;
  pugi::xml_node styleRef_;
  ooxml::ChildNames after_;
};

}  // namespace vex
