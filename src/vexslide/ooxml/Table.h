// A table shape (type 19): its rows, columns and cells. A row is as tall as its stored height or
// as its tallest cell's text plus the cell's margins, whichever is more; the shape is as tall as
// its rows together. Before a save the measured heights are written into the rows and the
// frame (SettleTables). Objects here are views over the shape's XML: they stay valid while
// their row or cell exists. Failures throw vex::VexError.
#pragma once

#include <pugixml.hpp>

#include "vexslide/ooxml/FillFormat.h"
#include "vexslide/ooxml/TextFrame.h"

namespace vex {

class Shape;
class Slide;

// Cell.Shape: the text frame and the fill of one cell.
class CellShape {
 public:
  CellShape(Shape& table, pugi::xml_node cell) : table_(table), cell_(cell) {}
  vex::TextFrame TextFrame();
  FillFormat Fill();

 private:
  Shape& table_;
  pugi::xml_node cell_;
};

class Cell {
 public:
  Cell(vex::Shape& table, pugi::xml_node cell) : table_(table), cell_(cell) {}
  CellShape Shape() { return CellShape(table_, cell_); }

 private:
  vex::Shape& table_;
  pugi::xml_node cell_;
};

class Row {
 public:
  Row(Shape& table, pugi::xml_node row) : table_(table), row_(row) {}
  // Points.
  float Height() const;
  // The row keeps at least the height its text needs; kErrBadArgument for a negative height.
  void SetHeight(float points);
  // kErrBadArgument for the table's only row.
  void Delete();

 private:
  Shape& table_;
  pugi::xml_node row_;
};

class Rows {
 public:
  explicit Rows(Shape& table) : table_(table) {}
  int Count() const;
  // From 1; kErrNoSuchItem.
  Row Item(int index);
  // A new row before the row at beforeRow (-1: after the last), formatted like the row it is
  // made from (the one before it, or the first), with empty cells; kErrNoSuchItem.
  Row Add(int beforeRow = -1);

 private:
  Shape& table_;
};

class Columns {
 public:
  explicit Columns(Shape& table) : table_(table) {}
  int Count() const;

 private:
  Shape& table_;
};

class Table {
 public:
  explicit Table(Shape& shape) : shape_(shape) {}
  vex::Rows Rows() { return vex::Rows(shape_); }
  vex::Columns Columns() { return vex::Columns(shape_); }
  // From 1; kErrNoSuchItem.
  vex::Cell Cell(int row, int column);

 private:
  Shape& shape_;
};

namespace ooxml {
// Writes the measured row heights and the frame's size into every table of the slide.
void SettleTables(Slide& slide);
// The height of a table shape's rows together, in points.
[[nodiscard]] double TableHeight(Shape& table);
// The same for a table's p:graphicFrame on that slide.
[[nodiscard]] double TableHeight(pugi::xml_node frame, Slide& slide);
// The width of a table's grid columns together, in points.
[[nodiscard]] double TableWidth(pugi::xml_node frame);
// The text frame of a cell (a:tc): its lines break at its columns' width less its insets.
[[nodiscard]] TextHost CellHost(pugi::xml_node cell, Slide* slide);
}  // namespace ooxml

}  // namespace vex
