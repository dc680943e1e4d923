// The batch dispatch: runs the routine of the parsed action code, closes the open documents and
// answers the action's result; on failure it completes the run's failure report and writes the
// command exception log.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/BatchHost.h"
#include "app/BatchReport.h"
#include "app/CmdExceptionLog.h"

namespace app {

// The outcome of a command-line run for start-up: the dispatch's result and the code the
// process ends with (0: none recorded, the framework's own exit code applies).
struct BatchOutcome {
  bool succeeded = true;
  int exitCode = 0;
};

class BatchDispatch {
 public:
  static constexpr const char* kScope = "CDravelinApp::ProcessCmdLine";
  static constexpr wchar_t kParseAbortText[] =
      L"One or more errors occurred during command line parsing - Aborting!";
  static constexpr wchar_t kActionAbortText[] =
      L"One or more errors occurred during command line processing - Aborting!";

  BatchDispatch(BatchHost& host, BatchReport& report) : host_(host), report_(report) {}

  // Runs the routine of the action code's row in the batch action table. Actions that go on
  // with the user interface answer true at once and leave the documents open; every other code
  // ends with all documents closed.
  [[nodiscard]] bool ProcessCmdLine(std::uint32_t actionCode);

  // The start-up step around ProcessCmdLine. On false the abort text is logged and appended, the
  // log is written (carrying the action's own code, or the dispatch code when the action set
  // none) and the run's code becomes the dispatch code.
  [[nodiscard]] BatchOutcome Run(std::uint32_t actionCode, CmdExceptionLog& log);

  // A failed parse: the abort text is logged and appended, the parse code is set and the log is
  // written with it. Answers the parse code.
  static int ReportParseFailure(BatchReport& report, CmdExceptionLog& log);

  // Whether start-up runs the dispatch: action codes 3 to 8192, not for "help" or "version".
  [[nodiscard]] static bool IsDispatched(std::uint32_t actionCode, std::wstring_view actionText);
  // After a true result: whether the run ends without the user interface.
  [[nodiscard]] static bool EndsWithoutUi(std::uint32_t actionCode, bool cloudRequestPending);

 private:
  BatchHost& host_;
  BatchReport& report_;
};

}  // namespace app
