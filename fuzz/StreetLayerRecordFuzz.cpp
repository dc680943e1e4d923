// Fuzz target of the street layer's record (its streets, curb returns and other members). What
// loads must store a record that loads again and stores the same; a loaded layer rebuilds its
// curb returns, refreshes them, answers the street at a point and is copied, moved and turned.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/StrtLayer.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

// Records with many members take long to rebuild; the rebuild is tried on small layers only.
constexpr std::size_t kRebuildLimit = 16;

void Ask(const kStrtLayer& layer) {
  (void)layer.Qry_BoundRect();
  std::vector<std::uint32_t> ids;
  (void)layer.Qry_StreetPathAt(SPoint(300, 300), ids);
  (void)layer.FindStreetPath(SPoint(10, 410), 17, ids);
  for (const kCrbRet* curbReturn : layer.Qry_CurbReturns()) (void)curbReturn->Qry_IsOrphan(layer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kStrtLayer layer;
  if (!fuzz::LoadRecord(layer, std::span(data, size))) return 0;
  Ask(layer);

  kStrtLayer again;
  fuzz::StoresBack(layer, again);

  layer.Exec_refreshDerived();
  const std::unique_ptr<kShape> copy = layer.Clone(nullptr);
  if (!copy) __builtin_trap();
  if (layer.Manager().GetCount() <= kRebuildLimit) {
    const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 10);
    layer.BuildCurbReturns(scale, {{L"legacyIsect", L"true"}});
    Ask(layer);
  }
  layer.Offset(-37, 91);
  layer.RotateAbout(0.75, SPoint(5, 5));
  Ask(layer);
  return 0;
}
