// Saving a document as the framework sees it: Save As, the save steps and the one place every
// save arrives, which keeps the case's identity, tells the workbook and views about a new file
// name, and picks the road: the case file through the pending file, or the single-file archive
// for documents that are not cases.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "document/DocProperties.h"
#include "document/DravelinDocTemplate.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "settings/MarqueeBar.h"
#include "settings/SettingKeysExport.h"

namespace {

constexpr unsigned kMsgFlushViewEdits = 1836;
constexpr int kHintFileNameChanged = 1834;
constexpr std::uint16_t kFsCaseNameFormat = 8;

void ShowError(const std::wstring& text) {
  if (CDravelinDocHost* host = CDravelinDocHost::Get())
    host->DisplayMessage(text, fw::kMbIconError);
}

// Tells the user that the save road is not there yet; the save fails.
void ShowNotAvailable(const wchar_t* what) {
  ShowError(fw::StringTable::LoadFormat(ids::strings::kNotAvailableYet, {what}));
}

void Pulse() {
  if (kGlobals* globals = kGlobals::Current()) globals->PulseProgress();
}

}  // namespace

void CDravelinDoc::OnFileSaveAs() {
  KLOG(Log::kInf, "CDravelinDoc::OnFileSaveAs", "Saving document as");
  if (m_bReadOnly) return;
  static_cast<void>(DoSave(L"", true));
}

bool CDravelinDoc::DoSave(const std::wstring& path, bool replace) {
  if (m_bReadOnly) return true;
  CDravelinDocHost* host = CDravelinDocHost::Get();
  // What the editors show is what gets saved.
  if (host != nullptr && host->HasFirstViewFrame(*this)) host->StoreAllDiagrams(*this);

  // The framework's step: a file name from the user when none is given.
  const auto frameworkSave = [this, host](const std::wstring& target, bool replacePath) {
    std::wstring chosen = target;
    if (chosen.empty()) {
      chosen = m_strTitle;
      if (host == nullptr || !host->PromptSaveFileName(*this, chosen) || chosen.empty()) {
        return false;
      }
    }
    if (!OnSaveDocument(chosen)) return false;
    if (replacePath) SetPathName(chosen);
    SetModifiedFlag(false);
    return true;
  };

  if (GetDocType() != kTypeCase) return frameworkSave(path, replace);
  if (!CheckEssentialValues()) return false;
  if (!path.empty() || !m_strPathName.empty()) return frameworkSave(path, replace);

  // A case never saved: the formset's case name format proposes the file name.
  kGlobals* globals = kGlobals::Current();
  const std::wstring format = globals != nullptr
                                  ? globals->Formsets().Qry_FormsetString(*this, kFsCaseNameFormat)
                                  : std::wstring();
  if (format.empty()) return frameworkSave(path, replace);
  const std::wstring defaultName =
      CDravelinDocTemplate::GetDocString(CDravelinDocTemplate::kDocName);
  // A title of the user's own is kept.
  if (defaultName.empty() || m_strTitle.size() < defaultName.size() ||
      !fw::EqualsNoCase(std::wstring_view(m_strTitle).substr(0, defaultName.size()), defaultName)) {
    return frameworkSave(path, replace);
  }
  std::wstring name;
  std::wstring referenceErrors;
  std::wstring formulaError;
  if (EvaluateNameFormula(L"", name, referenceErrors, formulaError)) {
    const std::wstring kept = m_strTitle;
    m_strTitle = name;
    const bool saved = frameworkSave(L"", replace);
    if (!saved) m_strTitle = kept;
    return saved;
  }
  if (referenceErrors.empty()) return frameworkSave(path, replace);
  ShowError(fw::StringTable::Load(ids::strings::kEssentialValuesMissing) + L"\n" + referenceErrors);
  return false;
}

bool CDravelinDoc::DoFileSave() {
  if (m_bReadOnly) return true;
  if (m_pRootStg && !m_editHistory.empty() && m_bEditHistoryDirty) {
    RecordSaveInEditHistory();
    // Part of the case file only with the commit of the in-place save.
    std::wstring error;
    static_cast<void>(StoreEditHistory(*m_pRootStg, m_editHistory, error));
    m_bEditHistoryDirty = false;
  }
  // The framework asks for a name when the file is gone or read-only.
  const bool ask = m_strPathName.empty() || !FileUtil::FileExists(m_strPathName) ||
                   IsReadOnlyFile(m_strPathName);
  return DoSave(ask ? std::wstring() : m_strPathName, true);
}

