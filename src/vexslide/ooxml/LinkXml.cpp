// A shape's click link element and its slide relationship.
#include "vexslide/ooxml/LinkXml.h"

#include <string>

#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Slide.h"

namespace vex::ooxml {

namespace {
// Keeps a shape's a:hlinkClick element in step with the slide relationship it names. Binding drops
// the old link before adding a new pair, and reading goes from id to relationship to part name to
// slide.
constexpr const char* kSlideJump = "ppaction://hlinksldjump";
}

void RemoveClickLink(Shape& shape) {
  pugi::xml_node props = shape.NonVisualProps();
  pugi::xml_node link = props.child("a:hlinkClick");
  if (!link) return;
  const std::string relId = link.attribute("r:id").value();
  // The element goes before the search below, or its own r:id would count as a use and the
  // relationship would stay for good.
  props.remove_child(link);
  Slide& slide = shape.Owner();
  if (!relId.empty() && ElementsWithAttr(slide.Xml(), "r:id", relId).empty()) {
    slide.Rels().Remove(relId);
  }
}

void BindClickLink(Shape& shape, const Slide& target) {
  RemoveClickLink(shape);
  Slide& slide = shape.Owner();
  const std::string relId = slide.Rels().Add(
      kRelSlide, Relationships::RelativeTarget(slide.PartName(), target.PartName()));
  pugi::xml_node link = shape.NonVisualProps().prepend_child("a:hlinkClick");
  link.append_attribute("r:id") = relId.c_str();
  link.append_attribute("action") = kSlideJump;
}

Slide* ClickLinkTarget(const Shape& shape) {
  const pugi::xml_node link = shape.NonVisualProps().child("a:hlinkClick");
  // The same element also carries web links and other actions, so the action is compared before
  // the relationship is looked up.
  if (!link || std::string_view(link.attribute("action").value()) != kSlideJump) return nullptr;
  Slide& slide = shape.Owner();
  const Relationship* rel = slide.Rels().Find(link.attribute("r:id").value());
  if (rel == nullptr || rel->external || rel->type != kRelSlide) return nullptr;
  return slide.Deck().FindByPart(Relationships::Resolve(slide.PartName(), rel->target));
}

}  // namespace vex::ooxml
