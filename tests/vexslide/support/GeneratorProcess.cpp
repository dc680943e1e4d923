// The generator started with an argument vector and an environment without a display.
#include "vexslide/support/GeneratorProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

// Runs a program through posix_spawn, waits for it and hands back its exit code. The child gets a
// rebuilt copy of this process's environment, so the test's own variables stay unchanged.
extern char** environ;

namespace test {

int RunGenerator(const std::string& exe, const std::string& parameters,
                 const std::filesystem::path& errPath,
                 const std::map<std::string, std::string>& env,
                 const std::filesystem::path& folder) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const std::size_t eq = entry.find('=');
    // Splits at the first equals sign only, so "A=b=c" keeps the value "b=c".
    if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  vars.erase("DISPLAY");
  vars.erase("WAYLAND_DISPLAY");
  // Applied after the erasures, which lets a caller put DISPLAY back.
  for (const auto& [key, value] : env) vars[key] = value;
  std::vector<std::string> entries;
  for (const auto& [key, value] : vars) entries.push_back(key + "=" + value);
  std::vector<char*> envp;
  // Pointers are taken once entries is complete; growing it later could move the strings and leave
  // them dangling.
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in order, so a relative errPath is resolved before the change of folder
  // below.
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::string program = exe;
  std::string argument = parameters;
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int waited = 0;
    // A child ended by a signal has no exit code and leaves status at -1.
    if (waitpid(pid, &waited, 0) == pid && WIFEXITED(waited)) status = WEXITSTATUS(waited);
  }
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

}  // namespace test
