// Fuzz target of the street's name label and crossing area records: the first byte picks the
// class, the rest is its record. What loads must store a record that loads again and stores the
// same; a loaded name is placed beside a profile, moved, scaled and hit-tested, a loaded area
// takes over from a copy of itself and trims its boundary points to a square.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ObjectRecord.h"
#include "model/figure/Line.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCName.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

template <typename T>
void RoundTrips(T& loaded) {
  T again;
  fuzz::StoresBack(loaded, again);
}

void Exercise(kSCName& name) {
  const olLn profile(SPoint(-500, 20), SPoint(1500, 400));
  name.Place(profile, 150.0);
  name.PlaceAt(profile, name.Qry_Box().Qry_Center());
  name.SettleBeside(kSCName::StreetFrame{&profile, 120, 480});
  (void)name.Qry_HitOutline(SPoint(10, -10), 4.0);
  (void)name.Qry_Distance(SPoint(-30, 70));
  (void)name.Qry_BoundRect();
  (void)name.Clone(nullptr);
  name.Offset(-37, 91);
  name.Scale(0.5);
  name.RotateAbout(0.7, SPoint(3, 4));
}

void Exercise(kSCInt& area) {
  (void)area.Qry_HitOutline(SPoint(50, 0), 1.0);
  (void)area.Qry_Distance(SPoint(-20, 30));
  (void)area.Qry_BoundRect();
  kSCInt before;
  before.firstIds[0] = area.firstIds[0];
  before.firstIds[1] = area.firstIds[1];
  before.secondIds[0] = area.secondIds[0];
  before.secondIds[1] = area.secondIds[1];
  kSCInt* previous[] = {&before};
  area.TakeOver(previous, {{L"legacyIsect", L"True"}});
  std::vector<SPoint> side{area.firstBoundary.Qry_StartPoint(), area.firstBoundary.Qry_EndPoint(),
                           area.secondBoundary.Qry_EndPoint(),
                           area.secondBoundary.Qry_StartPoint()};
  kSCInt::TrimSideToSquare(side);
  area.Offset(11, -13);
  area.Scale(1.5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> record(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    kSCName name;
    if (!fuzz::LoadRecord(name, record)) return 0;
    RoundTrips(name);
    Exercise(name);
  } else {
    kSCInt area;
    if (!fuzz::LoadRecord(area, record)) return 0;
    RoundTrips(area);
    Exercise(area);
  }
  return 0;
}
