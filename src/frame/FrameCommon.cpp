// The main frame: construction, creation, layout, caption, activation, closing, pane states and
// the ribbon's context.
#include "frame/FrameCommon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <sstream>
#include <utility>

#include "app/AppCommon.h"
#include "app/AppMessageBox.h"
#include "app/DravelinApp.h"
#include "document/DocProperties.h"
#include "document/CustomListMgr.h"
#include "document/DravelinDoc.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "frame/FrameMessages.h"
#include "frame/RibbonBar.h"
#include "frame/backstage/BackstagePageOpen.h"    // Open page.
#include "frame/backstage/BackstagePagePrint.h"   // Print page.
#include "frame/backstage/BackstagePageSaveAs.h"  // Save As page.
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/DialogTemplate.h"
#include "fw/ui/Menu.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/TouchScreen.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysDisplay.h"

namespace {

constexpr const char* kScope = "CFrameCommon";
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 800;
// Show commands of ActivateFrame.
constexpr int kShowMaximized = 3;

// The list borrows its frames: OnCreate adds one once its client windows exist, and OnDestroy
// takes it out. Being a function-local static, it is built on the first call, whatever the order
// in which other files' statics are initialised.
std::vector<CFrameCommon*>& FrameList() {
  static std::vector<CFrameCommon*> frames;
  return frames;
}

// One close at a time over all frames: a save question's event loop may close another frame.
bool g_inClose = false;

// Returned by reference so that SetExitHandler can assign to it. It stays empty until then, and
// OnClose tests it before calling.
std::function<void()>& ExitHandler() {
  static std::function<void()> handler;
  return handler;
}

// While this is empty, CloseDocument falls back to the document's own OnCloseDocument; a closer
// that is set replaces that call entirely.
std::function<void(CDravelinDoc&)>& DocumentCloser() {
  static std::function<void(CDravelinDoc&)> closer;
  return closer;
}

// Creation, close and destruction all log a frame through this text, so the lines of one frame can
// be matched when several are open.
std::string Address(const void* object) {
  std::ostringstream text;
  text << std::hex << object;
  return text.str();
}

// A backstage page whose own issue has not landed: an empty page that says so once.
class StandInPage final : public CBackstagePageBase {
 public:
  StandInPage(unsigned templateId, std::string name)
      : CBackstagePageBase(Template(templateId)), name_(std::move(name)) {}
  bool OnSetActive() override {
    // WAITS(backstage pages): the page of this tab.
    Log::NotAvailableOnce(logged_, "CBackstageView", name_ + ":");
    return CBackstagePageBase::OnSetActive();
  }

 private:
  // Static because it runs in the base class initialiser, when name_ and logged_ do not exist yet.
  static fw::ui::DialogTemplate Template(unsigned id) {
    fw::ui::DialogTemplate dialog;
    dialog.id = id;
    dialog.width = 400;
    dialog.height = 300;
    dialog.styles = {L"WS_CHILD"};
    return dialog;
  }
  std::string name_;
  std::atomic<bool> logged_{false};
};

// The frame widget's activation and close reach the frame.
class FrameEventFilter final : public QObject {
 public:
  explicit FrameEventFilter(CFrameCommon& frame) : QObject(frame.Widget()), frame_(frame) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == frame_.Widget() && event->type() == QEvent::WindowActivate) frame_.OnActivate();
    return false;
  }

 private:
  CFrameCommon& frame_;
};

}  // namespace

// ---- Construction ----

CFrameCommon::CFrameCommon() : fw::ui::MainWindow(L"") {
  Widget()->resize(kDefaultWidth, kDefaultHeight);
  m_pSvgEditorManager = FrameParts::MakeSvgEditors(*this);
  // The handlers go in long before LoadFrame makes the views and bars. They therefore look each
  // part up when they run and test it for null, and OnSize does nothing until m_bCreated is set.
  InstallHandlers();
}

CFrameCommon::~CFrameCommon() {
  m_pDefaultPrinterDC.reset();
  KLOG(Log::kInf, kScope, "Frame destructor: " << Address(this));
  // Takes the frame off the list and passes on the main widget role before the views and bars are
  // torn down, so Frames() does not hand out a half-dismantled frame. The mark keeps the pane
  // states from being saved twice when OnDestroy has already run.
  if (!m_bDestroyed) OnDestroy();
  m_mapSceneEditSettings.clear();
  m_pSvgEditorManager.reset();
  // The ribbon's backstage hosts the pages; it goes before them.
  m_pRibbon.reset();
  // These are plain pointers into the page members reset below, so they are cleared while the
  // pages still exist.
  m_pages = {};
  m_pPageHelp.reset();
  m_pPagePrint.reset();
  m_pPageExport.reset();
  m_pPageImport.reset();
  m_pPageShare.reset();
  m_pPageSaveAs.reset();
  m_pPageOpen.reset();
  m_pPanes.reset();
  // The views go before the symbol bar, because the legacy view was given that bar's EditorBar()
  // pointer when it was made.
  m_pLegacyEditorView.reset();
  m_pFormEntryView.reset();
  m_pAttachmentView.reset();
  m_pRichFormView.reset();
  m_wndStatusBar.reset();
  m_wndMessageBar.reset();
  if (m_pAppCommands != nullptr) RemoveCommandRoute(m_pAppCommands);
  RemoveCommandRoute(&m_documentCommands);
  // The route is a pointer to a table inside the properties bar, so it has to be withdrawn before
  // the bar is reset on the next line.
  if (m_wndPropertiesBar) RemoveCommandRoute(&m_wndPropertiesBar->Commands());
  m_wndPropertiesBar.reset();
  m_wndNavigator.reset();
  m_wndSymbolBar.reset();
}

