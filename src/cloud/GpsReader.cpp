// The GPS reader module: one reader thread per process, two sentence records and their mutex.
#include "cloud/GpsReader.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string_view>
#include <system_error>

#include "cloud/SerialPort.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "resources/StringIds.h"

namespace cloud {
namespace {

using Clock = std::chrono::steady_clock;

// Queue sizes handed to SerialOpen; kReadSize is the size of Run's own buffer, the most one
// SerialRead can deliver.
constexpr int kRxQueue = 4096;
constexpr int kTxQueue = 1024;
constexpr int kReadSize = 1024;
constexpr auto kActivityWindow = std::chrono::milliseconds(2250);
constexpr auto kSettleTime = std::chrono::milliseconds(100);
// Leaves one character of line_ for the terminating zero that Run writes before TakeLine.
constexpr int kMaxLine = kGpsTextSize - 1;

// The order matters: TypeOf adds the index to kGpsRmc, so "$GPGGA" at index 1 becomes kGpsRmc + 1.
// A name added or moved here must match the order of the type constants.
constexpr std::array<std::string_view, 8> kSentenceNames = {"$GPRMC", "$GPGGA", "$GPGLL", "$GPGSV",
                                                            "$GPVTG", "$GPBOD", "$GPWPL", "$GPGSA"};

bool ValidType(int type) { return type >= kGpsRaw && type <= kGpsGsa; }

int TypeOf(const char* line) {
  const std::string_view text(line);
  for (std::size_t i = 0; i < kSentenceNames.size(); ++i)
    if (text.substr(0, 6) == kSentenceNames[i]) return kGpsRmc + static_cast<int>(i);
  return kGpsRaw;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A sentence without "*hh" passes; with one, the exclusive or of the characters between the
// first one and the asterisk must match its two hex digits.
bool ChecksumMatches(std::string_view line) {
  // For "$A*41" the asterisk is at 2 and the size is 5, as required. The sum over "A" alone is 65,
  // and the digits give 4 * 16 + 1 = 65, so the line passes. Anything after the two digits, or a
  // missing digit, fails the size test.
  const std::size_t star = line.find('*');
  if (star == std::string_view::npos) return true;
  if (line.size() != star + 3) return false;
  const int high = HexValue(line[star + 1]);
  const int low = HexValue(line[star + 2]);
  if (high < 0 || low < 0) return false;
  unsigned char sum = 0;
  for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(line[i]);
  return sum == high * 16 + low;
}

// Fields from the eighth character on; commas and the asterisk end them, the checksum is last.
void SplitFields(GpsSentence& s, std::string_view line) {
  // Clearing first also terminates each field, since the copy below stops one character short of
  // kGpsFieldSize. Longer fields are cut, and missing ones read as empty text.
  std::memset(s.fields, 0, sizeof s.fields);
  int field = 0;
  int length = 0;
  // Index 7 is the first character after "$GPRMC,", so field 0 is the first value and not the
  // sentence name. In "$GPRMC,123519,A,4807.038,N" field 1 is "A" and field 2 is "4807.038".
  // GetCoordinate and ReportsFix count fields this way.
  for (std::size_t i = 7; i < line.size() && field < kGpsFieldCount; ++i) {
    const char c = line[i];
    if (c == ',' || c == '*') {
      ++field;
      length = 0;
    } else if (length < kGpsFieldSize - 1) {
      s.fields[field][length++] = c;
    }
  }
}

// Only an explicit "0" or "V" denies a fix. An empty status field passes here, and an empty
// coordinate is then turned down by GpsParseCoordinate.
bool ReportsFix(const GpsSentence& s) {
  switch (s.type) {
    case kGpsGga:
      return std::strcmp(s.fields[5], "0") != 0;
    case kGpsRmc:
      return std::strcmp(s.fields[1], "V") != 0;
    case kGpsGll:
      return std::strcmp(s.fields[5], "V") != 0;
    default:
      return true;
  }
}

std::wstring LoadOr(unsigned id, const wchar_t* fallback) {
  std::wstring text = fw::StringTable::Load(id);
  return text.empty() ? fallback : text;
}

std::thread StartStdThread(std::function<void()> body) { return std::thread(std::move(body)); }

// Turns the byte stream of a serial port into sentences for polling callers. Run collects bytes
// into line_, TakeLine fills the writable record, and Publish swaps it with the readable one, from
// which GetField and GetCoordinate read under data_. Settings travel the other way through
// atomics, so SetParameter needs no lock. Start and Stop exclude each other through lifecycle_,
// and the thread is joined before its port is closed.
class Reader {
 public:
  ~Reader() { Stop(); }

  int Start(int port);
  int Stop();
  int SetParameter(char code, int value);
  int Hold(int flag);
  int GetField(int index, std::string& text);
  int GetCoordinate(bool latitude);
  bool IsActive() const { return active_.load(); }
  std::optional<GpsNotice> TakeNotice();
  void SetThreadStarter(GpsReceiver::ThreadStarter starter);
  void SetNoticeListener(GpsReceiver::NoticeListener listener);

 private:
  void Run(int port);
  void TakeLine();
  void Publish();
  void CheckWindow();
  void Sleep(int ms);

  std::mutex lifecycle_;  // Start and Stop
  std::mutex data_;       // records_, readable_, writable_, hold_
  // Held while running_ is cleared in Stop and while Sleep tests it, so that a stop request cannot
  // slip in between the test and the wait.
  std::mutex sleep_;
  std::condition_variable wake_;
  std::thread thread_;

  std::array<GpsSentence, 2> records_{};
  // An index into records_, or -1 until the first sentence since Start is published.
  int readable_ = -1;
  int writable_ = 0;
  bool hold_ = false;

  std::atomic<int> port_{-1};
  std::atomic<bool> running_{false};
  std::atomic<int> wanted_{kGpsRmc};
  std::atomic<int> secondWanted_{0};
  std::atomic<int> delay_{55};
  std::atomic<int> minDelay_{10};
  std::atomic<int> maxDelay_{500};
  std::atomic<long long> byteCount_{0};
  std::atomic<bool> active_{false};
  std::atomic<int> baud_{4800};
  std::atomic<int> parity_{0};
  std::atomic<int> stopBits_{0};
  std::atomic<int> dataBits_{8};

  // The reader thread's own, set by Start before the thread exists.
  char line_[kGpsTextSize] = {};
  int lineLength_ = 0;
  // True while the rest of an overlong line is being skipped; the next line feed ends it.
  bool discarding_ = false;
  int lineNumber_ = 0;
  Clock::time_point windowStart_;
  long long windowBytes_ = 0;

  // Guards notice_, starter_ and listener_. Both callables are copied under it and called after it
  // is released.
  std::mutex noticeMutex_;
  std::optional<GpsNotice> notice_;
  GpsReceiver::ThreadStarter starter_;
  GpsReceiver::NoticeListener listener_;
};

Reader& TheReader() {
  static Reader reader;
  return reader;
}

int Reader::Start(int port) {
  std::lock_guard lifecycle(lifecycle_);
  if (running_.load()) return kGpsRunning;
  port_ = port;
  {
    std::lock_guard lock(data_);
    // No reader thread exists at this point, but callers may be polling the records, so the reset
    // takes the lock. Fields from an earlier run are no longer readable afterwards.
    records_ = {};
    readable_ = -1;
    writable_ = 0;
  }
  if (int rc = SerialOpen(port, kRxQueue, kTxQueue); rc < 0) {
    port_ = -1;  // not ours to close
    return rc;
  }
  // Parity, stop bits and data bits are applied only here, so changing them during a run takes
  // effect at the next Start. The baud rate can also change while running.
  SerialSetParams(port, parity_.load(), stopBits_.load(), dataBits_.load());
  SerialSetBaud(port, baud_.load());
  SerialDtr(port, 'S');
  SerialRts(port, 'S');
  SerialDrain(port);
  SerialStatus(port, kSerialAllErrors);

  // Must be set before the thread starts, or Run would find it false and return at once.
  running_ = true;
  byteCount_ = 0;
  lineNumber_ = 0;
  lineLength_ = 0;
  discarding_ = false;
  windowBytes_ = 0;
  windowStart_ = Clock::now();
  std::this_thread::sleep_for(kSettleTime);
  // Gives IsActive a first answer from the bytes that arrived during the settle time; from then on
  // Run and CheckWindow maintain it.
  active_ = SerialRxCount(port) > 0;

  GpsReceiver::ThreadStarter starter;
  {
    std::lock_guard lock(noticeMutex_);
    starter = starter_ ? starter_ : &StartStdThread;
  }
  try {
    thread_ = starter([this, port] { Run(port); });
  } catch (const std::system_error& e) {
    KLOG(Log::kErr, "GpsReceiver::Start", "port " << port << ": " << e.what());
  }
  // Tests the thread itself and not the exception, because an installed starter may also hand back
  // an empty thread. The state is then rolled back so that Start can be tried again.
  if (!thread_.joinable()) {
    running_ = false;
    SerialClose(port);
    port_ = -1;
    GpsReceiver::NoticeListener listener;
    {
      std::lock_guard lock(noticeMutex_);
      notice_ =
          GpsNotice{LoadOr(ids::strings::kGpsCannotStartThread, L"Cannot start thread"),
                    LoadOr(ids::strings::kGpsInfoTitle, L"Info"), fw::kMbOk | fw::kMbIconWarning};
      listener = listener_;
    }
    KLOG(Log::kWrn, "GpsReceiver::Start", "Cannot start thread");
    // Called without noticeMutex_, so the listener may call TakeNotice directly. lifecycle_ is
    // still held, so it must not call Start or Stop.
    if (listener) listener();
    return kGpsThreadFailed;
  }
  return 0;
}

int Reader::Stop() {
  std::lock_guard lifecycle(lifecycle_);
  {
    std::lock_guard lock(sleep_);
    running_ = false;
  }
  wake_.notify_all();
  // The join comes before the close, because Run may still be inside a read on this port. A second
  // Stop finds no joinable thread and port -1, and does nothing.
  if (thread_.joinable()) thread_.join();
  if (const int port = port_.exchange(-1); port >= 0) SerialClose(port);
  return 0;
}

void Reader::Sleep(int ms) {
  std::unique_lock lock(sleep_);
  // Ends early when Stop clears running_, so a long delay doesn't hold up the join; the predicate
  // also absorbs spurious wake-ups.
  wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !running_.load(); });
}

void Reader::Run(int port) {
  char buffer[kReadSize];
  int have = 0;
  int used = 0;
  while (running_.load()) {
    if (used >= have) {
      int n = SerialRead(port, buffer, sizeof buffer);
      // A read error is treated like silence: the thread stays alive and tries again after a
      // pause.
      if (n < 0) n = 0;
      const int delay = delay_.load();
      // Adapts the pause to the traffic: under 10 bytes lengthens it by 1 ms, over 40 shortens it
      // by 1 ms, and 10 to 40 leaves it alone. An idle read then waits half of it, 27 ms for a
      // delay of 55.
      if (n < 10 && delay < maxDelay_.load())
        delay_ = delay + 1;
      else if (n > 40 && delay > minDelay_.load())
        delay_ = delay - 1;
      have = n;
      used = 0;
      if (n == 0) {
        CheckWindow();
        Sleep(delay_.load() / 2);
        continue;
      }
    }
    const char c = buffer[used++];
    ++byteCount_;
    active_ = true;
    // Dropping the carriage return makes lines ending in CR LF and in LF alone come out the same.
    if (c == '\r') continue;
    if (c != '\n') {
      if (discarding_) continue;
      if (lineLength_ >= kMaxLine) {
        // Too long for a sentence: dropped up to its line feed.
        discarding_ = true;
        lineLength_ = 0;
        continue;
      }
      line_[lineLength_++] = c;
      continue;
    }
    // Discarded lines are counted too, so a record's sequence is its line number since Start and
    // can jump between published sentences.
    ++lineNumber_;
    if (discarding_) {
      discarding_ = false;
      continue;
    }
    line_[lineLength_] = '\0';
    TakeLine();
    lineLength_ = 0;
  }
}

// A complete line: copied into the writable record, typed, and published when it is wanted.
void Reader::TakeLine() {
  const std::string_view line(line_, lineLength_);
  const int type = TypeOf(line_);
  GpsSentence* s = nullptr;
  {
    std::lock_guard lock(data_);
    s = &records_[writable_];
    std::memcpy(s->text, line_, lineLength_ + 1);
    s->sequence = lineNumber_;
    s->type = type;
  }
  const int wanted = wanted_.load();
  // An unwanted line stays in the writable record unpublished, and the next line overwrites it.
  // With kGpsRaw wanted, every type goes on to the checksum test.
  if (wanted != kGpsRaw && type != wanted && type != secondWanted_.load()) return;
  if (!ChecksumMatches(line)) {
    KLOG(Log::kDbg, "GpsReceiver::Run", "checksum mismatch, dropped: " << line);
    return;
  }
  // Only this thread writes the writable record's fields; callers never read it.
  SplitFields(*s, line);
  Publish();
  Sleep(delay_.load());
}

void Reader::Publish() {
  std::lock_guard lock(data_);
  // While held, the records are not swapped, so the reader keeps reusing the writable one and
  // callers keep seeing the same sentence. Sentences arriving meanwhile are lost, not queued.
  if (hold_) return;
  readable_ = writable_;
  records_[readable_].readCount = 0;
  // Flips between 0 and 1. After the first publication following Start, readable_ is 0 and
  // writable_ is 1.
  writable_ = 1 - writable_;
  records_[writable_].type = 0;
}

void Reader::CheckWindow() {
  const Clock::time_point now = Clock::now();
  if (now - windowStart_ < kActivityWindow) return;
  const long long bytes = byteCount_.load();
  // Compares the count with that of the last window. If bytes stop 1 s into a window, the check at
  // about 2.25 s still sees growth, and only the one at about 4.5 s turns active_ off.
  active_ = bytes > windowBytes_;
  windowStart_ = now;
  windowBytes_ = bytes;
}

int Reader::SetParameter(char code, int value) {
  switch (code) {
    case '3':
      // Cleared before the value is checked, so even a rejected type drops the second one. Code
      // '=' changes the main type and keeps the second.
      secondWanted_ = 0;
      if (!ValidType(value)) return kGpsBadType;
      wanted_ = value;
      return value;
    case '=':
      if (!ValidType(value)) return kGpsBadType;
      wanted_ = value;
      return value;
    case '>':
      if (!ValidType(value)) return kGpsBadType;
      secondWanted_ = value;
      return value;
    case '6':
      // A minimum above the maximum is ignored; the caller can tell because the value in force is
      // returned. Code '7' mirrors this for the maximum.
      if (value <= maxDelay_.load()) minDelay_ = value;
      return minDelay_.load();
    case '7':
      if (value >= minDelay_.load()) maxDelay_ = value;
      return maxDelay_.load();
    case 'e':
      baud_ = value;
      if (running_.load()) SerialSetBaud(port_.load(), value);
      return baud_.load();
    case 'f':
      if (value >= 0 && value < 5) parity_ = value;
      return parity_.load();
    case 'g':
      if (value >= 0 && value < 3) stopBits_ = value;
      return stopBits_.load();
    case 'h':
      if (value >= 5 && value <= 8) dataBits_ = value;
      return dataBits_.load();
    default:
      return kGpsBadParameter;
  }
}

int Reader::Hold(int flag) {
  std::lock_guard lock(data_);
  // Only the lowest bit counts: 1 and 3 hold, 0 and 2 release.
  hold_ = (flag & 1) != 0;
  return 1;
}

int Reader::GetField(int index, std::string& text) {
  if (index < 0 || index >= kGpsFieldCount) return kGpsBadField;
  std::lock_guard lock(data_);
  if (readable_ < 0) {
    text.clear();
    return 0;
  }
  GpsSentence& s = records_[readable_];
  text = s.fields[index];
  // Publish resets the count, so 1 marks the first read of a new sentence and higher values a
  // repeat. 0 is returned only when nothing has been published.
  return ++s.readCount;
}

int Reader::GetCoordinate(bool latitude) {
  // Read once, so that the field positions chosen here and the type test below agree even if
  // SetParameter changes the type meanwhile.
  const int wanted = wanted_.load();
  int value = 0;
  int hemisphere = 0;
  switch (wanted) {
    case kGpsRmc:
      value = latitude ? 2 : 4;
      break;
    case kGpsGga:
      value = latitude ? 1 : 3;
      break;
    case kGpsGll:
    case kGpsWpl:
      value = latitude ? 0 : 2;
      break;
    default:
      return kGpsNoPosition;
  }
  // In all four sentence types the hemisphere letter directly follows its coordinate.
  hemisphere = value + 1;
  std::lock_guard lock(data_);
  if (readable_ < 0) return kGpsNoPosition;
  const GpsSentence& s = records_[readable_];
  // A sentence of another accepted type has its fields elsewhere.
  if (s.type != wanted || !ReportsFix(s)) return kGpsNoPosition;
  const int result = GpsParseCoordinate(s.fields[value]);
  if (result < 0) return result;
  return s.fields[hemisphere][0] == (latitude ? 'S' : 'W') ? -result : result;
}

std::optional<GpsNotice> Reader::TakeNotice() {
  std::lock_guard lock(noticeMutex_);
  // Moving from an optional leaves it engaged, so the reset below is what makes each notice come
  // out once.
  std::optional<GpsNotice> taken = std::move(notice_);
  notice_.reset();
  return taken;
}

void Reader::SetNoticeListener(GpsReceiver::NoticeListener listener) {
  std::lock_guard lock(noticeMutex_);
  listener_ = std::move(listener);
}

void Reader::SetThreadStarter(GpsReceiver::ThreadStarter starter) {
  std::lock_guard lock(noticeMutex_);
  starter_ = std::move(starter);
}

}  // namespace

