// Fuzz target of the counter top's record (origin, sections, corner entries). A loaded counter
// top answers its bounds, hits and nearest corner, is cloned, moved, turned, mirrored and scaled;
// what it stores must load again and store the same record again, and its state snapshot must
// give that record back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "model/geom/Matrix.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/CtrTop.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

void Ask(const kCtrTop& top) {
  (void)top.Qry_BoundRect();
  (void)top.Qry_Distance(SPoint(0, 0));
  (void)top.Qry_HitOutline(SPoint(10, 10), 2.0);
  (void)top.NearestCorner(SPoint(-300, 700));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kCtrTop top;
  if (!fuzz::LoadRecord(top, std::span(data, size))) return 0;
  Ask(top);
  kCtrTop again;
  const std::vector<std::uint8_t> stored = fuzz::StoresBack(top, again);

  const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(again);
  again.Offset(-37, 91);
  again.RotateAbout(0.75, SPoint(5, 5));
  again.RestoreState(snapshot.get());
  if (fuzz::StoreRecord(again) != stored) __builtin_trap();

  const std::unique_ptr<kShape> copy = top.Clone(nullptr);
  if (!copy) __builtin_trap();
  top.Offset(-37, 91);
  top.RotateAbout(0.75, SPoint(5, 5));
  top.Transform(kMatrix::MirrorAboutAxis(SPoint(100, 0), SPoint(100, 50), true));
  top.Scale(0.5);
  Ask(top);
  return 0;
}
