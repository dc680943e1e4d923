// The articulated symbol made for the model's symbol placement.
#include "shapes/artic/ArticHooks.h"

#include <memory>
#include <vector>

#include "model/SymbolHooks.h"
#include "shapes/artic/Artic.h"

namespace {

std::unique_ptr<kShape> ArticulatedSymbol(std::vector<std::unique_ptr<kShape>>& shapes) {
  return std::make_unique<kArtic>(shapes);
}

}  // namespace

namespace artic_hooks {

void Install(SymbolHooks& hooks) { hooks.articulatedSymbol = &ArticulatedSymbol; }

}  // namespace artic_hooks
