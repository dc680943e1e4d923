// Fuzz target of the area shape's record: the schema byte, the figure wrapper's record with any
// closed figure, then the pitch. A loaded area shape must store back the same record, go
// through its state snapshot, give its dimension and area texts, collect its handles, draw on a
// small image, clone and survive its pitch command's state change.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <sstream>
#include <vector>

#include "ObjectRecord.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/ModelClasses.h"
#include "model/dc/SDC.h"
#include "model/scale/Scale.h"
#include "model/shape/RSect.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterModelClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kRSect area;
  if (!fuzz::LoadRecord(area, std::span(data, size))) return 0;
  kRSect again;
  const std::vector<std::uint8_t> stored = fuzz::StoresBack(area, again);
  kRSect snapshot;
  (void)fuzz::StateStoresBack(area, snapshot);

  const kScale feet(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);
  const kScale metres(kScale::kPaperCentimetre, kScale::kRealMetre, 1.0, 1000);
  (void)area.Qry_DimensionText();
  (void)area.AreaText(feet, false);
  (void)area.AreaText(metres, true);
  std::wostringstream out;
  area.WriteSizeText(out, &feet, 0);

  fw::ImageBuffer image(64, 48);
  const auto device = fw::DeviceContext::ForImage(image);
  SDC sdc(*device, feet, 1);
  again.Rira(sdc);
  again.EnsureHandles(sdc);
  (void)again.Qry_ExtentRect(&sdc, 1);

  const std::unique_ptr<kShape> copy = area.Clone(nullptr);
  const auto* clone = dynamic_cast<const kRSect*>(copy.get());
  if (clone == nullptr || clone->Pitch() != area.Pitch()) __builtin_trap();
  (void)stored;
  return 0;
}
