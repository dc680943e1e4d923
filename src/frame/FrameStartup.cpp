// The start-up branch of the main frame's first idle refresh: the formset choice, offered until
// it was confirmed once, and the case wizard for an empty new case, with what the wizard chose.
#include <atomic>
#include <cstdlib>
#include <string>
#include <utility>

#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "frame/CaseWizard.h"
#include "frame/FrameCommon.h"
#include "frame/StartupFormsetSelection.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "settings/KVSettings.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "settings/SettingKeysFormsets.h"

namespace {

// Case-server texts of a case the wizard opened: its location and its case id.
constexpr std::uint16_t kPropCaseServerName = 28;
constexpr std::uint16_t kPropCaseServerId = 29;

CFrameCommon::StartupDialogs& Dialogs() {
  static CFrameCommon::StartupDialogs dialogs;
  return dialogs;
}

bool RunFormsetSelection(CFrameCommon& frame) {
  if (Dialogs().formsetSelection) return Dialogs().formsetSelection(frame);
  CDlgStartupFormsetSelection dialog(&frame);
  return dialog.DoModal() == fw::kIdOk;
}

bool RunCaseWizard(CFrameCommon& frame, CaseWizardResult& result) {
  if (Dialogs().caseWizard) return Dialogs().caseWizard(frame, result);
  CaseWizardPropSheet sheet(result, NewCasePageFactory(), &frame);
  return sheet.DoModal() == fw::kIdOk;
}

bool StartsWithNew(const std::wstring& action) {
  return action.size() >= 3 && fw::EqualsNoCase(std::wstring_view(action).substr(0, 3), L"new");
}

// A scene whose bounding rectangle is below one unit both ways holds nothing yet.
bool IsEmptyScene(const kDrawing& scene) {
  const LRect bounds = scene.Qry_BoundRect();
  return bounds.right - bounds.left < 1 && std::abs(bounds.top - bounds.bottom) < 1;
}

void Broadcast(CDravelinDoc& doc, kWrkBk& workbook, const wchar_t* name,
               kEventContext* formContext = nullptr) {
  kParentResources parent;
  parent.document = &doc;
  parent.workbook = &workbook;
  kBroadcastResources context(parent);
  context.editorContext = formContext;
  static_cast<void>(workbook.Ntfy_broadcast(name, L"", context));
}

// A case with forms takes its formset's own settings into the profile and brings its form pages
// up to date.
void ApplyCaseSettings(CDravelinDoc& doc) {
  if (doc.GetDocType() != CDravelinDoc::kTypeCase) return;
  if (CKVSettings* settings = CKVSettings::Instance()) settings->ApplyFormsetSettings(doc, true);
  if (kWrkBk* workbook = doc.GetWorkbook()) workbook->RefreshFormRows(&doc);
}

// The first scene that is no form page, with what it depends on resolved.
kDrawing* FirstDiagramScene(CDravelinDoc& doc, kWrkBk& workbook) {
  for (const std::int32_t id : workbook.Qry_SceneIds()) {
    kDrawing* scene = workbook.FindSceneById(id);
    if (scene == nullptr || scene->Qry_IsForm()) continue;
    kParentResources resources;
    resources.document = &doc;
    resources.workbook = &workbook;
    resources.drawing = scene;
    scene->ResolveDependencies(resources, scene->Qry_SvgExtent());
    return scene;
  }
  return nullptr;
}

}  // namespace

void CFrameCommon::SetStartupDialogs(StartupDialogs dialogs) { Dialogs() = std::move(dialogs); }

void CFrameCommon::RunStartupBranch() {
  if (setting::kHideStartupFormsetSelectionWnd.Get() == 0) {
    kGlobals* globals = kGlobalOptions::Current();
    // Counting the formsets loads them on first use.
    const int formsets = globals != nullptr ? globals->Formsets().Qry_FormsetCount() : 0;
    if (formsets > 1 && RunFormsetSelection(*this))
      static_cast<void>(setting::kHideStartupFormsetSelectionWnd.Set(1));
    // A termination request cancelled the selection: no wizard, which would hold the exit up.
    if (startupDialogsStopped_) return;
  }
  RunStartupCaseWizard();
}

void CFrameCommon::ActivateScene(kDrawing& scene) {
  OpenDrawing(scene);
  // A diagram that no form shows opens in its own editor; otherwise the frame would stay empty.
  if (m_nActiveEditorKind == editor_kind::kNone && !scene.Qry_IsForm() &&
      scene.Qry_SceneKind() != kSceneKindLegacy) {
    SetActiveEditor(editor_kind::kSvg, std::to_wstring(scene.Qry_Id()), scene.GetName(), 0, L"",
                    L"", 0);
  }
}

