// Fuzz target of the street stripe's record: the version byte, the shape record, the main line,
// the reserved and shift bytes and, when shifted, the base line. A loaded stripe answers its
// geometric questions and its texts, is fitted to a profile, cloned, moved, scaled and turned;
// what it stores must load again and store the same, and its state snapshot must load back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <sstream>
#include <vector>

#include "ObjectRecord.h"
#include "fw/core/Archive.h"
#include "model/figure/PolyArc.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/SCStrp.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kSCStrp stripe;
  if (!fuzz::LoadRecord(stripe, std::span(data, size))) {
    // A refused record still leaves a stripe with lines to ask.
    (void)stripe.Qry_BoundRect();
    (void)stripe.Qry_Distance(SPoint(0, 0));
    return 0;
  }
  (void)stripe.Qry_BoundRect();
  (void)stripe.Qry_Distance(SPoint(0, 0));
  (void)stripe.Qry_HitOutline(SPoint(10, 10), 2.0);
  (void)stripe.Qry_IsMainLineAt(SPoint(-5, 40));
  (void)stripe.Qry_DimensionText();
  (void)stripe.Qry_TypeTag();
  std::wostringstream sizeText;
  const kScale scale;
  stripe.WriteSizeText(sizeText, &scale, 0);

  kSCStrp again;
  fuzz::StoresBack(stripe, again);
  fuzz::StateStoresBack(stripe, again);

  const std::unique_ptr<kShape> clone = stripe.Clone(nullptr);
  auto* copy = dynamic_cast<kSCStrp*>(clone.get());
  if (copy == nullptr) __builtin_trap();
  SPointArray points;
  points.Add(SPoint(0, 0));
  points.Add(SPoint(2000, 0));
  points.Add(SPoint(2000, 1500));
  copy->Exec_FitToProfile(olPolyArc(points), 120);
  copy->Offset(-37, 91);
  copy->Scale(0.5);
  copy->RotateAbout(0.75, SPoint(5, 5));
  copy->FlipVerticalAbout(3);
  (void)copy->Qry_BoundRect();
  (void)fuzz::StoreRecord(*copy);
  return 0;
}
