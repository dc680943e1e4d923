// Adds tables to slides for tests: a p:graphicFrame holding an r x c table with optional header
// row, cell texts, column widths, row heights and font size, made in the file format and filled
// through the deck API.
#pragma once

#include <string>
#include <vector>

#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Slide.h"

namespace test {

struct TablePlan {
  int rows = 2;
  int columns = 2;
  // The first row marked as a header row of the table (a:tblPr firstRow).
  bool header = false;
  // By row, then column; cells left out stay empty. "\r" starts a paragraph, "\v" a line.
  std::vector<std::vector<std::wstring>> texts = {};
  // Points; columns left out are 100 wide, rows left out 20 high.
  std::vector<float> widths = {};
  std::vector<float> heights = {};
  float left = 36;
  float top = 36;
  // Empty: "Table <id>".
  std::wstring name = {};
  // Points for every cell's text; 0 leaves the inherited size.
  float fontSize = 0;
};

// Appends the table on top of the slide's shapes.
vex::Shape& AddTable(vex::Slide& slide, const TablePlan& plan);

}  // namespace test
