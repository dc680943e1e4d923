// Fuzz target of the crater's record: the schema byte, the shape record, the ellipse in place,
// the three angles, the depth, the two line colours and the three labels. A loaded crater must
// store back the same record, draw on a small image with its labels placed in bounded steps,
// answer its extent, hits and handles, clone, go through its state snapshot and survive every
// transform.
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
#include "shapes/annotation/Crater.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kCrater crater;
  if (!fuzz::LoadRecord(crater, std::span(data, size))) return 0;
  (void)crater.Qry_BoundRect();

  kCrater again;
  const std::vector<std::uint8_t> stored = fuzz::StoresBack(crater, again);
  // The snapshot before any draw: drawing refines the ellipse's trace step, which a snapshot
  // read back does not keep.
  kCrater snapshot;
  (void)fuzz::StateStoresBack(crater, snapshot);

  fw::ImageBuffer image(64, 48);
  const auto device = fw::DeviceContext::ForImage(image);
  SDC sdc(*device, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 20), 1);
  again.Rira(sdc);
  (void)again.Qry_ExtentRect(&sdc, 1);
  (void)again.Qry_RiraRect(&sdc, 0);
  (void)again.Qry_HitOutline(SPoint(3, 4), 2.0);
  again.PlaceHandlePoints(sdc);
  (void)kCrater::CursorForAngle(again.DimAngle1());

  const std::unique_ptr<kShape> copy = crater.Clone(nullptr);
  if (dynamic_cast<kCrater*>(copy.get()) == nullptr) __builtin_trap();
  crater.Offset(-37, 91);
  crater.RotateAbout(0.75, SPoint(5, 5));
  crater.Rotate(-0.25);
  crater.Transform(kMatrix::MirrorAboutAxis(SPoint(100, 0), SPoint(100, 50), true));
  crater.Scale(0.5);
  (void)crater.Qry_BoundRect();
  (void)stored;
  return 0;
}
