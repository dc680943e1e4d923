// The case document: one open case, formset, diagram workbook or template, with its workbook,
// attachments, properties, edit history and, when open, the case file (a transacted root) and
// the pending file the next save writes. A facade over the concern objects of the sub-folders
// named in the section titles (README.md), which share its DocState. Open and save roads answer
// false with the user's text in the last error; storage operations fill the caller's error text.
// Nothing here throws.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "document/DocState.h"
#include "document/DravelinDocHost.h"
#include "document/DravelinDocTypes.h"
#include "foundation/CaseDocument.h"
#include "fw/core/Guid.h"
#include "fw/core/Object.h"
#include "fw/core/StorageError.h"
#include "resources/CommandIds.h"

class ContentFile;
class kDrawing;
class kResult;
class kShape;
struct LRect;
struct kParentResources;
class kSearchData;
class CCustomExportSettings;  // formset localisation
namespace fw {
struct LogFont;
class XmlDocument;  // formset localisation
}  // namespace fw

class CDravelinDoc : public fw::Object,
                     public kCaseDocumentOf<CDravelinDoc>,
                     public CDravelinDocTypes,
                     private document::DocState {
 public:
  CDravelinDoc();
  explicit CDravelinDoc(std::unique_ptr<kWrkBk> workbook);  // adopts a workbook
  ~CDravelinDoc() override;
  CDravelinDoc(const CDravelinDoc&) = delete;
  CDravelinDoc& operator=(const CDravelinDoc&) = delete;
  // ---- The document object ----
  // Empties the document (workbook, lists, attachments, properties, header, history, error).
  void DeleteContents();
  [[nodiscard]] const std::wstring& GetPathName() const { return m_strPathName; }
  // Read-only documents change only their title; ".xml" changes nothing; cases take ".qtv".
  void SetPathName(const std::wstring& path, bool addToRecentFiles = true);
  [[nodiscard]] const std::wstring& GetTitle() const { return m_strTitle; }
  void SetTitle(std::wstring title) { m_strTitle = std::move(title); }
  [[nodiscard]] bool IsModified() const { return m_bModified; }
  // Nothing for a read-only document or an unchanged value; else stored and the host told.
  void SetModifiedFlag(bool modified = true);
  // Documents that must not touch the user interface or make a pending file.
  [[nodiscard]] bool IsEmbedded() const { return m_bEmbedded; }
  void SetEmbedded(bool embedded) { m_bEmbedded = embedded; }
  // Loaded for a preview (a shell preview or a thumbnail): nothing is to change it.
  [[nodiscard]] bool IsShellPreview() const { return m_bShellPreview; }
  void SetShellPreview(bool preview) { m_bShellPreview = preview; }
  [[nodiscard]] bool IsReadOnly() const { return m_bReadOnly; }
  // Stores the flag; setting it outside reader mode shows the read-only warning.
  void SetReadOnly(bool readOnly);
  // Reader mode, the template's view-only flag, a saving product not accepted, or "/ViewOnly/".
  [[nodiscard]] bool IsViewOnly() const;
  // The main workbook, made empty on first use; null only when it cannot be made.
  kWrkBk* GetWorkbook();
  [[nodiscard]] kWrkBk* Workbook() const { return m_pWorkbook.get(); }
  kAttachColl& Attachments() { return m_attachments; }
  // The navigator's scene of a mode (1 forms, 9 symbols, 10 attachments) with the label font;
  // the caller owns it. Null when it cannot be built.
  [[nodiscard]] std::unique_ptr<kDrawing> Qry_NavigationScene(int mode,
                                                              const fw::LogFont& labelFont);
  // ---- Navigation items (NavItems.cpp) ----
  // A plain label at left 6, top y, S high; null when nothing could be built.
  [[nodiscard]] static std::unique_ptr<kShape> NavLabelItem(const std::wstring& text,
                                                            std::int32_t y, std::int32_t s,
                                                            const fw::LogFont& font);
  // An attachment card: link marker, name, exhibit badge, the picture (taken over; may be
  // null) over a white background to x 100.
  [[nodiscard]] static std::unique_ptr<kShape> NavAttachmentItem(
      const std::wstring& name, const std::wstring& exhibitLabel, std::unique_ptr<kShape> picture,
      bool linked, std::int32_t y, std::int32_t s, const fw::LogFont& font);
  // A diagram's icon (taken over) with its name under it; null without the icon.
  [[nodiscard]] static std::unique_ptr<kShape> NavDiagramItem(const std::wstring& name,
                                                              std::unique_ptr<kShape> icon,
                                                              std::int32_t y, std::int32_t s,
                                                              const fw::LogFont& font);
  // The custom lists an older "Contents" (versions 155 to 157) carried; null for other cases.
  [[nodiscard]] const kCustomListColl* CustomLists() const { return m_pCustomLists.get(); }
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
  // The template's metadata, else the header's text; archives store it as their header's text.
  std::wstring Qry_TemplateMetadata();
  // ---- Formset localisation (DocLocalization.cpp, CustomExportSettings.h) ----
  // Named by the formset master's FsMasterFile up to its last "." and the digits of FsVersion:
  // "<base>_v<digits>_<locale>.xml" in the formsets folder, "<base>_v<digits>_custom_<locale>.xml"
  // in the data folder. Empty without a master, or when the name is not a plain file name.
  [[nodiscard]] std::wstring Qry_LocalizationFileName();
  [[nodiscard]] std::wstring Qry_CustomStringsFileName();
  // Fills the writer with the formset's localisation XML: its texts, then its scenes' entries.
  static void WriteFormsetLocalizationXml(CDravelinDoc& formset, fw::XmlDocument& writer);
  // Fills the target with the custom string list of the source's "LocText" texts.
  void WriteCustomStringList(fw::XmlDocument& source, fw::XmlDocument& target);
  // Mode bits: 1 the localisation file, 2 the custom strings file, 8 the texts in any case.
  static constexpr int kLocalizeFile = 1;
  static constexpr int kLocalizeCustomStrings = 2;
  static constexpr int kLocalizeEnsureTexts = 8;
  // Decides which localisation files apply to the document and applies them; silent.
  void LoadFormsetLocalization(int mode);
  // Applies a localisation XML (and a custom-text XML, when the path is not empty) to the
  // document and its attachments, then recalculates; a file that does not load changes nothing.
  void ApplyLocalizationXml(const std::wstring& localizationPath, const std::wstring& customPath);
  void ApplyFormsetLocalization(const std::wstring& localizationPath) {
    ApplyLocalizationXml(localizationPath, std::wstring());
  }
  // Appends the formset's custom export definitions (its "FsCustSettings") to the list, in
  // order; the two built-in ones when the text gives none.
  void LoadCustomExportSettings(std::vector<std::shared_ptr<CCustomExportSettings>>& list);
  // ---- The formset's forms at work (DocFormsetWork.cpp, DocSearch.cpp) ----
  // Inserts copies of the formset's forms named by the comma-separated list (trimmed; the list
  // ends at the first empty name) after the drawing with the id, through the first view's frame,
  // all in one form group: a new one when the first form that loads is a group head, else the
  // group of that drawing. A name the formset lacks shows message 6796 and is skipped. Nothing
  // for an empty list, an unknown id or a document without a view frame.
  void DravelinAddForms(const std::wstring& names, std::int32_t afterId);
  // A copy of the formset form filled from the XML body, with the master form's bounding
  // rectangle; null (logged) when the form or the master is missing or the body is no XML, and
  // the rectangle is then left alone.
  [[nodiscard]] std::unique_ptr<kDrawing> ComposeSupplementalPrintPage(const std::wstring& formName,
                                                                       const std::wstring& xml,
                                                                       LRect& rect);
  // The host that reaches the frame of the document's first view; null without one.
  [[nodiscard]] CDravelinDocHost* GetFirstViewFrame();
  // The master's FsMasterFile without extension, lower case; empty without a master or when the
  // name is not a plain file name (a case carries it).
  [[nodiscard]] std::wstring Qry_FormsetBaseName();
  // The formsets folder, the base name and "Script"; empty without a base name.
  [[nodiscard]] std::wstring Qry_ScriptFolder();
  // A case looks at its formset's script folder once (and gets a DocDravelinId); true when it
  // has a script manager afterwards.
  bool EnsureScriptReady();
  // "WorkbookTo" + the master's FsMasterFile up to its last "." + ".xsl"; empty without a master
  // or a plain file name.
  [[nodiscard]] std::wstring Qry_WorkbookXslName();
  // The scenes scripts address: kind "entry" the form scenes, "meta" the attachments' metadata
  // forms, empty both (letter case ignored); any other kind none.
  void Qry_ScriptScenes(const std::wstring& kind,
                        std::vector<std::shared_ptr<kParentResources>>& out);
  // Loads the case file into this fresh document and searches its forms and attachments; 1 when
  // the file was loaded and searched, else 0 with the reason (when there is one) in error.
  int Exec_SearchDravelin(const kSearchData& search, std::wstring prefix, std::wstring& error);
  // ---- The "Contents" archive (contents/DocContents.h) ----
  int SerializeContents(fw::Archive& archive);
  void SerializePropertyBlock(fw::Archive& archive);
  void Serialize(fw::Archive& archive, const std::wstring& archivePath);
  void LoadArchive(fw::Archive& archive, const std::wstring& archivePath);
  void StoreArchive(fw::Archive& archive, const std::wstring& archivePath);
  bool StoreToArchiveFile(const std::wstring& path);
  bool StoreToLegacyFile(const std::wstring& path, std::wstring& error);
  // ---- Loading from files (legacy/DocLegacy.h) ----
  bool LoadFromFile(const std::wstring& path, std::wstring& error);
  bool LoadFromFile(ContentFile& file, std::wstring& error);
  bool LoadFromArchive(fw::Archive& archive);
  bool LoadFromCompoundBytes(ContentFile& file, std::wstring& error);
  // The workbook taken out (the document then has none), or put in the place of its own.
  std::unique_ptr<kWrkBk> TakeWorkbook() { return std::move(m_pWorkbook); }
  void SetWorkbook(std::unique_ptr<kWrkBk> workbook) { m_pWorkbook = std::move(workbook); }
  // ---- Case file storage, edit history, commit (save/DocStorage.h) ----
  static bool LoadWorkbookFromContents(CDravelinDoc& doc, fw::Storage& storage,
                                       std::wstring& error);
  static bool StoreWorkbookToContents(CDravelinDoc& doc, fw::Storage& storage, std::wstring& error);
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
  static std::wstring StorageName(const fw::Storage& storage);
  static int ReadStoredObject(fw::Storage& storage, std::wstring_view streamName,
                              std::unique_ptr<fw::Serializable>& object, std::wstring& error);
  fw::Storage* RootStorage() const { return m_pRootStg.get(); }
  fw::Storage* PendingStorage() const { return m_pPendingStg.get(); }
  std::unique_ptr<fw::Storage> ReleaseRootStorage() { return std::move(m_pRootStg); }
  std::unique_ptr<fw::Storage> ReleasePendingStorage() { return std::move(m_pPendingStg); }
  static void AddEditHistoryEntry(std::int32_t action, std::wstring first, std::wstring second,
                                  std::wstring third, EditHistory& history);
  static void RecordSaveInEditHistory(EditHistory& history);
  void RecordSaveInEditHistory() { RecordSaveInEditHistory(m_editHistory); }
  static bool LoadEditHistory(fw::Storage& storage, EditHistory& history, std::wstring& error);
  static bool StoreEditHistory(fw::Storage& storage, const EditHistory& history,
                               std::wstring& error);
  EditHistory& History() { return m_editHistory; }
  static fw::HResult CommitDocRootStg(CDravelinDoc& doc);
  static fw::HResult WaitForCommitDocThread(CDravelinDoc& doc);
  static fw::HResult CommitDocThreadProc(CDravelinDoc* doc);
  // ---- Attachments (attach/DocAttachments.h) ----
  static bool AttachmentWorkbooksLoad(CDravelinDoc& doc, fw::Storage& root, bool loadImages,
                                      std::wstring& error);
  static bool AttachmentWorkbooksStore(CDravelinDoc& doc, fw::Storage& root, std::wstring& error);
  // Diagram images (export/DocDiagramImages.cpp): every diagram of the workbook and each of its
  // views but the primary one as a PNG or JPEG file in the folder (from "DefaultFolder" when
  // empty), named from the path's title and the diagrams' captions and views' names. Problems
  // go to the log only.
  static void ExportDiagramsToImages(const std::wstring& path, kWrkBk* workbook,
                                     std::wstring& folder);
  static bool CopyAttachments(CDravelinDoc& doc, fw::Storage& source, fw::Storage& destination,
                              bool copyDirectory, std::wstring& error);
  static bool WriteStringStream(fw::Storage& storage, std::wstring_view streamName,
                                const std::wstring& text, std::wstring& error);
  static bool ReadStringStream(fw::Storage& storage, std::wstring_view streamName,
                               std::wstring& text, std::wstring& error);
  static bool WriteStoredObject(CDravelinDoc& doc, fw::Storage& storage,
                                std::wstring_view streamName, const fw::Serializable& object,
                                std::wstring& error);
  bool Attachments_AddItems(const FileBrowseItems& items, bool showErrors, bool convert,
                            bool append, int position, bool customList);
  bool Attachments_AddSingleItem(const std::wstring& path, std::wstring& guid, int position,
                                 bool customList);
  [[nodiscard]] bool Attachments_AddCustomImage(const std::wstring& path, bool showErrors,
                                                std::wstring& guid);
  bool Attachments_SetLogo(const std::wstring& path);
  bool Attachments_DeleteItem(const std::wstring& guid, std::wstring& neighbour);
  bool Attachments_AddCustomList(const kCustomList& list, std::wstring& guid,
                                 const std::wstring& fileName = {});
  bool Attachments_ImportCustomListXml(const std::wstring& path, const std::wstring& currentGuid,
                                       std::wstring& nextGuid);
  static bool FindAttachmentStorage(const fw::Guid& guid, fw::Storage& attachments,
                                    std::wstring& name);
  bool Attachments_LoadStreamObject(const std::wstring& guid, std::wstring_view streamName,
                                    ContentFile& target, std::wstring& error);
  bool ReadAttachmentStreamText(const std::wstring& guid, std::wstring_view streamName,
                                std::wstring& text, std::wstring& error);
  // Attachments whose "WorkBk" did not read, by storage name; saves carry them unchanged.
  [[nodiscard]] const std::vector<std::wstring>& UnreadAttachments() const;
  std::vector<std::wstring>& PendingAttachmentDeletes() { return m_pendingAttachmentDeletes; }
  // ---- Pending file, move, replace, reopen (save/DocSave.h) ----
  bool PreparePendingFile(std::wstring& error);
  static int RemoveAbandonedPendingFiles();
  static bool DocfileMove(const std::wstring& from, const std::wstring& to, std::wstring& error);
  static bool DocfileReplace(const std::wstring& pending, const std::wstring& target,
                             std::wstring& error);
  static bool PendingDocfileReopen(CDravelinDoc& doc, const std::wstring& pending,
                                   std::wstring& error);
  static bool SavedDocfileOpen(CDravelinDoc& doc, const std::wstring& path, std::wstring& error);
  // ---- The formset master check (legacy/DocLegacy.h) ----
  bool DravelinUpgradeRequired();
  static bool Qry_FormsetVersionNewer(const std::wstring& installed, const std::wstring& embedded);
  // ---- GUIDs and a new identity (guids/DocGuids.h) ----
  bool GuidsReplace(GuidMap& map, std::wstring& error);
  void AssignGuids();
  void EnsureFsGuid();
  void EnsureSceneGuids();
  void WriteFormsetGUIDText();
  // ---- The document template ----
  // The template that opened or made the document and deletes it on close, else null.
  [[nodiscard]] CDravelinDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  void SetDocTemplate(CDravelinDocTemplate* docTemplate) { m_pDocTemplate = docTemplate; }
  // ---- A new case (newcase/DocNewCase.h) ----
  bool OnNewDocument();
  bool NewEmptyCase();
  bool InitDravelinDocWithFormset(const std::wstring& name);
  bool InitFromRequest(const CNewCaseRequest& request);
  std::unique_ptr<kWrkBk> BuildWorkbookFromRequest(const CNewCaseRequest& request,
                                                   std::wstring& formsetFileName,
                                                   std::wstring& formsetPrintSettings);
  void ApplyFormsetPrintSettings(const std::wstring& formsetFileName,
                                 const std::wstring& formsetPrintSettings);
  bool EvaluateNameFormula(const std::wstring& format, std::wstring& name,
                           std::wstring& referenceErrors, std::wstring& formulaError);
  // ---- Opening and closing (open/DocOpen.h; the legacy scenes in legacy/DocLegacy.h) ----
  bool OnOpenDocument(const std::wstring& path);
  bool OnOpenDocFileDocument(const std::wstring& path);
  bool OnOpenSvgDocument(const std::wstring& path);
  bool OnOpenLegacyDocument(const std::wstring& path);
  static void ConvertLegacyToSVGDrawings(kWrkBk& workbook, const std::wstring& templateMetadata);
  static std::wstring StampTemplateMetadata(const std::wstring& svg, const std::wstring& markup);
  void ParseTemplateMetadata(const std::wstring& text);
  static bool Exec_AnalyzeDravelinUpgrade(const std::wstring& path, std::wstring& upgradedPath,
                                          bool& readOnly);
  bool Exec_ConvertDiagramWorkbookToDravelin(std::wstring& error);
  void OnCloseDocument();
  // ---- Validation (validation/DocValidation.h) ----
  [[nodiscard]] bool CollectValidationItems(int mask, ValidationItems& out);
  // Findings from outside the document's own walk (DravelinDocTypes.h); empty removes it.
  void SetValidationSource(ValidationSource source) { m_validationSource = std::move(source); }
  // ---- XmlContent export and latent data (xml/DocXmlContent.h, xml/DocLatentData.h) ----
  // The export as text; code 0 with message 8502 and the item errors when it failed.
  [[nodiscard]] kResult StoreToXml(std::wstring& text, const std::wstring& options);
  // The export as text, the item errors in the caller's map; true when the text is not empty.
  bool StoreToXml(std::wstring& text, const std::wstring& options,
                  std::map<std::wstring, std::wstring>& errors);
  // The Metadata element as a document text; gives the case a GUID when it has none.
  [[nodiscard]] std::wstring BuildMetadataXml();
  [[nodiscard]] std::wstring BuildLatentDataXml();
  void UpdateLatentData();
  // ---- Implicit case XML (xml/DocImplicitXml.h) ----
  // The whole case as implicit XML at the path; false (logged) when no complete file was written.
  [[nodiscard]] bool DravelinStoreToImplicitXml(const std::wstring& path,
                                                const std::wstring& schemaLocation, bool external);
  // A new case file at the target from the XML file and the formset file; 1 when written. The
  // error text holds the failure or the attachment import's report; unused is not touched.
  static int DravelinLoadFromImplicitXml(const std::wstring& xmlPath, const std::wstring& target,
                                         const std::wstring& formsetPath, std::wstring& error,
                                         std::wstring& unused, bool fromMobile);
  // Command 40107: the case as implicit XML at a path the user picks.
  void OnFileDravelinImplicitXmlSave();
  // The case document's own commands, which the frame routes to the active case document after
  // its own (no windows here: what a command shows goes through the host).
  struct DocCommand {
    unsigned id;
    void (CDravelinDoc::*handler)();
  };
  static constexpr unsigned kCmdImplicitXmlSave = ids::commands::kImplicitXmlSave;
  [[nodiscard]] static const std::vector<DocCommand>& CommandTable();
  // ---- Slide decks (export/DocSlideDeck.cpp, export/DocSlideDeckJob.cpp) ----
  // Asks for the presentation's path, writes the job file and starts the slide-deck generator
  // with it; shows its own messages.
  void ExportToPowerPoint();
  // Writes the slide-deck job file into a new temporary file; outputPath goes in as the
  // presentation's path (empty for a job without one). True with the job file's path and the
  // logo picture's (empty without a logo); the temporary files made are added to madeFiles
  // when given. False with the error text (when known), every temporary file it made removed.
  bool ExportToLegacyIni(std::wstring& jobPath, std::wstring& logoPath, std::wstring& error,
                         const std::wstring& outputPath,
                         std::vector<std::wstring>* madeFiles = nullptr);
  // ---- Saving (save/DocSave.h) ----
  void OnFileSaveAs();
  bool DoSave(const std::wstring& path, bool replace);
  bool DoFileSave();
  bool OnSaveDocument(const std::wstring& path);
  // The case as XmlContent into the ".xml" path; the modified flag stays as it was.
  bool OnSaveAsXML(const std::wstring& path);
  // An SVG template's first diagram, with its metadata, into the path.
  bool OnSaveSvgTemplate(const std::wstring& path);
  bool CheckEssentialValues();
  bool OnSaveDocToStorage(const std::wstring& path, std::wstring& error);
  bool OnSaveDocToStg_FirstSave(const std::wstring& path, std::wstring& error);
  bool OnSaveDocToStg_SameName(std::wstring& error);
  bool OnSaveDocToStg_NewName(const std::wstring& path, std::wstring& error);
  bool OnSaveDocForMailSend(const std::wstring& path);
  bool PendingDocfileWrite(std::wstring& error);
  bool PendingDocfileDetach(std::wstring& path, std::wstring& error);
  void PendingDocfileDiscard(std::wstring& error);
  void SavedDocfileRelease() { m_pRootStg.reset(); }
  static bool IsSameFile(const std::wstring& first, const std::wstring& second);
  static bool IsReadOnlyFile(const std::wstring& path);
  // ---- State the roads share (document/DocState.h) ----
  using DocState::formChanged, DocState::m_bAutoDelete, DocState::m_bEditHistoryDirty,
      DocState::m_bFromMobile, DocState::m_bMailSendInProgress,
      DocState::m_bStorageElementsDestroyed, DocState::m_dwArchiveValue, DocState::m_dwFlags,
      DocState::m_strLastError;

 private:
  // Concerns whose roads reach the private state of a document they are handed.
  friend class document::DocAttachments;
  friend class document::DocContents;
  friend class document::DocOpen;
  friend class document::DocSave;
  friend class document::DocStorage;
  void ComputeReadOnly();
  void NewHeader();
  bool WriteArchiveFile(const std::wstring& path, std::wstring& error);
  bool LoadCaseStorage(fw::Storage& root, std::wstring& error);
};
