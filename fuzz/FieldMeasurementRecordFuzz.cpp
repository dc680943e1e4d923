// Fuzz target of the field-measurement records read by their class: measured and reference
// points, station lines with their stations, triangulation markers and networks. A record that
// loads as one of them must store back (once repaired) byte for byte, draw on a small image,
// answer its extents, hits and nearest points, clone and survive every transform.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/fm/FMPt.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/StationLn.h"
#include "shapes/fm/TriangNet.h"

namespace {

std::unique_ptr<kShape> Read(std::span<const std::uint8_t> bytes) {
  try {
    fw::SpanArchiveStream stream{bytes};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    return archive.ReadObjectAs<kShape>();
  } catch (const fw::ArchiveException&) {
    return nullptr;
  }
}

std::vector<std::uint8_t> Write(const kShape& shape) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.WriteObject(&shape);
    archive.Close();
  }
  return stream.TakeData();
}

bool IsMeasurement(const kShape& shape) {
  return dynamic_cast<const kFMPt*>(&shape) != nullptr ||
         dynamic_cast<const kRefPt*>(&shape) != nullptr ||
         dynamic_cast<const kStationLn*>(&shape) != nullptr ||
         dynamic_cast<const kTriangNet*>(&shape) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::unique_ptr<kShape> shape = Read(std::span(data, size));
  if (!shape || !IsMeasurement(*shape)) return 0;
  // A load may repair the record once (a station line's style and print flags); the repaired
  // record then stores back the same.
  const std::unique_ptr<kShape> repaired = Read(Write(*shape));
  if (!repaired) __builtin_trap();
  const std::vector<std::uint8_t> stored = Write(*repaired);
  const std::unique_ptr<kShape> again = Read(stored);
  if (!again || Write(*again) != stored) __builtin_trap();

  fw::ImageBuffer image(64, 48);
  const auto device = fw::DeviceContext::ForImage(image);
  SDC sdc(*device, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 20), 1);
  again->Rira(sdc);
  again->RiraForPrint(sdc);
  sdc.editorDisplay = 1;
  again->Rira(sdc);
  (void)again->Qry_ExtentRect(&sdc, 0);
  LRect page;
  again->Qry_UnionExtent(&sdc, 0, page);
  (void)again->Qry_BoundRect();
  (void)again->Qry_HitOutline(SPoint(3, 4), 2.0);
  (void)again->Qry_Distance(SPoint(-5, 9));
  SPoint found;
  std::wstring text;
  if (const auto* line = dynamic_cast<const kStationLn*>(again.get())) {
    (void)line->NearestStation(SPoint(1, 1), found, text);
  }
  if (const auto* net = dynamic_cast<const kTriangNet*>(again.get())) {
    (void)net->NearestMarker(SPoint(1, 1), found);
  }
  const std::unique_ptr<kShape> copy = shape->Clone(nullptr);
  if (!copy) __builtin_trap();
  shape->Offset(-37, 91);
  shape->RotateAbout(0.75, SPoint(5, 5));
  shape->Rotate(-0.25);
  shape->Transform(kMatrix::MirrorAboutAxis(SPoint(100, 0), SPoint(100, 50), true));
  shape->Scale(0.5);
  (void)shape->Qry_BoundRect();
  return 0;
}
