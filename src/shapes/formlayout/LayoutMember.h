// What the lines and tags of a form layout share in their event handling: finding the layout
// they lie in from the command machine's path.
#pragma once

class kCmdMachine;
class kFormLayout;
class kShape;

// The layout the member lies in: the drawing's shape at the machine's path without the member's
// own id when the path ends with it (the id is put back afterwards), else at the whole path; null
// when that is no layout or the layout does not hold the member.
[[nodiscard]] kFormLayout* Qry_ParentLayout(const kShape& member, kCmdMachine& machine);
