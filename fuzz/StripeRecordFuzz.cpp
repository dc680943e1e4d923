// Fuzz target of the stripe records: the first byte picks a stripe pattern, a stripe outline, a
// break list or a pattern list, the rest is its record. What loads must store a record that loads
// again and stores the same; a loaded stripe derives its sections over its breaks and takes the
// section edits, copies, offsets and scaling that need no settings.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/StrpPtrn.h"
#include "shapes/streets/Zone.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

// The break list and the pattern list as objects with a record.
struct ZoneList {
  kZoneArray zones;
  void Serialize(fw::Archive& archive) { SerializeZones(archive, zones); }
};

struct PatternList {
  kSPArray patterns;
  void Serialize(fw::Archive& archive) { patterns.Serialize(archive); }
};

template <typename T>
bool RoundTrips(T& loaded) {
  T again;
  fuzz::StoresBack(loaded, again);
  return true;
}

void Exercise(olStrp& stripe) {
  stripe.DeriveSections();
  (void)stripe.Qry_PatternText();
  (void)stripe.Qry_TypeAt(SPoint(250, -40));
  (void)stripe.Qry_BoundRect();
  (void)stripe.Qry_Distance(SPoint(3, 7));
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  (void)stripe.Qry_HandleRole(stripe.Qry_MidPoint(), kind, index, angle);

  const olStrp copy(stripe);
  const std::unique_ptr<outlineFigure> offset = stripe.NewOffset(-30);
  kZoneArray zones;
  zones.push_back(std::make_unique<kZone>(stripe.Qry_Length() * 0.25, stripe.Qry_Length() * 0.5,
                                          stripe.Qry_Length()));
  stripe.SetBreaks(zones);
  stripe.DragBoundary(1, stripe.Qry_PointAtLength(stripe.Qry_Length() * 0.3),
                      stripe.Qry_MidPoint());
  stripe.SetSectionCount(static_cast<int>(stripe.Qry_Patterns().Size() % 5) + 1);
  stripe.IsolateSectionAt(stripe.Qry_StartPoint(), 16);
  stripe.SetDashLength(40.0);
  stripe.Offset(-37, 91);
  stripe.Scale(0.5);
  stripe.DeriveSections();
  stripe.ClearBreaks();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> record(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0: {
      kStrpPtrn pattern;
      if (fuzz::LoadRecord(pattern, record)) RoundTrips(pattern);
      break;
    }
    case 1: {
      olStrp stripe;
      if (!fuzz::LoadRecord(stripe, record)) break;
      RoundTrips(stripe);
      Exercise(stripe);
      break;
    }
    case 2: {
      ZoneList list;
      if (fuzz::LoadRecord(list, record)) RoundTrips(list);
      break;
    }
    default: {
      PatternList list;
      if (fuzz::LoadRecord(list, record)) RoundTrips(list);
      break;
    }
  }
  return 0;
}
