// Scales every text of a drawing up (command 33389) or down (any other command id) by one step;
// undo takes the opposite step. Only a path that names the drawing itself changes anything.
#pragma once

#include "model/cmd/Cmd.h"
#include "resources/CommandIds.h"

class kCmdGlobalTextAdjust : public kCmd {
 public:
  static constexpr int kEnlarge = ids::commands::kTextLarger;
  static constexpr const wchar_t* kEnlargeFactor = L"1.2";
  static constexpr const wchar_t* kShrinkFactor = L".833333333";

  kCmdGlobalTextAdjust(kDrawing* drawing, const ShapeIdPath& path, int commandId, unsigned labelId);

  // Answers 1 also when the path does not name the drawing.
  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;

 private:
  void Apply(kEventContext& context, const wchar_t* factor);

  int commandId_;
};
