// Merging the shared parts of another document into this one when its body is inserted: the
// namespace declarations of a part's root, the styles (this document's own win) and the
// numbering definitions (appended under fresh ids).
#pragma once

#include <pugixml.hpp>

#include <map>
#include <string>

namespace vex::word {

// Copies from's namespace declarations whose prefix into lacks, and adds to into's
// mc:Ignorable the ignorable prefixes of from that into now binds to the same namespace.
void MergeNamespaces(pugi::xml_node from, pugi::xml_node into);

// Appends from's w:abstractNum and w:num (children of a w:numbering root) to into with ids
// above those in use there; returns old w:numId -> new w:numId. kErrOverflow, before any
// change, when the ids would pass the 32-bit range.
[[nodiscard]] std::map<std::string, std::string> MergeNumbering(pugi::xml_node from,
                                                                pugi::xml_node into);

// Appends the w:style elements of from (a w:styles root) whose w:styleId into lacks, their
// w:numId values mapped through numIds.
void MergeStyles(pugi::xml_node from, pugi::xml_node into,
                 const std::map<std::string, std::string>& numIds);

}  // namespace vex::word
