// The facade's forwarding: each name of CDravelinDoc whose body lives in a concern object of a
// sub-folder hands the call to that concern over the document's own state.
#include "document/DravelinDoc.h"
#include "document/attach/DocAttachments.h"
#include "document/contents/DocContents.h"
#include "document/guids/DocGuids.h"
#include "document/legacy/DocLegacy.h"
#include "document/newcase/DocNewCase.h"
#include "document/open/DocOpen.h"
#include "document/save/DocSave.h"
#include "document/save/DocStorage.h"
#include "document/validation/DocValidation.h"
#include "document/xml/DocLatentData.h"
#include "document/xml/DocImplicitXml.h"
#include "document/xml/DocXmlContent.h"
#include "foundation/Result.h"

// ---- DocLegacy ----
bool CDravelinDoc::LoadFromArchive(fw::Archive& archive) {
  // The concern is a temporary built from this document and gone when the statement ends, so
  // whatever a later call must still find has to be kept in the document. The forwards below that
  // write (*this, *this) work the same way.
  return document::DocLegacy(*this, *this).LoadFromArchive(archive);
}
// The first argument picks the overload: a ContentFile comes here, a path goes to the other
// LoadFromFile.
bool CDravelinDoc::LoadFromFile(ContentFile& file, std::wstring& error) {
  return document::DocLegacy(*this, *this).LoadFromFile(file, error);
}
bool CDravelinDoc::LoadFromCompoundBytes(ContentFile& file, std::wstring& error) {
  return document::DocLegacy(*this, *this).LoadFromCompoundBytes(file, error);
}
bool CDravelinDoc::LoadCaseStorage(fw::Storage& root, std::wstring& error) {
  return document::DocLegacy(*this, *this).LoadCaseStorage(root, error);
}
// OnOpenLegacyDocument passes m_strLastError as error, so a text written there is what the user is
// shown when the open fails.
bool CDravelinDoc::LoadFromFile(const std::wstring& path, std::wstring& error) {
  return document::DocLegacy(*this, *this).LoadFromFile(path, error);
}
// The concern's function is static and gets just the workbook and the metadata, not this document.
// Opening a case file comes here with empty metadata, after ComputeReadOnly.
void CDravelinDoc::ConvertLegacyToSVGDrawings(kWrkBk& workbook,
                                              const std::wstring& templateMetadata) {
  document::DocLegacy::ConvertLegacyToSVGDrawings(workbook, templateMetadata);
}
std::wstring CDravelinDoc::StampTemplateMetadata(const std::wstring& svg,
                                                 const std::wstring& markup) {
  return document::DocLegacy::StampTemplateMetadata(svg, markup);
}
// Both versions are plain strings, so swapped arguments would compile and turn the question round:
// installed goes first, embedded second.
bool CDravelinDoc::Qry_FormsetVersionNewer(const std::wstring& installed,
                                           const std::wstring& embedded) {
  return document::DocLegacy::Qry_FormsetVersionNewer(installed, embedded);
}
// Exec_AnalyzeDravelinUpgrade asks this of a document of its own, once the workbook has been read.
// A true answer makes it report the case as read-only.
bool CDravelinDoc::DravelinUpgradeRequired() {
  return document::DocLegacy(*this, *this).DravelinUpgradeRequired();
}

