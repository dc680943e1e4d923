// The device manager against a PTP/IP test camera on 127.0.0.1 (tests/cloud/ptpip_camera.py),
// reached through libgphoto2 as "ptpip:127.0.0.1:P:P".
#include <gphoto2/gphoto2-result.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestDevices.h"
#include "cloud/WPDEventCallback.h"
#include "cloud/WPDMgr.h"
#include "foundation/Log.h"
#include "fw/core/MessageQueue.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace cloud_wpd_mgr_test {
namespace {

namespace fs = std::filesystem;
using test::kPtpIpModel;
using test::kPython;
using test::PostRecorder;
using test::TestCamera;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

// A tree that records what the manager inserts.
class RecordingTree : public WPDTree {
 public:
  explicit RecordingTree(bool hasWindow) : hasWindow_(hasWindow) {}
  bool HasWindow() const override { return hasWindow_; }
  WPDTreeItem InsertItem(const std::wstring& text, WPDTreeItem parent) override {
    items.push_back({text, parent});
    return 100 + items.size();
  }
  std::vector<std::pair<std::wstring, WPDTreeItem>> items;

 private:
  bool hasWindow_;
};

class WPDMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sets up the logger's file before anything logs.
    test::LogCapture start;
    PYR_REQUIRE(fs::exists(kPython), "/usr/bin/python3 is not installed");
    transfers_ = tree_.Root() / "appdata" / "Pyrelta";
    manager_.SetTransferFolder(transfers_.wstring());
  }

  std::unique_ptr<TestCamera> StartCamera(const std::string& picture,
                                          std::vector<std::string> extra = {}) {
    auto camera = std::make_unique<TestCamera>(tree_, picture, std::move(extra));
    if (camera->Running()) manager_.AddPortForTests(camera->Port(), kPtpIpModel);
    return camera;
  }

  test::TempTree tree_;
  fs::path transfers_;
  CWPDMgr manager_;
};

TEST_F(WPDMgrTest, TestCameraIsCountedListedAndSelected) {
  const auto camera = StartCamera("x");
  ASSERT_TRUE(camera->Running());
  EXPECT_EQ(manager_.GetDeviceCount(WPDCategory::kStillImageCapture), 1u);
  EXPECT_EQ(manager_.GetDeviceCount(WPDCategory::kAll), 1u);

  RecordingTree tree(true);
  WPDDeviceMap map = {{7, L"stale"}};
  manager_.PopulateTree(&tree, 42, map);
  ASSERT_EQ(tree.items.size(), 1u);
  EXPECT_EQ(tree.items[0].first, kPtpIpModel);
  EXPECT_EQ(tree.items[0].second, 42u);
  EXPECT_EQ(map, (WPDDeviceMap{{101, camera->Port()}}));

  // An empty identifier selects the first device that opens; the diagnostic pass asks it for
  // its storages and finds nothing to log.
  test::LogCapture log;
  const WPDDevicePtr device = manager_.GetDeviceForIdAndSet(L"");
  ASSERT_TRUE(device);
  EXPECT_EQ(device->Id(), camera->Port());
  EXPECT_TRUE(device->CanCapture());
  EXPECT_EQ(manager_.CurrentDevice(), device);
  // The camera saw a session opened with the operations of a PTP driver.
  EXPECT_TRUE(camera->Logged("op 0x1002 1"));
  EXPECT_TRUE(camera->Logged("op 0x1001 "));
  EXPECT_EQ(log.CountSeverity(Log::kErr), 0);
}

TEST_F(WPDMgrTest, TreeWithoutWindowLeavesTheMapAlone) {
  const auto camera = StartCamera("x");
  ASSERT_TRUE(camera->Running());
  RecordingTree noWindow(false);
  WPDDeviceMap map = {{7, L"kept"}};
  manager_.PopulateTree(&noWindow, 1, map);
  manager_.PopulateTree(nullptr, 1, map);
  EXPECT_TRUE(noWindow.items.empty());
  EXPECT_EQ(map, (WPDDeviceMap{{7, L"kept"}}));
}

