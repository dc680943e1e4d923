// The table of what the model asks of the form layout above it.
#include "model/shape/FormLayoutHooks.h"

#include <atomic>

#include "foundation/Log.h"
#include "model/shape/Shape.h"

FormLayoutHooks& FormLayoutHooks::Get() {
  static FormLayoutHooks hooks;
  return hooks;
}

bool FormLayoutHooks::BuildRows(const kShape& layout, std::vector<std::unique_ptr<kShape>>& rows) {
  const auto build = Get().buildRows;
  if (build != nullptr) return build(layout, rows);
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "FormLayoutHooks", "form layouts");
  return false;
}
