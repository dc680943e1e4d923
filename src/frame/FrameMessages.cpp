// The main frame's private messages, its answers to the session's end and to a settings change,
// and the modal state spread over the frames of all open cases.
//
// Heap payloads: a message whose lParam carries a heap object (1748, 1763 and 1877 a
// `new std::wstring`, 1818 a `new kDrawing`) hands it to the frame (fw::ui::PassOwned); the
// handler takes it back (fw::ui::TakeOwned) before anything else, so it is freed on every path.
// Other pointers (1775's strings, 1837's map, 10925's action record) stay the sender's
// (fw::ui::PassBorrowed) and are read for the call only (fw::ui::Borrowed).
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "app/AppCommon.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "document/attach/FileBrowseItem.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "frame/FrameCommon.h"
#include "frame/FrameMessages.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/DockingPanes.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "resources/StringIds.h"
#include "settings/ResourcePath.h"
#include "settings/SystemRoutines.h"
#include "settings/ui/MarqueeBarDlg.h"

namespace {

// The frame whose modal dialog holds every case frame in the modal state; null when none.
CFrameCommon* g_modalFrame = nullptr;

// Drawing property the SVG editors compare to see that their settings changed.
constexpr std::uint16_t kPropEditorSettingsStamp = 118;
// The progress dialog of 1858 shows only after this delay.
constexpr unsigned kProgressDelayMs = 1000;

bool IsLiveFrame(const CFrameCommon* frame) {
  const std::vector<CFrameCommon*> frames = CFrameCommon::Frames();
  return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

// A string member of the JSON object; empty when missing or not a string.
std::wstring JsonString(const rapidjson::Value& object, const char* name) {
  const auto member = object.FindMember(name);
  if (member == object.MemberEnd() || !member->value.IsString()) return {};
  return fw::Utf8ToWide(
      std::string_view(member->value.GetString(), member->value.GetStringLength()));
}

int JsonInt(const rapidjson::Value& object, const char* name) {
  const auto member = object.FindMember(name);
  if (member == object.MemberEnd() || !member->value.IsInt()) return 0;
  return member->value.GetInt();
}

// The attachment workbook with the Guid (property 60); null when the case has none.
kWrkBk* FindAttachment(CDravelinDoc& doc, const std::wstring& guid) {
  if (guid.empty()) return nullptr;
  kWrkBk* attachment = nullptr;
  if (!doc.Attachments().FindByProperty(kWrkBk::kPropGuid, guid, attachment)) return nullptr;
  return attachment;
}

// One row per private message: its number and the member that answers it.
struct FrameMessageRoute {
  unsigned message;
  std::intptr_t (CFrameCommon::*handler)(std::uintptr_t wParam, std::intptr_t lParam);
};

}  // namespace

void CFrameCommon::InstallMessageHandlers() {
  static constexpr FrameMessageRoute kRoutes[] = {
      {frame_msg::kIdleRefresh, &CFrameCommon::OnIdleRefreshMessage},
      {frame_msg::kRefreshSelection, &CFrameCommon::OnRefreshSelection},
      {frame_msg::kPrinterDc, &CFrameCommon::OnPrinterDc},
      {frame_msg::kDropPrinterDc, &CFrameCommon::OnDropPrinterDc},
      {fw::ui::msg::kShowPrintPage, &CFrameCommon::OnShowPrintPage},
      {frame_msg::kEditorFromJson, &CFrameCommon::OnEditorFromJson},
      {frame_msg::kAttachmentGuid, &CFrameCommon::OnAttachmentGuid},
      {frame_msg::kLinkSymbol, &CFrameCommon::OnPassToNavigator<frame_msg::kLinkSymbol>},
      {frame_msg::kNavigatorPassOn, &CFrameCommon::OnPassToNavigator<frame_msg::kNavigatorPassOn>},
      {frame_msg::kAddAttachmentFile, &CFrameCommon::OnAddAttachmentFile},
      {frame_msg::kInsertDrawing, &CFrameCommon::OnInsertDrawing},
      {frame_msg::kNextForm, &CFrameCommon::OnNextForm},
      {frame_msg::kRefreshForDocument, &CFrameCommon::OnRefreshForDocument},
      {frame_msg::kGuidsReplaced, &CFrameCommon::OnGuidsReplaced},
      {frame_msg::kLayerTabChange, &CFrameCommon::OnLayerTabSelChange},
      {frame_msg::kEditorSettingsChanged, &CFrameCommon::OnEditorSettingsChanged},
      {frame_msg::kReplaceDrawing, &CFrameCommon::OnReplaceDrawing},
      {frame_msg::kLegacyActiveDrawing, &CFrameCommon::OnLegacyActiveDrawing},
      {frame_msg::kClearWizardCancelled, &CFrameCommon::OnClearWizardCancelled},
      {frame_msg::kRaiseModalDialog, &CFrameCommon::OnRaiseModalDialog},
      {frame_msg::kForwardLayerTab, &CFrameCommon::OnForwardLayerTab},
      {frame_msg::kNewFromWorkbook, &CFrameCommon::OnNewFromWorkbook},
      {frame_msg::kResetFrame, &CFrameCommon::OnResetFrame},
      {frame_msg::kRefreshAttachments, &CFrameCommon::OnRefreshAttachments},
      {frame_msg::kRefreshEvidence, &CFrameCommon::OnRefreshEvidence},
      {frame_msg::kRefreshTemplateManager, &CFrameCommon::OnRefreshTemplateManager},
      {frame_msg::kNoticesChanged, &CFrameCommon::OnNoticesChanged},
      {frame_msg::kFormRowChanged, &CFrameCommon::OnFormRowChanged},
      {frame_msg::kSetPrimaryView, &CFrameCommon::OnSetPrimaryView},
      {frame_msg::kRenameView, &CFrameCommon::OnRenameView},
      {frame_msg::kDeleteView, &CFrameCommon::OnDeleteView},
      {frame_msg::kExitCaption, &CFrameCommon::OnExitCaption},
      {frame_msg::kThrowTestException, &CFrameCommon::OnThrowTestException},
      {fw::ui::msg::kDockingPaneNotify, &CFrameCommon::OnDockingPaneNotify},
  };
  for (const FrameMessageRoute& route : kRoutes) {
    SetMessageHandler(route.message,
                      [this, handler = route.handler](std::uintptr_t wParam, std::intptr_t lParam) {
                        return (this->*handler)(wParam, lParam);
                      });
  }
}

// ---- Private messages ----

std::intptr_t CFrameCommon::OnIdleRefreshMessage(std::uintptr_t, std::intptr_t) {
  return OnIdleRefresh();
}

std::intptr_t CFrameCommon::OnRefreshSelection(std::uintptr_t wParam, std::intptr_t lParam) {
  if (m_wndPropertiesBar && m_wndPropertiesBar->IsVisible()) {
    m_wndPropertiesBar->RefreshSelection();
    if (fw::ui::Window* panel = m_wndPropertiesBar->AttributePanel())
      panel->SendMessage(frame_msg::kRefreshSelection, 0, 0);
  }
  if (fw::ui::Window* editor = GetActiveEditorWindow())
    editor->SendMessage(frame_msg::kRefreshSelection, wParam, lParam);
  return 0;
}

// The frame owns the default printer's context, made on first use; the answer is it or null.
std::intptr_t CFrameCommon::OnPrinterDc(std::uintptr_t, std::intptr_t) {
  if (!m_pDefaultPrinterDC && !m_bDefaultPrinterTried) {
    m_bDefaultPrinterTried = true;
    m_pDefaultPrinterDC.reset(CreateDefaultPrinterDC());
  }
  return reinterpret_cast<std::intptr_t>(m_pDefaultPrinterDC.get());
}

// Dropped and forgotten, as after a change of the system's settings.
std::intptr_t CFrameCommon::OnDropPrinterDc(std::uintptr_t, std::intptr_t) {
  OnSettingChange();
  return 0;
}

// A case view's print preview: the backstage opens on its Print page.
std::intptr_t CFrameCommon::OnShowPrintPage(std::uintptr_t, std::intptr_t) {
  ShowPrintPage();
  return 0;
}

// lParam: a `new std::wstring` holding the JSON request; freed here on every path.
std::intptr_t CFrameCommon::OnEditorFromJson(std::uintptr_t wParam, std::intptr_t lParam) {
  const std::unique_ptr<std::wstring> text = fw::ui::TakeOwned<std::wstring>(lParam);
  if (!text) return 0;
  rapidjson::Document json;
  json.Parse(fw::WideToUtf8(*text).c_str());
  if (json.HasParseError() || !json.IsObject()) return 0;
  std::wstring objectId = JsonString(json, "objectID");
  std::wstring objectName = JsonString(json, "objectName");
  std::wstring parentId = JsonString(json, "parentID");
  std::wstring parentName = JsonString(json, "parentName");
  const int viewKey = JsonInt(json, "viewKey");
  if (objectId.empty() || objectName.empty() || parentId.empty() || parentName.empty()) return 0;
  SetActiveEditor(static_cast<int>(wParam), std::move(objectId), std::move(objectName), viewKey,
                  std::move(parentId), std::move(parentName), 0);
  return 0;
}

// lParam: a `new std::wstring` holding an attachment's Guid; freed here on every path.
std::intptr_t CFrameCommon::OnAttachmentGuid(std::uintptr_t wParam, std::intptr_t lParam) {
  const std::unique_ptr<std::wstring> guid = fw::ui::TakeOwned<std::wstring>(lParam);
  CDravelinDoc* doc = GetActiveCaseDocument();
  if (!guid || doc == nullptr || FindAttachment(*doc, *guid) == nullptr) return 0;
  if (wParam == 0) {
    ActivateAttachmentView(*guid);
    return 0;
  }
  // The picture name follows the attachment the view shows; nothing when it shows none or
  // that attachment has no drawing.
  if (!m_pAttachmentView) return 0;
  const kWrkBk* shown = FindAttachment(*doc, m_pAttachmentView->ShownAttachment());
  const kDrawing* first = shown != nullptr ? shown->Qry_SceneAt(0) : nullptr;
  if (first != nullptr) m_pAttachmentView->SetPictureName(first->GetName());
  return 0;
}

template <unsigned passOn>
std::intptr_t CFrameCommon::OnPassToNavigator(std::uintptr_t wParam, std::intptr_t lParam) {
  if (m_wndNavigator) m_wndNavigator->SendMessage(passOn, wParam, lParam);
  return 0;
}

// wParam: a std::wstring* that receives the new attachment's GUID, or null; lParam: a
// const std::wstring* with the file's path. Both stay the sender's; the GUID stays empty when
// nothing was attached.
std::intptr_t CFrameCommon::OnAddAttachmentFile(std::uintptr_t wParam, std::intptr_t lParam) {
  const auto* path = fw::ui::Borrowed<const std::wstring>(lParam);
  if (!m_wndNavigator || path == nullptr || path->empty()) return 0;
  CDravelinDoc* doc = GetActiveCaseDocument();
  std::shared_ptr<kFileBrowseItem> item = kFileBrowseItem::FromPath(*path);
  if (doc == nullptr || !item) return 0;
  if (!doc->Attachments_AddItems({item}, true, true, true, -1, false)) return 0;
  doc->SetModifiedFlag(true);
  if (auto* guid = fw::ui::Borrowed<std::wstring>(wParam)) *guid = item->guid;
  m_wndNavigator->RefreshNavigatorAttachments(false);
  RefreshActiveDrawingEditor();
  if (m_nActiveEditorKind == editor_kind::kAttachment)
    m_wndNavigator->SelectAttachmentItem(m_strActiveObjectId);
  return 0;
}

// wParam: id of the drawing to insert after; lParam: a `new kDrawing`, freed here unless the
// workbook takes it.
std::intptr_t CFrameCommon::OnInsertDrawing(std::uintptr_t wParam, std::intptr_t lParam) {
  std::unique_ptr<kDrawing> drawing = fw::ui::TakeOwned<kDrawing>(lParam);
  kWrkBk* workbook = GetActiveWorkbook();
  if (wParam == 0 || !drawing || workbook == nullptr) return 0;
  kDrawing* inserted = drawing.get();
  workbook->Scenes().AddAfter(std::move(drawing), static_cast<std::int32_t>(wParam));
  workbook->RefreshSceneNamesAndLabels(GetActiveCaseDocument());
  if (m_wndNavigator) m_wndNavigator->RefreshNavigator();
  OpenDrawing(*inserted);
  return 0;
}

std::intptr_t CFrameCommon::OnNextForm(std::uintptr_t wParam, std::intptr_t lParam) {
  using fw::ui::msg::HighWord;
  using fw::ui::msg::LowWord;
  if (m_nActiveEditorKind != editor_kind::kFormEntry) return 0;
  kWrkBk* workbook = GetActiveWorkbook();
  if (workbook == nullptr) return 0;
  const std::vector<std::wstring> names = workbook->Qry_FormSceneNames();
  const auto at = std::find(names.begin(), names.end(), m_strActiveObjectName);
  if (at == names.end()) return 0;
  const bool forward = wParam != 0;
  const auto step = forward ? std::ptrdiff_t{1} : std::ptrdiff_t{-1};
  kDrawing* next = nullptr;
  for (std::ptrdiff_t index = (at - names.begin()) + step;
       index >= 0 && index < static_cast<std::ptrdiff_t>(names.size()); index += step) {
    kDrawing* candidate = workbook->FindSceneByName(names[static_cast<std::size_t>(index)]);
    if (candidate == nullptr || candidate->Qry_Flag(1, kWrkBk::kFlagNoNavigation) != 0) continue;
    next = candidate;
    break;
  }
  // Without a next form the focus stays: passing 1835 back to the last form would fill it
  // again and leave it forward again, without end.
  if (next == nullptr) return 0;
  OpenDrawing(*next);
  if (forward && LowWord(static_cast<std::uintptr_t>(lParam)) == frame_msg::kFocusNextForm &&
      m_pLegacyEditorView && m_pFormEntryView) {
    if (fw::ui::Window* form = m_pFormEntryView->FormWindow())
      form->PostMessage(frame_msg::kFocusNextForm, 0,
                        HighWord(static_cast<std::uintptr_t>(lParam)));
  }
  return 0;
}

std::intptr_t CFrameCommon::OnRefreshForDocument(std::uintptr_t, std::intptr_t) {
  if (m_pSvgEditorManager) m_pSvgEditorManager->Refresh(GetActiveCaseDocument());
  if (m_wndNavigator) m_wndNavigator->SyncSelection(true);
  return 0;
}

// lParam: a const CDravelinDoc::GuidMap* (old text to new), the sender's, or null.
std::intptr_t CFrameCommon::OnGuidsReplaced(std::uintptr_t, std::intptr_t lParam) {
  if (const auto* map = fw::ui::Borrowed<const CDravelinDoc::GuidMap>(lParam)) {
    if (const auto found = map->find(m_strActiveObjectName); found != map->end())
      m_strActiveObjectName = found->second;
    if (const auto found = map->find(m_strActiveParentName); found != map->end())
      m_strActiveParentName = found->second;
  }
  if (GetActiveCaseDocument() != nullptr) {
    // WAITS(scripting): the document's script manager is made ready.
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, "CFrameCommon::OnGuidsReplaced", "Script manager:");
  }
  if (m_wndNavigator) {
    m_wndNavigator->RefreshNavigator();
    m_wndNavigator->SyncSelection(false);
  }
  return 0;
}

