// Fuzz target of the street component records: the first byte picks one component as an object
// record (any class; regions are asked and changed) or a component collection, the rest is its
// record. What loads must store a record that loads again and stores the same.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "fw/core/Archive.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StCompColl.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

// One component as an object record (class entry first).
struct ComponentRecord {
  std::unique_ptr<kStComp> component;
  void Serialize(fw::Archive& archive) {
    if (archive.IsStoring()) {
      archive.WriteObject(component.get());
    } else {
      component = archive.ReadObjectAs<kStComp>();
    }
  }
};

struct CollectionRecord {
  kStCompColl coll;
  void Serialize(fw::Archive& archive) { coll.SerializeMembers(archive); }
};

template <typename T>
void RoundTrips(T& loaded) {
  T again;
  fuzz::StoresBack(loaded, again);
}

void Exercise(kSCRgn& region) {
  (void)region.Qry_BoundRect();
  (void)region.Qry_Distance(SPoint(3, 7));
  (void)region.Qry_HitOutline(SPoint(-40, 12), 2.0);
  (void)region.Qry_DimensionText();
  (void)region.Qry_RemoveLabel();
  const std::unique_ptr<kShape> copy = region.Clone(nullptr);
  if (copy) (void)copy->Qry_BoundRect();
  const olLn profile(SPoint(0, 0), SPoint(1000, 0));
  region.Exec_FitToProfile(profile, region.Qry_Width() / 2);
  region.Offset(-37, 91);
  region.FlipHorizontalAbout(5);
  region.FlipVerticalAbout(-5);
  region.Scale(0.5);
}

// The queries and the edits of the collection, which keep it a collection of components.
void Exercise(CollectionRecord& loaded) {
  kStCompColl& coll = loaded.coll;
  LRect rect;
  coll.Qry_BoundRect(rect);
  double distance = 0.0;
  (void)coll.Qry_NearestStripe(SPoint(rect.left, rect.top), distance);
  (void)coll.Qry_TotalWidth();
  (void)coll.Qry_DividerSite();
  double angle = 0.0;
  (void)coll.Qry_AutoRotationAt(SPoint(rect.right, rect.bottom), angle);
  const kScale scale;
  const SPoint middle(static_cast<std::int32_t>((std::int64_t{rect.left} + rect.right) / 2),
                      static_cast<std::int32_t>((std::int64_t{rect.top} + rect.bottom) / 2));
  coll.AddLane(120, scale, kStCompColl::kPavedSurface, nullptr);
  coll.AddBikeLane(50, middle);
  coll.AddShoulder(40, SPoint(rect.left, rect.top));
  coll.SetDivider(kSCDiv::kTwoWayLeftTurn, scale);
  coll.RemoveLane();
  coll.RemoveDivider();
  (void)coll.RemoveRegionAt(middle);
  coll.SetName(nullptr);
  RoundTrips(loaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> record(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    ComponentRecord loaded;
    if (!fuzz::LoadRecord(loaded, record) || !loaded.component) return 0;
    RoundTrips(loaded);
    if (auto* region = dynamic_cast<kSCRgn*>(loaded.component.get())) Exercise(*region);
  } else {
    CollectionRecord loaded;
    if (!fuzz::LoadRecord(loaded, record)) return 0;
    RoundTrips(loaded);
    Exercise(loaded);
  }
  return 0;
}
