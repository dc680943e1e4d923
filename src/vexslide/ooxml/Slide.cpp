// One slide of a presentation.
#include "vexslide/ooxml/Slide.h"

#include "fw/core/Text.h"
#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

Slide::Slide(ooxml::Deck& deck, std::string partName, std::string relId, std::int32_t id,
             std::unique_ptr<pugi::xml_document> doc, ooxml::Relationships rels)
    : deck_(deck),
      part_(std::move(partName)),
      relId_(std::move(relId)),
      id_(id),
      doc_(std::move(doc)),
      rels_(std::move(rels)) {}

Slide::~Slide() = default;

pugi::xml_node Slide::CommonData() const { return doc_->child("p:sld").child("p:cSld"); }

std::string Slide::StoredPart(std::string_view relId) const {
  const ooxml::Relationship* rel = rels_.Find(relId);
  if (rel == nullptr || rel->external) return {};
  std::string part = ooxml::Relationships::Resolve(part_, rel->target);
  if (part.empty() || !deck_.Parts().Has(part)) return {};
  return part;
}

std::wstring Slide::Name() const {
  const std::string_view stored = CommonData().attribute("name").value();
  if (stored.empty()) return L"Slide" + std::to_wstring(id_);
  return fw::Utf8ToWide(stored);
}

void Slide::SetName(std::wstring_view given) {
  const std::wstring name = ooxml::XmlSafe(given, true);
  for (int i = 1; i <= deck_.Count(); ++i) {
    const Slide& other = deck_.At(i);
    if (&other != this && other.Name() == name) {
      throw VexError(kErrNameInUse, L"The slide name \"" + std::wstring(name) +
                                        L"\" is already used by slide " + std::to_wstring(i) +
                                        L".");
    }
  }
  pugi::xml_node common = CommonData();
  pugi::xml_attribute stored = common.attribute("name");
  if (!stored) stored = common.prepend_attribute("name");
  ooxml::SetAttrText(stored, name);
}

std::int32_t Slide::SlideID() const { return id_; }

int Slide::SlideIndex() const { return deck_.IndexOf(*this); }

vex::Shapes& Slide::Shapes() {
  if (!shapes_) shapes_ = std::make_unique<vex::Shapes>(*this);
  return *shapes_;
}

vex::Tags& Slide::Tags() {
  if (!tags_) tags_ = std::make_unique<vex::Tags>(*this, CommonData());
  return *tags_;
}

Slide& Slide::Duplicate() { return deck_.DuplicateSlide(*this); }

void Slide::Delete() { deck_.DeleteSlide(*this); }

vex::Master Slide::Master() const { return vex::Master(deck_.Width(), deck_.Height()); }

}  // namespace vex
