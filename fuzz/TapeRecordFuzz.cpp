// Fuzz target of the measuring tape's record: the version byte, the linear shape's record, the
// unit flags and the printable and font height bytes of the version. A loaded tape is laid out
// and drawn on a small screen image and on paper (its ticks never past the limit), cloned,
// moved, turned, mirrored and scaled; what it stores must load again and store the same record
// again, whatever version it was read from.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnTp.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

// The layout on the screen and on paper stays within its limit and leaves the record alone.
void LayOut(kLnTp& tape, const std::vector<std::uint8_t>& stored) {
  fw::ImageBuffer image(64, 48);
  const auto device = fw::DeviceContext::ForImage(image);
  SDC sdc(*device, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 20), 1);
  for (const int screen : {1, 0}) {
    sdc.editorDisplay = screen;
    const kLnTp::Layout layout = tape.Qry_Layout(sdc);
    std::size_t unitTicks = 0;
    for (const kLnTp::Tick& tick : layout.ticks) unitTicks += tick.sub ? 0 : 1;
    if (unitTicks > kLnTp::kMaxTicks) __builtin_trap();
    tape.Rira(sdc);
  }
  if (fuzz::StoreRecord(tape) != stored) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kLnTp tape;
  if (!fuzz::LoadRecord(tape, std::span(data, size))) return 0;
  (void)tape.Qry_BoundRect();
  (void)tape.Qry_ExtentRect(nullptr, 0);

  kLnTp again;
  const std::vector<std::uint8_t> stored = fuzz::StoresBack(tape, again);
  if (again.FontHeight() != tape.FontHeight() || again.Qry_NotPrinted() != tape.Qry_NotPrinted())
    __builtin_trap();
  LayOut(again, stored);

  const std::unique_ptr<kShape> copy = tape.Clone(nullptr);
  auto* clone = dynamic_cast<kLnTp*>(copy.get());
  if (clone == nullptr || clone->FontHeight() != tape.FontHeight()) __builtin_trap();
  tape.Offset(-37, 91);
  tape.RotateAbout(0.75, SPoint(5, 5));
  tape.Transform(kMatrix::MirrorAboutAxis(SPoint(100, 0), SPoint(100, 50), true));
  tape.FlipVerticalAbout(20);
  tape.Scale(0.5);
  if (tape.CachedExtent() != LRect{}) __builtin_trap();
  (void)tape.Qry_BoundRect();
  return 0;
}
