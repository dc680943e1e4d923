// XML helpers of the deck layer.
#include "vexslide/ooxml/DeckXml.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <charconv>
#include <map>
#include <set>
#include <cstdio>
#include <sstream>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "fw/core/XmlBounded.h"
#include "vexslide/ooxml/VexError.h"

namespace vex::ooxml {

// Parses and prints parts, converts units and colours, and finds, inserts and removes nodes for
// the deck layer. Elements and attributes are mostly matched by their literal prefixed name, such
// as p:cNvPr; only IsElement, through NamespaceOf, resolves the prefix to its namespace. The
// insertion helpers return an existing node where there is one and differ in where they put a new
// one. ForEachElement is the shared walk under the searches, link removal and id renumbering.
// Unusable numbers and colours come back as a fallback or -1, while damaged parts and measures out
// of range throw.
std::unique_ptr<pugi::xml_document> ParsePart(std::string_view bytes, std::string_view partName) {
  auto doc = std::make_unique<pugi::xml_document>();
  std::string message;
  if (!fw::ParseBoundedXml(*doc, bytes, fw::XmlLimits{.refuseDocumentType = true}, message)) {
    throw VexError(kErrDamagedFile, L"The part " + fw::Utf8ToWide(partName) +
                                        L" of the presentation is damaged: " +
                                        fw::Utf8ToWide(message) + L".");
  }
  return doc;
}

std::string SerializeXml(const pugi::xml_document& doc) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  for (pugi::xml_node child : doc.children()) {
    // The header is already written above, and a second declaration would make the XML malformed.
    // Raw format adds no indentation, which could otherwise turn into text.
    if (child.type() == pugi::node_declaration) continue;
    child.print(out, "", pugi::format_raw, pugi::encoding_utf8);
  }
  return std::move(out).str();
}

float EmuToPoints(std::int64_t emu) { return static_cast<float>(emu / kEmuPerPoint); }

std::int64_t PointsToEmu(double points) {
  const double emu = points * kEmuPerPoint;
  // Tested before rounding, so the result fits a 32-bit signed integer. The limit of 2147483647
  // EMU is about 169093 points. NaN needs the isfinite test, as it would pass the comparison.
  if (!std::isfinite(emu) || std::fabs(emu) > double{INT32_MAX}) {
    throw VexError(kErrBadArgument, L"The measure " + std::to_wstring(points) +
                                        L" points is out of range for a slide.");
  }
  return RoundHalfToEven(emu);
}

// A new child lands at the end, which suits only parents whose child order allows it; otherwise
// use ChildOrInsertBefore.
pugi::xml_node ChildOrAppend(pugi::xml_node parent, const char* name) {
  pugi::xml_node child = parent.child(name);
  return child ? child : parent.append_child(name);
}

pugi::xml_attribute AttrOrAppend(pugi::xml_node node, const char* name) {
  pugi::xml_attribute attr = node.attribute(name);
  return attr ? attr : node.append_attribute(name);
}

pugi::xml_node InsertBefore(pugi::xml_node parent, const char* name,
                            std::span<const std::string_view> before) {
  // The first child in document order that matches one of the names decides, so the order of the
  // names in the list does not matter. Without a match the new node goes last.
  for (pugi::xml_node child : parent.children()) {
    for (std::string_view other : before) {
      if (other == child.name()) return parent.insert_child_before(name, child);
    }
  }
  return parent.append_child(name);
}

pugi::xml_node ChildOrInsertBefore(pugi::xml_node parent, const char* name,
                                   std::initializer_list<std::string_view> before) {
  if (pugi::xml_node child = parent.child(name)) return child;
  return InsertBefore(parent, name, std::span(before.begin(), before.size()));
}

pugi::xml_node ChildOrPrepend(pugi::xml_node parent, const char* name) {
  pugi::xml_node child = parent.child(name);
  return child ? child : parent.prepend_child(name);
}

std::string RgbToHex(std::int32_t rgb) {
  // Six digits and the terminator fit, because the masks hold each channel to two digits. Red is
  // the lowest byte: 33023 is 255 + 256 * 128 and gives FF8000.
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF,
                (rgb >> 16) & 0xFF);
  return text;
}

std::int32_t HexToRgb(std::string_view hex) {
  if (hex.size() != 6) return -1;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + 6, value, 16);
  // All six characters must be hex digits in either case; a partial parse counts as failure.
  // FF8000 gives r 255, g 128, b 0 and so 33023.
  if (error != std::errc{} || end != hex.data() + 6) return -1;
  const unsigned r = value >> 16, g = (value >> 8) & 0xFF, b = value & 0xFF;
  return static_cast<std::int32_t>(r + 256 * g + 65536 * b);
}

