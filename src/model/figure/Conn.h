// The records that tie an element to an outline figure. kConn holds one 16-bit value nothing in
// the figures interprets; kLnConn says where the element sits: a distance along the outline from
// its start (offset) and a sideways distance from it (lateral, positive to the left of the
// direction of travel), both in logical units. Owners embed a kLnConn, set its value to 0 and
// store it inside their own record.
//
// Stored forms: kConn is schema byte 1 and the 16-bit value; kLnConn is schema byte 1, offset
// and lateral as 32-bit integers (its kConn part is not stored). The schema byte read is not
// examined.
#pragma once

#include <cstdint>

#include "fw/core/Serializable.h"

class kConn : public fw::Serializable {
  FW_DECLARE_SERIAL(kConn)

 public:
  static constexpr int kSchema = 1;

  kConn() = default;
  ~kConn() override = default;

  void Serialize(fw::Archive& archive) override;

  std::int16_t value = 0;
};

class kLnConn : public kConn {
  FW_DECLARE_SERIAL(kLnConn)

 public:
  static constexpr int kSchema = 1;

  kLnConn() = default;
  kLnConn(std::int32_t offsetAlong, std::int32_t lateralDistance)
      : offset(offsetAlong), lateral(lateralDistance) {}
  ~kLnConn() override = default;

  // Its own schema byte, offset and lateral; the value is left as it is.
  void Serialize(fw::Archive& archive) override;
  // Both distances multiplied by the factor, halves toward zero.
  void Scale(double factor);

  std::int32_t offset = 0;
  std::int32_t lateral = 0;
};
