// Markup helpers shared by the table operations: where block content may stand, the table that
// holds a node, and the paragraph a block container must end with.
#pragma once

#include <pugixml.hpp>

#include <string_view>

namespace vex::word {

// True for an element of that qualified name ("w:tbl").
[[nodiscard]] bool Named(pugi::xml_node node, std::string_view name);
// True for the elements whose content is a list of paragraphs and tables (w:body, w:tc, w:hdr,
// w:ftr, w:txbxContent).
[[nodiscard]] bool IsBlockContainer(pugi::xml_node node);
// The innermost w:tbl that holds the node; null when none does.
[[nodiscard]] pugi::xml_node EnclosingTable(pugi::xml_node node);
// True when node lies inside ancestor (or is it).
[[nodiscard]] bool IsWithin(pugi::xml_node node, pugi::xml_node ancestor);
// Gives a block container whose last block (w:sectPr and marks aside) is not a paragraph an
// empty paragraph after that block; nothing for other elements.
void EnsureTrailingParagraph(pugi::xml_node container);

}  // namespace vex::word
