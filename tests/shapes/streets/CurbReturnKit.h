// Two crossing one-lane streets in a layer and curb returns at their corners, for the curb
// return tests: street A along y = 0 and street B along x = 0, each from -2000 to 2000 with a
// 200 wide lane, so their borders lie at y = +-100 and x = +-100 and every corner lies 2100 or
// 1900 along both borders.
#pragma once

#include <cstdint>
#include <memory>

#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/Strt.h"

namespace curb_return_test {

struct Street {
  std::int32_t id = 0;
  kStrt* street = nullptr;
  // The edge stripes: the first on the left of the profile, the last on the right.
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
};

inline Street AddStreet(kLayer& layer, const SPoint& start, const SPoint& end,
                        const kScale& scale) {
  auto made = std::make_unique<kStrt>(start, end, scale, 1, 200, false, 0);
  Street out;
  out.street = made.get();
  for (const auto& member : made->Components().Members()) {
    if (auto* stripe = dynamic_cast<kSCStrp*>(member.get())) {
      if (out.first == nullptr) out.first = stripe;
      out.last = stripe;
    }
  }
  out.id = layer.AddShape(std::move(made), 0);
  return out;
}

// An end on the stripe of the street: corner and tangent lengths along the stripe.
inline kCrbRet::End EndOn(const Street& street, const kSCStrp& stripe, double corner,
                          double tangent) {
  kCrbRet::End end;
  end.street = street.id;
  end.border = stripe.GetId();
  end.cornerLength = corner;
  end.tangentLength = tangent;
  end.setback = tangent > corner ? tangent - corner : corner - tangent;
  return end;
}

struct Crossing {
  Street a;
  Street b;

  Crossing(kLayer& layer, const kScale& scale)
      : a(AddStreet(layer, SPoint(-2000, 0), SPoint(2000, 0), scale)),
        b(AddStreet(layer, SPoint(0, -2000), SPoint(0, 2000), scale)) {}

  // The corner east of B and north of A (apex (100, 100)) with the setback on both borders.
  std::unique_ptr<kCrbRet> NorthEast(double setback) const {
    return std::make_unique<kCrbRet>(SPoint(100, 100), EndOn(a, *a.first, 2100, 2100 + setback),
                                     a.first->MainLine(), EndOn(b, *b.last, 2100, 2100 + setback),
                                     b.last->MainLine());
  }
  // East of B and south of A (apex (100, -100)).
  std::unique_ptr<kCrbRet> SouthEast(double setback) const {
    return std::make_unique<kCrbRet>(SPoint(100, -100), EndOn(a, *a.last, 2100, 2100 + setback),
                                     a.last->MainLine(), EndOn(b, *b.last, 1900, 1900 - setback),
                                     b.last->MainLine());
  }
  // West of B and north of A (apex (-100, 100)).
  std::unique_ptr<kCrbRet> NorthWest(double setback) const {
    return std::make_unique<kCrbRet>(SPoint(-100, 100), EndOn(a, *a.first, 1900, 1900 - setback),
                                     a.first->MainLine(), EndOn(b, *b.first, 2100, 2100 + setback),
                                     b.first->MainLine());
  }
};

}  // namespace curb_return_test
