// The form pages of attachment workbooks.
#include <atomic>

#include "foundation/Log.h"
#include "model/drawing/WrkBk.h"

kDrawing* kWrkBk::BuildAttachmentMetadata(kCaseDocument*) {
  // WAITS(attachment metadata): the formset's metadata form filled from the attachment.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "kWrkBk::BuildAttachmentMetadata", "Attachment metadata:");
  return nullptr;
}
