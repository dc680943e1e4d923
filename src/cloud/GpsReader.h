// The GPS receiver reader: a background thread reads NMEA-0183 sentences from a serial port
// (SerialPort.h), accepts those of the wanted type, splits them into fields and publishes them in
// one of two sentence records; callers hold the published sentence, read its fields and ask for
// latitude and longitude in thousandths of a minute. One reader per process; GpsReceiver holds
// nothing and forwards to it.
//
// Contract:
// - Results are 0 or positive on success, else one of the GpsResult codes (or a SerialResult
//   code from Start, returned unchanged).
// - A sentence whose "*hh" checksum does not match is dropped; a line longer than 255 characters
//   is dropped up to its line feed. Fields an accepted sentence does not have are empty.
// - Coordinates come from the readable sentence when it is of the wanted type and reports a fix
//   (GGA quality other than "0", RMC and GLL status other than "V"); an empty coordinate field,
//   no fix or no readable sentence give kGpsNoPosition.
// - A failing Start leaves the reader stopped with its port closed. When the thread cannot be
//   created, Start returns kGpsThreadFailed at once and keeps a notice ("Cannot start thread",
//   title "Info") and tells the notice listener; the user-interface thread takes the notice
//   with TakeNotice and shows it.
// - Safe to call from any thread; Start and Stop are serialised.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace cloud {

enum GpsResult : int {
  kGpsRunning = -20000101,        // Start while the reader is running
  kGpsThreadFailed = -20000103,   // the reader thread could not be created
  kGpsBadField = -20000104,       // field index outside 0 to 19
  kGpsBadParameter = -20000105,   // parameter code not known
  kGpsBadType = -20000106,        // sentence type outside 100 to 108
  kGpsBadCoordinate = -20000107,  // a coordinate field holds other than digits and one point
  kGpsNoPosition = -20000108,     // no position readable
};

// Sentence type codes, matched on the first 6 characters of a sentence.
enum GpsSentenceType : int {
  kGpsRaw = 100,  // any sentence not in the table
  kGpsRmc = 101,  // "$GPRMC"
  kGpsGga = 102,  // "$GPGGA"
  kGpsGll = 103,  // "$GPGLL"
  kGpsGsv = 104,  // "$GPGSV"
  kGpsVtg = 105,  // "$GPVTG"
  kGpsBod = 106,  // "$GPBOD"
  kGpsWpl = 107,  // "$GPWPL"
  kGpsGsa = 108,  // "$GPGSA"
};

constexpr int kGpsFieldCount = 20;
constexpr int kGpsFieldSize = 12;  // 11 characters and the terminating zero
constexpr int kGpsTextSize = 256;  // 255 characters and the terminating zero

struct GpsSentence {
  int readCount = 0;  // GetField reads since it was published
  int sequence = 0;   // the line number (from 1 since Start) that filled it
  int type = 0;       // a GpsSentenceType; 0 in the record being filled
  char text[kGpsTextSize] = {};
  char fields[kGpsFieldCount][kGpsFieldSize] = {};
};

// An NMEA value of degrees and minutes (ddmm.mmm, dddmm.mmm; the point and decimals optional)
// in thousandths of a minute: "4807.038" gives 2887038, "4807" 2887000; decimals after the third
// are ignored. Empty text gives kGpsNoPosition; other characters than digits and one point, or a
// value beyond the int range, kGpsBadCoordinate.
int GpsParseCoordinate(const char* text);

// A message for the user that the reader could not show itself.
struct GpsNotice {
  std::wstring text;
  std::wstring title;
  unsigned flags = 0;  // fw::MessageBoxFlags
};

class GpsReceiver {
 public:
  // Starts the reader on port (0-based: 0 is COM1) with the baud rate, parity, stop bits and
  // data bits in force; 4800 baud 8N1 unless changed.
  int Start(int port);
  // Ends the reader thread and closes the port; returns 0.
  int Stop();
  // Codes: '3' wanted type (second wanted type cleared), '=' wanted type, '>' second wanted type
  // (100 to 108, else kGpsBadType); '6' / '7' minimum / maximum delay in ms; 'e' baud rate (also
  // set on the running port); 'f' parity (0 to 4), 'g' stop bits (0 to 2), 'h' data bits (5 to 8),
  // which take effect at the next Start. Returns the value in force, or kGpsBadParameter.
  int SetParameter(char code, int value);
  // While the lowest bit is set, new sentences do not replace the readable one; returns 1.
  int Hold(int flag);
  // Copies field index of the readable sentence into text and returns its read count after
  // counting this read; 0 with empty text when none is readable; kGpsBadField outside 0 to 19.
  int GetField(int index, std::string& text);
  // Thousandths of a minute, negative for south / west, or a result code.
  int GetLatitude();
  int GetLongitude();
  // Data arrived within the last activity window (2250 ms).
  bool IsActive();
  // The notice a failed Start left for the user, once.
  static std::optional<GpsNotice> TakeNotice();
  // Told, on the thread of the failing Start and without waiting for anything, each time a
  // notice is kept, so that the user-interface thread comes to take it. Empty: nobody is told.
  using NoticeListener = std::function<void()>;
  static void SetNoticeListener(NoticeListener listener);

  // Test seam: starts the reader thread (may throw std::system_error); empty restores std::thread.
  using ThreadStarter = std::function<std::thread(std::function<void()>)>;
  static void SetThreadStarterForTest(ThreadStarter starter);
};

}  // namespace cloud
