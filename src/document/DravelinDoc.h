// The case document: one open case, formset, diagram workbook or template. It owns the workbook
// of scenes and forms, the attachment workbooks, the document properties, the edit history and
// the two compound files of an open case: the case file itself (a transacted root storage) and
// the pending file beside it that the next save writes.
//
// Case file layout (root storage):
//   "Contents"       header, workbook and property block (SerializeContents)
//   "EditHistory"    the edit history: the record count as 8 bytes, then per record its action
//                    code (32 bits) and four archive strings (time, first, second, third text);
//                    older writers stored a 4-byte count, and the reader takes the width that
//                    consumes the stream exactly. An empty or missing stream is an empty history.
//   "FormsetMaster"  storage with one stream "Contents": the installed formset file's bytes
//   "Attachments"    stream ".Directory" (the attachment list as XML in one archive string) and
//                    one storage per attachment, classed by the attachment's GUID, holding
//                    "Contents" (the attached file), "WorkBk" (its workbook) and "Thumbnail"
//
// Failures of the open and save roads are answered false with the user's text in the last
// error; storage operations fill an error text that the caller hands in. Nothing here throws.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocHdr.h"
#include "document/DocProperties.h"
#include "fw/core/Object.h"
#include "fw/core/Storage.h"
#include "fw/core/StorageError.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"

class ContentFile;
class CDravelinDocTemplate;
struct kValidationItem;
class kWrkBk;
namespace fw {
class Archive;
class Serializable;
class Storage;
class Guid;
}  // namespace fw

struct CEditHistoryEntry {
  // Action codes.
  static constexpr std::int32_t kCreated = 1;
  static constexpr std::int32_t kSaved = 2;
  static constexpr std::int32_t kUploaded = 3;
  static constexpr std::int32_t kDownloaded = 4;
  static constexpr std::int32_t kFromCaseXml = 5;

  std::int32_t action = 0;
  // "YYYY-MM-DD hh:mm:ss" in UTC; a refreshed save record has a "T" between date and time.
  std::wstring time;
  std::wstring first;
  // The user and the computer for codes 1, 2 and 5.
  std::wstring second;
  std::wstring third;

  bool operator==(const CEditHistoryEntry&) const = default;
};

using EditHistory = std::vector<CEditHistoryEntry>;

// Element names of a case file.
inline constexpr const wchar_t* kEditHistoryStream = L"EditHistory";
inline constexpr const wchar_t* kContentsStream = L"Contents";
inline constexpr const wchar_t* kFormsetMasterStorage = L"FormsetMaster";
inline constexpr const wchar_t* kAttachmentsStorage = L"Attachments";
inline constexpr const wchar_t* kDirectoryStream = L".Directory";
inline constexpr const wchar_t* kWorkBkStream = L"WorkBk";
inline constexpr const wchar_t* kThumbnailStream = L"Thumbnail";

// What the document needs of the program around it; the application installs it at start-up.
// Without one (tests, tools) nothing is shown, no document is counted open and the
// document-state notice goes nowhere.
class CDravelinDocHost {
 public:
  virtual ~CDravelinDocHost() = default;
  // The application's document state after the modified flag changed.
  virtual void SendDocumentState() = 0;
  // A message box with the text; flags are the box's icon and buttons (16 stop, 48 warning).
  virtual void DisplayMessage(const std::wstring& text, unsigned flags) = 0;
  // Offers an existing file to the recently-used list.
  virtual void AddToRecentFiles(const std::wstring& path) = 0;
  // The busy callback of a program with a user interface, run while a document is stored.
  virtual void Busy() = 0;