kMainFrm::~kMainFrm() = default;

void CFrameCommon::InstallHandlers() {
  // Commands are offered to the active view (and the view's editor window) first.
  SetCommandTarget([this]() -> fw::ui::Window* { return m_pActiveView; });
  SetCloseHandler([this] {
    // A print preview takes the close as Escape: the preview ends, the program does not.
    if (m_pActiveView != nullptr && m_pActiveView->IsPrintPreview()) {
      // Posted, so the Escape is handled from the event loop after this handler has returned. The
      // return below skips OnClose, so closing the case takes another close once the preview is
      // gone.
      m_pActiveView->PostMessage(fw::ui::msg::kKeyDown, fw::ui::vk::kEscape, 1);
      return false;
    }
    // The window manager's close button is the system menu's Close.
    OnSysCommandClose();
    // The mark set just before matters when another frame is already closing: OnClose then returns
    // at once, the mark stays, and CloseNextPendingFrame posts a close to this frame when the
    // running one completes without being cancelled.
    OnClose();
    // The frame goes with its document, never by the window's own close.
    return false;
  });
  new FrameEventFilter(*this);
  // A posted close (the next frame marked by its system menu, a closing case).
  SetMessageHandler(fw::ui::msg::kClose, [this](std::uintptr_t, std::intptr_t) {
    OnClose();
    return 0;
  });
  SetMessageHandler(fw::ui::msg::kSize, [this](std::uintptr_t, std::intptr_t) {
    OnSize();
    return 0;
  });
  // The answer is 1 for a failure and 0 for success, and a frame without an editor manager also
  // answers 0. The text about what failed is not passed on to the sender.
  SetMessageHandler(frame_msg::kStoreAllDiagrams, [this](std::uintptr_t, std::intptr_t) {
    std::wstring failed;
    return m_pSvgEditorManager && !m_pSvgEditorManager->StoreAllDiagrams(failed) ? 1 : 0;
  });
  // The order counts: the current id and m_pActiveView are cleared before CloseEditor, because the
  // command target and the close handler read m_pActiveView and must not find an editor that is
  // gone. An editor other than the active one leaves m_pActiveView as it is.
  SetMessageHandler(frame_msg::kCloseSvgEditor, [this](std::uintptr_t, std::intptr_t lParam) {
    if (!m_pSvgEditorManager) return 0;
    const auto id = static_cast<std::int32_t>(lParam);
    if (m_pSvgEditorManager->CurrentId() == id) m_pSvgEditorManager->SetCurrent(0);
    if (CFrameSvgEditor* editor = m_pSvgEditorManager->GetEditor(id);
        editor == m_pActiveView && editor != nullptr) {
      m_pActiveView = nullptr;
    }
    m_pSvgEditorManager->CloseEditor(id);
    return 0;
  });
  // The answer travels through the borrowed byte and not through the return value, which is 0
  // either way; a null from Borrowed means there is nothing to write.
  SetMessageHandler(frame_msg::kToolkitFlag, [](std::uintptr_t, std::intptr_t lParam) {
    // The toolkit's record carries one byte flag the frame sets.
    if (auto* flag = fw::ui::Borrowed<std::uint8_t>(lParam)) *flag = 1;
    return 0;
  });
  InstallMessageHandlers();
  InstallCommandHandlers();
  // The pages' tabs the frame always offers (a preview or a template disables some by hand).
  for (const unsigned id : {CBackstageView::kPageOpen, CBackstageView::kPageHelp})
    Commands().OnUpdate(id, [](unsigned, fw::ui::CommandState& state) { state.enabled = true; });
}

// ---- Creation ----

void CFrameCommon::CreateBackstagePages() {
  const auto make = [](std::unique_ptr<CBackstagePageBase>& page, unsigned id, const char* name) {
    page = std::make_unique<StandInPage>(id, name);
  };
  // Open page.
  m_pPageOpen = std::make_unique<CBackstagePageOpen>();
  m_pPageOpen->SetFrame(this);
  // Save As page.
  m_pPageSaveAs = std::make_unique<CBackstagePageSaveAs>();
  // End of Save As page.
  make(m_pPageImport, kPageImportTemplate, "Import page");
  make(m_pPageShare, kPageShareTemplate, "Share page");
  make(m_pPageExport, kPageExportTemplate, "Export page");
  m_pPagePrint = std::make_unique<CBackstagePagePrint>();
  make(m_pPageHelp, kPageHelpTemplate, "Help page");
  for (CBackstagePageBase* page : {m_pPageSaveAs.get(), m_pPageExport.get(), m_pPagePrint.get()})
    page->SetFrame(this);
  // Filled last, since the entries borrow from the page members made above, and before OnCreate,
  // whose ribbon step hands this list to FrameRibbon::Create. Its order is not the creation order:
  // Share stands before Import here.
  m_pages = {m_pPageOpen.get(),   m_pPageSaveAs.get(), m_pPageShare.get(), m_pPageImport.get(),
             m_pPageExport.get(), m_pPagePrint.get(),  m_pPageHelp.get()};
}

