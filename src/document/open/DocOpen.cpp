// Opening a document: SVG diagrams become cases, compound files are read from their storages
// and held open, other files are read as one archive. Also the analysis that decides how a case
// file is opened, and the turning of a loaded diagram workbook into a case.
#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/open/DocOpen.h"
#include "document/ProductInfo.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/StgUtil.h"
#include "foundation/XmlUtil.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "settings/MarqueeBar.h"
#include "settings/SettingKeysFiles.h"
#include "settings/SettingKeysFormsets.h"

namespace {

constexpr const wchar_t* kTemplateElement = L"/svg/metadata/template";

// An ".ole" file holds a compound file behind foreign bytes, which may be none: it is read as an
// archive even when it starts as a compound file.
bool IsWrappedCompoundFile(const std::wstring& path) {
  return fw::EqualsNoCase(FileUtil::GetExtension(path), L".ole");
}

bool HasUserInterface(CDravelinDocHost* host) {
  return host != nullptr && host->HasUserInterface();
}

// The "msg" of the reader's failure: a file that cannot be read, or text that does not parse.
std::wstring ReaderMessage(const fw::XmlDocument& reader) {
  // The reader's result is itself XML, so a second document parses it. An empty return leaves the
  // user without a message, since OnOpenDocument shows only a text that is not empty.
  fw::XmlDocument result;
  if (!result.SetDoc(reader.GetResult())) return {};
  if (result.FindElem(L"file_error")) return result.GetAttrib(L"msg");
  result.ResetPos();
  if (result.FindElem(L"parse_error")) return result.GetAttrib(L"msg");
  return {};
}

// The file's bytes as text, unchanged.
bool ReadFileText(const std::wstring& path, std::wstring& text) {
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  if (!in) return false;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return false;
  text = fw::Utf8ToWide(bytes);
  return true;
}

// The workbook of a case file's "Contents", read through a scratch document; the file is opened
// read-only and let go at once.
std::unique_ptr<kWrkBk> LoadWorkbookFromDravelin(const std::wstring& path, std::wstring& error) {
  std::unique_ptr<fw::Storage> root = OpenCompoundFile(path, error);
  if (!root) {
    KLOG(Log::kErr, "StgUtil::LoadWorkbookFromDravelin", error);
    return nullptr;
  }
  // Destroyed before root, as it is declared later, so the storage is still open while the scratch
  // document goes. TakeWorkbook hands the workbook to the caller first.
  CDravelinDoc scratch;
  scratch.SetEmbedded(true);
  if (!CDravelinDoc::LoadWorkbookFromContents(scratch, *root, error)) return nullptr;
  return scratch.TakeWorkbook();
}

}  // namespace

// The file picks its reader: an SVG diagram first, then the single archive for whatever is no
// compound file or ends in ".ole", else the storages. The old contents go before the new file is
// looked at, so a failed open does not bring back the previous document. The readers leave their
// reason in m_strLastError, and it is shown here.
bool document::DocOpen::OnOpenDocument(const std::wstring& path) {
  KLOG(Log::kInf, "CDravelinDoc::OnOpenDocument", L"Formset name: " << fw::ShownPath(path));
  CDravelinDocHost* host = CDravelinDocHost::Get();
  ScopedMarqueeBar marquee(ids::strings::kOpeningDravelin);
  doc_.DeleteContents();
  state_.m_strLastError.clear();
  {
    std::wstring ignored;
    // Failing to discard the previous pending file does not stop the open.
    doc_.PendingDocfileDiscard(ignored);
  }

  bool opened = false;
  std::wstring svgError;
  if (XmlUtil::IsXmlSVGDiagram(path, svgError)) {
    opened = OnOpenSvgDocument(path);
  } else if (fw::Storage::IsStorageFile(path) != fw::kStgOk || IsWrappedCompoundFile(path)) {
    // For example, "a.OLE" that starts as a compound file still goes to the archive reader,
    // because the extension is compared without case.
    opened = OnOpenLegacyDocument(path);
  } else {
    if (HasUserInterface(host)) host->Busy();
    // An embedded document takes over just the workbook of a scratch document. Unlike
    // OnOpenDocFileDocument, this branch holds no storage open, prepares no pending file and loads
    // no edit history.
    if (doc_.IsEmbedded()) {
      std::unique_ptr<kWrkBk> workbook = LoadWorkbookFromDravelin(path, state_.m_strLastError);
      opened = workbook != nullptr;
      if (opened) {
        state_.m_pWorkbook = std::move(workbook);
        doc_.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
      }
    } else {
      opened = OnOpenDocFileDocument(path);
    }
  }
  if (opened) return true;

  // Whatever a reader left half loaded is removed after the message, so a failed open does not
  // leave a partial document behind. Without a reason text nothing is shown.
  if (!state_.m_strLastError.empty() && host != nullptr)
    host->DisplayMessage(state_.m_strLastError, fw::kMbIconError);
  doc_.DeleteContents();
  return false;
}