  // ---- Frames and views of a document; a program without windows has none ----
  [[nodiscard]] virtual bool HasUserInterface() { return false; }
  // Sends the message to every view of the document, in order (1836: write unwritten edits).
  virtual void SendToViews(CDravelinDoc& /*doc*/, unsigned /*message*/) {}
  // The views' update with the hint (1834: the document's file name changed).
  virtual void UpdateAllViews(CDravelinDoc& /*doc*/, int /*hint*/) {}
  // Whether the document's first view has a frame.
  [[nodiscard]] virtual bool HasFirstViewFrame(CDravelinDoc& /*doc*/) { return false; }
  // Sends the message to that frame at once; 0 without one.
  virtual std::intptr_t SendToFirstViewFrame(CDravelinDoc& /*doc*/, unsigned /*message*/,
                                             std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/) {
    return 0;
  }
  // Posts the message to that frame, handled after the current input; nothing without one.
  virtual void PostToFirstViewFrame(CDravelinDoc& /*doc*/, unsigned /*message*/,
                                    std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/) {}
  // Posts a close to that frame when the document lets it close.
  virtual void PostCloseFirstViewFrame(CDravelinDoc& /*doc*/) {}
  // Closes the document's frames and views (the framework's part of a close).
  virtual void CloseFrames(CDravelinDoc& /*doc*/) {}
  // Sends the message to the frame of every open case.
  virtual void BroadcastToDocumentFrames(unsigned /*message*/) {}
  // Ends the event loop with the exit code (posted).
  virtual void PostQuit(int /*code*/) {}
  // The Save As file dialog: the proposed name in, the chosen path out; false when cancelled.
  [[nodiscard]] virtual bool PromptSaveFileName(CDravelinDoc& /*doc*/, std::wstring& /*path*/) {
    return false;
  }
  // The SVG editors of the document's frame store what they show into its diagrams.
  virtual void StoreAllDiagrams(CDravelinDoc& /*doc*/) {}
  // The application's "--attachmentFilterType" option; empty when it was not given.
  [[nodiscard]] virtual std::wstring Qry_AttachmentFilterType() { return {}; }

  static CDravelinDocHost* Get();
  static void Set(CDravelinDocHost* host);
};

// What a new case is built from: the mode ("NewCase", "NewEmptyDiagram" or a mode of the case
// wizard) and the entries, each a workbook or formset file path, optionally followed by "|" and
// one form-group name.
struct CNewCaseRequest {
  std::wstring mode;
  std::vector<std::wstring> entries;
  // Degrees a legacy diagram that replaces a scene is turned by.
  std::int16_t rotation = 0;
  // The case wizard's case: its frame opens a scene first and then broadcasts
  // "PREPARE_FIRSTUSE" itself, and an empty formset name leaves property 1 as it is.
  bool openedByFrame = false;
};

class CDravelinDoc : public fw::Object {
 public:
  // Document types (property 22, "DocType").
  static constexpr int kTypeUnknown = 0;
  static constexpr int kTypeFormset = 1;
  static constexpr int kTypeSceneWorkbook = 2;
  static constexpr int kTypeDiagramTemplate = 6;
  static constexpr int kTypeCase = 7;
  static constexpr int kTypeSvgTemplate = 8;

  // Flag word bits.
  static constexpr std::uint32_t kFlagScriptPrepared = 0x100000;
  static constexpr std::uint32_t kFlagScriptStale = 0x400000;

  CDravelinDoc();
  // Adopts the workbook (a workbook wrapped in a temporary document).
  explicit CDravelinDoc(std::unique_ptr<kWrkBk> workbook);
  ~CDravelinDoc() override;
  CDravelinDoc(const CDravelinDoc&) = delete;
  CDravelinDoc& operator=(const CDravelinDoc&) = delete;