// The document is set first because the creation steps read it for the ribbon's state and the
// caption, and the pages are made before OnCreate because the ribbon takes them. On failure the
// frame is only hidden; the parts made so far stay until the destructor.
bool CFrameCommon::LoadFrame(CDravelinDoc* doc) {
  SetActiveDocument(doc);
  // The window's own look: right to left when the locale asks for it.
  if (const kGlobals* globals = kGlobalOptions::Current();
      globals != nullptr && globals->layoutRTL != 0) {
    // The first call turns this window alone. The second changes Qt's default for the whole
    // application, so other frames' widgets without a direction of their own follow it too.
    Widget()->setLayoutDirection(Qt::RightToLeft);
    QApplication::setLayoutDirection(Qt::RightToLeft);
  }
  CreateBackstagePages();
  if (!OnCreate()) {
    Hide();
    return false;
  }
  // The frame's own keys, kept for the time its input is suspended.
  m_hFrameAccel = fw::ui::AcceleratorTable::Load(FrameRibbon::kAcceleratorTable);
  SetAccelerators(m_hFrameAccel);
  return true;
}

// Makes one part and tells whether it succeeded. The steps do not check their order; OnCreate and
// OnCreateClient keep it. The legacy view reads the symbol bar, and the panes take the navigator
// and the symbol bar, so those must come earlier. A value outside the switch counts as a failure.
bool CFrameCommon::CreatePart(CreationStep step) {
  switch (step) {
    case CreationStep::kFrameWindow:
      // A name for the time of creation only; OnUpdateFrameTitle replaces it at the end of
      // OnCreateClient.
      SetText(kCreationName);
      return true;
    case CreationStep::kStatusBar:
      m_wndStatusBar = std::make_unique<fw::ui::StatusBar>(*this);
      return m_wndStatusBar->Create(
          {fw::ui::StatusBar::kMessagePane, fw::ui::StatusBar::kIndicatorCaps,
           fw::ui::StatusBar::kIndicatorNum, fw::ui::StatusBar::kIndicatorScroll},
          kStatusBarId);
    case CreationStep::kCommandBarsObject:
    case CreationStep::kCommandBars:
    case CreationStep::kPaintManager:
      // The bars are the frame's own widgets; there is no toolkit object to make.
      return true;
    case CreationStep::kMessageBar:
      m_wndMessageBar = std::make_unique<CMsgBar>(*this, *this);
      // Hidden at first, and ClientArea gives the bar a strip only while it is visible, so it
      // takes no room until something shows it.
      m_wndMessageBar->Hide();
      return true;
    case CreationStep::kRibbon:
      return CreateRibbonBar();
    case CreationStep::kPaneManager:
      // A manager already installed on this frame counts as success, so repeating the step does
      // not install it a second time.
      return m_paneManager.Frame() == this || m_paneManager.Install(*this);
    case CreationStep::kPanes:
      return CreateDockingPanes();
    case CreationStep::kSymbolBar:
      m_wndSymbolBar = FrameParts::MakeSymbolBar(*this);
      if (m_wndSymbolBar) m_wndSymbolBar->Hide();
      return m_wndSymbolBar != nullptr;
    case CreationStep::kPropertiesBar:
      m_wndPropertiesBar = FrameParts::MakePropertiesBar(*this);
      if (m_wndPropertiesBar) m_wndPropertiesBar->Hide();
      return m_wndPropertiesBar != nullptr;
    case CreationStep::kLegacyView:
      m_pLegacyEditorView = FrameParts::MakeView(*this, editor_kind::kLegacyDrawing, kLegacyPane);
      if (m_pLegacyEditorView) {
        m_pLegacyEditorView->SetSymbolBar(m_wndSymbolBar ? m_wndSymbolBar->EditorBar() : nullptr);
        // The view receives the address of the frame's document cell and not the document. A later
        // SetActiveDocument writes to that cell, and the views see the change without being told
        // one by one.
        m_pLegacyEditorView->SetDocumentCell(GetDocumentCell());
      }
      return m_pLegacyEditorView != nullptr;
    case CreationStep::kNavigator:
      m_wndNavigator = FrameParts::MakeNavigator(*this);
      return m_wndNavigator != nullptr;
    case CreationStep::kClientViews:
      m_pFormEntryView = FrameParts::MakeView(*this, editor_kind::kFormEntry, kFormEntryPane);
      m_pRichFormView = FrameParts::MakeView(*this, editor_kind::kRichText, kRichTextPane);
      m_pAttachmentView = FrameParts::MakeView(*this, editor_kind::kAttachment, kAttachmentPane);
      for (CFrameView* view :
           {m_pFormEntryView.get(), m_pRichFormView.get(), m_pAttachmentView.get()}) {
        if (view != nullptr) view->SetDocumentCell(GetDocumentCell());
      }
      // All three views are attempted even when the first fails, which lets OnCreateClient look at
      // m_pAttachmentView by itself to decide whether to log.
      return m_pFormEntryView && m_pRichFormView && m_pAttachmentView;
  }
  return false;
}

