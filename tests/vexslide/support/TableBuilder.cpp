// Tables on slides for tests.
#include "vexslide/support/TableBuilder.h"

#include <cstddef>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/ooxml/TextFrame.h"

namespace test {

namespace {

// Turns a TablePlan into a table on a slide in three steps: AddTable sums the column and row sizes
// for the frame, Style writes the individual sizes into the table's XML, and FillTexts sets the
// cell texts through the deck API. The sums and the single sizes both come from Pick with these
// defaults, in points, so the frame and its grid agree.
constexpr float kDefaultWidth = 100;
constexpr float kDefaultHeight = 20;

float Pick(const std::vector<float>& values, int index, float fallback) {
  return index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)]
                                                 : fallback;
}

long long Emu(float points) { return static_cast<long long>(vex::ooxml::PointsToEmu(points)); }

// The header flag, the name and the columns' and rows' own sizes.
void Style(vex::Shape& shape, const TablePlan& plan) {
  if (!plan.name.empty()) shape.SetName(plan.name);
  pugi::xml_node table = shape.Element().child("a:graphic").child("a:graphicData").child("a:tbl");
  // Without a header the flag is taken away; with one the table keeps what the shape was created
  // with.
  if (!plan.header) table.child("a:tblPr").remove_attribute("firstRow");
  int c = 0;
  for (pugi::xml_node column : table.child("a:tblGrid").children("a:gridCol")) {
    // Widths {50} on two columns give 50 and then the default 100 points.
    column.attribute("w") = Emu(Pick(plan.widths, c++, kDefaultWidth));
  }
  int r = 0;
  for (pugi::xml_node row : table.children("a:tr")) {
    row.attribute("h") = Emu(Pick(plan.heights, r++, kDefaultHeight));
  }
}

void FillTexts(vex::Shape& shape, const TablePlan& plan) {
  vex::Table table = shape.Table();
  for (int r = 0; r < plan.rows; ++r) {
    for (int c = 0; c < plan.columns; ++c) {
      vex::TextRange text = table.Cell(r + 1, c + 1).Shape().TextFrame().TextRange();
      // Rows of texts may be missing or shorter than the table; such cells are not written to.
      if (r < static_cast<int>(plan.texts.size()) &&
          c < static_cast<int>(plan.texts[static_cast<std::size_t>(r)].size())) {
        text.SetText(plan.texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
      }
      // Runs for cells without text too, and after SetText, so the size applies to the text just
      // set.
      if (plan.fontSize > 0) text.Font().SetSize(plan.fontSize);
    }
  }
}

}  // namespace

vex::Shape& AddTable(vex::Slide& slide, const TablePlan& plan) {
  float width = 0;
  float height = 0;
  // Three columns with widths {50} add up to 50 + 100 + 100 = 250 points.
  for (int c = 0; c < plan.columns; ++c) width += Pick(plan.widths, c, kDefaultWidth);
  for (int r = 0; r < plan.rows; ++r) height += Pick(plan.heights, r, kDefaultHeight);
  vex::Shape& shape =
      slide.Shapes().AddTable(plan.rows, plan.columns, plan.left, plan.top, width, height);
  Style(shape, plan);
  FillTexts(shape, plan);
  return shape;
}

}  // namespace test
