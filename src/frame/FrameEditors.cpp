// The main frame's editor switch: the one operation that changes which editor view fills the
// client area and for which object of the case, with the lookups the frame's commands rely on
// (active document, workbook, drawing, scene type) and the panes and message bar that follow the
// editor kind.
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "frame/FrameCommon.h"
#include "frame/FrameMessages.h"
#include "frame/RibbonBar.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EditorServices.h"
#include "model/drawing/Drawing.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "resources/StringIds.h"
#include "settings/MarqueeBar.h"

namespace {

constexpr const char* kSwitchScope = "CFrameCommon::SetActiveEditor";
// The reason the diagram editor is given when the frame stores the diagram it leaves.
constexpr const wchar_t* kStoreReason = L"CSvgEditorManager::ActiveEditorSave";
// The edit count of a drawing's history when its icon was made.
constexpr std::uint16_t kPropIconEditCount = 83;
// Scene kinds of the frame's choices: attachment workbooks, forms shown in design, and the scene
// type an absent property stands for.
constexpr int kSceneAttachment = 10;
constexpr int kSceneLegacyOnly = 9;
constexpr int kSceneDefault = 3;

// The window's own shown state, whether or not the frame itself is on screen yet.
bool IsShown(const fw::ui::Window* window) {
  // QWidget::isVisible() would be false for every child of a frame not yet shown, so
  // HideOtherViews would pass over views that come up with the frame; isHidden() asks about the
  // widget itself.
  return window != nullptr && window->Widget() != nullptr && !window->Widget()->isHidden();
}

// The frame keeps object ids as text because an attachment is named by its Guid and a drawing by
// its number. OpenDrawing writes drawing 42 as L"42" and the lookups read it back here.
std::int32_t DrawingIdOf(const std::wstring& id) { return fw::LeadingIntSaturated(id); }

// The attachment workbook whose Guid is the id; null when none.
kWrkBk* FindAttachment(CDravelinDoc& doc, const std::wstring& guid) {
  kWrkBk* workbook = nullptr;
  if (!doc.Attachments().FindByProperty(kWrkBk::kPropGuid, guid, workbook)) return nullptr;
  return workbook;
}

void UpdateSizeProperties(const kParentResources& resources) {
  if (resources.drawing != nullptr) {
    resources.drawing->UpdateSizeProperties(resources.document, resources.workbook);
  }
}

}  // namespace

// ---- Lookups ----

CDravelinDoc* CFrameCommon::GetActiveCaseDocument() const {
  // The frame's own document wins; the legacy view's document stands in only while the frame has
  // none. Null when neither exists, which callers test before anything else.
  if (m_pActiveDocument != nullptr) return m_pActiveDocument;
  return m_pLegacyEditorView ? m_pLegacyEditorView->Document() : nullptr;
}

kWrkBk* CFrameCommon::GetActiveWorkbook() const {
  CDravelinDoc* doc = GetActiveCaseDocument();
  return doc != nullptr ? doc->GetWorkbook() : nullptr;
}

// For kSvg the answer is the manager's current editor, one of several, so it changes with
// SetCurrent. Null for kNone and for a view that does not exist.
CFrameView* CFrameCommon::View(int kind) const {
  switch (kind) {
    case editor_kind::kFormEntry:
      return m_pFormEntryView.get();
    case editor_kind::kLegacyDrawing:
      return m_pLegacyEditorView.get();
    case editor_kind::kSvg:
      return m_pSvgEditorManager ? m_pSvgEditorManager->Current() : nullptr;
    case editor_kind::kRichText:
      return m_pRichFormView.get();
    case editor_kind::kAttachment:
      return m_pAttachmentView.get();
    default:
      return nullptr;
  }
}

