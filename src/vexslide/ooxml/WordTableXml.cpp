// Markup helpers shared by the table operations.
#include "vexslide/ooxml/WordTableXml.h"

#include <array>

namespace vex::word {

namespace {

// The elements that stand as blocks in a container; marks and w:sectPr do not.
bool IsBlock(pugi::xml_node node) {
  return Named(node, "w:p") || Named(node, "w:tbl") || Named(node, "w:sdt") ||
         Named(node, "w:customXml");
}

}  // namespace

bool Named(pugi::xml_node node, std::string_view name) {
  return node.type() == pugi::node_element && name == node.name();
}

bool IsBlockContainer(pugi::xml_node node) {
  static constexpr std::array<std::string_view, 5> kContainers = {"w:body", "w:tc", "w:hdr",
                                                                  "w:ftr", "w:txbxContent"};
  for (const std::string_view name : kContainers) {
    if (Named(node, name)) return true;
  }
  return false;
}

pugi::xml_node EnclosingTable(pugi::xml_node node) {
  for (pugi::xml_node up = node.parent(); up; up = up.parent()) {
    if (Named(up, "w:tbl")) return up;
  }
  return {};
}

bool IsWithin(pugi::xml_node node, pugi::xml_node ancestor) {
  for (pugi::xml_node up = node; up; up = up.parent()) {
    if (up == ancestor) return true;
  }
  return false;
}

void EnsureTrailingParagraph(pugi::xml_node container) {
  if (!IsBlockContainer(container)) return;
  pugi::xml_node last;
  for (pugi::xml_node child = container.last_child(); child; child = child.previous_sibling()) {
    if (IsBlock(child)) {
      last = child;
      break;
    }
  }
  if (Named(last, "w:p")) return;
  if (last) {
    container.insert_child_after("w:p", last);
  } else if (pugi::xml_node section = container.child("w:sectPr")) {
    container.insert_child_before("w:p", section);
  } else {
    container.append_child("w:p");
  }
}

}  // namespace vex::word
