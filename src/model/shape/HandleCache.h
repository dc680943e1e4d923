// The transient node that holds the selection handles of a selected shape; never stored.
#pragma once

#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "model/shape/HandlePoint.h"
#include "model/style/BaseStyle.h"

class ksHandleCache : public kBaseStyle {
  FW_DECLARE_DYNAMIC(ksHandleCache)

 public:
  ksHandleCache() = default;
  ~ksHandleCache() override;

  [[nodiscard]] ksHandleCache* Qry_HandleCache() override;
  [[nodiscard]] const ksHandleCache* Qry_HandleCache() const override;

  // Deletes the handles and collects the shape's handles for the context again. Of two
  // neighbouring handles that overlap the one with the lower priority goes (the later one on
  // equal priorities), and with it every handle of its group.
  void Rebuild(kShape& shape, SDC& context);
  // The last handle (the topmost) whose hit test accepts the point; null when none does.
  [[nodiscard]] const CHandlePoint* Qry_HandlePointAt(const SPoint& point) const;
  // The anchor of that handle; false when none accepts the point.
  [[nodiscard]] bool Qry_HandleAt(const SPoint& point, SPoint& anchor) const;

  // The handle points in the order the shape created them.
  std::vector<std::unique_ptr<CHandlePoint>> Handles;
};
