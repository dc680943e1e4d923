// The registration of the symbol line family's writers.
#include <memory>

#include "model/shape/MultiFigWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "plotvane/SymbolLineWriters.h"
#include "shapes/linear/LnShadow.h"

namespace plotvane {

void RegisterSymbolLineWriters(kSvgWriterTable& table) {
  table.Register(kMultiFigWrap::StaticClass(), std::make_unique<kMultiFigWrapWriter>());
  table.Register(kMultiShapeWrap::StaticClass(), std::make_unique<kMultiShapeWrapWriter>());
  table.Register(kLnShadow::StaticClass(), std::make_unique<kLnShadowWriter>());
}

}  // namespace plotvane
