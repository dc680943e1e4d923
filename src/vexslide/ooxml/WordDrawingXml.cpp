// Floating drawings in a story: lookup, one drawing per run, stacking and namespace prefixes.
#include "vexslide/ooxml/WordDrawingXml.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordXmlScope.h"

namespace vex::word {

namespace {

using ooxml::IsElement;

constexpr std::int64_t kMaxRelativeHeight = std::numeric_limits<std::uint32_t>::max();

bool IsFallback(pugi::xml_node node) { return IsElement(node, "Fallback", kNsMc); }

// The drawing's anchor when node is a w:drawing of a floating shape.
pugi::xml_node AnchorOfDrawing(pugi::xml_node node) {
  return IsElement(node, "drawing", kNsW) ? ChildNs(node, "anchor", kNsWp) : pugi::xml_node();
}

// The anchor a direct child of a run carries: its w:drawing, or the choice of its
// mc:AlternateContent.
pugi::xml_node AnchorOfRunChild(pugi::xml_node child) {
  if (pugi::xml_node anchor = AnchorOfDrawing(child)) return anchor;
  if (!IsElement(child, "AlternateContent", kNsMc)) return {};
  for (pugi::xml_node choice : child.children()) {
    if (!IsElement(choice, "Choice", kNsMc)) continue;
    for (pugi::xml_node drawing : choice.children()) {
      if (pugi::xml_node anchor = AnchorOfDrawing(drawing)) return anchor;
    }
  }
  return {};
}

std::vector<pugi::xml_node> Holders(pugi::xml_node run) {
  std::vector<pugi::xml_node> holders;
  for (pugi::xml_node child : run.children()) {
    if (AnchorOfRunChild(child)) holders.push_back(child);
  }
  return holders;
}

// Splits a run after each of its drawing holders but the last; the new runs follow it.
void SplitRun(pugi::xml_node run, const std::vector<pugi::xml_node>& holders) {
  const pugi::xml_node props = ChildNs(run, "rPr", kNsW);
  for (std::size_t i = holders.size() - 1; i > 0; --i) {
    pugi::xml_node part = run.parent().insert_child_after(run.name(), run);
    for (pugi::xml_attribute attr : run.attributes()) part.append_copy(attr);
    if (props) part.append_copy(props);
    pugi::xml_node node = holders[i - 1].next_sibling();
    while (node) {
      const pugi::xml_node next = node.next_sibling();
      part.append_move(node);
      node = next;
    }
  }
}

std::string PrefixFor(pugi::xml_node root, const char* ns, const std::string& preferred,
                      bool defaultAllowed) {
  if (std::optional<std::string> declared = DeclaredPrefixFor(root, ns)) return *declared;
  if (defaultAllowed && std::string_view(root.attribute("xmlns").value()) == ns) return {};
  std::string prefix = preferred;
  for (int n = 1; root.attribute(("xmlns:" + prefix).c_str()); ++n) {
    prefix = preferred + std::to_string(n);
  }
  root.append_attribute(("xmlns:" + prefix).c_str()) = ns;
  return prefix;
}

void ListIgnorable(pugi::xml_node root, const std::string& prefix) {
  const std::string mc = PrefixFor(root, kNsMc, "mc", false);
  const std::string name = mc + ":Ignorable";
  pugi::xml_attribute attr = root.attribute(name.c_str());
  if (!attr) attr = root.append_attribute(name.c_str());
  AddIgnorablePrefix(attr, prefix);
}

void SetRelativeHeight(pugi::xml_node anchor, std::int64_t height) {
  ooxml::AttrOrAppend(anchor, "relativeHeight") = static_cast<long long>(height);
}

}  // namespace

pugi::xml_node ChildNs(pugi::xml_node parent, std::string_view local, std::string_view ns) {
  for (pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element && IsElement(child, local, ns)) return child;
  }
  return {};
}

pugi::xml_node AncestorNs(pugi::xml_node node, std::string_view local, std::string_view ns) {
  for (; node && node.type() == pugi::node_element; node = node.parent()) {
    if (IsElement(node, local, ns)) return node;
  }
  return {};
}

std::vector<pugi::xml_node> FloatingAnchors(pugi::xml_node root) {
  std::vector<pugi::xml_node> anchors;
  pugi::xml_node node = root.first_child();
  while (node) {
    const bool descend = node.type() == pugi::node_element && !IsFallback(node);
    if (descend) {
      if (pugi::xml_node anchor = AnchorOfDrawing(node)) anchors.push_back(anchor);
    }
    if (descend && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node == root) break;
    node = node.next_sibling();
  }
  return anchors;
}

