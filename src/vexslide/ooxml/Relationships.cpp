// One relationships part: parsing and writing it, fresh ids, and the path rules between a
// source part's relative targets and part names.
#include "vexslide/ooxml/Relationships.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <set>

#include "fw/core/Text.h"
#include "fw/core/XmlBounded.h"
#include "fw/core/XmlEscape.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/VexError.h"

namespace vex::ooxml {

namespace {

// Holds the relationships of one part as a list in file order and converts it from and to XML.
// Parse, Add and AddWithId keep the ids non-empty and unique, which lets Find, Remove and
// SetTarget treat an id as naming one entry. Resolve and RelativeTarget are plain path arithmetic
// and do not look at the list. ReadRels joins this to a package by finding the part's
// relationships part and parsing it.
constexpr std::string_view kNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";

[[noreturn]] void Damaged(std::string_view why) {
  throw VexError(kErrDamagedFile, L"relationships part: " + fw::Utf8ToWide(why));
}

bool Is(pugi::xml_node node, std::string_view local) { return IsElement(node, local, kNamespace); }

// Only a missing attribute counts as damage; an empty value is returned. The view points into the
// XML document, so Parse copies it into a string before the document goes away.
std::string_view Required(pugi::xml_node node, const char* attribute) {
  const pugi::xml_attribute a = node.attribute(attribute);
  if (!a) Damaged(std::string("Relationship without ") + attribute);
  return a.value();
}

void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  fw::xml::AppendAttribValue(out, value);
  out += '"';
}

// The folder part of a part name, with its trailing slash ("" at the root).
std::string_view FolderOf(std::string_view partName) {
  const std::size_t slash = partName.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : partName.substr(0, slash + 1);
}

// Empty elements are kept: "ppt/slides/" gives "ppt", "slides" and "", and an empty path gives one
// empty element. RelativeTarget relies on that last element being there, and Resolve skips it.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> elements;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    elements.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return elements;
}

// The number n of an id "rId<n>" (decimal, no sign, no leading zero); 0 for any other id.
unsigned NumberOf(std::string_view id) {
  // "rId0" and "rId05" give 0 because of the leading zero, "rId7x" because digits do not reach the
  // end, and a number too large for unsigned because from_chars reports an error. None of these
  // can equal an id that Add makes.
  if (id.size() < 4 || id.substr(0, 3) != "rId" || id[3] == '0') return 0;
  unsigned n = 0;
  const auto [end, error] = std::from_chars(id.data() + 3, id.data() + id.size(), n);
  return error == std::errc{} && end == id.data() + id.size() ? n : 0;
}

}  // namespace

Relationships Relationships::Parse(std::string_view xml) {
  pugi::xml_document doc;
  std::string message;
  if (!fw::ParseBoundedXml(doc, xml, fw::XmlLimits{.refuseDocumentType = true}, message)) {
    Damaged(message);
  }
  const pugi::xml_node root = doc.document_element();
  if (!Is(root, "Relationships")) Damaged("no Relationships document");
  Relationships rels;
  for (const pugi::xml_node child : root.children()) {
    // Text, comments and elements of other names or namespaces are passed over, not treated as
    // damage.
    if (child.type() != pugi::node_element || !Is(child, "Relationship")) continue;
    const std::string_view id = Required(child, "Id");
    // A missing TargetMode reads as "" and means internal.
    const std::string_view mode = child.attribute("TargetMode").value();
    if (mode != "" && mode != "Internal" && mode != "External") {
      Damaged("unknown TargetMode " + std::string(mode));
    }
    // Find sees the entries read so far, so the second use of an id is the one that is refused.
    if (id.empty() || rels.Find(id)) Damaged("empty or repeated Id \"" + std::string(id) + '"');
    rels.rels_.push_back(Relationship{std::string(id), std::string(Required(child, "Type")),
                                      std::string(Required(child, "Target")), mode == "External"});
  }
  return rels;
}

std::string Relationships::Serialize() const {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<Relationships xmlns=\"";
  out += kNamespace;
  out += "\">";
  for (const Relationship& rel : rels_) {
    out += "<Relationship";
    AppendAttribute(out, "Id", rel.id);
    AppendAttribute(out, "Type", rel.type);
    AppendAttribute(out, "Target", rel.target);
    // Internal is the default and is left out, so an explicit TargetMode="Internal" that was read
    // is not written back.
    if (rel.external) AppendAttribute(out, "TargetMode", "External");
    out += "/>";
  }
  out += "</Relationships>";
  return out;
}

