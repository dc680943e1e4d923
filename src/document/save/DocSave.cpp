// Saving a document as the framework sees it: Save As, the save steps and the one place every
// save arrives, which keeps the case's identity, tells the workbook and views about a new file
// name, and picks the road: the case file through the pending file, or the single-file archive
// for documents that are not cases.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "document/save/DocSave.h"
#include "document/DocProperties.h"
#include "document/DravelinDocTemplate.h"
#include "document/TemplateCatalogueHooks.h"
#include "document/ValidationItem.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "foundation/TextRoutines.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "settings/EditTableServices.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "settings/MarqueeBar.h"
#include "settings/SettingKeysExport.h"

namespace {

// The two kMsg values go out as messages, one to this document's views and one to all document
// frames, while the hint goes through UpdateAllViews.
constexpr unsigned kMsgFlushViewEdits = 1836;
constexpr unsigned kMsgRefreshTemplateManagers = 1895;
constexpr int kHintFileNameChanged = 1834;
constexpr std::uint16_t kFsCaseNameFormat = 8;

// Without a host the text is dropped, so a save running with no user interface still fails by its
// return value alone.
void ShowError(const std::wstring& text) {
  if (CDravelinDocHost* host = CDravelinDocHost::Get())
    host->DisplayMessage(text, fw::kMbIconError);
}

void Pulse() {
  if (kGlobals* globals = kGlobals::Current()) globals->PulseProgress();
}

}  // namespace

// The empty path makes DoSave ask for a file name even when the document already has one.
void document::DocSave::OnFileSaveAs() {
  KLOG(Log::kInf, "CDravelinDoc::OnFileSaveAs", "Saving document as");
  if (state_.m_bReadOnly) return;
  static_cast<void>(DoSave(L"", true));
}

// Stores the open diagrams, checks a case's essential values, settles the file name and then hands
// over to OnSaveDocument. A read-only document answers true although nothing is written, so
// callers must not take true as proof of a new file.
bool document::DocSave::DoSave(const std::wstring& path, bool replace) {
  if (state_.m_bReadOnly) return true;
  CDravelinDocHost* host = CDravelinDocHost::Get();
  // What the editors show is what gets saved; a diagram that could not be stored refuses the
  // save, so the file stays as it was.
  std::wstring unstored;
  if (host != nullptr && host->HasFirstViewFrame(doc_) && !host->StoreAllDiagrams(doc_, unstored)) {
    KLOG(Log::kErr, "CDravelinDoc::DoSave", "Save refused: a diagram could not be stored");
    ShowError(fw::StringTable::LoadFormat(ids::strings::kDiagramNotStored, {unstored}));
    return false;
  }

  // The framework's step: a file name from the user when none is given.
  const auto frameworkSave = [this, host](const std::wstring& target, bool replacePath) {
    // The title is the proposal, and the prompt overwrites it with the user's choice. A cancelled
    // prompt, an empty choice or no host to ask through ends the save before anything is written.
    std::wstring chosen = target;
    if (chosen.empty()) {
      chosen = state_.m_strTitle;
      if (host == nullptr || !host->PromptSaveFileName(doc_, chosen) || chosen.empty()) {
        return false;
      }
    }
    // The path is set only after the write, because OnSaveDocument compares the target with the
    // current path to tell a new name from the same one. Setting it earlier would make every Save
    // As look like a save in place.
    if (!OnSaveDocument(chosen)) return false;
    if (replacePath) doc_.SetPathName(chosen);
    // A case saved as XML stays as modified as it was.
    if (!fw::EqualsNoCase(FileUtil::GetExtension(chosen, true), L"xml"))
      doc_.SetModifiedFlag(false);
    return true;
  };

  if (doc_.GetDocType() != CDravelinDoc::kTypeCase) return frameworkSave(path, replace);
  if (!CheckEssentialValues()) return false;
  // A case that already has a path never gets a name from the formula; a Save As then proposes its
  // present title.
  if (!path.empty() || !state_.m_strPathName.empty()) return frameworkSave(path, replace);

  // A case never saved: the formset's case name format proposes the file name.
  kGlobals* globals = kGlobals::Current();
  const std::wstring format = globals != nullptr
                                  ? globals->Formsets().Qry_FormsetString(doc_, kFsCaseNameFormat)
                                  : std::wstring();
  if (format.empty()) return frameworkSave(path, replace);
  // Only a title that begins with the default document name, ignoring case, may be replaced by the
  // formula. With a default of "Case", the title "case2" qualifies, while "Miller" or the shorter
  // "Cas" is kept.
  const std::wstring defaultName =
      CDravelinDocTemplate::GetDocString(CDravelinDocTemplate::kDocName);
  // A title of the user's own is kept.
  if (defaultName.empty() || state_.m_strTitle.size() < defaultName.size() ||
      !fw::EqualsNoCase(std::wstring_view(state_.m_strTitle).substr(0, defaultName.size()),
                        defaultName)) {
    return frameworkSave(path, replace);
  }
  std::wstring name;
  std::wstring referenceErrors;
  std::wstring formulaError;
  // The evaluated name passes through the title because the prompt takes its proposal from there.
  // When the user cancels or the write fails, the former title comes back, so the next attempt
  // passes the prefix test above again.
  if (doc_.EvaluateNameFormula(L"", name, referenceErrors, formulaError)) {
    const std::wstring kept = state_.m_strTitle;
    state_.m_strTitle = name;
    const bool saved = frameworkSave(L"", replace);
    if (!saved) state_.m_strTitle = kept;
    return saved;
  }
  // A formula that fails without reference errors does not block the save, and the title stays the
  // proposal. Reference errors do refuse it, since they list values the user still has to fill in.
  if (referenceErrors.empty()) return frameworkSave(path, replace);
  ShowError(fw::StringTable::Load(ids::strings::kEssentialValuesMissing) + L"\n" + referenceErrors);
  return false;
}