pugi::xml_node RunOfAnchor(pugi::xml_node anchor) {
  for (pugi::xml_node node = anchor.parent().parent(); node; node = node.parent()) {
    if (IsElement(node, "r", kNsW)) return node;
    if (!IsElement(node, "Choice", kNsMc) && !IsElement(node, "AlternateContent", kNsMc)) break;
  }
  return {};
}

pugi::xml_node AnchorOfRun(pugi::xml_node run) {
  for (pugi::xml_node child : run.children()) {
    if (pugi::xml_node anchor = AnchorOfRunChild(child)) return anchor;
  }
  return {};
}

pugi::xml_node GraphicContent(pugi::xml_node anchor) {
  return FirstElement(ChildNs(ChildNs(anchor, "graphic", ooxml::kNsA), "graphicData", ooxml::kNsA));
}

pugi::xml_node DrawingHolder(pugi::xml_node run, pugi::xml_node anchor) {
  pugi::xml_node node = anchor;
  while (node && node.parent() != run) node = node.parent();
  return node;
}

std::vector<pugi::xml_node> FloatingRuns(pugi::xml_node root) {
  std::vector<pugi::xml_node> runs;
  bool split = false;
  for (pugi::xml_node anchor : FloatingAnchors(root)) {
    const pugi::xml_node run = RunOfAnchor(anchor);
    if (!run || std::find(runs.begin(), runs.end(), run) != runs.end()) continue;
    runs.push_back(run);
    const std::vector<pugi::xml_node> holders = Holders(run);
    if (holders.size() > 1) {
      SplitRun(run, holders);
      split = true;
    }
  }
  if (!split) return runs;
  runs.clear();
  for (pugi::xml_node anchor : FloatingAnchors(root)) {
    if (const pugi::xml_node run = RunOfAnchor(anchor)) runs.push_back(run);
  }
  return runs;
}

std::int64_t RelativeHeight(pugi::xml_node anchor) {
  return std::clamp<std::int64_t>(ooxml::AttrInt(anchor, "relativeHeight", 0), 0,
                                  kMaxRelativeHeight);
}

void Restack(pugi::xml_node root, pugi::xml_node self, bool front) {
  std::vector<pugi::xml_node> others;
  for (pugi::xml_node anchor : FloatingAnchors(root)) {
    if (anchor != self) others.push_back(anchor);
  }
  if (others.empty()) {
    if (!self.attribute("relativeHeight")) SetRelativeHeight(self, kStackBase);
    return;
  }
  std::int64_t low = kMaxRelativeHeight;
  std::int64_t high = 0;
  for (pugi::xml_node anchor : others) {
    low = std::min(low, RelativeHeight(anchor));
    high = std::max(high, RelativeHeight(anchor));
  }
  const std::int64_t target = front ? high + 1 : low - 1;
  if (target >= 0 && target <= kMaxRelativeHeight) {
    SetRelativeHeight(self, target);
    return;
  }
  std::stable_sort(others.begin(), others.end(), [](pugi::xml_node a, pugi::xml_node b) {
    return RelativeHeight(a) < RelativeHeight(b);
  });
  others.insert(front ? others.end() : others.begin(), self);
  for (std::size_t i = 0; i < others.size(); ++i) {
    SetRelativeHeight(others[i], kStackBase + static_cast<std::int64_t>(i));
  }
}

std::string DrawingPrefixes::Name(const std::string& prefix, std::string_view local) {
  return prefix.empty() ? std::string(local) : prefix + ":" + std::string(local);
}

DrawingPrefixes DeclareDrawingNamespaces(pugi::xml_node root) {
  DrawingPrefixes prefixes;
  prefixes.w = PrefixFor(root, kNsW, "w", true);
  prefixes.r = PrefixFor(root, ooxml::kNsR, "r", false);
  prefixes.wp = PrefixFor(root, kNsWp, "wp", false);
  prefixes.a = PrefixFor(root, ooxml::kNsA, "a", false);
  prefixes.pic = PrefixFor(root, kNsPic, "pic", false);
  prefixes.wps = PrefixFor(root, kNsWps, "wps", false);
  ListIgnorable(root, prefixes.wps);
  return prefixes;
}

pugi::xml_node InsertBeforeNs(pugi::xml_node parent, const std::string& name,
                              std::initializer_list<std::string_view> before, std::string_view ns) {
  for (pugi::xml_node child : parent.children()) {
    if (child.type() != pugi::node_element) continue;
    for (std::string_view local : before) {
      if (IsElement(child, local, ns)) return parent.insert_child_before(name.c_str(), child);
    }
  }
  return parent.append_child(name.c_str());
}

}  // namespace vex::word
