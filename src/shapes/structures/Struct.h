// The inert structure record: walls, angle and print flags as a structure stores them, read from
// an archive and stored back as it was read. It takes part in nothing else (no drawing, commands
// or recalculation).
//
// Stored form: schema byte 1; the shape record; the collection (schema byte 1 and the shape
// manager's record); the angle (64-bit double); the print flags (8 bits). The state snapshot holds
// the angle and the print flags only.
#pragma once

#include <cstdint>

#include "model/shape/Shape.h"
#include "shapes/structures/StructureColl.h"

class scStruct : public kShape {
  FW_DECLARE_SERIAL(scStruct)

 public:
  static constexpr int kSchema = 1;

  scStruct();
  ~scStruct() override;

  [[nodiscard]] scShapeColl& Qry_Walls() { return walls_; }
  [[nodiscard]] const scShapeColl& Qry_Walls() const { return walls_; }
  [[nodiscard]] double Qry_Angle() const { return angle_; }
  [[nodiscard]] std::uint8_t Qry_PrintFlags() const { return printFlags_; }

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;

 private:
  scShapeColl walls_;
  double angle_ = 0.0;
  std::uint8_t printFlags_ = 0;
};
