// Fuzz target of the free stripe's record: the version byte, the shape record and the stripe (any
// base outline, its patterns and breaks). A loaded stripe answers its geometric questions and its
// texts, is cloned, moved, scaled and turned; what it stores must load again and store the same,
// and its state snapshot must load back into it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <sstream>
#include <vector>

#include "ObjectRecord.h"
#include "fw/core/Archive.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/FrStrp.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kFrStrp stripe;
  if (!fuzz::LoadRecord(stripe, std::span(data, size))) {
    // A refused record still leaves a stripe with a base to ask.
    (void)stripe.Base().Qry_Length();
    (void)stripe.Qry_BoundRect();
    return 0;
  }
  (void)stripe.Qry_BoundRect();
  (void)stripe.Qry_ExtentRect(nullptr, 0);
  (void)stripe.Qry_Distance(SPoint(0, 0));
  (void)stripe.Qry_HitOutline(SPoint(10, 10), 2.0);
  (void)stripe.Qry_DimensionText();
  (void)stripe.Qry_TypeTag();
  std::wostringstream size_text;
  const kScale scale;
  stripe.WriteSizeText(size_text, &scale, 0);

  kFrStrp again;
  fuzz::StoresBack(stripe, again);
  const std::vector<std::uint8_t> state = fuzz::StateStoresBack(stripe, again);

  const std::unique_ptr<kShape> clone = stripe.Clone(nullptr);
  auto* copy = dynamic_cast<kFrStrp*>(clone.get());
  if (copy == nullptr) __builtin_trap();
  // The copy's stripe is the stripe but for its breaks (a stripe's copy takes none).
  if (stripe.Stripe().Qry_Breaks().empty() && fuzz::StoreState(*copy) != state) __builtin_trap();
  copy->Offset(-37, 91);
  copy->Scale(0.5);
  copy->RotateAbout(0.75, SPoint(5, 5));
  copy->FlipHorizontalAbout(3);
  (void)copy->Qry_BoundRect();
  return 0;
}
