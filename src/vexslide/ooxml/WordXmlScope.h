// Namespace-aware walking of a WordprocessingML tree read from outside: the prefixes in scope at
// each element (its own declarations and its ancestors'), so elements and attributes are told
// apart by namespace URI whatever prefixes the writer chose; and the helpers that copy namespace
// declarations and ignorable prefixes between roots.
#pragma once

#include <pugixml.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vex::word {

class XmlScope {
 public:
  // The declarations of node's ancestors (outermost first), ready to walk node.
  explicit XmlScope(pugi::xml_node node);

  // The URI a qualified name's prefix is bound to ("" when unbound; the default namespace for
  // an element name without prefix, none for an attribute without prefix).
  [[nodiscard]] std::string_view UriOf(std::string_view qualifiedName, bool attribute) const;
  [[nodiscard]] bool Is(pugi::xml_node element, std::string_view local, std::string_view ns) const;
  [[nodiscard]] bool IsAttr(pugi::xml_attribute attr, std::string_view ns) const;

  // Visits top and every element under it in document order; visit returns false to skip the
  // element's children. The visitor may change attributes other than namespace declarations,
  // but must not remove or add elements.
  void Walk(pugi::xml_node top, const std::function<bool(pugi::xml_node, const XmlScope&)>& visit);

 private:
  void Push(pugi::xml_node node);
  std::vector<std::pair<std::string_view, std::string_view>> bindings_;  // prefix -> URI
};

// The local part of a qualified name ("w:p" -> "p").
[[nodiscard]] std::string_view LocalName(std::string_view qualifiedName);
// The prefix node's own declarations bind to ns (the first "xmlns:..." with that URI); none when
// it declares no prefix for ns.
[[nodiscard]] std::optional<std::string> DeclaredPrefixFor(pugi::xml_node node,
                                                           std::string_view ns);
// The first child element of parent (null when none).
[[nodiscard]] pugi::xml_node FirstElement(pugi::xml_node parent);

// Copies from's namespace declarations (xmlns, xmlns:...) whose prefix into lacks.
void CopyNamespaceDeclarations(pugi::xml_node from, pugi::xml_node into);
// Appends prefix to an mc:Ignorable value unless it is listed there already.
void AddIgnorablePrefix(pugi::xml_attribute ignorable, const std::string& prefix);
// Removes the paragraph and text ids word processors keep unique (w14:paraId, w14:textId) from
// the element.
void DropParagraphIds(pugi::xml_node element, const XmlScope& scope);

}  // namespace vex::word