// Opens the storage, loads the workbook from it and keeps m_pRootStg open. Just these first two
// steps can fail the open; when attachments, the pending file, custom lists or the edit history
// fail, that is logged and the case still opens.
bool document::DocOpen::OnOpenDocFileDocument(const std::wstring& path) {
  constexpr const char* kScope = "CDravelinDoc::OnOpenDocFileDocument";
  KLOG(Log::kInf, kScope, L"Document filepath: " << fw::ShownPath(path));
  if (!CDravelinDoc::SavedDocfileOpen(doc_, path, state_.m_strLastError)) return false;

  // Stays up while the workbook and attachments load and is lowered below, so whatever loading
  // itself changed does not count as an edit.
  doc_.SetModifiedFlag(true);
  if (!CDravelinDoc::LoadWorkbookFromContents(doc_, *state_.m_pRootStg, state_.m_strLastError)) {
    state_.m_pRootStg.reset();
    state_.m_strPathName.clear();
    return false;
  }
  std::wstring error;
  // Attachments of older versions came with the archive.
  if (state_.m_attachments.Count() == 0 &&
      !CDravelinDoc::AttachmentWorkbooksLoad(doc_, *state_.m_pRootStg, true, error))
    KLOG(Log::kErr, kScope, L"Attachments not loaded: " << error);
  doc_.SetModifiedFlag(false);
  error.clear();
  if (!doc_.PreparePendingFile(error)) KLOG(Log::kErr, kScope, L"No pending docfile: " << error);
  error.clear();
  // Older versions kept their custom lists in "Contents": each becomes a list attachment.
  if (state_.m_pCustomLists) {
    for (int i = 0; i < state_.m_pCustomLists->Count(); ++i) {
      std::wstring guid;
      if (!doc_.Attachments_AddCustomList(*state_.m_pCustomLists->At(i), guid))
        KLOG(Log::kErr, kScope,
             L"Custom list not attached: " << state_.m_pCustomLists->At(i)->name);
    }
  }
  if (!CDravelinDoc::LoadEditHistory(*state_.m_pRootStg, state_.m_editHistory, error))
    KLOG(Log::kErr, kScope, L"Edit history not loaded: " << error);

  if (doc_.GetDocType() != CDravelinDoc::kTypeCase) return true;
  doc_.LoadFormsetLocalization(CDravelinDoc::kLocalizeFile | CDravelinDoc::kLocalizeCustomStrings);
  if (state_.m_pHeader) {
    doc_.ComputeReadOnly();
    CDravelinDoc::ConvertLegacyToSVGDrawings(*doc_.GetWorkbook(), L"");
  }
  return true;
}