// Client windows come first, since the later pane step needs the navigator and the symbol bar. The
// first step that fails ends the creation with false, and m_bCreated then stays 0, which keeps
// OnSize and RecalcLayout idle and stops OnDestroy from saving pane states.
bool CFrameCommon::OnCreate() {
  const auto fail = [](const char* text) {
    KLOG(Log::kErr, "CFrameCommon::OnCreate", text);
    return false;
  };
  if (!CreatePart(CreationStep::kFrameWindow))
    return fail("Failure during invocation of parent OnCreate");
  // The client windows come with the window itself; they log their own failures.
  if (!OnCreateClient()) return false;
  // A frame whose client windows failed is never listed. One that fails in a later step is already
  // on the list and leaves it through OnDestroy.
  FrameList().push_back(this);
  // The first frame becomes the main widget; when it goes, OnDestroy gives the role to the next
  // frame on the list.
  if (fw::ui::Window::MainWidget() == nullptr) fw::ui::Window::SetMainWidget(Widget());
  if (!CreatePart(CreationStep::kStatusBar)) return fail("Failed to create status bar");
  if (!CreatePart(CreationStep::kCommandBarsObject))
    return fail("Failed to create XTP command bars object");
  if (!CreatePart(CreationStep::kCommandBars)) return fail("Failed to initialize XTP command bars");
  // The message bar's failure has no line of its own.
  if (!CreatePart(CreationStep::kMessageBar)) return false;
  if (!CreatePart(CreationStep::kPaintManager)) return fail("Failed to create XTP PaintManager");
  if (!CreatePart(CreationStep::kRibbon)) return fail("Failed to create ribbon bar");
  if (!CreatePart(CreationStep::kPaneManager)) return fail("Failed to create docking pane manager");
  if (!CreatePart(CreationStep::kPanes)) return fail("Base class failed to create docking panes");
  LoadDockingPaneStates();
  // Set only after the pane states are loaded: from here on sizes are acted on, and OnDestroy may
  // save the states.
  m_bCreated = 1;
  LayoutClient();
  Invalidate();
  KLOG(Log::kInf, "CFrameCommon::OnCreate", "Frame created (hex address): " << Address(this));
  return true;
}

bool CFrameCommon::CreateDockingPanes() {
  m_pPanes = std::make_unique<FramePanes>(m_paneManager, m_paneStates);
  if (!m_pPanes->CreateDockingPanes(m_wndNavigator.get(), m_wndSymbolBar.get(),
                                    Qry_TouchScreenMode() != 0))
    return false;
  // Connected only once the panes exist, so the manager cannot call LayoutClient through this
  // handler while they are still being made.
  m_paneManager.SetLayoutHandler([this] { LayoutClient(); });
  return true;
}

bool CFrameCommon::OnCreateClient() {
  if (!CreatePart(CreationStep::kSymbolBar)) {
    KLOG(Log::kErr, "CFrameCommon::OnCreateClient", "Failed to create CSymbolBar!");
    return false;
  }
  if (!CreatePart(CreationStep::kPropertiesBar)) {
    KLOG(Log::kErr, "CFrameCommon::OnCreateClient", "Error creating CPropertiesBar!");
    return false;
  }
  // Unlike the bars and the navigator, a missing legacy view does not return at once. The
  // navigator, the command routes and the caption are still set up, the other client views are
  // skipped, and the false result comes at the very end.
  m_bClientCreated = CreatePart(CreationStep::kLegacyView) ? 1 : 0;
  if (m_bClientCreated == 0) {
    KLOG(Log::kFtl, "CFrameCommon::CreateLegacyDrawingEditor",
         "Failed to create CViewDgmEditor! Error: 0");
  }
  if (!CreatePart(CreationStep::kNavigator)) {
    KLOG(Log::kErr, "CFrameCommon::OnCreateClient", "Failed to create CNavigatorDialog!");
    return false;
  }
  if (m_bClientCreated != 0) {
    const bool made = CreatePart(CreationStep::kClientViews);
    // Only a missing attachment view is logged here. If the form entry or rich form view is the
    // one missing, the creation fails just the same but without this line.
    if (!made && !m_pAttachmentView) {
      KLOG(Log::kFtl, "CFrameCommon::CreateAttachmentEditor",
           "Failed to create CViewEvidence! Error: 0");
    }
    m_bClientCreated = made ? 1 : 0;
  }
  *GetDocumentCell() = GetActiveCaseDocument();
  if (m_wndPropertiesBar && m_wndPropertiesBar->Widget() != nullptr) {
    // The bar was made before the views, and Qt places a later sibling on top of an earlier one,
    // so it has to be raised above them.
    m_wndPropertiesBar->Widget()->raise();
    // Commands the frame does not take are offered to the properties bar.
    AddCommandRoute(&m_wndPropertiesBar->Commands());
  }
  // Then to the application (New, Open, the recent files, ...).
  if (const CAppCommon* app = CAppCommon::Current(); app != nullptr && m_pAppCommands == nullptr) {
    // Kept so that the destructor can withdraw exactly this route; the null test above keeps the
    // application's commands from being added twice.
    m_pAppCommands = &app->Commands();
    AddCommandRoute(m_pAppCommands);
  }
  OnUpdateFrameTitle();
  // Without its views the frame is abandoned.
  return m_bClientCreated != 0;
}

bool CFrameCommon::CreateRibbonBar() {
  // The ribbon replaces the window's menu.
  SetMenu(nullptr);
  m_pRibbon = std::make_unique<FrameRibbon>();
  const CDravelinDoc* doc = GetActiveCaseDocument();
  FrameRibbonState state;
  state.writableCaseDocument = doc != nullptr && !doc->IsViewOnly();
  if (const kGlobals* globals = kGlobalOptions::Current())
    state.readerMode = globals->readerMode != 0;
  state.shellPreview = IsShellPreview();
  state.touchScreen = Qry_TouchScreenMode() != 0;
  // The state is a snapshot taken at creation, and a frame without a document counts as not
  // writable. If Create fails but leaves a bar, the bar is still captioned and shown, and the
  // failure is returned at the end.
  const bool made = m_pRibbon->Create(*this, this, this, m_pages, state);
  if (m_pRibbon->Bar() == nullptr) return false;
  if (CBackstageView* backstage = m_pRibbon->Backstage())
    m_pBackstageExitCommand = backstage->FindEntry(CBackstageView::kCmdExit);
  // Must follow the FindEntry above: the caption is written into the entry that was found, and
  // without one it would be dropped.
  UpdateBackstageExitCaption();
  m_pRibbon->Bar()->Show();
  return made;
}