bool document::DocSave::DoFileSave() {
  if (state_.m_bReadOnly) return true;
  // Needs an open case file to store into, so a case never saved skips this step, as does one
  // whose history is empty or unchanged.
  if (state_.m_pRootStg && !state_.m_editHistory.empty() && state_.m_bEditHistoryDirty) {
    doc_.RecordSaveInEditHistory();
    // Part of the case file only with the commit of the in-place save.
    std::wstring error;
    static_cast<void>(
        CDravelinDoc::StoreEditHistory(*state_.m_pRootStg, state_.m_editHistory, error));
    state_.m_bEditHistoryDirty = false;
  }
  // The framework asks for a name when the file is gone or read-only.
  const bool ask = state_.m_strPathName.empty() || !FileUtil::FileExists(state_.m_strPathName) ||
                   IsReadOnlyFile(state_.m_strPathName);
  // When the file is gone or read-only the stored path itself stays set, so DoSave prompts with
  // the title and skips the name formula.
  return DoSave(ask ? std::wstring() : state_.m_strPathName, true);
}

// Lets the save go on when there is nothing to check: another document type, no collected items,
// or a collection that could not be made. Otherwise one message lists the items, each on its own
// line.
bool document::DocSave::CheckEssentialValues() {
  if (doc_.GetDocType() != CDravelinDoc::kTypeCase) return true;
  CDravelinDoc::ValidationItems items;
  if (!doc_.CollectValidationItems(CDravelinDoc::kValidateEssential, items)) {
    // A case without a workbook has no values to check.
    KLOG(Log::kWrn, "CDravelinDoc::CheckEssentialValues", "No essential values check was made");
    return true;
  }
  if (items.empty()) return true;
  std::wstring text = fw::StringTable::Load(ids::strings::kEssentialValuesMissing);
  for (const auto& item : items) text += L"\n" + item->message;
  ShowError(text);
  return false;
}

bool document::DocSave::SaveSvgTemplateInTemplateFolder(const std::wstring& path) {
  // An extension of ".SVG" in any case is kept, and any other is replaced, so "plan.txt" is
  // checked and written as "plan.svg".
  const std::wstring templatePath = fw::EqualsNoCase(FileUtil::GetExtension(path), L".svg")
                                        ? path
                                        : FileUtil::ReplaceExtension(path, L".svg");
  const TemplateCatalogueHooks& catalogue = TemplateCatalogueHooks::Get();
  std::map<std::wstring, std::wstring> folders;
  if (catalogue.templateFolders) {
    for (const auto& [folder, group] : catalogue.templateFolders()) {
      folders.emplace(fw::FileNameToWide(folder), fw::Utf8ToWide(group));
    }
  }
  if (!FileUtil::IsFolderInFolderMap(FileUtil::GetParentPath(templatePath), folders)) {
    ShowError(fw::StringTable::Load(ids::strings::kTemplateNotInTemplateFolder) + L"\n\n" +
              fw::StringTable::Load(ids::strings::kCustomTemplateFoldersHint));
    return false;
  }
  const bool result = OnSaveSvgTemplate(templatePath);
  if (!result) return false;
  // The catalogue reads a file that must already be on disk, hence the order. A hook that is not
  // set counts as a refusal, and the template managers are told to refresh only after the
  // catalogue accepted the file.
  if (catalogue.storeTemplateFile && catalogue.storeTemplateFile(templatePath)) {
    if (CDravelinDocHost* host = CDravelinDocHost::Get()) {
      host->BroadcastToDocumentFrames(kMsgRefreshTemplateManagers);
    }
  } else {
    kResult refused(0, "DravelinDoc", "CDravelinDoc::OnSaveDocument", __LINE__);
    refused.AddMessage(ids::strings::kTemplateNotSaved, true);
    ShowError(refused.GetMessageText());
  }
  doc_.SetModifiedFlag(false);
  return result;
}

