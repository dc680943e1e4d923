// The document level of the implicit case XML: the writer and the reader of a whole case.
#include "document/xml/DocImplicitXml.h"

#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>

#include "document/DocLoaders.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocHost.h"
#include "document/xml/ImplicitXmlAttachments.h"
#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/core/XmlStreamReader.h"
#include "model/cmd/BroadcastResources.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "settings/MarqueeBar.h"

namespace document {
namespace {

// Writes a case as one XML file and builds a new case from such a file. Writing streams metadata,
// latent data, form groups and attachments under one root element. Reading goes through the root's
// children one by one, fills a temporary document with the help of a formset, then recalculates it
// and saves it to the target. The temporary document is closed on every path, so the saved file is
// the lasting result. Progress is pulsed along the way, and an error text goes back to the caller
// of the reader.
constexpr const wchar_t* kSchemaInstance = L"http://www.w3.org/2001/XMLSchema-instance";

void Pulse() {
  if (kGlobals* globals = kGlobals::Current()) globals->PulseProgress();
}

std::wstring FormsetString(CDravelinDoc& doc, std::uint16_t id) {
  kGlobals* globals = kGlobals::Current();
  return globals != nullptr ? globals->Formsets().Qry_FormsetString(doc, id) : std::wstring();
}

bool HasUserInterface() {
  CDravelinDocHost* host = CDravelinDocHost::Get();
  return host != nullptr && host->HasUserInterface();
}

std::wstring FilterType() {
  CDravelinDocHost* host = CDravelinDocHost::Get();
  return host != nullptr ? host->Qry_AttachmentFilterType() : std::wstring();
}

// The result is empty for markup that does not parse, for a missing path and for an element
// without text alike, so callers treat all three as no value.
std::wstring TextAt(const std::wstring& markup, const wchar_t* path) {
  fw::XmlDocument xml;
  if (!xml.SetDoc(markup) || !xml.FindElem(path)) return {};
  return xml.GetData();
}

std::wstring FolderOf(const std::wstring& path) {
  return fw::FromPosixPath(fw::ToPosixPath(path).parent_path());
}

// The new case while it is built; closed and deleted on every way out.
class NewCase {
 public:
  NewCase() : doc_(std::make_unique<CDravelinDoc>()) {
    // The unique_ptr is the owner, so the document must not delete itself when it is closed.
    doc_->m_bAutoDelete = false;
    doc_->SetWorkbook(std::make_unique<kWrkBk>());
  }
  ~NewCase() {
    // The destructor body runs before the member is destroyed, so the document is still whole
    // while it closes.
    if (doc_) doc_->OnCloseDocument();
  }
  NewCase(const NewCase&) = delete;
  NewCase& operator=(const NewCase&) = delete;
  CDravelinDoc& operator*() const { return *doc_; }
  CDravelinDoc* operator->() const { return doc_.get(); }

