// Private state of fw::XmlDocument and the helpers its source files share (pugixml inside).
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fw/core/XmlDocument.h"
#include "fw/core/XmlPath.h"

namespace fw {

// The object behind a node, read in place: pugixml's tests for an empty node and its
// comparisons are calls into the library, and the hot paths make many of them.
struct XmlNodeAccess : pugi::xml_node {
  static constexpr pugi::xml_node_struct* pugi::xml_node::*kRoot = &XmlNodeAccess::_root;
};
inline pugi::xml_node_struct* RawNode(const pugi::xml_node& node) {
  return node.*XmlNodeAccess::kRoot;
}
inline bool IsNode(const pugi::xml_node& node) { return RawNode(node) != nullptr; }
// An empty node to copy: making one is a call into the library too (and before its
// initialisation the object is zeroed, which is the empty node as well).
inline const pugi::xml_node kNoNode;

struct XmlPos {
  pugi::xml_node parent;
  pugi::xml_node main;
  pugi::xml_node child;
};

// The element children of one element in document order, with each one's place among them.
struct XmlElementList {
  std::vector<pugi::xml_node> elements;
  std::unordered_map<pugi::xml_node_struct*, std::size_t> places;
};

struct XmlDocument::Impl {
  XmlLimits limits;
  pugi::xml_document doc;
  XmlPos pos;
  std::map<std::wstring, XmlPos, std::less<>> saved;
  std::wstring error;
  std::wstring result;
  // Element lists of the parents the child position has skipped through, built on first use;
  // an element added after the last one is appended, any other edit of a level drops its list.
  std::unordered_map<pugi::xml_node_struct*, XmlElementList> lists;

  void Succeed();
  bool Fail(std::string_view tag, std::wstring_view name, std::wstring_view message);
  void ResetAll();
  // Drops saved positions that refer to the node or anything inside it.
  void ForgetPositionsIn(pugi::xml_node node);
  XmlElementList& ListOf(pugi::xml_node parent);
  // Keeps the lists right after the node was placed in the document.
  void Added(pugi::xml_node node);
  // Drops the lists the removal of the node (and everything inside it) makes wrong.
  void Removing(pugi::xml_node node);
};

namespace xmldoc {

// Parses bytes into the document and checks it: one root element, no text outside it, XML
// names, no repeated attribute, the depth limit. The message tells why it failed.
bool Parse(pugi::xml_document& doc, const void* data, std::size_t size, bool utf8Only,
           const XmlLimits& limits, std::string& message);
// Same, taking ownership of a buffer allocated with pugixml's allocation function.
bool ParseOwned(pugi::xml_document& doc, void* data, std::size_t size, const XmlLimits& limits,
                std::string& message);

// Markup of one node and everything inside it.
void AppendNode(std::string& out, pugi::xml_node node);
// The whole document; with forceDeclaration a UTF-8 declaration is written even when the
// document has none.
std::string DocumentText(const pugi::xml_document& doc, bool forceDeclaration);

bool MatchesStep(pugi::xml_node node, const XmlPathStep& step);
// The element the path reaches from the position, or an empty node.
pugi::xml_node FindPath(const pugi::xml_document& doc, const XmlPos& pos, const XmlPath& path);
// The next child of parent after `after` (or the first) that matches the step.
pugi::xml_node FindStep(pugi::xml_node parent, pugi::xml_node after, const XmlPathStep& step);

std::string Narrow(std::wstring_view text);
std::wstring Wide(std::string_view text);

}  // namespace xmldoc
}  // namespace fw
