// The lasso: a rectangle drawn over a drawing to mark an area for output. It cannot be turned;
// everything else is the figure wrapper's.
//
// Stored form: schema byte (1 written, 0 and 1 read), then the wrapper's record; the state
// snapshot is the wrapper's.
#pragma once

#include <cstdint>
#include <memory>

#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"

class kLasso : public kCfWrap {
  FW_DECLARE_SERIAL(kLasso)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kName = 5221;

  // No figure (the archive's factory).
  kLasso() = default;
  // Takes the rectangle over.
  explicit kLasso(std::unique_ptr<cfRect> rect);
  // A clone of the other's figure and its attributes.
  kLasso(const kLasso& other) = default;
  kLasso& operator=(const kLasso&) = delete;
  ~kLasso() override = default;

  void Serialize(fw::Archive& archive) override;
  // A lasso by the wrapper's copy, then the figure and attributes copied again.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override { return kName; }
  [[nodiscard]] int Qry_CanRotate() const override { return 0; }
  [[nodiscard]] bool Qry_HasRotationHandle() const override { return false; }
  void Rotate(double radians) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
};
