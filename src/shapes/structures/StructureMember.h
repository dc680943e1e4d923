// What the members of a structure (walls and openings) share in their event handling: finding the
// structure they lie in from the command machine's path, and the notice that the structure's
// dimension lines are not shown yet.
#pragma once

#include <mutex>

class kCmdMachine;
class scStructure;

// The structure the member lies in: the drawing's shape at the machine's path without the
// member's own id (the last one, put back afterwards); null when there is none or it is no
// structure.
[[nodiscard]] scStructure* Qry_ParentStructure(kCmdMachine& machine);

// Logs once per flag that the structure's dimension lines are not available.
void LogStructureDimLinesWaiting(std::once_flag& once, const char* where);