TEST_F(WPDMgrTest, FolderDeviceIsNotCountedButCanBeSelected) {
  const auto camera = StartCamera("x");
  ASSERT_TRUE(camera->Running());
  const std::wstring folder = L"disk:" + tree_.MakeDir("pictures");
  manager_.AddPortForTests(folder, L"Directory Browse");
  test::LogCapture log;

  EXPECT_EQ(manager_.GetDeviceCount(WPDCategory::kStillImageCapture), 1u);
  EXPECT_EQ(manager_.GetDeviceCount(WPDCategory::kAll), 2u);
  RecordingTree tree(true);
  WPDDeviceMap map;
  manager_.PopulateTree(&tree, 0, map);
  EXPECT_EQ(map, (WPDDeviceMap{{101, camera->Port()}}));
  EXPECT_EQ(log.Count(Log::kInf, "CWPDMgr::EnumerateAllDevices",
                      "Device does not support image capture: Directory Browse"),
            1);

  const WPDDevicePtr device = manager_.GetDeviceForIdAndSet(folder);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->Id(), folder);
  EXPECT_FALSE(device->CanCapture());
}

TEST_F(WPDMgrTest, NoDeviceGivesCountZeroAndNoCurrentDevice) {
  test::LogCapture log;
  EXPECT_EQ(manager_.GetDeviceCount(WPDCategory::kStillImageCapture), 0u);
  EXPECT_EQ(log.Count(Log::kInf, "CWPDMgr::GetDeviceCount",
                      "PortableDeviceManager::GetDevices Failed or no portable devices were found"),
            1);
  EXPECT_FALSE(manager_.GetDeviceForIdAndSet(L""));
  EXPECT_FALSE(manager_.GetDeviceForIdAndSet(L"ptpip:127.0.0.1:1:1"));
}

TEST_F(WPDMgrTest, DeviceThatDoesNotOpenIsLoggedAndPassedOver) {
  const auto camera = StartCamera("x");
  ASSERT_TRUE(camera->Running());
  // A port where nothing listens: the camera was there and is gone.
  test::TempTree goneTree;
  auto gone = std::make_unique<TestCamera>(goneTree, "y");
  ASSERT_TRUE(gone->Running());
  const std::wstring gonePort = gone->Port();
  gone.reset();
  manager_.AddPortForTests(gonePort, kPtpIpModel);
  test::LogCapture log;

  EXPECT_EQ(manager_.GetDeviceCount(WPDCategory::kStillImageCapture), 1u);
  EXPECT_EQ(log.Count(Log::kErr, "CWPDMgr::GetDeviceCount",
                      "Unable to open DeviceId: " + fw::WideToUtf8(gonePort)),
            1);
  const WPDDevicePtr device = manager_.GetDeviceForIdAndSet(camera->Port());
  ASSERT_TRUE(device);
  // It is not listed either, so selecting it leaves the current device as it was.
  EXPECT_EQ(manager_.GetDeviceForIdAndSet(gonePort), device);
}

TEST_F(WPDMgrTest, RemovalDropsOnlyTheCurrentDevice) {
  const auto camera = StartCamera("x");
  ASSERT_TRUE(camera->Running());
  const WPDDevicePtr device = manager_.GetDeviceForIdAndSet(camera->Port());
  ASSERT_TRUE(device);
  // Identifiers are compared exactly: another letter case is another device.
  std::wstring otherCase = fw::ToUpper(camera->Port());
  EXPECT_EQ(manager_.GetDeviceForIdAndSet(otherCase), device);

  manager_.OnDeviceRemoved(L"usb:001,004");
  manager_.OnDeviceRemoved(otherCase);
  EXPECT_EQ(manager_.CurrentDevice(), device);
  manager_.OnDeviceRemoved(camera->Port());
  EXPECT_FALSE(manager_.CurrentDevice());
}

