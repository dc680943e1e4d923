// Receives the id paths of the shapes that a form-row notice collects. The sender names the
// container whose members it notifies; each collected member adds the container's id and its own.
#pragma once

#include <cstdint>

#include "model/cmd/MultShapePath.h"

class ShapePathCollector : public kMultShapePath {
 public:
  void SetContainerId(std::int32_t id) { containerId_ = id; }
  [[nodiscard]] std::int32_t Qry_ContainerId() const { return containerId_; }

 private:
  std::int32_t containerId_ = 0;
};