// Built anew on each call from the active kind and id, so a result taken before a switch still
// describes the old object. The meaning of m_strActiveObjectId depends on the kind: a Guid for an
// attachment, a number for the rest.
std::shared_ptr<kParentResources> CFrameCommon::GetActiveParentResources() const {
  CDravelinDoc* doc = GetActiveCaseDocument();
  if (doc == nullptr) return nullptr;
  kWrkBk* workbook = nullptr;
  kDrawing* drawing = nullptr;
  if (m_nActiveEditorKind == editor_kind::kAttachment) {
    workbook = FindAttachment(*doc, m_strActiveObjectId);
    // Only an attachment of scene type 10 has a drawing to offer; any other leaves drawing null
    // and the whole answer null.
    if (workbook != nullptr &&
        workbook->Qry_PropertyInt(kWrkBk::kPropSceneType) == kSceneAttachment)
      drawing = workbook->Qry_DiagramSceneAt(0);
  } else {
    workbook = doc->GetWorkbook();
    if (workbook != nullptr) drawing = workbook->FindSceneById(DrawingIdOf(m_strActiveObjectId));
  }
  // A non-null answer therefore has its document, workbook and drawing set, and callers use
  // resources->drawing without a test of their own.
  if (drawing == nullptr) return nullptr;
  auto resources = std::make_shared<kParentResources>();
  resources->document = doc;
  resources->workbook = workbook;
  resources->drawing = drawing;
  return resources;
}

// 0 means no document or no such object. An attachment gives its property as stored, so a stored 0
// stays 0.
int CFrameCommon::GetActiveSceneType() const {
  CDravelinDoc* doc = GetActiveCaseDocument();
  if (doc == nullptr) return 0;
  if (m_nActiveEditorKind == editor_kind::kAttachment) {
    const kWrkBk* attachment = FindAttachment(*doc, m_strActiveObjectId);
    return attachment != nullptr ? attachment->Qry_PropertyInt(kWrkBk::kPropSceneType) : 0;
  }
  const std::shared_ptr<kParentResources> resources = GetActiveParentResources();
  if (!resources) return 0;
  const int type = resources->drawing->Qry_SceneKind();
  // Only a drawing gets the default: kind 0 is answered as 3, kind 9 as 9.
  return type != 0 ? type : kSceneDefault;
}

// ---- Opening ----

void CFrameCommon::OpenDrawing(kDrawing& drawing) {
  const int type = drawing.Qry_SceneKind();
  const std::wstring id = std::to_wstring(drawing.Qry_Id());
  if (type == kDrawing::kKindForm) {
    // The same forms-first choice is made again in ResolveEditorTarget, which also serves callers
    // that pass a kind directly; the two have to agree.
    SetActiveEditor(m_bFormsFirst != 0 ? editor_kind::kFormEntry : editor_kind::kLegacyDrawing, id,
                    drawing.GetName(), 0, L"", L"", 0);
    return;
  }
  if (type == kSceneLegacyOnly) {
    // Kind 9 goes to the legacy editor whatever forms-first says, and like a form it has no
    // parent.
    SetActiveEditor(editor_kind::kLegacyDrawing, id, drawing.GetName(), 0, L"", L"", 0);
    return;
  }
  // A diagram opens in the SVG editor under the form whose diagram view shows it.
  if (GetActiveCaseDocument() == nullptr || GetActiveWorkbook() == nullptr) return;
  // Filled by Qry_DependentDiagramViews, and read only after it has answered true.
  kDrawing* form = nullptr;
  std::vector<kShape*> items;
  if (!drawing.Qry_DependentDiagramViews(*GetActiveWorkbook(), form, items)) {
    KLOG(Log::kWrn, "CFrameCommon::OpenDrawing",
         "No form shows the diagram " << fw::WideToUtf8(drawing.GetName()));
    return;
  }
  // The form becomes the parent: diagram 12 shown by form 3 is opened with id L"12", parent id
  // L"3" and view key 0.
  SetActiveEditor(editor_kind::kSvg, id, drawing.GetName(), 0, std::to_wstring(form->Qry_Id()),
                  form->GetName(), 0);
}

void CFrameCommon::OnEditorModalBegin() {
  if (kRibbonBar* bar = RibbonBar()) bar->Enable(false);
  if (m_wndNavigator) m_wndNavigator->Enable(false);
  // Without this test a second begin would replace the kept accelerators with those in force
  // during the modal state, and the end could not bring the real ones back.
  if (!m_editorModalAccelerators) {
    m_editorModalAccelerators = Accelerators();
    SetAccelerators(nullptr);
  }
}

