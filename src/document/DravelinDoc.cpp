// The case document object: construction and release, path and title, read-only state,
// modified flag, document properties and types, template metadata.
#include "document/DravelinDoc.h"

#include <atomic>
#include <cwchar>
#include <filesystem>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

#include "document/CommandFormat.h"
#include "document/DocLoaders.h"
#include "document/dxf/DxfImporter.h"
#include "document/save/DocCommitThread.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "document/ProductInfo.h"
#include "document/DravelinDocTemplate.h"
#include "model/DocumentHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/IconLayer.h"
#include "model/drawing/LayerInsertFile.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "shapes/picture/DocPropList.h"
#include "shapes/symbols/RSymb.h"
#include "settings/Globals.h"

namespace {

// Makes and releases the case document and answers for its path, title, type and read-only state.
// ComputeReadOnly turns the tests of IsViewOnly into a flag, and that flag then stops SetPathName
// from storing a path and SetModifiedFlag from changing anything. The type comes from a stored
// property or is worked out from the workbook, header and path. InstallModelHooks gives the model
// its way back into the document. The application is reached through one process-wide host
// pointer, which may be null, so its users test it first.
CDravelinDocHost*& HostSlot() {
  static CDravelinDocHost* host = nullptr;
  return host;
}

// A property id of a drawing, not of the document map, where 30 is a different property.
constexpr std::uint16_t kPropIconLabel = 30;
constexpr int kSceneTypeSymbolSet = 9;

// Parts of a stored path: folder (without the separator), stem and extension (with its dot).
struct PathParts {
  std::wstring folder;
  std::wstring stem;
  std::wstring extension;
  bool hasFolder = false;
};

// Splits "/cases/a.b.qtv" into "/cases", "a.b" and ".qtv". A name whose only dot comes first, such
// as ".qtv", is all stem and has no extension.
PathParts SplitPath(const std::wstring& path) {
  PathParts parts;
  const std::size_t slash = path.find_last_of(L'/');
  std::wstring name = path;
  if (slash != std::wstring::npos) {
    parts.folder = path.substr(0, slash);
    // For "/a.qtv" the folder is empty too; this flag is what makes JoinPath put the slash back.
    parts.hasFolder = true;
    name = path.substr(slash + 1);
  }
  const std::size_t dot = name.find_last_of(L'.');
  if (dot == std::wstring::npos || dot == 0) {
    parts.stem = name;
  } else {
    parts.stem = name.substr(0, dot);
    parts.extension = name.substr(dot);
  }
  return parts;
}

// The extension is passed apart from the parts so that a caller can swap it: the parts of
// "/cases/a.dat" with ".qtv" give "/cases/a.qtv".
std::wstring JoinPath(const PathParts& parts, std::wstring_view extension) {
  std::wstring out;
  if (parts.hasFolder) out = parts.folder + L"/";
  out += parts.stem;
  out += extension;
  return out;
}

bool InReaderMode() {
  const kGlobals* globals = kGlobals::Current();
  // Without current globals the answer is no.
  return globals && globals->readerMode != 0;
}

}  // namespace

CDravelinDocHost* CDravelinDocHost::Get() { return HostSlot(); }
// The host is not owned here; whoever sets it must clear it with null before the host goes away.
void CDravelinDocHost::Set(CDravelinDocHost* host) { HostSlot() = host; }

// With no path, header or template yet, only reader mode can make a new document read-only, and
// that case shows no warning.
CDravelinDoc::CDravelinDoc() { ComputeReadOnly(); }

CDravelinDoc::CDravelinDoc(std::unique_ptr<kWrkBk> workbook) {
  m_pWorkbook = std::move(workbook);
  ComputeReadOnly();
}

