// A named view of a diagram: its number (-1 when not given, 0 for the whole diagram), its order
// among the views, its rectangle, texts (the legend is XML markup for form output) and flags;
// read from the editor's view JSON or made for the diagram's caption.
#pragma once

#include <climits>
#include <memory>
#include <string>

#include "foundation/DiagramRect.h"
#include "foundation/JsonUtil.h"

struct svgDiagramView {
  int key = -1;
  int order = INT_MAX;
  DiagramRect viewRect;
  std::wstring name;
  std::wstring description;
  std::wstring legend;
  bool isPrimary = false;
  bool isExcluded = false;
  bool suppressMap = false;
};

// The members "key", "viewRect" (read only when its "left" is a number), "name",
// "description", "isPrimary", "isExcluded", "suppressMap" and "legend", with the defaults for
// what is absent or of another kind.
[[nodiscard]] std::shared_ptr<svgDiagramView> ParseDiagramView(const JsonValue& object);
// The view of the whole diagram under its caption; a primary one comes first in order.
[[nodiscard]] std::shared_ptr<svgDiagramView> MakeCaptionView(bool primary, std::wstring name);
