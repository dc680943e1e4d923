// What the manager does with an event of the current device. Only "object added" is acted on:
// the new object is copied into the transfer folder (CWPDMgr::TransferContentFromDevice) and,
// when the copy succeeded, the manager sends its response. Every other event, and a call without
// an event, changes nothing and writes no record. Runs on the thread that received the event; it
// takes the current device, with a reference of its own, under the manager's lock.
#pragma once

#include <string>

#include "cloud/WPDMgr.h"

enum class WPDEventType {
  kObjectAdded,
  kObjectRemoved,
  kObjectUpdated,
  kDeviceReset,
  kDeviceRemoved,
  kNotification,
};

struct WPDEvent {
  WPDEventType type = WPDEventType::kNotification;
  std::wstring objectId;  // the object's identifier (its full path on the device)
};

class CWPDEventCallback {
 public:
  explicit CWPDEventCallback(CWPDMgr& manager) : manager_(manager) {}

  // The transfer's result for an object-added event; 0 for an ignored event; a failure when no
  // device is current.
  WPDResult OnEvent(const WPDEvent* parameters);

 private:
  CWPDMgr& manager_;
};