// Begins are not counted: the first end enables the ribbon and navigator and restores the
// accelerators. An end without a begin leaves the accelerators alone.
void CFrameCommon::OnEditorModalEnd() {
  if (kRibbonBar* bar = RibbonBar()) bar->Enable(true);
  if (m_wndNavigator) m_wndNavigator->Enable(true);
  if (m_editorModalAccelerators) SetAccelerators(std::move(m_editorModalAccelerators));
  // The next begin tests this member, so it must be empty whatever SetAccelerators did with its
  // argument.
  m_editorModalAccelerators.reset();
}

void CFrameCommon::ActivateAttachmentView(const std::wstring& attachmentId) {
  // The Guid serves as both id and name, and an attachment has no parent.
  SetActiveEditor(editor_kind::kAttachment, attachmentId, attachmentId, 0, L"", L"", 0);
}

void CFrameCommon::RefreshActiveDrawingEditor() {
  if (GetActiveCaseDocument() == nullptr || GetActiveWorkbook() == nullptr) return;
  WaitCursorScope wait;
  // The form showing the attachments' data is shown again when it is the active one.
  std::wstring name;
  GetActiveWorkbook()->Qry_AttachmentMetadataFormName(name, GetActiveCaseDocument());
  if (!name.empty() && name == m_strActiveObjectName) {
    // The target equals what is already active, so only force 1 gets past the early return in
    // SetActiveEditor. The strings are passed by value, which keeps them intact while the switch
    // overwrites the members.
    SetActiveEditor(editor_kind::kFormEntry, m_strActiveObjectId, m_strActiveObjectName, 0, L"",
                    L"", 1);
  }
}

// ---- The switch ----

void CFrameCommon::SetActiveEditor(int kind, std::wstring id, std::wstring name, int viewKey,
                                   std::wstring parentId, std::wstring parentName, int force) {
  // The switch runs in a fixed order: settle the target, leave the old editor while the members
  // still describe it, store the new target, then show its view. Everything that looks up the
  // active object reads those members, so moving the assignments would save or show the wrong
  // object.
  CDravelinDoc* doc = GetActiveCaseDocument();
  if (doc == nullptr) return;
  // The parent is not compared: the same diagram under another form is no switch, while the same
  // diagram with view key 2 instead of 0 is one.
  if (force == 0 && kind == m_nActiveEditorKind && id == m_strActiveObjectId &&
      name == m_strActiveObjectName && viewKey == m_nActiveViewKey)
    return;

  CFrameView* previousView = m_pActiveView;
  // May change kind, id and name. On false the old editor has not been left and its view stays.
  if (!ResolveEditorTarget(*doc, kind, id, name)) return;
  ShowClosedNavigator();

  // Kept because the member is overwritten below, while the views are told at the end which kind
  // was left.
  const int previous = m_nActiveEditorKind;
  // Needs the old id: SaveSceneEditSettings finds the drawing to save through m_strActiveObjectId.
  const bool attachmentsChanged = LeaveActiveEditor(previous);
  // 1746: the view lets go of what it shows (a hidden diagram editor keeps its page).
  if (previousView != nullptr && previous != editor_kind::kSvg)
    previousView->SendMessage(frame_msg::kReleaseContent);
  // Compares the new id with m_strActiveObjectId, so it has to come before the assignments.
  if (previousView != nullptr) HidePreviousView(*previousView, previous, kind, id);

  m_strActiveObjectId = std::move(id);
  m_strActiveObjectName = std::move(name);
  m_strActiveParentId = std::move(parentId);
  m_strActiveParentName = std::move(parentName);
  m_nActiveEditorKind = kind;
  m_nActiveViewKey = viewKey;
  UpdateDockingPanesForEditor(kind);

  // The pane id of the view shown, or 0 when there is nothing to lay out.
  const unsigned pane = ShowEditorOfKind(kind);
  // Runs after the show because it spares m_pActiveView, which ShowView sets.
  HideOtherViews(kind);
  // The message bar goes with the layout when there is one.
  UpdateMessageBar(pane != 0);
  if (pane != 0) LayoutClient();
  // Comes last, so that views, title, navigator and ribbon find the new state when they update.
  NotifyEditorSwitched(previous, kind, attachmentsChanged);
}

void CFrameCommon::ShowClosedNavigator() {
  // FindPane guards the State call. A pane in a state other than closed is left as the user
  // arranged it.
  if (m_paneManager.FindPane(FramePanes::kNavigatorPane) != nullptr &&
      m_paneManager.State(FramePanes::kNavigatorPane) == fw::ui::PaneState::kClosed)
    m_paneManager.ShowPane(FramePanes::kNavigatorPane);
}

