// The tables of a range and one table: its rows and columns, its cells and deleting it.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <vector>

#include "vexslide/ooxml/WordRange.h"

namespace vex::word {

class Document;
class Table;

class Tables {
 public:
  Tables(Document& document, std::vector<pugi::xml_node> tables)
      : document_(&document), tables_(std::move(tables)) {}
  int Count() const { return static_cast<int>(tables_.size()); }
  // From 1; kErrNoSuchItem ("The requested member of the collection does not exist.").
  Table Item(int index) const;
  // Authoring: a table of rows x columns (1 ... 1000 each) in equal columns across the text
  // width, with single borders, inserted after the range's last paragraph.
  static Table Add(const Range& range, int rows, int columns);

 private:
  Document* document_;
  std::vector<pugi::xml_node> tables_;
};

class Table {
 public:
  Table(Document& document, pugi::xml_node table);

  int RowCount() const;
  int ColumnCount() const;
  // Appends a row like the last one, its cells emptied to one paragraph each (the paragraph
  // and run properties kept, bookmarks dropped).
  void AddRow();
  // The content of cell (row, column), both from 1; kErrNoSuchItem outside the table.
  Range Cell(int row, int column) const;
  // Removes the table, with the marks of bookmarks that lose their other mark with it; a table
  // cell or body left without a paragraph gets an empty one.
  void Delete();

 private:
  // kErrNoSuchItem once this table was deleted (by any handle).
  void CheckPresent() const;

  Document* document_;
  mutable pugi::xml_node table_;
  mutable std::uint64_t seen_ = 0;
};

}  // namespace vex::word
