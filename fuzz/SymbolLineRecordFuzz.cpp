// Fuzz target of the symbol line's record: the linear shape's record followed by the member
// collection (figure repeaters, shape repeaters, shadow lines). A loaded line answers its
// geometric questions, texts, side extents and width; what it stores must load again and store
// the same record again, and its state snapshot must give that record back. It is cloned, moved,
// turned, mirrored, scaled, flipped side to side and given widths, and then still stores back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnSymb.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

void Ask(kLnSymb& line) {
  (void)line.Qry_BoundRect();
  (void)line.Qry_ExtentRect(nullptr, 1);
  (void)line.Qry_Distance(SPoint(0, 0));
  (void)line.Qry_HitOutline(SPoint(10, 10), 2.0);
  (void)line.Qry_DimensionText();
  std::int32_t above = 0;
  std::int32_t below = 0;
  line.Qry_SideExtents(above, below);
  if (above < 0 || below > 0) __builtin_trap();
  std::int32_t width = 0;
  (void)line.Qry_PatternWidth(width);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kLnSymb line;
  if (!fuzz::LoadRecord(line, std::span(data, size))) return 0;
  Ask(line);

  kLnSymb again;
  const std::vector<std::uint8_t> stored = fuzz::StoresBack(line, again);

  // The snapshot holds the outline and the members.
  const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(again);
  again.Offset(-37, 91);
  again.FlipSides();
  again.RestoreState(snapshot.get());
  if (fuzz::StoreRecord(again) != stored) __builtin_trap();

  const std::unique_ptr<kShape> copy = line.Clone(nullptr);
  auto* clone = dynamic_cast<kLnSymb*>(copy.get());
  if (clone == nullptr || clone->Members().GetCount() != line.Members().GetCount()) {
    __builtin_trap();
  }
  line.Offset(-37, 91);
  line.RotateAbout(0.75, SPoint(5, 5));
  line.Transform(kMatrix::MirrorAboutAxis(SPoint(100, 0), SPoint(100, 50), true));
  line.FlipVerticalAbout(20);
  line.Scale(0.5);
  line.FlipSides();
  const kScale scale;
  line.SetWidth(300, scale);
  line.SetWidth(20000000, scale);
  Ask(line);
  kLnSymb changed;
  (void)fuzz::StoresBack(line, changed);
  return 0;
}
