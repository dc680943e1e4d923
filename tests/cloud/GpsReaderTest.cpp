// The GPS reader over a pseudo-terminal pair: the slave's path is linked as ttyUSB0 into a
// temporary device folder, so port 0 opens it; the test writes sentences into the master.
#include "cloud/GpsReader.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "cloud/SerialPort.h"
#include "foundation/Log.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace cloud_gps_reader_test {
namespace {

namespace fs = std::filesystem;
using cloud::GpsReceiver;
using namespace std::chrono_literals;

// The macro has to expand to a string literal, because it is joined with "/tests" at compile time.
const fs::path kFixtures = fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "cloud";

// "$body*hh" with the body's checksum.
std::string Nmea(const std::string& body) {
  // The checksum is the XOR of the characters between "$" and "*". An XOR of bytes stays within
  // 0xFF, so %02X gives exactly two digits and tail needs four characters: "*", two digits and the
  // terminator. The body "A" gives 0x41, so the result is "$A*41".
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[4];
  std::snprintf(tail, sizeof tail, "*%02X", sum);
  return "$" + body + tail;
}

// Polls until the condition holds or the time has passed.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  // The steady clock keeps the limit right even if the system time is changed during a test.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(2ms);
  }
  // One last look after the deadline counts a condition that came true during the final sleep.
  // With a limit of zero it is the only look.
  return condition();
}

// SetUp builds the device folder but starts nothing, so each test chooses its settings and the
// moment of Start. Tests then push bytes in with Feed and look at the result through GetField and
// the position getters, while the reader works on its own thread. TearDown puts back the settings,
// the thread starter and the notice for the tests that follow.
class GpsReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::GetLogger();
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    slavePath_ = ptsname(master_);
    // Held open so that the slave's settings and queue can be looked at.
    slave_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(slave_, 0);
    tree_.MakeDir("dev");
    fs::create_symlink(slavePath_, tree_.Root() / "dev" / "ttyUSB0");
    // The variable must point to the folder before a port is opened by number, since the numbers
    // refer to the devices found there.
    devices_ =
        std::make_unique<test::EnvVar>("PYRELTA_DEVICE_DIR", (tree_.Root() / "dev").string());
  }

  // Stop comes first so that no reader thread is using the terminal or the settings while they are
  // reset and the descriptors closed. The parameters get the same defaults that ParameterTable
  // sees for refused values. Setting '3' also clears the second wanted type, so '>' needs no
  // entry. googletest calls TearDown even after a fatal failure in SetUp, which is why the
  // descriptors are checked against -1.
  void TearDown() override {
    gps_.Stop();
    GpsReceiver::SetThreadStarterForTest({});
    gps_.Hold(0);
    for (auto [code, value] : std::vector<std::pair<char, int>>{
             {'3', 101}, {'6', 10}, {'7', 500}, {'e', 4800}, {'f', 0}, {'g', 0}, {'h', 8}})
      gps_.SetParameter(code, value);
    GpsReceiver::TakeNotice();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }

  // FIONREAD tells how many bytes lie unread in the slave's input queue. The queue belongs to the
  // terminal, not to the descriptor, so slave_ sees what the reader has still to take. If ioctl
  // fails, the answer is 0.
  int Waiting() const {
    int n = 0;
    ioctl(slave_, FIONREAD, &n);
    return n;
  }

  // Writes the bytes and waits until the reader has taken them; then one more skipped byte,
  // which the reader reads only after it has used up the first ones.
  void Feed(const std::string& bytes) {
    // An empty queue only proves that the bytes were read, not that they were parsed. Once the
    // separate "\r" is gone as well, the reader has finished with the first part, so tests can
    // check at once that a sentence was not accepted. This needs a started reader: without one the
    // queue never empties and the wait below fails after its 5 seconds. A failing ASSERT leaves
    // Feed only, and the calling test runs on.
    for (const std::string& part : {bytes, std::string("\r")}) {
      ASSERT_EQ(write(master_, part.data(), part.size()), static_cast<ssize_t>(part.size()));
      // The bytes reach the slave's queue soon after the write, unless the reader was quicker.
      WaitFor([&] { return Waiting() > 0; }, 50ms);
      ASSERT_TRUE(WaitFor([&] { return Waiting() == 0; }));
    }
  }

  // This counts as a read: GetField's return value goes up with each read of a sentence, and the
  // polls of WaitForField0 add to it too. Tests therefore compare counts with an earlier one and
  // not with a fixed number.
  std::string Field(int index) {
    std::string text;
    gps_.GetField(index, text);
    return text;
  }

  // Waits until field 0 of the readable sentence is the text.
  bool WaitForField0(const std::string& text) {
    return WaitFor([&] { return Field(0) == text; });
  }

  // The ASSERT ends this helper, not the test that calls it.
  void StartOk() { ASSERT_EQ(gps_.Start(0), 0); }

  // Members are destroyed in reverse order: gps_ goes first, then the environment variable, and
  // the folder it names last.
  test::TempTree tree_;
  std::unique_ptr<test::EnvVar> devices_;
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
  GpsReceiver gps_;
};

