// Outside programs that tests run: found on PATH; a test that needs a missing one skips, except
// under CI=true, where a missing tool fails the test (CI installs every tool of the package list).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace test {

// The full path of the program found on PATH (or the path itself when it holds a slash and is
// executable); empty when there is none.
std::string FindTool(std::string_view name);
// True when the environment variable CI is "true".
bool InCi();
// "<name> is not installed": what PYR_REQUIRE_TOOL reports.
std::string NotInstalled(std::string_view name);

struct ToolResult {
  // The exit status, 128 + the signal's number when a signal ended the program (as a shell
  // gives it); -1 when it did not start.
  int status = -1;
  std::string out;
};
// Runs a program found on the PATH with an argument vector (no shell); standard output is
// captured, standard error inherited.
ToolResult RunTool(const std::vector<std::string>& args);

}  // namespace test

// Ends the current test when the condition does not hold: a skip, or a failure under CI=true.
// what names the missing tool or set-up for the message.
#define PYR_REQUIRE(condition, what)                                          \
  if (!(condition)) {                                                         \
    if (::test::InCi()) GTEST_FAIL() << (what) << " (required when CI=true)"; \
    GTEST_SKIP() << (what);                                                   \
  }

// Looks up the tool into `var` (a std::string) and ends the test when it is missing.
#define PYR_REQUIRE_TOOL(var, name)               \
  const std::string var = ::test::FindTool(name); \
  PYR_REQUIRE(!var.empty(), ::test::NotInstalled(name))
