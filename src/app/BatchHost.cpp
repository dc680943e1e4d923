// Stand-in routines of the batch actions whose subsystems are not built yet, and the case-server
// request's two steps on the application's client.
#include "app/BatchHost.h"

#include <string>

#include "app/AppCommon.h"
#include "app/BatchActions.h"
#include "app/ServiceStandIn.h"
#include "cloud/DravelinCloud.h"
#include "foundation/Log.h"

namespace app {
namespace {

// The action fails with its own code and says why.
bool NotYetAvailable(BatchReport& report, action::Code code) {
  const BatchAction& entry = *FindBatchAction(code);
  // WAITS(batch actions): each action's routine overrides its stand-in.
  return report.Fail(entry.routineName, std::wstring(entry.word) + L": not available",
                     entry.failureCode);
}

}  // namespace

bool BatchHost::ProcessCreatePdf(BatchReport& report) {
  return NotYetAvailable(report, action::kCreatePdf);
}

bool BatchHost::ProcessExportDravelinToXml(BatchReport& report) {
  return NotYetAvailable(report, action::kExportXml);
}

bool BatchHost::ProcessExportDrawingToImage(BatchReport& report) {
  return NotYetAvailable(report, action::kExportImage);
}

bool BatchHost::ProcessConvertDravelin(BatchReport& report) {
  return NotYetAvailable(report, action::kConvert);
}

bool BatchHost::ProcessConvertDravelinFromXml(BatchReport& report) {
  return NotYetAvailable(report, action::kConvertFromXml);
}

bool BatchHost::ProcessCreateDravelinFromXml(BatchReport& report) {
  return NotYetAvailable(report, action::kCreateFromXml);
}

bool BatchHost::ProcessCreateDravelinFromMobile(BatchReport& report) {
  return NotYetAvailable(report, action::kCreateFromMobile);
}

bool BatchHost::ProcessSaveTemplateAsDravelin(BatchReport& report) {
  return NotYetAvailable(report, action::kSaveTemplate);
}

bool BatchHost::ProcessCloudRequest(BatchReport& report) {
  if (!ParseCloudToDesktopCmdLine(report)) {
    KLOG(Log::kFtl, BatchDispatch::kScope, "Error parsing QX2KOLVE Command Line");
    return false;
  }
  KLOG(Log::kInf, BatchDispatch::kScope, "Parsed QX2KOLVE Command Line");
  return AuthenticateUser(report);
}

// The case-server request has no code of its own: the dispatch's failure code applies.
bool BatchHost::ParseCloudToDesktopCmdLine(BatchReport& report) {
  if (cloud_ == nullptr || !optionText_) {
    report.Add("CDravelinCloud::ParseCloudToDesktopCmdLine", L"qx2kolve: no case-server client");
    return false;
  }
  const bool parsed = cloud_->ParseCloudToDesktopCmdLine(report.Errors(), optionText_);
  // Stored FTP credentials never go to a server a URL named.
  cloud_->SetServerIdFromUrl(fromUrl_);
  return parsed;
}

bool BatchHost::AuthenticateUser(BatchReport& report) {
  if (cloud_ == nullptr) {
    report.Add("CDravelinCloud::AuthenticateUser", L"qx2kolve: no case-server client");
    return false;
  }
  if (cloud_->AuthenticateStoredUser()) return true;
  for (const std::wstring& line : cloud_->ResponseLines()) {
    if (!line.empty()) report.Add("CDravelinCloud::AuthenticateUser", line);
  }
  return false;
}

void BatchHost::CloseAllDocuments() {
  if (CAppCommon* common = CAppCommon::Current()) common->CloseAllDocuments();
}

}  // namespace app