TEST(GpsParseCoordinateTest, DegreesAndMinutesInThousandths) {
  struct Case {
    const char* text;
    int expected;
  };
  // The last two digits before the point are whole minutes and those in front of them degrees.
  // 4807.038 is 48 * 60 + 7.038 = 2887.038 minutes, hence 2887038; 01131.000 is 11 * 60 + 31 = 691
  // minutes, hence 691000. Missing decimals count as zeros, so "4807.03" ends in 030.
  const Case cases[] = {
      {"4807.038", 2887038},
      {"01131.000", 691000},
      {"4807.03", 2887030},
      {"4807.0", 2887000},
      {"4807.0384", 2887038},  // further decimals are ignored
      {"4807", 2887000},       // no point: still degrees and minutes
      {"4807.", 2887000},
      {"", cloud::kGpsNoPosition},  // an empty field is no position, not 0
      {"48a7.038", cloud::kGpsBadCoordinate},
      {"-4807.038", cloud::kGpsBadCoordinate},
      {"48.07.038", cloud::kGpsBadCoordinate},
      {"99999999999", cloud::kGpsBadCoordinate},  // beyond the int range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(cloud::GpsParseCoordinate(c.text), c.expected);
  }
}

// Sentences that are accepted, and the position they give.
TEST_F(GpsReaderTest, AcceptedSentencesAndTheirPositions) {
  // wanted goes to parameter '3' and second to '>', where 0 means that no second type is set.
  // field0 is the text that shows the sentence has arrived.
  struct Case {
    const char* name;
    int wanted;
    int second;
    std::string bytes;
    const char* field0;
    int latitude;
    int longitude;
  };
  const std::string gga = "GPGGA,123519,4807.038,N,01131.000,W,1,08,0.9,545.4,M,46.9,M,,";
  // South and west make the value negative, but the codes for a bad or missing coordinate come
  // back unchanged, whatever the hemisphere. The sentence type is not a field, so field 0 is the
  // time for GGA and RMC but the latitude text for GLL. Neighbouring cases need different field 0
  // texts, or the wait would be satisfied by the sentence before.
  const Case cases[] = {
      {"GGA with CR LF", 102, 0, Nmea(gga) + "\r\n", "123519", 2887038, -691000},
      {"line feed alone", 102, 0,
       Nmea("GPGGA,100001,4807.03,S,01131.000,E,1,08,0.9,1,M,1,M,,") + "\n", "100001", -2887030,
       691000},
      {"four decimals", 102, 0, Nmea("GPGGA,100002,4807.0384,N,01131,E,1,08,0.9,1,M,1,M,,") + "\n",
       "100002", 2887038, 691000},
      {"no checksum", 102, 0, "$GPGGA,100003,4807,N,01131.000,W,1,08,0.9,1,M,1,M,,\n", "100003",
       2887000, -691000},
      {"recommended minimum", 101, 0,
       Nmea("GPRMC,100004,A,4807.038,N,01131.000,W,022.4,084.4,230394,003.1,W") + "\n", "100004",
       2887038, -691000},
      {"geographic position", 103, 0, Nmea("GPGLL,4807.038,S,01131.000,W,100005,A") + "\n",
       "4807.038", -2887038, -691000},
      {"GGA without a fix", 102, 0,
       Nmea("GPGGA,100006,4807.038,N,01131.000,W,0,00,,,M,,M,,") + "\n", "100006",
       cloud::kGpsNoPosition, cloud::kGpsNoPosition},
      {"RMC void", 101, 0, Nmea("GPRMC,100007,V,4807.038,N,01131.000,W,,,230394,,") + "\n",
       "100007", cloud::kGpsNoPosition, cloud::kGpsNoPosition},
      {"GLL void", 103, 0, Nmea("GPGLL,4807.038,N,01131.000,W,100008,V") + "\n", "4807.038",
       cloud::kGpsNoPosition, cloud::kGpsNoPosition},
      {"empty coordinates with a fix", 102, 0, Nmea("GPGGA,100009,,,,,1,08,0.9,1,M,1,M,,") + "\n",
       "100009", cloud::kGpsNoPosition, cloud::kGpsNoPosition},
      {"letter in the latitude, north", 102, 0,
       Nmea("GPGGA,100010,48x7.038,N,01131.000,W,1,08,0.9,1,M,1,M,,") + "\n", "100010",
       cloud::kGpsBadCoordinate, -691000},
      {"letter in the latitude, south", 102, 0,
       Nmea("GPGGA,100011,48x7.038,S,01131.000,W,1,08,0.9,1,M,1,M,,") + "\n", "100011",
       cloud::kGpsBadCoordinate, -691000},
      {"second wanted type has no GGA position", 102, 101,
       Nmea("GPRMC,100012,A,4807.038,N,01131.000,W,022.4,084.4,230394,003.1,W") + "\n", "100012",
       cloud::kGpsNoPosition, cloud::kGpsNoPosition},
      {"every sentence, no position", 100, 0, Nmea("GPGSA,A,3,04,05,,09,12") + "\n", "A",
       cloud::kGpsNoPosition, cloud::kGpsNoPosition},
  };
  StartOk();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // '3' has to be set before '>', because it clears the second type. That also keeps a second
    // type from one case out of the next.
    ASSERT_EQ(gps_.SetParameter('3', c.wanted), c.wanted);
    if (c.second != 0) {
      ASSERT_EQ(gps_.SetParameter('>', c.second), c.second);
    }
    Feed(c.bytes);
    ASSERT_TRUE(WaitForField0(c.field0)) << Field(0);
    EXPECT_EQ(gps_.GetLatitude(), c.latitude);
    EXPECT_EQ(gps_.GetLongitude(), c.longitude);
  }
}

