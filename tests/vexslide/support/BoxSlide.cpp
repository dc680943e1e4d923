// Slides of named text boxes for the builder pass tests.
#include "vexslide/support/BoxSlide.h"

#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/support/TemplateBuilder.h"

namespace test {

vex::Slide& AddBoxSlide(TemplateBuilder& deck, const std::vector<ShapeDef>& shapes,
                        const Pairs& slideTags) {
  // A new slide may bring shapes along. The loop deletes item 1 until none is left, since the
  // remaining shapes move up after each deletion.
  vex::Slide& slide = deck.Slide(deck.AddSlide());
  while (slide.Shapes().Count() > 0) slide.Shapes().Item(1).Delete();
  // Tops run 20, 60, 100 and so on; with a height of 30 this leaves 10 points between boxes, so
  // none overlap.
  float top = 20;
  for (const ShapeDef& def : shapes) {
    vex::Shape& box = slide.Shapes().AddTextbox(1, 20, top, 300, 30);
    top += 40;
    box.SetName(def.name);
    box.TextFrame().TextRange().SetText(def.text);
    for (const auto& [name, value] : def.tags) box.Tags().Add(name, value);
  }
  for (const auto& [name, value] : slideTags) slide.Tags().Add(name, value);
  return slide;
}

std::vector<std::int32_t> Ids(vex::Slide& slide) {
  std::vector<std::int32_t> ids;
  // Shapes are numbered from 1, hence the inclusive upper bound.
  for (int i = 1; i <= slide.Shapes().Count(); ++i) ids.push_back(slide.Shapes().Item(i).Id());
  return ids;
}

// The result points at the slide's own shape, so it is of no use once that shape is deleted.
vex::Shape* ById(vex::Slide& slide, std::int32_t id) {
  for (int i = 1; i <= slide.Shapes().Count(); ++i) {
    if (slide.Shapes().Item(i).Id() == id) return &slide.Shapes().Item(i);
  }
  return nullptr;
}

}  // namespace test
