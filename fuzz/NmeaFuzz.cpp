// Fuzz target of the GPS reader's NMEA sentences: the reader runs on a pseudo-terminal (linked as
// ttyUSB0 into a device folder of this process) and the input after its first byte is written
// into the terminal as a receiver sends it; the first byte chooses the wanted sentence type. Once
// the reader has taken every byte, the readable sentence's fields, latitude and longitude are
// read, and every comma-separated piece of the input is read as a coordinate. Fields are at most
// their size.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "FuzzTempFolder.h"
#include "cloud/GpsReader.h"
#include "foundation/Log.h"

namespace {

class Terminal {
 public:
  Terminal() : folder_("NmeaFuzz") {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) std::abort();
    const std::string slavePath = ::ptsname(master_);
    // Held open so that the queue can be looked at.
    slave_ = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave_ < 0) std::abort();
    std::filesystem::create_directories(folder_.Path() / "dev");
    std::filesystem::create_symlink(slavePath, folder_.Path() / "dev" / "ttyUSB0");
    ::setenv("PYRELTA_DEVICE_DIR", (folder_.Path() / "dev").c_str(), 1);
    // No delays: the reader polls the port all the time (a second core), so that an input is
    // taken within microseconds.
    gps_.SetParameter('6', 0);
    gps_.SetParameter('7', 0);
    if (gps_.Start(0) != 0) std::abort();
  }

  // Writes the bytes and waits until the reader has taken them: then one more byte it skips,
  // which it reads only after it has used up the first ones.
  void Feed(std::string_view bytes) {
    Write(bytes);
    Write("\r");
  }

  // The reader stops before its device folder goes.
  ~Terminal() {
    gps_.Stop();
    ::close(slave_);
    ::close(master_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  cloud::GpsReceiver& Gps() { return gps_; }

 private:
  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(master_, bytes.data(), bytes.size());
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        continue;
      }
      if (n <= 0) {
        std::fprintf(stderr, "writing the terminal: %s\n", std::strerror(errno));
        std::abort();
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
      WaitUntilTaken();
    }
  }

  void WaitUntilTaken() const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    int waiting = 0;
    // The bytes reach the slave's queue soon after the write, unless the reader was quicker.
    for (int spin = 0; spin < 200 && (::ioctl(slave_, FIONREAD, &waiting), waiting == 0); ++spin) {
      std::this_thread::yield();
    }
    while ((::ioctl(slave_, FIONREAD, &waiting), waiting > 0)) {
      if (Clock::now() > end) std::abort();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }

  fuzz::TempFolder folder_;
  int master_ = -1;
  int slave_ = -1;
  cloud::GpsReceiver gps_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const bool quiet = [] {
    Log::GetLogger().SetSeverityMask(0);
    return true;
  }();
  (void)quiet;
  // Destroyed at exit, which removes its device folder.
  static Terminal terminal;
  cloud::GpsReceiver& gps = terminal.Gps();
  const int wanted = cloud::kGpsRaw + data[0] % 9;
  if (gps.SetParameter('3', wanted) != wanted) std::abort();
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  terminal.Feed(bytes);

  for (int index = 0; index < cloud::kGpsFieldCount; ++index) {
    std::string field;
    (void)gps.GetField(index, field);
    if (field.size() >= cloud::kGpsFieldSize) std::abort();
  }
  (void)gps.GetLatitude();
  (void)gps.GetLongitude();
  std::string piece;
  for (const char c : bytes) {
    if (c == ',' || c == '*' || c == '\n') {
      (void)cloud::GpsParseCoordinate(piece.c_str());
      piece.clear();
    } else if (c != '\0') {
      piece += c;
    }
  }
  (void)cloud::GpsParseCoordinate(piece.c_str());
  return 0;
}
