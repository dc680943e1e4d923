// The parent lookup of a form layout's members.
#include "shapes/formlayout/LayoutMember.h"

#include <cstdint>

#include "model/cmd/CmdMachine.h"
#include "model/drawing/Drawing.h"
#include "shapes/formlayout/FormLayout.h"

namespace {

kFormLayout* HolderAt(kDrawing& drawing, const ShapeIdPath& path, const kShape& member) {
  if (path.empty()) return nullptr;
  auto* layout =
      dynamic_cast<kFormLayout*>(drawing.Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size())));
  kShape* held = nullptr;
  if (layout == nullptr || !layout->Members().Lookup(member.GetId(), held) || held != &member)
    return nullptr;
  return layout;
}

}  // namespace

kFormLayout* Qry_ParentLayout(const kShape& member, kCmdMachine& machine) {
  kDrawing* drawing = machine.Qry_Drawing();
  if (drawing == nullptr || machine.Qry_Path().empty()) return nullptr;
  const std::int32_t last = machine.Qry_Path().back();
  if (last == member.GetId()) {
    machine.PopPath();
    kFormLayout* layout = HolderAt(*drawing, machine.Qry_Path(), member);
    machine.PushPath(last);
    if (layout != nullptr) return layout;
  }
  return HolderAt(*drawing, machine.Qry_Path(), member);
}
