// The symbol shapes' answers to what the model asks of them (SymbolHooks), installed with the
// shape classes.
#pragma once

struct SymbolHooks;

namespace symbol_hooks {

// Fills the placed symbol, icon, white fill, scale set-up and rebuild entries.
void Install(SymbolHooks& hooks);

}  // namespace symbol_hooks
