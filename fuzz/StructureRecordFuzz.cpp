// Fuzz target of the structure's record (walls, openings, angle, print flags) and of the inert
// structure record read from the same bytes. A loaded structure answers its frame questions, is
// ordered, cloned, moved, turned, mirrored and scaled; what it stores must load again and store
// the same record again, and its state snapshot must give that record back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "model/geom/Matrix.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Struct.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

// The inert record stores back what it read.
void FuzzInert(std::span<const std::uint8_t> bytes) {
  scStruct inert;
  if (!fuzz::LoadRecord(inert, bytes)) return;
  scStruct again;
  fuzz::StoresBack(inert, again);
}

void Ask(scStructure& structure) {
  (void)structure.Qry_BoundRect();
  (void)structure.Qry_ExtentRect(nullptr, 0);
  (void)structure.Qry_ExtentRect(nullptr, 1);
  (void)structure.Qry_Distance(SPoint(0, 0));
  (void)structure.Qry_HitOutline(SPoint(10, 10), 2.0);
  (void)structure.ToUnrotated(SPoint(-300, 700));
  (void)structure.Qry_FrameRect();
}

bool OnlyWallsAndOpenings(const scStructure& structure) {
  for (const auto& member : structure.Qry_Walls().Members()) {
    const fw::RuntimeClass* cls = member->GetRuntimeClass();
    if (cls != &seWall::StaticClass() && cls != &seWallElement::StaticClass()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInert(std::span(data, size));
  scStructure structure;
  if (!fuzz::LoadRecord(structure, std::span(data, size))) return 0;
  Ask(structure);

  // After the load's recalculation the record is settled: it reads back to itself.
  scStructure again;
  const std::vector<std::uint8_t> stored = fuzz::StoresBack(structure, again);

  // The snapshot holds every wall's and opening's lines (other classes keep what their own
  // snapshots keep).
  if (OnlyWallsAndOpenings(again)) {
    const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(again);
    again.Offset(-37, 91);
    again.RotateAbout(0.75, SPoint(5, 5));
    again.RestoreState(snapshot.get());
    if (fuzz::StoreRecord(again) != stored) __builtin_trap();
  }

  structure.OrderWalls();
  const std::unique_ptr<kShape> copy = structure.Clone(nullptr);
  if (!copy) __builtin_trap();
  structure.Offset(-37, 91);
  structure.RotateAbout(0.75, SPoint(5, 5));
  structure.Transform(kMatrix::MirrorAboutAxis(SPoint(100, 0), SPoint(100, 50), true));
  structure.Scale(0.5);
  Ask(structure);
  copy->Ntfy_changed();
  copy->Recalc();
  (void)copy->Qry_BoundRect();
  return 0;
}
