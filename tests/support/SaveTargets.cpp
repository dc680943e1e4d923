// Targets of every kind a save may meet.
#include "support/SaveTargets.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <system_error>

namespace test {

namespace fs = std::filesystem;

namespace {

bool MakeDevice(const fs::path& path) {
  return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

bool MakeFifo(const fs::path& path) { return ::mkfifo(path.c_str(), 0666) == 0; }

bool MakeSocket(const fs::path& path) {
  sockaddr_un address{};
  if (path.native().size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

bool MakeFolder(const fs::path& path) {
  std::error_code ec;
  return fs::create_directory(path, ec);
}

bool MakeDanglingLink(const fs::path& path) {
  std::error_code ec;
  fs::create_symlink(path.filename().native() + ".missing", path, ec);
  return !ec;
}

bool MakeLinkToFile(const fs::path& path) {
  const fs::path real = path.native() + ".real";
  std::ofstream(real, std::ios::binary) << "old";
  std::error_code ec;
  fs::create_symlink(real.filename(), path, ec);
  return !ec;
}

}  // namespace

const std::vector<SaveTarget>& SaveTargets() {
  static const std::vector<SaveTarget> kinds = {
      {"character device", MakeDevice, true},
      {"FIFO", MakeFifo, true},
      {"socket", MakeSocket, true},
      {"folder", MakeFolder, true},
      {"dangling link", MakeDanglingLink, false},
      {"link to a file", MakeLinkToFile, false},
  };
  return kinds;
}

std::string NodeKind(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "missing";
  if (S_ISREG(st.st_mode)) return "file";
  if (S_ISCHR(st.st_mode)) return "device";
  if (S_ISFIFO(st.st_mode)) return "fifo";
  if (S_ISSOCK(st.st_mode)) return "socket";
  if (S_ISDIR(st.st_mode)) return "folder";
  if (S_ISLNK(st.st_mode)) return "link";
  return "other";
}

}  // namespace test
