// The editor event handed to shapes: it owns the parent resources it was built from and carries
// the event's logical point.
#pragma once

#include <memory>

#include "foundation/ParentResources.h"
#include "foundation/SPoint.h"

class kEvent {
 public:
  // Takes the parent resources (may be null); they are deleted with the event.
  explicit kEvent(std::unique_ptr<kParentResources> resources);
  virtual ~kEvent();
  kEvent(const kEvent&) = delete;
  kEvent& operator=(const kEvent&) = delete;

  [[nodiscard]] kParentResources* Qry_Resources() const { return resources_.get(); }
  [[nodiscard]] const SPoint& Qry_LogicalPoint() const { return logicalPoint_; }
  void SetLogicalPoint(const SPoint& point) { logicalPoint_ = point; }

 private:
  std::unique_ptr<kParentResources> resources_;
  SPoint logicalPoint_;
};