std::intptr_t CFrameCommon::OnLayerTabSelChange(std::uintptr_t, std::intptr_t) {
  const int selected = m_wndSymbolBar ? m_wndSymbolBar->LayerTabSelection() : -1;
  if (selected == -1) {
    KLOG(Log::kErr, "CFrameCommon::OnLayerTabSelChange", "Layer tab returned an error");
    return 1;
  }
  if (m_pLegacyEditorView && !m_pLegacyEditorView->IsVisible()) {
    m_pLegacyEditorView->Show();
    if (m_wndPropertiesBar) m_wndPropertiesBar->Show();
    if (m_bCreated != 0) {
      m_bInRecalcLayout = true;
      OnSize();
      m_bInRecalcLayout = false;
      RepositionEditorViews();
      RecalcLayout(true);
    }
  }
  if (m_pLegacyEditorView && m_bForwardLayerTab != 0) m_pLegacyEditorView->SelectLayerTab(selected);
  return 0;
}

std::intptr_t CFrameCommon::OnEditorSettingsChanged(std::uintptr_t, std::intptr_t) {
  {
    kMarqueeBarDlg progress(this, ids::strings::kProcessingDiagram, kProgressDelayMs, false);
    if (m_pSvgEditorManager && m_pSvgEditorManager->UpdateSettingsJson()) {
      const std::wstring settings = m_pSvgEditorManager->SettingsJson();
      kWrkBk* workbook = GetActiveWorkbook();
      m_pSvgEditorManager->ForEachReadyEditor([&](CFrameSvgEditor& editor) {
        editor.PageCall(L"setProperties", settings);
        kDrawing* drawing =
            workbook != nullptr ? workbook->FindSceneById(editor.DrawingId()) : nullptr;
        if (drawing != nullptr) drawing->SetProperty(kPropEditorSettingsStamp, CreateGuidString());
      });
    }
  }
  RibbonActiveViewContextChange(m_nActiveEditorKind);
  return 0;
}

