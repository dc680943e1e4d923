// Opening a document: SVG diagrams become cases, compound files are read from their storages
// and held open, other files are read as one archive. Also the analysis that decides how a case
// file is opened, and the turning of a loaded diagram workbook into a case.
#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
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
  // Only the name decides, not the content, and case is ignored: "a.OLE" counts as well.
  return fw::EqualsNoCase(FileUtil::GetExtension(path), L".ole");
}

// No host counts as no user interface, so after a true result the host pointer can be used without
// another null test.
bool HasUserInterface(CDravelinDocHost* host) {
  return host != nullptr && host->HasUserInterface();
}

// The "msg" of the reader's failure: a file that cannot be read, or text that does not parse.
std::wstring ReaderMessage(const fw::XmlDocument& reader) {
  // The reader describes its failure as XML of its own, which is parsed here by a second document.
  // file_error is tried before parse_error; with neither, the message is empty.
  fw::XmlDocument result;
  if (!result.SetDoc(reader.GetResult())) return {};
  if (result.FindElem(L"file_error")) return result.GetAttrib(L"msg");
  result.ResetPos();
  if (result.FindElem(L"parse_error")) return result.GetAttrib(L"msg");
  return {};
}

// The file's bytes as text, unchanged.
bool ReadFileText(const std::wstring& path, std::wstring& text) {
  // Binary mode keeps line ends as they are in the file.
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  if (!in) return false;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Reaching the end of the file is normal here; only bad() marks a read that broke off, and text
  // is then left untouched.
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
  CDravelinDoc scratch;
  scratch.SetEmbedded(true);
  if (!CDravelinDoc::LoadWorkbookFromContents(scratch, *root, error)) return nullptr;
  // The workbook is moved out to the caller before scratch is destroyed, so it outlives both the
  // scratch document and the storage.
  return scratch.TakeWorkbook();
}

}  // namespace

// Empties the document, then tries the file kinds in a fixed order. When the chosen way fails, the
// document is emptied again, so no half-loaded case stays behind.
bool CDravelinDoc::OnOpenDocument(const std::wstring& path) {
  KLOG(Log::kInf, "CDravelinDoc::OnOpenDocument", L"Formset name: " << fw::ShownPath(path));
  CDravelinDocHost* host = CDravelinDocHost::Get();
  ScopedMarqueeBar marquee(ids::strings::kOpeningDravelin);
  DeleteContents();
  m_strLastError.clear();
  {
    std::wstring ignored;
    PendingDocfileDiscard(ignored);
  }

  bool opened = false;
  std::wstring svgError;
  // A file that is not an SVG diagram is no error, just a reason to try the next kind, so svgError
  // is not shown.
  if (XmlUtil::IsXmlSVGDiagram(path, svgError)) {
    opened = OnOpenSvgDocument(path);
  } else if (fw::Storage::IsStorageFile(path) != fw::kStgOk || IsWrappedCompoundFile(path)) {
    opened = OnOpenLegacyDocument(path);
  } else {
    if (HasUserInterface(host)) host->Busy();
    if (IsEmbedded()) {
      // An embedded document takes just the workbook. The file is not held open, and no pending
      // file, attachments or edit history are set up as they are for a normal open.
      std::unique_ptr<kWrkBk> workbook = LoadWorkbookFromDravelin(path, m_strLastError);
      opened = workbook != nullptr;
      if (opened) {
        m_pWorkbook = std::move(workbook);
        SetPropertyInt(docprop::kDocType, kTypeCase);
      }
    } else {
      opened = OnOpenDocFileDocument(path);
    }
  }
  if (opened) return true;

  if (!m_strLastError.empty() && host != nullptr)
    host->DisplayMessage(m_strLastError, fw::kMbIconError);
  DeleteContents();
  return false;
}

