// Framework exceptions: a base with an error message, and the file and network kinds.
#pragma once

#include <stdexcept>
#include <string>

namespace fw {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::wstring& message);
  const std::wstring& ErrorMessage() const { return message_; }

 private:
  std::wstring message_;
};

// A failed file operation: a cause numbered like fw::File::Cause and the system's error number.
class FileException : public Exception {
 public:
  FileException(int cause, int osError, const std::wstring& fileName, const std::wstring& message);
  int Cause() const { return cause_; }
  int OsError() const { return osError_; }
  const std::wstring& FileName() const { return fileName_; }

 private:
  int cause_;
  int osError_;
  std::wstring fileName_;
};

// A failed transfer: the transfer library's error code.
class InternetException : public Exception {
 public:
  InternetException(long errorCode, const std::wstring& message);
  long ErrorCode() const { return errorCode_; }

 private:
  long errorCode_;
};

}  // namespace fw
