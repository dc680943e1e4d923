// The articulated symbol's answer to what the model asks of it (SymbolHooks), installed with the
// shape classes.
#pragma once

struct SymbolHooks;

namespace artic_hooks {

// Fills the articulated symbol entry.
void Install(SymbolHooks& hooks);

}  // namespace artic_hooks