// Lines that are dropped: the last accepted sentence stays readable, read after read, and the
// next good line is read normally.
TEST_F(GpsReaderTest, DroppedLinesKeepTheLastSentence) {
  // The two sentences differ in time, position and hemisphere, so anything taken over from a
  // dropped line would show.
  const std::string good = Nmea("GPGGA,200000,4807.038,N,01131.000,W,1,08,0.9,1,M,1,M,,") + "\r\n";
  const std::string other = Nmea("GPGGA,299999,0100.000,S,00200.000,E,1,08,0.9,1,M,1,M,,");
  std::string wrongSum = other;
  // Swaps the last checksum digit for one that is sure to differ: '0' becomes '1', any other digit
  // becomes '0'.
  wrongSum.back() = wrongSum.back() == '0' ? '1' : '0';
  struct Case {
    const char* name;
    std::string bytes;
  };
  // "$GPGGA,299999" has 13 characters, so 243 ones fill the line up to 256 before its line feed.
  // In the last case a valid sentence follows 256 other characters on the same line and must be
  // dropped along with them.
  const Case cases[] = {
      {"unwanted type",
       Nmea("GPRMC,299999,A,0100.000,S,00200.000,E,022.4,084.4,230394,003.1,W") + "\r\n"},
      {"wrong checksum", wrongSum + "\r\n"},
      {"checksum not hex", other.substr(0, other.size() - 2) + "G1\r\n"},
      {"256 characters", "$GPGGA,299999" + std::string(256 - 13, '1') + "\n"},
      {"sentence behind 256 characters", std::string(256, 'x') + other + "\r\n"},
  };
  StartOk();
  ASSERT_EQ(gps_.SetParameter('3', 102), 102);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Feed(good);
    ASSERT_TRUE(WaitForField0("200000"));
    std::string text;
    // The count is taken after the wait, whose own polls have already raised it. That it is just
    // one higher after the dropped line shows that the count ran on undisturbed.
    const int before = gps_.GetField(0, text);
    Feed(c.bytes);
    EXPECT_EQ(gps_.GetField(0, text), before + 1);
    EXPECT_EQ(text, "200000");
    EXPECT_EQ(gps_.GetLatitude(), 2887038);
    // The same latitude in the south gives a new sign, so a position left from the earlier
    // sentence cannot pass for this one.
    Feed(Nmea("GPGGA,200001,4807.038,S,01131.000,W,1,08,0.9,1,M,1,M,,") + "\r\n");
    EXPECT_TRUE(WaitForField0("200001"));
    EXPECT_EQ(gps_.GetLatitude(), -2887038);
  }
}

