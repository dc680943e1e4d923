// What the members of a structure (walls and openings) share in their event handling: finding the
// structure they lie in from the command machine's path.
#pragma once

class kCmdMachine;
class kShape;
class scStructure;

// The structure the member lies in: the drawing's shape at the machine's path without the
// member's own id when the path ends with it (the id is put back afterwards), else at the whole
// path; null when that is no structure or the structure does not hold the member.
[[nodiscard]] scStructure* Qry_ParentStructure(const kShape& member, kCmdMachine& machine);
