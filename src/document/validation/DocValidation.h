// The validation of a case document: the findings of the form items whose values fail their
// validation, over the case's forms in form order, for a mask of CDravelinDoc (kValidateEssential:
// the items of ValidationRule 64 or more; kValidateAll: every item). While a validation source is
// set (a caller that validates by other rules, tests), the source answers in the place of the walk
// over the forms. The walk takes the visible forms in workbook order (their "Form Entry" items,
// without the items of empty dynamic rows after the first), then the photos' metadata forms,
// whose findings carry form id 0 and no path. A case without a workbook cannot be validated: it
// answers false with nothing appended, so that no finding is never taken for an all-clear.
#pragma once

#include "document/DravelinDoc.h"

namespace document {

class DocValidation {
 public:
  DocValidation(CDravelinDoc& doc, DocState& state) : doc_(doc), state_(state) {}

  // Appends one finding per failing form item for the mask; the caller owns what was appended.
  // False (nothing appended) when the case cannot be validated.
  [[nodiscard]] bool CollectValidationItems(int mask, CDravelinDoc::ValidationItems& out);

 private:
  CDravelinDoc& doc_;
  DocState& state_;
};

}  // namespace document