// ---- The frame's document ----

void CFrameCommon::SetActiveDocument(CDravelinDoc* doc) {
  // A frame that lets go of its document: the views let go of what they show of it first.
  if (doc == nullptr && m_pActiveDocument != nullptr) {
    // Runs only when the document is taken away. Changing directly from one document to another
    // does not release the views' content here.
    for (CFrameView* view : {m_pLegacyEditorView.get(), m_pFormEntryView.get(),
                             m_pAttachmentView.get(), m_pRichFormView.get()}) {
      if (view != nullptr) view->ReleaseContent();
    }
  }
  // Changed only after the release, so that the views can still reach the old document through the
  // cell while they let go of it.
  m_pActiveDocument = doc;
  *GetDocumentCell() = doc;
}

bool CFrameCommon::IsShellPreview() const {
  const CDravelinDoc* doc = GetActiveCaseDocument();
  return doc != nullptr && doc->IsShellPreview();
}

bool CFrameCommon::AnnotationMode() const { return kGlobalOptions::AnnotationMode(); }

// ---- Layout and caption ----

fw::Rect CFrameCommon::ClientArea() const {
  const QWidget* widget = Widget();
  // Starts with the whole window and cuts a strip off for each visible bar. QRect::bottom() is the
  // last row inside, hence the + 1: a ribbon of 150 rows at the top has bottom 149, and the area
  // starts at 150. Although const, this method also moves the message and properties bars, so
  // calling it is part of the layout and not a mere query.
  fw::Rect area{0, 0, widget->width(), widget->height()};
  if (const kRibbonBar* bar = RibbonBar(); bar != nullptr && bar->IsVisible() && bar->Widget())
    area.top = bar->Widget()->geometry().bottom() + 1;
  if (m_wndMessageBar && m_wndMessageBar->IsVisible()) {
    m_wndMessageBar->Move(0, area.top, area.right - area.left, fw::ui::MessageBar::kHeight);
    area.top += fw::ui::MessageBar::kHeight;
  }
  if (m_wndStatusBar) area = m_wndStatusBar->RecalcLayout(area);
  if (m_wndPropertiesBar && m_wndPropertiesBar->IsVisible()) {
    // Cut after the status bar, so this bar sits directly above it. With area.bottom at 780 and a
    // bar height of 30 it is moved to 750, and the views end there.
    const int height = m_wndPropertiesBar->BarHeight();
    m_wndPropertiesBar->Move(area.left, area.bottom - height, area.right - area.left, height);
    area.bottom -= height;
  }
  return area;
}

// Every view gets the same rectangle, shown or not, so switching editors needs no new layout. The
// pane manager takes its share only when it is installed. In a very small window the bars can
// overlap, for instance top 180 and bottom 150; the height of -30 then becomes 0.
void CFrameCommon::LayoutClient() {
  fw::Rect area = ClientArea();
  area = m_paneManager.Frame() != nullptr ? m_paneManager.RecalcLayout(area) : area;
  const int width = std::max(0, area.right - area.left);
  const int height = std::max(0, area.bottom - area.top);
  for (CFrameView* view : {m_pFormEntryView.get(), m_pRichFormView.get(), m_pLegacyEditorView.get(),
                           m_pAttachmentView.get()}) {
    if (view != nullptr) view->Move(area.left, area.top, width, height);
  }
  if (m_pSvgEditorManager) m_pSvgEditorManager->LayoutEditors(area.left, area.top, width, height);
}

void CFrameCommon::RepositionEditorViews() { LayoutClient(); }

void CFrameCommon::RecalcLayout(bool) {
  // The flag turns a nested call into nothing, so showing or raising a bar below cannot start the
  // layout over again. The parameter is unnamed because both values do the same.
  if (m_bInRecalcLayout || m_bCreated == 0) return;
  m_bInRecalcLayout = true;
  const bool backstageOpen = IsBackstageOpen();
  const auto visible = [](const CFrameView* view) { return view != nullptr && view->IsVisible(); };
  // The properties bar belongs to the legacy and attachment views and is not brought up over an
  // open backstage. It has to be shown before LayoutClient, because ClientArea reserves room only
  // for a visible bar. Nothing here hides it again.
  if ((visible(m_pLegacyEditorView.get()) || visible(m_pAttachmentView.get())) &&
      m_wndPropertiesBar && !m_wndPropertiesBar->IsVisible() && !backstageOpen) {
    m_wndPropertiesBar->Show();
  }
  if (m_wndPropertiesBar && m_wndPropertiesBar->IsVisible() && m_wndPropertiesBar->Widget())
    m_wndPropertiesBar->Widget()->raise();
  // Raising in this order leaves the navigator on top, above the status bar and the properties
  // bar.
  if (!backstageOpen && m_wndStatusBar) m_wndStatusBar->BringToTop();
  if (m_wndNavigator && m_wndNavigator->IsVisible() && m_wndNavigator->Widget())
    m_wndNavigator->Widget()->raise();
  LayoutClient();
  m_bInRecalcLayout = false;
}

