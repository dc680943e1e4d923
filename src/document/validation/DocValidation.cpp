// The case document's validation findings: from the validation source while one is set.
#include <atomic>

#include "document/validation/DocValidation.h"
#include "document/ValidationItem.h"
#include "foundation/Log.h"

bool document::DocValidation::CollectValidationItems(int mask, CDravelinDoc::ValidationItems& out) {
  if (state_.m_validationSource) {
    state_.m_validationSource(mask, out);
    return true;
  }
  // WAITS(validation items): the walk over the workbook's visible forms (their "Form Entry"
  // items, without the items of empty dynamic rows after the first) and the photos' metadata
  // forms, one kValidationItem per item whose formItem::Validate fails with a message; until
  // then a case cannot be validated.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "CDravelinDoc::CollectValidationItems", "validation items");
  return false;
}
