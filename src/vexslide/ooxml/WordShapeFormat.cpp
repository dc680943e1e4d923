// The transparency of a shape's fill and line: the alpha of the solid colour in its shape
// properties, a white fill or a black line made when the shape has no solid one.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordDrawingXml.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordXmlScope.h"

namespace vex::word {

namespace {

using ooxml::IsElement;
using ooxml::kNsA;

constexpr double kOpaque = 100000.0;

// The shape properties of the picture or shape; null for other drawings.
pugi::xml_node ShapeProps(const Shape& shape) {
  const pugi::xml_node content = GraphicContent(shape.AnchorElement());
  if (IsElement(content, "pic", kNsPic)) return ChildNs(content, "spPr", kNsPic);
  if (IsElement(content, "wsp", kNsWps)) return ChildNs(content, "spPr", kNsWps);
  return {};
}

// The element holding the fill of shape properties or of a line: spPr itself or its a:ln.
pugi::xml_node FillHolder(pugi::xml_node spPr, ShapeFormat::Part part) {
  return part == ShapeFormat::Part::kFill ? spPr : ChildNs(spPr, "ln", kNsA);
}

// The colour element of the holder's solid fill; null when it has none.
pugi::xml_node SolidColour(pugi::xml_node holder) {
  return FirstElement(ChildNs(holder, "solidFill", kNsA));
}

// Removes every fill of the holder that is not solid.
void DropOtherFills(pugi::xml_node holder) {
  for (pugi::xml_node child = holder.first_child(); child;) {
    const pugi::xml_node next = child.next_sibling();
    for (std::string_view kind : {"noFill", "gradFill", "blipFill", "pattFill", "grpFill"}) {
      if (IsElement(child, kind, kNsA)) {
        holder.remove_child(child);
        break;
      }
    }
    child = next;
  }
}

// The solid colour of the holder, made (rgb) when the holder has no solid fill.
pugi::xml_node MakeSolidColour(pugi::xml_node holder, ShapeFormat::Part part,
                               const DrawingPrefixes& p) {
  const char* rgb = part == ShapeFormat::Part::kFill ? "FFFFFF" : "000000";
  DropOtherFills(holder);
  pugi::xml_node fill = ChildNs(holder, "solidFill", kNsA);
  if (!fill) {
    const std::string name = DrawingPrefixes::Name(p.a, "solidFill");
    fill = part == ShapeFormat::Part::kFill
               ? InsertBeforeNs(holder, name,
                                {"ln", "effectLst", "effectDag", "scene3d", "sp3d", "extLst"}, kNsA)
               : holder.prepend_child(name.c_str());
  }
  if (pugi::xml_node colour = FirstElement(fill)) return colour;
  pugi::xml_node colour = fill.append_child(DrawingPrefixes::Name(p.a, "srgbClr").c_str());
  colour.append_attribute("val") = rgb;
  return colour;
}

pugi::xml_node MakeLine(pugi::xml_node spPr, const DrawingPrefixes& p) {
  if (pugi::xml_node line = ChildNs(spPr, "ln", kNsA)) return line;
  return InsertBeforeNs(spPr, DrawingPrefixes::Name(p.a, "ln"),
                        {"effectLst", "effectDag", "scene3d", "sp3d", "extLst"}, kNsA);
}

// The alpha of a colour, 0 ... 100000 ("50000", or "50%" as strict files write it).
double Alpha(pugi::xml_node colour) {
  const pugi::xml_node alpha = ChildNs(colour, "alpha", kNsA);
  if (!alpha) return kOpaque;
  const std::string_view text = alpha.attribute("val").value();
  double value = kOpaque;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{}) return kOpaque;
  const std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
  if (rest == "%") {
    value *= 1000.0;
  } else if (!rest.empty()) {
    return kOpaque;
  }
  return std::clamp(value, 0.0, kOpaque);
}

}  // namespace

void ShapeFormat::SetTransparency(float transparency) {
  if (!(transparency >= 0.0F && transparency <= 1.0F)) {
    throw VexError(kErrBadArgument,
                   L"The transparency " + std::to_wstring(transparency) + L" is outside 0 to 1.");
  }
  const pugi::xml_node spPr = ShapeProps(shape_);
  if (!spPr) throw VexError(kErrBadArgument, L"The shape has no fill or line of its own.");
  const DrawingPrefixes prefixes =
      DeclareDrawingNamespaces(shape_.GetDocument().Internals().Main().Root());
  pugi::xml_node holder = part_ == Part::kFill ? spPr : MakeLine(spPr, prefixes);
  pugi::xml_node colour = MakeSolidColour(holder, part_, prefixes);
  while (pugi::xml_node alpha = ChildNs(colour, "alpha", kNsA)) colour.remove_child(alpha);
  if (transparency == 0.0F) return;
  pugi::xml_node alpha = colour.append_child(DrawingPrefixes::Name(prefixes.a, "alpha").c_str());
  alpha.append_attribute("val") =
      static_cast<long long>(std::lround((1.0 - transparency) * kOpaque));
}

float ShapeFormat::Transparency() const {
  const pugi::xml_node colour = SolidColour(FillHolder(ShapeProps(shape_), part_));
  if (!colour) return 0.0F;
  return static_cast<float>(1.0 - Alpha(colour) / kOpaque);
}

}  // namespace vex::word