void CFrameCommon::OnSize() {
  // A minimised window has no useful size; the layout waits for the size message that comes when
  // it is restored.
  if (m_bCreated == 0 || Widget()->isMinimized()) return;
  // The ribbon goes first because its height decides where the client area begins.
  // RepositionEditorViews then places the views even when RecalcLayout returns early because one
  // is already running.
  if (kRibbonBar* bar = RibbonBar()) bar->RecalcLayout();
  RepositionEditorViews();
  RecalcLayout(true);
}

std::wstring CFrameCommon::ProductText() const {
  const kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr) return L"";
  // Product "P" with major version 3 and minor version 1 gives "P 3.1".
  return globals->productName + L" " + globals->majorVersion + L"." + globals->minorVersion;
}

void CFrameCommon::OnUpdateFrameTitle() {
  const std::wstring product = ProductText();
  const CDravelinDoc* doc = GetActiveCaseDocument();
  // A document with an empty title is captioned like no document at all, with the product text
  // alone.
  if (doc == nullptr || doc->GetTitle().empty()) {
    SetText(product);
  } else {
    SetText(fw::ShownPath(doc->GetTitle()) + L" - " + product);
  }
}

fw::ui::Window* CFrameCommon::GetActiveEditorWindow() const {
  if (m_pActiveView == nullptr) return nullptr;
  // The rich form view and the SVG editors are not among these, so with one of them active the
  // result is null and callers must expect that.
  if (m_pActiveView == m_pLegacyEditorView.get() || m_pActiveView == m_pFormEntryView.get() ||
      m_pActiveView == m_pAttachmentView.get())
    return m_pActiveView->EditorWindow();
  return nullptr;
}

bool CFrameCommon::IsBackstageOpen() const {
  const CBackstageView* backstage = m_pRibbon ? m_pRibbon->Backstage() : nullptr;
  return backstage != nullptr && backstage->IsOpen();
}

// A shell preview, a template or a case on that one master file starts with the first scene linked
// to the document; with linked ids 12 and 15 that is scene 12. If there is no link, the id is not
// found or the program was started to print, the scene at index 0 is used. The result may be null,
// which ActivateFrame handles.
kDrawing* CFrameCommon::StartScene(CDravelinDoc& doc, kWrkBk& workbook) {
  const auto* app = dynamic_cast<const CDravelinApp*>(CAppCommon::Current());
  const bool printing = app != nullptr && app->shellCommand == CDravelinApp::kFilePrint;
  const bool fromForm = doc.IsShellPreview() ||
                        doc.GetDocType() == CDravelinDoc::kTypeSvgTemplate ||
                        doc.GetProperty(docprop::kFsMasterFile) == L"Basic Diagram.tvfs";
  if (!printing && fromForm) {
    std::vector<std::int32_t> shown;
    workbook.Qry_LinkedSceneIds(&doc, shown);
    if (kDrawing* scene = shown.empty() ? nullptr : workbook.FindSceneById(shown.front())) {
      return scene;
    }
  }
  return workbook.Qry_SceneAt(0);
}

void CFrameCommon::ActivateFrame(int showCommand) {
  CDravelinDoc* doc = GetActiveCaseDocument();
  const int type = doc != nullptr ? doc->GetDocType() : CDravelinDoc::kTypeUnknown;
  // The setting overrides what the caller asked for. Any command other than kShowMaximized ends in
  // a plain Show().
  if (setting::kStartMaximized.Get() != 0) showCommand = kShowMaximized;
  const auto show = [this, showCommand] {
    if (showCommand == kShowMaximized) {
      Widget()->showMaximized();
    } else {
      Show();
    }
  };
  if (doc == nullptr || type == CDravelinDoc::kTypeUnknown) {
    show();
    return;
  }
  // Done once in the frame's life, while the two marks below are reset and worked out again on
  // every activation that has a typed document.
  if (m_bFirstActivationDone == 0) {
    m_bFirstActivationDone = 1;
    m_bStartupWizardCancelled = 0;
    m_pActiveView = nullptr;
  }
  m_bActiveSceneKind9 = 0;
  m_bTemplateDocument = 0;
  kWrkBk* workbook = doc->GetWorkbook();
  if (workbook != nullptr) {
    kParentResources parent;
    parent.document = doc;
    parent.workbook = workbook;
    if (type == CDravelinDoc::kTypeFormset) {
      kBroadcastResources context(parent);
      static_cast<void>(workbook->Ntfy_broadcast(L"FORMSET_ED_PREACTIVATE", L"", context));
    } else if (type == CDravelinDoc::kTypeCase) {
      // The form scenes and the formset's own settings are brought up to date before the case
      // recalculates.
      workbook->RefreshFormRows(doc);
      if (CKVSettings* settings = CKVSettings::Instance())
        settings->ApplyFormsetSettings(*doc, true);
      kBroadcastResources context(parent);
      static_cast<void>(workbook->Ntfy_broadcast(L"RECALC", L"", context));
    } else if (type == CDravelinDoc::kTypeSvgTemplate) {
      m_bTemplateDocument = 1;
    }
    // The scene is chosen after the broadcasts, so it reflects what they and RefreshFormRows did
    // to the workbook. A workbook without a scene gets the empty editor; without a workbook the
    // active editor is left alone.
    if (kDrawing* scene = StartScene(*doc, *workbook)) {
      m_bActiveSceneKind9 = scene->Qry_SceneKind() == kSceneKindLegacy ? 1 : 0;
      ActivateScene(*scene);
    } else {
      SetActiveEditor(editor_kind::kNone, L"", L"", 0, L"", L"", 0);
    }
  }
  if (m_wndNavigator) {
    // The editors are refreshed before the navigator synchronises its selection. The window is
    // shown after both, and the layout comes last because maximising changes the size.
    if (m_pSvgEditorManager) m_pSvgEditorManager->Refresh(doc);
    m_wndNavigator->SyncSelection(true);
  }
  show();
  LayoutClient();
}