// wParam: id of the drawing to open; lParam: id of the drawing it replaces.
std::intptr_t CFrameCommon::OnReplaceDrawing(std::uintptr_t wParam, std::intptr_t lParam) {
  if (m_strActiveObjectId != std::to_wstring(static_cast<int>(lParam))) return 0;
  kWrkBk* workbook = GetActiveWorkbook();
  kDrawing* drawing =
      workbook != nullptr ? workbook->FindSceneById(static_cast<std::int32_t>(wParam)) : nullptr;
  if (drawing != nullptr) OpenDrawing(*drawing);
  return 0;
}

std::intptr_t CFrameCommon::OnLegacyActiveDrawing(std::uintptr_t, std::intptr_t) {
  kDrawing* drawing = m_pLegacyEditorView ? m_pLegacyEditorView->ActiveDrawing() : nullptr;
  return reinterpret_cast<std::intptr_t>(drawing);
}

std::intptr_t CFrameCommon::OnClearWizardCancelled(std::uintptr_t, std::intptr_t) {
  m_bStartupWizardCancelled = 0;
  return 0;
}

std::intptr_t CFrameCommon::OnRaiseModalDialog(std::uintptr_t, std::intptr_t) {
  if (g_modalFrame == nullptr || g_modalFrame == this || !IsLiveFrame(g_modalFrame)) return 0;
  // The modal state is Qt's application-modal dialog: the one up is the modal frame's.
  QWidget* dialog = QApplication::activeModalWidget();
  if (dialog != nullptr && dialog->isEnabled()) {
    dialog->raise();
    dialog->activateWindow();
  }
  return 0;
}

