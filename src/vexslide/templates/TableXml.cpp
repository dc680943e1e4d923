// Table shapes for the shipped templates.
#include "vexslide/templates/TableXml.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"

namespace vex {

namespace {

constexpr const char* kTableUri = "http://schemas.openxmlformats.org/drawingml/2006/table";
constexpr const char* kBorderRgb = "404040";
constexpr const char* kHeaderRgb = "D9D9D9";
constexpr int kBorderEmu = 12700;

std::string Emu(double points) { return std::to_string(ooxml::PointsToEmu(points)); }

void SolidFill(pugi::xml_node parent, const char* rgb) {
  parent.append_child("a:solidFill").append_child("a:srgbClr").append_attribute("val") = rgb;
}

void Cell(pugi::xml_node row, const ShapeSpec& spec, const std::wstring* text) {
  pugi::xml_node cell = row.append_child("a:tc");
  pugi::xml_node body = cell.append_child("a:txBody");
  body.append_child("a:bodyPr");
  body.append_child("a:lstStyle");
  pugi::xml_node paragraph = body.append_child("a:p");
  const std::string size = std::to_string(std::lround(spec.fontSize * 100));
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
  pugi::xml_node cellProps = cell.append_child("a:tcPr");
  for (const char* edge : {"a:lnL", "a:lnR", "a:lnT", "a:lnB"}) {
    pugi::xml_node line = cellProps.append_child(edge);
    line.append_attribute("w") = kBorderEmu;
    SolidFill(line, kBorderRgb);
  }
  if (text != nullptr) SolidFill(cellProps, kHeaderRgb);
}

void Row(pugi::xml_node table, const ShapeSpec& spec, bool header) {
  pugi::xml_node row = table.append_child("a:tr");
  row.append_attribute("h") = Emu(spec.rowHeight).c_str();
  for (std::size_t c = 0; c < spec.columns.size(); ++c) {
    Cell(row, spec, header ? &spec.header[c] : nullptr);
  }
}

int NextId(pugi::xml_node tree) {
  std::int64_t highest = 0;
  ooxml::ForEachElement(tree, [&](pugi::xml_node node) {
    if (std::string_view(node.name()) == "p:cNvPr") {
      highest = std::max(highest, ooxml::AttrInt(node, "id", 0));
    }
  });
  return static_cast<int>(highest + 1);
}

pugi::xml_node Frame(pugi::xml_node tree, const ShapeSpec& spec) {
  const int id = NextId(tree);
  pugi::xml_node frame = tree.child("p:extLst")
                             ? tree.insert_child_before("p:graphicFrame", tree.child("p:extLst"))
                             : tree.append_child("p:graphicFrame");
  pugi::xml_node nv = frame.append_child("p:nvGraphicFramePr");
  pugi::xml_node props = nv.append_child("p:cNvPr");
  props.append_attribute("id") = id;
  props.append_attribute("name") = ("Table " + std::to_string(id)).c_str();
  nv.append_child("p:cNvGraphicFramePr")
      .append_child("a:graphicFrameLocks")
      .append_attribute("noGrp") = 1;
  nv.append_child("p:nvPr");
  pugi::xml_node transform = frame.append_child("p:xfrm");
  pugi::xml_node offset = transform.append_child("a:off");
  offset.append_attribute("x") = Emu(spec.left).c_str();
  offset.append_attribute("y") = Emu(spec.top).c_str();
  pugi::xml_node extent = transform.append_child("a:ext");
  extent.append_attribute("cx") = Emu(spec.width).c_str();
  extent.append_attribute("cy") = Emu(spec.height).c_str();
  return frame;
}

}  // namespace

Shape& AddTable(Slide& slide, const ShapeSpec& spec) {
  pugi::xml_node frame = Frame(slide.CommonData().child("p:spTree"), spec);
  pugi::xml_node data = frame.append_child("a:graphic").append_child("a:graphicData");
  data.append_attribute("uri") = kTableUri;
  pugi::xml_node table = data.append_child("a:tbl");
  pugi::xml_node tableProps = table.append_child("a:tblPr");
  tableProps.append_attribute("firstRow") = 1;
  tableProps.append_attribute("bandRow") = 1;
  pugi::xml_node grid = table.append_child("a:tblGrid");
  for (float width : spec.columns) {
    grid.append_child("a:gridCol").append_attribute("w") = Emu(width).c_str();
  }
  Row(table, spec, true);
  Row(table, spec, false);
  return slide.Shapes().Wrap(frame);
}

}  // namespace vex