TEST_F(GpsReaderTest, FieldsAndTheirLimits) {
  StartOk();
  // Type 100 lets every sentence type through, even the made-up GPXYZ.
  ASSERT_EQ(gps_.SetParameter('3', 100), 100);
  std::string text = "left over";
  EXPECT_EQ(gps_.GetField(0, text), 0);  // nothing readable yet
  EXPECT_EQ(text, "");
  Feed(Nmea("GPXYZ,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21") + "\n");
  ASSERT_TRUE(WaitForField0("1"));
  // The sentence carries 21 values and a checksum. Index 19 is the twentieth and last one kept;
  // index 20 is refused although the sentence had more.
  EXPECT_EQ(Field(19), "20");  // at most 20 fields
  EXPECT_EQ(gps_.GetField(20, text), cloud::kGpsBadField);
  EXPECT_EQ(gps_.GetField(-1, text), cloud::kGpsBadField);
  // Fields hold at most 11 characters; the checksum is the last field; fields a shorter
  // sentence lacks are empty.
  Feed(Nmea("GPXYZ,abcdefghijklmnop,x") + "\n");
  ASSERT_TRUE(WaitForField0("abcdefghijk"));
  const std::string sentence = Nmea("GPXYZ,abcdefghijklmnop,x");
  // "*" separates fields as a comma does: field 0 is the long text cut to 11 characters, field 1
  // is "x" and field 2 the two checksum digits. Field 3 held "4" in the sentence before, so its
  // being empty shows that old fields do not linger.
  EXPECT_EQ(Field(2), sentence.substr(sentence.size() - 2));
  EXPECT_EQ(Field(3), "");
  const int count = gps_.GetField(0, text);
  EXPECT_GE(count, 1);
  // Reading a field that the sentence lacks counts as a read like any other.
  EXPECT_EQ(gps_.GetField(5, text), count + 1);
}

TEST_F(GpsReaderTest, HoldFreezesTheReadableSentence) {
  StartOk();
  ASSERT_EQ(gps_.SetParameter('3', 102), 102);
  Feed(Nmea("GPGGA,300000,4807.038,N,01131.000,W,1,08,0.9,1,M,1,M,,") + "\r\n");
  ASSERT_TRUE(WaitForField0("300000"));
  EXPECT_EQ(gps_.Hold(1), 1);
  Feed(Nmea("GPGGA,300001,1000.000,S,02000.000,E,1,08,0.9,1,M,1,M,,") + "\r\n");
  // No wait is needed, since Feed returns only after the reader has dealt with the sentence.
  EXPECT_EQ(Field(0), "300000");
  EXPECT_EQ(gps_.GetLatitude(), 2887038);
  EXPECT_EQ(gps_.GetLongitude(), -691000);
  EXPECT_EQ(gps_.Hold(2), 1);  // only the lowest bit counts: released
  // The sentence that came in during the hold is lost, not kept back: after the release the old
  // one is still readable until another arrives.
  EXPECT_EQ(Field(0), "300000");
  Feed(Nmea("GPGGA,300002,1000.000,S,02000.000,E,1,08,0.9,1,M,1,M,,") + "\r\n");
  ASSERT_TRUE(WaitForField0("300002"));
  // 1000.000 is 10 degrees, 10 * 60000 = 600000, negative for south; 02000.000 east is 20 * 60000
  // = 1200000.
  EXPECT_EQ(gps_.GetLatitude(), -600000);
  EXPECT_EQ(gps_.GetLongitude(), 1200000);
}