  // ---- The document object ----
  // Empties the document (workbook, lists, attachments, properties, header, history, last
  // error); both storages stay held.
  void DeleteContents();
  [[nodiscard]] const std::wstring& GetPathName() const { return m_strPathName; }
  // Stores the path by the document's rules (read-only documents change only their title; an
  // ".xml" path changes nothing; cases take ".qtv" and SVG templates ".svg").
  void SetPathName(const std::wstring& path, bool addToRecentFiles = true);
  [[nodiscard]] const std::wstring& GetTitle() const { return m_strTitle; }
  void SetTitle(std::wstring title) { m_strTitle = std::move(title); }
  [[nodiscard]] bool IsModified() const { return m_bModified; }
  // Nothing for a read-only document or an unchanged value; else stores it and tells the host.
  void SetModifiedFlag(bool modified = true);
  // Set when a value of a form was changed in the form entry window.
  bool formChanged = false;
  // Set for documents that must not touch the user interface or make a pending file.
  [[nodiscard]] bool IsEmbedded() const { return m_bEmbedded; }
  void SetEmbedded(bool embedded) { m_bEmbedded = embedded; }
  // Loaded for a preview of the file (a shell preview or a thumbnail): nothing is to change it.
  [[nodiscard]] bool IsShellPreview() const { return m_bShellPreview; }
  void SetShellPreview(bool preview) { m_bShellPreview = preview; }
  [[nodiscard]] bool IsReadOnly() const { return m_bReadOnly; }
  // Stores the flag; setting it outside reader mode shows the read-only warning.
  void SetReadOnly(bool readOnly);
  // Reader mode, the template's view-only flag, a saving product this edition does not accept,
  // or a path inside a folder named "ViewOnly".
  [[nodiscard]] bool IsViewOnly() const;
  // The main workbook, made empty on first use; null only when it cannot be made.
  kWrkBk* GetWorkbook();
  [[nodiscard]] kWrkBk* Workbook() const { return m_pWorkbook.get(); }
  kAttachColl& Attachments() { return m_attachments; }
  [[nodiscard]] const CDravelinDocHdr* Header() const { return m_pHeader.get(); }
  // Lets the model mark documents modified; start-up runs it once.
  static void InstallModelHooks();
  // Documents open in the application's document template (0 without a host).
  static int Qry_OpenDocumentCount();
  // The type of a document: property 22 when set, else worked out from the workbook and path.
  int Qry_DocType(const std::wstring& path);
  // Whether the folder holds a diagram template's icon file ("icon*.kvi", any letter case).
  [[nodiscard]] static bool FolderHoldsIconFile(const std::wstring& folder);

  // ---- Properties ----
  // Id 0 does nothing; an empty text removes the id.
  void SetProperty(std::uint16_t id, std::wstring_view text);
  void SetPropertyInt(std::uint16_t id, int value);
  [[nodiscard]] std::wstring GetProperty(std::uint16_t id) const;
  // The leading decimal digits of the text; 0 when absent or not numeric.
  [[nodiscard]] int GetPropertyInt(std::uint16_t id) const;
  [[nodiscard]] const DocPropertyMap& Properties() const { return m_properties; }
  // Property 22, worked out from the path and stored when it is 0.
  int GetDocType();
  // A template's metadata, rewritten into one "template" element when it is the long form.
  void SetTemplateMetadata(std::wstring text);
  // The metadata of a template, else the text of the header read; archives store it as their
  // header's text.
  std::wstring Qry_TemplateMetadata();

  // ---- The "Contents" archive ----
  // Loads (0 for an invalid header, else its version) or stores (163) according to the archive.
  int SerializeContents(fw::Archive& archive);
  void SerializePropertyBlock(fw::Archive& archive);
  // A single-file archive of the product family; an ".xml" path stores the case XML.
  void Serialize(fw::Archive& archive, const std::wstring& archivePath);
  void LoadArchive(fw::Archive& archive, const std::wstring& archivePath);
  void StoreArchive(fw::Archive& archive, const std::wstring& archivePath);
  // Writes the document into a plain file through Serialize; the old file stays on failure.
  bool StoreToArchiveFile(const std::wstring& path);
  // The same for a path that may end in blanks, with the reason in the error text.
  bool StoreToLegacyFile(const std::wstring& path, std::wstring& error);

