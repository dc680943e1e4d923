// Merging styles, numbering and namespace declarations of an inserted document.
#include "vexslide/ooxml/WordPartMerge.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordXmlScope.h"

namespace vex::word {

namespace {

bool IsLocal(pugi::xml_node node, std::string_view local) {
  return node.type() == pugi::node_element && LocalName(node.name()) == local;
}

// The attribute of that local name, whatever its prefix.
pugi::xml_attribute AttrLocal(pugi::xml_node node, std::string_view local) {
  for (pugi::xml_attribute attr : node.attributes()) {
    if (LocalName(attr.name()) == local) return attr;
  }
  return {};
}

std::int64_t LocalInt(pugi::xml_node node, std::string_view local) {
  const pugi::xml_attribute attr = AttrLocal(node, local);
  return attr ? attr.as_llong(-1) : -1;
}

std::vector<std::string> Tokens(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

void MergeIgnorable(pugi::xml_node from, pugi::xml_node into) {
  const std::optional<std::string> fromMc = DeclaredPrefixFor(from, kNsMc);
  const std::optional<std::string> intoMc = DeclaredPrefixFor(into, kNsMc);
  if (!fromMc || !intoMc) return;
  const pugi::xml_attribute source = from.attribute((*fromMc + ":Ignorable").c_str());
  if (!source) return;
  const pugi::xml_attribute target = ooxml::AttrOrAppend(into, (*intoMc + ":Ignorable").c_str());
  for (const std::string& prefix : Tokens(source.value())) {
    const std::string declaration = "xmlns:" + prefix;
    const pugi::xml_attribute bound = into.attribute(declaration.c_str());
    if (bound && std::string_view(bound.value()) == from.attribute(declaration.c_str()).value()) {
      AddIgnorablePrefix(target, prefix);
    }
  }
}

void RemapNumIds(pugi::xml_node root, const std::map<std::string, std::string>& numIds) {
  ooxml::ForEachElement(root, [&](pugi::xml_node node) {
    if (IsLocal(node, "numId")) RemapNumId(AttrLocal(node, "val"), numIds);
  });
}

// Picture bullets live in the source's own numbering relationships, which are not copied.
void DropPictureBullets(pugi::xml_node abstractNum) {
  std::vector<pugi::xml_node> bullets;
  ooxml::ForEachElement(abstractNum, [&](pugi::xml_node node) {
    if (IsLocal(node, "lvlPicBulletId")) bullets.push_back(node);
  });
  for (pugi::xml_node node : bullets) node.parent().remove_child(node);
}

pugi::xml_node FirstLocal(pugi::xml_node parent, std::initializer_list<std::string_view> locals) {
  for (pugi::xml_node child : parent.children()) {
    for (std::string_view local : locals) {
      if (IsLocal(child, local)) return child;
    }
  }
  return {};
}

pugi::xml_node CopyBefore(pugi::xml_node into, pugi::xml_node node, pugi::xml_node anchor) {
  return anchor ? into.insert_copy_before(node, anchor) : into.append_copy(node);
}

// The highest list ids in use in a w:numbering root.
struct IdTops {
  std::int64_t abstractNum = -1;
  std::int64_t num = 0;
};

IdTops TopsOf(pugi::xml_node numbering) {
  IdTops tops;
  for (pugi::xml_node child : numbering.children()) {
    if (IsLocal(child, "abstractNum")) {
      tops.abstractNum = std::max(tops.abstractNum, LocalInt(child, "abstractNumId"));
    } else if (IsLocal(child, "num")) {
      tops.num = std::max(tops.num, LocalInt(child, "numId"));
    }
  }
  return tops;
}

std::string StyleType(pugi::xml_node style) {
  const pugi::xml_attribute type = AttrLocal(style, "type");
  return type ? type.value() : "paragraph";
}

// "type/name" with the name's ASCII letters lower-cased; empty for a style without a name.
std::string StyleKey(pugi::xml_node style) {
  const pugi::xml_attribute name = AttrLocal(FirstLocal(style, {"name"}), "val");
  if (!name || *name.value() == '\0') return {};
  return LowerAscii(StyleType(style) + "/" + name.value());
}

bool IsStyleRef(pugi::xml_node node) {
  for (std::string_view local :
       {"pStyle", "rStyle", "tblStyle", "numStyleLink", "styleLink", "basedOn", "next", "link"}) {
    if (IsLocal(node, local)) return true;
  }
  return false;
}

}  // namespace

void MergeNamespaces(pugi::xml_node from, pugi::xml_node into) {
  CopyNamespaceDeclarations(from, into);
  MergeIgnorable(from, into);
}

void RemapNumId(pugi::xml_attribute val, const std::map<std::string, std::string>& numIds) {
  if (!val || std::string_view(val.value()) == "0") return;
  const auto found = numIds.find(val.value());
  val.set_value(found == numIds.end() ? "0" : found->second.c_str());
}

void CheckNumberingRoom(pugi::xml_node from, pugi::xml_node into) {
  const IdTops tops = TopsOf(into);
  std::int64_t added = 0;
  for (pugi::xml_node child : from.children()) {
    added += IsLocal(child, "abstractNum") || IsLocal(child, "num") ? 1 : 0;
  }
  if (std::max(tops.abstractNum, tops.num) > INT32_MAX - added) {
    throw VexError(kErrOverflow, L"No list ids are left for the inserted lists.");
  }
}

std::map<std::string, std::string> MergeNumbering(pugi::xml_node from, pugi::xml_node into) {
  const IdTops tops = TopsOf(into);
  std::int64_t abstractTop = tops.abstractNum;
  std::int64_t numTop = tops.num;
  const pugi::xml_node numsStart = FirstLocal(into, {"num", "numIdMacAtCleanup"});
  const pugi::xml_node cleanup = FirstLocal(into, {"numIdMacAtCleanup"});

  std::map<std::string, std::string> abstracts;
  for (pugi::xml_node child : from.children()) {
    const pugi::xml_attribute id = AttrLocal(child, "abstractNumId");
    if (!IsLocal(child, "abstractNum") || !id) continue;
    const pugi::xml_node copy = CopyBefore(into, child, numsStart);
    abstracts[id.value()] = std::to_string(++abstractTop);
    AttrLocal(copy, "abstractNumId").set_value(abstracts[id.value()].c_str());
    DropPictureBullets(copy);
  }
  std::map<std::string, std::string> nums;
  for (pugi::xml_node child : from.children()) {
    const pugi::xml_attribute id = AttrLocal(child, "numId");
    const pugi::xml_node base = FirstLocal(child, {"abstractNumId"});
    if (!IsLocal(child, "num") || !id || !base) continue;
    const auto abstract = abstracts.find(AttrLocal(base, "val").value());
    if (abstract == abstracts.end()) continue;
    const pugi::xml_node copy = CopyBefore(into, child, cleanup);
    nums[id.value()] = std::to_string(++numTop);
    AttrLocal(copy, "numId").set_value(nums[id.value()].c_str());
    AttrLocal(FirstLocal(copy, {"abstractNumId"}), "val").set_value(abstract->second.c_str());
  }
  return nums;
}

std::map<std::string, std::string> MatchStyles(pugi::xml_node from, pugi::xml_node into) {
  std::set<std::string> ids;
  std::map<std::string, std::string> byKey;  // StyleKey -> into's id
  for (pugi::xml_node child : into.children()) {
    if (!IsLocal(child, "style")) continue;
    const std::string id = AttrLocal(child, "styleId").value();
    ids.insert(id);
    if (const std::string key = StyleKey(child); !key.empty()) byKey.emplace(key, id);
  }
  std::map<std::string, std::string> matched;
  for (pugi::xml_node child : from.children()) {
    const pugi::xml_attribute id = AttrLocal(child, "styleId");
    if (!IsLocal(child, "style") || !id || ids.contains(id.value())) continue;
    const auto found = byKey.find(StyleKey(child));
    if (found != byKey.end()) matched.emplace(id.value(), found->second);
  }
  return matched;
}

void RemapStyleRefs(pugi::xml_node root, const std::map<std::string, std::string>& styleIds) {
  if (styleIds.empty()) return;
  ooxml::ForEachElement(root, [&](pugi::xml_node node) {
    if (!IsStyleRef(node)) return;
    pugi::xml_attribute val = AttrLocal(node, "val");
    const auto found = val ? styleIds.find(val.value()) : styleIds.end();
    if (found != styleIds.end()) val.set_value(found->second.c_str());
  });
}

void MergeStyles(pugi::xml_node from, pugi::xml_node into,
                 const std::map<std::string, std::string>& matched,
                 const std::map<std::string, std::string>& numIds) {
  std::set<std::string> have;
  for (pugi::xml_node child : into.children()) {
    if (IsLocal(child, "style")) have.insert(AttrLocal(child, "styleId").value());
  }
  for (pugi::xml_node child : from.children()) {
    const pugi::xml_attribute id = AttrLocal(child, "styleId");
    if (!IsLocal(child, "style") || !id || matched.contains(id.value()) ||
        !have.insert(id.value()).second) {
      continue;
    }
    pugi::xml_node copy = into.append_copy(child);
    if (const pugi::xml_attribute isDefault = AttrLocal(copy, "default")) {
      copy.remove_attribute(isDefault);
    }
    RemapNumIds(copy, numIds);
  }
}

}  // namespace vex::word
