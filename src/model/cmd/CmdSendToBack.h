// Sends a shape to the back of its container (drawn first); undo as for bringing to front.
#pragma once

#include "model/cmd/CmdBringToFront.h"

class kCmdSendToBack : public kCmdBringToFront {
 public:
  static constexpr unsigned kLabelId = 5556;  // "Send to Back."

  kCmdSendToBack(kDrawing* drawing, const ShapeIdPath& path, std::wstring_view label = {},
                 unsigned labelId = kLabelId);

  int Do(kEventContext& context) override;
};
