// Brings a shape to the front of its container (drawn last); undo moves it back before the
// member that followed it.
#pragma once

#include <cstdint>
#include <string>

#include "model/cmd/Cmd.h"

class kCmdBringToFront : public kCmd {
 public:
  // With the default label "Bring to Front.".
  kCmdBringToFront(kDrawing* drawing, const ShapeIdPath& path, std::wstring_view label = {});
  kCmdBringToFront(kDrawing* drawing, const ShapeIdPath& path, std::wstring_view label,
                   unsigned labelId);
  ~kCmdBringToFront() override;

  int Do(kEventContext& context) override;
  // Shared with kCmdSendToBack.
  void Undo(kEventContext& context) override;

  [[nodiscard]] std::int32_t Qry_OldPosition() const { return oldPosition_; }

 protected:
  std::int32_t oldPosition_ = 0;
};
