// The batch actions that read and write cases.
#include "app/BatchCaseActions.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppCommon.h"
#include "app/CmdExceptionCodes.h"
#include "app/CommandLine.h"
#include "document/DocHdr.h"
#include "document/DocLoaders.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "model/drawing/WrkBk.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "print/PrintContext.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "foundation/Result.h"
#include "resources/StringIds.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysFiles.h"

namespace app {

BatchCaseActions::BatchCaseActions(const CommandLine& cmdLine, CDravelinCloud& cloud, bool fromUrl)
    : BatchHost(
          cloud, [&cmdLine](const char* name) { return cmdLine.OptionText(name); }, fromUrl),
      cmdLine_(cmdLine) {}

namespace {

std::atomic<bool> overrideLogged{false};

// The last four characters are ".pdf", letter case aside.
bool NamesPdf(const std::wstring& path) {
  return path.size() >= 4 &&
         fw::EqualsNoCase(std::wstring_view(path).substr(path.size() - 4), L".pdf");
}

// The case to save. A compound case file is opened the way the program opens it, holding its
// file: only a document that holds its case file carries the attachments' files into a save
// under a new name (the loader reads the workbooks and lets the file go). Other files go
// through the loader.
// The formset file of "formsetFilepathIn": a path as given, or a plain file name of the
// program's formsets folder; empty when neither names a file.
std::wstring ResolveFormsetPath(const std::wstring& given) {
  if (given.empty()) return {};
  std::error_code ec;
  if (std::filesystem::is_regular_file(fw::ToPosixPath(given), ec)) return given;
  kGlobals* globals = kGlobals::Current();
  if (globals == nullptr || !FileUtil::IsPlainFileName(given)) return {};
  const std::wstring inForms = FileUtil::Combine(globals->formsFolder, given);
  return std::filesystem::is_regular_file(fw::ToPosixPath(inForms), ec) ? inForms : std::wstring();
}

std::unique_ptr<CDravelinDoc> LoadCaseToSave(const std::wstring& path) {
  if (fw::Storage::IsStorageFile(path) != fw::kStgOk) return LoadDrawingDocFromFile(path, false);
  std::wstring productName;
  std::wstring message;
  const int code = CDravelinDocTemplate::GetStructuredFileReadability(path, productName, message);
  if (code != CDravelinDocHdr::kReadable) {
    KLOG(Log::kErr, BatchCaseActions::kCreatePdfScope, L"Error loading " << fw::ShownPath(path));
    if (!message.empty()) KLOG(Log::kErr, BatchCaseActions::kCreatePdfScope, message);
    return nullptr;
  }
  auto doc = std::make_unique<CDravelinDoc>();
  if (!doc->OnOpenDocument(path)) return nullptr;
  return doc;
}

// The program's case template.
CDravelinDocTemplate* ProgramDocTemplate() {
  if (CAppCommon* common = CAppCommon::Current(); common != nullptr && common->DocTemplate())
    return common->DocTemplate();
  return CDravelinDocTemplate::Current();
}

// OpenTemplatesAsDravelin at 1 in the settings store's memory while it lives; the profile is
// never written, so an interrupted run leaves the user's setting as it was.
class TemplatesOpenAsCases {
 public:
  TemplatesOpenAsCases() : store_(CKVSettings::Instance()) {
    const setting::IntSetting& s = setting::kOpenTemplatesAsDravelin;
    if (store_ == nullptr) {
      Log::NotAvailableOnce(overrideLogged, BatchCaseActions::kSaveTemplateScope,
                            "a settings store to hold OpenTemplatesAsDravelin for the run");
      return;
    }
    key_ = CKVSettings::CacheKey(s.section, s.key);
    // The read puts the profile's value, when it has one, into the store's memory.
    static_cast<void>(store_->Get(s));
    const auto cache = store_->CopyCache();
    if (const auto it = cache->find(key_); it != cache->end()) previous_ = it->second;
    store_->MergeCache({{key_, L"1"}});
  }
  ~TemplatesOpenAsCases() {
    // An empty entry reads as the default, as a profile without the key does.
    if (store_ != nullptr) store_->MergeCache({{key_, previous_}});
  }
  TemplatesOpenAsCases(const TemplatesOpenAsCases&) = delete;
  TemplatesOpenAsCases& operator=(const TemplatesOpenAsCases&) = delete;

