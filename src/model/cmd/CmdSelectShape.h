// Selects the shape its path names alone (every layer's selection is cleared first); undo
// clears every layer's selection.
#pragma once

#include "model/cmd/Cmd.h"

class kCmdSelectShape : public kCmd {
 public:
  kCmdSelectShape(kDrawing* drawing, const ShapeIdPath& path, std::wstring_view label = {},
                  unsigned labelId = 0);

  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;
};