// Visits in document order, root included if it is an element. The explicit stack keeps deep
// nesting off the call stack. The children are read after visit returns, so visit must not remove
// the node it is given.
void ForEachElement(pugi::xml_node root, const std::function<void(pugi::xml_node)>& visit) {
  std::vector<pugi::xml_node> stack{root};
  while (!stack.empty()) {
    const pugi::xml_node node = stack.back();
    stack.pop_back();
    if (node.type() == pugi::node_element) visit(node);
    // Pushed from last to first, so the first child is popped next.
    for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling()) {
      if (child.type() == pugi::node_element) stack.push_back(child);
    }
  }
}

std::vector<pugi::xml_node> ElementsWithAttr(pugi::xml_node root, const char* attr,
                                             std::string_view value) {
  std::vector<pugi::xml_node> found;
  ForEachElement(root, [&](pugi::xml_node node) {
    if (const pugi::xml_attribute a = node.attribute(attr); a && value == a.value()) {
      found.push_back(node);
    }
  });
  return found;
}

void RemoveLinks(pugi::xml_node root, std::string_view relId) {
  // Matches are collected before the first removal, since the walk goes on reading a node after
  // visiting it.
  for (pugi::xml_node link : ElementsWithAttr(root, "r:id", relId)) {
    link.parent().remove_child(link);
  }
}

std::map<std::int64_t, std::int64_t> RenumberRepeatedShapeIds(pugi::xml_node root) {
  std::vector<pugi::xml_node> props;
  ForEachElement(root, [&](pugi::xml_node node) {
    if (std::string_view(node.name()) == "p:cNvPr") props.push_back(node);
  });
  std::int64_t highest = 0;
  for (pugi::xml_node node : props) highest = std::max(highest, AttrInt(node, "id", 0));
  std::set<std::int64_t> seen;
  std::map<std::int64_t, std::int64_t> renamed;
  for (pugi::xml_node node : props) {
    const std::int64_t old = AttrInt(node, "id", 0);
    // The first holder of an id keeps it. Ids 2, 3, 2, 2 become 2, 3, 4, 5. The map then holds
    // only 2 -> 4, as emplace does not replace an entry.
    if (seen.insert(old).second) continue;
    pugi::xml_attribute id = node.attribute("id");
    if (!id) id = node.prepend_attribute("id");
    id = static_cast<long long>(++highest);
    renamed.emplace(old, highest);
  }
  return renamed;
}

std::int64_t AttrInt(pugi::xml_node node, const char* name, std::int64_t fallback) {
  const pugi::xml_attribute attr = node.attribute(name);
  if (!attr) return fallback;
  const std::string_view text = attr.value();
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: 12pt, an empty value, a leading space or a plus sign all give
  // the fallback.
  if (error != std::errc{} || end != text.data() + text.size()) return fallback;
  return value;
}

std::wstring XmlSafe(std::wstring_view text, bool keepBreaks) {
  std::wstring safe;
  safe.reserve(text.size());
  for (wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    // Keeps the characters XML 1.0 allows; other control characters would make the part
    // unreadable. Without keepBreaks, line feeds and carriage returns are dropped, not turned into
    // spaces.
    const bool allowed = code == 0x9 || (keepBreaks && (code == 0xA || code == 0xD)) ||
                         (code >= 0x20 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD) ||
                         (code >= 0x10000 && code <= 0x10FFFF);
    if (allowed) safe += c;
  }
  return safe;
}

void SetAttrText(pugi::xml_attribute attribute, std::wstring_view text) {
  attribute = fw::WideToUtf8(XmlSafe(text, true)).c_str();
}

std::string_view NamespaceOf(pugi::xml_node node) {
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  const std::string attribute =
      colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(name.substr(0, colon));
  // The nearest declaration going up from the node wins. The view points into the document, and an
  // undeclared prefix gives an empty one.
  for (pugi::xml_node at = node; at.type() == pugi::node_element; at = at.parent()) {
    if (const pugi::xml_attribute a = at.attribute(attribute.c_str())) return a.value();
  }
  return {};
}

bool IsElement(pugi::xml_node node, std::string_view local, std::string_view ns) {
  std::string_view name = node.name();
  if (const std::size_t colon = name.find(':'); colon != std::string_view::npos) {
    name.remove_prefix(colon + 1);
  }
  return name == local && NamespaceOf(node) == ns;
}

}  // namespace vex::ooxml
