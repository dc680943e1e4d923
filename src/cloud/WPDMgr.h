// The portable-device manager: the program's one gateway to cameras and phones, over libgphoto2
// (its PTP driver serves cameras, MTP phones and PTP/IP). A device is named by its port path
// ("usb:001,005", "ptpip:10.0.0.5", "disk:/folder"), compared exactly; its name is its model name;
// it is capture-capable when its abilities list image capture.
//
// Contract:
// - The devices are the ones libgphoto2 detects, followed by the ports added through the test
//   seam, in that order. Nothing about a device is cached: every count, tree fill and selection
//   asks for the list again and opens each listed device in turn.
// - A failure never reaches the user: it is logged (error severity, "hr: " followed by the
//   libgphoto2 code as a signed decimal number) and the operation goes on with what it has: a
//   shorter list, a smaller count, an empty name, the current device unchanged.
// - The current device is held by counted reference; it changes only through SetCurrentDevice,
//   and is dropped when opening a selected device fails or when that very device is removed.
//   Every read and change of it takes the manager's lock, so another thread may take it too.
// - Every libgphoto2 call on a device holds that device's own mutex; a transfer takes it per
//   block, so a capture gets through between two blocks. A transfer or capture under way goes
//   before the event thread: no event wait starts until it has ended.
// - Capture is libgphoto2's trigger-capture: PTP InitiateCapture (0x100E) with storage 0, the
//   device chooses where the picture goes.
// - A transfer writes the object into the transfer folder (created when missing) under the
//   object's bare file name; a name that is empty, "." or "..", or holds a control character,
//   takes the identifier-based name; a name already present gets a numbered suffix, so no file is
//   ever replaced. A failed transfer leaves no file behind.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "fw/core/MessageQueue.h"

class CWPDDeviceMonitor;
struct _Camera;
struct _GPContext;
struct _CameraAbilitiesList;

// Result codes are libgphoto2's: 0 success, negative failure.
using WPDResult = int;

// The kind of device a listing asks for.
enum class WPDCategory {
  kAll,                // every device that the system reports (no device is opened to count)
  kStillImageCapture,  // devices whose abilities list image capture
};

// One open device. Created by the manager, shared by counted reference between the manager and
// whoever asked for it; closed with its last reference.
class WPDDevice {
 public:
  ~WPDDevice();
  WPDDevice(const WPDDevice&) = delete;
  WPDDevice& operator=(const WPDDevice&) = delete;

  const std::wstring& Id() const { return id_; }
  const std::wstring& Model() const { return model_; }
  bool CanCapture() const { return canCapture_; }

 private:
  friend class CWPDMgr;
  WPDDevice() = default;

  std::wstring id_;
  std::wstring model_;
  bool canCapture_ = false;
  _Camera* camera_ = nullptr;
  _GPContext* context_ = nullptr;
  std::mutex mutex_;  // held around every libgphoto2 call on camera_

  // Transfers and captures under way; while there is one, the event thread waits for its turn.
  struct Foreground;
  std::mutex turnMutex_;
  std::condition_variable turnFree_;
  int foreground_ = 0;  // guarded by turnMutex_
};

using WPDDevicePtr = std::shared_ptr<WPDDevice>;

// The navigator's tree, as the manager fills it.
using WPDTreeItem = std::uintptr_t;
class WPDTree {
 public:
  virtual ~WPDTree() = default;
  virtual bool HasWindow() const = 0;
  // Inserts an item with the text as the last child of the parent; returns its handle.
  virtual WPDTreeItem InsertItem(const std::wstring& text, WPDTreeItem parent) = 0;
};
// Tree item to device identifier; filled by CWPDMgr::PopulateTree.
using WPDDeviceMap = std::map<WPDTreeItem, std::wstring>;

// A detected device: its port path and the model name of its abilities.
struct WPDPort {
  std::wstring id;
  std::wstring model;
  std::wstring reachedAt;  // the port path libgphoto2 opens; empty: the identifier
};

namespace WPDUtil {
// The model name of the device with this identifier among the listed ports; empty (and logged)
// when it is not listed.
std::wstring GetNameString(const std::vector<WPDPort>& ports, const std::wstring& id);
}  // namespace WPDUtil

class CWPDMgr {
 public:
  CWPDMgr();
  ~CWPDMgr();
  CWPDMgr(const CWPDMgr&) = delete;
  CWPDMgr& operator=(const CWPDMgr&) = delete;

  // Test seam: a port that detection does not find (PTP/IP, a folder), with the model whose
  // abilities open it ("PTP/IP Camera", "Directory Browse"). Listed after the detected ones.
  // reachedAt, when given, is the port opened in its place: a test camera standing in for a
  // USB device named "usb:BUS,DEV".
  void AddPortForTests(const std::wstring& id, const std::wstring& model,
                       const std::wstring& reachedAt = {});

  // Test seam: scripted answers of the back end. Each later detection (kDetect; the identifier
  // is not used) or opening of the device with the identifier (kOpen) takes the next code of the
  // step's script: GP_OK makes the real call, a failure code is answered in its place (a failed
  // detection finds no device, the test ports included). A used-up script makes real calls.
  enum class ScriptedStep { kDetect, kOpen };
  void ScriptForTests(ScriptedStep step, const std::wstring& id, std::vector<WPDResult> codes);

  // Start-up, once: in a run with a user interface starts the device notifications
  // (CWPDDeviceMonitor); false, logged as "Unable to initialize Windows Portable Device
  // Manager", when they cannot start. Without a user interface nothing starts; true.
  bool Initialize(bool userInterface);
  // Exit: stops the device notifications and the event thread and waits for both, so nothing
  // posts afterwards. The destructor does the same.
  void Shutdown();