// Detection failing: nothing is counted, listed or selected, the code is logged, and the current
// device stays; the next detection finds the camera again.
TEST_F(WPDMgrTest, FailedDetectionFindsNoDevice) {
  const auto camera = StartCamera("x");
  ASSERT_TRUE(camera->Running());
  const WPDDevicePtr current = manager_.GetDeviceForIdAndSet(camera->Port());
  ASSERT_TRUE(current);
  manager_.ScriptForTests(CWPDMgr::ScriptedStep::kDetect, {}, {GP_ERROR_IO, GP_ERROR_IO, -53});
  test::LogCapture log;

  EXPECT_EQ(manager_.GetDeviceCount(WPDCategory::kAll), 0u);
  RecordingTree tree(true);
  WPDDeviceMap map = {{7, L"stale"}};
  manager_.PopulateTree(&tree, 0, map);
  EXPECT_TRUE(tree.items.empty());
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(manager_.GetDeviceForIdAndSet(camera->Port()), current);
  EXPECT_EQ(log.Count(Log::kErr, "CWPDMgr::GetDeviceCount",
                      "Failed to get number of devices on the system - hr: -7"),
            1);
  EXPECT_EQ(log.Count(Log::kErr, "CWPDMgr::EnumerateAllDevices",
                      "Failed to get number of devices on the system - hr: -7"),
            1);
  EXPECT_EQ(log.Count(Log::kErr, "CWPDMgr::EnumerateAllDevices",
                      "Failed to get number of devices on the system - hr: -53"),
            1);
  EXPECT_EQ(log.Count(Log::kInf, "CWPDMgr::GetDeviceCount",
                      "PortableDeviceManager::GetDevices Failed or no portable devices were found"),
            1);
  EXPECT_EQ(manager_.GetDeviceCount(WPDCategory::kAll), 1u);
}

// Opening failing at a scripted moment: while counting or listing the device is passed over;
// when it opened for the listing but not for the selection the current device is dropped with
// its event thread, and the next selection that opens makes it current again with events.
TEST_F(WPDMgrTest, FailedOpeningPassesOverOrDropsTheDevice) {
  const auto camera = StartCamera("x");
  ASSERT_TRUE(camera->Running());
  const std::wstring id = camera->Port();
  const std::string port = fw::WideToUtf8(id);
  const WPDDevicePtr current = manager_.GetDeviceForIdAndSet(id);
  ASSERT_TRUE(current);
  ASSERT_EQ(manager_.EventDevice(), id);
  RecordingTree tree(true);
  WPDDeviceMap map;
  struct Case {
    const char* name;
    std::vector<WPDResult> opens;
    std::function<void()> call;
    std::function<void()> check;
    int severity;
    const char* scope;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"counting",
       {GP_ERROR_IO},
       [&] { EXPECT_EQ(manager_.GetDeviceCount(WPDCategory::kStillImageCapture), 0u); },
       [&] { EXPECT_EQ(manager_.CurrentDevice(), current); },
       Log::kErr,
       "CWPDMgr::GetDeviceCount",
       "Unable to open DeviceId: " + port},
      {"the tree",
       {GP_ERROR_IO},
       [&] { manager_.PopulateTree(&tree, 0, map); },
       [&] {
         EXPECT_TRUE(tree.items.empty());
         EXPECT_TRUE(map.empty());
       },
       Log::kErr,
       "CWPDMgr::EnumerateAllDevices",
       "Unable to open DeviceId: " + port},
      {"the listing of a selection: the current device stays",
       {GP_ERROR_IO},
       [&] { EXPECT_EQ(manager_.GetDeviceForIdAndSet(id), current); },
       [&] { EXPECT_EQ(manager_.EventDevice(), id); },
       Log::kErr,
       "CWPDMgr::EnumerateAllDevices",
       "Unable to open DeviceId: " + port},
      {"the selection itself: the current device goes, and the diagnostic pass says so",
       {GP_OK, GP_ERROR_IO},
       [&] { EXPECT_FALSE(manager_.GetDeviceForIdAndSet(id)); },
       [&] {
         EXPECT_FALSE(manager_.CurrentDevice());
         EXPECT_EQ(manager_.EventDevice(), L"");
       },
       Log::kErr,
       "CWPDMgr::GetDeviceForIdAndSet",
       "Unable to open selected DeviceId: " + port},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager_.ScriptForTests(CWPDMgr::ScriptedStep::kOpen, id, c.opens);
    test::LogCapture log;
    c.call();
    c.check();
    EXPECT_EQ(log.Count(c.severity, c.scope, c.text), 1);
    EXPECT_EQ(log.Count(Log::kErr, "CWPDMgr::GetFunctionalObjectIdForCamera",
                        "! A nullptr IPortableDevice interface pointer was received"),
              manager_.CurrentDevice() ? 0 : 1);
  }
  const WPDDevicePtr again = manager_.GetDeviceForIdAndSet(id);
  ASSERT_TRUE(again);
  EXPECT_NE(again, current);
  EXPECT_EQ(manager_.EventDevice(), id);
}

