// The routines the batch dispatch runs, one per action, and the services it needs from the
// application. Each routine answers the action's result and reports failures through the
// report. Actions whose subsystems are not built yet answer "not available" with the failure
// code of their row in the batch action table; the application overrides a routine once its
// subsystem exists.
#pragma once

#include "app/BatchReport.h"

namespace app {

class BatchHost {
 public:
  virtual ~BatchHost() = default;

  virtual bool ProcessCreatePdf(BatchReport& report);
  virtual bool ProcessExportDravelinToXml(BatchReport& report);
  virtual bool ProcessExportDrawingToImage(BatchReport& report);
  virtual bool ProcessConvertDravelin(BatchReport& report);
  virtual bool ProcessConvertDravelinFromXml(BatchReport& report);
  virtual bool ProcessCreateDravelinFromXml(BatchReport& report);
  virtual bool ProcessCreateDravelinFromMobile(BatchReport& report);
  virtual bool ProcessSaveTemplateAsDravelin(BatchReport& report);

  // The case-server request: parses it, then signs in.
  bool ProcessCloudRequest(BatchReport& report);
  // Fills the client's request from the option values, appending its own errors; then signs in
  // with the user and password the parse stored.
  virtual bool ParseCloudToDesktopCmdLine(BatchReport& report);
  virtual bool AuthenticateUser(BatchReport& report);

  // Closes every open document: no prompts, nothing saved.
  virtual void CloseAllDocuments();
};

}  // namespace app
