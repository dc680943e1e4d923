// Placeholder inheritance lookups shared by shape boxes and text styles.
#include "vexslide/ooxml/Placeholders.h"

#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Slide.h"

namespace vex::ooxml {

// Works out which layout or master shape a slide's placeholder inherits from. BasesOf follows the
// slide's relationship to its layout and the layout's to its master and gives their part names;
// the caller loads those parts and passes each to MatchingPlaceholder, which scans the shape tree.
// Nothing here changes the deck, and a missing link or match gives an empty result.
pugi::xml_node PlaceholderOf(pugi::xml_node shape) {
  return shape.first_child().child("p:nvPr").child("p:ph");
}

std::string_view PlaceholderType(pugi::xml_node ph) {
  const std::string_view type = ph.attribute("type").value();
  return type.empty() ? "obj" : type;
}

std::string_view MasterKind(std::string_view type) {
  if (type == "title" || type == "ctrTitle") return "title";
  if (type == "dt" || type == "ftr" || type == "sldNum") return type;
  return "body";
}

SlideBases BasesOf(Slide& slide) {
  SlideBases bases;
  Deck& deck = slide.Deck();
  const Relationship* layoutRel = slide.Rels().FindType(kRelSlideLayout);
  if (layoutRel == nullptr) return bases;
  const std::string layout = Relationships::Resolve(slide.PartName(), layoutRel->target);
  if (!deck.Parts().Has(layout)) return bases;
  // Set before the master is looked up, so a layout whose master is missing is still reported.
  bases.layout = layout;
  const Relationships layoutRels = ReadRels(deck.Parts(), layout);
  const Relationship* masterRel = layoutRels.FindType(kRelSlideMaster);
  if (masterRel == nullptr) return bases;
  const std::string master = Relationships::Resolve(layout, masterRel->target);
  if (deck.Parts().Has(master)) bases.master = master;
  return bases;
}

pugi::xml_node MatchingPlaceholder(const pugi::xml_document& doc, pugi::xml_node ph,
                                   bool inMaster) {
  const pugi::xml_node tree =
      doc.child(inMaster ? "p:sldMaster" : "p:sldLayout").child("p:cSld").child("p:spTree");
  // On a layout an idx decides alone, with no second try by type: idx "10" finds nothing when the
  // layout has no "10", even if a type agrees.
  const bool byIdx = !inMaster && ph.attribute("idx");
  for (pugi::xml_node shape : tree.children()) {
    const pugi::xml_node other = PlaceholderOf(shape);
    if (!other) continue;
    bool match = false;
    if (byIdx) {
      match = std::string_view(other.attribute("idx").value()) == ph.attribute("idx").value();
    } else if (inMaster) {
      // Both sides are reduced to a kind, so a "subTitle" on the slide matches the master's
      // "body".
      match = MasterKind(PlaceholderType(other)) == MasterKind(PlaceholderType(ph));
    } else {
      match = PlaceholderType(other) == PlaceholderType(ph);
    }
    if (match) return shape;
  }
  return {};
}

}  // namespace vex::ooxml
