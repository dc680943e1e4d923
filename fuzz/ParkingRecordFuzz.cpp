// Fuzz target of the parking-stall row's record: the linear shape's record followed by the stall
// width, length, angle and style. A loaded row answers its geometric questions and its size text,
// is cloned, moved, turned, mirrored and scaled with its stalls laid out again each time; what it
// stores must load again and store the same record again, and its state snapshot must give that
// record back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <sstream>
#include <vector>

#include "ObjectRecord.h"
#include "model/geom/Matrix.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnParking.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

void Ask(kLnParking& row) {
  (void)row.Qry_BoundRect();
  (void)row.Qry_ExtentRect(nullptr, 1);
  (void)row.Qry_Distance(SPoint(0, 0));
  (void)row.Qry_HitOutline(SPoint(10, 10), 2.0);
  (void)row.Qry_RotationPoint();
  std::wostringstream text;
  row.WriteSizeText(text, nullptr, 0);
  // The layout never holds more lines than a row may have.
  if (row.StallLines().size() > 10000) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kLnParking row;
  if (!fuzz::LoadRecord(row, std::span(data, size))) return 0;
  Ask(row);

  kLnParking again;
  const std::vector<std::uint8_t> stored = fuzz::StoresBack(row, again);
  if (again.StallLines().size() != row.StallLines().size()) __builtin_trap();

  // The snapshot is the whole row.
  const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(again);
  again.Offset(-37, 91);
  again.SetStallWidth(again.StallWidth() / 2 + 1);
  again.RestoreState(snapshot.get());
  if (fuzz::StoreRecord(again) != stored) __builtin_trap();

  const std::unique_ptr<kShape> copy = row.Clone(nullptr);
  auto* clone = dynamic_cast<kLnParking*>(copy.get());
  if (clone == nullptr || clone->StallLines().size() != row.StallLines().size()) __builtin_trap();
  row.Offset(-37, 91);
  row.RotateAbout(0.75, SPoint(5, 5));
  row.Transform(kMatrix::MirrorAboutAxis(SPoint(100, 0), SPoint(100, 50), true));
  row.FlipVerticalAbout(20);
  row.Scale(0.5);
  Ask(row);
  return 0;
}
