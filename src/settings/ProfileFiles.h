// Whole-file operations on the INI profile and its backup: reading, replacing in one step,
// setting an unreadable file aside, removing what a crashed write left beside them, and the
// order of build versions.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace ProfileFiles {

enum class State {
  kMissing,     // no such file
  kNotAFile,    // something other than a regular file has the name
  kEmpty,       // a regular file without a byte
  kUnreadable,  // a regular file that cannot be read (error says why)
  kRead,        // bytes hold the whole file
};

struct Contents {
  State state = State::kMissing;
  std::string bytes;
  std::string error;
  mode_t mode = 0;  // permission bits of a file that was read
};

Contents Read(const std::wstring& path);

// Replaces the file with the bytes through a flushed temporary file renamed over it (a symbolic
// link is kept and the file it names replaced; the permission bits of a replaced file are kept
// unless given); 0, or the error number with the file untouched.
[[nodiscard]] int Write(const std::wstring& path, std::string_view bytes,
                        std::optional<mode_t> mode = std::nullopt);

// Renames the file to "<name>.unreadable-<time>" beside it; the new path, or empty with the
// error text.
std::wstring SetAside(const std::wstring& path, std::string& error);

// Sets an unreadable profile aside, saying why on stderr and in the log under the scope; false
// (also said) when it cannot be moved.
bool SetAsideUnreadable(const std::wstring& path, const std::string& why, const char* scope);

// Removes the temporary files that writes of the profile and its backup left when their process
// ended before the rename: exact names only, regular files of this user whose writing process
// is gone. Returns how many were removed.
int RemoveLeftovers(const std::wstring& folder);

// True when build a is older than build b; builds are dotted numbers compared number by number,
// and an empty build is older than any other.
bool OlderBuild(std::wstring_view a, std::wstring_view b);

// The lock file that serialises rebuilding and seeding the profile of the data folder.
std::wstring LockFile(const std::wstring& dataFolder);

}  // namespace ProfileFiles
