// The GPS button through the form entry window, with a receiver on a pseudo-terminal whose slave
// is linked into a temporary device folder as one of the serial devices (ttyUSB<port - 1>; the
// other ports are links to nothing and do not open). The receiver sends a GGA sentence again and
// again. Cases: the static port used as it is, the receiver found by the scan and remembered as
// the dynamic port, the position texts with the MGRS grid in the targets, and failures that show
// their message and leave the targets as the user had them.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "RowFormFixture.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiText.h"
#include "formviews/FormEditors.h"
#include "formviews/GpsCaptureWorker.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Layer.h"
#include "settings/SettingKeysCloud.h"
#include "support/EnvVar.h"

namespace formviews_wnd_form_entry_gps_test {
namespace {

namespace fs = std::filesystem;
namespace msg = fw::ui::msg;
using namespace std::chrono_literals;
using test::FormEntryFixture;
using test::FormEntryHost;

// 38° 53.123' N, 77° 2.456' W.
constexpr const char* kFix = "GPGGA,123519,3853.123,N,07702.456,W,1,08,0.9,545.4,M,46.9,M,,";
// The same kind of sentence with a fix quality of 0 and empty position fields. It gets a valid
// checksum like the other one, so it tests a receiver that talks but has no position.
constexpr const char* kNoFix = "GPGGA,123519,,,,,0,00,,,M,,M,,";

// The checksum is the XOR of the characters between $ and *, written as two hex digits. For the
// body "AB", 0x41 ^ 0x42 is 0x03, which gives "$AB*03" and the line end.
std::string Nmea(const std::string& body) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
  return "$" + body + tail;
}

struct Box {
  std::wstring text;
  unsigned flags;
};

class GpsCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormEditors();
    const std::map<unsigned, std::wstring> texts = test::LocaleStrings();
    // The map is captured by value because the provider is called long after SetUp has returned.
    fw::StringTable::SetProvider([texts](unsigned id) -> std::optional<std::wstring> {
      const auto found = texts.find(id);
      if (found == texts.end()) return std::nullopt;
      return found->second;
    });
    // Stands in for the real box, so no test waits for a user. It holds this fixture's address, so
    // TearDown has to remove it.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes_.push_back({text, flags});
      return fw::kIdOk;
    });
    // The button and its targets have to be on the layer before the form is opened, since the
    // window builds its editors from the items.
    AddGpsItems();
    fixture_.Item(L"Lat")->SetItemText(L"typed lat");
    fixture_.Item(L"Long")->SetItemText(L"typed long");
    fixture_.Item(L"Grid")->SetItemText(L"typed grid");

    // O_NOCTTY keeps the terminal from becoming the controlling one of the test process.
    // O_NONBLOCK keeps the sender from hanging in a write when nobody reads, so it can still be
    // joined.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    slavePath_ = ptsname(master_);
    // Held open and raw, so that nothing is echoed while the reader has the port closed.
    slave_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(slave_, 0);
    termios raw{};
    ASSERT_EQ(tcgetattr(slave_, &raw), 0);
    cfmakeraw(&raw);
    ASSERT_EQ(tcsetattr(slave_, TCSANOW, &raw), 0);
    devices_ = fs::path(fixture_.Tree().MakeDir("dev"));
    deviceDir_ = std::make_unique<test::EnvVar>("PYRELTA_DEVICE_DIR", devices_.string());
    // The sender writes every 20 ms, so a wait of 300 ms leaves room for about fifteen sentences
    // while a scan over dead ports stays short.
    GpsCaptureWorker::SetProbeWaitForTest(300ms);
    ASSERT_EQ(host_.Open(fixture_), 1);
  }
  void TearDown() override {
    // The sender has to be stopped and joined before the descriptors are closed, since it writes
    // to master_. It may also never have been started, hence the joinable check.
    sending_ = false;
    if (sender_.joinable()) sender_.join();
    GpsCaptureWorker::SetProbeWaitForTest(0ms);
    fw::MessageBox::SetHandler(nullptr);
    kEntryEditorFactory::Install(nullptr);
    // The descriptors stay at -1 when SetUp stops early, and TearDown runs in that case too.
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }

  // A button "Gps" with the three targets, and the targets "Lat", "Long" and "Grid" under the
  // fixture's items.
  void AddGpsItems() {
    const LRect sheet = fixture_.Sheet();
    const std::int32_t w = sheet.right - sheet.left;
    const std::int32_t rowHeight = (sheet.top - sheet.bottom) / 20;
    const std::int32_t margin = w / 10;
    const auto band = [&](int n) {
      // Each band takes three quarters of a row and leaves a gap below it. With a margin of 200
      // and rows of 400, band 15 runs from -6200 to -6500 with its centre at -6350, and band 16
      // starts at -6600.
      const std::int32_t top = -margin - n * rowHeight;
      return kRect(SPoint(w / 2, top - rowHeight * 3 / 8), w - 2 * margin, rowHeight * 3 / 4, 0.0);
    };
    kLayer& layer = fixture_.EntryLayer();
    auto button = std::make_unique<fiBtn>(band(15), L"Gps");
    // The targets are written as "lat" and "LONG" while the items are called Lat and Long, so the
    // tests also need the lookup to ignore case.
    button->SetProperty(fiBtn::kPropBtnDestGpsLat, L"lat");
    button->SetProperty(fiBtn::kPropBtnDestGpsLong, L"LONG");
    button->SetProperty(fiBtn::kPropBtnDestGpsMgrs, L"Grid");
    layer.AddShape(std::move(button), 0);
    int n = 16;
    for (const wchar_t* name : {L"Lat", L"Long", L"Grid"}) {
      auto text = std::make_unique<fiText>(band(n++), name);
      text->SetItemText(L"");
      layer.AddShape(std::move(text), 0);
    }
  }

  // Serial devices ttyUSB0 .. ttyUSB<count - 1>; port receiverPort (from 1) is the receiver,
  // which sends the sentence body; 0: no receiver.
  void Devices(int count, int receiverPort, const std::string& body = kFix) {
    for (int i = 0; i < count; ++i) {
      const fs::path link = devices_ / ("ttyUSB" + std::to_string(i));
      // Ports count from 1 and device names from 0, so port 3 is ttyUSB2.
      if (i + 1 == receiverPort)
        fs::create_symlink(slavePath_, link);
      else
        fs::create_symlink(devices_ / "missing", link);
    }
    if (receiverPort <= 0) return;
    // Set before the thread starts, or its loop could end at once. An earlier sender has to be
    // joined by the caller, because assigning over a running std::thread ends the program.
    sending_ = true;
    sender_ = std::thread([this, sentence = Nmea(body)] {
      while (sending_) {
        // The result is ignored on purpose: a write that fails because the buffer is full is made
        // good by the next round.
        static_cast<void>(write(master_, sentence.data(), sentence.size()));
        std::this_thread::sleep_for(20ms);
      }
    });
  }

  // Presses the GPS button and lets the capture finish and its result arrive.
  void Capture() {
    const int index = host_.EditorIndex(L"Gps");
    ASSERT_GE(index, 0);
    host_.Form().PostMessage(msg::kFormGpsCapture, static_cast<std::uintptr_t>(index), 0);
    FormEntryHost::Pump();
    const auto end = std::chrono::steady_clock::now() + 60s;
    // The queue is pumped while waiting, so messages to the window are handled during the capture
    // too. The time limit turns a stuck worker into a failure instead of a hang.
    while (GpsCaptureWorker::Running() > 0 && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(5ms);
      FormEntryHost::Pump();
    }
    // A failure here leaves only this helper; the calling test goes on to its own checks.
    ASSERT_EQ(GpsCaptureWorker::Running(), 0) << "the capture did not end";
    // The result may have been posted just before the count fell to 0, so one more pump delivers
    // it.
    FormEntryHost::Pump();
  }

  [[nodiscard]] std::vector<std::wstring> Targets() const {
    return {fixture_.Item(L"Lat")->Qry_Text(), fixture_.Item(L"Long")->Qry_Text(),
            fixture_.Item(L"Grid")->Qry_Text()};
  }

  FormEntryFixture fixture_;
  FormEntryHost host_;
  std::vector<Box> boxes_;
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
  fs::path devices_;
  std::unique_ptr<test::EnvVar> deviceDir_;
  // Atomic because the test thread clears it while the sender thread reads it.
  std::atomic<bool> sending_{false};
  std::thread sender_;
};