TEST_F(GpsReaderTest, StartRefusals) {
  EXPECT_EQ(gps_.Start(256), cloud::kSerialBadPort);
  EXPECT_EQ(gps_.Start(-1), cloud::kSerialBadPort);
  EXPECT_EQ(gps_.Start(1), cloud::kSerialSystemError);  // only one device in the folder
  EXPECT_EQ(cloud::SerialLastError(1), ENOENT);
  StartOk();
  // A second Start is refused while the reader runs. Stop then closes the port, which the next
  // call sees as not open, and the same object can be started again.
  EXPECT_EQ(gps_.Start(0), cloud::kGpsRunning);
  EXPECT_EQ(gps_.Stop(), 0);
  EXPECT_EQ(cloud::SerialRxCount(0), cloud::kSerialNotOpen);
  StartOk();
}

TEST_F(GpsReaderTest, ThreadFailureUndoesTheStart) {
  // Throws what std::thread throws when the system has no thread to give. The port is already open
  // at that point, so Start has to close it again.
  GpsReceiver::SetThreadStarterForTest([](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  });
  int told = 0;
  GpsReceiver::SetNoticeListener([&told] { ++told; });
  EXPECT_EQ(gps_.Start(0), cloud::kGpsThreadFailed);
  // The listener holds a reference to the local variable told and TearDown does not remove it, so
  // it must be taken out here, before the test ends.
  GpsReceiver::SetNoticeListener({});
  EXPECT_EQ(told, 1);
  EXPECT_EQ(cloud::SerialRxCount(0), cloud::kSerialNotOpen);
  const auto notice = GpsReceiver::TakeNotice();
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->text, L"Cannot start thread");
  EXPECT_EQ(notice->title, L"Info");
  // Taking the notice empties it, so a second call finds nothing.
  EXPECT_FALSE(GpsReceiver::TakeNotice().has_value());

  GpsReceiver::SetThreadStarterForTest({});
  StartOk();
  ASSERT_EQ(gps_.SetParameter('3', 102), 102);
  Feed(Nmea("GPGGA,400000,4807.038,N,01131.000,W,1,08,0.9,1,M,1,M,,") + "\r\n");
  EXPECT_TRUE(WaitForField0("400000"));
  EXPECT_EQ(gps_.GetLatitude(), 2887038);
}

// The line settings the reader leaves on the device.
TEST_F(GpsReaderTest, LineSettingsOnTheDevice) {
  struct Case {
    const char* name;
    int baud, parity, stopBits, dataBits;
    speed_t speed;
    tcflag_t flags;  // of PARENB, PARODD, CMSPAR, CSTOPB
  };
  // Small baud values are codes (0 is 110, 5 is 9600, 9 is 115200), larger ones the rate itself.
  // Parity 1 to 4 means odd, even, mark and space; mark and space both use CMSPAR, and PARODD
  // tells them apart. Stop bits 0, 1 and 2 mean one, one and a half, and two; termios has no one
  // and a half, so two are set.
  const Case cases[] = {
      {"defaults", 4800, 0, 0, 8, B4800, CS8},
      {"odd, two stop bits", 9, 1, 2, 7, B115200, CS7 | PARENB | PARODD | CSTOPB},
      {"even", 5, 2, 0, 8, B9600, CS8 | PARENB},
      {"mark, one and a half as two", 19200, 3, 1, 8, B19200,
       CS8 | PARENB | CMSPAR | PARODD | CSTOPB},
      {"space, five bits", 0, 4, 0, 5, B110, CS5 | PARENB | CMSPAR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case keeps log lines of earlier cases out of the count below.
    test::LogCapture log;
    EXPECT_EQ(gps_.SetParameter('e', c.baud), c.baud);
    EXPECT_EQ(gps_.SetParameter('f', c.parity), c.parity);
    EXPECT_EQ(gps_.SetParameter('g', c.stopBits), c.stopBits);
    EXPECT_EQ(gps_.SetParameter('h', c.dataBits), c.dataBits);
    StartOk();
    // Line settings belong to the terminal, so slave_ shows what the reader set through its own
    // descriptor.
    termios t{};
    ASSERT_EQ(tcgetattr(slave_, &t), 0);
    EXPECT_EQ(cfgetispeed(&t), c.speed);
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    // A pseudo-terminal keeps 8 data bits and clears PARENB whatever it is told.
    EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR | CSTOPB), c.flags & ~(CSIZE | PARENB));
    if (c.parity == 0) {
      EXPECT_EQ(t.c_cflag & PARENB, 0u);
    }
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    // These flags would change or swallow data: XON/XOFF bytes taken as flow control, CR turned
    // into LF, the eighth bit stripped, input held back until a line is complete, or bytes echoed
    // to the sender.
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    // Comparing two truth values checks both directions: the message appears with 1.5 stop bits
    // and stays away otherwise.
    EXPECT_EQ(log.Count(Log::kInf, "SerialPort::ApplyParams", "1.5 stop bits") > 0,
              c.stopBits == 1);
    // Without this the next case's Start would be refused because the reader is running.
    gps_.Stop();
  }
}

