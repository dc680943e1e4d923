// The portable-device manager over libgphoto2: devices, their objects and the copies into the case.
#include "cloud/WPDMgr.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <gphoto2/gphoto2.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <utility>

#include "cloud/WPDDeviceMonitor.h"
#include "cloud/WPDEventCallback.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/MessageQueue.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"

namespace {

// The block size of a transfer: large enough that a block costs little more than its bytes.
constexpr std::size_t kTransferBlock = 1024 * 1024;
// How long the event thread holds the device's mutex while it waits for an event.
constexpr int kEventSliceMs = 100;

// Object identifiers and paths are wide text here, while libgphoto2 and POSIX take UTF-8 bytes;
// this and Wide convert at that border.
std::string Narrow(const std::wstring& text) { return fw::WideToUtf8(text); }
// A null from libgphoto2 becomes an empty string.
std::wstring Wide(const char* text) { return fw::Utf8ToWide(text ? text : ""); }

// Folder and name of an object identifier "/folder/name".
bool SplitObjectId(const std::wstring& id, std::string& folder, std::string& name) {
  // "/DCIM/A.JPG" gives "/DCIM" and "A.JPG"; "/A.JPG" gives "/" and "A.JPG", since cutting at
  // slash 0 would leave the folder empty. An identifier ending in a slash succeeds with an empty
  // name, and one without a slash returns false and leaves both outputs as they were.
  const std::string path = Narrow(id);
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  folder = slash == 0 ? "/" : path.substr(0, slash);
  name = path.substr(slash + 1);
  return true;
}

// Everything up to and including the last backslash, slash or drive colon is dropped.
std::wstring BareFileName(const std::wstring& name) {
  // The name comes from the device, and a separator left in it would choose another folder than
  // the transfer folder. "a\b:c.jpg" gives "c.jpg"; a name ending in a separator gives an empty
  // string, which UsableFileName then refuses.
  const std::size_t cut = name.find_last_of(L"\\/:");
  return cut == std::wstring::npos ? name : name.substr(cut + 1);
}

// Refuses names that cannot stand for a new file ("." and ".." are directories) and names with
// control characters, DEL included. The caller then tries its next fallback name.
bool UsableFileName(const std::wstring& name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  for (wchar_t c : name) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// The name with " (n)" before its extension.
std::wstring NumberedName(const std::wstring& name, int n) {
  // "A.JPG" with 2 becomes "A (2).JPG". A name without a dot, or whose only dot is the first
  // character, has no extension here: ".nomedia" becomes ".nomedia (2)". Only the last dot counts,
  // so "a.tar.gz" becomes "a.tar (2).gz".
  const std::size_t dot = name.rfind(L'.');
  const std::wstring suffix = L" (" + std::to_wstring(n) + L")";
  if (dot == std::wstring::npos || dot == 0) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

// write may take fewer bytes than offered: of 1000 bytes it may take 600, and the next turn offers
// the remaining 400. On false, errno still holds the reason, which StreamCopy logs, and part of
// the data may already be in the file.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      // A signal interrupted the call before any byte was written, so the same range is offered
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Where libgphoto2 streams a whole object: the open destination file.
struct FdSink {
  // Borrowed from StreamCopy, whose caller opens and closes it.
  int fd;
  std::uint64_t written;
  // Kept apart from the library's result, so that StreamCopy can tell a failed destination from a
  // failed device.
  bool ok;

  // The object's size as far as the sink knows it: the bytes received up to now.
  static int Size(void* priv, std::uint64_t* size) {
    *size = static_cast<FdSink*>(priv)->written;
    return GP_OK;
  }
  // Called by libgphoto2 with each piece of the object. The count grows only after the whole piece
  // is in the file, so after a failure it can be lower than the file's real length.
  static int Write(void* priv, unsigned char* data, std::uint64_t* len) {
    auto* sink = static_cast<FdSink*>(priv);
    if (!WriteAll(sink->fd, reinterpret_cast<const char*>(data), *len)) {
      sink->ok = false;
      return GP_ERROR_IO_WRITE;
    }
    sink->written += *len;
    return GP_OK;
  }
};

// A write to a connection the device has closed (PTP/IP) raises SIGPIPE in the writing thread,
// which would end the process. libgphoto2 calls run with the signal blocked in their thread, and
// a SIGPIPE they raised is taken away before it is unblocked, so the call just fails.
class PipeSignalGuard {
 public:
  // Notes whether a SIGPIPE was already pending before blocking the signal. The destructor needs
  // that to tell a signal raised during the call from one that was waiting before it.
  PipeSignalGuard() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    wasPending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~PipeSignalGuard() {
    // The signal calls below may change errno, which the code after the guarded call may still
    // want to read.
    const int savedErrno = errno;
    sigset_t pending;
    // A SIGPIPE that was pending beforehand is not this guard's to take, so it is left to be
    // delivered as before.
    if (!wasPending_ && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
      // A zero timeout makes sigtimedwait a poll: it takes the pending signal or returns at once.
      // Only an interruption repeats it.
      const timespec now{};
      while (sigtimedwait(&pipe_, nullptr, &now) < 0 && errno == EINTR) {
      }
    }
    // Restores the saved mask instead of unblocking SIGPIPE, so a thread that had it blocked
    // already keeps it blocked and guards can nest. This must follow the removal above, or the
    // pending signal would be delivered here.
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    errno = savedErrno;
  }
  PipeSignalGuard(const PipeSignalGuard&) = delete;
  PipeSignalGuard& operator=(const PipeSignalGuard&) = delete;

 private:
  sigset_t pipe_;
  sigset_t previous_;
  bool wasPending_ = false;
};

// One libgphoto2 call on a device: its mutex held, SIGPIPE kept from the process.
struct DeviceCall {
  // Members are destroyed in reverse order, so the signal mask is restored first and the device's
  // mutex released last.
  explicit DeviceCall(std::mutex& mutex) : lock(mutex) {}
  std::lock_guard<std::mutex> lock;
  PipeSignalGuard pipe;
};

}  // namespace

// A transfer or capture under way on the device, for as long as it lives. A transfer releases
// the device's mutex between blocks; without this the event thread would take it back for a
// whole wait each time, as a mutex does not queue its waiters.
struct WPDDevice::Foreground {
  // The count is raised before the caller asks for the device's mutex. An event thread that has
  // not begun its wait then stays out, and one already waiting gives the mutex up when its slice
  // ends. It is a count, not a flag, because operations may overlap.
  explicit Foreground(WPDDevice& device) : device_(device) {
    std::lock_guard lock(device_.turnMutex_);
    ++device_.foreground_;
  }
  ~Foreground() {
    {
      std::lock_guard lock(device_.turnMutex_);
      --device_.foreground_;
    }
    // Notified after the lock is released, so the woken thread can take turnMutex_ at once. It
    // checks the count again and sleeps on if another operation is still running.
    device_.turnFree_.notify_all();
  }
  Foreground(const Foreground&) = delete;
  Foreground& operator=(const Foreground&) = delete;

  WPDDevice& device_;
};

// Closing talks to the device and can raise SIGPIPE, hence the guard. The context goes last
// because gp_camera_exit still uses it. Open sets camera_ to null when gp_camera_init fails, which
// skips the exit here.
WPDDevice::~WPDDevice() {
  if (camera_) {
    const PipeSignalGuard pipe;
    gp_camera_exit(camera_, context_);
    gp_camera_unref(camera_);
  }
  if (context_) gp_context_unref(context_);
}

// Looks only in the list it is given, without asking the system, so the caller must pass the ports
// the id came from. An unknown id is logged and gives an empty name.
std::wstring WPDUtil::GetNameString(const std::vector<WPDPort>& ports, const std::wstring& id) {
  for (const WPDPort& port : ports) {
    if (port.id == id) return port.model;
  }
  KLOG(Log::kErr, "WPDUtil::GetNameString",
       "Failed to get device friendly name, hr: " << GP_ERROR_MODEL_NOT_FOUND);
  return {};
}

// One listener for one device. It is shared by events_ and the thread's own function, so it stays
// alive until the loop has returned, even when the thread was detached.
struct CWPDMgr::EventThread {
  WPDDevicePtr device;
  // Set by Stop to ask the loop to end, and by the loop itself when it has ended. A set flag
  // therefore also means that nobody is listening any more.
  std::atomic<bool> stop{false};
  std::thread thread;
};

// This context serves detection and the loading of drivers. Each opened device makes its own.
CWPDMgr::CWPDMgr() : context_(gp_context_new()) {}

CWPDMgr::~CWPDMgr() {
  // Both threads use the manager, so they are ended before the device, driver list and context
  // they could reach are released.
  Shutdown();
  m_pDevice.reset();
  if (abilities_) gp_abilities_list_free(abilities_);
  if (context_) gp_context_unref(context_);
}

// Without a user interface nothing is started and that counts as success; false means only that
// the monitor could not start. The monitor is kept after a failure, so a later call tries the same
// one again.
bool CWPDMgr::Initialize(bool userInterface) {
  if (!userInterface) {
    KLOG(Log::kInf, "CWPDMgr::Initialize", "Device notifications: user-interface runs only");
    return true;
  }
  if (!monitor_) monitor_ = std::make_unique<CWPDDeviceMonitor>(*this);
  if (!monitor_->Start()) {
    KLOG(Log::kErr, "CWPDMgr::Initialize", "Unable to initialize Windows Portable Device Manager");
    return false;
  }
  KLOG(Log::kInf, "CWPDMgr::Initialize", "Device notifications started");
  return true;
}

void CWPDMgr::Shutdown() {
  // The monitor goes first, as its thread calls OnDeviceRemoved on this manager. A second call
  // finds neither a running monitor nor events_ and does nothing.
  if (monitor_ && monitor_->Running()) {
    monitor_->Stop();
    KLOG(Log::kInf, "CWPDMgr::Shutdown", "Device notifications stopped");
  }
  std::shared_ptr<EventThread> events;
  {
    std::lock_guard lock(eventsMutex_);
    events = std::move(events_);
  }
  // The listener was taken out of events_ under the lock but is waited for outside it, so
  // EventDevice is not held up for the length of a slice or transfer.
  Stop(std::move(events));
}

void CWPDMgr::AddPortForTests(const std::wstring& id, const std::wstring& model,
                              const std::wstring& reachedAt) {
  std::lock_guard lock(mutex_);
  // ListPorts adds these after the detected ports. With reachedAt set, Open connects to that path
  // while the device still goes by id.
  testPorts_.push_back({id, model, reachedAt});
}

void CWPDMgr::ScriptForTests(ScriptedStep step, const std::wstring& id,
                             std::vector<WPDResult> codes) {
  std::lock_guard lock(mutex_);
  // Detection has one script for the whole manager and ignores the id; opening has one for each
  // port id. A new script replaces what was left of the old one.
  if (step == ScriptedStep::kDetect) {
    detectScript_ = std::move(codes);
  } else {
    openScripts_[id] = std::move(codes);
  }
}

// Takes the next code off the script; the caller holds mutex_. A negative code makes the step
// fail, any other lets the real step run, and so does an empty script. With the codes
// {GP_ERROR_IO, GP_OK} the first call fails, and the second and all later ones go through to the
// library.
WPDResult CWPDMgr::NextScripted(std::vector<WPDResult>& script) {
  if (script.empty()) return GP_OK;
  const WPDResult code = script.front();
  script.erase(script.begin());
  return code;
}

void CWPDMgr::SetTransferFolder(const std::wstring& folder) {
  std::lock_guard lock(mutex_);
  transferFolder_ = folder;
}

// Loads the drivers on first use. The lock is held throughout, so two threads cannot both load the
// list. A failure is not remembered, and the next call tries again. The pointer is used after the
// lock is released, which works because the list stays in place until the destructor.
CameraAbilitiesList* CWPDMgr::Abilities() {
  std::lock_guard lock(mutex_);
  if (!abilities_) {
    CameraAbilitiesList* list = nullptr;
    int result = gp_abilities_list_new(&list);
    if (result >= GP_OK) result = gp_abilities_list_load(list, context_);
    if (result < GP_OK) {
      KLOG(Log::kErr, "CWPDMgr::Abilities", "Failed to load the camera drivers - hr: " << result);
      if (list) gp_abilities_list_free(list);
      return nullptr;
    }
    abilities_ = list;
  }
  return abilities_;
}

// Asks the system anew on every call. On failure the result is negative and the list empty, test
// ports included; on success an empty list just means no devices.
std::vector<WPDPort> CWPDMgr::ListPorts(WPDResult& result) {
  std::vector<WPDPort> ports;
  {
    std::lock_guard lock(mutex_);
    result = NextScripted(detectScript_);
  }
  if (result < GP_OK) return ports;
  CameraList* list = nullptr;
  result = gp_list_new(&list);
  if (result >= GP_OK) result = gp_camera_autodetect(list, context_);
  if (result >= GP_OK) {
    const int count = gp_list_count(list);
    for (int i = 0; i < count; ++i) {
      const char* model = nullptr;
      const char* path = nullptr;
      // An entry without a model or path cannot be opened later, so it is left out and the rest
      // are kept.
      if (gp_list_get_name(list, i, &model) < GP_OK || gp_list_get_value(list, i, &path) < GP_OK)
        continue;
      // The port path serves as the device's id throughout, which is what lets OnDeviceRemoved
      // match the monitor's "usb:001,005" against the current device.
      ports.push_back({Wide(path), Wide(model), {}});
    }
    result = GP_OK;
  }
  if (list) gp_list_free(list);
  // The system reports no devices when detection fails.
  if (result < GP_OK) return {};
  std::lock_guard lock(mutex_);
  ports.insert(ports.end(), testPorts_.begin(), testPorts_.end());
  return ports;
}

// Opens in the order libgphoto2 needs: driver abilities, then port, then init. Each failure
// returns null with the code in result. It takes mutex_ only for the script and inside Abilities,
// so a slow device does not block the manager's other methods.
WPDDevicePtr CWPDMgr::Open(const WPDPort& port, WPDResult& result) {
  {
    std::lock_guard lock(mutex_);
    const auto script = openScripts_.find(port.id);
    result = script == openScripts_.end() ? GP_OK : NextScripted(script->second);
  }
  if (result < GP_OK) return nullptr;
  CameraAbilitiesList* abilities = Abilities();
  if (!abilities) {
    result = GP_ERROR_MODEL_NOT_FOUND;
    return nullptr;
  }
  const int modelIndex = gp_abilities_list_lookup_model(abilities, Narrow(port.model).c_str());
  // The lookup returns an index or a negative error; index 0 is a valid model.
  if (modelIndex < GP_OK) {
    result = modelIndex;
    return nullptr;
  }
  CameraAbilities ability;
  result = gp_abilities_list_get_abilities(abilities, modelIndex, &ability);
  if (result < GP_OK) return nullptr;

  WPDDevicePtr device(new WPDDevice);
  device->id_ = port.id;
  device->model_ = port.model;
  // Copied from the driver's abilities, so CanCapture answers later without asking the device.
  device->canCapture_ = (ability.operations & GP_OPERATION_CAPTURE_IMAGE) != 0;
  device->context_ = gp_context_new();
  result = gp_camera_new(&device->camera_);
  if (result < GP_OK) {
    device->camera_ = nullptr;
    return nullptr;
  }
  result = gp_camera_set_abilities(device->camera_, ability);
  if (result < GP_OK) return nullptr;

  GPPortInfoList* portList = nullptr;
  result = gp_port_info_list_new(&portList);
  if (result >= GP_OK) result = gp_port_info_list_load(portList);
  int portIndex = GP_ERROR_UNKNOWN_PORT;
  if (result >= GP_OK) {
    // Detected ports have no reachedAt and are looked up by their id.
    const std::wstring& path = port.reachedAt.empty() ? port.id : port.reachedAt;
    portIndex = gp_port_info_list_lookup_path(portList, Narrow(path).c_str());
    result = portIndex < GP_OK ? portIndex : GP_OK;
  }
  if (result >= GP_OK) {
    GPPortInfo info;
    result = gp_port_info_list_get_info(portList, portIndex, &info);
    if (result >= GP_OK) result = gp_camera_set_port_info(device->camera_, info);
  }
  if (portList) gp_port_info_list_free(portList);
  if (result < GP_OK) return nullptr;

  {
    // Only the signal guard is needed: no other thread has this device yet, so its mutex is left
    // alone.
    const PipeSignalGuard pipe;
    result = gp_camera_init(device->camera_, device->context_);
  }
  if (result < GP_OK) {
    // An uninitialised camera must not be exited.
    gp_camera_unref(device->camera_);
    device->camera_ = nullptr;
    return nullptr;
  }
  return device;
}

bool CWPDMgr::SupportsFunctionalCategory(const WPDDevice& device, WPDCategory category) const {
  // Categories other than kAll are all answered by the capture ability.
  return category == WPDCategory::kAll || device.CanCapture();
}

unsigned CWPDMgr::EnumerateAllDevices(std::vector<std::wstring>& ids, WPDCategory category) {
  std::vector<WPDPort> ports;
  return Enumerate(ids, category, ports);
}

// The return value counts the ports found, not the ids added. With three ports, one that fails to
// open and one that cannot capture, it returns 3 and adds one id for still-image capture. The ids
// are appended without clearing, while ports is replaced so that callers can look up names.
unsigned CWPDMgr::Enumerate(std::vector<std::wstring>& ids, WPDCategory category,
                            std::vector<WPDPort>& ports) {
  WPDResult result = GP_OK;
  ports = ListPorts(result);
  if (result < GP_OK) {
    KLOG(Log::kErr, "CWPDMgr::EnumerateAllDevices",
         "Failed to get number of devices on the system - hr: " << result);
  }
  if (ports.empty()) {
    KLOG(Log::kInf, "CWPDMgr::EnumerateAllDevices",
         "PortableDeviceManager::GetDevices Failed or no portable devices were found");
    return 0;
  }
  for (const WPDPort& port : ports) {
    // Opened only to learn what it can do; the device closes again at the end of this turn.
    const WPDDevicePtr device = Open(port, result);
    if (!device) {
      KLOG(Log::kErr, "CWPDMgr::EnumerateAllDevices", "Unable to open DeviceId: " << port.id);
      continue;
    }
    if (SupportsFunctionalCategory(*device, category)) {
      ids.push_back(port.id);
    } else {
      KLOG(Log::kInf, "CWPDMgr::EnumerateAllDevices",
           "Device does not support image capture: " << WPDUtil::GetNameString(ports, port.id));
    }
  }
  return static_cast<unsigned>(ports.size());
}

unsigned CWPDMgr::GetDeviceCount(WPDCategory category) {
  WPDResult result = GP_OK;
  const std::vector<WPDPort> ports = ListPorts(result);
  if (result < GP_OK) {
    KLOG(Log::kErr, "CWPDMgr::GetDeviceCount",
         "Failed to get number of devices on the system - hr: " << result);
  }
  if (ports.empty()) {
    KLOG(Log::kInf, "CWPDMgr::GetDeviceCount",
         "PortableDeviceManager::GetDevices Failed or no portable devices were found");
    return 0;
  }
  // Every port counts for kAll, so none is opened, and one that would fail to open is counted too.
  if (category == WPDCategory::kAll) return static_cast<unsigned>(ports.size());
  unsigned count = 0;
  for (const WPDPort& port : ports) {
    const WPDDevicePtr device = Open(port, result);
    if (!device) {
      KLOG(Log::kErr, "CWPDMgr::GetDeviceCount", "Unable to open DeviceId: " << port.id);
      continue;
    }
    // Unlike the return value of Enumerate, this leaves out devices that failed to open or lack
    // the category.
    if (SupportsFunctionalCategory(*device, category)) ++count;
  }
  return count;
}

void CWPDMgr::PopulateTree(WPDTree* tree, WPDTreeItem parent, WPDDeviceMap& map) {
  // Without a tree window the map keeps its old entries. Past this line it is cleared first, so it
  // ends empty when no device is found.
  if (!tree || !tree->HasWindow()) return;
  map.clear();
  std::vector<std::wstring> ids;
  std::vector<WPDPort> ports;
  if (Enumerate(ids, WPDCategory::kStillImageCapture, ports) == 0) return;
  for (const std::wstring& id : ids) {
    const std::wstring name = WPDUtil::GetNameString(ports, id);
    const WPDTreeItem item = tree->InsertItem(name, parent);
    // emplace does not overwrite: if the tree hands back an item already in the map, the first id
    // stays and the second is only logged.
    if (!map.emplace(item, id).second) {
      KLOG(Log::kErr, "CWPDMgr::PopulateTree", "Unable to create DeviceMap entry for: " << name);
    }
  }
}

// An empty id selects the first device that could be opened. An id that is not listed leaves the
// current device in place, and that one is returned. If the chosen device fails to open this
// second time, the current device is cleared and the result is null.
WPDDevicePtr CWPDMgr::GetDeviceForIdAndSet(const std::wstring& id) {
  std::vector<std::wstring> ids;
  std::vector<WPDPort> ports;
  Enumerate(ids, WPDCategory::kAll, ports);
  WPDResult result = GP_OK;
  std::wstring wanted = id;
  for (const std::wstring& listed : ids) {
    // From here on the first listed id is treated as if the caller had asked for it.
    if (wanted.empty()) wanted = listed;
    if (wanted != listed) continue;
    WPDPort port{wanted, WPDUtil::GetNameString(ports, wanted), {}};
    // The enumeration returns bare ids, so the path the port is reached at has to be fetched from
    // the port list again.
    for (const WPDPort& p : ports) {
      if (p.id == wanted) port.reachedAt = p.reachedAt;
    }
    WPDDevicePtr device = Open(port, result);
    if (!device) {
      KLOG(Log::kErr, "CWPDMgr::GetDeviceForIdAndSet",
           "Unable to open selected DeviceId: " << wanted);
      SetCurrentDevice(nullptr);
    } else {
      SetCurrentDevice(std::move(device));
    }
    break;
  }
  return CurrentDevice();
}

// Swaps the pointer under the lock and does the slow work outside it, since the old listener calls
// CurrentDevice and needs mutex_ to finish. The new device must be current before its listener
// starts, because the loop ends as soon as its device is not the current one.
void CWPDMgr::SetCurrentDevice(WPDDevicePtr device) {
  WPDDevicePtr old;
  bool changed = false;
  {
    std::lock_guard lock(mutex_);
    // Compares the objects, not the ids: the same port opened again is a new device and gets a new
    // listener.
    if (device != m_pDevice) {
      old = std::exchange(m_pDevice, device);
      changed = true;
    }
  }
  if (changed && old) UnregisterForEventNotifications(old);
  // Before the event thread starts, which would hold the device for a slice.
  GetFunctionalObjectIdForCamera(device);
  if (changed && device) RegisterForEventNotifications(device);
  // The old device closes here, outside the lock, unless another thread still holds it.
}

void CWPDMgr::GetFunctionalObjectIdForCamera(const WPDDevicePtr& device) {
  constexpr const char* kScope = "CWPDMgr::GetFunctionalObjectIdForCamera";
  if (!device) {
    KLOG(Log::kErr, kScope, "! A nullptr IPortableDevice interface pointer was received\n");
    return;
  }
  CameraStorageInformation* storages = nullptr;
  int count = 0;
  WPDResult result;
  {
    const DeviceCall call(device->mutex_);
    result = gp_camera_get_storageinfo(device->camera_, &storages, &count, device->context_);
  }
  // A driver without storages to report (a folder) has nothing to list.
  if (result < GP_OK && result != GP_ERROR_NOT_SUPPORTED) {
    KLOG(Log::kErr, kScope, "Failed to get functional objects - hr: " << result);
  }
  // libgphoto2 leaves this array to the caller; after a failed call it is still null, which free
  // accepts.
  std::free(storages);
}

WPDDevicePtr CWPDMgr::CurrentDevice() const {
  std::lock_guard lock(mutex_);
  return m_pDevice;
}

// Removal of a device other than the current one changes nothing. The pointer is taken out under
// the lock, then the listener is stopped without it, as its loop needs mutex_ to see that it
// should end. The last reference to go closes the device.
void CWPDMgr::OnDeviceRemoved(const std::wstring& id) {
  WPDDevicePtr removed;
  {
    std::lock_guard lock(mutex_);
    if (!m_pDevice || m_pDevice->Id() != id) return;
    removed = std::move(m_pDevice);
  }
  UnregisterForEventNotifications(removed);
}

void CWPDMgr::RegisterForEventNotifications(const WPDDevicePtr& device) {
  if (!device) return;
  std::shared_ptr<EventThread> previous;
  {
    std::lock_guard lock(eventsMutex_);
    // Registering the same device twice keeps the running listener. One whose loop has ended by
    // itself, for example after a read error, is replaced.
    if (events_ && events_->device == device && !events_->stop) return;
    previous = std::move(events_);
    events_ = std::make_shared<EventThread>();
    events_->device = device;
    // The lambda's copy of the pointer keeps the EventThread alive for the loop, whatever happens
    // to events_.
    events_->thread = std::thread([this, events = events_] { ListenForEvents(*events); });
  }
  Stop(std::move(previous));
}

void CWPDMgr::UnregisterForEventNotifications(const WPDDevicePtr& device) {
  if (!device) return;
  std::shared_ptr<EventThread> events;
  {
    std::lock_guard lock(eventsMutex_);
    // A newer device may have taken the place; its listener must not be stopped on behalf of the
    // old one.
    if (!events_ || events_->device != device) return;
    events = std::move(events_);
  }
  Stop(std::move(events));
}

std::wstring CWPDMgr::EventDevice() const {
  std::lock_guard lock(eventsMutex_);
  // Also empty once the loop has ended by itself, although events_ still holds the finished
  // listener.
  return events_ && !events_->stop ? events_->device->Id() : std::wstring();
}

// Sets the flag and waits for the loop to notice it, which can take the rest of a slice or of a
// transfer it is handling. Callers hold neither lock here.
void CWPDMgr::Stop(std::shared_ptr<EventThread> events) {
  if (!events) return;
  events->stop = true;
  // There is no thread left to wait for if it was joined or detached before.
  if (!events->thread.joinable()) return;
  // A thread cannot join itself.
  if (events->thread.get_id() == std::this_thread::get_id()) {
    // Stopped from its own thread (by an event's handling): it ends after this slice.
    events->thread.detach();
    return;
  }
  events->thread.join();
}

void CWPDMgr::ListenForEvents(EventThread& events) {
  CWPDEventCallback callback(*this);
  // Both conditions are looked at between slices, so the loop also ends when another device
  // becomes current without this listener being stopped.
  while (!events.stop && CurrentDevice() == events.device) {
    std::wstring added;
    const WPDResult result = WaitForDeviceEvent(*events.device, kEventSliceMs, added);
    if (result == GP_ERROR_NOT_SUPPORTED) {
      KLOG(Log::kInf, "CWPDMgr::RegisterForEventNotifications",
           "device events: not available (" << events.device->Id() << ")");
      break;
    }
    if (result < GP_OK) {
      KLOG(Log::kErr, "CWPDMgr::RegisterForEventNotifications",
           "Failed to wait for device events - hr: " << result);
      break;
    }
    // Nothing was added in this slice, or the stop came during the wait; in the second case the
    // new object is not transferred.
    if (added.empty() || events.stop) continue;
    const WPDEvent event{WPDEventType::kObjectAdded, added};
    (void)callback.OnEvent(&event);
  }
  // Marks the listener as finished on every way out of the loop, so EventDevice reports none and
  // the same device can be registered again.
  events.stop = true;
}

void CWPDMgr::SetResponseTarget(fw::WindowHandle window, unsigned message) {
  std::lock_guard lock(mutex_);
  m_pClientWnd = window;
  m_nResponseMsg = message;
}

// Window and message are copied together under the lock, so they belong to the same
// SetResponseTarget call. The post comes after the lock is released, as TransferredFile takes it
// again; the file's path travels as the message's text.
void CWPDMgr::SendResponse() {
  fw::WindowHandle window;
  unsigned message;
  {
    std::lock_guard lock(mutex_);
    window = m_pClientWnd;
    message = m_nResponseMsg;
  }
  if (!window) {
    KLOG(Log::kErr, "CWPDMgr::SendResponse",
         "A response was requested but no client window was registered");
    return;
  }
  if (!fw::MessageQueue::Post(window, message, 0, 0, TransferredFile())) {
    KLOG(Log::kWrn, "CWPDMgr::SendResponse", "posting message " << message << ": not available");
  }
}

WPDResult CWPDMgr::InitiateStillImageCapture(WPDDevice& device) {
  // Announced before the mutex is requested, so the event thread gives way after at most its
  // current slice. The call only triggers the shot; the picture turns up later as an added object
  // in the event thread.
  const WPDDevice::Foreground foreground(device);
  const DeviceCall call(device.mutex_);
  return gp_camera_trigger_capture(device.camera_, device.context_);
}

// Waits up to timeoutMs for its turn and then up to timeoutMs for an event, so a slice of 100 ms
// can take about 200. A turn that does not come is reported as GP_OK with no object, which lets
// the listener check its stop flag and try again.
WPDResult CWPDMgr::WaitForDeviceEvent(WPDDevice& device, int timeoutMs, std::wstring& addedObject) {
  addedObject.clear();
  CameraEventType type = GP_EVENT_UNKNOWN;
  void* data = nullptr;
  {
    std::unique_lock turn(device.turnMutex_);
    if (!device.turnFree_.wait_for(turn, std::chrono::milliseconds(timeoutMs),
                                   [&device] { return device.foreground_ == 0; }))
      return GP_OK;
  }
  WPDResult result;
  {
    // turnMutex_ is already released here, so a transfer can announce itself during the wait and
    // is next once this slice ends.
    const DeviceCall call(device.mutex_);
    result = gp_camera_wait_for_event(device.camera_, timeoutMs, &type, &data, device.context_);
  }
  if (result >= GP_OK && type == GP_EVENT_FILE_ADDED && data) {
    const auto* path = static_cast<const CameraFilePath*>(data);
    std::string folder = path->folder;
    // The root folder already ends in a slash: "/" and "A.JPG" give "/A.JPG", while "/DCIM" and
    // "A.JPG" give "/DCIM/A.JPG".
    if (folder.empty() || folder.back() != '/') folder += '/';
    addedObject = Wide((folder + path->name).c_str());
  }
  // The event's data belongs to the caller for every event type, not just for added files.
  std::free(data);
  return result;
}

// Takes the name from the identifier itself, without asking the device. An identifier without a
// slash or with nothing after it fails and leaves out unchanged.
WPDResult CWPDMgr::GetStringValue(const std::wstring& objectId, std::wstring& out) {
  std::string folder;
  std::string name;
  if (!SplitObjectId(objectId, folder, name) || name.empty()) {
    KLOG(Log::kErr, "CWPDMgr::GetStringValue",
         "Failed to find property in IPortableDeviceValues - hr: " << GP_ERROR_FILE_NOT_FOUND);
    return GP_ERROR_FILE_NOT_FOUND;
  }
  out = Wide(name.c_str());
  return GP_OK;
}

// Copies block by block and locks the device for each read only, so disk writes do not hold it. A
// device without partial reads is copied in one call instead. On failure the destination may hold
// part of the object; the caller removes it.
WPDResult CWPDMgr::StreamCopy(int destinationFd, WPDDevice& device, const std::wstring& objectId,
                              std::size_t bufferSize, std::uint64_t* total) {
  const WPDDevice::Foreground foreground(device);
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[bufferSize]);
  if (!buffer || bufferSize == 0) {
    KLOG(Log::kErr, "CWPDMgr::StreamCopy",
         "Failed to allocate " << bufferSize << " bytes for the temporary transfer buffer: ");
    return GP_ERROR_NO_MEMORY;
  }
  std::string folder;
  std::string name;
  SplitObjectId(objectId, folder, name);

  CameraFileInfo info;
  std::uint64_t size = 0;
  WPDResult result;
  {
    const DeviceCall call(device.mutex_);
    result = gp_camera_file_get_info(device.camera_, folder.c_str(), name.c_str(), &info,
                                     device.context_);
  }
  if (result < GP_OK) {
    KLOG(Log::kErr, "CWPDMgr::StreamCopy",
         "Failed to read " << bufferSize << " bytes from the source stream - hr: " << result);
    return result;
  }
  // Some drivers report no size. The loop then reads until a block comes back empty.
  const bool sizeKnown = (info.file.fields & GP_FILE_INFO_SIZE) != 0;
  if (sizeKnown) size = info.file.size;

  std::uint64_t written = 0;
  while (!sizeKnown || written < size) {
    // Goes in as the number of bytes wanted and comes back as the number received. With blocks of
    // 1048576, an object of 2621440 bytes is asked for as 1048576, 1048576 and 524288.
    std::uint64_t got = bufferSize;
    if (sizeKnown && size - written < got) got = size - written;
    {
      const DeviceCall call(device.mutex_);
      result =
          gp_camera_file_read(device.camera_, folder.c_str(), name.c_str(), GP_FILE_TYPE_NORMAL,
                              written, buffer.get(), &got, device.context_);
    }
    // Changing to the whole-object copy is possible only while the file is still empty; later it
    // would append the object after the part already written.
    if (result == GP_ERROR_NOT_SUPPORTED && written == 0) break;
    // With a known size, an empty read means the object ended early. It is turned into a read
    // error, as the loop would otherwise ask for the same block forever.
    if (result < GP_OK || (sizeKnown && got == 0)) {
      if (result >= GP_OK) result = GP_ERROR_IO_READ;
      KLOG(Log::kErr, "CWPDMgr::StreamCopy",
           "Failed to read " << bufferSize << " bytes from the source stream - hr: " << result);
      return result;
    }
    // Size unknown: this is the normal end of the object.
    if (got == 0) break;
    if (!WriteAll(destinationFd, buffer.get(), got)) {
      KLOG(Log::kErr, "CWPDMgr::StreamCopy",
           "Failed to write " << got << " bytes of object data to the destination stream - hr: "
                              << GP_ERROR_IO_WRITE << " (" << std::strerror(errno) << ")");
      return GP_ERROR_IO_WRITE;
    }
    written += got;
  }

  // The loop leaves this code behind only when the very first read was refused. An object of known
  // size 0 skips the loop and keeps the success of the info call, so it ends as an empty file.
  if (result == GP_ERROR_NOT_SUPPORTED) {
    // No partial reads on this device: libgphoto2 streams the whole object into the file.
    FdSink sink{destinationFd, 0, true};
    CameraFileHandler handler{&FdSink::Size, nullptr, &FdSink::Write};
    CameraFile* file = nullptr;
    result = gp_file_new_from_handler(&file, &handler, &sink);
    if (result >= GP_OK) {
      // Here the device stays locked for the whole object, disk writes included, because the
      // library calls the sink from within this call.
      const DeviceCall call(device.mutex_);
      result = gp_camera_file_get(device.camera_, folder.c_str(), name.c_str(), GP_FILE_TYPE_NORMAL,
                                  file, device.context_);
    }
    if (file) gp_file_unref(file);
    // Checked before the library's result, so a full disk is reported as a write error whatever
    // code the library returns.
    if (!sink.ok) {
      KLOG(Log::kErr, "CWPDMgr::StreamCopy",
           "Failed to write " << bufferSize
                              << " bytes of object data to the destination stream - hr: "
                              << GP_ERROR_IO_WRITE);
      return GP_ERROR_IO_WRITE;
    }
    if (result < GP_OK) {
      KLOG(Log::kErr, "CWPDMgr::StreamCopy",
           "Failed to read " << bufferSize << " bytes from the source stream - hr: " << result);
      return result;
    }
    written = sink.written;
  }
  if (total) *total = written;
  return GP_OK;
}

// Finds a usable name, creates a new file in the transfer folder, copies the object into it and
// removes it again if the copy fails. The result is that of the last step that ran.
WPDResult CWPDMgr::TransferContentFromDevice(WPDDevice& device, const std::wstring& objectId) {
  std::wstring name;
  const WPDResult nameResult = GetStringValue(objectId, name);
  if (nameResult < GP_OK) {
    KLOG(Log::kErr, "CWPDMgr::TransferContentFromDevice",
         "Failed to read WPD_OBJECT_ORIGINAL_FILE_NAME on object: " << objectId
                                                                    << " - hr: " << nameResult);
  }
  name = BareFileName(name);
  // For "/DCIM/.." the name ".." is refused and "...data" is used. If the identifier's last part
  // holds a control character, this fallback is refused too and the fixed name below applies.
  if (!UsableFileName(name)) name = BareFileName(objectId + L".data");
  if (!UsableFileName(name)) name = L"object.data";

  std::wstring folder;
  {
    std::lock_guard lock(mutex_);
    folder = transferFolder_;
  }
  std::wstring path = folder + L"/" + name;
  int fd = -1;
  int error = 0;
  if (folder.empty() || !FileUtil::EnsureDir(folder)) {
    error = folder.empty() ? ENOENT : errno;
  } else {
    for (int n = 1; n <= 1000; ++n) {
      // O_EXCL makes the check and the creation one step, so an existing file is not overwritten,
      // even if another program creates it at the same moment. Only EEXIST leads to another name:
      // "A.JPG", then "A (1).JPG", "A (2).JPG" and so on. Other errors would be the same for every
      // name.
      fd = ::open(fw::ToPosixPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd >= 0 || errno != EEXIST) break;
      path = folder + L"/" + NumberedName(name, n);
    }
    if (fd < 0) error = errno;
  }
  {
    std::lock_guard lock(mutex_);
    // Recorded before the copy starts, so it names the latest attempt, which after a failure is a
    // file that does not exist.
    m_strTransferredFile = path;
  }
  if (fd < 0) {
    KLOG(Log::kErr, "CWPDMgr::TransferContentFromDevice",
         "Failed to create a temporary file named: "
             << fw::ShownPath(path) << " to transfer object (" << objectId
             << ") - hr: " << GP_ERROR_IO << " (" << std::strerror(error) << ")");
    return GP_ERROR_IO;
  }

  WPDResult result = StreamCopy(fd, device, objectId, kTransferBlock, nullptr);
  // Some file systems report a failed write only on close, so this can still turn a finished copy
  // into a failure. An earlier error keeps its own code.
  if (::close(fd) != 0 && result >= GP_OK) result = GP_ERROR_IO_WRITE;
  if (result < GP_OK) {
    KLOG(Log::kErr, "CWPDMgr::TransferContentFromDevice",
         "Failed to transfer object from device - hr: " << result);
    ::unlink(fw::ToPosixPath(path).c_str());
  }
  return result;
}

// Returns a copy made under the lock, as the event thread may replace the path at any time.
std::wstring CWPDMgr::TransferredFile() const {
  std::lock_guard lock(mutex_);
  return m_strTransferredFile;
}
