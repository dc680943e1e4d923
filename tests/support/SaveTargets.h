// Targets of every kind a save may meet, made in a test's scratch folder: a
// character device (the null device's numbers, where the process may make one), a FIFO, a
// listening-less unix socket, a folder, a dangling symbolic link and a link to a regular file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test {

struct SaveTarget {
  const char* kind;
  // Made at the path; false when this process may not make one (a device without root).
  bool (*make)(const std::filesystem::path& path);
  // True when a save through the path is to be refused.
  bool refused;
};

// The table of kinds, in the order above.
const std::vector<SaveTarget>& SaveTargets();

// The kind of the node at the path, without following a link: "file", "device", "fifo",
// "socket", "folder", "link", "missing" or "other".
std::string NodeKind(const std::filesystem::path& path);

}  // namespace test