  // ---- Loading from files ----
  // A letter-pair text archive (".txt"), a compound file behind foreign bytes (".ole"), a case
  // compound file or a plain archive. False with the reason in the error text (emptied first;
  // unreadable headers give none).
  bool LoadFromFile(const std::wstring& path, std::wstring& error);
  // An archive read from the file's start; the error text is set only when the archive fails.
  bool LoadFromFile(ContentFile& file, std::wstring& error);
  // Serialize on the loading archive; false (logged) when it raises the archive exception.
  bool LoadFromArchive(fw::Archive& archive);
  // A whole case compound file held in the file: its contents, attachments and history.
  bool LoadFromCompoundBytes(ContentFile& file, std::wstring& error);
  // The workbook taken out; the document then has none.
  std::unique_ptr<kWrkBk> TakeWorkbook() { return std::move(m_pWorkbook); }
  // The workbook put in the place of the one the document has, which is deleted.
  void SetWorkbook(std::unique_ptr<kWrkBk> workbook) { m_pWorkbook = std::move(workbook); }

  // ---- Case file storage ----
  static bool LoadWorkbookFromContents(CDravelinDoc& doc, fw::Storage& storage,
                                       std::wstring& error);
  static bool StoreWorkbookToContents(CDravelinDoc& doc, fw::Storage& storage, std::wstring& error);
  // The case file opened for exclusive use when its header is readable; none otherwise.
  static std::unique_ptr<fw::Storage> GetStgRoot(const std::wstring& path);
  static bool StoreFormsetMaster(CDravelinDoc& doc, fw::Storage& storage, std::wstring& error);
  static bool CopyStg(fw::Storage& source, fw::Storage& destination, const std::wstring& name,
                      std::wstring& error);
  static bool HasStg(fw::Storage& storage, const std::wstring& name);
  static void EnumSubStorageNames(fw::Storage& storage, std::vector<std::wstring>& names);
  static std::unique_ptr<fw::Storage> OpenStorage(fw::Storage* parent, const std::wstring& name,
                                                  std::wstring& error, std::uint32_t mode);
  static std::unique_ptr<fw::Storage> CreateStg(fw::Storage* parent, const std::wstring& name,
                                                std::wstring& error);
  // The file path of a root storage, the element name of a sub-storage.
  static std::wstring StorageName(const fw::Storage& storage);
  fw::Storage* RootStorage() const { return m_pRootStg.get(); }
  fw::Storage* PendingStorage() const { return m_pPendingStg.get(); }
  std::unique_ptr<fw::Storage> ReleaseRootStorage() { return std::move(m_pRootStg); }
  std::unique_ptr<fw::Storage> ReleasePendingStorage() { return std::move(m_pPendingStg); }

  // ---- Attachments ----
  static bool AttachmentWorkbooksLoad(CDravelinDoc& doc, fw::Storage& root, bool loadImages,
                                      std::wstring& error);
  static bool AttachmentWorkbooksStore(CDravelinDoc& doc, fw::Storage& root, std::wstring& error);
  static bool CopyAttachments(CDravelinDoc& doc, fw::Storage& source, fw::Storage& destination,
                              bool copyDirectory, std::wstring& error);
  static bool WriteStringStream(fw::Storage& storage, std::wstring_view streamName,
                                const std::wstring& text, std::wstring& error);
  static bool ReadStringStream(fw::Storage& storage, std::wstring_view streamName,
                               std::wstring& text, std::wstring& error);
  static bool WriteStoredObject(CDravelinDoc& doc, fw::Storage& storage,
                                std::wstring_view streamName, const fw::Serializable& object,
                                std::wstring& error);
  // The one object stored in the storage's stream, such as an attachment's "WorkBk". 1 with
  // the object (the caller owns it and checks its class); 0 for a missing stream (error left
  // alone) or an object that does not read (error names the stream and the storage).
  static int ReadStoredObject(fw::Storage& storage, std::wstring_view streamName,
                              std::unique_ptr<fw::Serializable>& object, std::wstring& error);
  // Attaches the image file at the head of the attachments as a custom image (kind 12) with a
  // new GUID; its bytes go into a new sub-storage of the pending file when there is one. False
  // when the file does not read as a picture (shown with the stop icon under showErrors).
  [[nodiscard]] bool Attachments_AddCustomImage(const std::wstring& path, bool showErrors,
                                                std::wstring& guid);
  // Removes the attachment of the GUID: its storage in the pending file is destroyed, or the
  // GUID waits in the list of deletes for the next save. neighbour gets the GUID after it (else
  // before it). Always true; an unknown GUID changes nothing.
  bool Attachments_DeleteItem(const std::wstring& guid, std::wstring& neighbour);
  // The name of the element of the "Attachments" storage classed by the GUID.
  static bool FindAttachmentStorage(const fw::Guid& guid, fw::Storage& attachments,
                                    std::wstring& name);
  // Copies an attachment's stream, looked for in the case file and then in the pending file.
  bool Attachments_LoadStreamObject(const std::wstring& guid, std::wstring_view streamName,
                                    ContentFile& target, std::wstring& error);
  bool ReadAttachmentStreamText(const std::wstring& guid, std::wstring_view streamName,
                                std::wstring& text, std::wstring& error);
  // Attachments whose "WorkBk" did not read when the case was loaded, by storage name; they
  // are carried into saves unchanged.
  [[nodiscard]] const std::vector<std::wstring>& UnreadAttachments() const {
    return m_unreadAttachments;
  }
  std::vector<std::wstring>& PendingAttachmentDeletes() { return m_pendingAttachmentDeletes; }

