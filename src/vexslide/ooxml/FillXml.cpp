// The fill choice of DrawingML properties.
#include "vexslide/ooxml/FillXml.h"

#include <string>

#include "foundation/FreeSub.h"
#include "vexslide/ooxml/DeckXml.h"

namespace vex::ooxml {

namespace {

// Keeps at most one fill element among the children of a properties node and edits its colour and
// alpha. ReplaceFill is the common route for changing the kind: it clears the old fill and puts
// the new one where the schema's child order wants it. Colour and transparency are set separately,
// and each setter preserves the other's value when the fill is already solid.
constexpr std::string_view kFillKinds[] = {"a:noFill",   "a:solidFill", "a:gradFill",
                                           "a:blipFill", "a:pattFill",  "a:grpFill"};
constexpr double kAlphaFull = 100000.0;

// The solid fill's colour element, made (white) when the fill is not solid.
pugi::xml_node SolidColour(pugi::xml_node owner, ChildNames after) {
  pugi::xml_node fill = FindFill(owner);
  // An owner without a fill gives an empty node whose name is "", so it takes this branch as well.
  if (std::string_view(fill.name()) != "a:solidFill") {
    fill = ReplaceFill(owner, "a:solidFill", after);
  }
  // Takes the first child whatever its kind, so a theme colour stays one when only the alpha is
  // changed.
  pugi::xml_node colour = fill.first_child();
  if (!colour) {
    colour = fill.append_child("a:srgbClr");
    colour.append_attribute("val") = "FFFFFF";
  }
  return colour;
}

}  // namespace

pugi::xml_node FindFill(pugi::xml_node owner) {
  for (pugi::xml_node child : owner.children()) {
    for (std::string_view kind : kFillKinds) {
      if (kind == child.name()) return child;
    }
  }
  return {};
}

pugi::xml_node ReplaceFill(pugi::xml_node owner, const char* kind, ChildNames after) {
  while (pugi::xml_node old = FindFill(owner)) owner.remove_child(old);
  return InsertBefore(owner, kind, after);
}

std::int32_t FillRgb(pugi::xml_node owner) {
  const std::int32_t rgb =
      HexToRgb(owner.child("a:solidFill").child("a:srgbClr").attribute("val").value());
  // HexToRgb gives -1 for a missing or unreadable value, which becomes black here.
  return rgb < 0 ? 0 : rgb;
}

void SetFillRgb(pugi::xml_node owner, std::int32_t rgb, ChildNames after) {
  // The alpha is copied to a scratch document first, because ReplaceFill destroys the element it
  // lives in.
  pugi::xml_document keep;
  if (pugi::xml_node alpha = owner.child("a:solidFill").first_child().child("a:alpha")) {
    keep.append_copy(alpha);
  }
  pugi::xml_node colour = ReplaceFill(owner, "a:solidFill", after).append_child("a:srgbClr");
  colour.append_attribute("val") = RgbToHex(rgb).c_str();
  if (keep.first_child()) colour.append_copy(keep.first_child());
}

float FillTransparency(pugi::xml_node owner) {
  const pugi::xml_node alpha = owner.child("a:solidFill").first_child().child("a:alpha");
  if (!alpha) return 0.0F;
  // Alpha stores opacity in thousandths of a percent: 75000 gives a transparency of 0.25.
  return static_cast<float>(1.0 - static_cast<double>(AttrInt(alpha, "val", 100000)) / kAlphaFull);
}

void SetFillTransparency(pugi::xml_node owner, float transparency, ChildNames after) {
  pugi::xml_node colour = SolidColour(owner, after);
  pugi::xml_node alpha = ChildOrAppend(colour, "a:alpha");
  pugi::xml_attribute val = AttrOrAppend(alpha, "val");
  val = RoundHalfToEven(kAlphaFull * (1.0 - static_cast<double>(transparency)));
}

}  // namespace vex::ooxml