// The SVG text is put into the first diagram of a new case made from the workbook formset, so that
// formset must yield a diagram scene. The file is read twice: once by the XML reader, to reject
// text that does not parse and to find the template metadata, and once as text, which goes to the
// scene without being rebuilt from the parsed tree.
bool document::DocOpen::OnOpenSvgDocument(const std::wstring& path) {
  constexpr const char* kScope = "CDravelinDoc::OnOpenSvgDocument";
  KLOG(Log::kInf, kScope, L"Svg document filepath: " << fw::ShownPath(path));
  const bool isTemplate = XmlUtil::IsXmlSVGTemplate(path);
  const std::wstring formset = setting::kWorkbookFormset.Get();
  // Built ahead because two failures use it: a formset that gave no reason of its own, and a
  // formset without a diagram scene.
  const std::wstring noScene = fw::StringTable::LoadFormat(ids::strings::kSvgWithoutDiagramScene,
                                                           {formset, fw::ShownPath(path)});

  if (!doc_.InitDravelinDocWithFormset(formset)) {
    if (state_.m_strLastError.empty()) state_.m_strLastError = noScene;
    return false;
  }
  fw::XmlDocument reader;
  if (!reader.Load(path)) {
    state_.m_strLastError = ReaderMessage(reader);
    KLOG(Log::kErr, kScope, L"Unable to load xml file: " << fw::ShownPath(path));
    KLOG(Log::kErr, kScope, L"CMarkup Err: " << reader.GetError());
    return false;
  }
  kWrkBk* workbook = doc_.GetWorkbook();
  kDrawing* scene = workbook ? workbook->Qry_DiagramSceneAt(0) : nullptr;
  if (scene == nullptr) {
    state_.m_strLastError = noScene;
    KLOG(Log::kErr, kScope, state_.m_strLastError);
    return false;
  }
  std::wstring text;
  if (!ReadFileText(path, text)) {
    state_.m_strLastError =
        fw::StringTable::LoadFormat(ids::strings::kFileOpenError, {fw::ShownPath(path)});
    return false;
  }
  kParentResources resources;
  resources.document = &doc_;
  resources.workbook = workbook;
  resources.drawing = scene;
  scene->SetSvgText(resources, std::move(text));

  if (isTemplate && setting::kOpenTemplatesAsDravelin.Get() == 0) {
    doc_.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeSvgTemplate);
    // The template's own metadata element, as markup.
    const std::wstring markup = reader.FindElem(kTemplateElement) ? reader.GetSubDoc() : L"";
    // The same markup is kept twice, as a property and as the document's template metadata; a
    // change to one must be made to the other. A template without the element gets empty markup
    // and still opens.
    doc_.SetProperty(docprop::kDocTemplateMetadata, markup);
    doc_.SetTemplateMetadata(markup);
  } else {
    doc_.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
  }
  return true;
}

// Reads the whole file as one archive, then decides by type and content. Embedded documents,
// formsets and scene workbooks are finished after loading: this method prepares no pending file
// for them.
bool document::DocOpen::OnOpenLegacyDocument(const std::wstring& path) {
  KLOG(Log::kInf, "CDravelinDoc::OnOpenLegacyDocument", L"Document name: " << fw::ShownPath(path));
  if (!doc_.LoadFromFile(path, state_.m_strLastError)) return false;
  if (doc_.IsEmbedded()) return true;

  const int type = doc_.GetDocType();
  if (type == CDravelinDoc::kTypeFormset || type == CDravelinDoc::kTypeSceneWorkbook) return true;
  const bool asTemplate =
      type == CDravelinDoc::kTypeDiagramTemplate && setting::kOpenTemplatesAsDravelin.Get() == 0;
  if (asTemplate)
    ParseTemplateMetadata(state_.m_pHeader ? state_.m_pHeader->Text() : std::wstring());

  if (doc_.GetWorkbook()->Qry_FormSceneCount() == 0) {
    if (!Exec_ConvertDiagramWorkbookToDravelin(state_.m_strLastError)) return false;
    if (!doc_.PreparePendingFile(state_.m_strLastError)) return false;
    if (asTemplate) {
      doc_.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeSvgTemplate);
      doc_.SetModifiedFlag(true);
    }
    return true;
  }
  // A file with form scenes needs no conversion. Unlike in OnOpenDocFileDocument, a pending file
  // that cannot be made fails the open.
  return doc_.PreparePendingFile(state_.m_strLastError);
}

