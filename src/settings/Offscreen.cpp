// The off-screen bitmap: no drawing context exists yet, so it is never created.
#include "settings/Offscreen.h"

#include <atomic>

#include "foundation/Log.h"

kOffscreen::~kOffscreen() = default;

bool kOffscreen::Create(int width, int height) {
  width_ = width;
  height_ = height;
  created_ = 0;
  static std::atomic<bool> logged{false};
  if (!logged.exchange(true)) {
    KLOG(Log::kWrn, "kOffscreen::Create",
         "Off-screen bitmaps are not available: no drawing context");
  }
  return false;
}

// Never created, so there are no pixels to copy.
bool kOffscreen::CopyToImage(CISImageEx& /*image*/) const { return false; }