TEST_F(GpsReaderTest, ParameterTable) {
  struct Case {
    char code;
    int value;
    int expected;
  };
  // A bad type or an unknown code gives an error code, while the other refused values come back as
  // the default: 600 for '6' gives 10, 15 for '7' gives 500. The return value is thus the setting
  // in force, not simply the argument.
  const Case cases[] = {
      {'3', 99, cloud::kGpsBadType},
      {'3', 109, cloud::kGpsBadType},
      {'3', 104, 104},
      {'=', 102, 102},
      {'>', 101, 101},
      {'>', 0, cloud::kGpsBadType},
      {'6', 600, 10},
      {'6', 20, 20},
      {'7', 15, 500},
      {'7', 300, 300},
      {'f', 5, 0},
      {'f', 3, 3},
      {'g', 3, 0},
      {'g', 2, 2},
      {'h', 4, 8},
      {'h', 9, 8},
      {'h', 6, 6},
      {'e', 9600, 9600},
      {'x', 1, cloud::kGpsBadParameter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.code) + " " + std::to_string(c.value));
    EXPECT_EQ(gps_.SetParameter(c.code, c.value), c.expected);
  }
}

// "3" clears the second wanted type even when it refuses the value.
TEST_F(GpsReaderTest, WantedTypeClearsTheSecond) {
  StartOk();
  ASSERT_EQ(gps_.SetParameter('3', 102), 102);
  ASSERT_EQ(gps_.SetParameter('>', 101), 101);
  ASSERT_EQ(gps_.SetParameter('3', 7), cloud::kGpsBadType);
  // GGA still gets through, so the refused 7 has left the first wanted type at 102. The RMC after
  // it is dropped because 101 is no longer the second type.
  Feed(Nmea("GPGGA,500000,4807.038,N,01131.000,W,1,08,0.9,1,M,1,M,,") + "\n");
  ASSERT_TRUE(WaitForField0("500000"));
  Feed(Nmea("GPRMC,500001,A,4807.038,N,01131.000,W,022.4,084.4,230394,003.1,W") + "\n");
  EXPECT_EQ(Field(0), "500000");
}

TEST_F(GpsReaderTest, ActivityFollowsTheBytes) {
  StartOk();
  // A lone "x" is no sentence: activity depends on bytes arriving, not on anything being accepted.
  ASSERT_EQ(write(master_, "x", 1), 1);
  ASSERT_TRUE(WaitFor([&] { return gps_.IsActive(); }));
  // Nothing more arrives: inactive within two activity windows.
  EXPECT_TRUE(WaitFor([&] { return !gps_.IsActive(); }, 8000ms));
  ASSERT_EQ(write(master_, "y", 1), 1);
  EXPECT_TRUE(WaitFor([&] { return gps_.IsActive(); }));
}

TEST(SerialPortTest, PortsInDeviceOrder) {
  test::TempTree tree;
  for (const char* name : {"ttyS1", "ttyS0", "ttyUSB10", "ttyUSB2", "rfcomm0", "ttyACM0", "ttySx",
                           "tty0", "ttyUSB", "console"})
    tree.WriteFile(std::string("dev/") + name);
  test::EnvVar devices("PYRELTA_DEVICE_DIR", (tree.Root() / "dev").string());
  std::vector<std::string> names;
  for (const fs::path& p : cloud::SerialDevicePaths()) names.push_back(p.filename().string());
  // Kinds come in a fixed order, ACM, USB, rfcomm, then ttyS, and numbers within a kind are
  // compared as numbers, so ttyUSB2 stands before ttyUSB10. Names without a known prefix followed
  // by digits are left out.
  EXPECT_EQ(names, (std::vector<std::string>{"ttyACM0", "ttyUSB2", "ttyUSB10", "rfcomm0", "ttyS0",
                                             "ttyS1"}));
  // A file that is no terminal does not open.
  EXPECT_EQ(cloud::SerialOpen(0, 4096, 1024), cloud::kSerialSystemError);
  // Port 0 is ttyACM0 here, an ordinary file. Opening it works, but terminal calls on it fail with
  // ENOTTY, and the port must not stay open after that.
  EXPECT_EQ(cloud::SerialLastError(0), ENOTTY);
  EXPECT_EQ(cloud::SerialRxCount(0), cloud::kSerialNotOpen);
}

