// The body of another document made ready for insertion.
#include "vexslide/ooxml/WordInsertedBody.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordPartCopier.h"
#include "vexslide/ooxml/WordPartMerge.h"
#include "vexslide/ooxml/WordXmlScope.h"

namespace vex::word {

namespace {

// Prepares the top-level elements of a source document's body for insertion into another document,
// editing the source tree in place. The constructor collects the blocks, DropUnwanted removes what
// cannot follow, and Gather then walks what is left and stores node and attribute handles.
// RenumberIds, RemapNumbering and RemapRelationships write through those handles without another
// walk. Removal therefore has to come before gathering, or the handles would name destroyed nodes.
constexpr const char* kNsO = "urn:schemas-microsoft-com:office:office";

// An attribute that names a relationship: any r: attribute, and VML's o:relid.
bool IsRelRef(pugi::xml_attribute attr, const XmlScope& scope) {
  return scope.IsAttr(attr, ooxml::kNsR) ||
         (LocalName(attr.name()) == "relid" && scope.IsAttr(attr, kNsO));
}

// Marks that point into parts we do not merge (notes, comments).
constexpr std::array<std::string_view, 5> kUnmergedMarks = {"footnoteReference", "endnoteReference",
                                                            "commentReference", "commentRangeStart",
                                                            "commentRangeEnd"};

bool IsUnwanted(pugi::xml_node node, const XmlScope& scope) {
  if (scope.Is(node, "sectPr", kNsW)) return true;
  for (std::string_view local : kUnmergedMarks) {
    if (scope.Is(node, local, kNsW)) return true;
  }
  return false;
}

// The attribute of that local name in namespace ns (none: unprefixed).
pugi::xml_attribute AttrOf(pugi::xml_node node, std::string_view local, std::string_view ns,
                           const XmlScope& scope) {
  for (pugi::xml_attribute attr : node.attributes()) {
    if (LocalName(attr.name()) == local && scope.UriOf(attr.name(), true) == ns) return attr;
  }
  return {};
}

// The run that holds node, else node itself.
pugi::xml_node RunOrSelf(pugi::xml_node node, const XmlScope& scope) {
  // Climbs to the nearest enclosing run, so a picture whose image leads nowhere goes with its
  // whole run and leaves no half-built drawing. An element outside a run, such as a w:hyperlink
  // around runs, is returned itself.
  for (pugi::xml_node up = node; up && up.type() == pugi::node_element; up = up.parent()) {
    if (scope.Is(up, "r", kNsW)) return up;
    if (scope.Is(up, "body", kNsW)) break;
  }
  return node;
}

bool HasDroppedAncestor(pugi::xml_node node,
                        const std::unordered_set<pugi::xml_node_struct*>& dropped) {
  for (pugi::xml_node up = node.parent(); up; up = up.parent()) {
    if (dropped.contains(up.internal_object())) return true;
  }
  return false;
}

}  // namespace

InsertedBody::InsertedBody(Document::Impl& source) : source_(source) {
  const pugi::xml_node body = source_.Body();
  for (pugi::xml_node child : body.children()) {
    if (child.type() == pugi::node_element) blocks_.push_back(child);
  }
  // The body's own section properties come last; a source holding nothing else ends up with no
  // blocks, and both walks are skipped.
  if (!blocks_.empty() && LocalName(blocks_.back().name()) == "sectPr") blocks_.pop_back();
  if (blocks_.empty()) return;
  DropUnwanted();
  Gather();
}

bool InsertedBody::Leads(std::string_view relId) const {
  const Story& main = source_.Main();
  const ooxml::Relationship* rel = main.rels.Find(relId);
  if (rel == nullptr) return false;
  if (rel->external) return true;
  return IsCopyablePart(source_, ooxml::Relationships::Resolve(main.part, rel->target), rel->type);
}

void InsertedBody::DropUnwanted() {
  std::vector<pugi::xml_node> drops;
  XmlScope scope(blocks_.front());
  for (pugi::xml_node block : blocks_) {
    scope.Walk(block, [&](pugi::xml_node node, const XmlScope& in) {
      if (IsUnwanted(node, in)) {
        drops.push_back(node);
        return false;
      }
      for (pugi::xml_attribute attr : node.attributes()) {
        if (IsRelRef(attr, in) && !Leads(attr.value())) {
          drops.push_back(RunOrSelf(node, in));
          return false;
        }
      }
      return true;
    });
  }
  if (drops.empty()) return;
  std::unordered_set<pugi::xml_node_struct*> dropped;
  for (pugi::xml_node node : drops) dropped.insert(node.internal_object());
  std::vector<pugi::xml_node> outermost;
  // RunOrSelf can list a run after a mark inside it was listed. Nodes below another dropped node
  // are left out here, while the tree is still whole, because removing the ancestor destroys them
  // and their handles.
  for (pugi::xml_node node : drops) {
    if (!HasDroppedAncestor(node, dropped)) outermost.push_back(node);
  }
  // Must precede the loop below, which empties the set and frees nodes that block handles may
  // point to.
  std::erase_if(blocks_,
                [&](pugi::xml_node block) { return dropped.contains(block.internal_object()); });
  for (pugi::xml_node node : outermost) {
    // Two bad references in one run list that run twice; erasing it from the set makes sure it is
    // removed once.
    if (dropped.erase(node.internal_object()) > 0) node.parent().remove_child(node);
  }
}

void InsertedBody::Gather() {
  // Dropping may have emptied the list, where front() would be undefined.
  XmlScope scope(blocks_.empty() ? source_.Body() : blocks_.front());
  for (pugi::xml_node block : blocks_) {
    scope.Walk(block, [&](pugi::xml_node node, const XmlScope& in) {
      if (in.Is(node, "bookmarkStart", kNsW)) {
        bookmarkStarts_.push_back({node, AttrOf(node, "id", kNsW, in)});
        const pugi::xml_attribute name = AttrOf(node, "name", kNsW, in);
        if (name) bookmarkNames_.insert(fw::ToLower(fw::Utf8ToWide(name.value())));
      } else if (in.Is(node, "bookmarkEnd", kNsW)) {
        bookmarkEnds_.push_back({node, AttrOf(node, "id", kNsW, in)});
      } else if (in.Is(node, "docPr", kNsWp)) {
        drawings_.push_back({node, node.attribute("id")});
      } else if (in.Is(node, "numId", kNsW)) {
        numIds_.push_back({node, AttrOf(node, "val", kNsW, in)});
      }
      for (pugi::xml_attribute attr : node.attributes()) {
        if (IsRelRef(attr, in)) relRefs_.push_back(attr);
      }
      // Kept after the attribute loop, which would otherwise be stepping through a list that is
      // being changed.
      DropParagraphIds(node, in);
      return true;
    });
  }
}

void InsertedBody::RenumberIds(std::int32_t firstBookmark, std::int32_t firstDrawing) {
  // Checked before anything is written, so a throw leaves the ids untouched. With firstBookmark at
  // INT32_MAX - 2, two starts pass and take INT32_MAX - 2 and INT32_MAX - 1, while three throw;
  // the spare value keeps the last next++ from overflowing.
  if (INT32_MAX - firstBookmark < static_cast<std::int64_t>(bookmarkStarts_.size()) ||
      INT32_MAX - firstDrawing < static_cast<std::int64_t>(drawings_.size())) {
    throw VexError(kErrOverflow, L"No ids are left for the inserted content.");
  }
  std::map<std::string, std::int32_t> fresh;
  std::int32_t next = firstBookmark;
  for (Ref& start : bookmarkStarts_) {
    if (!start.attr) continue;
    // Ends still carry old ids, so the map is keyed by them. Starts 3 and 7 with firstBookmark 10
    // become 10 and 11, and an end with 7 gets 11. If two starts share an old id, its ends go with
    // the later one.
    fresh[start.attr.value()] = next;
    start.attr.set_value(next++);
  }
  for (Ref& end : bookmarkEnds_) {
    const auto found = end.attr ? fresh.find(end.attr.value()) : fresh.end();
    if (found == fresh.end()) {
      end.node.parent().remove_child(end.node);
    } else {
      end.attr.set_value(found->second);
    }
  }
  bookmarkEnds_.clear();
  next = firstDrawing;
  for (Ref& drawing : drawings_) {
    pugi::xml_attribute id = drawing.attr ? drawing.attr : drawing.node.append_attribute("id");
    id.set_value(next++);
  }
}

void InsertedBody::RemapNumbering(const std::map<std::string, std::string>& numIds) {
  for (Ref& ref : numIds_) RemapNumId(ref.attr, numIds);
}

void InsertedBody::RemapRelationships(const std::function<std::string(const std::string&)>& map) {
  std::map<std::string, std::string> done;
  for (pugi::xml_attribute attr : relRefs_) {
    const std::string old = attr.value();
    auto found = done.find(old);
    // Attributes sharing an id get the same new id from one call of map. Reading and writing
    // happen in a single pass, so a new id that equals some other old id is not mapped again.
    if (found == done.end()) found = done.emplace(old, map(old)).first;
    attr.set_value(found->second.c_str());
  }
}

}  // namespace vex::word