// The steps build on each other: kNone may turn into a form or a diagram, and the form and SVG
// checks below must then see that result. True means that kind, id and name are ready to be
// stored.
bool CFrameCommon::ResolveEditorTarget(CDravelinDoc& doc, int& kind, std::wstring& id,
                                       std::wstring& name) {
  kWrkBk* workbook = doc.GetWorkbook();
  // Nothing named: the workbook's first drawing, or no editor at all.
  if (kind == editor_kind::kNone && !ResolveFirstScene(doc, workbook, kind, id, name)) return false;
  // A form opens in the form entry view or in the legacy editor, as forms-first says.
  if (kind == editor_kind::kFormEntry || kind == editor_kind::kLegacyDrawing) {
    if (const kDrawing* drawing =
            workbook != nullptr ? workbook->FindSceneById(DrawingIdOf(id)) : nullptr) {
      // The drawing's current name replaces the caller's, so an outdated name is not stored. An id
      // without a drawing keeps the kind and name as asked.
      name = drawing->GetName();
      // For example, kFormEntry asked for while forms-first is 0 becomes kLegacyDrawing; a drawing
      // that is no form keeps the kind asked for.
      if (drawing->Qry_IsForm())
        kind = m_bFormsFirst != 0 ? editor_kind::kFormEntry : editor_kind::kLegacyDrawing;
    }
  }
  // A diagram without its editor view leaves everything as it is.
  if (kind == editor_kind::kSvg && !HasSvgEditorFor(doc, workbook, id)) {
    KLOG(Log::kErr, kSwitchScope,
         "No SVG editor view for diagram " << fw::WideToUtf8(id) << "; the editor stays");
    return false;
  }
  return true;
}

bool CFrameCommon::ResolveFirstScene(CDravelinDoc& doc, kWrkBk* workbook, int& kind,
                                     std::wstring& id, std::wstring& name) {
  // Done before the choice, since a first drawing that is a diagram is checked against the
  // manager's editors next.
  if (m_pSvgEditorManager) m_pSvgEditorManager->Refresh(&doc);
  kDrawing* first = workbook != nullptr ? workbook->Qry_SceneAt(0) : nullptr;
  if (first == nullptr) {
    ShowClosedNavigator();
    // SetActiveEditor returns on false before its own assignments, so the active object has to be
    // cleared here.
    m_nActiveEditorKind = editor_kind::kNone;
    m_nActiveViewKey = 0;
    m_strActiveObjectId.clear();
    m_strActiveObjectName.clear();
    m_strActiveParentId.clear();
    m_strActiveParentName.clear();
    return false;
  }
  id = std::to_wstring(first->Qry_Id());
  name = first->GetName();
  // Forms-first is not looked at here; the caller turns kFormEntry into kLegacyDrawing when
  // needed.
  kind = first->Qry_IsForm() ? editor_kind::kFormEntry : editor_kind::kSvg;
  return true;
}

bool CFrameCommon::HasSvgEditorFor(CDravelinDoc& doc, kWrkBk* workbook, const std::wstring& id) {
  CFrameSvgEditor* editor = nullptr;
  const std::int32_t drawingId = DrawingIdOf(id);
  if (m_pSvgEditorManager && workbook != nullptr && workbook->FindSceneById(drawingId) != nullptr) {
    // Refreshed only while the manager has no editors at all; a diagram missing from a filled
    // manager is answered with false.
    if (!m_pSvgEditorManager->HasEditors()) m_pSvgEditorManager->Refresh(&doc);
    editor = m_pSvgEditorManager->GetEditor(drawingId);
  }
  return editor != nullptr;
}

