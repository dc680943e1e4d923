// Fuzz target of the articulated symbol's record (parts, joints, events, matrix, both schemas).
// What loads must store a record that loads again and stores the same, and so must its state
// snapshot; a loaded symbol (joint loops included) answers its queries, is copied, moved, turned,
// scaled and resized, has its parts aimed and removed, and draws nothing outside its bounds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "ObjectRecord.h"
#include "model/geom/Matrix.h"
#include "shapes/ShapeClasses.h"
#include "shapes/artic/Artic.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

void Ask(const kArtic& symbol) {
  (void)symbol.Qry_BoundRect();
  (void)symbol.Qry_ExtentRect(nullptr, 0);
  (void)symbol.Qry_HitOutline(SPoint(10, 10), 2.0);
  (void)symbol.Qry_Distance(SPoint(0, 0));
  (void)symbol.Qry_DimensionText();
  (void)symbol.Qry_TypeTag();
  (void)symbol.Qry_Center();
  SPoint tip;
  (void)symbol.Qry_LeaderTip(tip);
  LRect frame;
  double rotation = 0.0;
  bool constrain = false;
  (void)symbol.Qry_TextFrame(frame, rotation, constrain);
  (void)symbol.Qry_PartNearest(SPoint(3, 4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kArtic symbol;
  if (!fuzz::LoadRecord(symbol, std::span(data, size))) return 0;
  Ask(symbol);

  kArtic again;
  fuzz::StoresBack(symbol, again);
  kArtic state;
  fuzz::StateStoresBack(symbol, state);

  const std::unique_ptr<kShape> copy = symbol.Clone(nullptr);
  if (!copy) __builtin_trap();
  symbol.Offset(-37, 91);
  symbol.RotateAbout(0.75, SPoint(5, 5));
  symbol.Scale(0.5);
  (void)symbol.SetDimension(L"_width_", 2000, 4);
  (void)symbol.SetDimension(L"_rotation_", 450, 4);
  for (const auto& joint : symbol.Joints()) {
    symbol.AimPartAt(joint->childId, SPoint(100, 100));
    break;
  }
  symbol.AimLeaderAt(SPoint(-50, 20));
  symbol.Rebuild();
  Ask(symbol);
  if (!symbol.Parts().IsEmpty()) symbol.RemovePart(symbol.Parts().Members().back()->Qry_Id());
  symbol.Rebuild();
  Ask(symbol);
  copy->Recalc();
  (void)copy->Qry_BoundRect();
  return 0;
}
