// PATH look-up of outside programs and the CI switch.
#include "support/OutsideTool.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace test {

std::string FindTool(std::string_view name) {
  const std::string wanted(name);
  if (wanted.empty()) return {};
  if (wanted.find('/') != std::string::npos) return access(wanted.c_str(), X_OK) == 0 ? wanted : "";
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  // Tries the entries in order and returns the first hit. An empty entry means the current folder:
  // "/usr/bin::/bin" tries /usr/bin, then ".", then /bin. An unset PATH acts as one empty entry.
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    std::string candidate(folder.empty() ? std::string_view(".") : folder);
    candidate += '/';
    candidate += wanted;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

// Just the exact text "true" counts; "1" or "TRUE" does not.
bool InCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

std::string NotInstalled(std::string_view name) {
  std::string message(name);
  message += " is not installed";
  return message;
}

ToolResult RunTool(const std::vector<std::string>& args) {
  ToolResult result;
  if (args.empty()) return result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  // Only standard output holds the pipe: a daemon the program leaves running must not keep
  // the other end open.
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  std::vector<char*> argv;
  // The pointers borrow the strings in args, which must stay unchanged until the spawn call
  // returns.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end before reading, or read would never report end of file and
  // the loop would hang.
  close(pipeFds[1]);
  char buffer[4096];
  // Output is drained before waiting: a program that fills the pipe blocks until someone reads, so
  // waiting first could deadlock.
  ssize_t got = 0;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.out.append(buffer, got);
  close(pipeFds[0]);
  // Without a child there is nothing to wait for, and status keeps its -1.
  if (spawned != 0) return result;
  int status = 0;
  // A signal can interrupt the wait, which is then repeated; on another error status also stays
  // -1.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return result;
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  // A program ended by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) result.status = 128 + WTERMSIG(status);
  return result;
}

}  // namespace test