// The answer is true only when an attachment's picture was edited since its icon was made; it
// reaches the navigator through NotifyEditorSwitched.
bool CFrameCommon::LeaveActiveEditor(int previous) {
  // Keep what the editor being left holds.
  bool attachmentsChanged = false;
  if (previous == editor_kind::kLegacyDrawing) {
    SaveSceneEditSettings();
  } else if (previous == editor_kind::kSvg) {
    CFrameSvgEditor* current = m_pSvgEditorManager ? m_pSvgEditorManager->Current() : nullptr;
    // A diagram is stored through its page, so an editor whose bridge is not ready is left without
    // a store.
    if (current != nullptr && current->BridgeState() == CFrameSvgEditor::kBridgeReady)
      current->StoreDiagram(kStoreReason);
  } else if (previous == editor_kind::kAttachment && m_pAttachmentView) {
    if (kDrawing* picture = m_pAttachmentView->PictureDrawing()) {
      // Property 83 at 4 and a change counter at 6 give true; equal numbers give false.
      attachmentsChanged = picture->Qry_PropertyInt(kPropIconEditCount) !=
                           static_cast<std::int64_t>(picture->History().Qry_ChangeCounter());
    }
  }
  return attachmentsChanged;
}

void CFrameCommon::HidePreviousView(CFrameView& previousView, int previous, int kind,
                                    const std::wstring& id) {
  // Within one kind the same view serves the next object and stays up; only diagrams, with an
  // editor each, need the branch below. The properties bar loses its target here and is shown
  // again by the editors that use it.
  if (kind != previous) {
    HideView(&previousView);
    if (IsShown(m_wndPropertiesBar.get())) {
      m_wndPropertiesBar->ClearTarget();
      m_wndPropertiesBar->Hide();
    }
    if (previous == editor_kind::kLegacyDrawing && m_pLegacyEditorView)
      m_pLegacyEditorView->ShowSideWindows(false);
  } else if (kind == editor_kind::kSvg && id != m_strActiveObjectId) {
    // Another diagram's editor takes the place of this one.
    HideView(&previousView);
  }
}

void CFrameCommon::HideOtherViews(int kind) {
  // The view left is not always the one the frame last showed (the first activation forgets it),
  // so every other view still on screen is let go of and hidden here.
  const auto leave = [this, kind](CFrameView* view, bool release) {
    // A view that HidePreviousView already hid is skipped, so it does not get OnHidden twice.
    if (view == nullptr || view == m_pActiveView || !IsShown(view)) return;
    if (release) view->SendMessage(frame_msg::kReleaseContent);
    HideView(view);
    if (view == m_pLegacyEditorView.get() && kind != editor_kind::kLegacyDrawing)
      m_pLegacyEditorView->ShowSideWindows(false);
  };
  for (CFrameView* view : {m_pLegacyEditorView.get(), m_pFormEntryView.get(),
                           m_pAttachmentView.get(), m_pRichFormView.get()})
    leave(view, true);
  // A hidden diagram editor keeps its page.
  if (m_pSvgEditorManager)
    m_pSvgEditorManager->ForEachEditor(
        [&leave](CFrameSvgEditor& editor) { leave(&editor, false); });
}

// The returned pane id also steers the layout: 0 makes SetActiveEditor skip LayoutClient and
// leaves the layout to UpdateMessageBar.
unsigned CFrameCommon::ShowEditorOfKind(int kind) {
  switch (kind) {
    case editor_kind::kFormEntry:
      ShowView(m_pFormEntryView.get());
      if (m_wndPropertiesBar) m_wndPropertiesBar->Hide();
      return kFormEntryPane;
    case editor_kind::kLegacyDrawing:
      return ShowLegacyEditor();
    case editor_kind::kSvg:
      PassChangedFavourites();
      return ShowSvgEditor();
    case editor_kind::kRichText:
      ShowView(m_pRichFormView.get());
      return kRichTextPane;
    case editor_kind::kAttachment:
      return ShowAttachmentView();
    default:
      return 0;
  }
}

void CFrameCommon::PassChangedFavourites() {
  // Stays up until the function returns, so it covers both the update and the page calls.
  ScopedMarqueeBar marquee(ids::strings::kProcessingDiagram);
  // Pages are called only when the update answers true, and only those that are ready.
  if (m_pSvgEditorManager && m_pSvgEditorManager->UpdateFavoritesJson()) {
    const std::wstring favourites = m_pSvgEditorManager->FavoritesJson();
    m_pSvgEditorManager->ForEachReadyEditor(
        [&favourites](CFrameSvgEditor& editor) { editor.PageCall(L"setPreferences", favourites); });
  }
}