CDravelinDoc::~CDravelinDoc() {
  // The commit thread must end before the state is torn down, and destroying a std::thread that is
  // still joinable would terminate the program.
  if (m_pCommitThread && m_pCommitThread->thread.joinable()) m_pCommitThread->thread.join();
  DeleteContents();
  m_pRootStg.reset();
  if (m_pPendingStg) {
    // The pending file goes with the document, when its path is known.
    const std::wstring path = StorageName(*m_pPendingStg);
    if (!path.empty()) {
      // The storage is closed before its file is removed, and its name had to be read before that.
      // The error_code form of remove reports a failure without throwing out of the destructor.
      m_pPendingStg.reset();
      std::error_code ec;
      std::filesystem::remove(fw::ToPosixPath(path), ec);
    }
  }
}

// Empties the document for reuse or release. Path, title and the two storages stay; the destructor
// lets the storages go itself.
void CDravelinDoc::DeleteContents() {
  m_pWorkbook.reset();
  m_pCustomLists.reset();
  m_attachments.RemoveAll();
  m_pendingAttachmentDeletes.clear();
  m_unreadAttachments.clear();
  m_dwFlags = 0;
  m_dwArchiveValue = 0;
  m_properties.Clear();
  // Runs while the old header is still held, so the product that saved the file still counts in
  // this answer.
  ComputeReadOnly();
  m_pHeader.reset();
  m_bMailSendInProgress = false;
  m_strLastError.clear();
  m_bEditHistoryDirty = false;
  m_editHistory.clear();
}

// Stores the path, corrected to the extension that fits the document type, and takes the title
// from the result. The order of the early returns matters: a read-only document changes its title
// alone, and an ".xml" path changes neither path nor title.
void CDravelinDoc::SetPathName(const std::wstring& path, bool addToRecentFiles) {
  const PathParts parts = SplitPath(path);
  if (m_bReadOnly) {
    m_strTitle = JoinPath(parts, parts.extension) + L" (" +
                 fw::StringTable::Load(ids::strings::kReadOnly) + L")";
    return;
  }
  if (fw::EqualsNoCase(parts.extension, L".xml")) return;

  std::wstring stored = path;
  if (path.empty()) {
    // An empty path is made up from the title: "Case1" is stored as "Case1.qtv" and the title
    // stays "Case1".
    stored = m_strTitle + L".qtv";
  } else if (!parts.extension.empty()) {
    // The type is worked out while m_strPathName still holds the former path, and GetDocType may
    // store it as a property. For a case, "/c/a.dat" then becomes "/c/a.qtv"; a path without an
    // extension is stored as given.
    const int type = GetDocType();
    if (type == kTypeCase && !fw::EqualsNoCase(parts.extension, L".qtv")) {
      stored = JoinPath(parts, L".qtv");
      KLOG(Log::kInf, "CDravelinDoc::SetPathName",
           L"Change document filename to: " << fw::ShownPath(stored));
    } else if (type == kTypeSvgTemplate && !fw::EqualsNoCase(parts.extension, L".svg")) {
      stored = JoinPath(parts, L".svg");
      KLOG(Log::kInf, "CDravelinDoc::SetPathName",
           L"Change template filename to: " << fw::ShownPath(stored));
    }
  }
  m_strPathName = stored;
  if (!path.empty()) {
    // Split again, since the stored extension may differ from the one passed in.
    const PathParts storedParts = SplitPath(stored);
    m_strTitle = storedParts.stem + storedParts.extension;
  }
  std::error_code ec;
  // A name that is not yet a file on disk is kept out of the recent files.
  if (addToRecentFiles && CDravelinDocHost::Get() &&
      std::filesystem::exists(fw::ToPosixPath(stored), ec))
    CDravelinDocHost::Get()->AddToRecentFiles(stored);
}

void CDravelinDoc::SetModifiedFlag(bool modified) {
  // A read-only document ignores both setting and clearing, and the host hears only of real
  // changes.
  if (m_bReadOnly || modified == IsModified()) return;
  m_bModified = modified;
  if (CDravelinDocHost* host = CDravelinDocHost::Get()) host->SendDocumentState();
}