 private:
  std::unique_ptr<CDravelinDoc> doc_;
};

// What ReadRoot gathers and LoadCase still needs once the reader is closed.
struct ReadState {
  std::wstring caseGuid;
  std::wstring created;
  // Being optional, it tells a file without the element from one whose element is empty.
  std::optional<std::wstring> latent;
  bool pending = false;
  std::wstring attachmentReport;
};

// Prepares the pending storage once, on first need. A storage the document already has is
// accepted, and a success is remembered in the state. After a failure the flag stays false and the
// error text comes from PreparePendingFile.
bool EnsurePending(CDravelinDoc& doc, ReadState& state, std::wstring& error) {
  if (state.pending) return true;
  state.pending = doc.PendingStorage() != nullptr || doc.PreparePendingFile(error);
  return state.pending;
}

// Reads the children of the root; false with the error text when the case must not be made.
bool ReadRoot(CDravelinDoc& doc, CDravelinDoc& formset, fw::XmlStreamReader& reader,
              const std::wstring& xmlPath, ReadState& state, std::wstring& error) {
  kWrkBk& workbook = *doc.GetWorkbook();
  // One context serves all children of the root, so anything lent to it for one element has to be
  // taken back before the next.
  kBroadcastResources context(nullptr, nullptr);
  context.document = &doc;
  reader.IntoElem();
  while (reader.FindElem()) {
    Pulse();
    const std::wstring name = reader.GetTagName();
    if (name == L"Metadata") {
      const std::wstring markup = reader.GetSubDoc();
      state.caseGuid = TextAt(markup, L"/Metadata/DravelinGuid");
      state.created = TextAt(markup, L"/Metadata/CreatedTimestampGmt");
    } else if (name == L"LatentData") {
      state.latent = reader.GetSubDoc();
    } else if (name == L"FormGroupList") {
      const std::wstring markup = reader.GetSubDoc();
      CXmlReader sub;
      if (!reader.GetError().empty() || !sub.OpenString(markup) ||
          !sub.Doc().FindElem(L"FormGroupList")) {
        break;
      }
      kWrkBk* formsetWorkbook = formset.GetWorkbook();
      if (formsetWorkbook != nullptr) {
        // The form groups are built against the formset's workbook, which is why the formset must
        // be loaded before the XML is read.
        workbook.LoadFormGroupsFromImplicitXml(sub, *formsetWorkbook, context, error);
      }
      // Text in error is the only sign of failure here. The caller must therefore pass it in
      // empty, as older text would end the load at this point.
      if (!error.empty()) return false;
      // The latent data is kept until the form groups have loaded and is set only here. It
      // therefore has to come before them in the file, which is the order Store writes.
      if (state.latent) doc.SetProperty(docprop::kDocTextLatentDataXml, *state.latent);
      if (!EnsurePending(doc, state, error)) return false;
    } else if (name == L"attachmentList") {
      if (!EnsurePending(doc, state, error)) return false;
      // The map lives only inside this branch. The context borrows it for the load and the
      // broadcast, and its pointer is cleared afterwards so that it does not dangle.
      kBroadcastResources::TextMap map;
      context.map1 = &map;
      ImplicitXmlAttachments::DravelinLoadFromImplicitXml(doc, reader, context, FolderOf(xmlPath),
                                                          state.attachmentReport);
      // The broadcast reaches the workbook as loaded so far, so forms can follow replaced
      // attachment ids only when their groups came earlier in the file.
      if (!map.empty()) workbook.Ntfy_broadcast(L"GUIDS_ATTACH_REPLACED", L"", context);
      context.map1 = nullptr;
    } else {
      KLOG(Log::kErr, DocImplicitXml::kLoadScope,
           L"An unrecognized Xml element was found: " << name);
    }
  }
  reader.OutOfElem();
  // What is left after the root must parse too: a cut or damaged file makes no case.
  while (reader.GetError().empty() && reader.FindElem()) {
  }
  // A reader error anywhere in the file ends up here, including one that broke off the loop over
  // the children.
  if (!reader.GetError().empty()) {
    error = reader.GetError();
    KLOG(Log::kFtl, DocImplicitXml::kLoadScope, L"Unable to load Xml source. " << error);
    return false;
  }
  return true;
}

// Returns 1 once the new case is saved at the target, otherwise 0. The formset comes first, then
// the XML, the history record, the recalculation and last the save, since each step uses what the
// earlier ones put into the document.
int LoadCase(const std::wstring& xmlPath, const std::wstring& target,
             const std::wstring& formsetPath, std::wstring& error, bool fromMobile) {
  NewCase doc;
  doc->m_bFromMobile = fromMobile;
  std::wstring loadError;
  const std::unique_ptr<CDravelinDoc> formset = LoadFormsetFromFile(formsetPath, loadError, 0);
  // The optional keeps the progress bar up until the function returns, and leaves it out
  // altogether when there is no user interface.
  std::optional<ScopedMarqueeBar> marquee;
  if (HasUserInterface()) marquee.emplace(ids::strings::kImportingDravelin);
  if (!formset) {
    error =
        fw::StringTable::LoadFormat(ids::strings::kErrorLoadingXmlFile, {fw::ShownPath(xmlPath)});
    KLOG(Log::kErr, DocImplicitXml::kLoadScope, error << L" " << loadError);
    return 0;
  }
  fw::XmlLimits limits;
  // A file with a document type declaration is refused, so it cannot bring entity definitions of
  // its own.
  limits.refuseDocumentType = true;
  fw::XmlStreamReader reader(limits);
  if (!reader.Open(xmlPath) || !reader.FindElem()) {
    error = reader.GetError().empty() ? L"No root element" : reader.GetError();
    KLOG(Log::kFtl, DocImplicitXml::kLoadScope, L"Unable to load Xml source. " << error);
    return 0;
  }
  doc->SetProperty(docprop::kDocType, L"7");
  doc->SetProperty(docprop::kFsMasterFile, formset->GetProperty(docprop::kFsMasterFile));
  const std::wstring root = reader.GetTagName();
  const std::wstring formsetRoot = formset->GetProperty(docprop::kFsXmlRoot);
  // CASE and DRAVELIN are accepted with every formset, any other root only when the formset names
  // it. A file with root INCIDENT loads with a formset whose root is INCIDENT and is refused when
  // that property is empty.
  if (root != L"CASE" && root != L"DRAVELIN" && (formsetRoot.empty() || root != formsetRoot)) {
    error =
        L"The specified file does not appear to be valid Dravelin Xml: " + fw::ShownPath(xmlPath);
    KLOG(Log::kFtl, DocImplicitXml::kLoadScope, error);
    return 0;
  }
  ReadState state;
  if (!ReadRoot(*doc, *formset, reader, xmlPath, state, error)) {
    // A failure may come back without text, so the reader's own error is used as a fallback.
    if (error.empty()) error = reader.GetError();
    return 0;
  }
  reader.Close();
  kWrkBk& workbook = *doc->GetWorkbook();
  // The record's first text is the creation time from the metadata, while its own time is that of
  // the import.
  CDravelinDoc::AddEditHistoryEntry(CEditHistoryEntry::kFromCaseXml, state.created,
                                    GlobalUtil::GetUserNameStr(), GlobalUtil::GetComputerNameStr(),
                                    doc->History());
  doc->m_bEditHistoryDirty = true;
  workbook.RefreshFormRows(&*doc);
  kBroadcastResources context(nullptr, nullptr);
  context.document = &*doc;
  // This broadcast goes out before RECALC, so that values the forms set in response are part of
  // the recalculation.
  if (fromMobile) {
    workbook.Ntfy_broadcast(L"CREATING_DRAVELIN_FROM_XML", L"", context);
    doc->SetProperty(docprop::kDocStatus, L"1");
  }
  workbook.Ntfy_broadcast(L"RECALC", L"", context);
  doc->LoadFormsetLocalization(CDravelinDoc::kLocalizeFile | CDravelinDoc::kLocalizeCustomStrings);
  // A GUID from the metadata is kept, so the imported case has the same id as the exported one.
  // Only a file without one gets a new id.
  doc->SetProperty(docprop::kDocDravelinId,
                   state.caseGuid.empty() ? fw::ToUpper(CreateGuidString()) : state.caseGuid);
  std::wstring saveError;
  // A file with neither form groups nor attachments has not prepared the pending storage yet, so
  // it is done here at the latest. If that fails, the save is not tried.
  if (!EnsurePending(*doc, state, saveError) || !doc->OnSaveDocToStg_FirstSave(target, saveError)) {
    error =
        saveError.empty() ? L"The case file was not saved: " + fw::ShownPath(target) : saveError;
    KLOG(Log::kErr, DocImplicitXml::kLoadScope, error);
    return 0;
  }
  // Attachment problems do not undo the import. The text comes back together with the result 1, so
  // callers must judge success by the return value and not by an empty error.
  if (!state.attachmentReport.empty()) error = state.attachmentReport;
  return 1;
}

}  // namespace

// Writes the case to the path and returns true only when the root element was completed and the
// file closed without error. An empty schema leaves out the schema attribute.
bool DocImplicitXml::Store(CDravelinDoc& doc, const std::wstring& path, const std::wstring& schema,
                           bool external) {
  KLOG(Log::kInf, kStoreScope, L"Xml filepath: " << fw::ShownPath(path));
  if (doc.GetDocType() != CDravelinDoc::kTypeCase) {
    KLOG(Log::kErr, kStoreScope,
         L"Error: The document type is not Dravelin: " << fw::ShownPath(path));
    return false;
  }
  CXmlWriter writer;
  std::wstring outPath = path;
  if (path.empty() || !writer.Open(outPath)) {
    KLOG(Log::kErr, kStoreScope,
         L"Error: CMarkup failure writing XML file: " << fw::ShownPath(path));
    return false;
  }
  Pulse();
  std::wstring root = FormsetString(doc, docprop::kFsXmlRoot);
  if (root.empty()) root = L"CASE";
  fw::XmlStreamWriter& xml = writer.Doc();
  // The flag carries the first failure forward: once it is false, the later content steps are
  // skipped and only the close remains.
  bool written = xml.AddElem(root) && xml.SetAttrib(L"xmlns:xsi", kSchemaInstance);
  if (written && !schema.empty()) xml.SetAttrib(L"xsi:noNamespaceSchemaLocation", schema);
  written = written && xml.IntoElem() && xml.AddSubDoc(doc.BuildMetadataXml());
  // Latent data that the writer rejects is logged and does not clear the flag, so the rest of the
  // case is still exported.
  if (const std::wstring latent = doc.GetProperty(docprop::kDocTextLatentDataXml);
      written && !latent.empty() && !xml.AddSubDoc(latent)) {
    KLOG(Log::kErr, kStoreScope, "The latent data is no XML; left out");
  }
  if (written) {
    kBroadcastResources context(nullptr, nullptr);
    context.document = &doc;
    if (kWrkBk* workbook = doc.GetWorkbook())
      workbook->StoreFormGroupsToImplicitXml(writer, context);
    ImplicitXmlAttachments::DravelinStoreToImplicitXml(doc, writer, context, external,
                                                       FilterType());
    written = xml.OutOfElem();
  }
  // Close stands first in the condition so that it also runs after a failed write.
  if (!xml.Close() || !written) {
    KLOG(Log::kErr, kStoreScope,
         L"Error: CMarkup failure writing XML file: " << fw::ShownPath(path) << L" "
                                                      << xml.GetError());
    return false;
  }
  return true;
}

void DocImplicitXml::SaveCommand(CDravelinDoc& doc) {
  constexpr const char* kScope = "CDravelinDoc::OnFileDravelinImplicitXmlSave";
  KLOG(Log::kInf, kScope, "BEGIN");
  // The latent data is refreshed first because Store takes it from the document's property as it
  // stands.
  doc.UpdateLatentData();
  CDravelinDocHost* host = CDravelinDocHost::Get();
  if (host == nullptr) return;
  CDravelinDocHost::SaveFilePrompt prompt;
  prompt.defaultExtension = L"xml";
  const std::wstring& title = doc.GetTitle();
  const std::size_t dot = title.rfind(L'.');
  // Only the last extension is replaced: Report.v2.abc becomes Report.v2.xml, and a title without
  // a dot just gets .xml added.
  prompt.fileName = (dot == std::wstring::npos ? title : title.substr(0, dot)) + L".xml";
  prompt.filter = L"XML Documents|*.xml||";
  prompt.title = ids::strings::kExportToXml;
  std::wstring path;
  if (!host->PromptSaveFile(doc, prompt, path) || path.empty()) return;
  Pulse();
  // The views hand over their pending edits after the user has chosen a path and before Store
  // reads the document. Otherwise text still being typed would be missing from the file.
  host->SendToViews(doc, kMsgStorePendingEdits);
  std::optional<ScopedMarqueeBar> marquee;
  if (host->HasUserInterface()) marquee.emplace(ids::strings::kExportingDravelin);
  if (!Store(doc, path, L"", false))
    KLOG(Log::kErr, kScope, L"Not written: " << fw::ShownPath(path));
}

// Runs LoadCase and turns standard exceptions into the result 0 with an error text, so callers
// have one way to see failure.
int DocImplicitXml::Load(const std::wstring& xmlPath, const std::wstring& target,
                         const std::wstring& formsetPath, std::wstring& error, bool fromMobile) {
  KLOG(Log::kInf, kLoadScope, L"Xml filepath: " << fw::ShownPath(xmlPath));
  try {
    return LoadCase(xmlPath, target, formsetPath, error, fromMobile);
  } catch (const std::bad_alloc&) {
    error = fw::StringTable::Load(ids::strings::kOutOfMemoryException);
  } catch (const std::exception& e) {
    KLOG(Log::kErr, kLoadScope, "Exception: " << e.what());
    error =
        fw::StringTable::LoadFormat(ids::strings::kErrorLoadingXmlFile, {fw::ShownPath(xmlPath)});
  }
  // Reached only after an exception, since LoadCase's own results have already been returned.
  KLOG(Log::kErr, kLoadScope, error);
  std::error_code ec;
  return 0;
}

}  // namespace document
