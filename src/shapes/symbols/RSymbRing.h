// The ring flip of the placed symbol, shared by its commands (RSymbCommands.cpp) and the ring
// code (RSymbRing.cpp).
#pragma once

class kCmdMachine;
class kEvent;
class kRSymb;

namespace rsymb_ring {

// The symbol becomes the ring's next (or previous) member as one undoable action; 0, with
// nothing changed and nothing queued, when the ring answers no symbol.
int FlipInRing(kRSymb& symbol, kEvent& event, kCmdMachine& machine, bool next);

}  // namespace rsymb_ring
