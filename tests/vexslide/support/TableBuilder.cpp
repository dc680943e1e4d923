// Tables on slides for tests.
#include "vexslide/support/TableBuilder.h"

#include <algorithm>
#include <cstddef>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/ooxml/TextFrame.h"

namespace test {

namespace {

constexpr float kDefaultWidth = 100;
constexpr float kDefaultHeight = 20;

float Pick(const std::vector<float>& values, int index, float fallback) {
  return index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)]
                                                 : fallback;
}

long long Emu(float points) { return static_cast<long long>(vex::ooxml::PointsToEmu(points)); }

int NextId(vex::Slide& slide) {
  long long highest = 0;
  vex::ooxml::ForEachElement(slide.Xml(), [&highest](pugi::xml_node node) {
    if (std::string_view(node.name()) == "p:cNvPr") {
      highest = std::max<long long>(highest, vex::ooxml::AttrInt(node, "id", 0));
    }
  });
  return static_cast<int>(highest + 1);
}

pugi::xml_node AppendFrame(vex::Slide& slide, const TableSpec& spec, int id) {
  pugi::xml_node tree = slide.Xml().child("p:sld").child("p:cSld").child("p:spTree");
  const pugi::xml_node last = tree.child("p:extLst");
  pugi::xml_node frame =
      last ? tree.insert_child_before("p:graphicFrame", last) : tree.append_child("p:graphicFrame");
  pugi::xml_node nv = frame.append_child("p:nvGraphicFramePr");
  pugi::xml_node props = nv.append_child("p:cNvPr");
  props.append_attribute("id") = id;
  const std::string name =
      spec.name.empty() ? "Table " + std::to_string(id) : fw::WideToUtf8(spec.name);
  props.append_attribute("name") = name.c_str();
  nv.append_child("p:cNvGraphicFramePr")
      .append_child("a:graphicFrameLocks")
      .append_attribute("noGrp") = 1;
  nv.append_child("p:nvPr");
  float width = 0;
  float height = 0;
  for (int c = 0; c < spec.columns; ++c) width += Pick(spec.widths, c, kDefaultWidth);
  for (int r = 0; r < spec.rows; ++r) height += Pick(spec.heights, r, kDefaultHeight);
  pugi::xml_node xfrm = frame.append_child("p:xfrm");
  pugi::xml_node off = xfrm.append_child("a:off");
  off.append_attribute("x") = Emu(spec.left);
  off.append_attribute("y") = Emu(spec.top);
  pugi::xml_node ext = xfrm.append_child("a:ext");
  ext.append_attribute("cx") = Emu(width);
  ext.append_attribute("cy") = Emu(height);
  pugi::xml_node data = frame.append_child("a:graphic").append_child("a:graphicData");
  data.append_attribute("uri") = "http://schemas.openxmlformats.org/drawingml/2006/table";
  return frame;
}

void AppendGrid(pugi::xml_node table, const TableSpec& spec) {
  pugi::xml_node tablePr = table.append_child("a:tblPr");
  if (spec.header) tablePr.append_attribute("firstRow") = 1;
  tablePr.append_attribute("bandRow") = 1;
  pugi::xml_node grid = table.append_child("a:tblGrid");
  for (int c = 0; c < spec.columns; ++c) {
    grid.append_child("a:gridCol").append_attribute("w") = Emu(Pick(spec.widths, c, kDefaultWidth));
  }
  for (int r = 0; r < spec.rows; ++r) {
    pugi::xml_node row = table.append_child("a:tr");
    row.append_attribute("h") = Emu(Pick(spec.heights, r, kDefaultHeight));
    for (int c = 0; c < spec.columns; ++c) {
      pugi::xml_node body = row.append_child("a:tc").append_child("a:txBody");
      body.append_child("a:bodyPr");
      body.append_child("a:lstStyle");
      body.append_child("a:p").append_child("a:endParaRPr").append_attribute("lang") = "en-US";
      body.parent().append_child("a:tcPr");
    }
  }
}

void FillTexts(vex::Shape& shape, const TableSpec& spec) {
  vex::Table table = shape.Table();
  for (int r = 0; r < spec.rows; ++r) {
    for (int c = 0; c < spec.columns; ++c) {
      vex::TextRange text = table.Cell(r + 1, c + 1).Shape().TextFrame().TextRange();
      if (r < static_cast<int>(spec.texts.size()) &&
          c < static_cast<int>(spec.texts[static_cast<std::size_t>(r)].size())) {
        text.SetText(spec.texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
      }
      if (spec.fontSize > 0) text.Font().SetSize(spec.fontSize);
    }
  }
}

}  // namespace

vex::Shape& AddTable(vex::Slide& slide, const TableSpec& spec) {
  pugi::xml_node frame = AppendFrame(slide, spec, NextId(slide));
  AppendGrid(frame.child("a:graphic").child("a:graphicData").append_child("a:tbl"), spec);
  vex::Shape& shape = slide.Shapes().Wrap(frame);
  FillTexts(shape, spec);
  return shape;
}

}  // namespace test
