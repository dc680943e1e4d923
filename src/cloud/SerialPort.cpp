// The serial-port table over termios.
#include "cloud/SerialPort.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>

#include "foundation/Log.h"
#include "fw/core/Folders.h"

namespace cloud {
namespace {

constexpr int kPortCount = 256;

struct PortRecord {
  int fd = -1;
  bool dtr = false;
  bool rts = false;
  termios settings{};  // as last written
  termios saved{};     // as found at opening, restored at closing
  serial_icounter_struct counts{};
  bool hasCounts = false;
  int lastError = 0;
  bool readFailing = false;  // logged once until a read works again
};

struct Defaults {
  int baud = 4800;
  int parity = 0;
  int stopBits = 0;
  int dataBits = 8;
};

std::mutex gMutex;
std::array<PortRecord, kPortCount> gPorts;
Defaults gDefaults;

constexpr std::array<int, 10> kBaudCodes = {110,  300,   1200,  2400,  4800,
                                            9600, 19200, 38400, 57600, 115200};

int RateOf(int codeOrRate) {
  if (codeOrRate >= 0 && codeOrRate < static_cast<int>(kBaudCodes.size()))
    return kBaudCodes[codeOrRate];
  return codeOrRate;
}

speed_t SpeedOf(int rate) {
  switch (rate) {
    case 50:
      return B50;
    case 75:
      return B75;
    case 110:
      return B110;
    case 134:
      return B134;
    case 150:
      return B150;
    case 200:
      return B200;
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 1800:
      return B1800;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    case 230400:
      return B230400;
    case 460800:
      return B460800;
    case 500000:
      return B500000;
    case 576000:
      return B576000;
    case 921600:
      return B921600;
    case 1000000:
      return B1000000;
    default:
      return B0;
  }
}

bool ValidParams(int parity, int stopBits, int dataBits) {
  return parity >= 0 && parity <= 4 && stopBits >= 0 && stopBits <= 2 && dataBits >= 5 &&
         dataBits <= 8;
}

void ApplyParams(termios& t, int port, int parity, int stopBits, int dataBits) {
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag |= kSizes[dataBits - 5];
  switch (parity) {
    case 1:
      t.c_cflag |= PARENB | PARODD;
      break;
    case 2:
      t.c_cflag |= PARENB;
      break;
    case 3:
      t.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case 4:
      t.c_cflag |= PARENB | CMSPAR;
      break;
    default:
      break;
  }
  if (stopBits != 0) t.c_cflag |= CSTOPB;
  if (stopBits == 1)
    KLOG(Log::kInf, "SerialPort::ApplyParams",
         "port " << port << ": 1.5 stop bits are not available, using 2");
}

// Raw bytes, no flow control, the receiver on, reads that return at once.
void MakeRaw(termios& t) {
  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~CRTSCTS;
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cc[VSTART] = 0x11;
  t.c_cc[VSTOP] = 0x13;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
}

int Fail(PortRecord& r, const char* scope, int port, const char* what) {
  r.lastError = errno;
  KLOG(Log::kWrn, scope, "port " << port << ": " << what << " failed: " << std::strerror(errno));
  return kSerialSystemError;
}

// The open record of port, or the code why there is none.
int Lookup(int port, PortRecord*& record) {
  if (int rc = SerialCheckPort(port); rc < 0) return rc;
  record = &gPorts[port];
  return record->fd < 0 ? kSerialNotOpen : 0;
}

int SetLine(int port, char command, bool PortRecord::*state, int bit, const char* scope) {
  std::lock_guard lock(gMutex);
  PortRecord* r = nullptr;
  if (int rc = Lookup(port, r); rc < 0) return rc;
  if (command == 'R') return r->*state ? 1 : 0;
  if (command != 'S' && command != 'C') return kSerialBadCommand;
  if (ioctl(r->fd, command == 'S' ? TIOCMBIS : TIOCMBIC, &bit) != 0)
    return Fail(*r, scope, port, "setting the line");
  r->*state = command == 'S';
  return 0;
}

}  // namespace

std::vector<std::filesystem::path> SerialDevicePaths() {
  static constexpr std::array<std::string_view, 4> kPrefixes = {"ttyACM", "ttyUSB", "rfcomm",
                                                                "ttyS"};
  struct Entry {
    std::size_t group;
    unsigned long number;
    std::filesystem::path path;
  };
  std::vector<Entry> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(fw::Folders::DeviceFolder(), ec)) {
    const std::string name = entry.path().filename().string();
    for (std::size_t g = 0; g < kPrefixes.size(); ++g) {
      const std::string_view prefix = kPrefixes[g];
      if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string digits = name.substr(prefix.size());
      if (digits.size() > 9 ||
          !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        continue;
      found.push_back({g, std::stoul(digits), entry.path()});
    }
  }
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    return a.group != b.group ? a.group < b.group : a.number < b.number;
  });
  std::vector<std::filesystem::path> paths;
  for (Entry& e : found) paths.push_back(std::move(e.path));
  return paths;
}