std::intptr_t CFrameCommon::OnForwardLayerTab(std::uintptr_t, std::intptr_t lParam) {
  m_bForwardLayerTab = lParam != 0 ? 1 : 0;
  return 0;
}

// lParam: a `new std::wstring` holding the workbook file's path; freed here on every path.
std::intptr_t CFrameCommon::OnNewFromWorkbook(std::uintptr_t, std::intptr_t lParam) {
  std::wstring path;
  {
    const std::unique_ptr<std::wstring> text = fw::ui::TakeOwned<std::wstring>(lParam);
    if (!text) return 0;
    path = *text;
  }
  if (FileUtil::FileExists(path)) {
    if (CAppCommon* app = CAppCommon::Current()) {
      std::wstring message;
      app->NewDocument(path, L"", message);
    }
  } else {
    KLOG(Log::kErr, "CFrameCommon::OnNewFromWorkbook",
         "Failed to import workbook " << fw::WideToUtf8(fw::ShownPath(path))
                                      << "; file does not exist");
  }
  return 0;
}

std::intptr_t CFrameCommon::OnResetFrame(std::uintptr_t, std::intptr_t) {
  if (m_pSvgEditorManager) {
    if (dynamic_cast<CFrameSvgEditor*>(m_pActiveView) != nullptr) m_pActiveView = nullptr;
    m_pSvgEditorManager->CloseAllEditors();
    m_pSvgEditorManager->SetCurrent(0);
    m_pSvgEditorManager->ClearCachedTexts();
  }
  m_bFirstActivationDone = 0;
  m_nActiveEditorKind = editor_kind::kNone;
  return 0;
}