// ---- DocSave ----
void CDravelinDoc::OnFileSaveAs() { document::DocSave(*this, *this).OnFileSaveAs(); }
bool CDravelinDoc::DoSave(const std::wstring& path, bool replace) {
  return document::DocSave(*this, *this).DoSave(path, replace);
}
bool CDravelinDoc::DoFileSave() { return document::DocSave(*this, *this).DoFileSave(); }
bool CDravelinDoc::CheckEssentialValues() {
  return document::DocSave(*this, *this).CheckEssentialValues();
}
bool CDravelinDoc::OnSaveDocument(const std::wstring& path) {
  return document::DocSave(*this, *this).OnSaveDocument(path);
}
bool CDravelinDoc::OnSaveAsXML(const std::wstring& path) {
  return document::DocSave(*this, *this).OnSaveAsXML(path);
}
bool CDravelinDoc::OnSaveSvgTemplate(const std::wstring& path) {
  return document::DocSave(*this, *this).OnSaveSvgTemplate(path);
}
// As with IsReadOnlyFile below, no document is passed on, so the question can be asked about files
// that are not open here.
bool CDravelinDoc::IsSameFile(const std::wstring& first, const std::wstring& second) {
  return document::DocSave::IsSameFile(first, second);
}
bool CDravelinDoc::IsReadOnlyFile(const std::wstring& path) {
  return document::DocSave::IsReadOnlyFile(path);
}
bool CDravelinDoc::OnSaveDocToStorage(const std::wstring& path, std::wstring& error) {
  return document::DocSave(*this, *this).OnSaveDocToStorage(path, error);
}
bool CDravelinDoc::PendingDocfileWrite(std::wstring& error) {
  return document::DocSave(*this, *this).PendingDocfileWrite(error);
}
// path is a non-const reference, unlike in OnSaveDocToStorage: the concern can write to it, so
// pass a variable whose old value may be lost.
bool CDravelinDoc::PendingDocfileDetach(std::wstring& path, std::wstring& error) {
  return document::DocSave(*this, *this).PendingDocfileDetach(path, error);
}
// With no bool result, error is what a caller has to go by. OnOpenDocument passes a throwaway
// string, so a failed discard does not stop the next file from opening.
void CDravelinDoc::PendingDocfileDiscard(std::wstring& error) {
  document::DocSave(*this, *this).PendingDocfileDiscard(error);
}
bool CDravelinDoc::OnSaveDocToStg_FirstSave(const std::wstring& path, std::wstring& error) {
  return document::DocSave(*this, *this).OnSaveDocToStg_FirstSave(path, error);
}
bool CDravelinDoc::OnSaveDocToStg_NewName(const std::wstring& path, std::wstring& error) {
  return document::DocSave(*this, *this).OnSaveDocToStg_NewName(path, error);
}
// The one of the three OnSaveDocToStg functions without a path: the concern has only the
// document's own state to tell it which file is meant.
bool CDravelinDoc::OnSaveDocToStg_SameName(std::wstring& error) {
  return document::DocSave(*this, *this).OnSaveDocToStg_SameName(error);
}
bool CDravelinDoc::OnSaveDocForMailSend(const std::wstring& path) {
  return document::DocSave(*this, *this).OnSaveDocForMailSend(path);
}

// ---- DocStorage ----
fw::HResult CDravelinDoc::CommitDocRootStg(CDravelinDoc& doc) {
  // The document is an explicit argument because the concern's function is static. The HResult is
  // returned as it is; turning it into a bool would lose the code that tells failures apart.
  return document::DocStorage::CommitDocRootStg(doc);
}
fw::HResult CDravelinDoc::WaitForCommitDocThread(CDravelinDoc& doc) {
  return document::DocStorage::WaitForCommitDocThread(doc);
}
// The document comes as a pointer here, by reference in the two calls above. It has to stay alive
// for as long as this runs.
fw::HResult CDravelinDoc::CommitDocThreadProc(CDravelinDoc* doc) {
  return document::DocStorage::CommitDocThreadProc(doc);
}

// ---- DocPendingFile ----
bool CDravelinDoc::PreparePendingFile(std::wstring& error) {
  // The pending-file functions are reached through DocSave. Opening a case file and opening an old
  // archive both call this late on but weigh the result differently: the first logs a failure and
  // goes on, the second fails the open.
  return document::DocSave(*this, *this).PreparePendingFile(error);
}
int CDravelinDoc::RemoveAbandonedPendingFiles() {
  return document::DocSave::RemoveAbandonedPendingFiles();
}

// Source first, destination second. DocfileReplace runs in the same direction, pending file before
// target; since all are strings, a swap would compile and act on the wrong file.
bool CDravelinDoc::DocfileMove(const std::wstring& from, const std::wstring& to,
                               std::wstring& error) {
  return document::DocSave::DocfileMove(from, to, error);
}
bool CDravelinDoc::DocfileReplace(const std::wstring& pending, const std::wstring& target,
                                  std::wstring& error) {
  return document::DocSave::DocfileReplace(pending, target, error);
}
bool CDravelinDoc::PendingDocfileReopen(CDravelinDoc& doc, const std::wstring& pending,
                                        std::wstring& error) {
  return document::DocSave::PendingDocfileReopen(doc, pending, error);
}
// After a true result callers dereference doc.m_pRootStg at once, so success has to mean that the
// root storage is open and held by doc. After false they leave it alone.
bool CDravelinDoc::SavedDocfileOpen(CDravelinDoc& doc, const std::wstring& path,
                                    std::wstring& error) {
  return document::DocSave::SavedDocfileOpen(doc, path, error);
}