// Only a failure to open the storage or to read the workbook fails the open. Attachments, pending
// file and edit history are logged when they fail, and the case opens without them.
bool CDravelinDoc::OnOpenDocFileDocument(const std::wstring& path) {
  constexpr const char* kScope = "CDravelinDoc::OnOpenDocFileDocument";
  KLOG(Log::kInf, kScope, L"Document filepath: " << fw::ShownPath(path));
  if (!SavedDocfileOpen(*this, path, m_strLastError)) return false;

  // The document counts as modified while contents and attachments load. The flag is taken back
  // after that, even when the attachments failed.
  SetModifiedFlag(true);
  if (!LoadWorkbookFromContents(*this, *m_pRootStg, m_strLastError)) {
    // Letting go of the storage and clearing the path leaves the document tied to no file after a
    // failed load.
    m_pRootStg.reset();
    m_strPathName.clear();
    return false;
  }
  std::wstring error;
  // Attachments of older versions came with the archive.
  if (m_attachments.Count() == 0 && !AttachmentWorkbooksLoad(*this, *m_pRootStg, true, error))
    KLOG(Log::kErr, kScope, L"Attachments not loaded: " << error);
  SetModifiedFlag(false);
  // The one string serves several steps; clearing it keeps an earlier message out of the next log
  // line.
  error.clear();
  if (!PreparePendingFile(error)) KLOG(Log::kErr, kScope, L"No pending docfile: " << error);
  error.clear();
  if (!LoadEditHistory(*m_pRootStg, m_editHistory, error))
    KLOG(Log::kErr, kScope, L"Edit history not loaded: " << error);

  // The read-only state and the drawing conversion below concern cases only; other document types
  // are finished here.
  if (GetDocType() != kTypeCase) return true;
  {
    // WAITS(formset localisation): the case keeps the formset's own texts.
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, kScope, "formset localisation");
  }
  if (m_pHeader) {
    ComputeReadOnly();
    ConvertLegacyToSVGDrawings(*GetWorkbook(), L"");
  }
  return true;
}

// Starts a new case from the configured formset and puts the file's text into its first diagram
// scene. A formset without such a scene therefore fails the open, however good the SVG is.
bool CDravelinDoc::OnOpenSvgDocument(const std::wstring& path) {
  constexpr const char* kScope = "CDravelinDoc::OnOpenSvgDocument";
  KLOG(Log::kInf, kScope, L"Svg document filepath: " << fw::ShownPath(path));
  const bool isTemplate = XmlUtil::IsXmlSVGTemplate(path);
  const std::wstring formset = setting::kWorkbookFormset.Get();
  const std::wstring noScene = fw::StringTable::LoadFormat(ids::strings::kSvgWithoutDiagramScene,
                                                           {formset, fw::ShownPath(path)});

  if (!InitDravelinDocWithFormset(formset)) {
    if (m_strLastError.empty()) m_strLastError = noScene;
    return false;
  }
  fw::XmlDocument reader;
  // The file is read twice: parsed here, to prove it is well formed and to find the template
  // element, and later as raw text, so that the scene gets the file's own markup.
  if (!reader.Load(path)) {
    m_strLastError = ReaderMessage(reader);
    KLOG(Log::kErr, kScope, L"Unable to load xml file: " << fw::ShownPath(path));
    KLOG(Log::kErr, kScope, L"CMarkup Err: " << reader.GetError());
    return false;
  }
  kWrkBk* workbook = GetWorkbook();
  // A missing workbook also gives a null scene, so one test covers both cases.
  kDrawing* scene = workbook ? workbook->Qry_DiagramSceneAt(0) : nullptr;
  if (scene == nullptr) {
    m_strLastError = noScene;
    KLOG(Log::kErr, kScope, m_strLastError);
    return false;
  }
  std::wstring text;
  if (!ReadFileText(path, text)) {
    m_strLastError =
        fw::StringTable::LoadFormat(ids::strings::kFileOpenError, {fw::ShownPath(path)});
    return false;
  }
  kParentResources resources;
  resources.document = this;
  resources.workbook = workbook;
  resources.drawing = scene;
  // text is moved into the call and must not be used after it.
  scene->SetSvgText(resources, std::move(text));

  // A template stays a template only while the setting is 0. With 1, the same file opens as a case
  // and its template metadata is not taken over.
  if (isTemplate && setting::kOpenTemplatesAsDravelin.Get() == 0) {
    SetPropertyInt(docprop::kDocType, kTypeSvgTemplate);
    // The template's own metadata element, as markup.
    const std::wstring markup = reader.FindElem(kTemplateElement) ? reader.GetSubDoc() : L"";
    SetProperty(docprop::kDocTemplateMetadata, markup);
    SetTemplateMetadata(markup);
  } else {
    SetPropertyInt(docprop::kDocType, kTypeCase);
  }
  return true;
}

