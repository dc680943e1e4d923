// The parent lookup of a structure's members.
#include "shapes/structures/StructureMember.h"

#include <cstdint>

#include "model/cmd/CmdMachine.h"
#include "model/drawing/Drawing.h"
#include "shapes/structures/Structure.h"

namespace {

// The structure at the path when it holds the member.
scStructure* HolderAt(kDrawing& drawing, const ShapeIdPath& path, const kShape& member) {
  if (path.empty()) return nullptr;
  auto* structure =
      dynamic_cast<scStructure*>(drawing.Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size())));
  kShape* held = nullptr;
  if (structure == nullptr || !structure->Qry_Walls().Lookup(member.GetId(), held) ||
      held != &member)
    return nullptr;
  return structure;
}

}  // namespace

scStructure* Qry_ParentStructure(const kShape& member, kCmdMachine& machine) {
  kDrawing* drawing = machine.Qry_Drawing();
  if (drawing == nullptr || machine.Qry_Path().empty()) return nullptr;
  const std::int32_t last = machine.Qry_Path().back();
  if (last == member.GetId()) {
    machine.PopPath();
    scStructure* structure = HolderAt(*drawing, machine.Qry_Path(), member);
    machine.PushPath(last);
    if (structure != nullptr) return structure;
  }
  // A structure that passes an event on without its member's id on the path.
  return HolderAt(*drawing, machine.Qry_Path(), member);
}