void CDravelinDoc::SetReadOnly(bool readOnly) {
  // Taken before the flag is overwritten, since afterwards the change could no longer be seen.
  const bool becomes = readOnly && !m_bReadOnly;
  m_bReadOnly = readOnly;
  // The warning comes once, when the document becomes read-only.
  if (becomes && !InReaderMode()) {
    if (CDravelinDocHost* host = CDravelinDocHost::Get())
      host->DisplayMessage(fw::StringTable::Load(ids::strings::kDocumentReadOnly),
                           fw::kMbIconWarning);
  }
}

// One test that holds is enough: reader mode, the opening template, the product that last saved
// the file, or a folder in the path.
bool CDravelinDoc::IsViewOnly() const {
  if (InReaderMode()) return true;
  // Only the document being opened: documents the open loads on the side have no template.
  if (m_pDocTemplate != nullptr && m_pDocTemplate->OpensReadOnly()) return true;
  if (m_pHeader) {
    const std::wstring saving = m_pHeader->ProductName();
    // A header without a product name does not make the document view-only.
    if (!saving.empty() && !CDravelinDocHdr::IsAcceptedSavingProduct(product::Name(), saving))
      return true;
  }
  if (m_strPathName.empty()) return false;
  // A relative path is taken from the working folder, as the file was opened.
  std::error_code ec;
  // With the working folder "/cases", "ViewOnly/a.qtv" is tested as "/cases/ViewOnly/a.qtv".
  // Normalizing also resolves "..", so "/a/ViewOnly/../b.qtv" does not count.
  const std::filesystem::path absolute =
      std::filesystem::absolute(fw::ToPosixPath(m_strPathName), ec).lexically_normal();
  const std::wstring path = ec ? m_strPathName : fw::FromPosixPath(absolute);
  // The slashes on both sides make this match a whole folder name: "/ViewOnlyOld/" does not count.
  return path.find(L"/ViewOnly/") != std::wstring::npos;
}

// The flag is a snapshot: a later change of path, header or template does not show in it until
// this runs again.
void CDravelinDoc::ComputeReadOnly() { SetReadOnly(IsViewOnly()); }

kWrkBk* CDravelinDoc::GetWorkbook() {
  // Makes an empty workbook on first use, so the result is not null. The document keeps ownership.
  if (!m_pWorkbook) m_pWorkbook = std::make_unique<kWrkBk>();
  return m_pWorkbook.get();
}

