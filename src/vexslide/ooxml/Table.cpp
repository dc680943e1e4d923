// A table shape: rows, columns, cells, their measured heights.
#include "vexslide/ooxml/Table.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/FillXml.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/TextLayout.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {

pugi::xml_node TableOf(pugi::xml_node frame) {
  return frame.child("a:graphic").child("a:graphicData").child("a:tbl");
}

bool IsTableFrame(pugi::xml_node node) {
  return std::string_view(node.name()) == "p:graphicFrame" &&
         node.child("a:graphic").child("a:graphicData").attribute("uri").value() ==
             ooxml::kTableUri;
}

std::vector<pugi::xml_node> Children(pugi::xml_node parent, const char* name) {
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node child = parent.child(name); child; child = child.next_sibling(name)) {
    found.push_back(child);
  }
  return found;
}

int CountChildren(pugi::xml_node parent, const char* name) {
  return static_cast<int>(Children(parent, name).size());
}

// An attribute in EMU read as points, with a fallback in EMU.
double EmuAttr(pugi::xml_node node, const char* name, std::int64_t fallback) {
  return ooxml::EmuToPoints(std::max<std::int64_t>(0, ooxml::AttrInt(node, name, fallback)));
}

// The width of the grid columns a cell covers, in points.
double CellWidth(pugi::xml_node cell) {
  const pugi::xml_node row = cell.parent();
  int column = 0;
  for (pugi::xml_node tc = row.child("a:tc"); tc && tc != cell; tc = tc.next_sibling("a:tc")) {
    ++column;
  }
  const std::vector<pugi::xml_node> grid = Children(row.parent().child("a:tblGrid"), "a:gridCol");
  const auto columns = static_cast<std::int64_t>(grid.size());
  const std::int64_t span =
      std::clamp<std::int64_t>(ooxml::AttrInt(cell, "gridSpan", 1), 1, columns + 1);
  double width = 0;
  for (std::int64_t i = column; i < column + span && i < columns; ++i) {
    width += EmuAttr(grid[static_cast<std::size_t>(i)], "w", 0);
  }
  return width;
}

// The height the cell's text needs with its top and bottom insets.
double CellNeed(pugi::xml_node cell, Slide& slide) {
  const ooxml::TextHost host = ooxml::CellHost(cell, &slide);
  const vex::TextFrame frame(host);
  return ooxml::LayOut(host).height + frame.MarginTop() + frame.MarginBottom();
}

double RowNeed(pugi::xml_node row, Slide& slide) {
  double need = 0;
  for (pugi::xml_node cell : Children(row, "a:tc")) need = std::max(need, CellNeed(cell, slide));
  return need;
}

double RowHeight(pugi::xml_node row, Slide& slide) {
  return std::max(EmuAttr(row, "h", 0), RowNeed(row, slide));
}

void SetEmuAttr(pugi::xml_node node, const char* name, std::int64_t value) {
  pugi::xml_attribute attr = ooxml::AttrOrAppend(node, name);
  attr = static_cast<long long>(value);
}

// An empty cell formatted like source: its span across the grid, its properties, the text
// body's properties and the first paragraph's properties.
void AppendCellLike(pugi::xml_node row, pugi::xml_node source) {
  pugi::xml_node cell = row.append_child("a:tc");
  for (const char* name : {"gridSpan", "hMerge"}) {
    if (const pugi::xml_attribute attr = source.attribute(name)) {
      cell.append_attribute(name) = attr.value();
    }
  }
  const pugi::xml_node sourceBody = source.child("a:txBody");
  pugi::xml_node body = cell.append_child("a:txBody");
  for (const char* name : {"a:bodyPr", "a:lstStyle"}) {
    if (const pugi::xml_node part = sourceBody.child(name)) {
      body.append_copy(part);
    } else {
      body.append_child(name);
    }
  }
  pugi::xml_node paragraph = body.append_child("a:p");
  const pugi::xml_node first = sourceBody.child("a:p");
  if (const pugi::xml_node props = first.child("a:pPr")) paragraph.append_copy(props);
  pugi::xml_node runProps = first.child("a:r").child("a:rPr");
  if (!runProps) runProps = first.child("a:endParaRPr");
  if (runProps) paragraph.append_copy(runProps).set_name("a:endParaRPr");
  if (const pugi::xml_node props = source.child("a:tcPr")) cell.append_copy(props);
}

[[noreturn]] void NoSuchItem(const std::wstring& what, int index, int count) {
  throw VexError(kErrNoSuchItem, L"The table has no " + what + L" " + std::to_wstring(index) +
                                     L" (1 to " + std::to_wstring(count) + L").");
}

}  // namespace

vex::TextFrame CellShape::TextFrame() {
  return vex::TextFrame(ooxml::CellHost(cell_, &table_.Owner()));
}

FillFormat CellShape::Fill() {
  const pugi::xml_node props = ooxml::ChildOrInsertBefore(cell_, "a:tcPr", {"a:extLst"});
  return FillFormat(props, {}, ooxml::kAfterCellFill);
}

float Row::Height() const { return static_cast<float>(RowHeight(row_, table_.Owner())); }

void Row::SetHeight(float points) {
  if (!(points >= 0)) throw VexError(kErrBadArgument, L"A row height cannot be negative.");
  const double height = std::max<double>(points, RowNeed(row_, table_.Owner()));
  SetEmuAttr(row_, "h", ooxml::PointsToEmu(height));
}

