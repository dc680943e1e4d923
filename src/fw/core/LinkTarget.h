// The file a save replaces: when a path names a symbolic link, the file the link leads to, so
// that renaming a new file over it keeps the link.
#pragma once

#include <filesystem>
#include <system_error>

namespace fw {

// Follows the last component through chains of symbolic links; relative links are taken from
// the link's folder, and a link to a missing file gives the path it names. Other paths come
// back unchanged. ELOOP in ec for a chain that does not end.
[[nodiscard]] std::filesystem::path FollowLinks(const std::filesystem::path& path,
                                                std::error_code& ec);

}  // namespace fw