 private:
  CKVSettings* store_;
  std::wstring key_;
  std::wstring previous_;
};

}  // namespace

bool BatchCaseActions::ProcessCreatePdf(BatchReport& report) {
  const std::wstring& in = cmdLine_.dravelinFilepathIn;
  const std::wstring& out = cmdLine_.pdfFilepathOut;
  KLOG(Log::kInf, kCreatePdfScope,
       L"Attempting to create PDF: " << fw::ShownPath(out) << L" from dravelin: "
                                     << fw::ShownPath(in));

  // A case another program holds would only fail to load as if it were none.
  if (const CDravelinDocTemplate* docTemplate = ProgramDocTemplate();
      docTemplate != nullptr && docTemplate->IsOpenInAnotherProgram(in)) {
    return report.Fail(kCreatePdfScope, CDravelinDocTemplate::OpenInAnotherProgramText(in),
                       cmdcode::kCreatePdf);
  }
  std::unique_ptr<CDravelinDoc> doc = LoadCaseToSave(in);
  if (!doc) {
    return report.Fail(kCreatePdfScope,
                       L"Failed to load document for PDF creation: " + fw::ShownPath(in),
                       cmdcode::kCreatePdf);
  }
  const std::wstring saveFailure =
      L"Failure occurred saving document (" + fw::ShownPath(out) + L") error is: ";

  if (!NamesPdf(out)) {
    // The save of a read-only case answers true and writes nothing.
    if (doc->IsReadOnly() || doc->IsViewOnly()) {
      return report.Fail(kCreatePdfScope,
                         saveFailure + fw::StringTable::LoadFormat(ids::strings::kBatchCaseReadOnly,
                                                                   {fw::ShownPath(in)}),
                         cmdcode::kCreatePdf);
    }
    if (doc->OnSaveDocument(out)) return true;
    return report.Fail(kCreatePdfScope, saveFailure + doc->m_strLastError, cmdcode::kCreatePdf);
  }

  kWrkBk* workbook = doc->GetWorkbook();
  if (workbook == nullptr) return false;
  kPrintContext context(nullptr, doc.get(), workbook, 0, 0);
  const kResult prepared = context.PreparePrintBook();
  if (prepared.Code() == 0) {
    return report.Fail(kCreatePdfScope,
                       L"Failure occurred preparing print book for PDF export (" +
                           fw::ShownPath(out) + L") error is: " + prepared.GetMessageText(),
                       cmdcode::kCreatePdf);
  }
  context.printMode = kPrintContext::kModePdf;
  std::wstring error;
  if (!context.PrintToPdfFile(out, false, false, error)) {
    // Nothing but scenes the print cannot draw yet has a code of its own.
    const bool onlySkipped = !context.skippedScenes.empty() && !context.HasPrintablePage();
    return report.Fail(kCreatePdfScope,
                       L"Failure occurred exporting dravelin to PDF file (" + fw::ShownPath(out) +
                           L") error is: " + error,
                       onlySkipped ? cmdcode::kScenesNotPrinted : cmdcode::kCreatePdf);
  }
  // The PDF holds the other pages; the scenes left out are reported and give the run its code.
  if (!context.skippedScenes.empty()) {
    report.Add(kCreatePdfScope, L"Scenes left out of PDF file (" + fw::ShownPath(out) + L"): " +
                                    print::SkippedScenesText(context.skippedScenes));
    report.SetCode(cmdcode::kScenesNotPrinted);
  }
  KLOG(Log::kInf, kCreatePdfScope, "PDF creation completed successfully");
  return true;
}

bool BatchCaseActions::ProcessSaveTemplateAsDravelin(BatchReport& report) {
  const std::wstring& in = cmdLine_.dravelinFilepathIn;
  const std::wstring& out = cmdLine_.dravelinFilepathOut;
  const TemplatesOpenAsCases asCases;
  savedCount_ = 0;
  writtenTargets_.clear();

  if (!FileUtil::IsDir(in)) {
    saveOneTemplate(report, in, out);
  } else if (FileUtil::EnsureDir(out)) {
    // Regular files of the folder only, by name so that runs agree.
    std::vector<std::wstring> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(fw::ToPosixPath(in), ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::wstring name = fw::FromPosixPath(it->path().filename());
      if (FileUtil::IsFile(in + L"/" + name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::wstring& name : names) {
      saveOneTemplate(report, in + L"/" + name, out + L"/" + FileUtil::GetStem(name) + L".qtv");
    }
  }
  return savedCount_ > 0;
}

void BatchCaseActions::saveOneTemplate(BatchReport& report, const std::wstring& templatePath,
                                       const std::wstring& targetPath) {
  const std::wstring failure =
      L"Unable to save template as dravelin: " + fw::ShownPath(templatePath);
  // Two templates of one stem ("a.svg", "a.SVG"): the first one's case stays.
  if (writtenTargets_.contains(targetPath)) {
    report.Fail(kSaveTemplateScope,
                failure + L"\nError: " +
                    fw::StringTable::LoadFormat(ids::strings::kBatchTargetWritten,
                                                {fw::ShownPath(targetPath)}),
                cmdcode::kTemplateAsCase);
    return;
  }
  CDravelinDocTemplate* docTemplate = ProgramDocTemplate();
  CDravelinDoc* doc = docTemplate ? docTemplate->OpenDocumentFile(templatePath, false) : nullptr;
  if (doc != nullptr && doc->GetDocType() != CDravelinDoc::kTypeCase) {
    // Opened, but not as a case (a formset, say): nothing of it is saved.
    doc->OnCloseDocument();
    doc = nullptr;
  }
  if (doc == nullptr) {
    report.Fail(kSaveTemplateScope, failure, cmdcode::kTemplateAsCase);
    return;
  }

  doc->SetProperty(docprop::kDocDravelinId, CreateGuidString());
  std::wstring error;
  // A failure that left no text is a failure all the same.
  if (!doc->OnSaveDocToStg_FirstSave(targetPath, error) && error.empty()) {
    error = fw::StringTable::LoadFormat(ids::strings::kStorageFileSaveFailed,
                                        {fw::ShownPath(targetPath)});
  }
  doc->OnCloseDocument();
  if (error.empty()) {
    ++savedCount_;
    writtenTargets_.insert(targetPath);
    return;
  }
  report.Fail(kSaveTemplateScope, failure + L"\nError: " + error, cmdcode::kTemplateAsCase);
}

bool BatchCaseActions::ProcessExportDrawingToImage(BatchReport& report) {
  const std::wstring& in = cmdLine_.dravelinFilepathIn;
  const std::wstring& out = cmdLine_.imageFilepathOut;
  KLOG(Log::kInf, kExportImageScope,
       L"Attempting to create image: " << fw::ShownPath(out) << L" from dravelin: "
                                       << fw::ShownPath(in));
  std::wstring loadError;
  std::unique_ptr<kWrkBk> workbook;
  {
    // A bare case: the workbook is taken out before the document goes.
    auto doc = std::make_unique<CDravelinDoc>();
    if (doc->LoadFromFile(in, loadError)) workbook = doc->TakeWorkbook();
  }
  if (!workbook) {
    report.Add(kExportImageScope, L"Failed to load workbook from file: " + fw::ShownPath(in));
    return report.Fail(kExportImageScope, loadError, cmdcode::kDrawingToImage);
  }
  std::wstring folder = FileUtil::GetParentPath(out);
  CDravelinDoc::ExportDiagramsToImages(out, workbook.get(), folder);
  return true;
}

// The save-as and implicit paths of "allTypes": the output path cut at its last "." (in a folder
// name when the file name has none) and given its suffix; without a "." both stay the path.
void DeriveXmlPaths(const std::wstring& out, std::wstring& saveAsPath, std::wstring& implicitPath) {
  saveAsPath = out;
  implicitPath = out;
  const std::size_t dot = out.rfind(L'.');
  if (dot == std::wstring::npos) return;
  saveAsPath = out.substr(0, dot) + L"_SaveAs.xml";
  implicitPath = out.substr(0, dot) + L"_implicit.xml";
}

bool BatchCaseActions::ProcessExportDravelinToXml(BatchReport& report) {
  const std::wstring& in = cmdLine_.dravelinFilepathIn;
  const std::wstring& out = cmdLine_.xmlFilepathOut;
  const std::wstring& type = cmdLine_.xmlOutputType;
  KLOG(Log::kInf, kExportXmlScope,
       L"Attempting to create XML: " << fw::ShownPath(out) << L" from dravelin: "
                                     << fw::ShownPath(in));
  if (const CDravelinDocTemplate* docTemplate = ProgramDocTemplate();
      docTemplate != nullptr && docTemplate->IsOpenInAnotherProgram(in)) {
    return report.Fail(kExportXmlScope, CDravelinDocTemplate::OpenInAnotherProgramText(in),
                       cmdcode::kXmlExport);
  }
  // Opened holding its file, so that the attachments' streams can be read.
  std::unique_ptr<CDravelinDoc> doc = LoadCaseToSave(in);
  if (!doc) {
    return report.Fail(kExportXmlScope,
                       L"Failed to load document for XML creation: " + fw::ShownPath(in),
                       cmdcode::kXmlExport);
  }
  const bool allTypes = fw::EqualsNoCase(type, L"allTypes");
  std::wstring saveAsPath = out;
  std::wstring implicitPath = out;
  if (allTypes) DeriveXmlPaths(out, saveAsPath, implicitPath);

  bool result = false;
  if (allTypes || fw::EqualsNoCase(type, L"saveAsXml")) {
    std::wstring text;
    const kResult exported = doc->StoreToXml(text, std::wstring());
    fw::XmlDocument xml;
    std::wstring message;
    if (exported.Code() == 0 || !xml.SetDoc(text)) {
      message = L"Failed to create xml file: " + fw::ShownPath(saveAsPath);
      if (exported.Code() == 0) {
        // What the export says goes with it.
        report.Add(kExportXmlScope, exported.GetMessageText());
      }
    } else if (!xml.Save(saveAsPath)) {
      message = L"Failed to save xml file: " + fw::ShownPath(saveAsPath);
    } else {
      result = true;
    }
    if (!message.empty())
      static_cast<void>(report.Fail(kExportXmlScope, message, cmdcode::kXmlExport));
  }
  if (allTypes || type.empty() || fw::EqualsNoCase(type, L"implicit")) {
    if (doc->DravelinStoreToImplicitXml(implicitPath, std::wstring(), false)) {
      KLOG(Log::kInf, kExportXmlScope, "XML file created successfully");
      result = true;
    } else {
      // The export answers its outcome: a file not written fails the action.
      result =
          report.Fail(kExportXmlScope, L"Failed to create xml file: " + fw::ShownPath(implicitPath),
                      cmdcode::kXmlExport);
    }
  }
  return result;
}

bool BatchCaseActions::ProcessCreateDravelinFromXml(BatchReport& report) {
  const std::wstring& xml = cmdLine_.xmlFilepathIn;
  const std::wstring& out = cmdLine_.dravelinFilepathOut;
  KLOG(Log::kInf, kCreateFromXmlScope,
       L"Attempting to load an xml file: " << fw::ShownPath(xml) << L" and create dravelin: "
                                           << fw::ShownPath(out));
  const bool mobile = fw::EqualsNoCase(cmdLine_.mobile, L"yes");
  std::wstring formset = ResolveFormsetPath(cmdLine_.formsetFilepathIn);
  if (cmdLine_.formsetFilepathIn.empty()) {
    // WAITS(case XML checker): CDravelinDoc::EvaluateDravelinXml finds the formset of the file;
    // until then a formset must be given.
    return report.Fail(kCreateFromXmlScope,
                       L"createdravelinfromxml without a formset: not available",
                       cmdcode::kCaseCreation);
  }
  if (mobile) {
    static std::atomic<bool> logged{false};
    // WAITS(case XML checker): the mobile file's own formset would replace the given one.
    Log::NotAvailableOnce(logged, kCreateFromXmlScope, "the case XML checker");
  }
  std::wstring error;
  std::wstring unused;
  if (!formset.empty() &&
      CDravelinDoc::DravelinLoadFromImplicitXml(xml, out, formset, error, unused, mobile) != 0) {
    KLOG(Log::kInf, kCreateFromXmlScope, "Dravelin was converted successfully");
    if (!error.empty()) KLOG(Log::kWrn, kCreateFromXmlScope, error);
    return true;
  }
  if (error.empty()) error = L"Failed to create dravelin from XML file: " + fw::ShownPath(xml);
  return report.Fail(kCreateFromXmlScope, error, cmdcode::kCaseCreation);
}

}  // namespace app
