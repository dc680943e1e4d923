// The hand-over of GPS capture requests between the workers and their window.
#include "formviews/GpsCaptureLink.h"
#include "fw/ui/BorrowedPayload.h"

#include <algorithm>

// Keeps each posted request in a list guarded by one mutex, so the message carries just an
// address, which Take later exchanges for the object and its ownership.
bool GpsCaptureLink::Deliver(std::unique_ptr<GpsCaptureRequest> request) {
  std::lock_guard lock(mutex_);
  if (!open_ || request == nullptr) return false;
  GpsCaptureRequest* raw = request.get();
  delivered_.push_back(std::move(request));
  if (post_(fw::ui::PassIdentity(raw))) return true;
  // The lock has been held since the push_back, so the last element is still this request, and
  // popping it frees it.
  delivered_.pop_back();
  return false;
}

std::unique_ptr<GpsCaptureRequest> GpsCaptureLink::Take(std::intptr_t request) {
  std::lock_guard lock(mutex_);
  const auto found = std::find_if(
      delivered_.begin(), delivered_.end(),
      [request](const auto& held) { return fw::ui::PassIdentity(held.get()) == request; });
  if (found == delivered_.end()) return nullptr;
  std::unique_ptr<GpsCaptureRequest> taken = std::move(*found);
  delivered_.erase(found);
  return taken;
}

void GpsCaptureLink::Close() {
  std::lock_guard lock(mutex_);
  open_ = false;
  delivered_.clear();
}
