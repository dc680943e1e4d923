// Runs `xmllint --noout` on a file, started with an argument vector; the outside check that
// written XML is well-formed.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace test {

// True when xmllint accepts the file (exit status 0).
inline bool XmlLintAccepts(const std::string& path) {
  const char* argv[] = {"xmllint", "--noout", path.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xmllint", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace test
