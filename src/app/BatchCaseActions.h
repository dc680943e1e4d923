// The batch actions that read and write cases: "createpdf" (a case saved under the output name,
// or a PDF), "savetemplateasdravelin" (templates first-saved as cases with a new identity),
// "exportdravelintoxml" (the case's XML), "createdravelinfromxml" (a case from its implicit XML)
// and "exportdrawingtoimage" (the diagrams as images). They read their files from the parsed
// command line.
#pragma once

#include <set>
#include <string>

#include "app/BatchHost.h"

class CDravelinCloud;
class CommandLine;

namespace app {

// The save-as and implicit paths of "allTypes": the output path up to its last "." with
// "_SaveAs.xml" and "_implicit.xml"; both the path itself when it has no ".".
void DeriveXmlPaths(const std::wstring& out, std::wstring& saveAsPath, std::wstring& implicitPath);

class BatchCaseActions : public BatchHost {
 public:
  static constexpr const char* kCreatePdfScope = "CDravelinApp::ProcessCreatePdf";
  static constexpr const char* kSaveTemplateScope = "CDravelinApp::ProcessSaveTemplateAsDravelin";
  static constexpr const char* kExportImageScope = "CDravelinApp::ProcessExportDrawingToImage";
  static constexpr const char* kExportXmlScope = "CDravelinApp::ProcessExportDravelinToXml";
  static constexpr const char* kCreateFromXmlScope = "CDravelinApp::ProcessCreateDravelinFromXml";

  // Without the case-server client (the case actions alone).
  explicit BatchCaseActions(const CommandLine& cmdLine) : cmdLine_(cmdLine) {}
  BatchCaseActions(const CommandLine& cmdLine, CDravelinCloud& cloud, bool fromUrl);

  bool ProcessCreatePdf(BatchReport& report) override;
  bool ProcessSaveTemplateAsDravelin(BatchReport& report) override;
  // "exportdrawingtoimage": the case's diagrams as images beside the output path, named after
  // it; 1706 with the load error when the case does not load.
  bool ProcessExportDrawingToImage(BatchReport& report) override;
  // "exportdravelintoxml": "saveAsXml" writes the case's XmlContent to the output path, "allTypes"
  // to the path with "_SaveAs.xml" in place of its extension; the implicit case XML (an empty
  // type, "implicit", "allTypes" with "_implicit.xml") goes to its path. 1705 for a part that
  // is not written.
  bool ProcessExportDravelinToXml(BatchReport& report) override;
  // "createdravelinfromxml" with a formset (a path, or a file of the formsets folder): a new case
  // file from the implicit case XML; 1708 with the reason when none is written.
  bool ProcessCreateDravelinFromXml(BatchReport& report) override;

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