void CFrameCommon::OnMoving() {
  // The code-list controls of the form entry view close their lists.
  if (m_pFormEntryView && m_pFormEntryView->IsVisible())
    m_pFormEntryView->SendMessage(frame_msg::kHideCodeLists);
}

// ---- Activation ----

void CFrameCommon::OnActivate() {
  // While a modal dialog of some frame is up, every case frame is in the modal state; the
  // handler of 1875 brings that dialog to the front unless it is this frame's own.
  if (m_bModalState) PostMessage(frame_msg::kRaiseModalDialog);
}

// ---- Closing ----

void CFrameCommon::OnSysCommandClose() { m_bClosingFromSystemMenu = 1; }

// Returns a copy, so a caller can walk it while frames close and leave the real list. The pointers
// are borrowed and may go stale if kept.
std::vector<CFrameCommon*> CFrameCommon::Frames() { return FrameList(); }

void CFrameCommon::SetExitHandler(std::function<void()> handler) {
  ExitHandler() = std::move(handler);
}

void CFrameCommon::SetDocumentCloser(std::function<void(CDravelinDoc&)> closer) {
  DocumentCloser() = std::move(closer);
}

// The file is validated before the document is touched, and the modified mark and the navigator's
// refresh follow only a successful import. Without a document, or with an invalid file, nextGuid
// comes back empty.
bool CFrameCommon::ImportCustomListXml(const std::wstring& path, std::wstring& nextGuid) {
  constexpr const char* kScope = "CFrameCommon::ImportCustomListXml";
  nextGuid.clear();
  CDravelinDoc* doc = GetActiveCaseDocument();
  if (doc == nullptr) return false;
  std::wstring error;
  if (!CustomListMgr::ValidateCustomListFile(path, error)) {
    KLOG(Log::kErr, kScope, L"Not a custom list file: " << fw::ShownPath(path) << L": " << error);
    app::EnhancedMessage message;
    message.instruction = fw::StringTable::Load(ids::strings::kCustomListLoadError);
    message.content = fw::StringTable::Load(ids::strings::kCustomListErrorInstruction);
    message.expandedInformation = error;
    constexpr unsigned kErrorIcon = 16;
    // Without an application object the same three texts are joined by line breaks and shown in a
    // plain message box, so the user learns of the error either way.
    if (CAppCommon* app = CAppCommon::Current()) {
      (void)app->DisplayEnhancedMessageBox(message, kErrorIcon);
    } else {
      (void)fw::MessageBox::Show(
          message.instruction + L"\n" + message.content + L"\n" + message.expandedInformation,
          kErrorIcon);
    }
    return false;
  }
  if (!doc->Attachments_ImportCustomListXml(path, m_strActiveObjectId, nextGuid)) return false;
  doc->SetModifiedFlag(true);
  if (m_wndNavigator) m_wndNavigator->RefreshNavigatorAttachments(false);
  return true;
}

// True means the close may go on. An unmodified document passes without a question, No passes and
// drops the changes, and Cancel stops. Yes passes only if DoFileSave succeeds, so a failed save
// keeps the case open.
bool CFrameCommon::SaveModified(CDravelinDoc& doc) {
  if (!doc.IsModified()) return true;
  std::wstring text = fw::StringTable::Load(ids::strings::kAskToSave);
  const std::wstring title = doc.GetTitle().empty() ? L"Untitled" : fw::ShownPath(doc.GetTitle());
  // Replaces the two characters of the first %1 with the title: "Save %1?" becomes "Save
  // Untitled?" for a document without one. A text without the mark is shown unchanged.
  if (const auto at = text.find(L"%1"); at != std::wstring::npos) text.replace(at, 2, title);
  const int answer = fw::MessageBox::Show(text, fw::kMbYesNoCancel | fw::kMbIconWarning);
  if (answer == fw::kIdCancel) return false;
  if (answer == fw::kIdYes) return doc.DoFileSave();
  return true;
}

