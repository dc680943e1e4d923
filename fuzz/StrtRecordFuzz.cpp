// Fuzz target of the street shape's record (profile, components, caps, lane width). What loads must
// store a record that loads again and stores the same; a loaded street lays its components out,
// answers containment, hits, distances and texts, and is copied, moved, turned, mirrored, scaled
// and given a new lane width.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "model/geom/Matrix.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/Strt.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

void Ask(const kStrt& street) {
  (void)street.Qry_BoundRect();
  (void)street.Qry_ExtentRect(nullptr, 1);
  (void)street.Qry_ContainsPoint(SPoint(10, 10));
  (void)street.Qry_ContainsPoint(street.Qry_Center());
  (void)street.Qry_HitOutline(SPoint(-20, 35), 2.0);
  (void)street.Qry_Distance(SPoint(0, 0));
  double distance = 0.0;
  (void)street.Qry_NearestRegion(SPoint(40, -40), distance);
  (void)street.Qry_SurfaceKind();
  (void)street.Qry_LaneCount();
  (void)street.Qry_NameOffset();
  (void)street.Qry_DimensionText();
  (void)street.Qry_TypeTag();
  (void)street.Qry_Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kStrt street;
  if (!fuzz::LoadRecord(street, std::span(data, size))) return 0;
  Ask(street);

  // Loading fills the properties it needs: the record it stores reads back to itself.
  kStrt again;
  fuzz::StoresBack(street, again);

  street.LayoutComponents();
  Ask(street);
  const std::unique_ptr<kShape> copy = street.Clone(nullptr);
  if (!copy) __builtin_trap();
  street.Offset(-37, 91);
  street.RotateAbout(0.75, SPoint(5, 5));
  street.Transform(kMatrix::MirrorAboutAxis(SPoint(100, 0), SPoint(100, 50), true));
  street.Scale(0.5);
  street.SetLaneWidth(120);
  Ask(street);
  copy->Recalc();
  (void)copy->Qry_BoundRect();
  return 0;
}
