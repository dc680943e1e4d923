// What the model asks of the form layout (kFormLayout), which lives in the shape library above it.
// The shape library installs the answer (RegisterShapeClasses); until then a layout gives no rows
// ("not available" in the log, once).
#pragma once

#include <memory>
#include <vector>

class kShape;

struct FormLayoutHooks {
  // Appends the layout's new form rows (the caller owns them); false when the shape is no form
  // layout.
  bool (*buildRows)(const kShape& layout, std::vector<std::unique_ptr<kShape>>& rows) = nullptr;

  static FormLayoutHooks& Get();

  // The installed answer; false (and "not available" in the log, once) without it.
  static bool BuildRows(const kShape& layout, std::vector<std::unique_ptr<kShape>>& rows);
};
