// The body of another document made ready to go into this one: its block content without the
// closing section, cleaned of what leads nowhere here (section properties, note and comment
// references, comment ranges, elements whose relationship - an r: attribute or VML's o:relid -
// names nothing that may be copied, paragraph revision ids), with the ids and references that
// must be renumbered gathered in one walk.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "vexslide/ooxml/WordParts.h"

namespace vex::word {

class InsertedBody {
 public:
  // Works on the source's main story in place; the source outlives this object.
  explicit InsertedBody(Document::Impl& source);

  const std::vector<pugi::xml_node>& Blocks() const { return blocks_; }
  // The names of the bookmarks it brings, lower-cased.
  const std::set<std::wstring>& BookmarkNames() const { return bookmarkNames_; }
  std::size_t BookmarkCount() const { return bookmarkStarts_.size(); }
  std::size_t DrawingCount() const { return drawings_.size(); }

  // Bookmark w:id and wp:docPr id from running counters starting at these values; a bookmark
  // end without its start is dropped. kErrOverflow past the 32-bit range.
  void RenumberIds(std::int32_t firstBookmark, std::int32_t firstDrawing);
  // w:numId values through the map (old -> new); unknown lists become 0 (no numbering).
  void RemapNumbering(const std::map<std::string, std::string>& numIds);
  // Every relationship reference through map (old id -> new id, asked once per distinct id).
  void RemapRelationships(const std::function<std::string(const std::string&)>& map);

 private:
  struct Ref {
    pugi::xml_node node;
    pugi::xml_attribute attr;
  };
  // True when the source's relationship id leads to an external target or a part that may be
  // copied (IsCopyablePart).
  [[nodiscard]] bool Leads(std::string_view relId) const;
  void DropUnwanted();
  void Gather();

  Document::Impl& source_;
  std::vector<pugi::xml_node> blocks_;
  std::set<std::wstring> bookmarkNames_;
  std::vector<Ref> bookmarkStarts_;
  std::vector<Ref> bookmarkEnds_;
  std::vector<Ref> drawings_;
  std::vector<Ref> numIds_;
  std::vector<pugi::xml_attribute> relRefs_;
};

}  // namespace vex::word