std::intptr_t CFrameCommon::OnRefreshAttachments(std::uintptr_t, std::intptr_t) {
  if (m_pSvgEditorManager) m_pSvgEditorManager->RefreshAttachments();
  return 0;
}

std::intptr_t CFrameCommon::OnRefreshEvidence(std::uintptr_t, std::intptr_t) {
  if (m_pSvgEditorManager) m_pSvgEditorManager->RefreshEvidence();
  return 0;
}

std::intptr_t CFrameCommon::OnRefreshTemplateManager(std::uintptr_t, std::intptr_t) {
  if (m_pSvgEditorManager) {
    m_pSvgEditorManager->ForEachReadyEditor(
        // The page's command, as CSvgEditorProxy::refreshTemplateManager sends it: the page
        // has no function of that name.
        [](CFrameSvgEditor& editor) {
          editor.PageCall(L"executeCommand", L"'refreshTemplateManager',true");
        });
  }
  return 0;
}

std::intptr_t CFrameCommon::OnNoticesChanged(std::uintptr_t, std::intptr_t) {
  UpdateMessageBar(false);
  return 0;
}

std::intptr_t CFrameCommon::OnFormRowChanged(std::uintptr_t wParam, std::intptr_t) {
  if (m_nActiveEditorKind == editor_kind::kFormEntry && m_pFormEntryView)
    m_pFormEntryView->SendMessage(frame_msg::kFormRowChanged, wParam, 0);
  return 0;
}

