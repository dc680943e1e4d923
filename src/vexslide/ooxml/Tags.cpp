// Tags of a slide or a shape, written through to their tags part.
#include "vexslide/ooxml/Tags.h"

#include "fw/core/Text.h"
#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

Tags::Tags(Slide& slide, pugi::xml_node holder) : slide_(slide), holder_(holder) { Load(); }

pugi::xml_node Tags::TagsElement() const { return holder_.child("p:custDataLst").child("p:tags"); }

void Tags::Load() {
  const pugi::xml_node element = TagsElement();
  if (!element) return;
  const std::string part = slide_.StoredPart(element.attribute("r:id").value());
  if (part.empty()) return;
  const auto doc = ooxml::ParsePart(slide_.Deck().Parts().Bytes(part), part);
  for (pugi::xml_node tag : doc->child("p:tagLst").children("p:tag")) {
    tags_.emplace_back(fw::Utf8ToWide(tag.attribute("name").value()),
                       fw::Utf8ToWide(tag.attribute("val").value()));
  }
}

const std::pair<std::wstring, std::wstring>& Tags::At(int index) const {
  if (index < 1 || index > Count()) {
    throw VexError(kErrNoSuchItem, L"The tag index " + std::to_wstring(index) +
                                       L" is out of range (" +
                                       (tags_.empty() ? std::wstring(L"there are no tags")
                                                      : L"1 to " + std::to_wstring(Count())) +
                                       L").");
  }
  return tags_[static_cast<std::size_t>(index - 1)];
}

std::wstring Tags::Name(int index) const { return At(index).first; }

std::wstring Tags::Value(int index) const { return At(index).second; }

void Tags::Add(std::wstring_view name, std::wstring_view value) {
  if (name.empty()) throw VexError(kErrBadArgument, L"A tag needs a name.");
  const std::wstring upper = fw::ToUpper(name);
  bool replaced = false;
  for (auto& tag : tags_) {
    if (fw::EqualsNoCase(tag.first, name)) {
      tag = {upper, std::wstring(value)};
      replaced = true;
      break;
    }
  }
  if (!replaced) tags_.emplace_back(upper, std::wstring(value));
  Store();
}

void Tags::Delete(std::wstring_view name) {
  const auto removed =
      std::erase_if(tags_, [&](const auto& tag) { return fw::EqualsNoCase(tag.first, name); });
  if (removed > 0) Store();
}

void Tags::Store() {
  ooxml::Deck& deck = slide_.Deck();
  pugi::xml_node element = TagsElement();
  const ooxml::Relationship* rel =
      element ? slide_.Rels().Find(element.attribute("r:id").value()) : nullptr;
  std::string part;
  if (rel != nullptr && !rel->external) {
    part = ooxml::Relationships::Resolve(slide_.PartName(), rel->target);
  }
  if (tags_.empty()) {
    if (!part.empty()) deck.RemovePart(part);
    if (rel != nullptr) {
      const std::string relId = rel->id;
      slide_.Rels().Remove(relId);
    }
    if (element) {
      pugi::xml_node list = element.parent();
      list.remove_child(element);
      if (!list.first_child()) holder_.remove_child(list);
    }
    return;
  }
  if (part.empty()) {
    part = deck.NewPartName("ppt/tags/", "tag", ".xml");
    const std::string relId = slide_.Rels().Add(
        ooxml::kRelTags, ooxml::Relationships::RelativeTarget(slide_.PartName(), part));
    pugi::xml_node list =
        ooxml::ChildOrInsertBefore(holder_, "p:custDataLst", {"p:controls", "p:extLst"});
    if (!element) element = list.append_child("p:tags");
    pugi::xml_attribute id = ooxml::AttrOrAppend(element, "r:id");
    id = relId.c_str();
  }
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("p:tagLst");
  root.append_attribute("xmlns:a") = ooxml::kNsA;
  root.append_attribute("xmlns:r") = ooxml::kNsR;
  root.append_attribute("xmlns:p") = ooxml::kNsP;
  for (const auto& [name, value] : tags_) {
    pugi::xml_node tag = root.append_child("p:tag");
    ooxml::SetAttrText(tag.append_attribute("name"), name);
    ooxml::SetAttrText(tag.append_attribute("val"), value);
  }
  deck.Parts().Put(part, ooxml::SerializeXml(doc));
  deck.SetContentType(part, ooxml::kTypeTags);
}

}  // namespace vex
