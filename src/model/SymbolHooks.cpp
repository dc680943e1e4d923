// The table of what the model asks of the symbol library above it.
#include "model/SymbolHooks.h"

SymbolHooks& SymbolHooks::Get() {
  static SymbolHooks hooks;
  return hooks;
}