  // ---- Pending file, move, replace, reopen ----
  // A fresh pending compound file with an empty "Attachments" storage, the previous one deleted.
  // Its name in the temporary folder carries this process's id:
  // "tmp!<lifetime>!<GUID>.<process id>.<main extension>m".
  bool PreparePendingFile(std::wstring& error);
  // Removes from the temporary folder the pending files whose process has ended (killed in the
  // middle of a save or of an open case) and what saves of pending files left beside them;
  // another running process's files stay. The number of pending files removed.
  static int RemoveAbandonedPendingFiles();
  static bool DocfileMove(const std::wstring& from, const std::wstring& to, std::wstring& error);
  static bool DocfileReplace(const std::wstring& pending, const std::wstring& target,
                             std::wstring& error);
  static bool PendingDocfileReopen(CDravelinDoc& doc, const std::wstring& pending,
                                   std::wstring& error);
  static bool SavedDocfileOpen(CDravelinDoc& doc, const std::wstring& path, std::wstring& error);

  // ---- Commit thread ----
  // Commits the case file's root storage on a worker thread and waits; 0 when committed.
  static fw::HResult CommitDocRootStg(CDravelinDoc& doc);
  static fw::HResult WaitForCommitDocThread(CDravelinDoc& doc);
  // The thread's body: commits the root storage, consolidating after elements were destroyed.
  static fw::HResult CommitDocThreadProc(CDravelinDoc* doc);

  // ---- Edit history ----
  // Appends a record stamped with the current UTC time.
  static void AddEditHistoryEntry(std::int32_t action, std::wstring first, std::wstring second,
                                  std::wstring third, EditHistory& history);
  // A save: the newest record, when it is a save, takes the current time; otherwise a save
  // record of this user and computer is added.
  static void RecordSaveInEditHistory(EditHistory& history);
  // The same on the document's own history.
  void RecordSaveInEditHistory() { RecordSaveInEditHistory(m_editHistory); }
  // Appends the records of the storage's stream. False with the error text when the stream is
  // damaged; the records read before the damage are appended.
  static bool LoadEditHistory(fw::Storage& storage, EditHistory& history, std::wstring& error);
  // Replaces the storage's stream with the history (an empty stream for an empty history).
  // False with the error text when the stream cannot be created or written.
  static bool StoreEditHistory(fw::Storage& storage, const EditHistory& history,
                               std::wstring& error);
  EditHistory& History() { return m_editHistory; }
  bool m_bEditHistoryDirty = false;

  // ---- The formset master check ----
  // Whether the installed formset is newer than the copy kept in the case (lasso views it
  // supports and the copy does not, or a newer version).
  bool DravelinUpgradeRequired();
  // Whether the installed version text is newer, component by component ("." separated).
  static bool Qry_FormsetVersionNewer(const std::wstring& installed, const std::wstring& embedded);

