// A file opened with Windows-style access and sharing modes. Sharing is emulated with
// open-file-description locks on marker bytes past any real data, so two running copies of the
// program refuse each other exactly where the original sharing modes would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

class File {
 public:
  enum class Access { Read, Write, ReadWrite };
  enum class Share { DenyNone, DenyRead, DenyWrite, DenyAll };
  enum class Disposition { OpenExisting, CreateAlways, OpenAlways, CreateNew };
  // Failure causes, numbered as the framework's file exception numbers them.
  enum Cause : int {
    kNone = 0,
    kGeneric = 1,
    kFileNotFound = 2,
    kBadPath = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kInvalidFile = 6,
    kRemoveCurrentDir = 7,
    kDirectoryFull = 8,
    kBadSeek = 9,
    kHardIO = 10,
    kSharingViolation = 11,
    kLockViolation = 12,
    kDiskFull = 13,
    kEndOfFile = 14,
  };

  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens a stored-form path. A folder is refused with kAccessDenied.
  [[nodiscard]] bool Open(std::wstring_view path, Access access, Share share,
                          Disposition disposition = Disposition::OpenExisting);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }

  Cause LastCause() const { return cause_; }
  int LastErrno() const { return errno_; }

  // Reads up to size bytes; -1 on error.
  std::ptrdiff_t Read(void* buffer, std::size_t size);
  // Writes all bytes; false on error.
  [[nodiscard]] bool Write(const void* data, std::size_t size);
  // Size in bytes, -1 on error.
  std::int64_t Size() const;
  [[nodiscard]] bool Seek(std::int64_t offset);
  [[nodiscard]] bool Flush();

  static Cause CauseFromErrno(int err);

 private:
  bool Fail(Cause cause, int err);
  bool FailOpen(const std::string& native, Disposition disposition, Cause cause, int err);

  int fd_ = -1;
  Cause cause_ = kNone;
  int errno_ = 0;
};

}  // namespace fw