  // The folder transfers write into (the product's application-data folder).
  void SetTransferFolder(const std::wstring& folder);

  // Devices of the category that open; with kAll the number the system reports, unopened.
  unsigned GetDeviceCount(WPDCategory category);
  // Appends the identifiers of the devices of the category that open, in system order. Returns
  // the number of devices the system reports (not the number appended).
  unsigned EnumerateAllDevices(std::vector<std::wstring>& ids, WPDCategory category);
  bool SupportsFunctionalCategory(const WPDDevice& device, WPDCategory category) const;

  // Nothing when the tree is null or has no window. Otherwise empties the map and adds one item
  // per capture-capable device under the parent, with its name.
  void PopulateTree(WPDTree* tree, WPDTreeItem parent, WPDDeviceMap& map);

  // Opens the device with this identifier (empty: the first device that opens) and makes it
  // current; when it fails to open, the current device is dropped. An identifier that is not
  // listed leaves the current device as it was. Returns the current device after the call.
  WPDDevicePtr GetDeviceForIdAndSet(const std::wstring& id);
  // Makes the device current (null: none), moving the event thread to it; then, in every case,
  // runs the diagnostic pass on the device passed in.
  void SetCurrentDevice(WPDDevicePtr device);
  WPDDevicePtr CurrentDevice() const;
  // The diagnostic pass: logs what the device cannot report of its storages (its functional
  // objects); a null device is logged as such. Changes nothing; nothing depends on it.
  static void GetFunctionalObjectIdForCamera(const WPDDevicePtr& device);

  // A device was unplugged: drops the current device when it is that device.
  void OnDeviceRemoved(const std::wstring& id);

  // Starts the event thread of the device: it waits for the device's events in short slices
  // (holding the device's mutex per slice only, none while a transfer or capture is under way)
  // and hands each added object to CWPDEventCallback. It ends when the device is no longer
  // current, when waiting fails (logged) or when the device reports no events, and when
  // UnregisterForEventNotifications or the destructor stops it. One event thread at a time:
  // registering another device stops the previous one. Nothing for a null device or the device
  // already listened to.
  void RegisterForEventNotifications(const WPDDevicePtr& device);
  // Stops the event thread of the device and waits for it (an object being copied is finished
  // first); nothing when the thread listens to another device or none.
  void UnregisterForEventNotifications(const WPDDevicePtr& device);
  // The identifier of the device whose event thread runs; empty when none runs.
  std::wstring EventDevice() const;

  // The window that gets the response to a transfer, and the message number it gets.
  void SetResponseTarget(fw::WindowHandle window, unsigned message);
  // After a successful transfer: posts the response to the window through fw::MessageQueue, both
  // parameters 0, with the transferred file's full path as the message's text; the posting
  // thread does not wait. Without a window it logs that none was registered; without a message
  // queue it logs that posting is not available.
  void SendResponse();

  // Sends the device the capture command; the result of the command.
  WPDResult InitiateStillImageCapture(WPDDevice& device);

  // Copies the object (its identifier is its full path on the device, "/store_00010001/A.JPG")
  // into the transfer folder; success when the whole file was written. TransferredFile() then
  // names it; after a failure it names the path that failed, or is unchanged when the transfer
  // did not get as far as naming the file.
  WPDResult TransferContentFromDevice(WPDDevice& device, const std::wstring& objectId);
  std::wstring TransferredFile() const;

  // The object's file name on the device (the last component of its identifier); out is changed
  // only on success.
  static WPDResult GetStringValue(const std::wstring& objectId, std::wstring& out);

  // Copies the object into the open file through one buffer of bufferSize bytes, holding the
  // device's mutex per block. total (may be null) receives the bytes written after a complete
  // copy.
  static WPDResult StreamCopy(int destinationFd, WPDDevice& device, const std::wstring& objectId,
                              std::size_t bufferSize, std::uint64_t* total);

  // Waits up to timeoutMs for one event of the device. addedObject receives the identifier of a
  // new object when the event announces one, else it is emptied. While a transfer or capture of
  // the device is under way it waits up to timeoutMs for that to end instead, and reports no
  // event. (The building block of the event thread.)
  static WPDResult WaitForDeviceEvent(WPDDevice& device, int timeoutMs, std::wstring& addedObject);

  // The ports the system reports now (detected, then the test ports); result is the detection's
  // code.
  std::vector<WPDPort> ListPorts(WPDResult& result);

 private:
  struct EventThread;
  void ListenForEvents(EventThread& events);
  static void Stop(std::shared_ptr<EventThread> events);

  // EnumerateAllDevices, with the ports it listed.
  unsigned Enumerate(std::vector<std::wstring>& ids, WPDCategory category,
                     std::vector<WPDPort>& ports);
  WPDDevicePtr Open(const WPDPort& port, WPDResult& result);
  // The next scripted code of the script; GP_OK when it is used up.
  WPDResult NextScripted(std::vector<WPDResult>& script);
  _CameraAbilitiesList* Abilities();

  mutable std::mutex mutex_;  // guards the members below
  WPDDevicePtr m_pDevice;
  std::wstring m_strTransferredFile;
  fw::WindowHandle m_pClientWnd = nullptr;
  unsigned m_nResponseMsg = 0;
  std::wstring transferFolder_;
  std::vector<WPDPort> testPorts_;
  std::vector<WPDResult> detectScript_;
  std::map<std::wstring, std::vector<WPDResult>> openScripts_;
  _CameraAbilitiesList* abilities_ = nullptr;  // libgphoto2's driver table, loaded once
  _GPContext* context_ = nullptr;

  std::unique_ptr<CWPDDeviceMonitor> monitor_;  // user-interface thread only
  mutable std::mutex eventsMutex_;              // guards events_
  std::shared_ptr<EventThread> events_;
};