int SerialCheckPort(int port) { return port >= 0 && port < kPortCount ? 0 : kSerialBadPort; }

int SerialOpen(int port, int rxQueue, int txQueue) {
  (void)rxQueue;
  (void)txQueue;
  if (int rc = SerialCheckPort(port); rc < 0) return rc;
  const auto paths = SerialDevicePaths();
  std::lock_guard lock(gMutex);
  PortRecord& r = gPorts[port];
  if (r.fd >= 0) {
    errno = EBUSY;
    return Fail(r, "SerialOpen", port, "opening (already open)");
  }
  if (port >= static_cast<int>(paths.size())) {
    errno = ENOENT;
    return Fail(r, "SerialOpen", port, "finding the device");
  }
  const std::string path = paths[port].string();
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(r, "SerialOpen", port, ("opening " + path).c_str());
  termios saved{};
  if (ioctl(fd, TIOCEXCL) != 0 || tcgetattr(fd, &saved) != 0) {
    const int err = errno;
    close(fd);
    errno = err;
    return Fail(r, "SerialOpen", port, ("configuring " + path).c_str());
  }
  termios t = saved;
  MakeRaw(t);
  ApplyParams(t, port, gDefaults.parity, gDefaults.stopBits, gDefaults.dataBits);
  const speed_t speed = SpeedOf(gDefaults.baud);
  if (speed == B0 || cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0 ||
      tcsetattr(fd, TCSANOW, &t) != 0) {
    const int err = speed == B0 ? EINVAL : errno;
    tcsetattr(fd, TCSANOW, &saved);
    close(fd);
    errno = err;
    return Fail(r, "SerialOpen", port, ("configuring " + path).c_str());
  }
  // The lines stay low until they are raised.
  int lines = TIOCM_DTR | TIOCM_RTS;
  ioctl(fd, TIOCMBIC, &lines);
  r.fd = fd;
  r.saved = saved;
  r.settings = t;
  r.dtr = false;
  r.rts = false;
  r.hasCounts = ioctl(fd, TIOCGICOUNT, &r.counts) == 0;
  r.lastError = 0;
  r.readFailing = false;
  KLOG(Log::kInf, "SerialOpen", "port " << port << " is " << path);
  return 0;
}

int SerialClose(int port) {
  std::lock_guard lock(gMutex);
  PortRecord* r = nullptr;
  if (int rc = Lookup(port, r); rc < 0) return rc;
  tcsetattr(r->fd, TCSANOW, &r->saved);
  // The exclusive mark stays on the terminal while anyone else has it open.
  ioctl(r->fd, TIOCNXCL);
  close(r->fd);
  r->fd = -1;
  return 0;
}

int SerialRead(int port, void* buffer, std::size_t size) {
  std::lock_guard lock(gMutex);
  PortRecord* r = nullptr;
  if (int rc = Lookup(port, r); rc < 0) return rc;
  const ssize_t n = read(r->fd, buffer, std::min<std::size_t>(size, 1 << 20));
  if (n >= 0 || errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
    r->readFailing = false;
    return n > 0 ? static_cast<int>(n) : 0;
  }
  r->lastError = errno;
  if (!r->readFailing)
    KLOG(Log::kWrn, "SerialRead", "port " << port << ": reading failed: " << std::strerror(errno));
  r->readFailing = true;
  return kSerialSystemError;
}