TEST(SerialPortTest, RefusedCalls) {
  struct Case {
    const char* name;
    std::function<int()> call;
    int expected;
  };
  char buffer[4];
  // Port 5 is a valid number that is merely closed, while 256 and -2 are outside the range, so the
  // two kinds of refusal can be told apart.
  const Case cases[] = {
      {"open 256", [] { return cloud::SerialOpen(256, 4096, 1024); }, cloud::kSerialBadPort},
      {"read -2", [&] { return cloud::SerialRead(-2, buffer, sizeof buffer); },
       cloud::kSerialBadPort},
      {"read closed", [&] { return cloud::SerialRead(5, buffer, sizeof buffer); },
       cloud::kSerialNotOpen},
      {"close closed", [] { return cloud::SerialClose(5); }, cloud::kSerialNotOpen},
      {"DTR closed", [] { return cloud::SerialDtr(5, 'S'); }, cloud::kSerialNotOpen},
      {"RTS 256", [] { return cloud::SerialRts(256, 'S'); }, cloud::kSerialBadPort},
      {"baud closed", [] { return cloud::SerialSetBaud(5, 4); }, cloud::kSerialNotOpen},
      {"drain closed", [] { return cloud::SerialDrain(5); }, cloud::kSerialNotOpen},
      {"status closed", [] { return cloud::SerialStatus(5, cloud::kSerialAllErrors); },
       cloud::kSerialNotOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), c.expected);
  }
}

TEST_F(GpsReaderTest, LineCommandsOnAnOpenPort) {
  // The port is opened directly and gps_ is not started, since a running reader would take the
  // bytes this test reads itself.
  ASSERT_EQ(cloud::SerialOpen(0, 4096, 1024), 0);
  EXPECT_EQ(cloud::SerialDtr(0, 'X'), cloud::kSerialBadCommand);
  // Commands are case-sensitive: 'S' is known, 's' is not.
  EXPECT_EQ(cloud::SerialRts(0, 's'), cloud::kSerialBadCommand);
  EXPECT_EQ(cloud::SerialDtr(0, 'R'), 0);
  EXPECT_EQ(cloud::SerialSetBaud(0, 12345), cloud::kSerialSystemError);
  EXPECT_EQ(cloud::SerialSetParams(0, 5, 0, 8), cloud::kSerialSystemError);
  ASSERT_EQ(write(master_, "abc", 3), 3);
  ASSERT_TRUE(WaitFor([] { return cloud::SerialRxCount(0) == 3; }));
  char buffer[8];
  EXPECT_EQ(cloud::SerialRead(0, buffer, 2), 2);
  EXPECT_EQ(cloud::SerialRxCount(0), 1);
  // One of the three bytes is still queued after the read of two. Drain throws it away, so the
  // next read finds nothing and returns 0 without waiting.
  EXPECT_EQ(cloud::SerialDrain(0), 0);
  EXPECT_EQ(cloud::SerialRead(0, buffer, sizeof buffer), 0);  // returns at once
  EXPECT_EQ(cloud::SerialClose(0), 0);
}

// A port that is open is not opened a second time, through another name either; a reader that
// failed to open a port leaves it to whoever has it.
TEST_F(GpsReaderTest, ExclusiveOpen) {
  if (test::RunningAsRoot()) GTEST_SKIP() << "root opens exclusive terminals all the same";
  // Port 1 is a second name for the same terminal. Exclusive mode belongs to the terminal and not
  // to the path, so opening it this way is refused too. slave_ keeps working because it was opened
  // earlier.
  fs::create_symlink(slavePath_, tree_.Root() / "dev" / "ttyUSB1");
  StartOk();
  EXPECT_EQ(cloud::SerialOpen(1, 4096, 1024), cloud::kSerialSystemError);
  EXPECT_EQ(cloud::SerialLastError(1), EBUSY);
  gps_.Stop();
  // slave_ keeps the terminal open, so exclusive mode does not end by itself when the reader
  // closes its descriptor. This open succeeds only if closing the port gave that mode up.
  ASSERT_EQ(cloud::SerialOpen(1, 4096, 1024), 0);
  EXPECT_EQ(gps_.Start(1), cloud::kSerialSystemError);
  // The reader never got port 1, so Stop must not close it. The count of 0 below, instead of the
  // not-open code, shows that it did not.
  gps_.Stop();
  EXPECT_EQ(cloud::SerialRxCount(1), 0);  // still open
  EXPECT_EQ(cloud::SerialClose(1), 0);
}

