// Table shapes for the shipped templates.
#include "vexslide/templates/TableXml.h"

#include <cmath>
#include <string>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"

namespace vex {

namespace {

// Fills in a table that the slide's shape collection creates, by editing its XML in place.
// AddTable sets the grid's column widths and hands both rows to StyleRow, which sets the height
// and passes each cell to StyleCell. A cell's text pointer tells the two kinds of row apart: null
// means a body cell, which gets no fill.
constexpr const char* kBorderRgb = "404040";
constexpr const char* kHeaderRgb = "D9D9D9";
// 12700 EMU make one point.
constexpr int kBorderEmu = 12700;

std::string Emu(double points) { return std::to_string(ooxml::PointsToEmu(points)); }

void SolidFill(pugi::xml_node parent, const char* rgb) {
  parent.append_child("a:solidFill").append_child("a:srgbClr").append_attribute("val") = rgb;
}

// The header cells' bold texts on their fill; every cell's size and borders.
void StyleCell(pugi::xml_node cell, const ShapePlan& plan, const std::wstring* text) {
  pugi::xml_node paragraph = cell.child("a:txBody").child("a:p");
  paragraph.remove_children();
  // sz counts hundredths of a point, so 10.5 points become "1050".
  const std::string size = std::to_string(std::lround(plan.fontSize * 100));
  if (text != nullptr && !text->empty()) {
    pugi::xml_node run = paragraph.append_child("a:r");
    pugi::xml_node props = run.append_child("a:rPr");
    props.append_attribute("lang") = "en-US";
    props.append_attribute("sz") = size.c_str();
    props.append_attribute("b") = 1;
    run.append_child("a:t").text() = fw::WideToUtf8(ooxml::XmlSafe(*text, false)).c_str();
  } else {
    pugi::xml_node end = paragraph.append_child("a:endParaRPr");
    end.append_attribute("lang") = "en-US";
    end.append_attribute("sz") = size.c_str();
  }
  pugi::xml_node cellProps = cell.child("a:tcPr");
  // The schema wants the four edges in this order and the fill after them, so the header's fill is
  // appended last.
  for (const char* edge : {"a:lnL", "a:lnR", "a:lnT", "a:lnB"}) {
    pugi::xml_node line = cellProps.append_child(edge);
    line.append_attribute("w") = kBorderEmu;
    SolidFill(line, kBorderRgb);
  }
  // Tests the pointer alone: a header cell with an empty text is still filled.
  if (text != nullptr) SolidFill(cellProps, kHeaderRgb);
}

void StyleRow(pugi::xml_node row, const ShapePlan& plan, bool header) {
  row.attribute("h") = Emu(plan.rowHeight).c_str();
  std::size_t c = 0;
  for (pugi::xml_node cell : row.children("a:tc")) {
    // Only the header row advances c, and plan.header needs a text for each cell; TableShape
    // enforces equal counts.
    StyleCell(cell, plan, header ? &plan.header[c++] : nullptr);
  }
}

}  // namespace

Shape& AddTable(Slide& slide, const ShapePlan& plan) {
  Shape& shape = slide.Shapes().AddTable(2, static_cast<int>(plan.columns.size()), plan.left,
                                         plan.top, plan.width, plan.height);
  pugi::xml_node table = shape.Element().child("a:graphic").child("a:graphicData").child("a:tbl");
  std::size_t c = 0;
  for (pugi::xml_node column : table.child("a:tblGrid").children("a:gridCol")) {
    column.attribute("w") = Emu(plan.columns[c++]).c_str();
  }
  StyleRow(table.child("a:tr"), plan, true);
  StyleRow(table.child("a:tr").next_sibling("a:tr"), plan, false);
  return shape;
}

}  // namespace vex
