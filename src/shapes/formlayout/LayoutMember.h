// What the lines and tags of a form layout share in their event handling: finding the layout
// they lie in from the command machine's path.
#pragma once

class kCmdMachine;
class kFormLayout;
class kShape;

// The layout the member lies in (Qry_ParentNetHost), or null.
[[nodiscard]] kFormLayout* Qry_ParentLayout(const kShape& member, kCmdMachine& machine);
