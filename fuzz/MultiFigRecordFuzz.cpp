// Fuzz target of the multi-figure wrapper's and the shadow line's records, each read as an object
// record through the class registry. A loaded wrapper is laid out along a segment and an arc,
// answers its queries, is cloned, moved, turned, mirrored and scaled, and laid out again; a loaded
// shadow line is cloned, laid along a line and scaled. What either stores must load again and
// store the same record again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/geom/Matrix.h"
#include "model/shape/MultiFigWrap.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnShadow.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

void Ask(kMultiFigWrap& wrap) {
  (void)wrap.Qry_BoundRect();
  (void)wrap.Qry_ExtentRect(nullptr, 1);
  (void)wrap.Qry_Distance(SPoint(10, 10));
  (void)wrap.Qry_HitOutline(SPoint(10, 10), 2.0);
  OutlineList pieces;
  wrap.AppendSegments(pieces, true);
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  (void)wrap.Qry_ExtentAtLineMiddle(olLn(SPoint(0, 0), SPoint(2000, 0)), top, bottom);
  // A layout never holds more than a layout may place.
  if (wrap.Copies().size() > static_cast<std::size_t>(kMultiFigWrap::kMaxCopies)) {
    __builtin_trap();
  }
}

void Exercise(kMultiFigWrap& wrap) {
  kMultiFigWrap again;
  (void)fuzz::StoresBack(wrap, again);
  wrap.Layout(olLn(SPoint(0, 0), SPoint(3000, 0)));
  Ask(wrap);
  // Laying out never changes the record.
  if (fuzz::StoreRecord(wrap) != fuzz::StoreRecord(again)) __builtin_trap();
  const std::unique_ptr<kShape> copy = wrap.Clone(nullptr);
  auto* clone = dynamic_cast<kMultiFigWrap*>(copy.get());
  if (clone == nullptr || clone->Copies().size() != wrap.Copies().size()) __builtin_trap();
  (void)wrap.Clone2(nullptr);
  wrap.Offset(-37, 91);
  wrap.RotateAbout(0.75, SPoint(5, 5));
  wrap.Transform(kMatrix::MirrorAboutAxis(SPoint(100, 0), SPoint(100, 50), true));
  wrap.FlipHorizontalAbout(-20);
  wrap.FlipVerticalAbout(20);
  wrap.Scale(0.5);
  wrap.Layout(olArc(SPoint(0, 0), SPoint(2000, 0), SPoint(1000, 600)));
  Ask(wrap);
}

void Exercise(kLnShadow& shadow) {
  kLnShadow again;
  (void)fuzz::StoresBack(shadow, again);
  const std::unique_ptr<kShape> copy = shadow.Clone(nullptr);
  auto* clone = dynamic_cast<kLnShadow*>(copy.get());
  if (clone == nullptr || clone->Qry_SideDistance() != shadow.Qry_SideDistance()) {
    __builtin_trap();
  }
  if (!shadow.Clone2(nullptr)) __builtin_trap();
  shadow.LayAlong(olLn(SPoint(0, 0), SPoint(1500, 700)));
  shadow.Scale(0.7);
  (void)shadow.Qry_BoundRect();
  (void)shadow.Qry_Distance(SPoint(3, 4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<kShape> shape;
  try {
    fw::SpanArchiveStream stream{std::span(data, size)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    shape = archive.ReadObjectAs<kShape>();
  } catch (const fw::ArchiveException&) {
    return 0;
  }
  if (auto* wrap = dynamic_cast<kMultiFigWrap*>(shape.get())) Exercise(*wrap);
  if (auto* shadow = dynamic_cast<kLnShadow*>(shape.get())) Exercise(*shadow);
  return 0;
}
