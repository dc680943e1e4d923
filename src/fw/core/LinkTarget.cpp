// Following symbolic links to the file a save replaces.
#include "fw/core/LinkTarget.h"

#include <sys/stat.h>

#include <cerrno>

namespace fw {

std::filesystem::path FollowLinks(const std::filesystem::path& path, std::error_code& ec) {
  ec.clear();
  constexpr int kMaxLinks = 40;  // as the kernel allows in one lookup
  std::filesystem::path current = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::error_code readError;
    const std::filesystem::path next = std::filesystem::read_symlink(current, readError);
    if (readError) {
      ec = readError;
      return path;
    }
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return path;
}

}  // namespace fw
