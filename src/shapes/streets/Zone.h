// The break record: one stretch of a line, given by its start and end distances along the line
// and the line's length when the stretch was measured.
//
// Stored form: no schema byte; start, end and lineLength as three 64-bit doubles (24 bytes).
// Loading leaves `marked` as it was; it is never stored.
#pragma once

#include <memory>
#include <vector>

#include "fw/core/Serializable.h"

namespace fw {
class Archive;
}

class kZone : public fw::Serializable {
  FW_DECLARE_SERIAL(kZone)

 public:
  static constexpr int kSchema = 1;

  kZone() = default;
  kZone(double startLength, double endLength, double measuredLength)
      : start(startLength), end(endLength), lineLength(measuredLength) {}

  void Serialize(fw::Archive& archive) override;

  double start = 0.0;
  double end = 0.0;
  double lineLength = 0.0;
  // Transient; false when made.
  bool marked = false;
};

// Break records owned in order.
using kZoneArray = std::vector<std::unique_ptr<kZone>>;

// The object-array form: the count, then each record as an object (class record first). Loading
// clears the array first; a member of another class or a null reference throws
// fw::ArchiveException.
void SerializeZones(fw::Archive& archive, kZoneArray& zones);
