// Device arrivals and removals, as the windows and the device manager get them: a libudev
// monitor thread watching subsystem "usb", device type "usb_device".
//
// Contract:
// - WPDUtil::RegisterForDeviceNotifications adds a window to the process-wide list of windows
//   that get the notifications (a null window, or one already listed, changes nothing); a window
//   that closes takes itself off with UnregisterForDeviceNotifications. A message already posted
//   to a window that is gone is dropped by the message queue (fw::MessageQueue::Post).
// - While the monitor runs, every arrival and removal of a USB device reaches, in this order, the
//   manager (a removal: CWPDMgr::OnDeviceRemoved, on the monitor thread) and then every listed
//   window, as message kDeviceChange posted with wParam kDeviceArrival or kDeviceRemoveComplete,
//   lParam 0, and the device's port path as the message's text: "usb:BUS,DEV", both numbers of
//   three digits, as libgphoto2 names USB ports ("usb:001,005"). A device without bus and device
//   numbers is passed over. Without a message queue the post is logged as not available.
// - The program starts the monitor in user-interface runs only. Start answers false, and logs
//   that notifications are not available, when libudev gives no monitor; a second Start while it
//   runs changes nothing. Stop, and the destructor, end the thread and wait for it; the manager
//   must outlive the monitor.
#pragma once

#include <memory>
#include <string>

#include "fw/core/MessageQueue.h"

class CWPDMgr;

namespace WPDUtil {
constexpr unsigned kDeviceChange = 0x0219;
constexpr unsigned kDeviceArrival = 0x8000;
constexpr unsigned kDeviceRemoveComplete = 0x8004;

void RegisterForDeviceNotifications(fw::WindowHandle window);
void UnregisterForDeviceNotifications(fw::WindowHandle window);

// The libgphoto2 port path of the USB device with these bus and device numbers (decimal text,
// as udev gives them); empty when either is not a number.
std::wstring UsbPortPath(const char* busNumber, const char* deviceNumber);
}  // namespace WPDUtil

class CWPDDeviceMonitor {
 public:
  explicit CWPDDeviceMonitor(CWPDMgr& manager);
  ~CWPDDeviceMonitor();
  CWPDDeviceMonitor(const CWPDDeviceMonitor&) = delete;
  CWPDDeviceMonitor& operator=(const CWPDDeviceMonitor&) = delete;

  bool Start();
  void Stop();
  bool Running() const;

 private:
  struct Thread;
  CWPDMgr& manager_;
  std::unique_ptr<Thread> thread_;
};
