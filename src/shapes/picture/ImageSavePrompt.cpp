// The save prompt of picture exports: the installed shower, or none.
#include "shapes/picture/ImageSavePrompt.h"

#include <atomic>

#include "foundation/Log.h"
#include "fw/core/Guarded.h"

namespace {

// Keeps one shower for the whole program behind a guard; SetShower replaces it, and Show hands
// requests to the one installed.
fw::Guarded<ImageSavePrompt::Shower>& CurrentShower() {
  static fw::Guarded<ImageSavePrompt::Shower> shower;
  return shower;
}

std::atomic<bool> noShowerLogged{false};

}  // namespace

bool ImageSavePrompt::Show(ImageSaveRequest& request) {
  // A local copy, so replacing the shower while a prompt is open does not disturb the running
  // call.
  const Shower shower = CurrentShower().Get();
  if (!shower) {
    Log::NotAvailableOnce(noShowerLogged, "ImageSavePrompt::Show", "Picture save prompt");
    return false;
  }
  return shower(request);
}

void ImageSavePrompt::SetShower(Shower shower) { CurrentShower().Set(std::move(shower)); }
