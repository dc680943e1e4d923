// The tables of a range, and new tables written after a range.
#include "vexslide/ooxml/WordTables.h"

#include <string>
#include <vector>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordTableXml.h"
#include "vexslide/ooxml/WordTextXml.h"

namespace vex::word {

namespace {

constexpr int kMostCells = 1000;
// The text width of an A4 page with margins of one inch.
constexpr std::int64_t kDefaultTextWidth = 9026;

// The marks of a bookmark range; kErrNoSuchItem once they are gone.
BookmarkMarks MarksOf(const Range::Spot& spot, Document& document) {
  const std::vector<Story>& stories = document.Internals().stories;
  if (spot.story >= stories.size()) {
    throw VexError(kErrNoSuchItem, L"The bookmark's part is not in the document.");
  }
  return FindBookmarkMarks(stories[spot.story], spot.bookmarkId, spot.bookmarkName);
}

// The table holding the start mark, then the tables that begin between the marks, those
// nested in a listed table left out.
std::vector<pugi::xml_node> BookmarkTables(const BookmarkMarks& marks) {
  std::vector<pugi::xml_node> tables;
  if (pugi::xml_node holder = EnclosingTable(marks.start)) tables.push_back(holder);
  std::vector<pugi::xml_node> inside;
  auto listed = [&](pugi::xml_node node) {
    for (pugi::xml_node table : tables) {
      if (IsWithin(node, table)) return true;
    }
    for (pugi::xml_node table : inside) {
      if (IsWithin(node, table)) return true;
    }
    return false;
  };
  for (pugi::xml_node node = NextInOrder(marks.start, true); node;) {
    if (node == marks.end) {
      tables.insert(tables.end(), inside.begin(), inside.end());
      return tables;
    }
    bool descend = true;
    if (Named(node, "w:tbl") && !listed(node)) {
      inside.push_back(node);
      descend = IsWithin(marks.end, node);
    }
    node = NextInOrder(node, descend);
  }
  return tables;  // the end lies before the start: the range is empty
}

// The block before which nothing follows in a range: its last paragraph, or for a mark between
// blocks or rows the mark or table itself. Null for empty content.
pugi::xml_node LastBlock(const Range::Spot& spot, Document& document) {
  pugi::xml_node node;
  switch (spot.kind) {
    case Range::Kind::kContent:
      for (pugi::xml_node child = spot.node.last_child(); child; child = child.previous_sibling()) {
        if (child.type() == pugi::node_element && !Named(child, "w:sectPr")) return child;
      }
      return {};
    case Range::Kind::kParagraph:
    case Range::Kind::kPoint:
      return spot.node;
    case Range::Kind::kBookmark:
      node = MarksOf(spot, document).end;
      break;
  }
  while (node && !Named(node, "w:p") && !Named(node, "w:tbl") && !IsBlockContainer(node.parent())) {
    node = node.parent();
  }
  if (!node) throw VexError(kErrNoSuchItem, L"The bookmark's end lies outside the text.");
  return node;
}

// Page width less the left and right margins of the body's section.
std::int64_t TextWidth(pugi::xml_node body) {
  pugi::xml_node section = body.child("w:sectPr");
  const std::int64_t page = ooxml::AttrInt(section.child("w:pgSz"), "w:w", 0);
  pugi::xml_node margins = section.child("w:pgMar");
  const std::int64_t text =
      page - ooxml::AttrInt(margins, "w:left", 0) - ooxml::AttrInt(margins, "w:right", 0);
  return text > 0 ? text : kDefaultTextWidth;
}

void AddBorders(pugi::xml_node tableProps) {
  pugi::xml_node borders = tableProps.append_child("w:tblBorders");
  for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
    pugi::xml_node border = borders.append_child(side);
    border.append_attribute("w:val") = "single";
    border.append_attribute("w:sz") = "4";
    border.append_attribute("w:space") = "0";
    border.append_attribute("w:color") = "auto";
  }
}

void FillTable(pugi::xml_node table, int rows, int columns, std::int64_t columnWidth) {
  pugi::xml_node props = table.append_child("w:tblPr");
  pugi::xml_node width = props.append_child("w:tblW");
  width.append_attribute("w:w") = "0";
  width.append_attribute("w:type") = "auto";
  AddBorders(props);
  const std::string columnText = std::to_string(columnWidth);
  pugi::xml_node grid = table.append_child("w:tblGrid");
  for (int c = 0; c < columns; ++c) {
    grid.append_child("w:gridCol").append_attribute("w:w") = columnText.c_str();
  }
  pugi::xml_node row = table.append_child("w:tr");
  for (int c = 0; c < columns; ++c) {
    pugi::xml_node cell = row.append_child("w:tc");
    pugi::xml_node cellWidth = cell.append_child("w:tcPr").append_child("w:tcW");
    cellWidth.append_attribute("w:w") = columnText.c_str();
    cellWidth.append_attribute("w:type") = "dxa";
    cell.append_child("w:p");
  }
  for (int r = 1; r < rows; ++r) table.append_copy(row);
}

}  // namespace

Table Tables::Item(int index) const {
  if (index < 1 || static_cast<std::size_t>(index) > tables_.size()) {
    throw VexError(kErrNoSuchItem, L"The requested member of the collection does not exist.");
  }
  return Table(*document_, tables_[static_cast<std::size_t>(index - 1)]);
}

Table Tables::Add(const Range& range, int rows, int columns) {
  if (rows < 1 || rows > kMostCells || columns < 1 || columns > kMostCells) {
    throw VexError(kErrBadArgument, L"A table has 1 to 1000 rows and 1 to 1000 columns, not " +
                                        std::to_wstring(rows) + L" x " + std::to_wstring(columns) +
                                        L".");
  }
  Document& document = range.GetDocument();
  Range::Spot spot = range.Where();
  const std::int64_t columnWidth = TextWidth(document.Internals().Body()) / columns;
  pugi::xml_node after = LastBlock(spot, document);
  pugi::xml_node table;
  if (after) {
    table = after.parent().insert_child_after("w:tbl", after);
  } else if (pugi::xml_node section = spot.node.child("w:sectPr")) {
    table = spot.node.insert_child_before("w:tbl", section);
  } else {
    table = spot.node.append_child("w:tbl");
  }
  FillTable(table, rows, columns, columnWidth);
  EnsureTrailingParagraph(table.parent());
  return Table(document, table);
}

word::Tables Range::Tables() const {
  Check();
  std::vector<pugi::xml_node> tables;
  switch (spot_.kind) {
    case Kind::kContent:
      for (pugi::xml_node table : spot_.node.children("w:tbl")) tables.push_back(table);
      break;
    case Kind::kParagraph:
    case Kind::kPoint:
      if (pugi::xml_node holder = EnclosingTable(spot_.node)) tables.push_back(holder);
      break;
    case Kind::kBookmark:
      tables = BookmarkTables(MarksOf(spot_, *document_));
      break;
  }
  return word::Tables(*document_, std::move(tables));
}

}  // namespace vex::word
