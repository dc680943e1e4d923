// The udev monitor against umockdev's test bed: USB cameras added and removed on the bed reach
// the manager and the registered windows with their libgphoto2 port paths. Runs under
// umockdev-wrapper (tests/cloud/udev/run_umockdev.sh).
#include <gtest/gtest.h>
#include <umockdev.h>

#include <memory>
#include <string>
#include <vector>

#include "TestDevices.h"
#include "cloud/WPDDeviceMonitor.h"
#include "cloud/WPDMgr.h"
#include "foundation/Log.h"
#include "support/LogFile.h"

namespace cloud_udev_device_monitor_test {
namespace {

namespace fs = std::filesystem;
using test::PostRecorder;
using test::TestCamera;

struct Usb {
  const char* name;  // the sysfs name on the bed
  const char* bus;
  const char* device;
};

class DeviceMonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::LogCapture start;
    bed_ = umockdev_testbed_new();
    ASSERT_TRUE(umockdev_in_mock_environment()) << "run under umockdev-wrapper";
    transfers_ = tree_.Root() / "out";
    manager_.SetTransferFolder(transfers_.wstring());
  }
  void TearDown() override {
    monitor_.reset();
    WPDUtil::UnregisterForDeviceNotifications(&navigator_);
    WPDUtil::UnregisterForDeviceNotifications(&other_);
    if (bed_) g_object_unref(bed_);
  }

  // Adds the camera to the bed, which announces it; its sysfs path.
  std::string Plug(const Usb& usb) {
    gchar* path = umockdev_testbed_add_device(bed_, "usb", usb.name, nullptr,
                                              // attributes
                                              "busnum", usb.bus, "devnum", usb.device, "idVendor",
                                              "04a9", "idProduct", "3218", nullptr,
                                              // properties
                                              "DEVTYPE", "usb_device", "BUSNUM", usb.bus, "DEVNUM",
                                              usb.device, "ID_GPHOTO2", "1", nullptr);
    std::string sysPath = path ? path : "";
    g_free(path);
    return sysPath;
  }
  // Announces the removal (the bed does not) and takes the camera off the bed.
  void Unplug(const std::string& sysPath) {
    umockdev_testbed_uevent(bed_, sysPath.c_str(), "remove");
    umockdev_testbed_remove_device(bed_, sysPath.c_str());
  }
  static PostRecorder::Post Arrival(fw::WindowHandle window, const wchar_t* port) {
    return {window, WPDUtil::kDeviceChange, WPDUtil::kDeviceArrival, 0, port};
  }
  static PostRecorder::Post Removal(fw::WindowHandle window, const wchar_t* port) {
    return {window, WPDUtil::kDeviceChange, WPDUtil::kDeviceRemoveComplete, 0, port};
  }

  UMockdevTestbed* bed_ = nullptr;
  test::TempTree tree_;
  fs::path transfers_;
  CWPDMgr manager_;
  std::unique_ptr<CWPDDeviceMonitor> monitor_ = std::make_unique<CWPDDeviceMonitor>(manager_);
  int navigator_ = 0;
  int other_ = 0;
};

TEST_F(DeviceMonitorTest, ArrivalsAndRemovalsReachEveryRegisteredWindowWithTheirPorts) {
  PostRecorder posts;
  WPDUtil::RegisterForDeviceNotifications(nullptr);
  WPDUtil::RegisterForDeviceNotifications(&navigator_);
  WPDUtil::RegisterForDeviceNotifications(&other_);
  WPDUtil::RegisterForDeviceNotifications(&navigator_);  // listed once
  ASSERT_TRUE(monitor_->Start());
  EXPECT_TRUE(monitor_->Start());

  const std::string first = Plug({"1-1", "1", "5"});
  const std::string second = Plug({"2-3", "2", "17"});
  Unplug(first);
  EXPECT_EQ(posts.WaitFor(6), (std::vector<PostRecorder::Post>{
                                  Arrival(&navigator_, L"usb:001,005"),
                                  Arrival(&other_, L"usb:001,005"),
                                  Arrival(&navigator_, L"usb:002,017"),
                                  Arrival(&other_, L"usb:002,017"),
                                  Removal(&navigator_, L"usb:001,005"),
                                  Removal(&other_, L"usb:001,005"),
                              }));

  // Nothing after the monitor has stopped.
  monitor_->Stop();
  EXPECT_FALSE(monitor_->Running());
  Unplug(second);
  Plug({"1-2", "1", "6"});
  EXPECT_EQ(posts.WaitFor(7, std::chrono::seconds(1)).size(), 6u);
}

// A test camera stands in for the USB device the manager holds as current.
TEST_F(DeviceMonitorTest, RemovalDropsTheCurrentDeviceOnlyWhenItIsThatDevice) {
  const test::TempTree cameraTree;
  TestCamera camera(cameraTree, "picture");
  ASSERT_TRUE(camera.Running());
  manager_.AddPortForTests(L"usb:003,009", test::kPtpIpModel, camera.Port());
  PostRecorder posts;
  WPDUtil::RegisterForDeviceNotifications(&navigator_);
  ASSERT_TRUE(monitor_->Start());

  const std::string current = Plug({"3-1", "3", "9"});
  const std::string other = Plug({"3-2", "3", "10"});
  ASSERT_EQ(posts.WaitFor(2).size(), 2u);
  const WPDDevicePtr device = manager_.GetDeviceForIdAndSet(L"usb:003,009");
  ASSERT_TRUE(device);
  EXPECT_EQ(manager_.EventDevice(), L"usb:003,009");

  Unplug(other);
  ASSERT_EQ(posts.WaitFor(3).size(), 3u);
  EXPECT_EQ(manager_.CurrentDevice(), device);
  EXPECT_EQ(manager_.EventDevice(), L"usb:003,009");

  Unplug(current);
  // The manager has dropped the device before the windows hear of the removal.
  EXPECT_EQ(posts.WaitFor(4).back(), Removal(&navigator_, L"usb:003,009"));
  EXPECT_FALSE(manager_.CurrentDevice());
  EXPECT_EQ(manager_.EventDevice(), L"");

  // Plugged in again and selected, it gets events again: a button shot is copied and posted.
  Plug({"3-1", "3", "9"});
  ASSERT_EQ(posts.WaitFor(5).size(), 5u);
  int client = 0;
  manager_.SetResponseTarget(&client, 1881);
  ASSERT_TRUE(manager_.GetDeviceForIdAndSet(L"usb:003,009"));
  camera.PressButton();
  const std::vector<PostRecorder::Post> all = posts.WaitFor(6);
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all.back(),
            (PostRecorder::Post{&client, 1881, 0, 0, (transfers_ / "IMG_0001.JPG").wstring()}));
}

}  // namespace
}  // namespace cloud_udev_device_monitor_test
