// The primary header and footer of a document's last section (inherited from an earlier
// section when it names none), made when missing.
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordTextXml.h"

namespace vex::word {

namespace {

pugi::xml_node LastSection(pugi::xml_node body) {
  for (pugi::xml_node child = body.last_child(); child; child = child.previous_sibling()) {
    if (IsW(child, "sectPr")) return child;
    if (child.type() == pugi::node_element) break;
  }
  return body.append_child("w:sectPr");
}

Range ContentOf(Document& document, const Story& story) {
  Range::Spot spot;
  spot.kind = Range::Kind::kContent;
  spot.node = story.Root();
  return Range(document, spot);
}

// The story of a reference's relationship; null when it names none.
const Story* StoryOfReference(Document::Impl& impl, pugi::xml_node reference) {
  const ooxml::Relationship* rel = impl.Main().rels.Find(reference.attribute("r:id").value());
  if (rel == nullptr || rel->external) return nullptr;
  const std::string part = ooxml::Relationships::Resolve(impl.Main().part, rel->target);
  for (const Story& story : impl.stories) {
    if (ooxml::SamePartName(story.part, part)) return &story;
  }
  return nullptr;
}

// The new reference's place: headers before footers, both before the section's settings.
pugi::xml_node ReferenceBefore(pugi::xml_node section, bool header) {
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    if (IsW(child, "headerReference")) continue;
    if (!header && IsW(child, "footerReference")) continue;
    return child;
  }
  return {};
}

std::string EmptyStory(bool header) {
  const std::string_view root = header ? "w:hdr" : "w:ftr";
  std::string story = "<";
  story.append(root).append(" xmlns:w=\"").append(kNsW).append("\" xmlns:r=\"");
  story.append(ooxml::kNsR).append("\"><w:p/></").append(root).append(">");
  return story;
}

// The section breaks of the body in document order: those in paragraph marks, then the last.
std::vector<pugi::xml_node> Sections(pugi::xml_node body, pugi::xml_node last) {
  std::vector<pugi::xml_node> sections;
  for (pugi::xml_node child : body.children()) {
    if (!IsW(child, "p")) continue;
    if (pugi::xml_node section = child.child("w:pPr").child("w:sectPr")) {
      sections.push_back(section);
    }
  }
  sections.push_back(last);
  return sections;
}

// The default reference of the last section, or the one it inherits from an earlier section.
pugi::xml_node DefaultReference(const std::vector<pugi::xml_node>& sections,
                                const char* referenceName) {
  for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
    for (pugi::xml_node child : it->children()) {
      if (!IsW(child, referenceName)) continue;
      const std::string_view type = child.attribute("w:type").value();
      if (type.empty() || type == "default") return child;
    }
  }
  return {};
}

Range HeaderOrFooter(Document& document, bool header) {
  Document::Impl& impl = document.Internals();
  pugi::xml_node section = LastSection(impl.Body());
  const char* referenceName = header ? "headerReference" : "footerReference";
  if (pugi::xml_node found = DefaultReference(Sections(impl.Body(), section), referenceName)) {
    const Story* story = StoryOfReference(impl, found);
    if (story == nullptr) {
      throw VexError(kErrDamagedFile, L"The document's section names a missing part.");
    }
    return ContentOf(document, *story);
  }
  const std::string part = header ? "header" : "footer";
  std::string relId;
  Story& story = impl.AddStory(header ? Story::Kind::kHeader : Story::Kind::kFooter,
                               ooxml::ParsePart(EmptyStory(header), part), relId);
  const pugi::xml_node before = ReferenceBefore(section, header);
  const std::string name = std::string("w:") + referenceName;
  pugi::xml_node reference = before ? section.insert_child_before(name.c_str(), before)
                                    : section.append_child(name.c_str());
  reference.append_attribute("w:type") = "default";
  reference.append_attribute("r:id") = relId.c_str();
  pugi::xml_node root = impl.Main().Root();
  if (!root.attribute("xmlns:r")) root.append_attribute("xmlns:r") = ooxml::kNsR;
  return ContentOf(document, story);
}

}  // namespace

Range Document::PrimaryHeader() { return HeaderOrFooter(*this, true); }
Range Document::PrimaryFooter() { return HeaderOrFooter(*this, false); }

}  // namespace vex::word
