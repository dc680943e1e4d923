// Fuzz target of the curb return's record (apex, tangent points, six lengths, four ids). What
// loads must store a record that loads again and stores the same (the orientation rule swaps the
// ends of a reversed record once, never again); its state snapshot stores back too. A loaded curb
// return traces its curve, answers hits, distances, texts and break-line points, fits a centre
// against two borders, takes a setback step, and is copied, moved, mirrored and scaled.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "model/figure/Line.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/CrbRet.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

void Ask(kCrbRet& corner) {
  (void)corner.Qry_BoundRect();
  (void)corner.Qry_ProfileName();
  (void)corner.Qry_PointFromApexA(40.0);
  (void)corner.Qry_PointFromApexB(-40.0);
  (void)corner.Qry_CoversBorderLength(1, 2, 100.0);
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 10);
  (void)corner.Qry_SetbackText(scale);
  (void)corner.Qry_TooltipText(&scale, 0);
  // A coarse step keeps curves of huge extent short.
  corner.BuildCurveAt(1000.0, 20.0);
  (void)corner.Qry_HitOutline(SPoint(10, 10), 5.0);
  (void)corner.Qry_Distance(corner.Qry_Apex());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kCrbRet corner;
  if (!fuzz::LoadRecord(corner, std::span(data, size))) return 0;
  Ask(corner);

  kCrbRet again;
  const std::vector<std::uint8_t> stored = fuzz::StoresBack(corner, again);
  // Loading once more changes nothing: the orientation has settled.
  kCrbRet third;
  if (!fuzz::LoadRecord(third, stored) || fuzz::StoreRecord(third) != stored) __builtin_trap();
  kCrbRet state;
  (void)fuzz::StateStoresBack(corner, state);

  const olLn borderA(SPoint(-1000, 0), SPoint(1000, 0));
  const olLn borderB(SPoint(0, -1000), SPoint(0, 1000));
  corner.ComputeCentre(borderA, borderB);
  Ask(corner);
  corner.MoveTangentTo(kCrbRet::kSideB, SPoint(30, 5000), borderB);
  const std::unique_ptr<kShape> copy = corner.Clone(nullptr);
  if (!copy) __builtin_trap();
  corner.Offset(-37, 91);
  corner.Transform(kMatrix::MirrorAboutAxis(SPoint(100, 0), SPoint(100, 50), true));
  corner.Scale(0.5);
  corner.ApplyOrientation();
  Ask(corner);
  (void)copy->Qry_BoundRect();
  return 0;
}