// A picture taken on request or with the device's own button is copied by the event thread and
// announced to the client window with its path.
TEST_F(WPDMgrTest, NewPictureIsCopiedAndPostedWithItsPath) {
  struct Case {
    const char* what;
    bool button;
    std::size_t size;
    const char* name;  // --name of the camera; null: its default name
    const char* file;  // expected file in the transfer folder
  };
  const Case cases[] = {
      // More than one transfer block, and not a whole number of blocks.
      {"capture", false, 2 * 1024 * 1024 + 12345, "DSC_0042.JPG", "DSC_0042.JPG"},
      {"button", true, 300000, nullptr, "IMG_0001.JPG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempTree tree;
    const std::string picture = RandomBytes(c.size, 1);
    std::vector<std::string> extra;
    if (c.name) extra = {"--name", c.name};
    TestCamera camera(tree, picture, extra);
    ASSERT_TRUE(camera.Running());
    PostRecorder posts;
    CWPDMgr manager;
    const fs::path folder = tree.Root() / "out";
    manager.SetTransferFolder(folder.wstring());
    manager.AddPortForTests(camera.Port(), kPtpIpModel);
    int window = 0;
    manager.SetResponseTarget(&window, 1881);
    const WPDDevicePtr device = manager.GetDeviceForIdAndSet(L"");
    ASSERT_TRUE(device);
    EXPECT_EQ(manager.EventDevice(), camera.Port());

    if (c.button) {
      camera.PressButton();
      ASSERT_TRUE(camera.WaitFor("button"));
    } else {
      EXPECT_EQ(manager.InitiateStillImageCapture(*device), 0);
    }
    // Trigger-capture: InitiateCapture with storage 0 and format 0, the camera chooses.
    EXPECT_EQ(camera.Logged("op 0x100E 0 0"), !c.button);

    const fs::path expected = folder / c.file;
    EXPECT_EQ(posts.WaitFor(1),
              (std::vector<PostRecorder::Post>{{&window, 1881, 0, 0, expected.wstring()}}));
    EXPECT_EQ(manager.TransferredFile(), expected.wstring());
    EXPECT_EQ(ReadBytes(expected), picture);
  }
}

// The event thread runs for the current device only: it ends when the device is replaced,
// dropped by a removal or set to none, and the next current device gets one of its own.
TEST_F(WPDMgrTest, EventThreadFollowsTheCurrentDevice) {
  const auto first = StartCamera("1");
  const test::TempTree otherTree;
  const auto second = std::make_unique<TestCamera>(otherTree, "2");
  ASSERT_TRUE(first->Running() && second->Running());
  manager_.AddPortForTests(second->Port(), kPtpIpModel);
  EXPECT_EQ(manager_.EventDevice(), L"");
  ASSERT_TRUE(manager_.GetDeviceForIdAndSet(first->Port()));
  EXPECT_EQ(manager_.EventDevice(), first->Port());
  ASSERT_TRUE(manager_.GetDeviceForIdAndSet(second->Port()));
  EXPECT_EQ(manager_.EventDevice(), second->Port());
  manager_.OnDeviceRemoved(first->Port());
  EXPECT_EQ(manager_.EventDevice(), second->Port());
  manager_.OnDeviceRemoved(second->Port());
  EXPECT_EQ(manager_.EventDevice(), L"");
  ASSERT_TRUE(manager_.GetDeviceForIdAndSet(first->Port()));
  EXPECT_EQ(manager_.EventDevice(), first->Port());
  manager_.SetCurrentDevice(nullptr);
  EXPECT_EQ(manager_.EventDevice(), L"");
}

// The file a new picture is copied to, by the name the device gives it: cut to its last
// component; a name that cannot stand as a file name takes the identifier-based one (the
// identifier, "/store_00010001/<name>", followed by ".data", cut the same way, else
// "object.data"); a name already present gets a numbered suffix and the file there stays.
TEST_F(WPDMgrTest, NewPictureFileNames) {
  struct Case {
    const char* what;
    std::string name;  // the object's file name on the device
    std::size_t size;
    bool present;      // a file of that name is already in the folder
    const char* file;  // the file the picture is copied to
  };
  const Case cases[] = {
      {"plain name", "DSC_0001.JPG", 7000, false, "DSC_0001.JPG"},
      {"0-byte object", "DSC_0002.JPG", 0, false, "DSC_0002.JPG"},
      {"folder parts", "C:\\DCIM\\100CANON\\IMG_7.JPG", 100, false, "IMG_7.JPG"},
      {"parent folders", "..\\..\\evil.jpg", 100, false, "evil.jpg"},
      {"drive colon", "x:y.jpg", 100, false, "y.jpg"},
      {"dot", ".", 100, false, "..data"},
      {"dot dot", "..", 100, false, "...data"},
      {"control character", "IMG\x01.JPG", 100, false, "object.data"},
      // libgphoto2 names an object without a file name "<none>".
      {"empty", "", 100, false, "<none>"},
      {"already present", "IMG_0001.JPG", 100, true, "IMG_0001 (1).JPG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempTree tree;
    const std::string picture = RandomBytes(c.size, 7);
    TestCamera camera(tree, picture, {"--name", c.name});
    ASSERT_TRUE(camera.Running());
    const fs::path folder = tree.Root() / "out";
    if (c.present) {
      fs::create_directories(folder);
      std::ofstream(folder / c.name, std::ios::binary) << "not yet imported";
    }
    PostRecorder posts;
    CWPDMgr manager;
    manager.SetTransferFolder(folder.wstring());
    manager.AddPortForTests(camera.Port(), kPtpIpModel);
    int window = 0;
    manager.SetResponseTarget(&window, 1881);
    ASSERT_TRUE(manager.GetDeviceForIdAndSet(L""));

    camera.PressButton();
    const fs::path expected = folder / c.file;
    EXPECT_EQ(posts.WaitFor(1),
              (std::vector<PostRecorder::Post>{{&window, 1881, 0, 0, expected.wstring()}}));
    EXPECT_EQ(ReadBytes(expected), picture);
    EXPECT_EQ(FilesIn(folder).size(), c.present ? 2u : 1u);
    if (c.present) {
      EXPECT_EQ(ReadBytes(folder / c.name), "not yet imported");
    }
  }
}

// Objects already on the camera, copied by identifier.
TEST_F(WPDMgrTest, StoredObjectsArriveByteForByte) {
  struct Case {
    const char* what;
    std::size_t size;
  };
  const Case cases[] = {
      {"empty object", 0},
      {"one byte", 1},
      {"exactly one block", 1024 * 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempTree tree;
    const std::string picture = RandomBytes(c.size, 3);
    TestCamera camera(tree, picture, {"--preload", "1"});
    ASSERT_TRUE(camera.Running());
    CWPDMgr manager;
    const fs::path folder = tree.Root() / "out";
    manager.SetTransferFolder(folder.wstring());
    manager.AddPortForTests(camera.Port(), kPtpIpModel);
    const WPDDevicePtr device = manager.GetDeviceForIdAndSet(L"");
    ASSERT_TRUE(device);
    ASSERT_EQ(manager.TransferContentFromDevice(*device, L"/store_00010001/IMG_0001.JPG"), 0);
    EXPECT_EQ(manager.TransferredFile(), (folder / "IMG_0001.JPG").wstring());
    EXPECT_TRUE(fs::is_regular_file(folder / "IMG_0001.JPG"));
    EXPECT_EQ(ReadBytes(folder / "IMG_0001.JPG"), picture);
  }
}

TEST_F(WPDMgrTest, SecondPictureOfTheSameNameDoesNotReplaceTheFirst) {
  const std::string picture = RandomBytes(1000, 4);
  const auto camera = StartCamera(picture, {"--preload", "1"});
  ASSERT_TRUE(camera->Running());
  fs::create_directories(transfers_);
  std::ofstream(transfers_ / "IMG_0001.JPG", std::ios::binary) << "not yet imported";
  const WPDDevicePtr device = manager_.GetDeviceForIdAndSet(L"");
  ASSERT_TRUE(device);

  ASSERT_EQ(manager_.TransferContentFromDevice(*device, L"/store_00010001/IMG_0001.JPG"), 0);
  EXPECT_EQ(manager_.TransferredFile(), (transfers_ / "IMG_0001 (1).JPG").wstring());
  EXPECT_EQ(ReadBytes(transfers_ / "IMG_0001 (1).JPG"), picture);
  EXPECT_EQ(ReadBytes(transfers_ / "IMG_0001.JPG"), "not yet imported");
}

// A camera that went away answers every later request with a failure; writing to its closed
// connection must not end the process.
TEST_F(WPDMgrTest, CameraGoneAnswersFailures) {
  const auto camera = StartCamera("x");
  ASSERT_TRUE(camera->Running());
  const WPDDevicePtr device = manager_.GetDeviceForIdAndSet(L"");
  ASSERT_TRUE(device);
  manager_.SetCurrentDevice(nullptr);
  camera->Kill();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(manager_.InitiateStillImageCapture(*device), 0);
    EXPECT_LT(manager_.TransferContentFromDevice(*device, L"/store_00010001/IMG_0001.JPG"), 0);
  }
  EXPECT_TRUE(FilesIn(transfers_).empty());
}

TEST_F(WPDMgrTest, CameraKilledMidTransferLeavesNoFile) {
  const std::string picture = RandomBytes(3 * 1024 * 1024, 5);
  const auto camera = StartCamera(picture, {"--preload", "1", "--stall-after", "200000"});
  ASSERT_TRUE(camera->Running());
  const WPDDevicePtr device = manager_.GetDeviceForIdAndSet(L"");
  ASSERT_TRUE(device);
  PostRecorder posts;
  int window = 0;
  manager_.SetResponseTarget(&window, 1881);
  test::LogCapture log;

  // Copied as the event thread copies a new object, so a response would be posted.
  WPDResult result = 0;
  std::thread transfer([&] {
    const WPDEvent added{WPDEventType::kObjectAdded, L"/store_00010001/IMG_0001.JPG"};
    result = CWPDEventCallback(manager_).OnEvent(&added);
  });
  const bool stalled = camera->WaitFor("stalled");
  camera->Kill();
  transfer.join();
  ASSERT_TRUE(stalled);
  EXPECT_LT(result, 0);
  EXPECT_TRUE(FilesIn(transfers_).empty());
  EXPECT_TRUE(posts.WaitFor(1, std::chrono::milliseconds(200)).empty());
  EXPECT_EQ(log.Count(Log::kErr, "CWPDMgr::TransferContentFromDevice",
                      "Failed to transfer object from device - hr: "),
            1);
}

// A transfer goes before the event thread: a picture taken with the camera's button while a
// transfer is under way is fetched after the transfer's last block, not between its blocks.
TEST_F(WPDMgrTest, PictureTakenDuringATransferIsFetchedAfterIt) {
  constexpr std::size_t kBlock = 1024 * 1024;
  const std::string picture = RandomBytes(24 * kBlock, 7);
  const auto camera = StartCamera(picture, {"--preload", "1"});
  ASSERT_TRUE(camera->Running());
  PostRecorder posts;
  int window = 0;
  manager_.SetResponseTarget(&window, 1881);
  const WPDDevicePtr device = manager_.GetDeviceForIdAndSet(L"");
  ASSERT_TRUE(device);
  ASSERT_EQ(manager_.EventDevice(), camera->Port());

  // The button goes down as soon as the camera has served the second block.
  std::thread press([&camera] {
    const std::string second =
        "op 0x101B 1 " + std::to_string(kBlock) + " " + std::to_string(kBlock);
    for (int i = 0; i < 10000; ++i) {
      if (camera->Logged(second)) {
        camera->PressButton();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const WPDResult result =
      manager_.TransferContentFromDevice(*device, L"/store_00010001/IMG_0001.JPG");
  press.join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadBytes(transfers_ / "IMG_0001.JPG"), picture);
  const fs::path added = transfers_ / "IMG_0002.JPG";
  EXPECT_EQ(posts.WaitFor(1),
            (std::vector<PostRecorder::Post>{{&window, 1881, 0, 0, added.wstring()}}));
  EXPECT_EQ(ReadBytes(added), picture);

  // In the camera's log: the press, the last block of the first object, the first request
  // about the new one.
  const std::vector<std::string> lines = camera->Log();
  std::size_t button = lines.size(), lastBlock = 0, firstOfNew = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line == "button" && button == lines.size()) button = i;
    if (line.rfind("op 0x101B 1 ", 0) == 0) lastBlock = i;
    const bool aboutNew = line.rfind("op 0x1008 2", 0) == 0 || line.rfind("op 0x101B 2 ", 0) == 0;
    if (aboutNew && firstOfNew == lines.size()) firstOfNew = i;
  }
  ASSERT_LT(button, lastBlock) << "the press came after the transfer";
  EXPECT_LT(lastBlock, firstOfNew);
}

TEST_F(WPDMgrTest, TransferWithoutAUsableFolderFails) {
  const auto camera = StartCamera("abc", {"--preload", "1"});
  ASSERT_TRUE(camera->Running());
  // The folder's place is taken by a file.
  const std::wstring blocked = tree_.WriteFile("blocked", "file");
  manager_.SetTransferFolder(blocked);
  const WPDDevicePtr device = manager_.GetDeviceForIdAndSet(L"");
  ASSERT_TRUE(device);
  test::LogCapture log;

  EXPECT_LT(manager_.TransferContentFromDevice(*device, L"/store_00010001/IMG_0001.JPG"), 0);
  EXPECT_EQ(manager_.TransferredFile(), blocked + L"/IMG_0001.JPG");
  EXPECT_EQ(log.Count(Log::kErr, "CWPDMgr::TransferContentFromDevice",
                      "Failed to create a temporary file named: "),
            1);
}

// What an event of the current device does, against a camera holding one picture.
TEST_F(WPDMgrTest, EventsCopyOnlyAddedObjects) {
  struct Case {
    const char* what;
    bool withEvent;
    WPDEventType type;
    const wchar_t* objectId;
    bool deviceCurrent;
    bool clientWindow;
    bool succeeds;
    bool fileWritten;
    int severity;  // of the one record expected; -1: no record at all
    const char* scope;
    const char* record;
  };
  const wchar_t* const kObject = L"/store_00010001/IMG_0001.JPG";
  const Case cases[] = {
      {"no event", false, WPDEventType::kObjectAdded, kObject, true, true, true, false, -1, "", ""},
      {"object removed", true, WPDEventType::kObjectRemoved, kObject, true, true, true, false, -1,
       "", ""},
      {"device reset", true, WPDEventType::kDeviceReset, kObject, true, true, true, false, -1, "",
       ""},
      {"added, no device current", true, WPDEventType::kObjectAdded, kObject, false, true, false,
       false, Log::kErr, "CWPDEventCallback::OnEvent", "No Windows Portable Device available."},
      {"added, no client window", true, WPDEventType::kObjectAdded, kObject, true, false, true,
       true, Log::kErr, "CWPDMgr::SendResponse",
       "A response was requested but no client window was registered"},
      {"added, no object handle", true, WPDEventType::kObjectAdded, L"", true, true, false, false,
       Log::kErr, "CWPDEventCallback::OnEvent", "Unable to obtain object handle from device"},
      {"added, no message queue", true, WPDEventType::kObjectAdded, kObject, true, true, true, true,
       Log::kWrn, "CWPDMgr::SendResponse", "posting message 1881: not available"},
  };
  const std::string picture = RandomBytes(5000, 6);
  const auto camera = StartCamera(picture, {"--preload", "1"});
  ASSERT_TRUE(camera->Running());
  int window = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempTree tree;
    const fs::path folder = tree.Root() / "out";
    CWPDMgr manager;
    manager.SetTransferFolder(folder.wstring());
    manager.AddPortForTests(camera->Port(), kPtpIpModel);
    if (c.deviceCurrent) {
      ASSERT_TRUE(manager.GetDeviceForIdAndSet(L""));
    }
    if (c.clientWindow) manager.SetResponseTarget(&window, 1881);
    test::LogCapture log;

    CWPDEventCallback callback(manager);
    const WPDEvent event{c.type, c.objectId};
    const WPDResult result = callback.OnEvent(c.withEvent ? &event : nullptr);
    EXPECT_EQ(result >= 0, c.succeeds) << result;
    EXPECT_EQ(fs::exists(folder / "IMG_0001.JPG"), c.fileWritten);
    if (c.fileWritten) {
      EXPECT_EQ(ReadBytes(folder / "IMG_0001.JPG"), picture);
    } else {
      EXPECT_TRUE(FilesIn(folder).empty());
    }
    if (c.severity < 0) {
      EXPECT_TRUE(log.Empty());
    } else {
      EXPECT_EQ(log.Count(c.severity, c.scope, c.record), 1);
    }
  }
}

}  // namespace
}  // namespace cloud_wpd_mgr_test
