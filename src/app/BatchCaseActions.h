// The batch actions that read and write cases: "createpdf" (a case saved under the output name;
// a PDF waits for printing), "savetemplateasdravelin" (templates first-saved as cases with a
// new identity) and "exportdrawingtoimage" (the diagrams as images). They read their files from the
// parsed command line.
#pragma once

#include <set>
#include <string>

#include "app/BatchHost.h"

class CDravelinCloud;
class CommandLine;

namespace app {

class BatchCaseActions : public BatchHost {
 public:
  static constexpr const char* kCreatePdfScope = "CDravelinApp::ProcessCreatePdf";
  static constexpr const char* kSaveTemplateScope = "CDravelinApp::ProcessSaveTemplateAsDravelin";
  static constexpr const char* kExportImageScope = "CDravelinApp::ProcessExportDrawingToImage";

  // Without the case-server client (the case actions alone).
  explicit BatchCaseActions(const CommandLine& cmdLine) : cmdLine_(cmdLine) {}
  BatchCaseActions(const CommandLine& cmdLine, CDravelinCloud& cloud, bool fromUrl);

  bool ProcessCreatePdf(BatchReport& report) override;
  bool ProcessSaveTemplateAsDravelin(BatchReport& report) override;
  // "exportdrawingtoimage": the case's diagrams as images beside the output path, named after
  // it; 1706 with the load error when the case does not load.
  bool ProcessExportDrawingToImage(BatchReport& report) override;

 private:
  // Opens the template as a case, gives it a new case GUID and first-saves it to the target.
  void saveOneTemplate(BatchReport& report, const std::wstring& templatePath,
                       const std::wstring& targetPath);

  const CommandLine& cmdLine_;
  // Templates saved as cases during one run, and the targets they were saved to.
  int savedCount_ = 0;
  std::set<std::wstring> writtenTargets_;
};

}  // namespace app
