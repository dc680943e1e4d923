// The main frame of one open case: the ribbon with its File backstage, the status bar, the
// message bar, the Navigation and Symbols panes and the client area where exactly one editor
// view shows. The frame is the meeting point of the program's windows: its private messages
// (FrameMessages.h), its commands and their states, the one operation that switches editors,
// the idle refresh and the closing across several case frames are all here.
//
// Files: FrameCommon.cpp (construction, creation, layout, caption, activation, closing, pane
// states, ribbon context), FrameEditors.cpp (the editor switch and its lookups),
// FrameMessages.cpp (private messages, end of session, modal state), FrameIdle.cpp (the idle
// refresh), FrameCommands.cpp (commands and their states).
#pragma once

#include <atomic>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/FrameContext.h"
#include "frame/FrameParts.h"
#include "frame/FramePanes.h"
#include "frame/FrameRibbon.h"
#include "frame/MsgBar.h"
#include "frame/backstage/BackstagePage.h"
#include "frame/backstage/BackstageView.h"
#include "fw/ui/Backstage.h"
#include "fw/ui/DockingPanes.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/StatusBar.h"
#include "resources/CommandIds.h"

class CDravelinDoc;
class kDrawing;
class kWrkBk;
struct CaseWizardResult;
struct kParentResources;
namespace fw {
class Object;
}
namespace fw::ui {
class RibbonControl;
}

