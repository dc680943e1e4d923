// One shape of a shipped template as its description gives it: kind, name, box in points,
// text and its look, a table's columns and header, and the shape's tags.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vex {

using TagList = std::vector<std::pair<std::wstring, std::wstring>>;

struct ShapePlan {
  enum class Kind { kText, kRectangle, kTable };

  Kind kind = Kind::kText;
  std::wstring name;
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  float fontSize = 0;  // 0: as the package says
  int alignment = 0;   // ParagraphAlignment; 0: as the package says
  bool bold = false;
  bool fixedSize = false;  // the box keeps its height whatever its text
  std::wstring text;
  // Tables: one width per column, the height of each row and the header row's texts.
  std::vector<float> columns;
  float rowHeight = 0;
  std::vector<std::wstring> header;
  TagList tags;
  int line = 0;  // where the description gives it
};

}  // namespace vex
