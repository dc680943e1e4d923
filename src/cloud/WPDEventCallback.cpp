// The manager's handling of the current device's events (an object added).
#include "cloud/WPDEventCallback.h"

#include <gphoto2/gphoto2-result.h>

#include "foundation/Log.h"

// The result is the transfer's own, so a failed copy reaches the caller as its code.
WPDResult CWPDEventCallback::OnEvent(const WPDEvent* parameters) {
  if (!parameters || parameters->type != WPDEventType::kObjectAdded) return GP_OK;
  if (parameters->objectId.empty()) {
    KLOG(Log::kErr, "CWPDEventCallback::OnEvent", "Unable to obtain object handle from device");
  }
  // Holding this reference keeps the device open for the whole copy, even if it stops being
  // current meanwhile.
  const WPDDevicePtr device = manager_.CurrentDevice();
  if (!device) {
    KLOG(Log::kErr, "CWPDEventCallback::OnEvent", "No Windows Portable Device available.");
    return GP_ERROR_MODEL_NOT_FOUND;
  }
  const WPDResult result = manager_.TransferContentFromDevice(*device, parameters->objectId);
  // The transfer records the path that the response carries.
  if (result >= GP_OK) manager_.SendResponse();
  return result;
}
