// The serial-port layer under the GPS reader: a table of 256 port records over termios. Port n is
// the n-th serial device of the device folder (fw::Folders::DeviceFolder()), counted from 0, in
// the order ttyACM, ttyUSB, rfcomm, ttyS, each by its number. A port opens raw and exclusive
// (TIOCEXCL), and every read returns at once with what is waiting. Results are 0 or a positive
// value on success, else one of the negative codes below; a failed system call stores its errno
// in the port's record (SerialLastError). Thread-safe: the table is guarded by one mutex.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace cloud {

enum SerialResult : int {
  kSerialBadPort = -20000001,      // port number outside 0 to 255
  kSerialNotOpen = -20000003,      // the port is not open
  kSerialBadCommand = -20000201,   // DTR or RTS command other than 'S', 'C' or 'R'
  kSerialSystemError = -20000203,  // open, configuration or read failed (errno stored)
};

// Error bits of SerialStatus: the kernel's counters that grew since the last call.
enum SerialErrorBits : int {
  kSerialOverrun = 0x1,     // hardware overrun
  kSerialBufOverrun = 0x2,  // the receive buffer overflowed
  kSerialParity = 0x4,
  kSerialFrame = 0x8,
  kSerialBreak = 0x10,
  kSerialAllErrors = 0x1F,
};

// The serial devices of the device folder in port order.
std::vector<std::filesystem::path> SerialDevicePaths();

// 0 for a port number from 0 to 255, else kSerialBadPort.
int SerialCheckPort(int port);
// Opens port with the defaults (SerialSetBaud / SerialSetParams given -1). The queue sizes
// have no termios counterpart: the kernel's buffers are used. 1.5 stop bits open as 2 (logged).
int SerialOpen(int port, int rxQueue, int txQueue);
// Restores the settings found at opening, lifts the exclusive mark and closes the port.
int SerialClose(int port);
// Reads up to size bytes that are waiting; returns their count (0 when none).
int SerialRead(int port, void* buffer, std::size_t size);
// Codes 0 to 9 stand for 110, 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600 and 115200; a
// larger value is the rate itself (standard termios rates only). Port -1 sets the default.
int SerialSetBaud(int port, int codeOrRate);
// Parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop bits 0 one, 1 one and a half, 2 two;
// data bits 5 to 8. Port -1 sets the defaults. Raises DTR and RTS again where they were set.
int SerialSetParams(int port, int parity, int stopBits, int dataBits);
// 'S' raises the line, 'C' lowers it (0 on success), 'R' answers the last set state (0 or 1).
int SerialDtr(int port, char command);
int SerialRts(int port, char command);
// Discards everything waiting in the receive queue.
int SerialDrain(int port);
// Bytes waiting in the receive queue.
int SerialRxCount(int port);
// Reads and clears the port's error bits; returns them masked (0 where the port keeps no counters).
int SerialStatus(int port, int mask);
// The errno of the port's last failed system call; 0 when none (or the port number is bad).
int SerialLastError(int port);

}  // namespace cloud
