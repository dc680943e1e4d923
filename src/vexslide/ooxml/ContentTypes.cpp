// The package's content types: parsing and writing "[Content_Types].xml", type look-up by part.
#include "vexslide/ooxml/ContentTypes.h"

#include <pugixml.hpp>

#include "fw/core/Text.h"
#include "fw/core/XmlBounded.h"
#include "fw/core/XmlEscape.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"

namespace vex::ooxml {

namespace {

// Turns the content types XML into two maps and back, and answers which type a part has. Parse
// walks the children of the root, checks the elements it knows and files them through SetDefault
// or SetOverride; Serialize writes both maps out again. Part names are held without their leading
// slash, which Parse strips and Serialize puts back. Input that breaks the rules ends in
// kErrDamagedFile.
constexpr std::string_view kNamespace =
    "http://schemas.openxmlformats.org/package/2006/content-types";

[[noreturn]] void Damaged(std::string_view why) {
  throw VexError(kErrDamagedFile, L"[Content_Types].xml: " + fw::Utf8ToWide(why));
}

bool Is(pugi::xml_node node, std::string_view local) { return IsElement(node, local, kNamespace); }

// The view returned points into the parsed document, so it must be copied while that lives;
// SetDefault and SetOverride do so. An attribute that is present but empty passes.
std::string_view Required(pugi::xml_node node, const char* attribute) {
  const pugi::xml_attribute a = node.attribute(attribute);
  if (!a) Damaged(std::string(node.name()) + " without " + attribute);
  return a.value();
}

// The extension of the last name element; empty when it has no dot.
std::string_view ExtensionOf(std::string_view partName) {
  const std::size_t slash = partName.rfind('/');
  // Only the last name element counts: ppt/media/image1.png gives png, _rels/.rels gives rels, and
  // a dot in a folder name alone, as in a.b/data, gives nothing.
  const std::string_view last =
      slash == std::string_view::npos ? partName : partName.substr(slash + 1);
  const std::size_t dot = last.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : last.substr(dot + 1);
}

}  // namespace

ContentTypes ContentTypes::Parse(std::string_view xml) {
  pugi::xml_document doc;
  std::string message;
  if (!fw::ParseBoundedXml(doc, xml, fw::XmlLimits{.refuseDocumentType = true}, message)) {
    Damaged(message);
  }
  const pugi::xml_node root = doc.document_element();
  if (!Is(root, "Types")) Damaged("no Types document");
  ContentTypes types;
  for (const pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    if (Is(child, "Default")) {
      const std::string_view extension = Required(child, "Extension");
      if (extension.empty()) Damaged("Default with an empty Extension");
      types.SetDefault(extension, Required(child, "ContentType"));
    } else if (Is(child, "Override")) {
      const std::string_view partName = Required(child, "PartName");
      // The size test also turns away a bare slash, which would leave an empty part name once the
      // slash is cut off.
      if (partName.size() < 2 || partName[0] != '/') {
        Damaged("Override of a part name that is not absolute: " + std::string(partName));
      }
      types.SetOverride(partName.substr(1), Required(child, "ContentType"));
    }
  }
  return types;
}

std::string ContentTypes::Serialize() const {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<Types xmlns=\"";
  out += kNamespace;
  out += "\">";
  for (const auto& [extension, type] : defaults_) {
    out += "<Default Extension=\"";
    fw::xml::AppendAttribValue(out, extension);
    out += "\" ContentType=\"";
    fw::xml::AppendAttribValue(out, type);
    out += "\"/>";
  }
  for (const auto& [partName, type] : overrides_) {
    out += "<Override PartName=\"/";
    fw::xml::AppendAttribValue(out, partName);
    out += "\" ContentType=\"";
    fw::xml::AppendAttribValue(out, type);
    out += "\"/>";
  }
  out += "</Types>";
  return out;
}

std::string ContentTypes::TypeOf(std::string_view partName) const {
  // An override wins. With xml mapped to one type and ppt/presentation.xml overridden, that part
  // gets its own type and other xml parts the shared one.
  if (const auto o = overrides_.find(partName); o != overrides_.end()) return o->second;
  const std::string_view extension = ExtensionOf(partName);
  if (extension.empty()) return {};
  const auto d = defaults_.find(extension);
  return d == defaults_.end() ? std::string{} : d->second;
}

void ContentTypes::SetDefault(std::string_view extension, std::string_view type) {
  defaults_.insert_or_assign(std::string(extension), std::string(type));
}

void ContentTypes::SetOverride(std::string_view partName, std::string_view type) {
  // A repeated name replaces the earlier type, so the last of two entries wins; names that differ
  // only in case count as one and keep the first spelling.
  overrides_.insert_or_assign(std::string(partName), std::string(type));
}

void ContentTypes::RemoveOverride(std::string_view partName) {
  if (const auto o = overrides_.find(partName); o != overrides_.end()) overrides_.erase(o);
}

bool ContentTypes::HasDefault(std::string_view extension) const {
  return defaults_.find(extension) != defaults_.end();
}

}  // namespace vex::ooxml