// ---- DocStorage ----
bool CDravelinDoc::LoadWorkbookFromContents(CDravelinDoc& doc, fw::Storage& storage,
                                            std::wstring& error) {
  // The workbook ends up in doc, which need not be this document. That lets the upgrade check read
  // a case into a document of its own and leave the open one as it was.
  return document::DocStorage::LoadWorkbookFromContents(doc, storage, error);
}
bool CDravelinDoc::StoreWorkbookToContents(CDravelinDoc& doc, fw::Storage& storage,
                                           std::wstring& error) {
  return document::DocStorage::StoreWorkbookToContents(doc, storage, error);
}
std::unique_ptr<fw::Storage> CDravelinDoc::GetStgRoot(const std::wstring& path) {
  return document::DocStorage::GetStgRoot(path);
}
bool CDravelinDoc::StoreFormsetMaster(CDravelinDoc& doc, fw::Storage& storage,
                                      std::wstring& error) {
  return document::DocStorage::StoreFormsetMaster(doc, storage, error);
}
// Both storages have the same type, so the compiler would not catch a swap that copies the wrong
// way.
bool CDravelinDoc::CopyStg(fw::Storage& source, fw::Storage& destination, const std::wstring& name,
                           std::wstring& error) {
  return document::DocStorage::CopyStg(source, destination, name, error);
}
bool CDravelinDoc::HasStg(fw::Storage& storage, const std::wstring& name) {
  return document::DocStorage::HasStg(storage, name);
}
// This layer does not empty names first, so entries the caller left in the vector are still there
// when the concern starts.
void CDravelinDoc::EnumSubStorageNames(fw::Storage& storage, std::vector<std::wstring>& names) {
  document::DocStorage::EnumSubStorageNames(storage, names);
}
// The returned unique_ptr makes the caller the owner of the storage, which is released with the
// pointer. parent is a raw pointer and stays with its own owner. CreateStg shares both rules.
std::unique_ptr<fw::Storage> CDravelinDoc::OpenStorage(fw::Storage* parent,
                                                       const std::wstring& name,
                                                       std::wstring& error, std::uint32_t mode) {
  return document::DocStorage::OpenStorage(parent, name, error, mode);
}
std::unique_ptr<fw::Storage> CDravelinDoc::CreateStg(fw::Storage* parent, const std::wstring& name,
                                                     std::wstring& error) {
  return document::DocStorage::CreateStg(parent, name, error);
}
std::wstring CDravelinDoc::StorageName(const fw::Storage& storage) {
  return document::DocStorage::StorageName(storage);
}
// The three texts are taken by value, so the caller's strings stay as they are. The entry is meant
// for the history passed in, which need not be the document's m_editHistory.
void CDravelinDoc::AddEditHistoryEntry(std::int32_t action, std::wstring first, std::wstring second,
                                       std::wstring third, EditHistory& history) {
  document::DocStorage::AddEditHistoryEntry(action, first, second, third, history);
}
void CDravelinDoc::RecordSaveInEditHistory(EditHistory& history) {
  document::DocStorage::RecordSaveInEditHistory(history);
}
// OnOpenDocFileDocument logs a false result and keeps the case open, so an open document may have
// no history read from its file.
bool CDravelinDoc::LoadEditHistory(fw::Storage& storage, EditHistory& history,
                                   std::wstring& error) {
  return document::DocStorage::LoadEditHistory(storage, history, error);
}
bool CDravelinDoc::StoreEditHistory(fw::Storage& storage, const EditHistory& history,
                                    std::wstring& error) {
  return document::DocStorage::StoreEditHistory(storage, history, error);
}
// The result is an int where its neighbours return bool, and it is passed through unchanged so
// that no value is lost. Whatever the concern puts in object belongs to the caller.
int CDravelinDoc::ReadStoredObject(fw::Storage& storage, std::wstring_view streamName,
                                   std::unique_ptr<fw::Serializable>& object, std::wstring& error) {
  return document::DocStorage::ReadStoredObject(storage, streamName, object, error);
}

