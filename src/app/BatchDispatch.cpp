// The batch dispatch and the failure steps start-up takes around it.
#include "app/BatchDispatch.h"

#include "app/BatchActions.h"
#include "app/CmdExceptionCodes.h"
#include "fw/core/Text.h"

namespace app {
namespace {

// Start-up dispatches the codes in this range.
constexpr std::uint32_t kFirstDispatched = 3;
constexpr std::uint32_t kLastDispatched = action::kSaveTemplate;
constexpr const char* kStartupScope = "CDravelinApp::InitInstance";

// Both ends count, so codes 3 and kLastDispatched are dispatched while 0 to 2 are not.
bool InRange(std::uint32_t actionCode) {
  return actionCode >= kFirstDispatched && actionCode <= kLastDispatched;
}

// A code without a table row is not a user-interface action, so EndsWithoutUi can answer true for
// it.
bool GoesOnWithUi(const BatchAction* action) {
  return action != nullptr && action->dispatch == BatchAction::Dispatch::kGoesOnWithUi;
}

}  // namespace

bool BatchDispatch::ProcessCmdLine(std::uint32_t actionCode) {
  const BatchAction* action = FindBatchAction(actionCode);
  if (GoesOnWithUi(action)) return true;
  // A missing row or a row without a routine counts as success; the host's member is called only
  // when both exist.
  const bool result =
      action == nullptr || action->routine == nullptr || (host_.*action->routine)(report_);
  // The result is held first, because the documents close after a failed routine as well.
  host_.CloseAllDocuments();
  return result;
}

BatchOutcome BatchDispatch::Run(std::uint32_t actionCode, CmdExceptionLog& log) {
  if (ProcessCmdLine(actionCode)) return {true, report_.Code()};
  // The abort text goes in before the write so that it ends the logged error list.
  report_.Add(kStartupScope, kActionAbortText);
  // The log carries the action's own code; a failure without one still gets its file.
  if (report_.Code() == cmdcode::kNone) report_.SetCode(cmdcode::kActionFailed);
  (void)log.Write(report_.Code(), report_.Errors(), true);
  // This waits until the log is written: an export failing with 1706 leaves 1706 in the log, while
  // the run ends with kActionFailed.
  report_.SetCode(cmdcode::kActionFailed);
  return {false, cmdcode::kActionFailed};
}

int BatchDispatch::ReportParseFailure(BatchReport& report, CmdExceptionLog& log) {
  report.Add(kStartupScope, kParseAbortText);
  report.SetCode(cmdcode::kParseFailed);
  (void)log.Write(report.Code(), report.Errors(), true);
  return cmdcode::kParseFailed;
}

bool BatchDispatch::IsDispatched(std::uint32_t actionCode, std::wstring_view actionText) {
  if (!InRange(actionCode)) return false;
  return !fw::EqualsNoCase(actionText, L"help") && !fw::EqualsNoCase(actionText, L"version");
}

bool BatchDispatch::EndsWithoutUi(std::uint32_t actionCode, bool cloudRequestPending) {
  return InRange(actionCode) && !GoesOnWithUi(FindBatchAction(actionCode)) && !cloudRequestPending;
}

}  // namespace app
