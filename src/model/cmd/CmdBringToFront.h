// The command that brings a shape to the front of its container; it remembers the shape's old
// position for undo.
#pragma once

#include <cstdint>
#include <string>

#include "model/cmd/Cmd.h"
#include "resources/ResourceIds.h"

class kCmdBringToFront : public kCmd {
 public:
  // String id of the default label "Bring to Front.".
  static constexpr unsigned kLabelId = ids::strings::kBringToFront;

  kCmdBringToFront(kShape* target, std::int32_t shapeId, std::wstring_view label);
  ~kCmdBringToFront() override;

  [[nodiscard]] int Qry_OldPosition() const { return oldPosition_; }
  void SetOldPosition(int position) { oldPosition_ = position; }

 private:
  int oldPosition_ = 0;
};
