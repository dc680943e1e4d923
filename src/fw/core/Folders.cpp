// Folder service over the XDG variables and /proc.
#include "fw/core/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace fw {
namespace {

// Works out the folders afresh on each call: apart from the executable's own, each comes from an
// environment variable if that is usable, else from a fallback. An unset and an empty variable
// count alike.
std::filesystem::path FromEnv(const char* name) {
  const char* v = std::getenv(name);
  if (v && *v) return std::filesystem::path(v);
  return {};
}

}  // namespace

std::filesystem::path Folders::ExecutablePath() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : p;
}

std::filesystem::path Folders::ExecutableFolder() { return ExecutablePath().parent_path(); }

std::filesystem::path Folders::ProgramFolder() {
  if (auto p = FromEnv("PYRELTA_PROGRAM_DIR"); !p.empty()) return p;
  auto exe = ExecutableFolder();
  // With no override, /opt/app/bin/prog gives /opt/app, and so does /opt/app/prog.
  if (exe.filename() == "bin") return exe.parent_path();
  return exe;
}

std::filesystem::path Folders::HomeFolder() {
  if (auto p = FromEnv("HOME"); !p.empty()) return p;
  // The entry is looked up for the effective user; the root folder is the last resort, so the
  // result is not empty.
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

std::filesystem::path Folders::UserConfigRoot() {
  // A relative value is passed over for the default, as the XDG rules ask.
  if (auto p = FromEnv("XDG_CONFIG_HOME"); !p.empty() && p.is_absolute()) return p;
  return HomeFolder() / ".config";
}

std::filesystem::path Folders::UserLocalDataRoot() {
  if (auto p = FromEnv("XDG_DATA_HOME"); !p.empty() && p.is_absolute()) return p;
  return HomeFolder() / ".local" / "share";
}

std::filesystem::path Folders::DesktopFolder() {
  if (auto p = FromEnv("XDG_DESKTOP_DIR"); !p.empty() && p.is_absolute()) return p;
  return HomeFolder() / "Desktop";
}

std::filesystem::path Folders::TempFolder() {
  if (auto p = FromEnv("TMPDIR"); !p.empty()) return p;
  return "/tmp";
}

std::filesystem::path Folders::DeviceFolder() {
  if (auto p = FromEnv("PYRELTA_DEVICE_DIR"); !p.empty()) return p;
  return "/dev";
}

}  // namespace fw
