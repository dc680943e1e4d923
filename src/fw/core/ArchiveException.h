// The error a binary archive raises: a cause numbered like the framework's archive exception.
#pragma once

#include <string>

#include "fw/core/Exception.h"

namespace fw {

class ArchiveException : public Exception {
 public:
  enum Cause : int {
    kNone = 0,
    kGeneric = 1,
    kReadOnly = 2,   // a write into an archive opened for loading
    kEndOfFile = 3,  // a read past the end of the data
    kWriteOnly = 4,  // a read from an archive opened for storing
    kBadIndex = 5,
    kBadClass = 6,
    kBadSchema = 7,
  };

  ArchiveException(Cause cause, const std::wstring& message) : Exception(message), cause_(cause) {}
  Cause GetCause() const { return cause_; }

 private:
  Cause cause_;
};

}  // namespace fw