int SerialSetBaud(int port, int codeOrRate) {
  const int rate = RateOf(codeOrRate);
  const speed_t speed = SpeedOf(rate);
  std::lock_guard lock(gMutex);
  if (port == -1) {
    if (speed == B0) return kSerialSystemError;
    gDefaults.baud = rate;
    return 0;
  }
  PortRecord* r = nullptr;
  if (int rc = Lookup(port, r); rc < 0) return rc;
  if (speed == B0) {
    errno = EINVAL;
    return Fail(*r, "SerialSetBaud", port, ("setting " + std::to_string(rate) + " baud").c_str());
  }
  termios t = r->settings;
  if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0 ||
      tcsetattr(r->fd, TCSANOW, &t) != 0)
    return Fail(*r, "SerialSetBaud", port, "setting the baud rate");
  r->settings = t;
  return 0;
}

int SerialSetParams(int port, int parity, int stopBits, int dataBits) {
  std::lock_guard lock(gMutex);
  if (port == -1) {
    if (!ValidParams(parity, stopBits, dataBits)) return kSerialSystemError;
    gDefaults.parity = parity;
    gDefaults.stopBits = stopBits;
    gDefaults.dataBits = dataBits;
    return 0;
  }
  PortRecord* r = nullptr;
  if (int rc = Lookup(port, r); rc < 0) return rc;
  if (!ValidParams(parity, stopBits, dataBits)) {
    errno = EINVAL;
    return Fail(*r, "SerialSetParams", port, "checking the parameters");
  }
  termios t = r->settings;
  ApplyParams(t, port, parity, stopBits, dataBits);
  if (tcsetattr(r->fd, TCSANOW, &t) != 0)
    return Fail(*r, "SerialSetParams", port, "setting the parameters");
  r->settings = t;
  int lines = (r->dtr ? TIOCM_DTR : 0) | (r->rts ? TIOCM_RTS : 0);
  if (lines != 0) ioctl(r->fd, TIOCMBIS, &lines);
  return 0;
}

int SerialDtr(int port, char command) {
  return SetLine(port, command, &PortRecord::dtr, TIOCM_DTR, "SerialDtr");
}

int SerialRts(int port, char command) {
  return SetLine(port, command, &PortRecord::rts, TIOCM_RTS, "SerialRts");
}

int SerialDrain(int port) {
  std::lock_guard lock(gMutex);
  PortRecord* r = nullptr;
  if (int rc = Lookup(port, r); rc < 0) return rc;
  if (tcflush(r->fd, TCIFLUSH) != 0) return Fail(*r, "SerialDrain", port, "discarding input");
  return 0;
}

int SerialRxCount(int port) {
  std::lock_guard lock(gMutex);
  PortRecord* r = nullptr;
  if (int rc = Lookup(port, r); rc < 0) return rc;
  int waiting = 0;
  if (ioctl(r->fd, FIONREAD, &waiting) != 0) return Fail(*r, "SerialRxCount", port, "FIONREAD");
  return waiting;
}

int SerialStatus(int port, int mask) {
  std::lock_guard lock(gMutex);
  PortRecord* r = nullptr;
  if (int rc = Lookup(port, r); rc < 0) return rc;
  if (!r->hasCounts) return 0;
  serial_icounter_struct now{};
  if (ioctl(r->fd, TIOCGICOUNT, &now) != 0) return Fail(*r, "SerialStatus", port, "TIOCGICOUNT");
  const serial_icounter_struct& was = r->counts;
  int bits = 0;
  if (now.overrun != was.overrun) bits |= kSerialOverrun;
  if (now.buf_overrun != was.buf_overrun) bits |= kSerialBufOverrun;
  if (now.parity != was.parity) bits |= kSerialParity;
  if (now.frame != was.frame) bits |= kSerialFrame;
  if (now.brk != was.brk) bits |= kSerialBreak;
  r->counts = now;
  return bits & mask;
}

int SerialLastError(int port) {
  if (SerialCheckPort(port) < 0) return 0;
  std::lock_guard lock(gMutex);
  return gPorts[port].lastError;
}

}  // namespace cloud
