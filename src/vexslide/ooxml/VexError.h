// The failure every part of the slide-deck generator throws: a number of our own, a text, the
// source "vexslide" and the system error code (errno) at the moment of the failure. Callers
// that report failures compose their log lines from these four fields.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace vex {

// Failure numbers. Stable: they appear in run logs.
enum VexErrorNumber : std::int32_t {
  kErrFileNotFound = 1001,    // a file to open does not exist
  kErrDamagedFile = 1002,     // not a readable package (also a binary .ppt)
  kErrWriteFailed = 1003,     // a file could not be written or renamed into place
  kErrNoSuchItem = 1004,      // an index out of range or a name that names nothing
  kErrNameInUse = 1005,       // a slide name another slide already has
  kErrBadArgument = 1006,     // an argument the operation does not take
  kErrNoPresentation = 1007,  // the presentation was closed
  kErrNotNumeric = 1008,      // a count that is not a decimal number
  kErrOverflow = 1009,        // a 16-bit count or sum out of range
  kErrStartFailed = 1010,     // the application's private folder could not be made
  kErrNotAvailable = 1011,    // a stage not built yet
};

class VexError : public std::exception {
 public:
  // sysError defaults to nothing: pass errno where a system call failed.
  VexError(std::int32_t number, std::wstring description, int sysError = 0);

  std::int32_t Number() const { return number_; }
  const std::wstring& Description() const { return description_; }
  // Always "vexslide".
  const std::wstring& Source() const { return source_; }
  int SysError() const { return sysError_; }
  // The description in UTF-8.
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::int32_t number_;
  std::wstring description_;
  std::wstring source_;
  int sysError_;
  std::string what_;
};

}  // namespace vex