bool document::DocSave::OnSaveSvgTemplate(const std::wstring& path) {
  KLOG(Log::kInf, "CDravelinDoc::OnSaveSvgTemplate",
       L"Svg template filepath: " << fw::ShownPath(path));
  kWrkBk* workbook = doc_.Workbook();
  kDrawing* diagram = workbook != nullptr ? workbook->Qry_DiagramSceneAt(0) : nullptr;
  if (diagram == nullptr) return false;
  fw::XmlDocument svg;
  // Parsing comes before any change, so SVG that does not parse leaves both the diagram and the
  // file alone.
  if (!svg.SetDoc(diagram->Qry_SvgText())) return false;
  const std::wstring* stored = state_.m_properties.Find(docprop::kDocTemplateMetadata);
  const std::wstring metadata = stored != nullptr ? *stored : std::wstring();
  // RemoveElem stands last in the condition so that the old element goes only when there is
  // metadata to take its place. Empty metadata keeps the element as it is, and an SVG without one
  // gains none.
  if (svg.FindElem(L"/svg/metadata/template") && !metadata.empty() && svg.RemoveElem()) {
    static_cast<void>(svg.AddSubDoc(metadata));
  }
  kParentResources none;
  diagram->SetSvgText(none, svg.GetDoc());
  const bool modified = state_.m_bModified;
  const bool written = svg.Save(path);
  // The result of a failed write is itself XML; its file_error element carries the text for the
  // user. Without that element nothing is shown and only the false result tells of the failure.
  if (!written) {
    fw::XmlDocument result;
    if (result.SetDoc(svg.GetResult()) && result.FindElem(L"//file_error")) {
      ShowError(result.GetAttrib(L"msg"));
    }
  }
  doc_.SetModifiedFlag(modified);
  return written;
}

bool document::DocSave::OnSaveAsXML(const std::wstring& path) {
  KLOG(Log::kInf, "CDravelinDoc::OnSaveAsXML", L"Document Xml filepath: " << fw::ShownPath(path));
  kGlobals* globals = kGlobals::Current();
  const auto formsetString = [&](std::uint16_t id) {
    return globals != nullptr ? globals->Formsets().Qry_FormsetString(doc_, id) : std::wstring();
  };
  // Without globals every formset string is empty, so the export is refused here too.
  if (formsetString(docprop::kFsXmlRoot).empty()) {
    state_.m_strLastError = fw::StringTable::LoadFormat(ids::strings::kFormsetNoXmlRoot,
                                                        {formsetString(docprop::kFsDescription)});
    ShowError(state_.m_strLastError);
    return false;
  }
  const bool modified = state_.m_bModified;
  // Cleared first so that a text found here after a failure can only come from this export; it
  // then takes precedence over the file's error.
  state_.m_strLastError.clear();
  std::wstring error;
  const bool written = doc_.WriteArchiveFile(path, error);
  if (!written) {
    // The export's own message when it failed, else the file's.
    if (state_.m_strLastError.empty()) state_.m_strLastError = error;
    ShowError(state_.m_strLastError);
  }
  doc_.SetModifiedFlag(modified);
  return written;
}

