// The form helpers of a drawing: the dynamic-row helper and the index of a form page's items.
//
// The dynamic-row helper of a form page: its owner drawing and one row helper per dynamic row,
// each listing the ids of its row's items. The drawing makes it on the first request and owns it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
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

// The index of a form page's items: the owner drawing, the item ids and the items by name. The
// drawing makes it on the first request and shares it.
class kFormIndex {
 public:
  explicit kFormIndex(kDrawing& owner) : owner_(owner) {}

  [[nodiscard]] kDrawing& Owner() const { return owner_; }
  [[nodiscard]] std::vector<std::int32_t>& Ids() { return ids_; }
  [[nodiscard]] std::unordered_map<std::wstring, std::int32_t>& Names() { return names_; }

 private:
  kDrawing& owner_;
  std::vector<std::int32_t> ids_;
  std::unordered_map<std::wstring, std::int32_t> names_;
};
