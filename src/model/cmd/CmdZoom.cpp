// The undoable "Zoom to Fit".
#include "model/cmd/CmdZoom.h"

#include "model/cmd/EditorServices.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"

// Do records the view before it posts the fit command; the window handles a posted command later,
// so the saved values are those from before the fit. Undo sets the zoom first and then centres the
// view, because the position of a logical point on screen depends on the zoom.
kCmdZoom::kCmdZoom(kDrawing* drawing, const ShapeIdPath& path)
    : kCmd(drawing, path, kZoomToFit, {}) {}

int kCmdZoom::Do(kEventContext& context) {
  SDC* dc = context.dc;
  EditorWindow* window = context.window;
  if (dc != nullptr) savedZoom_ = dc->zoom;
  if (dc != nullptr && window != nullptr) {
    const fw::Rect client = window->Qry_ClientRect();
    // Half the width is added to the left edge, so an edge other than 0 counts too: 10 to 111
    // gives 10 + 50 = 60.
    const std::int32_t x = client.left + (client.right - client.left) / 2;
    const std::int32_t y = client.top + (client.bottom - client.top) / 2;
    savedCentre_ = SPoint(dc->DPtoLPX(x), dc->DPtoLPY(y));
  }
  if (window != nullptr) window->PostCommand(commandId_);
  return 1;
}

void kCmdZoom::Undo(kEventContext& context) {
  if (context.dc != nullptr) context.dc->zoom = savedZoom_ > SDC::kMaxZoom ? 1.0 : savedZoom_;
  if (EditorWindow* window = context.window) {
    window->CentreOn(savedCentre_);
    window->InvalidateAll();
  }
}
