// The batch dispatch and the failure steps start-up takes around it.
#include "app/BatchDispatch.h"

#include "app/CmdExceptionCodes.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"

namespace app {
namespace {

constexpr std::uint32_t kImportList = 512;
constexpr std::uint32_t kCloudRequest = 1024;
constexpr std::uint32_t kCreateCase = 4096;
constexpr std::uint32_t kFirstDispatched = 3;
constexpr std::uint32_t kLastDispatched = 8192;
constexpr const char* kStartupScope = "CDravelinApp::InitInstance";

}  // namespace

bool BatchDispatch::ProcessCmdLine(std::uint32_t actionCode) {
  if (actionCode == kImportList || actionCode == kCreateCase) return true;
  const bool result = RunRoutine(actionCode);
  host_.CloseAllDocuments();
  return result;
}

bool BatchDispatch::RunRoutine(std::uint32_t actionCode) {
  switch (actionCode) {
    case 4: return host_.ProcessCreatePdf(report_);
    case 8: return host_.ProcessExportDravelinToXml(report_);
    case 16: return host_.ProcessExportDrawingToImage(report_);
    case 32: return host_.ProcessConvertDravelin(report_);
    case 64: return host_.ProcessConvertDravelinFromXml(report_);
    case 128: return host_.ProcessCreateDravelinFromXml(report_);
    case 256: return host_.ProcessCreateDravelinFromMobile(report_);
    case kCloudRequest: return ProcessCloudRequest();
    case 8192: return host_.ProcessSaveTemplateAsDravelin(report_);
    default: return true;
  }
}

bool BatchDispatch::ProcessCloudRequest() {
  if (!host_.ParseCloudToDesktopCmdLine(report_)) {
    KLOG(Log::kFtl, kScope, "Error parsing QX2KOLVE Command Line");
    return false;
  }
  KLOG(Log::kInf, kScope, "Parsed QX2KOLVE Command Line");
  return host_.AuthenticateUser(report_);
}

BatchOutcome BatchDispatch::Run(std::uint32_t actionCode, CmdExceptionLog& log) {
  if (ProcessCmdLine(actionCode)) return {true, report_.Code()};
  report_.Add(kStartupScope, kActionAbortText);
  // The log carries the action's own code; a failure without one still gets its file.
  if (report_.Code() == cmdcode::kNone) report_.SetCode(cmdcode::kActionFailed);
  (void)log.Write(report_.Code(), report_.Errors(), true);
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
  if (actionCode < kFirstDispatched || actionCode > kLastDispatched) return false;
  return !fw::EqualsNoCase(actionText, L"help") && !fw::EqualsNoCase(actionText, L"version");
}

bool BatchDispatch::EndsWithoutUi(std::uint32_t actionCode, bool cloudRequestPending) {
  if (actionCode < kFirstDispatched || actionCode > kLastDispatched) return false;
  if (actionCode == kImportList || actionCode == kCreateCase) return false;
  return !cloudRequestPending;
}

}  // namespace app