// Fills the hook tables through which model code calls the document layer. The handles it passes
// are turned back into documents by From.
void CDravelinDoc::InstallModelHooks() {
  // The layer's DXF insert.
  LayerFileImports::Get().importDxf = [](const std::wstring& path, const kScale& scale,
                                         std::wstring& error) -> std::unique_ptr<kShape> {
    CDxfImporter importer;
    return importer.Import(path, scale, 1, error);
  };
  // Icon drags of a whole drawing: the document archive of a workbook holding its copy.
  IconDragHooks::Get().serializeDrawing = &command_format::WriteDrawing;
  DocumentHooks::Get().markModified = [](kCaseDocument* handle) {
    CDravelinDoc* document = From(handle);
    document->SetModifiedFlag(true);
    // Set even when SetModifiedFlag returned early because the document was already modified.
    document->m_bEditHistoryDirty = true;
  };
  DocumentHooks::Get().docType = [](kCaseDocument* handle) { return From(handle)->GetDocType(); };
  DocumentHooks::Get().postToFrame = [](kCaseDocument* handle, unsigned message) {
    CDravelinDoc* document = From(handle);
    CDravelinDocHost* host = CDravelinDocHost::Get();
    if (host != nullptr && document != nullptr)
      host->PostToFirstViewFrame(*document, message, 0, 0);
  };
  DocumentHooks::Get().loadAttachmentStream = [](kCaseDocument* handle, const std::wstring& guid,
                                                 std::wstring_view streamName, ContentFile& target,
                                                 std::wstring& error) {
    CDravelinDoc* document = From(handle);
    if (document == nullptr) {
      error = fw::StringTable::LoadFormat(ids::strings::kAttachmentNoDocument, {guid});
      return false;
    }
    if (document->Attachments_LoadStreamObject(guid, streamName, target, error)) return true;
    // The loader's own error is kept; the general text fills in only when it gave none.
    if (error.empty())
      error = fw::StringTable::LoadFormat(ids::strings::kAttachmentNotFound, {guid});
    return false;
  };
  DocumentHooks::Get().attachments = [](kCaseDocument* handle) -> kAttachColl* {
    CDravelinDoc* document = From(handle);
    return document != nullptr ? &document->Attachments() : nullptr;
  };
  DocumentHooks::Get().workbook = [](kCaseDocument* handle) -> kWrkBk* {
    CDravelinDoc* document = From(handle);
    // This goes through GetWorkbook, so merely asking can create an empty workbook.
    return document != nullptr ? document->GetWorkbook() : nullptr;
  };
  DocumentHooks::Get().isReadOnly = [](kCaseDocument* handle) {
    return handle != nullptr && From(handle)->IsReadOnly();
  };
  DocumentHooks::Get().nextClassText = [](kCaseDocument* handle, const std::wstring& className,
                                          const std::wstring& current) {
    const CDravelinDoc* document = From(handle);
    if (document == nullptr) return std::wstring();
    PropertyTexts properties;
    for (const auto& [id, text] : document->Properties().Entries()) properties[id] = text;
    return NextDocPropListValue(properties, className, current);
  };
  DocumentHooks::Get().loadCaseWorkbook = [](const std::wstring& path) {
    // The loaded document is dropped on return; TakeWorkbook first moves the workbook out to the
    // caller.
    const std::unique_ptr<CDravelinDoc> loaded = LoadDrawingDocFromFile(path, false);
    return loaded ? loaded->TakeWorkbook() : std::unique_ptr<kWrkBk>();
  };
}

int CDravelinDoc::Qry_OpenDocumentCount() {
  const CDravelinDocTemplate* docTemplate = CDravelinDocTemplate::Current();
  return docTemplate ? docTemplate->GetDocumentCount() : 0;
}

// The first test that fits decides, so their order is part of the result. A stored type wins over
// anything the workbook shows.
int CDravelinDoc::Qry_DocType(const std::wstring& path) {
  if (const int stored = GetPropertyInt(docprop::kDocType); stored != 0) return stored;
  if (!m_pWorkbook || m_pWorkbook->Scenes().GetCount() == 0) return kTypeUnknown;
  // Tested before the form count, so a workbook with this scene is a formset even when it also has
  // forms.
  if (m_pWorkbook->FindSceneByName(L"Formset Master")) return kTypeFormset;
  if (m_pWorkbook->Qry_FormSceneCount() > 0) return kTypeCase;
  const kDrawing* diagram = m_pWorkbook->Qry_DiagramSceneAt(0);
  if (!diagram) return kTypeUnknown;
  if (diagram->Qry_SceneKind() == kSceneTypeSymbolSet) return kTypeSceneWorkbook;
  if (diagram->Qry_Property(kPropIconLabel).empty()) return kTypeUnknown;
  // Above version 125 an icon label is proof enough of a diagram template. Version 125 and below,
  // or a document without a header, must also show it by extension or by an icon file in the
  // folder.
  if (m_pHeader && m_pHeader->Version() > 125) return kTypeDiagramTemplate;
  if (path.empty()) return kTypeUnknown;
  const PathParts parts = SplitPath(path);
  if (fw::EqualsNoCase(parts.extension, L".svg") || fw::EqualsNoCase(parts.extension, L".dvdt"))
    return kTypeDiagramTemplate;
  if (CDravelinDoc::FolderHoldsIconFile(parts.folder)) return kTypeDiagramTemplate;
  return kTypeUnknown;
}