  // ---- A new identity ----
  // A new case GUID, the model's GUIDs replaced by the map, stored and committed at once; false
  // (with the error text) when that fails, and everything put back.
  using GuidMap = std::map<std::wstring, std::wstring>;
  bool GuidsReplace(GuidMap& map, std::wstring& error);

  // ---- GUIDs of a formset ----
  void AssignGuids();
  void EnsureFsGuid();
  void EnsureSceneGuids();
  void WriteFormsetGUIDText();

  // ---- The document template ----
  // The template that opened or made the document and deletes it on close; null for documents
  // made outside one (loaders, tests).
  [[nodiscard]] CDravelinDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  void SetDocTemplate(CDravelinDocTemplate* docTemplate) { m_pDocTemplate = docTemplate; }
  // Whether closing the document deletes it (through its template).
  bool m_bAutoDelete = true;

  // ---- A new case ----
  // The framework's new document: an empty case for the case wizard, else the default formset.
  bool OnNewDocument();
  // One default diagram, no attachments, a pending file when compound saving is on.
  bool NewEmptyCase();
  // A case from the installed formset whose file name (property 1) is the name.
  bool InitDravelinDocWithFormset(const std::wstring& name);
  // The request's workbook in the place of the document's, with its formset's settings; false
  // when no scene resulted or the pending file could not be made.
  bool InitFromRequest(const CNewCaseRequest& request);
  // The workbook assembled from the request's entries (the caller owns it), or none; the first
  // entry gives the formset file name and its printer settings text. The case wizard calls it.
  std::unique_ptr<kWrkBk> BuildWorkbookFromRequest(const CNewCaseRequest& request,
                                                   std::wstring& formsetFileName,
                                                   std::wstring& formsetPrintSettings);
  // Property 27 from the defaults, the user's settings for the formset and the formset's own.
  void ApplyFormsetPrintSettings(const std::wstring& formsetFileName,
                                 const std::wstring& formsetPrintSettings);
  // The case name of the format (the formset master's "FsCaseNameFormat" when empty), made fit
  // for a file name; true when the name is not empty.
  bool EvaluateNameFormula(const std::wstring& format, std::wstring& name,
                           std::wstring& referenceErrors, std::wstring& formulaError);

  // ---- Opening ----
  // Opens the file by its kind; failures are shown once, from here, and leave the document empty.
  bool OnOpenDocument(const std::wstring& path);
  bool OnOpenDocFileDocument(const std::wstring& path);
  bool OnOpenSvgDocument(const std::wstring& path);
  bool OnOpenLegacyDocument(const std::wstring& path);
  // Legacy diagram scenes turned into SVG diagrams, stamped with the template metadata when given.
  static void ConvertLegacyToSVGDrawings(kWrkBk& workbook, const std::wstring& templateMetadata);
  // The SVG text with its "/svg/metadata/template" element replaced by the markup; unchanged
  // when it has no such element, or the markup is empty or not one element.
  static std::wstring StampTemplateMetadata(const std::wstring& svg, const std::wstring& markup);
  // A legacy template's header text (its "/Template" XML) made the template metadata.
  void ParseTemplateMetadata(const std::wstring& text);
  // Whether the case file must be opened as an upgraded copy (its path), read-only, or as it is;
  // false when it cannot be used (the user was told).
  static bool Exec_AnalyzeDravelinUpgrade(const std::wstring& path, std::wstring& upgradedPath,
                                          bool& readOnly);
  // A loaded diagram workbook made a case.
  bool Exec_ConvertDiagramWorkbookToDravelin(std::wstring& error);

  // ---- Validation ----
  // Masks of CollectValidationItems: the essential items only (ValidationRule 64 or more), or
  // every item.
  static constexpr int kValidateEssential = 64;
  static constexpr int kValidateAll = 32;
  using ValidationItems = std::vector<std::unique_ptr<kValidationItem>>;
  // Appends one finding per form item whose value fails its validation, over the case's forms
  // in form order, for the mask; the caller owns what was appended. While a validation source
  // is set, the source answers in the place of the walk over the forms. False (nothing
  // appended) when the case cannot be validated: no finding is then no all-clear.
  [[nodiscard]] bool CollectValidationItems(int mask, ValidationItems& out);
  // Findings supplied from outside the document's own walk (a caller that validates by other
  // rules, tests): called with the mask and the list to append to. An empty function removes it.
  using ValidationSource = std::function<void(int mask, ValidationItems& out)>;
  void SetValidationSource(ValidationSource source) { m_validationSource = std::move(source); }