// Converts degrees and minutes, as in "4807.038", into thousandths of a minute without a sign. The
// whole part 4807 becomes 4807 - 48 * 40 = 2887 minutes, and the three decimals make it 2887038.
int GpsParseCoordinate(const char* text) {
  if (text == nullptr || *text == '\0') return kGpsNoPosition;
  long long value = 0;
  int decimals = -1;  // -1 until the point
  constexpr long long kLimit = 2147483647;
  for (const char* p = text; *p != '\0'; ++p) {
    const char c = *p;
    if (c == '.') {
      if (decimals >= 0) return kGpsBadCoordinate;
      value -= value / 100 * 40;
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return kGpsBadCoordinate;
    value = value * 10 + (c - '0');
    // Bounds the running value well inside long long, so neither the next digit nor the scaling by
    // up to 1000 can overflow. The exact limit of the int result is tested at the end.
    if (value > kLimit * 10) return kGpsBadCoordinate;
    // Stops at the third decimal: further digits are cut off, not rounded, and whatever follows is
    // not examined.
    if (decimals >= 0 && ++decimals == 3) break;
  }
  if (decimals < 0) {
    // No point: still degrees and minutes.
    value = (value - value / 100 * 40) * 1000;
  } else {
    static constexpr long long kScale[] = {1000, 100, 10, 1};
    // Fills up missing decimals: "4807.5" arrives as 28875 with one decimal and becomes 2887500.
    // The break above keeps the index within 0 to 3.
    value *= kScale[decimals];
  }
  return value > kLimit ? kGpsBadCoordinate : static_cast<int>(value);
}

int GpsReceiver::Start(int port) { return TheReader().Start(port); }
int GpsReceiver::Stop() { return TheReader().Stop(); }
int GpsReceiver::SetParameter(char code, int value) {
  return TheReader().SetParameter(code, value);
}
int GpsReceiver::Hold(int flag) { return TheReader().Hold(flag); }
int GpsReceiver::GetField(int index, std::string& text) {
  return TheReader().GetField(index, text);
}
int GpsReceiver::GetLatitude() { return TheReader().GetCoordinate(true); }
int GpsReceiver::GetLongitude() { return TheReader().GetCoordinate(false); }
bool GpsReceiver::IsActive() { return TheReader().IsActive(); }
std::optional<GpsNotice> GpsReceiver::TakeNotice() { return TheReader().TakeNotice(); }
void GpsReceiver::SetNoticeListener(NoticeListener listener) {
  TheReader().SetNoticeListener(std::move(listener));
}
void GpsReceiver::SetThreadStarterForTest(ThreadStarter starter) {
  TheReader().SetThreadStarter(std::move(starter));
}

}  // namespace cloud
