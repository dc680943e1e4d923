// One table of a document: its rows and columns, appending a row, its cells and deleting it.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordTableXml.h"
#include "vexslide/ooxml/WordTables.h"
#include "vexslide/ooxml/WordTextXml.h"
#include "vexslide/ooxml/WordXmlScope.h"

namespace vex::word {

namespace {

std::vector<pugi::xml_node> Children(pugi::xml_node parent, const char* name) {
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node child = parent.child(name); child; child = child.next_sibling(name)) {
    found.push_back(child);
  }
  return found;
}

[[noreturn]] void NoSuchItem() {
  throw VexError(kErrNoSuchItem, L"The requested member of the collection does not exist.");
}

bool IsBookmarkMark(pugi::xml_node node) {
  return Named(node, "w:bookmarkStart") || Named(node, "w:bookmarkEnd");
}

// Drops the paragraph and text ids word processors keep unique under root.
void DropAllParagraphIds(pugi::xml_node root) {
  XmlScope(root).Walk(root, [](pugi::xml_node node, const XmlScope& scope) {
    DropParagraphIds(node, scope);
    return true;
  });
}

// Sets the paragraph mark's run properties (w:pPr/w:rPr) to a copy of runProps.
void SetMarkProperties(pugi::xml_node paragraph, pugi::xml_node runProps) {
  const pugi::xml_node old = MarkPropertiesOf(paragraph);
  old.parent().insert_copy_before(runProps, old);
  old.parent().remove_child(old);
}

// Replaces a cell's content by one empty paragraph like its first: the paragraph properties
// kept, the first run's properties on the paragraph mark.
void EmptyCell(pugi::xml_node cell) {
  pugi::xml_node first = cell.child("w:p");
  pugi::xml_node paragraph = cell.append_child("w:p");
  if (pugi::xml_node props = first.child("w:pPr")) paragraph.append_copy(props);
  pugi::xml_node run = first.find_node([](pugi::xml_node n) { return Named(n, "w:r"); });
  if (pugi::xml_node runProps = run.child("w:rPr")) SetMarkProperties(paragraph, runProps);
  for (pugi::xml_node child = cell.first_child(); child != paragraph;) {
    pugi::xml_node next = child.next_sibling();
    if (!Named(child, "w:tcPr")) cell.remove_child(child);
    child = next;
  }
  cell.child("w:tcPr").remove_child("w:vMerge");
}

// The cells of a row copy, wrapped in content controls or not; none inside another cell.
void EmptyCells(pugi::xml_node node) {
  for (pugi::xml_node child : node.children()) {
    if (Named(child, "w:tc")) {
      EmptyCell(child);
    } else if (child.type() == pugi::node_element) {
      EmptyCells(child);
    }
  }
}

// Removes the marks whose partner went with the table from the rest of its part.
void DropPartnerMarks(pugi::xml_node table) {
  std::set<std::int64_t> starts;
  std::set<std::int64_t> ends;
  ooxml::ForEachElement(table, [&](pugi::xml_node node) {
    if (Named(node, "w:bookmarkStart")) starts.insert(ooxml::AttrInt(node, "w:id", -1));
    if (Named(node, "w:bookmarkEnd")) ends.insert(ooxml::AttrInt(node, "w:id", -1));
  });
  std::vector<pugi::xml_node> partners;
  ooxml::ForEachElement(table.root(), [&](pugi::xml_node node) {
    if (IsWithin(node, table)) return;
    const std::int64_t id = ooxml::AttrInt(node, "w:id", -1);
    if ((Named(node, "w:bookmarkStart") && ends.contains(id) && !starts.contains(id)) ||
        (Named(node, "w:bookmarkEnd") && starts.contains(id) && !ends.contains(id))) {
      partners.push_back(node);
    }
  });
  for (pugi::xml_node mark : partners) mark.parent().remove_child(mark);
}

}  // namespace

Table::Table(Document& document, pugi::xml_node table)
    : document_(&document), table_(table), seen_(document.Internals().blockRemovals) {}

void Table::CheckPresent() const {
  const Document::Impl& impl = document_->Internals();
  if (table_ && seen_ != impl.blockRemovals) {
    if (!impl.Holds(table_)) table_ = {};
    seen_ = impl.blockRemovals;
  }
  if (!table_) throw VexError(kErrNoSuchItem, L"The table has been deleted.");
}

int Table::RowCount() const {
  CheckPresent();
  return static_cast<int>(Children(table_, "w:tr").size());
}

int Table::ColumnCount() const {
  CheckPresent();
  const std::size_t grid = Children(table_.child("w:tblGrid"), "w:gridCol").size();
  if (grid > 0) return static_cast<int>(grid);
  std::size_t most = 0;
  for (pugi::xml_node row : Children(table_, "w:tr")) {
    most = std::max(most, Children(row, "w:tc").size());
  }
  return static_cast<int>(most);
}

void Table::AddRow() {
  CheckPresent();
  pugi::xml_node last = table_.last_child();
  while (last && !Named(last, "w:tr")) last = last.previous_sibling();
  if (!last) throw VexError(kErrNoSuchItem, L"The table has no row to copy.");
  pugi::xml_node row = table_.insert_copy_after(last, last);
  EmptyCells(row);
  std::vector<pugi::xml_node> marks;
  ooxml::ForEachElement(row, [&](pugi::xml_node node) {
    if (IsBookmarkMark(node)) marks.push_back(node);
  });
  for (pugi::xml_node mark : marks) mark.parent().remove_child(mark);
  DropAllParagraphIds(row);
}

Range Table::Cell(int row, int column) const {
  CheckPresent();
  const std::vector<pugi::xml_node> rows = Children(table_, "w:tr");
  if (row < 1 || static_cast<std::size_t>(row) > rows.size()) NoSuchItem();
  const std::vector<pugi::xml_node> cells =
      Children(rows[static_cast<std::size_t>(row - 1)], "w:tc");
  if (column < 1 || static_cast<std::size_t>(column) > cells.size()) NoSuchItem();
  Range::Spot spot;
  spot.kind = Range::Kind::kContent;
  spot.node = cells[static_cast<std::size_t>(column - 1)];
  return Range(*document_, spot);
}

void Table::Delete() {
  CheckPresent();
  DropPartnerMarks(table_);
  pugi::xml_node container = table_.parent();
  container.remove_child(table_);
  table_ = {};
  ++document_->Internals().removals;
  ++document_->Internals().blockRemovals;
  ++document_->Internals().bookmarkChanges;
  EnsureTrailingParagraph(container);
}

}  // namespace vex::word