void document::DocOpen::ParseTemplateMetadata(const std::wstring& text) {
  doc_.SetTemplateMetadata(text);
}

bool document::DocOpen::Exec_ConvertDiagramWorkbookToDravelin(std::wstring& error) {
  constexpr const char* kScope = "CDravelinDoc::Exec_ConvertDiagramWorkbookToDravelin";
  KLOG(Log::kInf, kScope, "Converting");
  if (state_.m_pWorkbook && state_.m_pWorkbook->Qry_FormSceneCount() > 0) return true;
  if (!state_.m_pWorkbook) state_.m_pWorkbook = std::make_unique<kWrkBk>();
  // WAITS(formset transforms): a diagram workbook becomes a case through the workbook formset's
  // transform; until then the open fails and says why.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, kScope, "formset transforms");
  error = fw::StringTable::LoadFormat(ids::strings::kNotAvailableYet,
                                      {L"Opening a diagram workbook as a case"});
  KLOG(Log::kErr, kScope, L"Exec_ConvertDiagramWorkbookToDravelin failed with error: " << error);
  return false;
}

// Loads the file into a separate document, so the one this object works on is not touched. False
// means that the file could not be loaded, and readOnly is then not set; a case that needs an
// upgrade still gives true, with readOnly raised.
bool document::DocOpen::Exec_AnalyzeDravelinUpgrade(const std::wstring& path,
                                                    std::wstring& upgradedPath, bool& readOnly) {
  constexpr const char* kScope = "CDravelinDoc::Exec_AnalyzeDravelinUpgrade";
  upgradedPath.clear();
  CDravelinDocHost* host = CDravelinDocHost::Get();
  auto doc = std::make_unique<CDravelinDoc>();
  // The unique_ptr owns the document, so the document must not delete itself as well.
  doc->m_bAutoDelete = false;
  ScopedMarqueeBar marquee(ids::strings::kOpeningDravelin);

  std::wstring error;
  // The order matters: the second call dereferences m_pRootStg, which the first one fills, and &&
  // skips it when the opening failed.
  const bool loaded = CDravelinDoc::SavedDocfileOpen(*doc, path, error) &&
                      CDravelinDoc::LoadWorkbookFromContents(*doc, *doc->m_pRootStg, error);
  if (!loaded) {
    KLOG(Log::kErr, kScope, error);
    if (host != nullptr)
      host->DisplayMessage(fw::StringTable::LoadFormat(ids::strings::kFileCorrupted,
                                                       {product::Name(), fw::ShownPath(path)}),
                           fw::kMbIconError);
    return false;
  }
  if (doc->m_attachments.Count() == 0 &&
      !CDravelinDoc::AttachmentWorkbooksLoad(*doc, *doc->m_pRootStg, true, error))
    KLOG(Log::kErr, kScope, error);

  // From here the value can only go from false to true: a view-only document stays read-only
  // whether or not it needs an upgrade.
  readOnly = doc->IsViewOnly();
  if (!doc->DravelinUpgradeRequired()) return true;

  // WAITS(formset transforms): the upgraded copy is made by the formset's transform; until then
  // a case that needs it opens read-only as it is.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, kScope, "formset transforms");
  readOnly = true;
  // This warning needs a user interface, while the message for a corrupted file needs just a host.
  if (HasUserInterface(host))
    host->DisplayMessage(fw::StringTable::Load(ids::strings::kUpgradeFailedReadOnly),
                         fw::kMbIconWarning);
  KLOG(Log::kErr, kScope, L"Unable to upgrade " << fw::ShownPath(path) << L": opened read-only");
  return true;
}
