// The fill of a shape or a table cell.
#include "vexslide/ooxml/FillFormat.h"

#include <string>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/FillXml.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

// Answers fill requests by passing the properties node to the FillXml functions, along with the
// child names that must follow the fill. ForeColor captures the node handle and that list by
// value, so its ColorFormat does not refer back to this object.
ColorFormat FillFormat::ForeColor() {
  pugi::xml_node spPr = spPr_;
  const ooxml::ChildNames after = after_;
  return ColorFormat([spPr] { return ooxml::FillRgb(spPr); },
                     [spPr, after](std::int32_t rgb) { ooxml::SetFillRgb(spPr, rgb, after); });
}

bool FillFormat::Visible() const {
  const pugi::xml_node fill = ooxml::FindFill(spPr_);
  if (fill) return std::string_view(fill.name()) != "a:noFill";
  // Without a fill element the style decides: index 0 refers to no fill.
  return styleRef_ && ooxml::AttrInt(styleRef_, "idx", 0) != 0;
}

void FillFormat::SetVisible(bool visible) {
  // An already visible fill is kept, so a gradient survives SetVisible(true).
  if (!visible) {
    ooxml::ReplaceFill(spPr_, "a:noFill", after_);
  } else if (!Visible()) {
    ooxml::SetFillRgb(spPr_, 0xFFFFFF, after_);
  }
}

float FillFormat::Transparency() const { return ooxml::FillTransparency(spPr_); }

void FillFormat::SetTransparency(float transparency) {
  if (!(transparency >= 0.0F && transparency <= 1.0F)) {
    throw VexError(kErrBadArgument, L"A transparency must lie between 0 and 1.");
  }
  ooxml::SetFillTransparency(spPr_, transparency, after_);
}

}  // namespace vex
