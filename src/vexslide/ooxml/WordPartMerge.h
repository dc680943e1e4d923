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

// A w:numId value (its val attribute) through numIds (old -> new); an unknown list becomes 0,
// 0 (no numbering) and a missing attribute stay.
void RemapNumId(pugi::xml_attribute val, const std::map<std::string, std::string>& numIds);

// kErrOverflow when the ids of from's lists (a w:numbering root) appended to into would pass
// the 32-bit range.
void CheckNumberingRoom(pugi::xml_node from, pugi::xml_node into);
// Appends from's w:abstractNum and w:num (children of a w:numbering root) to into with ids
// above those in use there; returns old w:numId -> new w:numId. The caller checks the room
// first (CheckNumberingRoom).
[[nodiscard]] std::map<std::string, std::string> MergeNumbering(pugi::xml_node from,
                                                                pugi::xml_node into);

// The styles of from (a w:styles root) that into holds under another id: source w:styleId ->
// into's w:styleId, for a style whose id into lacks and whose type and name (letter case
// aside) a style of into has.
[[nodiscard]] std::map<std::string, std::string> MatchStyles(pugi::xml_node from,
                                                             pugi::xml_node into);
// The style references under root (w:pStyle, w:rStyle, w:tblStyle, w:numStyleLink,
// w:styleLink, and in styles w:basedOn, w:next, w:link) through styleIds.
void RemapStyleRefs(pugi::xml_node root, const std::map<std::string, std::string>& styleIds);

// Appends the w:style elements of from (a w:styles root) that into has neither under their
// w:styleId nor under their name (matched, as MatchStyles gave for these roots), without
// w:default (into's defaults stay) and with their w:numId values mapped through numIds.
void MergeStyles(pugi::xml_node from, pugi::xml_node into,
                 const std::map<std::string, std::string>& matched,
                 const std::map<std::string, std::string>& numIds);

}  // namespace vex::word
