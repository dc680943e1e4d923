// The routines the batch dispatch runs, one per action, and the services it needs from the
// application. Each routine answers the action's result and reports failures through the
// report. Actions whose subsystems are not built yet answer "not available" with the failure
// code of their row in the batch action table; the application overrides a routine once its
// subsystem exists. The case-server request runs on the application's client.
#pragma once

#include <utility>

#include "app/BatchReport.h"
#include "cloud/OptionText.h"

class CDravelinCloud;

namespace app {

class BatchHost {
 public:
  // A host without a case-server client refuses the case-server request.
  BatchHost() = default;
  // optionText: the parsed command line's options, read when the request is parsed; fromUrl: the
  // command line came through a URL launch.
  BatchHost(CDravelinCloud& cloud, cloud::OptionText optionText, bool fromUrl)
      : cloud_(&cloud), optionText_(std::move(optionText)), fromUrl_(fromUrl) {}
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
  virtual bool ProcessCloudRequest(BatchReport& report);
  // Fills the client's request from the option values, appending its own errors.
  virtual bool ParseCloudToDesktopCmdLine(BatchReport& report);
  // Signs in with the user and password the parse stored; a refusal's response lines go into
  // the report, one message each.
  virtual bool AuthenticateUser(BatchReport& report);

  // Closes every open document: no prompts, nothing saved.
  virtual void CloseAllDocuments();

 private:
  CDravelinCloud* cloud_ = nullptr;
  cloud::OptionText optionText_;
  bool fromUrl_ = false;
};

}  // namespace app
