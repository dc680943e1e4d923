// Device arrivals and removals from libudev, handed to the windows and the device manager.
#include "cloud/WPDDeviceMonitor.h"

#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string_view>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "cloud/WPDMgr.h"
#include "foundation/Log.h"
#include "fw/core/Guarded.h"
#include "fw/core/Text.h"

namespace {

fw::Guarded<std::vector<fw::WindowHandle>>& Windows() {
  static fw::Guarded<std::vector<fw::WindowHandle>> windows;
  return windows;
}

std::mutex& WindowsChange() {
  static std::mutex mutex;
  return mutex;
}

bool ParseNumber(const char* text, unsigned& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (*end != '\0' || value > 999) return false;
  out = static_cast<unsigned>(value);
  return true;
}

}  // namespace

void WPDUtil::RegisterForDeviceNotifications(fw::WindowHandle window) {
  if (!window) return;
  std::lock_guard lock(WindowsChange());
  std::vector<fw::WindowHandle> windows = Windows().Get();
  if (std::find(windows.begin(), windows.end(), window) != windows.end()) return;
  windows.push_back(window);
  Windows().Set(std::move(windows));
}

void WPDUtil::UnregisterForDeviceNotifications(fw::WindowHandle window) {
  std::lock_guard lock(WindowsChange());
  std::vector<fw::WindowHandle> windows = Windows().Get();
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
  Windows().Set(std::move(windows));
}

std::wstring WPDUtil::UsbPortPath(const char* busNumber, const char* deviceNumber) {
  unsigned bus = 0;
  unsigned device = 0;
  if (!ParseNumber(busNumber, bus) || !ParseNumber(deviceNumber, device)) return {};
  char path[32];
  std::snprintf(path, sizeof path, "usb:%03u,%03u", bus, device);
  return fw::Utf8ToWide(path);
}

struct CWPDDeviceMonitor::Thread {
  udev* context = nullptr;
  udev_monitor* monitor = nullptr;
  int stopFd = -1;
  std::thread thread;

  ~Thread() {
    if (monitor) udev_monitor_unref(monitor);
    if (context) udev_unref(context);
    if (stopFd >= 0) ::close(stopFd);
  }
};

namespace {

void Notify(CWPDMgr& manager, udev_device* device) {
  const char* action = udev_device_get_action(device);
  if (!action) return;
  const bool added = std::string_view(action) == "add";
  const bool removed = std::string_view(action) == "remove";
  if (!added && !removed) return;
  const std::wstring port = WPDUtil::UsbPortPath(udev_device_get_property_value(device, "BUSNUM"),
                                                 udev_device_get_property_value(device, "DEVNUM"));
  if (port.empty()) return;
  if (removed) manager.OnDeviceRemoved(port);
  const unsigned event = added ? WPDUtil::kDeviceArrival : WPDUtil::kDeviceRemoveComplete;
  for (fw::WindowHandle window : Windows().Get()) {
    if (!fw::MessageQueue::Post(window, WPDUtil::kDeviceChange, event, 0, port)) {
      KLOG(Log::kWrn, "CWPDDeviceMonitor::Notify",
           "posting message " << WPDUtil::kDeviceChange << ": not available");
    }
  }
}

void Watch(CWPDMgr& manager, udev_monitor* monitor, int stopFd) {
  pollfd fds[2] = {{udev_monitor_get_fd(monitor), POLLIN, 0}, {stopFd, POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      KLOG(Log::kErr, "CWPDDeviceMonitor::Watch", "Failed to wait for device notifications");
      return;
    }
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    udev_device* device = udev_monitor_receive_device(monitor);
    if (!device) continue;
    Notify(manager, device);
    udev_device_unref(device);
  }
}

}  // namespace

CWPDDeviceMonitor::CWPDDeviceMonitor(CWPDMgr& manager) : manager_(manager) {}

CWPDDeviceMonitor::~CWPDDeviceMonitor() { Stop(); }

bool CWPDDeviceMonitor::Start() {
  if (thread_) return true;
  auto thread = std::make_unique<Thread>();
  thread->context = udev_new();
  if (thread->context) thread->monitor = udev_monitor_new_from_netlink(thread->context, "udev");
  bool ready =
      thread->monitor != nullptr &&
      udev_monitor_filter_add_match_subsystem_devtype(thread->monitor, "usb", "usb_device") >= 0 &&
      udev_monitor_enable_receiving(thread->monitor) >= 0;
  if (ready) {
    thread->stopFd = ::eventfd(0, EFD_CLOEXEC);
    ready = thread->stopFd >= 0;
  }
  if (!ready) {
    KLOG(Log::kErr, "CWPDDeviceMonitor::Start", "device notifications: not available");
    return false;
  }
  thread->thread = std::thread(Watch, std::ref(manager_), thread->monitor, thread->stopFd);
  thread_ = std::move(thread);
  return true;
}

void CWPDDeviceMonitor::Stop() {
  if (!thread_) return;
  const std::uint64_t one = 1;
  if (::write(thread_->stopFd, &one, sizeof one) != sizeof one) {
    KLOG(Log::kErr, "CWPDDeviceMonitor::Stop", "Failed to stop the device notifications");
  }
  thread_->thread.join();
  thread_.reset();
}

bool CWPDDeviceMonitor::Running() const { return thread_ != nullptr; }