// ---- DocAttachments ----
bool CDravelinDoc::WriteStringStream(fw::Storage& storage, std::wstring_view streamName,
                                     const std::wstring& text, std::wstring& error) {
  // streamName is a view, not a copy: its characters must stay alive until the call returns.
  return document::DocAttachments::WriteStringStream(storage, streamName, text, error);
}
bool CDravelinDoc::ReadStringStream(fw::Storage& storage, std::wstring_view streamName,
                                    std::wstring& text, std::wstring& error) {
  return document::DocAttachments::ReadStringStream(storage, streamName, text, error);
}
bool CDravelinDoc::WriteStoredObject(CDravelinDoc& doc, fw::Storage& storage,
                                     std::wstring_view streamName, const fw::Serializable& object,
                                     std::wstring& error) {
  return document::DocAttachments::WriteStoredObject(doc, storage, streamName, object, error);
}
// When a case file is opened, this is called only if the document has no attachments yet, with
// loadImages true. A false result is logged and the case stays open without them.
bool CDravelinDoc::AttachmentWorkbooksLoad(CDravelinDoc& doc, fw::Storage& root, bool loadImages,
                                           std::wstring& error) {
  return document::DocAttachments::AttachmentWorkbooksLoad(doc, root, loadImages, error);
}
bool CDravelinDoc::AttachmentWorkbooksStore(CDravelinDoc& doc, fw::Storage& root,
                                            std::wstring& error) {
  return document::DocAttachments::AttachmentWorkbooksStore(doc, root, error);
}
bool CDravelinDoc::CopyAttachments(CDravelinDoc& doc, fw::Storage& source, fw::Storage& destination,
                                   bool copyDirectory, std::wstring& error) {
  return document::DocAttachments::CopyAttachments(doc, source, destination, copyDirectory, error);
}
// The GUID comes before the storage, the other way round from the stream functions above. Read
// name only after a true result.
bool CDravelinDoc::FindAttachmentStorage(const fw::Guid& guid, fw::Storage& attachments,
                                         std::wstring& name) {
  return document::DocAttachments::FindAttachmentStorage(guid, attachments, name);
}
bool CDravelinDoc::Attachments_LoadStreamObject(const std::wstring& guid,
                                                std::wstring_view streamName, ContentFile& target,
                                                std::wstring& error) {
  // The call hangs on the temporary concern, which lives until the end of this full expression.
  // target and error belong to the caller, so what is written to them outlasts it.
  return document::DocAttachments(*this, *this)
      .Attachments_LoadStreamObject(guid, streamName, target, error);
}
bool CDravelinDoc::ReadAttachmentStreamText(const std::wstring& guid, std::wstring_view streamName,
                                            std::wstring& text, std::wstring& error) {
  return document::DocAttachments(*this, *this)
      .ReadAttachmentStreamText(guid, streamName, text, error);
}
bool CDravelinDoc::Attachments_AddCustomImage(const std::wstring& path, bool showErrors,
                                              std::wstring& guid) {
  return document::DocAttachments(*this, *this).Attachments_AddCustomImage(path, showErrors, guid);
}
// C++ converts silently between bool and int, so arguments in the wrong order would compile: a
// position of 3 landing in append would simply become true. Keep the order equal to the concern's.
bool CDravelinDoc::Attachments_AddItems(const FileBrowseItems& items, bool showErrors, bool convert,
                                        bool append, int position, bool customList) {
  return document::DocAttachments(*this, *this)
      .Attachments_AddItems(items, showErrors, convert, append, position, customList);
}
bool CDravelinDoc::Attachments_AddSingleItem(const std::wstring& path, std::wstring& guid,
                                             int position, bool customList) {
  return document::DocAttachments(*this, *this)
      .Attachments_AddSingleItem(path, guid, position, customList);
}
bool CDravelinDoc::Attachments_SetLogo(const std::wstring& path) {
  return document::DocAttachments(*this, *this).Attachments_SetLogo(path);
}
const std::vector<std::wstring>& CDravelinDoc::UnreadAttachments() const {
  // No concern is involved: the caller gets a reference to the document's own vector. It shows
  // later changes and is valid only while the document lives; copy it to keep a snapshot.
  return m_unreadAttachments;
}
// guid is read by reference while neighbour can be written, so do not pass the same string for
// both: the GUID could change under the concern.
bool CDravelinDoc::Attachments_DeleteItem(const std::wstring& guid, std::wstring& neighbour) {
  return document::DocAttachments(*this, *this).Attachments_DeleteItem(guid, neighbour);
}
bool CDravelinDoc::Attachments_AddCustomList(const kCustomList& list, std::wstring& guid,
                                             const std::wstring& fileName) {
  return document::DocAttachments(*this, *this).Attachments_AddCustomList(list, guid, fileName);
}
bool CDravelinDoc::Attachments_ImportCustomListXml(const std::wstring& path,
                                                   const std::wstring& currentGuid,
                                                   std::wstring& nextGuid) {
  return document::DocAttachments(*this, *this)
      .Attachments_ImportCustomListXml(path, currentGuid, nextGuid);
}

