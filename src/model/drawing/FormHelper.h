// The dynamic-row helper of a form page: its owner drawing and one row helper per dynamic row,
// each listing the ids of its row's items. The drawing makes it on the first request and owns it.
#pragma once

#include <cstdint>
#include <vector>

class kDrawing;

class kFormRowHelper {
 public:
  std::vector<std::int32_t> itemIds;
};

class kFormHelper {
 public:
  explicit kFormHelper(kDrawing& owner) : owner_(owner) {}

  [[nodiscard]] kDrawing& Owner() const { return owner_; }
  [[nodiscard]] std::vector<kFormRowHelper>& RowHelpers() { return rowHelpers_; }

 private:
  kDrawing& owner_;
  std::vector<kFormRowHelper> rowHelpers_;
};