  // ---- Saving ----
  void OnFileSaveAs();
  // The framework's Save and Save As step; an empty path asks the user for a file name.
  bool DoSave(const std::wstring& path, bool replace);
  bool DoFileSave();
  // Every save of the document arrives here.
  bool OnSaveDocument(const std::wstring& path);
  // False (the user was told) when essential form values are missing.
  bool CheckEssentialValues();
  bool OnSaveDocToStorage(const std::wstring& path, std::wstring& error);
  bool OnSaveDocToStg_FirstSave(const std::wstring& path, std::wstring& error);
  bool OnSaveDocToStg_SameName(std::wstring& error);
  bool OnSaveDocToStg_NewName(const std::wstring& path, std::wstring& error);
  // A complete copy of the case at the path; the document is not changed.
  bool OnSaveDocForMailSend(const std::wstring& path);
  // The complete case into the pending file.
  bool PendingDocfileWrite(std::wstring& error);
  // Lets go of the pending storage and gives its file's path.
  bool PendingDocfileDetach(std::wstring& path, std::wstring& error);
  // Lets go of the pending storage and deletes its file.
  void PendingDocfileDiscard(std::wstring& error);
  void SavedDocfileRelease() { m_pRootStg.reset(); }
  // Whether both paths name one file: the same normalised path, or the same device and inode.
  static bool IsSameFile(const std::wstring& first, const std::wstring& second);
  // A file without any write permission, or one the process may not write.
  static bool IsReadOnlyFile(const std::wstring& path);

  // ---- Closing ----
  // Lets go of both files (deleting the pending one); the last document's close ends the program.
  void OnCloseDocument();

  // ---- State the roads share ----
  bool m_bStorageElementsDestroyed = false;
  std::wstring m_strLastError;
  std::uint32_t m_dwFlags = 0;
  std::uint32_t m_dwArchiveValue = 0;
  bool m_bMailSendInProgress = false;
  // Made from a mobile case XML: a check box reads the value "1" as its select value.
  bool m_bFromMobile = false;

 private:
  // The running commit: its thread, whether it ended, and its exit code
  // (document/DravelinDocCommitThread.h).
  struct CommitThread;

  void ComputeReadOnly();
  void NewHeader();
  bool WriteArchiveFile(const std::wstring& path, std::wstring& error);
  // The contents, attachments and history of a case's root storage.
  bool LoadCaseStorage(fw::Storage& root, std::wstring& error);

  std::unique_ptr<kWrkBk> m_pWorkbook;
  std::unique_ptr<CommitThread> m_pCommitThread;
  ValidationSource m_validationSource;
  kAttachColl m_attachments;
  std::unique_ptr<fw::Storage> m_pRootStg;
  std::unique_ptr<fw::Storage> m_pPendingStg;
  std::vector<std::wstring> m_pendingAttachmentDeletes;
  std::vector<std::wstring> m_unreadAttachments;
  DocPropertyMap m_properties;
  bool m_bReadOnly = false;
  EditHistory m_editHistory;
  std::unique_ptr<CDravelinDocHdr> m_pHeader;
  std::wstring m_strTemplateMetadata;

  std::wstring m_strPathName;
  std::wstring m_strTitle;
  bool m_bModified = false;
  bool m_bEmbedded = false;
  bool m_bShellPreview = false;
  CDravelinDocTemplate* m_pDocTemplate = nullptr;
};

// Runs the object's serialisation; false when the archive raised its exception.
bool SerializeGuarded(fw::Serializable& object, fw::Archive& archive);

// The program's video file extensions, with their dots.
const std::vector<std::wstring>& VideoFileExtensions();
bool IsVideoFileExtension(std::wstring_view extension);