bool CDravelinDoc::OnOpenLegacyDocument(const std::wstring& path) {
  KLOG(Log::kInf, "CDravelinDoc::OnOpenLegacyDocument", L"Document name: " << fw::ShownPath(path));
  if (!LoadFromFile(path, m_strLastError)) return false;
  if (IsEmbedded()) return true;

  const int type = GetDocType();
  // These two types open as they are, with no conversion and no pending file.
  if (type == kTypeFormset || type == kTypeSceneWorkbook) return true;
  const bool asTemplate =
      type == kTypeDiagramTemplate && setting::kOpenTemplatesAsDravelin.Get() == 0;
  // Without a header the metadata is set from an empty text.
  if (asTemplate) ParseTemplateMetadata(m_pHeader ? m_pHeader->Text() : std::wstring());

  if (GetWorkbook()->Qry_FormSceneCount() == 0) {
    if (!Exec_ConvertDiagramWorkbookToDravelin(m_strLastError)) return false;
    if (!PreparePendingFile(m_strLastError)) return false;
    if (asTemplate) {
      SetPropertyInt(docprop::kDocType, kTypeSvgTemplate);
      SetModifiedFlag(true);
    }
    return true;
  }
  return PreparePendingFile(m_strLastError);
}

void CDravelinDoc::ParseTemplateMetadata(const std::wstring& text) { SetTemplateMetadata(text); }

bool CDravelinDoc::Exec_ConvertDiagramWorkbookToDravelin(std::wstring& error) {
  constexpr const char* kScope = "CDravelinDoc::Exec_ConvertDiagramWorkbookToDravelin";
  KLOG(Log::kInf, kScope, "Converting");
  // A workbook with at least one form scene is already a case, so there is nothing to convert and
  // error stays as it was.
  if (m_pWorkbook && m_pWorkbook->Qry_FormSceneCount() > 0) return true;
  if (!m_pWorkbook) m_pWorkbook = std::make_unique<kWrkBk>();
  // WAITS(formset transforms): a diagram workbook becomes a case through the workbook formset's
  // transform; until then the open fails and says why.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, kScope, "formset transforms");
  error = fw::StringTable::LoadFormat(ids::strings::kNotAvailableYet,
                                      {L"Opening a diagram workbook as a case"});
  KLOG(Log::kErr, kScope, L"Exec_ConvertDiagramWorkbookToDravelin failed with error: " << error);
  return false;
}

// Loads the case into a separate document to find out how it should be opened. readOnly is written
// only after a successful load; on false the caller's value stands.
bool CDravelinDoc::Exec_AnalyzeDravelinUpgrade(const std::wstring& path, std::wstring& upgradedPath,
                                               bool& readOnly) {
  constexpr const char* kScope = "CDravelinDoc::Exec_AnalyzeDravelinUpgrade";
  upgradedPath.clear();
  CDravelinDocHost* host = CDravelinDocHost::Get();
  auto doc = std::make_unique<CDravelinDoc>();
  // The unique_ptr owns this document, so its auto-delete is turned off to leave a single owner.
  doc->m_bAutoDelete = false;
  ScopedMarqueeBar marquee(ids::strings::kOpeningDravelin);

  std::wstring error;
  // The order matters: m_pRootStg is dereferenced only when SavedDocfileOpen has succeeded.
  const bool loaded = SavedDocfileOpen(*doc, path, error) &&
                      LoadWorkbookFromContents(*doc, *doc->m_pRootStg, error);
  if (!loaded) {
    KLOG(Log::kErr, kScope, error);
    if (host != nullptr)
      host->DisplayMessage(fw::StringTable::LoadFormat(ids::strings::kFileCorrupted,
                                                       {product::Name(), fw::ShownPath(path)}),
                           fw::kMbIconError);
    return false;
  }
  if (doc->m_attachments.Count() == 0 &&
      !AttachmentWorkbooksLoad(*doc, *doc->m_pRootStg, true, error))
    KLOG(Log::kErr, kScope, error);

  readOnly = doc->IsViewOnly();
  if (!doc->DravelinUpgradeRequired()) return true;

  // WAITS(formset transforms): the upgraded copy is made by the formset's transform; until then
  // a case that needs it opens read-only as it is.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, kScope, "formset transforms");
  // A case that needs the upgrade thus gives true, readOnly set and an empty upgradedPath,
  // whatever IsViewOnly said before.
  readOnly = true;
  if (HasUserInterface(host))
    host->DisplayMessage(fw::StringTable::Load(ids::strings::kUpgradeFailedReadOnly),
                         fw::kMbIconWarning);
  KLOG(Log::kErr, kScope, L"Unable to upgrade " << fw::ShownPath(path) << L": opened read-only");
  return true;
}