// The order matters: views flush their edits before any data is read, templates and XML exports
// leave before the identity is touched, and the identity is settled before the file is written.
// Failures after that point put the former identity back at the end.
bool document::DocSave::OnSaveDocument(const std::wstring& path) {
  if (state_.m_bReadOnly) return true;
  const ScopedMarqueeBar marquee(ids::strings::kSavingDravelin);
  state_.m_strLastError.clear();
  const std::wstring previousId = doc_.GetProperty(docprop::kDocDravelinId);
  CDravelinDocHost* host = CDravelinDocHost::Get();
  if (host != nullptr) {
    Pulse();
    host->SendToViews(doc_, kMsgFlushViewEdits);
  }
  // This form of the extension has no leading dot, which the comparisons with "xml" and the
  // formset extension below rely on.
  const std::wstring extension = FileUtil::GetExtension(path, true);
  const int type = doc_.GetDocType();

  if (type == CDravelinDoc::kTypeSvgTemplate) return SaveSvgTemplateInTemplateFolder(path);
  Pulse();

  if (fw::EqualsNoCase(extension, L"xml")) return OnSaveAsXML(path);

  // Only a document without an identity gets one here; a case saved under a new name keeps the one
  // it has.
  if (previousId.empty()) doc_.SetProperty(docprop::kDocDravelinId, CreateGuidString());
  if (type == CDravelinDoc::kTypeCase) doc_.UpdateLatentData();

  // A case is always saved through its storages, which keep its attachments.
  const bool throughStorage = state_.m_pPendingStg != nullptr || type == CDravelinDoc::kTypeCase;
  // A mail copy returns before the new-name steps, so no name change is announced and the modified
  // flag is not cleared here.
  if (state_.m_bMailSendInProgress) {
    if (throughStorage) return OnSaveDocForMailSend(path);
    std::wstring error;
    return doc_.StoreToLegacyFile(path, error);
  }

  // Another spelling of the path or a link to the same file is not a new name, as IsSameFile also
  // compares device and inode.
  const bool newName = state_.m_strPathName.empty() || !IsSameFile(path, state_.m_strPathName);
  // A copy of a non-storage document under another name becomes a document of its own with a new
  // identity. A first save is left out, since its identity was settled above.
  if (!state_.m_strPathName.empty() && newName && !throughStorage) {
    doc_.SetProperty(docprop::kDocDravelinId, CreateGuidString());
  }
  if (newName && type == CDravelinDoc::kTypeCase) {
    if (kWrkBk* workbook = doc_.Workbook()) {
      kBroadcastResources resources(nullptr, nullptr);
      // Announced before the write, so that whatever the workbook changes in answer still reaches
      // the file. The target is passed along because the document's own path is still the old one.
      workbook->Ntfy_broadcast(L"DOCNAME_CHANGE", path, resources);
    }
    if (host != nullptr) host->UpdateAllViews(doc_, kHintFileNameChanged);
  }

  bool result = false;
  if (throughStorage) {
    result = OnSaveDocToStorage(path, state_.m_strLastError);
    if (result) {
      doc_.SetModifiedFlag(false);
    } else if (!state_.m_strLastError.empty()) {
      ShowError(state_.m_strLastError);
    }
  } else {
    result = doc_.StoreToLegacyFile(path, state_.m_strLastError);
    if (result) {
      doc_.SetModifiedFlag(false);
    } else if (!state_.m_strLastError.empty()) {
      ShowError(state_.m_strLastError);
    }
  }

  kGlobals* globals = kGlobals::Current();
  if (result && globals != nullptr) {
    std::wstring formsetExtension = globals->formsetExtension;
    // The setting may carry a dot: ".abc" becomes "abc" and then matches a file saved as
    // "form.ABC".
    if (!formsetExtension.empty() && formsetExtension.front() == L'.') formsetExtension.erase(0, 1);
    if (!formsetExtension.empty() && fw::EqualsNoCase(extension, formsetExtension)) {
      // The next use of a formset reads it from disk again.
      globals->Formsets().ClearFormsets();
      globals->EditTables().ClearSystemTables();
      doc_.WriteFormsetGUIDText();
    }
  }
  // After a failed first save the former identity is empty, so the property is emptied again and
  // the next attempt creates a fresh one.
  if (!result) doc_.SetProperty(docprop::kDocDravelinId, previousId);

  // Runs after the document itself is saved and does not affect the result, so a failed image
  // export never turns a good save into a failed one.
  if (result && setting::kExportOnSave.Get() != 0 && !doc_.IsEmbedded()) {
    // The diagrams as images in the default folder.
    std::wstring folder;
    CDravelinDoc::ExportDiagramsToImages(path, doc_.Workbook(), folder);
  }
  return result;
}