void CDravelinDoc::SetProperty(std::uint16_t id, std::wstring_view text) {
  if (id == 0) return;
  m_properties.Set(id, text);
}

void CDravelinDoc::SetPropertyInt(std::uint16_t id, int value) {
  // A value of 0 is stored as the text "0", which GetPropertyInt reads just like an absent
  // property.
  SetProperty(id, std::to_wstring(value));
}

std::wstring CDravelinDoc::GetProperty(std::uint16_t id) const {
  const std::wstring* text = m_properties.Find(id);
  return text ? *text : std::wstring();
}

int CDravelinDoc::GetPropertyInt(std::uint16_t id) const {
  const std::wstring* text = m_properties.Find(id);
  if (!text) return 0;
  // Reads the leading number: "12abc" gives 12 and "abc" gives 0.
  return static_cast<int>(std::wcstol(text->c_str(), nullptr, 10));
}

int CDravelinDoc::GetDocType() {
  const int stored = GetPropertyInt(docprop::kDocType);
  if (stored != 0) return stored;
  const int worked = Qry_DocType(m_strPathName);
  // The first nonzero answer is kept as a property and used from then on, even if the workbook
  // changes. A 0 is not stored, so the next call tries again.
  if (worked != 0) SetPropertyInt(docprop::kDocType, worked);
  return worked;
}

void CDravelinDoc::SetTemplateMetadata(std::wstring text) {
  // The text is kept as given first, and stays so when it does not parse or its root is not
  // "Template". Names are case-sensitive, so the compact form, whose root is "template", passes
  // through unchanged if set again.
  m_strTemplateMetadata = std::move(text);
  pugi::xml_document source;
  const std::string utf8 = fw::WideToUtf8(m_strTemplateMetadata);
  if (!source.load_buffer(utf8.data(), utf8.size())) return;
  const pugi::xml_node root = source.child("Template");
  if (!root) return;
  std::string keywords;
  for (pugi::xml_node keyword : root.child("KeywordList").children("Keyword")) {
    keywords += keyword.child_value();
    // Each keyword is followed by a semicolon, the last one too: x and y give "x;y;".
    keywords += ';';
  }
  pugi::xml_document compact;
  pugi::xml_node element = compact.append_child("template");
  // A missing child gives an empty attribute, as pugixml answers a null node with an empty string.
  element.append_attribute("sgroup") = root.child("Group").child_value();
  element.append_attribute("sname") = root.child("Label").child_value();
  element.append_attribute("sdescription") = root.child("Description").child_value();
  element.append_attribute("skeywords") = keywords.c_str();
  std::ostringstream out;
  compact.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  m_strTemplateMetadata = fw::Utf8ToWide(out.str());
}

std::wstring CDravelinDoc::Qry_TemplateMetadata() {
  const int type = GetDocType();
  std::wstring text;
  // For other types the stored metadata is passed over and the header's text is the answer, or an
  // empty text when there is no header.
  if (type == kTypeDiagramTemplate || type == kTypeSvgTemplate) text = m_strTemplateMetadata;
  if (text.empty() && m_pHeader) text = m_pHeader->Text();
  return text;
}

void CDravelinDoc::NewHeader() {
  m_pHeader = std::make_unique<CDravelinDocHdr>(product::Header(product::CapabilityMask()));
}

bool CDravelinDoc::FolderHoldsIconFile(const std::wstring& folder) {
  std::error_code ec;
  const std::filesystem::path dir = fw::ToPosixPath(folder.empty() ? L"." : folder);
  // A folder that is missing or cannot be read sets the error code, which ends the loop with the
  // answer no.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::wstring name = fw::ToLower(fw::FromPosixPath(it->path().filename()));
    // Names are compared in lower case: "Icon3.KVI" fits, and "icon.kvi", at 8 characters, is the
    // shortest that does.
    if (name.size() >= 8 && name.starts_with(L"icon") && name.ends_with(L".kvi")) return true;
  }
  return false;
}