void CFrameCommon::NotifyEditorSwitched(int previous, int kind, bool attachmentsChanged) {
  // Hidden views are told too; each gets the kind that was left, not the new one.
  for (CFrameView* view : {m_pLegacyEditorView.get(), m_pFormEntryView.get(),
                           m_pAttachmentView.get(), m_pRichFormView.get()}) {
    if (view != nullptr) view->OnUpdate(previous);
  }
  if (m_pSvgEditorManager)
    m_pSvgEditorManager->ForEachEditor(
        [previous](CFrameSvgEditor& editor) { editor.OnUpdate(previous); });
  if (IsShown(m_wndPropertiesBar.get())) m_wndPropertiesBar->RebuildControls();
  OnUpdateFrameTitle();
  if (m_wndNavigator) m_wndNavigator->SyncSelection(attachmentsChanged);
  RibbonActiveViewContextChange(kind);
  // A template opened for editing shows no navigator.
  if (CDravelinDoc* current = GetActiveCaseDocument();
      current != nullptr && current->GetDocType() == CDravelinDoc::kTypeSvgTemplate)
    m_paneManager.ClosePane(FramePanes::kNavigatorPane);
}

unsigned CFrameCommon::ShowLegacyEditor() {
  const std::shared_ptr<kParentResources> resources = GetActiveParentResources();
  // The pane id is returned even without a drawing, so the client area is still laid out, but no
  // view is shown.
  if (!resources) return kLegacyPane;
  UpdateSizeProperties(*resources);
  if (m_wndPropertiesBar) m_wndPropertiesBar->Show();
  if (m_pLegacyEditorView && m_wndSymbolBar) {
    m_pLegacyEditorView->SetSymbolBar(m_wndSymbolBar ? m_wndSymbolBar->EditorBar() : nullptr);
    m_wndSymbolBar->SetEditorAttached(true);
  }
  ShowView(m_pLegacyEditorView.get());
  // Asked for after ShowView has made the legacy view the active one; the properties bar then
  // serves the drawing in that window.
  if (fw::ui::Window* editWindow = GetActiveEditorWindow(); editWindow && m_wndPropertiesBar)
    m_wndPropertiesBar->SetTarget(CDravelinDoc::From(resources->document),
                                  resources->drawing->Qry_Id(), editWindow);
  return kLegacyPane;
}

unsigned CFrameCommon::ShowSvgEditor() {
  const std::shared_ptr<kParentResources> resources = GetActiveParentResources();
  // Each 0 returned here means that no diagram view was shown, so the switch skips LayoutClient.
  if (!resources || !m_pSvgEditorManager) return 0;
  if (!m_pSvgEditorManager->HasEditors())
    m_pSvgEditorManager->Refresh(CDravelinDoc::From(resources->document));
  const std::int32_t drawingId = resources->drawing->Qry_Id();
  CFrameSvgEditor* editor = m_pSvgEditorManager->GetEditor(drawingId);
  if (editor == nullptr) return 0;
  // Only the first show starts the bridge; later ones find it started and keep the page as it was.
  if (editor->BridgeState() == CFrameSvgEditor::kBridgeNotStarted) {
    // The editor watches the clipboard itself once its bridge runs.
    editor->Startup(m_pSvgEditorManager->GetEditorOptionsJson(drawingId));
    editor->SetRibbonSettings(RibbonSettings());
  }
  // UpdateMessageBar, LeaveActiveEditor and View(kSvg) go by the current editor, so it must be set
  // before the switch goes on.
  m_pSvgEditorManager->SetCurrent(drawingId);
  // With view key 2 a ready page gets activateView with L"2" at once; otherwise the editor holds
  // the 2 as its pending key.
  if (editor->BridgeState() == CFrameSvgEditor::kBridgeReady) {
    editor->PageCall(L"activateView", std::to_wstring(m_nActiveViewKey));
  } else {
    editor->SetPendingViewKey(m_nActiveViewKey);
  }
  ShowView(editor);
  // Each diagram editor has a pane id of its own, unlike the other kinds with their fixed ids.
  return editor->PaneId();
}

void CFrameCommon::ServeAttachmentInPropertiesBar(CDravelinDoc* document,
                                                  const std::wstring& attachmentId,
                                                  fw::ui::Window& imageWindow) {
  if (m_wndPropertiesBar && m_wndPropertiesBar->Widget() != nullptr)
    m_wndPropertiesBar->SetAttachmentTarget(document, attachmentId, &imageWindow);
}

