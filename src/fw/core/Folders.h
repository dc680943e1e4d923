// Where the program and its user's files live. Every folder can be moved by environment,
// so tests can point the whole program at a temporary root.
#pragma once

#include <filesystem>

namespace fw {

class Folders {
 public:
  // Path of the running executable (/proc/self/exe).
  static std::filesystem::path ExecutablePath();
  // Folder of the running executable.
  static std::filesystem::path ExecutableFolder();
  // The install prefix that holds bin/, Locale/, Forms/, ...: $PYRELTA_PROGRAM_DIR, else the
  // executable's folder, or its parent when that folder is named "bin".
  static std::filesystem::path ProgramFolder();
  // Per-user configuration and data root: $XDG_CONFIG_HOME, else ~/.config.
  static std::filesystem::path UserConfigRoot();
  // Per-user local data root: $XDG_DATA_HOME, else ~/.local/share.
  static std::filesystem::path UserLocalDataRoot();
  // The user's desktop folder: $XDG_DESKTOP_DIR, else ~/Desktop.
  static std::filesystem::path DesktopFolder();
  // Temporary files: $TMPDIR, else /tmp.
  static std::filesystem::path TempFolder();
  // The user's home folder: $HOME, else the password database.
  static std::filesystem::path HomeFolder();
  // Device files (serial ports): $PYRELTA_DEVICE_DIR, else /dev.
  static std::filesystem::path DeviceFolder();
};

}  // namespace fw