// The SVG editor of the drawing id in wParam when it is ready for page calls; null otherwise.
CFrameSvgEditor* CFrameCommon::ReadyEditor(std::uintptr_t wParam) const {
  if (!m_pSvgEditorManager) return nullptr;
  CFrameSvgEditor* editor = m_pSvgEditorManager->GetEditor(static_cast<std::int32_t>(wParam));
  return editor != nullptr && editor->BridgeState() == CFrameSvgEditor::kBridgeReady ? editor
                                                                                     : nullptr;
}

std::intptr_t CFrameCommon::OnSetPrimaryView(std::uintptr_t wParam, std::intptr_t lParam) {
  const int view = static_cast<int>(lParam);
  if (CFrameSvgEditor* editor = ReadyEditor(wParam);
      editor != nullptr && editor->PrimaryView() != view)
    editor->PageCall(L"setPrimaryView", std::to_wstring(view));
  return 0;
}

std::intptr_t CFrameCommon::OnRenameView(std::uintptr_t wParam, std::intptr_t) {
  if (CFrameSvgEditor* editor = ReadyEditor(wParam))
    editor->PageCall(L"renameView", std::to_wstring(editor->CurrentView()));
  return 0;
}

std::intptr_t CFrameCommon::OnDeleteView(std::uintptr_t wParam, std::intptr_t lParam) {
  if (CFrameSvgEditor* editor = ReadyEditor(wParam))
    editor->PageCall(L"deleteView", std::to_wstring(static_cast<int>(lParam)));
  return 0;
}

