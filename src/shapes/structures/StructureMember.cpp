// The parent lookup of a structure's members and the notice of the dimension lines to come.
#include "shapes/structures/StructureMember.h"

#include <cstdint>

#include "foundation/Log.h"
#include "model/cmd/CmdMachine.h"
#include "model/drawing/Drawing.h"
#include "shapes/structures/Structure.h"

scStructure* Qry_ParentStructure(kCmdMachine& machine) {
  kDrawing* drawing = machine.Qry_Drawing();
  if (drawing == nullptr || machine.Qry_Path().empty()) return nullptr;
  const std::int32_t own = machine.Qry_Path().back();
  machine.PopPath();
  const ShapeIdPath& path = machine.Qry_Path();
  kShape* parent =
      path.empty() ? nullptr : drawing->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
  machine.PushPath(own);
  return dynamic_cast<scStructure*>(parent);
}

void LogStructureDimLinesWaiting(std::once_flag& once, const char* where) {
  std::call_once(once,
                 [where] { KLOG(Log::kWrn, where, "structure dimension lines not available"); });
}
