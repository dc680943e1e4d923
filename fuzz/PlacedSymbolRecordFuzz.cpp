// Fuzz target of the placed symbol's record (members, matrix, text position, nested symbols).
// What loads must store a record that loads again and stores the same, and so must its state
// snapshot; a loaded symbol answers its queries and is copied, moved, turned, mirrored, scaled
// and resized.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "ObjectRecord.h"
#include "model/geom/Matrix.h"
#include "model/geom/MatrixEx.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/RSymb.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

void Ask(const kRSymb& symbol) {
  (void)symbol.Qry_BoundRect();
  (void)symbol.Qry_ExtentRect(nullptr, 0);
  (void)symbol.Qry_HitOutline(SPoint(10, 10), 2.0);
  (void)symbol.Qry_Distance(SPoint(0, 0));
  (void)symbol.Qry_DimensionText();
  (void)symbol.Qry_TypeTag();
  (void)symbol.Qry_IdentString(2);
  kRect gradient;
  (void)symbol.Qry_GradientFrame(gradient);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kRSymb symbol;
  if (!fuzz::LoadRecord(symbol, std::span(data, size))) return 0;
  Ask(symbol);

  kRSymb again;
  fuzz::StoresBack(symbol, again);
  kRSymb state;
  fuzz::StateStoresBack(symbol, state);

  // A stored matrix need not be 3 x 3; the geometry then refuses it with MatrixEx.
  try {
    const std::unique_ptr<kShape> copy = symbol.Clone(nullptr);
    if (!copy) __builtin_trap();
    symbol.Offset(-37, 91);
    symbol.RotateAbout(0.75, SPoint(5, 5));
    symbol.Transform(kMatrix::MirrorAboutAxis(SPoint(100, 0), SPoint(100, 50), true));
    symbol.Scale(0.5);
    kScale scale;
    scale.realUnit = kScale::kRealMetre;
    (void)symbol.SetDimension(L"_width_", 2000, scale);
    (void)symbol.SetDimension(L"_rotation_", 450, scale);
    symbol.SetSize(3000, 1500, scale);
    Ask(symbol);
    copy->Recalc();
    (void)copy->Qry_BoundRect();
  } catch (const MatrixEx&) {
  }
  return 0;
}