TEST_F(GpsCapture, TheStaticPortIsUsedAsItIsAndThePositionFillsTheTargets) {
  ASSERT_TRUE(setting::kGpsStaticPort.Set(3));
  // The dynamic port names one that does not exist here, so its value of 7 afterwards shows that
  // the static port was used without a scan changing it.
  ASSERT_TRUE(setting::kGpsDynaPort.Set(7));
  Devices(3, 3);
  Capture();
  EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : fw::WideToUtf8(boxes_[0].text));
  // Minutes are divided by 60 and west is negative: 38 + 53.123 / 60 is about 38.8854, and the
  // longitude is about -77.0409.
  const std::wstring grid = MgrsText(38 + 53.123 / 60, -(77 + 2.456 / 60));
  ASSERT_EQ(grid.substr(0, 5), L"18SUJ");
  EXPECT_EQ(Targets(), (std::vector<std::wstring>{L"38\u00B053.123 N", L"77\u00B02.456 W", grid}));
  EXPECT_EQ(setting::kGpsDynaPort.Get(), 7);
}

TEST_F(GpsCapture, AMovedReceiverIsFoundByTheScanAndRememberedAsTheDynamicPort) {
  // The dynamic port unset, and one left from an earlier receiver.
  for (const int dynaPort : {0, 2}) {
    SCOPED_TRACE(dynaPort);
    // The old sender is joined first, because Devices below starts a new thread in the same
    // member.
    sending_ = false;
    if (sender_.joinable()) sender_.join();
    for (const auto& entry : fs::directory_iterator(devices_)) fs::remove(entry.path());
    // Emptied so that the second round cannot pass on the position left by the first.
    for (formItem* target : {fixture_.Item(L"Lat"), fixture_.Item(L"Long")})
      target->SetItemText(L"");
    ASSERT_TRUE(setting::kGpsStaticPort.Set(3));
    ASSERT_TRUE(setting::kGpsDynaPort.Set(dynaPort));
    // Only port 5 answers. The static port 3 and the old dynamic port 2 are dead links, so the
    // scan has to go on past them.
    Devices(6, 5);
    Capture();
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : fw::WideToUtf8(boxes_[0].text));
    EXPECT_EQ(Targets()[0], L"38\u00B053.123 N");
    EXPECT_EQ(Targets()[1], L"77\u00B02.456 W");
    EXPECT_EQ(setting::kGpsDynaPort.Get(), 5);
    EXPECT_EQ(setting::kGpsStaticPort.Get(), 3);
  }
}

