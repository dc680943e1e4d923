// fw::XmlDocument: element search by name and path.
#include <cstring>
#include <vector>

#include "fw/core/XmlDocumentImpl.h"

namespace fw::xmldoc {
namespace {

// Depth-first search for the rest of the path below level, taking the first full match.
pugi::xml_node MatchFrom(pugi::xml_node level, pugi::xml_node after,
                         const std::vector<XmlPathStep>& steps, std::size_t index) {
  const XmlPathStep& step = steps[index];
  int count = 0;
  for (pugi::xml_node node = after ? after.next_sibling() : level.first_child(); node;
       node = node.next_sibling()) {
    if (!MatchesStep(node, step)) continue;
    ++count;
    if (step.index != 0 && count != step.index) continue;
    if (index + 1 == steps.size()) return node;
    if (pugi::xml_node found = MatchFrom(node, {}, steps, index + 1)) return found;
    if (step.index != 0) break;
  }
  return {};
}

// The element's place among the siblings that match the step, counting from 1.
int PlaceAmongMatches(pugi::xml_node element, const XmlPathStep& step) {
  int place = 0;
  for (pugi::xml_node node = element.parent().first_child(); node; node = node.next_sibling()) {
    if (MatchesStep(node, step)) ++place;
    if (node == element) break;
  }
  return place;
}

pugi::xml_node NextInDocument(pugi::xml_node node) {
  if (node.first_child()) return node.first_child();
  while (node && !node.next_sibling()) node = node.parent();
  return node ? node.next_sibling() : pugi::xml_node();
}

pugi::xml_node FindAnywhere(const pugi::xml_document& doc, const XmlPath& path) {
  const XmlPathStep& first = path.steps.front();
  for (pugi::xml_node node = doc.first_child(); node; node = NextInDocument(node)) {
    if (!MatchesStep(node, first)) continue;
    if (first.index != 0 && PlaceAmongMatches(node, first) != first.index) continue;
    if (path.steps.size() == 1) return node;
    if (pugi::xml_node found = MatchFrom(node, {}, path.steps, 1)) return found;
  }
  return {};
}

}  // namespace

bool MatchesStep(pugi::xml_node node, const XmlPathStep& step) {
  if (node.type() != pugi::node_element) return false;
  if (!step.AnyName() && step.name != node.name()) return false;
  for (const XmlPathStep::Attrib& wanted : step.attribs) {
    pugi::xml_attribute attrib = node.attribute(wanted.name.c_str());
    if (!attrib) return false;
    if (wanted.value && *wanted.value != attrib.value()) return false;
  }
  return true;
}

pugi::xml_node FindPath(const pugi::xml_document& doc, const XmlPos& pos, const XmlPath& path) {
  switch (path.anchor) {
    case XmlPath::Anchor::kRelative:
      return MatchFrom(pos.parent, pos.main, path.steps, 0);
    case XmlPath::Anchor::kRoot:
      return MatchFrom(doc, {}, path.steps, 0);
    case XmlPath::Anchor::kAnywhere:
      return FindAnywhere(doc, path);
  }
  return {};
}

pugi::xml_node FindStep(pugi::xml_node parent, pugi::xml_node after, const XmlPathStep& step) {
  int count = 0;
  for (pugi::xml_node node = after ? after.next_sibling() : parent.first_child(); node;
       node = node.next_sibling()) {
    if (!MatchesStep(node, step)) continue;
    if (step.index == 0 || ++count == step.index) return node;
  }
  return {};
}

}  // namespace fw::xmldoc