// ---- DocGuids ----
void CDravelinDoc::AssignGuids() { document::DocGuids(*this, *this).AssignGuids(); }
void CDravelinDoc::EnsureFsGuid() { document::DocGuids(*this, *this).EnsureFsGuid(); }
void CDravelinDoc::EnsureSceneGuids() { document::DocGuids(*this, *this).EnsureSceneGuids(); }
void CDravelinDoc::WriteFormsetGUIDText() {
  document::DocGuids(*this, *this).WriteFormsetGUIDText();
}
// map is not const, so the concern may write to it. CDravelinDocHost::GuidsReplaced lends the
// frame a map of this same type, with entries running from old text to new.
bool CDravelinDoc::GuidsReplace(GuidMap& map, std::wstring& error) {
  return document::DocGuids(*this, *this).GuidsReplace(map, error);
}

// ---- DocContents ----
int CDravelinDoc::SerializeContents(fw::Archive& archive) {
  return document::DocContents(*this, *this).SerializeContents(archive);
}
void CDravelinDoc::SerializePropertyBlock(fw::Archive& archive) {
  document::DocContents(*this, *this).SerializePropertyBlock(archive);
}
void CDravelinDoc::Serialize(fw::Archive& archive, const std::wstring& archivePath) {
  document::DocContents(*this, *this).Serialize(archive, archivePath);
}
void CDravelinDoc::LoadArchive(fw::Archive& archive, const std::wstring& archivePath) {
  document::DocContents(*this, *this).LoadArchive(archive, archivePath);
}
void CDravelinDoc::StoreArchive(fw::Archive& archive, const std::wstring& archivePath) {
  document::DocContents(*this, *this).StoreArchive(archive, archivePath);
}
// Reports by bool alone, while StoreToLegacyFile and WriteArchiveFile also take a string for the
// reason of a failure.
bool CDravelinDoc::StoreToArchiveFile(const std::wstring& path) {
  return document::DocContents(*this, *this).StoreToArchiveFile(path);
}
bool CDravelinDoc::StoreToLegacyFile(const std::wstring& path, std::wstring& error) {
  return document::DocContents(*this, *this).StoreToLegacyFile(path, error);
}
bool CDravelinDoc::WriteArchiveFile(const std::wstring& path, std::wstring& error) {
  return document::DocContents(*this, *this).WriteArchiveFile(path, error);
}

// ---- DocOpen ----
bool CDravelinDoc::OnOpenDocument(const std::wstring& path) {
  return document::DocOpen(*this, *this).OnOpenDocument(path);
}
bool CDravelinDoc::OnOpenDocFileDocument(const std::wstring& path) {
  return document::DocOpen(*this, *this).OnOpenDocFileDocument(path);
}
bool CDravelinDoc::OnOpenSvgDocument(const std::wstring& path) {
  return document::DocOpen(*this, *this).OnOpenSvgDocument(path);
}
bool CDravelinDoc::OnOpenLegacyDocument(const std::wstring& path) {
  return document::DocOpen(*this, *this).OnOpenLegacyDocument(path);
}
void CDravelinDoc::ParseTemplateMetadata(const std::wstring& text) {
  document::DocOpen(*this, *this).ParseTemplateMetadata(text);
}
// Opening an old file calls this when its workbook has no form scene, and a false result ends that
// open.
bool CDravelinDoc::Exec_ConvertDiagramWorkbookToDravelin(std::wstring& error) {
  return document::DocOpen(*this, *this).Exec_ConvertDiagramWorkbookToDravelin(error);
}
// The open document is not passed on. A true result alone does not mean that the case may be
// edited; the caller has to look at readOnly as well.
bool CDravelinDoc::Exec_AnalyzeDravelinUpgrade(const std::wstring& path, std::wstring& upgradedPath,
                                               bool& readOnly) {
  return document::DocOpen::Exec_AnalyzeDravelinUpgrade(path, upgradedPath, readOnly);
}
void CDravelinDoc::OnCloseDocument() { document::DocOpen(*this, *this).OnCloseDocument(); }

