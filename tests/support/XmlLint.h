// Runs `xmllint --noout` on a file, started with an argument vector; the outside check that
// written XML is well-formed, and with a schema that it is valid.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace test {

namespace detail {
inline bool XmlLintRun(const char* const* argv) {
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xmllint", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace detail

// True when xmllint accepts the file (exit status 0).
inline bool XmlLintAccepts(const std::string& path) {
  const char* argv[] = {"xmllint", "--noout", path.c_str(), nullptr};
  return detail::XmlLintRun(argv);
}

// True when xmllint compiles the schema and the file is valid against it.
inline bool XmlLintValidates(const std::string& schemaPath, const std::string& path) {
  const char* argv[] = {"xmllint",          "--noout",    "--schema",
                        schemaPath.c_str(), path.c_str(), nullptr};
  return detail::XmlLintRun(argv);
}

}  // namespace test
