// The parent lookup of a form layout's members.
#include "shapes/formlayout/LayoutMember.h"

#include "shapes/formlayout/FormLayout.h"

kFormLayout* Qry_ParentLayout(const kShape& member, kCmdMachine& machine) {
  return dynamic_cast<kFormLayout*>(Qry_ParentNetHost(member, machine));
}
