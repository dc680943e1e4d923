// Namespace-aware walking of a WordprocessingML tree; copying namespace declarations, listing
// ignorable prefixes, dropping paragraph ids.
#include "vexslide/ooxml/WordXmlScope.h"

#include <sstream>

#include "vexslide/ooxml/WordParts.h"

namespace vex::word {

namespace {

// The prefix a declaration attribute binds ("xmlns:w" -> "w", "xmlns" -> ""); false for other
// attributes.
bool DeclaredPrefix(std::string_view name, std::string_view& prefix) {
  if (name == "xmlns") {
    prefix = {};
    return true;
  }
  if (name.starts_with("xmlns:")) {
    prefix = name.substr(6);
    return true;
  }
  return false;
}

pugi::xml_node NextElement(pugi::xml_node node) {
  for (node = node.next_sibling(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_element) return node;
  }
  return {};
}

}  // namespace

pugi::xml_node FirstElement(pugi::xml_node parent) {
  for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_element) return node;
  }
  return {};
}

void CopyNamespaceDeclarations(pugi::xml_node from, pugi::xml_node into) {
  for (pugi::xml_attribute attr : from.attributes()) {
    std::string_view prefix;
    // A prefix that the target already declares keeps its own URI; adding it again would give the
    // element two attributes of the same name.
    if (DeclaredPrefix(attr.name(), prefix) && !into.attribute(attr.name())) {
      into.append_attribute(attr.name()).set_value(attr.value());
    }
  }
}

void AddIgnorablePrefix(pugi::xml_attribute ignorable, const std::string& prefix) {
  // Compares whole tokens, because a search in the text would find "w1" within "w14".
  std::istringstream tokens{std::string(ignorable.value())};
  for (std::string token; tokens >> token;) {
    if (token == prefix) return;
  }
  const std::string listed = ignorable.value();
  // Adding "w15" to "w14" gives "w14 w15"; an empty value becomes "w15" without a leading space.
  ignorable.set_value((listed.empty() ? prefix : listed + " " + prefix).c_str());
}

// The scope must already hold the element's own declarations, as it does for a visitor called by
// Walk. The ids are gathered first because removing an attribute would break the loop over them.
void DropParagraphIds(pugi::xml_node element, const XmlScope& scope) {
  std::vector<pugi::xml_attribute> ids;
  for (pugi::xml_attribute attr : element.attributes()) {
    const std::string_view local = LocalName(attr.name());
    if ((local == "paraId" || local == "textId") && scope.IsAttr(attr, kNsW14)) ids.push_back(attr);
  }
  for (pugi::xml_attribute attr : ids) element.remove_attribute(attr);
}

std::string_view LocalName(std::string_view qualifiedName) {
  const std::size_t colon = qualifiedName.find(':');
  return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

std::optional<std::string> DeclaredPrefixFor(pugi::xml_node node, std::string_view ns) {
  for (pugi::xml_attribute attr : node.attributes()) {
    const std::string_view name = attr.name();
    // A default declaration (plain "xmlns") is passed over, since it gives no prefix to write.
    if (name.starts_with("xmlns:") && ns == attr.value()) return std::string(name.substr(6));
  }
  return std::nullopt;
}

// The node's own declarations are left out because Walk pushes them itself. Ancestors are gathered
// from the inside out and pushed in reverse, so that the innermost bindings end up last, where
// UriOf looks first.
XmlScope::XmlScope(pugi::xml_node node) {
  std::vector<pugi::xml_node> ancestors;
  for (pugi::xml_node up = node.parent(); up && up.type() == pugi::node_element; up = up.parent()) {
    ancestors.push_back(up);
  }
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) Push(*it);
}

// The bindings are views into the attributes' names and values, not copies. The tree must outlive
// the scope, and its declarations must not change while the scope is in use.
void XmlScope::Push(pugi::xml_node node) {
  for (pugi::xml_attribute attr : node.attributes()) {
    std::string_view prefix;
    if (DeclaredPrefix(attr.name(), prefix)) bindings_.emplace_back(prefix, attr.value());
  }
}

std::string_view XmlScope::UriOf(std::string_view qualifiedName, bool attribute) const {
  const std::size_t colon = qualifiedName.find(':');
  if (colon == std::string_view::npos && attribute) return {};
  const std::string_view prefix =
      colon == std::string_view::npos ? std::string_view() : qualifiedName.substr(0, colon);
  // This prefix is bound by the XML standard itself and needs no declaration.
  if (prefix == "xml") return "http://www.w3.org/XML/1998/namespace";
  // Searching from the back lets an inner declaration of a prefix hide an outer one.
  for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
    if (it->first == prefix) return it->second;
  }
  return {};
}

bool XmlScope::Is(pugi::xml_node element, std::string_view local, std::string_view ns) const {
  const std::string_view name = element.name();
  return LocalName(name) == local && UriOf(name, false) == ns;
}

bool XmlScope::IsAttr(pugi::xml_attribute attr, std::string_view ns) const {
  return UriOf(attr.name(), true) == ns;
}

// A loop rather than recursion, so deep nesting does not use up the call stack. bindings_ grows on
// the way down and is cut back on the way up, and ends at the size it began with.
void XmlScope::Walk(pugi::xml_node top,
                    const std::function<bool(pugi::xml_node, const XmlScope&)>& visit) {
  // marks[i]: the binding count before the i-th open ancestor pushed its declarations.
  std::vector<std::size_t> marks;
  pugi::xml_node node = top;
  while (node) {
    const std::size_t mark = bindings_.size();
    // Pushed before the visit, so the visitor can resolve prefixes that the element declares on
    // itself.
    Push(node);
    const pugi::xml_node child = visit(node, *this) ? FirstElement(node) : pugi::xml_node();
    if (child) {
      marks.push_back(mark);
      node = child;
      continue;
    }
    // The element has no children to visit, so its declarations end here.
    bindings_.resize(mark);
    // Closes each ancestor that has no further sibling. For a top with children b (holding c) and
    // d, after c the walk climbs to b, cuts back b's bindings and goes on to d; after d it climbs
    // to top and ends.
    while (node != top && !NextElement(node)) {
      node = node.parent();
      bindings_.resize(marks.back());
      marks.pop_back();
    }
    // The siblings of top are not part of the walk.
    node = node == top ? pugi::xml_node() : NextElement(node);
  }
}

}  // namespace vex::word