std::intptr_t CFrameCommon::OnExitCaption(std::uintptr_t, std::intptr_t) {
  UpdateBackstageExitCaption();
  return 0;
}

std::intptr_t CFrameCommon::OnThrowTestException(std::uintptr_t, std::intptr_t) {
  CFrameSvgEditor* editor = m_pSvgEditorManager ? m_pSvgEditorManager->Current() : nullptr;
  if (editor != nullptr && editor->BridgeState() == CFrameSvgEditor::kBridgeReady)
    editor->PageCall(L"throwTestException", L"");
  return 0;
}

// wParam kPaneAction with a DockingPaneAction* in lParam (the manager's, valid during the
// call); every notification is answered 1.
std::intptr_t CFrameCommon::OnDockingPaneNotify(std::uintptr_t wParam, std::intptr_t lParam) {
  const auto* action = fw::ui::Borrowed<const fw::ui::DockingPaneAction>(lParam);
  if (wParam != fw::ui::msg::kPaneAction || action == nullptr) return 1;
  if (action->action == fw::ui::DockingPaneAction::kPinned ||
      action->action == fw::ui::DockingPaneAction::kUnpinned) {
    SetPaneState(static_cast<int>(action->paneId),
                 action->action == fw::ui::DockingPaneAction::kPinned ? 1 : 0);
    RecalcLayout(true);
  }
  return 1;
}

// ---- Session and system notifications ----

std::intptr_t CFrameCommon::OnQueryEndSession() {
  bool modified = false;
  if (const CDravelinDocTemplate* docTemplate = CDravelinDocTemplate::Current()) {
    const auto& documents = docTemplate->Documents();
    modified = std::any_of(documents.begin(), documents.end(),
                           [](const auto& doc) { return doc->IsModified(); });
  } else {
    // Without the template the open cases are those of the frames.
    for (const CFrameCommon* frame : Frames()) {
      const CDravelinDoc* doc = frame->GetActiveCaseDocument();
      modified = modified || (doc != nullptr && doc->IsModified());
    }
  }
  const std::intptr_t answer = modified ? 0 : 1;
  KLOG(Log::kInf, "CFrameCommon::OnQueryEndSession", "OnQueryEndSession, returning " << answer);
  return answer;
}

void CFrameCommon::ShowPrintPage() {
  CBackstageView* backstage = m_pRibbon ? m_pRibbon->Backstage() : nullptr;
  if (backstage == nullptr) return;
  fw::ui::BackstageEntry* print = nullptr;
  for (int i = 0; i < backstage->GetCount(); ++i) {
    fw::ui::BackstageEntry* entry = backstage->GetEntry(i);
    if (entry->kind == fw::ui::BackstageEntry::Kind::kTab &&
        entry->id == CBackstageView::kPagePrint) {
      print = entry;
      break;
    }
  }
  if (print == nullptr) return;
  // Opening brings the entries' states up to date.
  backstage->Open();
  if (print->enabled && backstage->GetActiveTab() != print) backstage->SetActiveTab(print);
}

void CFrameCommon::OnSettingChange() {
  m_pDefaultPrinterDC.reset();
  m_bDefaultPrinterTried = false;
}

// ---- Modal state across case frames ----

void CFrameCommon::BeginModalState() {
  if (g_modalFrame == nullptr) {
    g_modalFrame = this;
    for (CFrameCommon* frame : Frames()) {
      if (frame != this && frame->Widget() != nullptr && !frame->m_bDestroyed)
        frame->BeginModalState();
    }
  }
  if (m_bModalState) return;
  m_bModalState = true;
  // The frame of the dialog is held by Qt's modal dialog; the others are disabled.
  if (this != g_modalFrame) Enable(false);
}

void CFrameCommon::EndModalState() {
  if (!m_bModalState) return;
  m_bModalState = false;
  if (this != g_modalFrame) Enable(true);
  if (this != g_modalFrame) return;
  for (CFrameCommon* frame : Frames()) {
    if (frame != this) frame->EndModalState();
  }
  g_modalFrame = nullptr;
}
