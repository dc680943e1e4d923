// Fuzz target of the device listings as the program reads them without a device: the input is
// a udev event's bus and device numbers (the first two zero-separated fields, as udev gives
// them) and then a listing of ports, one "id<TAB>model" a line, as libgphoto2 reports them. The
// event's port path is built and looked up in the listing with every listed identifier. A port
// path is "usb:" and two numbers of at least three digits, or empty; a listed identifier finds
// the model of its first entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/WPDDeviceMonitor.h"
#include "cloud/WPDMgr.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"

namespace {

std::string_view TakeField(std::string_view& rest, char separator) {
  const std::size_t end = rest.find(separator);
  const std::string_view field = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    Log::GetLogger().SetSeverityMask(0);
    return true;
  }();
  (void)ready;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string bus(TakeField(rest, '\0'));
  const std::string device(TakeField(rest, '\0'));
  const std::wstring path = WPDUtil::UsbPortPath(bus.c_str(), device.c_str());
  if (!path.empty()) {
    const std::size_t comma = path.find(L',');
    if (path.rfind(L"usb:", 0) != 0 || comma == std::wstring::npos || comma < 7 ||
        path.size() - comma - 1 < 3 || path.find_first_not_of(L"0123456789", 4) != comma ||
        path.find_first_not_of(L"0123456789", comma + 1) != std::wstring::npos) {
      std::abort();
    }
  }
  (void)WPDUtil::UsbPortPath(nullptr, device.c_str());

  std::vector<WPDPort> ports;
  while (!rest.empty() && ports.size() < 64) {
    std::string_view line = TakeField(rest, '\n');
    WPDPort port;
    port.id = fw::Utf8ToWide(TakeField(line, '\t'));
    port.model = fw::Utf8ToWide(line);
    ports.push_back(std::move(port));
  }
  for (const WPDPort& port : ports) {
    std::wstring first;
    for (const WPDPort& other : ports) {
      if (other.id == port.id) {
        first = other.model;
        break;
      }
    }
    if (WPDUtil::GetNameString(ports, port.id) != first) std::abort();
  }
  (void)WPDUtil::GetNameString(ports, path);
  return 0;
}