unsigned CFrameCommon::ShowAttachmentView() {
  // Null for an attachment whose scene type is not 10; the size update is then skipped and the
  // view is shown all the same.
  if (const std::shared_ptr<kParentResources> resources = GetActiveParentResources())
    UpdateSizeProperties(*resources);
  if (m_wndPropertiesBar) m_wndPropertiesBar->Show();
  ShowView(m_pAttachmentView.get());
  if (m_pAttachmentView) m_pAttachmentView->ShowAttachment(m_strActiveObjectId);
  return kAttachmentPane;
}

void CFrameCommon::ShowView(CFrameView* view) {
  if (view == nullptr) return;
  // Set before Show, so code that runs while the view comes up already finds it active.
  m_pActiveView = view;
  view->Show();
  // The views share the client area, so the new one is put above its siblings.
  if (view->Widget() != nullptr) view->Widget()->raise();
  view->OnShown();
}

// m_pActiveView is not cleared: it goes on naming the hidden view until ShowView sets another.
void CFrameCommon::HideView(CFrameView* view) {
  if (view == nullptr) return;
  view->Hide();
  view->OnHidden();
}

// ---- What follows the editor kind ----

void CFrameCommon::UpdateDockingPanesForEditor(int kind) {
  if (!m_pPanes) return;
  const CDravelinDoc* doc = GetActiveCaseDocument();
  FramePanes::EditorState state;
  // No document is no preview.
  state.shellPreview = doc != nullptr && doc->IsShellPreview();
  state.legacyViewExists = m_pLegacyEditorView != nullptr;
  state.showSideWindows = [this](bool show) {
    // Tested when the callback runs, not when the state is filled in.
    if (m_pLegacyEditorView) m_pLegacyEditorView->ShowSideWindows(show);
  };
  m_pPanes->UpdateForEditor(kind, state);
}

void CFrameCommon::UpdateMessageBar(bool batched) {
  std::wstring text;
  // Never reaches the bar: whenever the text is not empty, the kind has been set below.
  int barKind = 5;
  if (m_nActiveEditorKind == editor_kind::kSvg && m_pSvgEditorManager) {
    if (const CFrameSvgEditor* editor = m_pSvgEditorManager->Current()) {
      text = editor->FirstNotice();
      barKind = CMsgBar::kKindRetry;
      // The first notice has precedence; the second shows only while the first is empty.
      if (text.empty()) {
        text = editor->SecondNotice();
        barKind = CMsgBar::kKindRemove;
      }
    }
  }
  CMsgBar* bar = m_wndMessageBar.get();
  if (bar != nullptr) {
    if (!text.empty()) {
      bar->ShowMessage(barKind, text);
      // The frame is laid out only when the bar appears or disappears; a new text in a bar already
      // showing returns here.
      if (IsShown(bar)) return;
      bar->Show();
    } else {
      if (!IsShown(bar)) return;
      bar->Hide();
    }
  }
  // The bar sits under the ribbon: the frame is laid out again unless the switch does it.
  if (!batched) RecalcLayout();
}

void CFrameCommon::SaveSceneEditSettings() {
  const std::shared_ptr<kParentResources> resources = GetActiveParentResources();
  if (!resources || !m_pLegacyEditorView) return;
  const std::int32_t drawingId = resources->drawing->Qry_Id();
  // The view answers only while its window shows that very drawing; it forwards its view
  // settings to the drawing's active layer and gives the layer, zoom and centre.
  kSceneEditSettings settings;
  // On false an earlier entry for the drawing stays as it was.
  if (!m_pLegacyEditorView->SceneEditState(drawingId, settings)) return;
  settings.m_nSceneId = drawingId;
  // One entry per drawing: leaving drawing 7 again replaces what was kept for it the last time.
  m_mapSceneEditSettings[drawingId] = settings;
}

bool CFrameCommon::FindSceneEditSettings(std::int32_t drawingId, kSceneEditSettings& out) const {
  const auto found = m_mapSceneEditSettings.find(drawingId);
  // out is left untouched when nothing was kept, so the caller's values stand.
  if (found == m_mapSceneEditSettings.end()) return false;
  out = found->second;
  return true;
}