TEST_F(GpsCapture, AFailedCaptureShowsWhyAndKeepsWhatTheUserTyped) {
  struct Case {
    const char* name;
    int receiverPort;
    const char* body;
    const wchar_t* message;
  };
  const Case cases[] = {
      {"no receiver", 0, kFix, L"GPS acquisition failed: No GPS device found"},
      {"receiver without a fix", 2, kNoFix, L"GPS acquisition failed: No data available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sending_ = false;
    if (sender_.joinable()) sender_.join();
    for (const auto& entry : fs::directory_iterator(devices_)) fs::remove(entry.path());
    boxes_.clear();
    // With both ports at 0 no port is preset, so the outcome depends on the four scanned devices
    // alone.
    ASSERT_TRUE(setting::kGpsStaticPort.Set(0));
    ASSERT_TRUE(setting::kGpsDynaPort.Set(0));
    Devices(4, c.receiverPort, c.body);
    Capture();
    ASSERT_EQ(boxes_.size(), 1U);
    EXPECT_EQ(boxes_[0].text, c.message);
    EXPECT_EQ(boxes_[0].flags, 16U);
    EXPECT_EQ(Targets(), (std::vector<std::wstring>{L"typed lat", L"typed long", L"typed grid"}));
  }
}

TEST_F(GpsCapture, ACaptureThatOutlivesItsWindowEndsWithoutIt) {
  ASSERT_TRUE(setting::kGpsStaticPort.Set(1));
  Devices(1, 1);
  // A second window on the same fixture, so it can be destroyed in the middle of a capture while
  // host_ stays alive until the end of the test.
  auto host = std::make_unique<FormEntryHost>();
  ASSERT_EQ(host->Open(fixture_), 1);
  // The window goes while the worker waits on the port.
  host->Form().OnCaptureGps(static_cast<std::uintptr_t>(host->EditorIndex(L"Gps")));
  host.reset();
  // The worker has to finish before the test ends, because TearDown closes the terminal it reads
  // from.
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (GpsCaptureWorker::Running() > 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(5ms);
    FormEntryHost::Pump();
  }
  ASSERT_EQ(GpsCaptureWorker::Running(), 0);
  FormEntryHost::Pump();
  // Neither a message box nor a changed target: the result is dropped once its window has gone.
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(Targets(), (std::vector<std::wstring>{L"typed lat", L"typed long", L"typed grid"}));
}

TEST(GpsCaptureLink, OnlyRequestsItHandedOverAreTakenBackAndClosingRefusesMore) {
  std::vector<std::intptr_t> posted;
  GpsCaptureLink link([&posted](std::intptr_t request) {
    posted.push_back(request);
    return true;
  });
  ASSERT_TRUE(link.Deliver(std::make_unique<GpsCaptureRequest>()));
  ASSERT_EQ(posted.size(), 1U);
  GpsCaptureRequest stranger;
  // The address belongs to a live object but was never handed over. Take has to look it up among
  // its own requests and not simply cast the number back.
  EXPECT_EQ(link.Take(reinterpret_cast<std::intptr_t>(&stranger)), nullptr);
  EXPECT_NE(link.Take(posted[0]), nullptr);
  // The first Take gave the request away, so the same number is no longer known and a message
  // arriving twice does no harm.
  EXPECT_EQ(link.Take(posted[0]), nullptr);
  link.Close();
  EXPECT_FALSE(link.Deliver(std::make_unique<GpsCaptureRequest>()));
  // The count is still 1, so after Close the callback is not even called.
  EXPECT_EQ(posted.size(), 1U);
}

TEST(GpsCapturePositionText, DegreesMinutesAndHemisphere) {
  // The value is in thousandths of a minute, 60000 to a degree: 38 * 60000 + 53123 is 2333123 and
  // reads as 38 degrees and 53.123 minutes. The sign only picks the hemisphere letter, and 0
  // counts as north.
  struct Case {
    int thousandths;
    bool latitude;
    const wchar_t* text;
  };
  const Case cases[] = {
      {38 * 60000 + 53123, true, L"38\u00B053.123 N"},
      {-(77 * 60000 + 2456), false, L"77\u00B02.456 W"},
      {-(33 * 60000 + 51050), true, L"33\u00B051.050 S"},
      {151 * 60000 + 12007, false, L"151\u00B012.007 E"},
      {0, true, L"0\u00B00.000 N"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GpsCaptureWorker::PositionText(c.thousandths, c.latitude, L"\u00B0"), c.text)
        << c.thousandths;
}

}  // namespace
}  // namespace formviews_wnd_form_entry_gps_test
