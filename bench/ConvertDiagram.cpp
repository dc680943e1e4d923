// The conversion side of bench/convert_vs_rsvg.sh.
//   convert_diagram write <count> <block>   writes a diagram of count shapes (ObjectToMemory)
//   convert_diagram streets <count> <block> writes a diagram of count curved four-lane streets
//                                           with names
//   convert_diagram grid <count> <block>    writes a grid of count two-lane streets, half of them
//                                           across the others, without curb returns
//   convert_diagram convert <block> <svg>   converts it through convertSingleDiagram of
//                                           libplotvane.so (its UTF-8 form) and writes the SVG
// Exit 0 on success; a message and 1 otherwise.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "../tests/plotvane/support/SceneDrawings.h"
#include "foundation/GlobalBlock.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/shape/Shape.h"
#include "plotvane/include/plotvane/plotvane.h"
#include "shapes/ShapeClasses.h"

namespace {

int Fail(const std::string& what) {
  std::fprintf(stderr, "convert_diagram: %s\n", what.c_str());
  return 1;
}

int Write(const kDrawing& drawing, const char* path) {
  const auto block = kShape::ObjectToMemory(drawing);
  if (!block) return Fail("the drawing could not be written to memory");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string bytes(block->begin(), block->end());
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out.flush() ? 0 : Fail(std::string("cannot write ") + path);
}

int Convert(const char* blockPath, const char* svgPath) {
  std::ifstream in(blockPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return Fail(std::string("cannot read ") + blockPath);
  const PlotvaneBlock block{bytes.data(), bytes.size()};
  char* result = nullptr;
  const RIRA_SERVICE_ERROR_CODE code = convertSingleDiagramUtf8(&block, &result, 0);
  if (code != RIRA_SERVICE_OK || result == nullptr) {
    plotvaneFreeUtf8String(result);
    return Fail("the conversion failed");
  }
  const std::string utf8(result);
  plotvaneFreeUtf8String(result);
  std::ofstream out(svgPath, std::ios::binary | std::ios::trunc);
  out.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
  return out.flush() ? 0 : Fail(std::string("cannot write ") + svgPath);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string verb = argc > 1 ? argv[1] : "";
  if (verb == "write" && argc == 4) {
    RegisterModelClasses();
    return Write(*test::LargeDiagram(std::atoi(argv[2])), argv[3]);
  }
  if (verb == "streets" && argc == 4) {
    RegisterModelClasses();
    RegisterShapeClasses();
    return Write(*test::CurvedStreetsDiagram(std::atoi(argv[2])), argv[3]);
  }
  if (verb == "grid" && argc == 4) {
    RegisterModelClasses();
    RegisterShapeClasses();
    return Write(*test::StreetGridDiagram(std::atoi(argv[2])), argv[3]);
  }
  if (verb == "convert" && argc == 4) return Convert(argv[2], argv[3]);
  std::fprintf(
      stderr,
      "usage: convert_diagram write|streets|grid <count> <block> | convert <block> <svg>\n");
  return 2;
}
