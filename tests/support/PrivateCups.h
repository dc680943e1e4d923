// A CUPS scheduler of the test's own (tests/support/private-cupsd) for the lifetime of the
// object, with CUPS_SERVER pointing at it and PRINTER and LPDEST unset; NoPrinters points the
// printer system at a socket that does not exist. Tests that use them link libcups.
#pragma once

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/EnvVar.h"
#include "support/OutsideTool.h"
#include "TestTreePaths.h"

namespace test {

// Forgets the printer system's server and connection, so the next call reads CUPS_SERVER.
inline void ResetCupsClient() { cupsSetServer(nullptr); }

class NoPrinters {
 public:
  explicit NoPrinters(const std::filesystem::path& folder)
      : server_("CUPS_SERVER", (folder / "no-cups.sock").string()) {
    ResetCupsClient();
  }
  ~NoPrinters() { ResetCupsClient(); }

 private:
  EnvVar server_;
  EnvVar printer_{"PRINTER", nullptr};
  EnvVar lpdest_{"LPDEST", nullptr};
};

class PrivateCups {
 public:
  // Starts the scheduler in folder with the queues (the first is the default); Ok() says
  // whether it runs.
  PrivateCups(const std::filesystem::path& folder, const std::vector<std::string>& queues)
      : folder_(folder) {
    std::vector<std::string> args = {"bash", PYR_PRIVATE_CUPSD, "start", folder.string()};
    args.insert(args.end(), queues.begin(), queues.end());
    const ToolResult started = RunTool(args);
    std::string socket = started.out;
    while (!socket.empty() && (socket.back() == '\n' || socket.back() == ' ')) socket.pop_back();
    if (const std::size_t line = socket.rfind('\n'); line != std::string::npos)
      socket.erase(0, line + 1);
    if (started.status != 0 || socket.empty()) return;
    server_ = std::make_unique<EnvVar>("CUPS_SERVER", socket);
    ResetCupsClient();
    ok_ = true;
  }
  ~PrivateCups() {
    ResetCupsClient();
    (void)RunTool({"bash", PYR_PRIVATE_CUPSD, "stop", folder_.string()});
  }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  [[nodiscard]] bool Ok() const { return ok_; }
  // lpadmin -p queue with the arguments (options as "-o", "name-default=value").
  bool Admin(const std::string& queue, const std::vector<std::string>& more) const {
    std::vector<std::string> args = {"lpadmin", "-p", queue};
    args.insert(args.end(), more.begin(), more.end());
    return RunTool(args).status == 0;
  }
  // Waits until count jobs have finished.
  bool WaitJobs(int count) const {
    return RunTool({"bash", PYR_PRIVATE_CUPSD, "wait", folder_.string(), std::to_string(count)})
               .status == 0;
  }
  [[nodiscard]] std::filesystem::path JobPdf(int job) const {
    return folder_ / "jobs" / ("job-" + std::to_string(job) + ".pdf");
  }
  // The options the job reached the printer with, on one line.
  [[nodiscard]] std::string JobOptions(int job) const {
    std::ifstream in(folder_ / "jobs" / ("job-" + std::to_string(job) + ".options"));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<EnvVar> server_;
  EnvVar printer_{"PRINTER", nullptr};
  EnvVar lpdest_{"LPDEST", nullptr};
  bool ok_ = false;
};

// Starts the scheduler or ends the test (a skip, or a failure under CI=true) when the CUPS
// programs are missing.
#define PYR_REQUIRE_PRIVATE_CUPS(var, folder, ...)                                              \
  PYR_REQUIRE(!::test::FindTool("cupsd").empty() || std::filesystem::exists("/usr/sbin/cupsd"), \
              "cupsd is not installed");                                                        \
  ::test::PrivateCups var(folder, __VA_ARGS__);                                                 \
  ASSERT_TRUE(var.Ok()) << "the private CUPS scheduler did not start"

}  // namespace test