// The fixture log's positions and checksums as pynmea2 reads them.
TEST_F(GpsReaderTest, FixtureLogAgreesWithPynmea2) {
  const std::string python = "/usr/bin/python3";
  const bool hasPynmea2 = test::FindTool(python) == python &&
                          test::RunTool({python, "-c", "import pynmea2"}).status == 0;
  PYR_REQUIRE(hasPynmea2, "/usr/bin/python3 with pynmea2 (python3-nmea2) is not installed");
  const fs::path log = kFixtures / "drive.nmea";
  // One line per sentence: "bad", "nofix TYPE", or "TYPE latitude longitude" in thousandths of
  // a minute, truncated as the reader truncates.
  const char* script = R"(
import sys, pynmea2
def th(v):
    return (-1 if v < 0 else 1) * int(abs(v) * 60000 + 1e-6)
for line in open(sys.argv[1]):
    try:
        m = pynmea2.parse(line.strip(), check=True)
    except pynmea2.ChecksumError:
        print("bad")
        continue
    t = m.sentence_type
    if (t == "GGA" and str(m.gps_qual) in ("0", "")) or (t == "RMC" and m.status != "A"):
        print("nofix", t)
    else:
        print(t, th(m.latitude), th(m.longitude))
)";
  // The script turns degrees into thousandths of a minute by multiplying with 60 * 1000. It adds
  // 1e-6 before truncating, because a product that lands just below a whole number would otherwise
  // come out one too small.
  const test::ToolResult out = test::RunTool({python, "-c", script, log.string()});
  ASSERT_EQ(out.status, 0);
  std::ifstream in(log, std::ios::binary);
  std::vector<std::string> lines;
  // getline removes the line feed but the reader needs it to end a sentence, so it is put back.
  // Binary mode leaves a carriage return in place.
  for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  // The answers are read word by word in step with the log lines: one word for "bad", two for
  // "nofix", three for a position. Each branch of the loop must use up all its words, or every
  // later line is compared with the wrong answer.
  std::istringstream answers(out.out);
  StartOk();
  int checked = 0;
  std::string last;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    std::string kind;
    ASSERT_TRUE(answers >> kind);
    const int type = line.compare(0, 6, "$GPRMC") == 0 ? 101 : 102;
    ASSERT_EQ(gps_.SetParameter('3', type), type);
    // The time follows the seven characters of "$GPGGA," or "$GPRMC,".
    const std::string time = line.substr(7, 6);
    if (kind == "bad") {
      Feed(line);
      // Before the first accepted sentence last is empty, which matches the empty text GetField
      // gives when nothing is readable.
      EXPECT_EQ(Field(0), last);
      continue;
    }
    Feed(line);
    // If two neighbouring sentences carry the same time, this wait is satisfied at once. The
    // position is right all the same, because Feed has already waited for the reader to use the
    // line.
    ASSERT_TRUE(WaitForField0(time));
    last = time;
    if (kind == "nofix") {
      std::string t;
      answers >> t;
      EXPECT_EQ(gps_.GetLatitude(), cloud::kGpsNoPosition);
      EXPECT_EQ(gps_.GetLongitude(), cloud::kGpsNoPosition);
      continue;
    }
    EXPECT_EQ(kind, type == 101 ? "RMC" : "GGA");
    int latitude = 0, longitude = 0;
    ASSERT_TRUE(answers >> latitude >> longitude);
    EXPECT_EQ(gps_.GetLatitude(), latitude);
    EXPECT_EQ(gps_.GetLongitude(), longitude);
    ++checked;
  }
  // Guards against a log with no positions in it, which would pass without comparing anything.
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace cloud_gps_reader_test
