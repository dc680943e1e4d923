// Selecting a shape through a command.
#include "model/cmd/CmdSelectShape.h"

#include "model/drawing/Drawing.h"

// Passes the command's path to the drawing to select by, so it fails only without a drawing. Undo
// clears the selection and does not bring back the one Do replaced, since none is stored.
kCmdSelectShape::kCmdSelectShape(kDrawing* drawing, const ShapeIdPath& path,
                                 std::wstring_view label, unsigned labelId)
    : kCmd(drawing, path, labelId, label) {}

int kCmdSelectShape::Do(kEventContext& context) {
  kDrawing* drawing = Qry_Drawing();
  if (drawing == nullptr) return 0;
  drawing->SelectByIdPath(Qry_Path(), context);
  return 1;
}

void kCmdSelectShape::Undo(kEventContext& context) {
  if (kDrawing* drawing = Qry_Drawing()) drawing->DeselectAllLayers(context);
}
