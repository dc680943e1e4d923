// The street class as the library's tests stand it in: the library tells streets by the
// registered class name "kStrt", and the registry keeps the first class of a name, so every
// test of the binary registers this one class.
#pragma once

#include "fw/core/RuntimeClass.h"
#include "model/shape/Shape.h"

namespace test {

class kStrt : public kShape {
 public:
  static const fw::RuntimeClass& StaticClass() {
    static const fw::RuntimeClass cls{"kStrt", fw::RuntimeClass::kNotSerializable,
                                      &kShape::StaticClass(), nullptr};
    return cls;
  }
  [[nodiscard]] const fw::RuntimeClass* GetRuntimeClass() const override { return &StaticClass(); }
};

}  // namespace test