void CFrameCommon::OnClose() {
  KLOG(Log::kInf, "CFrameCommon::OnClose", "FrameAddr: " << Address(this));
  // Message boxes run an event loop, so a close of this or another frame can arrive while a
  // question is up. It returns here without touching anything.
  if (g_inClose) return;
  g_inClose = true;
  bool cancelled = false;
  if (m_pActiveView != nullptr && m_pActiveView->StoreFailed()) {
    KLOG(Log::kErr, "CFrameCommon::OnClose", "The Tarvon editor failed to store the document");
    // Closing anyway would lose the diagram's last edits; the user decides.
    const int answer = fw::MessageBox::Show(fw::StringTable::Load(ids::strings::kCloseUnstored),
                                            fw::kMbYesNo | fw::kMbIconWarning);
    // Anything but a clear Yes, including dismissing the box, keeps the frame open.
    cancelled = answer != fw::kIdYes;
  }
  CDravelinDoc* doc = GetActiveCaseDocument();
  if (!cancelled) {
    // With two cases open the count is 2, and only this document closes; closing the other one
    // then finds a count of 1 and takes the branch that ends the program. A frame without a
    // document also takes that branch, without a question.
    if (doc != nullptr && CDravelinDoc::Qry_OpenDocumentCount() > 1) {
      cancelled = !doc->IsViewOnly() && !SaveModified(*doc);
      if (!cancelled) CloseDocument(*doc);
    } else {
      // The last case: the program ends.
      cancelled = doc != nullptr && !SaveModified(*doc);
      if (!cancelled && ExitHandler()) ExitHandler()();
    }
  }
  // A cancelled close clears the mark and ends the chain of frames closed from their menus.
  if (cancelled) {
    m_bClosingFromSystemMenu = 0;
  } else {
    // After a completed close this branch reads no member of the frame, since the frame goes with
    // its document; keep it that way. The pointer passed is only compared, never followed.
    CloseNextPendingFrame(this);
  }
  g_inClose = false;
}

void CFrameCommon::CloseDocument(CDravelinDoc& doc) {
  if (DocumentCloser()) {
    DocumentCloser()(doc);
  } else {
    doc.OnCloseDocument();
  }
}

void CFrameCommon::CloseNextPendingFrame(const CFrameCommon* closed) {
  // Works on a copy of the list, so the loop does not depend on the real one staying unchanged.
  const std::vector<CFrameCommon*> frames = FrameList();
  for (CFrameCommon* frame : frames) {
    if (frame != closed && frame->m_bClosingFromSystemMenu != 0) {
      // Posted and not sent: OnClose still holds g_inClose at this point and would turn a direct
      // call away. One frame is enough, because its own OnClose continues the chain: with A, B and
      // C marked, A posts to B, and B posts to C. Cancelling at B leaves C open.
      frame->PostMessage(fw::ui::msg::kClose);
      break;
    }
  }
}

void CFrameCommon::OnDestroy() {
  if (m_bDestroyed) return;
  m_bDestroyed = true;
  // A frame that never finished its creation may not have loaded its pane states, and saving them
  // would overwrite the stored ones.
  if (m_bCreated != 0) SaveDockingPaneStates();
  auto& frames = FrameList();
  // Removed before the next main widget is chosen, so front() cannot be this frame; when no frame
  // is left, the role is cleared.
  frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
  if (fw::ui::Window::MainWidget() == Widget())
    fw::ui::Window::SetMainWidget(frames.empty() ? nullptr : frames.front()->Widget());
}

// ---- Pane states ----

void CFrameCommon::SetPaneState(int paneId, int state) { m_paneStates.Set(paneId, state); }

int CFrameCommon::GetPaneState(int paneId) const { return m_paneStates.Get(paneId); }

void CFrameCommon::SaveDockingPaneStates() { m_paneStates.Save(); }

void CFrameCommon::LoadDockingPaneStates() { m_paneStates.Load(); }

// ---- Ribbon context ----

void CFrameCommon::RibbonActiveViewContextChange(int kind) {
  CDravelinDoc* doc = GetActiveCaseDocument();
  if (doc == nullptr || !m_pRibbon || RibbonBar() == nullptr) return;
  RibbonContextState state;
  state.editorKind = kind;
  // The media kind is filled in only for the attachment editor; for other kinds the field keeps
  // its default.
  if (kind == editor_kind::kAttachment && m_pAttachmentView)
    state.attachmentMedia = m_pAttachmentView->MediaKind();
  state.documentType = doc->GetDocType();
  state.viewOnly = doc->IsViewOnly();
  // The filter reads bit 19 with the toggle 40007 off: the forms are protected.
  state.formsProtected = m_bFormsFirst != 0;
  // The caption update is passed as a callback, so ApplyContext decides when in its work the Exit
  // entry is renamed.
  m_pRibbon->ApplyContext(state, doc->IsShellPreview(), [this] { UpdateBackstageExitCaption(); });
}

void CFrameCommon::UpdateBackstageExitCaption() {
  std::wstring caption;
  if (const CDravelinDoc* doc = GetActiveCaseDocument()) {
    // Matches what OnClose will do: a single case with property 28 empty and no shell preview
    // reads Exit, because closing it ends the program, and it turns to Close once a second case is
    // open. Without a document the caption is empty.
    const bool onServer = !doc->GetProperty(28).empty();
    const bool close =
        onServer || CDravelinDoc::Qry_OpenDocumentCount() > 1 || doc->IsShellPreview();
    caption =
        fw::StringTable::Load(close ? ids::strings::kCaptionClose : ids::strings::kCaptionExit);
  }
  // The entry belongs to the backstage and is only borrowed from CreateRibbonBar; it is null when
  // no backstage or no such entry was found. The backstage is redrawn because assigning the
  // caption does not do that by itself.
  if (m_pBackstageExitCommand != nullptr) {
    m_pBackstageExitCommand->caption = caption;
    if (CBackstageView* backstage = m_pRibbon ? m_pRibbon->Backstage() : nullptr)
      backstage->Invalidate();
  }
}

// ---- Backstage frame ----

bool CFrameCommon::CheckEssentialValues(CDravelinDoc& doc) { return doc.CheckEssentialValues(); }

void CFrameCommon::ShowQuickAccessToolbar(bool show) {
  if (kRibbonBar* bar = RibbonBar()) bar->ShowQuickAccess(show);
}