// ---- DocNewCase ----
bool CDravelinDoc::OnNewDocument() { return document::DocNewCase(*this, *this).OnNewDocument(); }
bool CDravelinDoc::NewEmptyCase() { return document::DocNewCase(*this, *this).NewEmptyCase(); }
// Opening an SVG file uses this to get a case to put the diagram in. On false it keeps the text in
// m_strLastError, or supplies its own when there is none.
bool CDravelinDoc::InitDravelinDocWithFormset(const std::wstring& name) {
  return document::DocNewCase(*this, *this).InitDravelinDocWithFormset(name);
}
bool CDravelinDoc::InitFromRequest(const CNewCaseRequest& request) {
  return document::DocNewCase(*this, *this).InitFromRequest(request);
}
// The caller owns the returned workbook. The two strings are non-const here and inputs of
// ApplyFormsetPrintSettings, with the file name first in both.
std::unique_ptr<kWrkBk> CDravelinDoc::BuildWorkbookFromRequest(const CNewCaseRequest& request,
                                                               std::wstring& formsetFileName,
                                                               std::wstring& formsetPrintSettings) {
  return document::DocNewCase(*this, *this)
      .BuildWorkbookFromRequest(request, formsetFileName, formsetPrintSettings);
}
void CDravelinDoc::ApplyFormsetPrintSettings(const std::wstring& formsetFileName,
                                             const std::wstring& formsetPrintSettings) {
  document::DocNewCase(*this, *this)
      .ApplyFormsetPrintSettings(formsetFileName, formsetPrintSettings);
}
// format goes in, the three other strings can be written. They share one type, so their order
// alone keeps the name apart from the two error texts.
bool CDravelinDoc::EvaluateNameFormula(const std::wstring& format, std::wstring& name,
                                       std::wstring& referenceErrors, std::wstring& formulaError) {
  return document::DocNewCase(*this, *this)
      .EvaluateNameFormula(format, name, referenceErrors, formulaError);
}

// ---- DocImplicitXml ----
bool CDravelinDoc::DravelinStoreToImplicitXml(const std::wstring& path,
                                              const std::wstring& schemaLocation, bool external) {
  return document::DocImplicitXml::Store(*this, path, schemaLocation, external);
}

// The fifth argument is neither read nor forwarded, so the caller's string comes back as it went
// in. This document is not passed on either: the load gets only the paths, error and the flag.
int CDravelinDoc::DravelinLoadFromImplicitXml(const std::wstring& xmlPath,
                                              const std::wstring& target,
                                              const std::wstring& formsetPath, std::wstring& error,
                                              std::wstring& /*unused*/, bool fromMobile) {
  return document::DocImplicitXml::Load(xmlPath, target, formsetPath, error, fromMobile);
}

// CommandTable stores this member's address, so its signature has to keep matching the function
// pointer in DocCommand.
void CDravelinDoc::OnFileDravelinImplicitXmlSave() { document::DocImplicitXml::SaveCommand(*this); }

const std::vector<CDravelinDoc::DocCommand>& CDravelinDoc::CommandTable() {
  // Built on the first call and then shared by all documents; C++ runs this initialisation once
  // even when threads arrive together. Each row pairs a command with a member pointer, which needs
  // a document to be called on.
  static const std::vector<DocCommand> table = {
      {kCmdImplicitXmlSave, &CDravelinDoc::OnFileDravelinImplicitXmlSave},
  };
  return table;
}

// ---- DocXmlContent, DocLatentData ----
kResult CDravelinDoc::StoreToXml(std::wstring& text, const std::wstring& options) {
  // The overloads differ in their answer too: a kResult here, a bool in the one with the errors
  // map. Adding or dropping that argument changes what the caller has to test.
  return document::DocXmlContent(*this, *this).StoreToXml(text, options);
}
bool CDravelinDoc::StoreToXml(std::wstring& text, const std::wstring& options,
                              std::map<std::wstring, std::wstring>& errors) {
  return document::DocXmlContent(*this, *this).StoreToXml(text, options, errors);
}
std::wstring CDravelinDoc::BuildMetadataXml() {
  return document::DocXmlContent(*this, *this).BuildMetadataXml();
}
std::wstring CDravelinDoc::BuildLatentDataXml() {
  return document::DocLatentData(*this, *this).BuildLatentDataXml();
}
void CDravelinDoc::UpdateLatentData() { document::DocLatentData(*this, *this).UpdateLatentData(); }

// ---- DocValidation ----
bool CDravelinDoc::CollectValidationItems(int mask, ValidationItems& out) {
  // out is not emptied in this layer, so items from an earlier call are still in it when the
  // concern starts.
  return document::DocValidation(*this, *this).CollectValidationItems(mask, out);
}
