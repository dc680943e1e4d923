// A file of the fuzzing process that lives in memory only (memfd), for readers that take a path:
// the bytes are reached as /proc/self/fd/<n>. Each one is a new file, so readers that cache by
// the file's identity never see an earlier input.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz {

class MemoryFile {
 public:
  MemoryFile(const std::uint8_t* data, std::size_t size)
      : fd_(::memfd_create("fuzz", MFD_CLOEXEC)) {
    if (fd_ < 0) std::abort();
    for (std::size_t done = 0; done < size;) {
      const ssize_t n = ::write(fd_, data + done, size - done);
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::wstring Path() const { return L"/proc/self/fd/" + std::to_wstring(fd_); }

 private:
  int fd_;
};

}  // namespace fuzz