void CFrameCommon::RunStartupCaseWizard() {
  CDravelinDoc* doc = GetActiveCaseDocument();
  if (doc == nullptr) return;
  kWrkBk* workbook = doc->GetWorkbook();
  if (workbook == nullptr || !m_wndNavigator) return;
  if (workbook->Qry_SceneNames().empty()) return;
  kDrawing* first = workbook->Qry_SceneAt(0);
  if (first == nullptr) return;

  // An opened case, or a new one that already has content, starts on its first scene.
  if (!doc->GetPathName().empty()) {
    if (doc->GetDocType() == CDravelinDoc::kTypeFormset)
      Broadcast(*doc, *workbook, L"FORMSET_ED_PREACTIVATE");
    ApplyCaseSettings(*doc);
    ActivateScene(*first);
    return;
  }
  if (!IsEmptyScene(*first)) {
    ActivateScene(*first);
    return;
  }

  CaseWizardResult result;
  const bool finished = RunCaseWizard(*this, result);
  m_bStartupWizardCancelled = finished ? 0 : 1;
  if (!finished) {
    // The frame stays empty and unchanged; with another case open it goes.
    m_bFirstActivationDone = 0;
    doc->SetModifiedFlag(false);
    UpdateDockingPanesForEditor(editor_kind::kNone);
    if (CDravelinDoc::Qry_OpenDocumentCount() > 1) PostMessage(fw::ui::msg::kClose);
    return;
  }

  const std::wstring& action = result.action;
  if (!result.entries.empty() && StartsWithNew(action)) {
    CNewCaseRequest request;
    request.mode = action;
    request.entries = result.entries;
    request.openedByFrame = true;
    // The new case's workbook replaces the empty one, with the formset's settings.
    if (doc->InitFromRequest(request)) {
      if (m_pSvgEditorManager) m_pSvgEditorManager->Refresh(doc);
      m_wndNavigator->RefreshNavigator();
      if (kWrkBk* made = doc->GetWorkbook()) {
        kDrawing* scene = fw::EqualsNoCase(action, L"newdiagram") ? FirstDiagramScene(*doc, *made)
                                                                  : made->Qry_SceneAt(0);
        if (scene != nullptr) ActivateScene(*scene);
        // The scenes take their first-use values once one of them shows, with the form
        // entry view's form context when it shows a form.
        kEventContext* formContext =
            m_nActiveEditorKind == editor_kind::kFormEntry && m_pFormEntryView
                ? m_pFormEntryView->FormContext()
                : nullptr;
        Broadcast(*doc, *made, L"PREPARE_FIRSTUSE", formContext);
      }
      doc->SetModifiedFlag(true);
    }
  } else if (!result.entries.empty() && fw::EqualsNoCase(action, L"open")) {
    if (!OpenWizardCase(*doc, result)) return;
  } else {
    m_wndNavigator->RefreshNavigator();
    ActivateScene(*first);
    doc->SetModifiedFlag(true);
  }
  m_wndNavigator->SyncSelection(false);
}

bool CFrameCommon::OpenWizardCase(CDravelinDoc& doc, const CaseWizardResult& result) {
  // The file usually opens into this frame's empty case; the case template gives the case its
  // workbook back when the load fails.
  CDravelinDocTemplate* docTemplate = CDravelinDocTemplate::Current();
  CDravelinDoc* opened =
      docTemplate != nullptr ? docTemplate->OpenDocumentFile(result.entries.front()) : nullptr;
  if (opened == nullptr) return false;
  if (!result.caseServerName.empty() && !result.caseServerCaseId.empty()) {
    opened->SetProperty(kPropCaseServerName, result.caseServerName);
    opened->SetProperty(kPropCaseServerId, result.caseServerCaseId);
  }
  // Opened in a frame of its own, which starts on it: this case stays as it was.
  if (opened != &doc) return true;
  m_wndNavigator->RefreshNavigator();
  if (m_pSvgEditorManager) m_pSvgEditorManager->Refresh(&doc);
  if (kWrkBk* workbook = doc.GetWorkbook()) {
    ApplyCaseSettings(doc);
    if (kDrawing* first = workbook->Qry_SceneAt(0)) ActivateScene(*first);
  }
  return true;
}
