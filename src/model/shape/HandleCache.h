// The transient node that holds the selection handles of a selected shape; never stored.
#pragma once

#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "model/style/BaseStyle.h"

class ksHandleCache : public kBaseStyle {
  FW_DECLARE_DYNAMIC(ksHandleCache)

 public:
  ksHandleCache() = default;
  ~ksHandleCache() override;

  [[nodiscard]] ksHandleCache* Qry_HandleCache() override;
  [[nodiscard]] const ksHandleCache* Qry_HandleCache() const override;

  // Deletes the handles and collects the shape's handles for the context again.
  void Rebuild(kShape& shape, SDC& context);
  // The anchor of the last handle whose hit test accepts the point; false when none does.
  [[nodiscard]] bool Qry_HandleAt(const SPoint& point, SPoint& anchor) const;

  // The handle points in the order the shape created them.
  std::vector<std::unique_ptr<fw::Object>> Handles;
};
