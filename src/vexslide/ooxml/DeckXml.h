// XML helpers of the deck layer: bounded parsing of parts, serialising with the standalone
// declaration, the relationship and content type names, and unit conversions.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vex::ooxml {

inline constexpr std::string_view kRelOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view kRelSlide =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide";
inline constexpr std::string_view kRelSlideLayout =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout";
inline constexpr std::string_view kRelSlideMaster =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster";
inline constexpr std::string_view kRelNotesSlide =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/notesSlide";
inline constexpr std::string_view kRelTags =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/tags";
inline constexpr std::string_view kRelImage =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

// The a:graphicData uri of a table's graphic frame.
inline constexpr std::string_view kTableUri =
    "http://schemas.openxmlformats.org/drawingml/2006/table";
inline constexpr std::string_view kTypeSlide =
    "application/vnd.openxmlformats-officedocument.presentationml.slide+xml";
inline constexpr std::string_view kTypeTags =
    "application/vnd.openxmlformats-officedocument.presentationml.tags+xml";
inline constexpr std::string_view kTypeRelationships =
    "application/vnd.openxmlformats-package.relationships+xml";

inline constexpr const char* kNsA = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr const char* kNsR =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kNsP = "http://schemas.openxmlformats.org/presentationml/2006/main";

inline constexpr double kEmuPerPoint = 12700.0;

// Parses a part read from outside (bounded, no document type); kErrDamagedFile naming the part.
[[nodiscard]] std::unique_ptr<pugi::xml_document> ParsePart(std::string_view bytes,
                                                            std::string_view partName);
// UTF-8 with an XML declaration that says standalone="yes".
[[nodiscard]] std::string SerializeXml(const pugi::xml_document& doc);
// The namespace URI an element's prefix (or the default namespace) is bound to.
[[nodiscard]] std::string_view NamespaceOf(pugi::xml_node node);
// True for an element of that local name in that namespace, whatever its prefix.
[[nodiscard]] bool IsElement(pugi::xml_node node, std::string_view local, std::string_view ns);
// The text without the characters XML 1.0 cannot hold; line breaks and carriage returns are
// kept only when keepBreaks (attribute values, which the writer escapes).
[[nodiscard]] std::wstring XmlSafe(std::wstring_view text, bool keepBreaks);
// An attribute's value set from wide text, cleaned by XmlSafe.
void SetAttrText(pugi::xml_attribute attribute, std::wstring_view text);

// EMU to points.
[[nodiscard]] float EmuToPoints(std::int64_t emu);
// Points to EMU, halves to the even neighbour; kErrBadArgument past the 32-bit range.
[[nodiscard]] std::int64_t PointsToEmu(double points);

// The child of that name, appended when missing.
pugi::xml_node ChildOrAppend(pugi::xml_node parent, const char* name);
// The attribute of that name, appended when missing.
pugi::xml_attribute AttrOrAppend(pugi::xml_node node, const char* name);
// A new child inserted before the first child named in `before`, else appended.
pugi::xml_node InsertBefore(pugi::xml_node parent, const char* name,
                            std::span<const std::string_view> before);
// The child of that name; when missing it is inserted before the first child named in
// `before` (a list of names), else appended.
pugi::xml_node ChildOrInsertBefore(pugi::xml_node parent, const char* name,
                                   std::initializer_list<std::string_view> before);
// The child of that name, inserted as the first child when missing.
pugi::xml_node ChildOrPrepend(pugi::xml_node parent, const char* name);

// "AABBCC" for the colour value r + 256g + 65536b, and back (-1 when the text is no colour).
[[nodiscard]] std::string RgbToHex(std::int32_t rgb);
[[nodiscard]] std::int32_t HexToRgb(std::string_view hex);

// Visits every element under root (root itself when it is one), in document order.
void ForEachElement(pugi::xml_node root, const std::function<void(pugi::xml_node)>& visit);
// Removes every element under root whose r:id is relId (the links that use a relationship).
void RemoveLinks(pugi::xml_node root, std::string_view relId);
// Every element under root (root included) whose attribute has that value, in document order.
[[nodiscard]] std::vector<pugi::xml_node> ElementsWithAttr(pugi::xml_node root, const char* attr,
                                                           std::string_view value);

// Gives each p:cNvPr whose id repeats an earlier one a fresh id above the highest (some writers
// repeat ids in masters); the old id -> new id of the renamed shapes (the first rename of an id
// repeated more than once), empty when none changed. Timing targets are left alone: an id names
// the first shape that has it, which keeps it.
std::map<std::int64_t, std::int64_t> RenumberRepeatedShapeIds(pugi::xml_node root);

// The decimal number of a text attribute; fallback when absent or no number.
[[nodiscard]] std::int64_t AttrInt(pugi::xml_node node, const char* name, std::int64_t fallback);

}  // namespace vex::ooxml