void Row::Delete() {
  pugi::xml_node table = row_.parent();
  if (CountChildren(table, "a:tr") <= 1) {
    throw VexError(kErrBadArgument, L"The only row of a table cannot be deleted.");
  }
  table.remove_child(row_);
}

int Rows::Count() const { return CountChildren(TableOf(table_.Element()), "a:tr"); }

Row Rows::Item(int index) {
  const std::vector<pugi::xml_node> rows = Children(TableOf(table_.Element()), "a:tr");
  if (index < 1 || index > static_cast<int>(rows.size())) {
    NoSuchItem(L"row", index, static_cast<int>(rows.size()));
  }
  return Row(table_, rows[static_cast<std::size_t>(index - 1)]);
}

Row Rows::Add(int beforeRow) {
  pugi::xml_node table = TableOf(table_.Element());
  const std::vector<pugi::xml_node> rows = Children(table, "a:tr");
  const int count = static_cast<int>(rows.size());
  if (count == 0) throw VexError(kErrBadArgument, L"The table has no row to copy.");
  if (beforeRow != -1 && (beforeRow < 1 || beforeRow > count)) {
    NoSuchItem(L"row", beforeRow, count);
  }
  const pugi::xml_node source =
      rows[static_cast<std::size_t>(beforeRow == -1 ? count - 1 : std::max(0, beforeRow - 2))];
  pugi::xml_node row = beforeRow == -1 ? table.insert_child_after("a:tr", rows.back())
                                       : table.insert_child_before(
                                             "a:tr", rows[static_cast<std::size_t>(beforeRow - 1)]);
  SetEmuAttr(row, "h", std::max<std::int64_t>(0, ooxml::AttrInt(source, "h", 0)));
  for (pugi::xml_node cell : Children(source, "a:tc")) AppendCellLike(row, cell);
  return Row(table_, row);
}

int Columns::Count() const {
  return CountChildren(TableOf(table_.Element()).child("a:tblGrid"), "a:gridCol");
}

vex::Cell Table::Cell(int row, int column) {
  const std::vector<pugi::xml_node> rows = Children(TableOf(shape_.Element()), "a:tr");
  if (row < 1 || row > static_cast<int>(rows.size())) {
    NoSuchItem(L"row", row, static_cast<int>(rows.size()));
  }
  const std::vector<pugi::xml_node> cells =
      Children(rows[static_cast<std::size_t>(row - 1)], "a:tc");
  if (column < 1 || column > static_cast<int>(cells.size())) {
    NoSuchItem(L"column", column, static_cast<int>(cells.size()));
  }
  return vex::Cell(shape_, cells[static_cast<std::size_t>(column - 1)]);
}

namespace ooxml {

TextHost CellHost(pugi::xml_node cell, Slide* slide) {
  TextHost host;
  host.owner = cell;
  host.slide = slide;
  host.lineWidth = [cell] {
    const vex::TextFrame frame(TextHost{cell, nullptr, {}});
    return std::max(CellWidth(cell) - frame.MarginLeft() - frame.MarginRight(), kMinLineWidth);
  };
  return host;
}

double TableHeight(pugi::xml_node frame, Slide& slide) {
  double height = 0;
  for (pugi::xml_node row : Children(TableOf(frame), "a:tr")) height += RowHeight(row, slide);
  return height;
}

double TableWidth(pugi::xml_node frame) {
  double width = 0;
  for (pugi::xml_node column : Children(TableOf(frame).child("a:tblGrid"), "a:gridCol")) {
    width += EmuAttr(column, "w", 0);
  }
  return width;
}

double TableHeight(Shape& table) { return TableHeight(table.Element(), table.Owner()); }

void SettleTables(Slide& slide) {
  std::vector<pugi::xml_node> frames;
  ForEachElement(slide.Xml().child("p:sld").child("p:cSld").child("p:spTree"),
                 [&frames](pugi::xml_node node) {
                   if (IsTableFrame(node)) frames.push_back(node);
                 });
  for (pugi::xml_node frame : frames) {
    const pugi::xml_node table = TableOf(frame);
    std::int64_t height = 0;
    for (pugi::xml_node row : Children(table, "a:tr")) {
      const std::int64_t rowHeight = PointsToEmu(RowHeight(row, slide));
      SetEmuAttr(row, "h", rowHeight);
      height += rowHeight;
    }
    std::int64_t width = 0;
    for (pugi::xml_node column : Children(table.child("a:tblGrid"), "a:gridCol")) {
      width += std::max<std::int64_t>(0, AttrInt(column, "w", 0));
    }
    pugi::xml_node xfrm = frame.child("p:xfrm");
    if (!xfrm) xfrm = frame.insert_child_after("p:xfrm", frame.first_child());
    pugi::xml_node off = ChildOrPrepend(xfrm, "a:off");
    if (!off.attribute("x")) SetEmuAttr(off, "x", 0);
    if (!off.attribute("y")) SetEmuAttr(off, "y", 0);
    pugi::xml_node ext = xfrm.child("a:ext");
    if (!ext) ext = xfrm.insert_child_after("a:ext", off);
    SetEmuAttr(ext, "cx", width);
    SetEmuAttr(ext, "cy", height);
  }
}

}  // namespace ooxml

}  // namespace vex