// The pointer leads into the list, so Add, AddWithId and Remove can invalidate it; copy what is
// needed before calling them.
const Relationship* Relationships::Find(std::string_view id) const {
  const auto it = std::find_if(rels_.begin(), rels_.end(),
                               [id](const Relationship& rel) { return rel.id == id; });
  return it == rels_.end() ? nullptr : &*it;
}

// Compares the full type URI exactly, and the pointer has the same short life as the one from
// Find.
const Relationship* Relationships::FindType(std::string_view type) const {
  const auto it = std::find_if(rels_.begin(), rels_.end(),
                               [type](const Relationship& rel) { return rel.type == type; });
  return it == rels_.end() ? nullptr : &*it;
}

// With ids "rId1", "rId3" and "logo" the used numbers are 1, 3 and 0, so the new id is "rId2". A
// number freed by Remove is handed out again.
std::string Relationships::Add(std::string_view type, std::string_view target, bool external) {
  std::set<unsigned> used;
  for (const Relationship& rel : rels_) used.insert(NumberOf(rel.id));
  unsigned n = 1;
  while (used.count(n)) ++n;
  std::string id = "rId" + std::to_string(n);
  rels_.push_back(Relationship{id, std::string(type), std::string(target), external});
  return id;
}

void Relationships::AddWithId(std::string_view id, std::string_view type, std::string_view target,
                              bool external) {
  if (id.empty() || Find(id)) {
    throw VexError(kErrBadArgument, L"relationship id \"" + fw::Utf8ToWide(id) + L"\" is in use");
  }
  rels_.push_back(Relationship{std::string(id), std::string(type), std::string(target), external});
}

// An unknown id is ignored here, while SetTarget throws for one.
void Relationships::Remove(std::string_view id) {
  std::erase_if(rels_, [id](const Relationship& rel) { return rel.id == id; });
}

void Relationships::SetTarget(std::string_view id, std::string_view target) {
  const auto it = std::find_if(rels_.begin(), rels_.end(),
                               [id](const Relationship& rel) { return rel.id == id; });
  if (it == rels_.end()) {
    throw VexError(kErrNoSuchItem, L"no relationship \"" + fw::Utf8ToWide(id) + L'"');
  }
  it->target = std::string(target);
}

std::string Relationships::RelsPartOf(std::string_view partName) {
  const std::string_view folder = FolderOf(partName);
  return std::string(folder) + "_rels/" + std::string(partName.substr(folder.size())) + ".rels";
}

std::string Relationships::Resolve(std::string_view sourcePart, std::string_view target) {
  std::string path;
  if (!target.empty() && target[0] == '/') {
    // Part names carry no leading slash, so an absolute target only loses its own.
    path = target.substr(1);
  } else {
    path = std::string(FolderOf(sourcePart)) + std::string(target);
  }
  // The views point into path, which must stay unchanged until resolved is built.
  std::vector<std::string_view> kept;
  for (const std::string_view element : Split(path)) {
    if (element.empty() || element == ".") continue;
    if (element == "..") {
      // From "ppt/slides/slide1.xml" two ".." elements reach the root and a third ends here;
      // popping an empty vector would be undefined.
      if (kept.empty()) return {};
      kept.pop_back();
    } else {
      kept.push_back(element);
    }
  }
  std::string resolved;
  for (const std::string_view element : kept) {
    if (!resolved.empty()) resolved += '/';
    resolved += element;
  }
  return resolved;
}

// From "ppt/slides/slide1.xml" to "ppt/media/image1.png" the folders share "ppt", so one "../"
// leaves "slides" and "media/image1.png" follows.
std::string Relationships::RelativeTarget(std::string_view sourcePart, std::string_view partName) {
  std::vector<std::string_view> from = Split(FolderOf(sourcePart));
  from.pop_back();  // the empty element after the folder's trailing slash
  const std::vector<std::string_view> to = Split(partName);
  // The last element of the target is its file name and never counts as a shared folder, so at
  // least that name is always written.
  std::size_t common = 0;
  while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
  std::string target;
  for (std::size_t i = common; i < from.size(); ++i) target += "../";
  for (std::size_t i = common; i < to.size(); ++i) {
    if (i > common) target += '/';
    target += to[i];
  }
  return target;
}

// The result is a separate object: changes to it do not reach the package until the caller stores
// them.
Relationships ReadRels(const Package& package, std::string_view partName) {
  const std::string relsPart = Relationships::RelsPartOf(partName);
  if (!package.Has(relsPart)) return {};
  return Relationships::Parse(package.Bytes(relsPart));
}

}  // namespace vex::ooxml
