// Stand-in routines of the batch actions whose subsystems are not built yet.
#include "app/BatchHost.h"

#include <string>

#include "app/CmdExceptionCodes.h"
#include "app/ServiceStandIn.h"

namespace app {
namespace {

// The action fails with its own code and says why.
bool NotYetAvailable(BatchReport& report, std::string_view scope, std::wstring_view word,
                     int code) {
  return report.Fail(scope, std::wstring(word) + L": not yet available", code);
}

}  // namespace

bool BatchHost::ProcessCreatePdf(BatchReport& report) {
  return NotYetAvailable(report, "CDravelinApp::ProcessCreatePdf", L"createpdf",
                         cmdcode::kCreatePdf);
}

bool BatchHost::ProcessExportDravelinToXml(BatchReport& report) {
  return NotYetAvailable(report, "CDravelinApp::ProcessExportDravelinToXml",
                         L"exportdravelintoxml", cmdcode::kXmlExport);
}

bool BatchHost::ProcessExportDrawingToImage(BatchReport& report) {
  return NotYetAvailable(report, "CDravelinApp::ProcessExportDrawingToImage",
                         L"exportdrawingtoimage", cmdcode::kDrawingToImage);
}

bool BatchHost::ProcessConvertDravelin(BatchReport& report) {
  return NotYetAvailable(report, "CDravelinApp::ProcessConvertDravelin", L"convertdravelin",
                         cmdcode::kConversion);
}

bool BatchHost::ProcessConvertDravelinFromXml(BatchReport& report) {
  return NotYetAvailable(report, "CDravelinApp::ProcessConvertDravelinFromXml",
                         L"convertdravelinfromxml", cmdcode::kConversion);
}

bool BatchHost::ProcessCreateDravelinFromXml(BatchReport& report) {
  return NotYetAvailable(report, "CDravelinApp::ProcessCreateDravelinFromXml",
                         L"createdravelinfromxml", cmdcode::kCaseCreation);
}

bool BatchHost::ProcessCreateDravelinFromMobile(BatchReport& report) {
  return NotYetAvailable(report, "CDravelinApp::ProcessCreateDravelinFromMobile",
                         L"createdravelinfrommobile", cmdcode::kCaseCreation);
}

bool BatchHost::ProcessSaveTemplateAsDravelin(BatchReport& report) {
  return NotYetAvailable(report, "CDravelinApp::ProcessSaveTemplateAsDravelin",
                         L"savetemplateasdravelin", cmdcode::kTemplateAsCase);
}

// The case-server request has no code of its own: the dispatch's failure code applies.
bool BatchHost::ParseCloudToDesktopCmdLine(BatchReport& report) {
  report.Add("CDravelinCloud::ParseCloudToDesktopCmdLine", L"qx2kolve: not yet available");
  return false;
}

bool BatchHost::AuthenticateUser(BatchReport& report) {
  report.Add("CDravelinCloud::AuthenticateUser", L"qx2kolve: not yet available");
  return false;
}

void BatchHost::CloseAllDocuments() {
  ServiceNotAvailable("CDravelinApp::ProcessCmdLine", "Document manager");
}

}  // namespace app