class CFrameCommon : public fw::ui::MainWindow,
                     public BackstageFrame,
                     public BackstageViewFrame,
                     public CaseViewFrame {
 public:
  // Pane ids of the editor views in the client area.
  static constexpr unsigned kFormEntryPane = 0xE900;
  static constexpr unsigned kRichTextPane = 0xE901;
  // The ribbon's font face and size boxes, read by the rich-text view.
  static constexpr unsigned kFontFaceBox = ids::commands::kRichTextFontFace;
  static constexpr unsigned kFontSizeBox = ids::commands::kRichTextFontSize;
  static constexpr unsigned kLegacyPane = 0xE902;
  static constexpr unsigned kAttachmentPane = 0xE903;
  static constexpr unsigned kStatusBarId = 0xE801;
  static constexpr unsigned kMessageBarId = 0xE806;
  static constexpr unsigned kPropertiesBarId = 0xE80B;
  // Backstage page templates.
  static constexpr unsigned kPageOpenTemplate = 156;
  static constexpr unsigned kPageSaveAsTemplate = 805;
  static constexpr unsigned kPageImportTemplate = 808;
  static constexpr unsigned kPageShareTemplate = 809;
  static constexpr unsigned kPageExportTemplate = 807;
  static constexpr unsigned kPagePrintTemplate = 820;
  static constexpr unsigned kPageHelpTemplate = 812;
  // Scene kind of legacy drawings, which open in the legacy drawing editor.
  static constexpr int kSceneKindLegacy = 9;
  // The window name the creation gives the frame before the caption is set.
  static constexpr const wchar_t* kCreationName = L"CDravelinDoc";

  // The steps of the frame's creation that can fail, in order.
  enum class CreationStep {
    kFrameWindow,
    kStatusBar,
    kCommandBarsObject,
    kCommandBars,
    kMessageBar,
    kPaintManager,
    kRibbon,
    kPaneManager,
    kPanes,
    kSymbolBar,
    kPropertiesBar,
    kLegacyView,
    kNavigator,
    kClientViews,
  };

  CFrameCommon();
  ~CFrameCommon() override;

  // ---- Creation ----
  // The frame for the document: the window, the backstage pages, the bars, the ribbon, the panes
  // and the client views. False when a step failed (logged); the frame is then not shown.
  bool LoadFrame(CDravelinDoc* doc);
  // Shows the frame for its document: its type worked out, its start scene activated.
  void ActivateFrame(int showCommand);
  [[nodiscard]] bool IsCreated() const { return m_bCreated != 0; }
  [[nodiscard]] bool ClientCreated() const { return m_bClientCreated != 0; }

  // ---- The frame's document ----
  // The framework's active document of the frame.
  void SetActiveDocument(CDravelinDoc* doc);
  [[nodiscard]] CDravelinDoc* GetActiveDocument() const { return m_pActiveDocument; }
  // The cell holding the current case document; the views read the document through it.
  virtual CDravelinDoc** GetDocumentCell() = 0;
  [[nodiscard]] CDravelinDoc* GetActiveCaseDocument() const;
  [[nodiscard]] kWrkBk* GetActiveWorkbook() const;

  // ---- Layout and caption ----
  virtual void RepositionEditorViews();
  void RecalcLayout(bool notify = true);
  void OnUpdateFrameTitle();
  [[nodiscard]] std::wstring ProductText() const;
  // The window inside the active view that takes the keyboard focus; null when none.
  [[nodiscard]] fw::ui::Window* GetActiveEditorWindow() const;
  // The framework's active view.
  [[nodiscard]] CFrameView* GetActiveView() const { return m_pActiveView; }
  void SetActiveView(CFrameView* view) { m_pActiveView = view; }

  // ---- Editors ----
  void SetActiveEditor(int kind, std::wstring id, std::wstring name, int viewKey,
                       std::wstring parentId, std::wstring parentName, int force);
  void OpenDrawing(kDrawing& drawing);
  void ActivateAttachmentView(const std::wstring& attachmentId);
  // A dialog of the diagram editor's page is up: the ribbon and the navigator are disabled and
  // the accelerators off, until the end gives them back.
  void OnEditorModalBegin();
  void OnEditorModalEnd();
  void RefreshActiveDrawingEditor();
  // The document, workbook and active drawing; empty when there is no drawing.
  [[nodiscard]] std::shared_ptr<kParentResources> GetActiveParentResources() const;
  [[nodiscard]] int GetActiveSceneType() const;
  void UpdateDockingPanesForEditor(int kind);
  // batched: the show or hide is part of a switch that lays the frame out after it.
  void UpdateMessageBar(bool batched = false);
  void SaveSceneEditSettings();
  [[nodiscard]] const std::unordered_map<std::int32_t, kSceneEditSettings>& SceneEditSettings()
      const {
    return m_mapSceneEditSettings;
  }

  // ---- Ribbon context and pane states ----
  void RibbonActiveViewContextChange(int kind);
  void UpdateBackstageExitCaption();
  virtual void SetPaneState(int paneId, int state);
  [[nodiscard]] virtual int GetPaneState(int paneId) const;
  virtual void SaveDockingPaneStates();
  virtual void LoadDockingPaneStates();

  // ---- Idle refresh ----
  std::intptr_t OnIdleRefresh();
  // The start-up branch of the first idle refresh: the formset choice until confirmed once, then
  // the case wizard.
  void RunStartupBranch();
  // The program is ending (its modal dialogs were cancelled): the start-up shows no further
  // dialog.
  void StopStartupDialogs() { startupDialogsStopped_ = true; }
  // An opened case or a new one with content starts on its first scene; an empty new case runs
  // the case wizard and takes what it chose (a new case from formsets, or a case file opened).
  void RunStartupCaseWizard();
  // The wizard's "open": its first path opened, into this frame's case when the template reuses
  // it; false when the open failed, which leaves the case with the workbook it had.
  bool OpenWizardCase(CDravelinDoc& doc, const CaseWizardResult& result);
  // Opens the scene in its editor: forms and legacy drawings as OpenDrawing does, a diagram that
  // no form shows in the diagram editor.
  void ActivateScene(kDrawing& scene);
  // The modal dialogs of the start-up; empty functions run the real ones. OK answers true.
  struct StartupDialogs {
    std::function<bool(CFrameCommon& frame)> formsetSelection;
    std::function<bool(CFrameCommon& frame, struct CaseWizardResult& result)> caseWizard;
  };
  static void SetStartupDialogs(StartupDialogs dialogs);

  // ---- Session and system notifications ----
  // The session manager asks whether the session may end (logout): 1 when no case is
  // modified, else 0. Nothing is saved and nobody is asked.
  std::intptr_t OnQueryEndSession();
  // The system's settings changed: the cached printer object is dropped (the default printer
  // may be another now).
  void OnSettingChange();

  // ---- Activation ----
  // The frame window became active: with another frame's modal dialog up, that dialog is
  // brought to the front (1875, posted).
  void OnActivate();
  // The frame window moves.
  void OnMoving();

  // ---- Closing ----
  void OnSysCommandClose();
  // A close of the frame: the diagram stored, then the case closed (asking to save unless it
  // is view-only) or, for the last case, the program ended; then the next frame marked by its
  // system menu is closed.
  void OnClose();
  void OnDestroy();
  static void CloseNextPendingFrame(const CFrameCommon* closed);
  // The framework's save question for a modified document: true when closing may go on.
  static bool SaveModified(CDravelinDoc& doc);
  // What ends the program when the last case closes, and what closes one case with its frame;
  // installed by the program's frames (tests record them).
  static void SetExitHandler(std::function<void()> handler);
  static void SetDocumentCloser(std::function<void(CDravelinDoc&)> closer);
  // The frames of the running program, in creation order.
  [[nodiscard]] static std::vector<CFrameCommon*> Frames();

  // ---- Commands ----
  // Attaches the list file to the active case (the attachment that defined one of its lists
  // replaced, the active object passed as the current one): a file that fails the list file
  // check is shown (40854, with the reason), logged and changes nothing; else the case is marked
  // modified and the navigator rebuilds its attachments. nextGuid gets what the attach answered.
  // False without a case document or when nothing was attached.
  bool ImportCustomListXml(const std::wstring& path, std::wstring& nextGuid);
  [[nodiscard]] bool GetPreviewButtonText(const fw::ui::RibbonControl& control,
                                          std::wstring& text) const;
  virtual void SuspendFrameInput();
  virtual void ResumeFrameInput();

  // ---- Modal state across case frames ----
  void BeginModalState();
  void EndModalState();
  [[nodiscard]] bool InModalState() const { return m_bModalState; }

  // ---- Backstage frame ----
  fw::ui::Window& FrameWindow() override { return *this; }
  CDravelinDoc* ActiveCaseDocument() override { return GetActiveCaseDocument(); }
  bool CheckEssentialValues(CDravelinDoc& doc) override;
  void ShowQuickAccessToolbar(bool show) override;

  // ---- Parts, for the views and tests ----
  [[nodiscard]] int ActiveEditorKind() const override { return m_nActiveEditorKind; }
  [[nodiscard]] const std::wstring& ActiveObjectId() const override { return m_strActiveObjectId; }
  [[nodiscard]] const std::wstring& ActiveObjectName() const override {
    return m_strActiveObjectName;
  }
  bool FindSceneEditSettings(std::int32_t drawingId, kSceneEditSettings& out) const override;
  [[nodiscard]] CFrameView* ActiveView() const override { return m_pActiveView; }
  [[nodiscard]] bool ValidationNavigation() const override { return m_bValidationNavigation != 0; }
  void SetValidationNavigation(bool on) override { m_bValidationNavigation = on ? 1 : 0; }
  void ShowEditor(int kind, const std::wstring& id, const std::wstring& name) override {
    SetActiveEditor(kind, id, name, 0, L"", L"", 0);
  }
  void ServeAttachmentInPropertiesBar(CDravelinDoc* document, const std::wstring& attachmentId,
                                      fw::ui::Window& imageWindow) override;
  [[nodiscard]] const std::wstring& ActiveParentId() const override { return m_strActiveParentId; }
  [[nodiscard]] std::wstring RibbonFontFace() const override;
  [[nodiscard]] int RibbonFontPoints() const override;
  [[nodiscard]] const std::wstring& ActiveParentName() const { return m_strActiveParentName; }
  [[nodiscard]] int ActiveViewKey() const { return m_nActiveViewKey; }
  [[nodiscard]] bool FormsFirst() const { return m_bFormsFirst != 0; }
  [[nodiscard]] bool StartupWizardCancelled() const { return m_bStartupWizardCancelled != 0; }
  [[nodiscard]] bool FirstActivationDone() const { return m_bFirstActivationDone != 0; }
  [[nodiscard]] bool ForwardLayerTab() const { return m_bForwardLayerTab != 0; }
  [[nodiscard]] bool ClosingFromSystemMenu() const { return m_bClosingFromSystemMenu != 0; }
  [[nodiscard]] bool TemplateDocument() const { return m_bTemplateDocument != 0; }
  [[nodiscard]] bool ActiveSceneKind9() const { return m_bActiveSceneKind9 != 0; }
  [[nodiscard]] CFrameView* View(int kind) const;
  [[nodiscard]] CFrameSvgEditors* SvgEditors() const { return m_pSvgEditorManager.get(); }
  [[nodiscard]] CFrameNavigator* Navigator() const { return m_wndNavigator.get(); }
  [[nodiscard]] CFrameSymbolBar* SymbolBar() const { return m_wndSymbolBar.get(); }
  [[nodiscard]] CFramePropertiesBar* PropertiesBar() const { return m_wndPropertiesBar.get(); }
  [[nodiscard]] CMsgBar* MessageBar() const { return m_wndMessageBar.get(); }
  [[nodiscard]] fw::ui::StatusBar* StatusBar() const { return m_wndStatusBar.get(); }
  [[nodiscard]] fw::ui::DockingPaneManager& PaneManager() { return m_paneManager; }
  [[nodiscard]] FrameRibbon* Ribbon() const { return m_pRibbon.get(); }
  [[nodiscard]] kRibbonBar* RibbonBar() const { return m_pRibbon ? m_pRibbon->Bar() : nullptr; }
  [[nodiscard]] CRibbonSettings* RibbonSettings() const {
    return m_pRibbon ? m_pRibbon->Settings() : nullptr;
  }
  [[nodiscard]] const BackstagePages& Pages() const { return m_pages; }
  [[nodiscard]] fw::ui::BackstageEntry* BackstageExitCommand() const {
    return m_pBackstageExitCommand;
  }
  // The backstage shows over the frame.
  [[nodiscard]] bool IsBackstageOpen() const;
  // Opens the backstage on its Print page (the print preview of the active view).
  void ShowPrintPage();
  // Makes the backstage pages again, each replacing the one held before.
  void CreateBackstagePages();

 protected:
  // Runs one step of the creation; false when it failed. The steps log their own failures.
  virtual bool CreatePart(CreationStep step);

 private:
  friend class FrameMessageHandlers;
  friend class FrameCommandHandlers;

  bool OnCreate();
  bool OnCreateClient();
  // The scene a document starts on: a "Basic Diagram.tvfs" case, a template or a preview starts
  // on the diagram the first drawing view of its form pages shows, unless the program was started
  // to print; every other document, or without such a diagram, on the first scene (null when the
  // workbook has none).
  [[nodiscard]] static kDrawing* StartScene(CDravelinDoc& doc, kWrkBk& workbook);
  bool CreateRibbonBar();
  // Asks the SVG editor page for the case location when the map settings want it and the case
  // has none.
  void PromptForCaseLocation(CDravelinDoc& doc);
  bool CreateDockingPanes();
  void InstallHandlers();
  void InstallMessageHandlers();
  // ---- Private messages (FrameMessages.cpp): one handler each, in the install's table ----
  std::intptr_t OnIdleRefreshMessage(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnRefreshSelection(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnPrinterDc(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnDropPrinterDc(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnShowPrintPage(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnEditorFromJson(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnAttachmentGuid(std::uintptr_t wParam, std::intptr_t lParam);
  // The message passOn handed on to the navigator as it came.
  template <unsigned passOn>
  std::intptr_t OnPassToNavigator(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnAddAttachmentFile(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnInsertDrawing(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnNextForm(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnRefreshForDocument(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnGuidsReplaced(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnLayerTabSelChange(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnEditorSettingsChanged(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnReplaceDrawing(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnLegacyActiveDrawing(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnClearWizardCancelled(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnRaiseModalDialog(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnForwardLayerTab(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnNewFromWorkbook(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnResetFrame(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnRefreshAttachments(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnRefreshEvidence(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnRefreshTemplateManager(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnNoticesChanged(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnFormRowChanged(std::uintptr_t wParam, std::intptr_t lParam);
  // The SVG editor of the drawing id in wParam when it is ready for page calls; null otherwise.
  [[nodiscard]] CFrameSvgEditor* ReadyEditor(std::uintptr_t wParam) const;
  std::intptr_t OnSetPrimaryView(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnRenameView(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnDeleteView(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnExitCaption(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnThrowTestException(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnDockingPaneNotify(std::uintptr_t wParam, std::intptr_t lParam);

  void InstallCommandHandlers();
  void OnSize();
  void LayoutClient();
  [[nodiscard]] fw::Rect ClientArea() const;
  // The editor switch's steps for the kinds with more to do.
  unsigned ShowLegacyEditor();
  unsigned ShowSvgEditor();
  unsigned ShowAttachmentView();
  // The editor switch's other steps, in the order it takes them: the object and kind to show
  // (false: the switch ends here), what the editor being left keeps (true when an attachment's
  // picture changed), the view being left, the editor of the kind (its pane, 0 for none) and
  // what follows the editor.
  [[nodiscard]] bool ResolveEditorTarget(CDravelinDoc& doc, int& kind, std::wstring& id,
                                         std::wstring& name);
  [[nodiscard]] bool ResolveFirstScene(CDravelinDoc& doc, kWrkBk* workbook, int& kind,
                                       std::wstring& id, std::wstring& name);
  [[nodiscard]] bool HasSvgEditorFor(CDravelinDoc& doc, kWrkBk* workbook, const std::wstring& id);
  void ShowClosedNavigator();
  [[nodiscard]] bool LeaveActiveEditor(int previous);
  void HidePreviousView(CFrameView& previousView, int previous, int kind, const std::wstring& id);
  [[nodiscard]] unsigned ShowEditorOfKind(int kind);
  void HideOtherViews(int kind);
  void PassChangedFavourites();
  void NotifyEditorSwitched(int previous, int kind, bool attachmentsChanged);
  void CloseDocument(CDravelinDoc& doc);
  void ShowView(CFrameView* view);
  void HideView(CFrameView* view);
  [[nodiscard]] bool IsShellPreview() const;
  [[nodiscard]] bool AnnotationMode() const;

  // Active-editor record.
  int m_nActiveEditorKind = editor_kind::kNone;
  std::unique_ptr<CFrameSymbolBar> m_wndSymbolBar;
  std::unique_ptr<CFrameNavigator> m_wndNavigator;
  // The accelerators taken away while an editor page's dialog is up; null otherwise.
  std::shared_ptr<const fw::ui::AcceleratorTable> m_editorModalAccelerators;
  std::unique_ptr<CFramePropertiesBar> m_wndPropertiesBar;
  // The application's commands, asked last; null without an application.
  const fw::ui::CommandRouter* m_pAppCommands = nullptr;
  // The commands of the frame's case document (Save, Save As), asked after the frame's own.
  fw::ui::CommandRouter m_documentCommands;
  std::unique_ptr<CMsgBar> m_wndMessageBar;
  int m_bFirstActivationDone = 0;
  int m_bFormsFirst = 1;
  int m_bValidationNavigation = 0;
  std::uint8_t m_bStartupWizardCancelled = 0;
  bool startupDialogsStopped_ = false;
  int m_bActiveSceneKind9 = 0;
  std::wstring m_strActiveObjectId;
  std::wstring m_strActiveObjectName;
  std::wstring m_strActiveParentId;
  std::wstring m_strActiveParentName;
  int m_nActiveViewKey = 0;
  std::uint8_t m_bTemplateDocument = 0;
  std::unique_ptr<FrameRibbon> m_pRibbon;
  fw::ui::DockingPaneManager m_paneManager;
  DockingPaneStates m_paneStates;
  std::unique_ptr<FramePanes> m_pPanes;
  fw::ui::BackstageEntry* m_pBackstageExitCommand = nullptr;
  std::unique_ptr<fw::ui::StatusBar> m_wndStatusBar;
  std::unique_ptr<CBackstagePageBase> m_pPageOpen;
  std::unique_ptr<CBackstagePageBase> m_pPageSaveAs;
  std::unique_ptr<CBackstagePageBase> m_pPageShare;
  std::unique_ptr<CBackstagePageBase> m_pPageImport;
  std::unique_ptr<CBackstagePageBase> m_pPageExport;
  std::unique_ptr<CBackstagePageBase> m_pPagePrint;
  std::unique_ptr<CBackstagePageBase> m_pPageHelp;
  BackstagePages m_pages;
  std::unique_ptr<CFrameView> m_pLegacyEditorView;
  std::unique_ptr<CFrameView> m_pFormEntryView;
  std::unique_ptr<CFrameView> m_pAttachmentView;
  std::unique_ptr<CFrameView> m_pRichFormView;
  std::unique_ptr<CFrameSvgEditors> m_pSvgEditorManager;
  std::unique_ptr<fw::Object> m_pDefaultPrinterDC;
  bool m_bDefaultPrinterTried = false;
  std::uint8_t m_bCreated = 0;
  std::uint8_t m_bForwardLayerTab = 1;
  int m_bClientCreated = 0;
  std::unordered_map<std::int32_t, kSceneEditSettings> m_mapSceneEditSettings;
  std::uint8_t m_bClosingFromSystemMenu = 0;
  bool m_bHasAccelerators = false;
  // The frame's command handlers (FrameCommands.cpp) and its keys while its input is suspended.
  std::shared_ptr<class FrameCommandHandlers> m_pCommandHandlers;
  std::shared_ptr<const fw::ui::AcceleratorTable> m_hFrameAccel;

  // The framework's part of the frame.
  CDravelinDoc* m_pActiveDocument = nullptr;
  CFrameView* m_pActiveView = nullptr;
  bool m_bInRecalcLayout = false;
  bool m_bModalState = false;
  bool m_bDestroyed = false;
};

// The program's main frame class: the frame with its own document cell.
class kMainFrm : public CFrameCommon {
 public:
  kMainFrm() = default;
  ~kMainFrm() override;
  CDravelinDoc** GetDocumentCell() override { return &m_pDocSlot; }

 private:
  CDravelinDoc* m_pDocSlot = nullptr;
};