bool CDravelinDoc::CheckEssentialValues() {
  if (GetDocType() != kTypeCase) return true;
  // WAITS(essential values): CollectValidationItems with the essential items only; none found
  // until then.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "CDravelinDoc::CheckEssentialValues", "essential values");
  return true;
}

bool CDravelinDoc::OnSaveDocument(const std::wstring& path) {
  if (m_bReadOnly) return true;
  const ScopedMarqueeBar marquee(ids::strings::kSavingDravelin);
  m_strLastError.clear();
  const std::wstring previousId = GetProperty(docprop::kDocDravelinId);
  CDravelinDocHost* host = CDravelinDocHost::Get();
  if (host != nullptr) {
    Pulse();
    host->SendToViews(*this, kMsgFlushViewEdits);
  }
  const std::wstring extension = FileUtil::GetExtension(path, true);
  const int type = GetDocType();

  if (type == kTypeSvgTemplate) {
    // WAITS(template catalogue): its template folders decide where a template may be saved,
    // and OnSaveSvgTemplate writes it.
    static std::atomic<bool> templateLogged{false};
    Log::NotAvailableOnce(templateLogged, "CDravelinDoc::OnSaveDocument", "template saves");
    ShowNotAvailable(L"Saving an SVG template");
    return false;
  }
  Pulse();

  if (fw::EqualsNoCase(extension, L"xml")) {
    // WAITS(XML saves): OnSaveAsXML.
    static std::atomic<bool> xmlLogged{false};
    Log::NotAvailableOnce(xmlLogged, "CDravelinDoc::OnSaveDocument", "XML saves");
    ShowNotAvailable(L"Saving a case as XML");
    return false;
  }

  if (previousId.empty()) SetProperty(docprop::kDocDravelinId, CreateGuidString());
  if (type == kTypeCase) {
    // WAITS(latent data): UpdateLatentData refreshes the case's latent data and location.
    static std::atomic<bool> latentLogged{false};
    Log::NotAvailableOnce(latentLogged, "CDravelinDoc::OnSaveDocument", "latent data");
  }

  // A case is always saved through its storages, which keep its attachments.
  const bool throughStorage = m_pPendingStg != nullptr || type == kTypeCase;
  if (m_bMailSendInProgress) {
    if (throughStorage) return OnSaveDocForMailSend(path);
    std::wstring error;
    return StoreToLegacyFile(path, error);
  }

  const bool newName = m_strPathName.empty() || !IsSameFile(path, m_strPathName);
  if (!m_strPathName.empty() && newName && !throughStorage) {
    SetProperty(docprop::kDocDravelinId, CreateGuidString());
  }
  if (newName && type == kTypeCase) {
    if (kWrkBk* workbook = Workbook()) {
      kBroadcastResources resources(nullptr, nullptr);
      workbook->Ntfy_broadcast(L"DOCNAME_CHANGE", path, resources);
    }
    if (host != nullptr) host->UpdateAllViews(*this, kHintFileNameChanged);
  }

  bool result = false;
  if (throughStorage) {
    result = OnSaveDocToStorage(path, m_strLastError);
    if (result) {
      SetModifiedFlag(false);
    } else if (!m_strLastError.empty()) {
      ShowError(m_strLastError);
    }
  } else {
    result = StoreToLegacyFile(path, m_strLastError);
    if (result) {
      SetModifiedFlag(false);
    } else if (!m_strLastError.empty()) {
      ShowError(m_strLastError);
    }
  }

  kGlobals* globals = kGlobals::Current();
  if (result && globals != nullptr) {
    std::wstring formsetExtension = globals->formsetExtension;
    if (!formsetExtension.empty() && formsetExtension.front() == L'.') formsetExtension.erase(0, 1);
    if (!formsetExtension.empty() && fw::EqualsNoCase(extension, formsetExtension)) {
      // The next use of a formset reads it from disk again.
      globals->Formsets().ClearFormsets();
      // WAITS(system tables): ClearSystemTables drops the cached system tables and the name of
      // their file.
      static std::atomic<bool> tablesLogged{false};
      Log::NotAvailableOnce(tablesLogged, "CDravelinDoc::OnSaveDocument", "system table reload");
      WriteFormsetGUIDText();
    }
  }
  if (!result) SetProperty(docprop::kDocDravelinId, previousId);

  if (setting::kExportOnSave.Get() != 0 && !IsEmbedded()) {
    // WAITS(export on save): ExportDiagramsToImages with the default folder.
    static std::atomic<bool> exportLogged{false};
    Log::NotAvailableOnce(exportLogged, "CDravelinDoc::OnSaveDocument", "export on save");
  }
  return result;
}
