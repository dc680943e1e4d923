// Stepping every text of a drawing larger or smaller.
#include "model/cmd/CmdGlobalTextAdjust.h"

#include "model/cmd/BroadcastResources.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"

// Do and Undo both broadcast a text size factor through the drawing, then recalculate it and
// repaint the window. Undo multiplies by the opposite factor and keeps no snapshot, so sizes
// return within rounding: 10 becomes 12, then 12 * .833333333 gives 9.999999996.
kCmdGlobalTextAdjust::kCmdGlobalTextAdjust(kDrawing* drawing, const ShapeIdPath& path,
                                           int commandId, unsigned labelId)
    : kCmd(drawing, path, labelId, {}), commandId_(commandId) {}

int kCmdGlobalTextAdjust::Do(kEventContext& context) {
  Apply(context, commandId_ == kEnlarge ? kEnlargeFactor : kShrinkFactor);
  return 1;
}

void kCmdGlobalTextAdjust::Undo(kEventContext& context) {
  Apply(context, commandId_ == kEnlarge ? kShrinkFactor : kEnlargeFactor);
}

void kCmdGlobalTextAdjust::Apply(kEventContext& context, const wchar_t* factor) {
  kShape* target = Qry_Target();
  if (target == nullptr || target != Qry_Drawing()) return;
  kBroadcastResources resources(&context, nullptr);
  target->Ntfy_broadcast(L"TxtSize", factor, &resources);
  // Layout follows the new text sizes, so it is recalculated before the repaint.
  target->Recalc();
  if (context.window != nullptr) context.window->InvalidateAll();
}
