// The outline of a shape.
#include "vexslide/ooxml/LineFormat.h"

#include <string>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/FillXml.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {
// Reads and edits the a:ln element under a shape's properties. Getters look the element up without
// creating it, while setters go through MakeOutline, which adds it when missing. The style
// reference matters only for visibility.
constexpr float kDefaultWeight = 0.75F;
}

pugi::xml_node LineFormat::MakeOutline() {
  // The listed names are siblings the schema puts after a:ln, so a new outline lands ahead of
  // them.
  return ooxml::ChildOrInsertBefore(
      spPr_, "a:ln", {"a:effectLst", "a:effectDag", "a:scene3d", "a:sp3d", "a:extLst"});
}

ColorFormat LineFormat::ForeColor() {
  // The callbacks keep their own copy of the node handles, so they don't depend on this object's
  // lifetime.
  LineFormat self = *this;
  return ColorFormat([self] { return ooxml::FillRgb(self.Outline()); },
                     [self](std::int32_t rgb) mutable {
                       ooxml::SetFillRgb(self.MakeOutline(), rgb, ooxml::kAfterLineFill);
                     });
}

bool LineFormat::Visible() const {
  const pugi::xml_node fill = ooxml::FindFill(Outline());
  if (fill) return std::string_view(fill.name()) != "a:noFill";
  // Without a fill of its own, the outline follows the style, where idx 0 means no line.
  return styleRef_ && ooxml::AttrInt(styleRef_, "idx", 0) != 0;
}

void LineFormat::SetVisible(bool visible) {
  if (!visible) {
    ooxml::ReplaceFill(MakeOutline(), "a:noFill", ooxml::kAfterLineFill);
  } else if (!Visible()) {
    // Runs only for a hidden line, so a visible one keeps its colour.
    ooxml::SetFillRgb(MakeOutline(), 0, ooxml::kAfterLineFill);
  }
}

float LineFormat::Transparency() const { return ooxml::FillTransparency(Outline()); }

void LineFormat::SetTransparency(float transparency) {
  // Written as a negated range so that NaN fails too.
  if (!(transparency >= 0.0F && transparency <= 1.0F)) {
    throw VexError(kErrBadArgument, L"A transparency must lie between 0 and 1.");
  }
  ooxml::SetFillTransparency(MakeOutline(), transparency, ooxml::kAfterLineFill);
}

float LineFormat::Weight() const {
  const pugi::xml_node outline = Outline();
  if (!outline.attribute("w")) return kDefaultWeight;
  return ooxml::EmuToPoints(ooxml::AttrInt(outline, "w", 0));
}

void LineFormat::SetWeight(float points) {
  if (!(points >= 0.0F && points <= 1584.0F)) {
    throw VexError(kErrBadArgument, L"A line weight must lie between 0 and 1584 points.");
  }
  pugi::xml_node outline = MakeOutline();
  pugi::xml_attribute w = ooxml::AttrOrAppend(outline, "w");
  w = static_cast<long long>(ooxml::PointsToEmu(points));
}

}  // namespace vex
