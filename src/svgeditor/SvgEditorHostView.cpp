// The SVG editor host view: its page's life, storing and loading the diagram, and the page
// events that belong to the view.
#include "svgeditor/SvgEditorHostView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppCommon.h"
#include "app/AppMessageBox.h"
#include "document/DravelinDoc.h"
#include "foundation/DiagramRect.h"
#include "foundation/JsonEntry.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "foundation/SvgViewBox.h"
#include "frame/FrameCommon.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/Application.h"
#include "fw/ui/CommandRouter.h"
#include "fw/ui/CommandState.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/ui/MarqueeBarDlg.h"
#include "svgeditor/BrowserSeam.h"
#include "svgeditor/EditorCommandIds.h"
#include "svgeditor/EditorMessage.h"
#include "svgeditor/EditorWindowMessages.h"
#include "svgeditor/ProgressWhenNeeded.h"
#include "svgeditor/SvgEditorManager.h"
#include "svgeditor/TelemetryRecord.h"

namespace svg {

namespace {

constexpr const char* kScope = "CSvgEditorHostView";

// Gives back the user's answer to the box. Without an application object the text is only logged
// and the answer is cancel, so a question put this way counts as refused.
int ShowMessage(const std::wstring& text, unsigned flags) {
  if (CAppCommon* app = CAppCommon::Current()) return app->DisplayMessageText(text, flags);
  KLOG(Log::kErr, kScope, fw::WideToUtf8(text));
  return fw::kIdCancel;
}

// StoredText returns a reference, so its empty answer needs an object that outlives the call.
const std::wstring& EmptyText() {
  static const std::wstring empty;
  return empty;
}

}  // namespace

// The proxy receives a reference to a view still under construction: members declared after proxy_
// have no values yet when its constructor runs. It is given the command ids before the handlers
// and commands that work through it are installed.
CSvgEditorHostView::CSvgEditorHostView(fw::ui::Window& frame, unsigned paneId,
                                       CSvgEditorManager& manager, BrowserClient* client)
    : CFrameSvgEditor(frame, paneId, L"CSvgEditorHostView"),
      manager_(manager),
      client_(client),
      proxy_(*this) {
  proxy_.setCommandIds(EditorCommandIds());
  InstallMessageHandlers();
  InstallCommands();
}

CSvgEditorHostView::~CSvgEditorHostView() {
  // Page messages still queued for the view are freed, not delivered to a gone window.
  if (fw::ui::Application* app = fw::ui::Application::Instance()) {
    // The payload of a queued message is a bare pointer that owns its object. Taking it over and
    // dropping the result at once frees it; discarding the queue entries alone would leak the
    // messages.
    app->DiscardPosted(this, kEditorMessage, [](std::uintptr_t, std::intptr_t payload) {
      static_cast<void>(fw::ui::TakeOwned<EditorMessage>(payload));
    });
  }
}

void CSvgEditorHostView::InstallMessageHandlers() {
  // Ownership passes from the posted message to the proxy here, so a payload may be taken only
  // once.
  SetMessageHandler(kEditorMessage, [this](std::uintptr_t, std::intptr_t payload) {
    proxy_.onEditorMessage(fw::ui::TakeOwned<EditorMessage>(payload));
    return std::intptr_t{0};
  });
  // The record belongs to the sender and is filled in only while the call runs; the pointer must
  // not be kept. Without globals the record's texts stay as the sender set them.
  SetMessageHandler(kEditorInfo, [](std::uintptr_t, std::intptr_t lParam) {
    auto* record = fw::ui::Borrowed<TelemetryRecord>(lParam);
    if (record == nullptr) return std::intptr_t{0};
    if (const kGlobals* globals = kGlobals::Current()) {
      record->productVersion = globals->buildVersion;
      record->productAcronym = globals->productAcronym;
    }
    return std::intptr_t{0};
  });
  // Answers 1 when a changed diagram could not be stored, and 0 when it was stored or nothing had
  // changed.
  SetMessageHandler(kEditorBeforeClose,
                    [this](std::uintptr_t, std::intptr_t) { return StoreFailed() ? 1 : 0; });
  // The program's ribbon has no keyboard navigation that would take the page's keys.
  SetMessageHandler(kEditorKeyboardClaim, [](std::uintptr_t, std::intptr_t) { return 0; });
  SetMessageHandler(fw::ui::msg::kSize, [this](std::uintptr_t wParam, std::intptr_t) {
    proxy_.resize(this, static_cast<int>(wParam));
    return std::intptr_t{0};
  });
  // The page gets the focus through a second, posted message, after the current focus change has
  // run its course. MayTakeFocus is asked only then, so it judges the state of that later moment.
  SetMessageHandler(fw::ui::msg::kSetFocus, [this](std::uintptr_t, std::intptr_t) {
    PostMessage(kMsgFocusBrowser);
    return std::intptr_t{0};
  });
  SetMessageHandler(kMsgFocusBrowser, [this](std::uintptr_t, std::intptr_t) {
    if (MayTakeFocus()) proxy_.setFocus(true);
    return std::intptr_t{0};
  });
  SetMessageHandler(kMsgConsoleCommand, [this](std::uintptr_t wParam, std::intptr_t) {
    static_cast<void>(RunConsoleCommand(reinterpret_cast<const std::wstring*>(wParam)));  // NOLINT
    return std::intptr_t{0};
  });
  SetMessageHandler(kMsgCloseBrowser, [this](std::uintptr_t, std::intptr_t) {
    proxy_.closeBrowser();
    return std::intptr_t{0};
  });
  // Key combinations with Alt arrive as the system variant, so both messages are handled. The
  // answer is 0 when an accelerator ran and 1 when the key is left over.
  for (const unsigned message : {fw::ui::msg::kKeyDown, fw::ui::msg::kSysKeyDown}) {
    SetMessageHandler(message, [this](std::uintptr_t wParam, std::intptr_t) {
      return RunFrameAccelerator(static_cast<unsigned>(wParam)) ? 0 : 1;
    });
  }
}

bool CSvgEditorHostView::RunFrameAccelerator(unsigned key) {
  fw::ui::Window* frame = Parent();
  if (frame == nullptr) return false;
  // The shared pointer keeps the table alive through the lookup and the command, even if the
  // command makes the frame replace its table.
  const std::shared_ptr<const fw::ui::AcceleratorTable> table = frame->Accelerators();
  if (!table) return false;
  // The key was pressed a moment ago in the page; the modifiers are read now.
  unsigned modifiers = 0;
  // The flags add up to one lookup value: Ctrl+Shift with a key is searched as kShift | kControl,
  // and a plain key as 0.
  if (IsKeyDown(fw::ui::vk::kShift)) modifiers |= fw::ui::AcceleratorTable::kShift;
  if (IsKeyDown(fw::ui::vk::kControl)) modifiers |= fw::ui::AcceleratorTable::kControl;
  if (IsKeyDown(fw::ui::vk::kMenu)) modifiers |= fw::ui::AcceleratorTable::kAlt;
  const std::optional<unsigned> command = table->Find(key, modifiers);
  // A command that is found but that the frame does not execute also counts as not run.
  return command.has_value() && frame->ExecuteCommand(*command);
}

// The cast gives null for a missing parent as well as for one of another type, so callers test a
// single pointer.
CFrameCommon* CSvgEditorHostView::FrameCommon() const {
  return dynamic_cast<CFrameCommon*>(Parent());
}

// The reference points into the drawing's own text. A caller that lets messages run or the drawing
// change while it uses the text must copy it first, as onEditorReady does.
const std::wstring& CSvgEditorHostView::StoredText() const {
  const kDrawing* drawing = GetActiveDrawing();
  return drawing != nullptr ? drawing->Qry_SvgText() : EmptyText();
}

int CSvgEditorHostView::LoadTimeoutMs(std::size_t length) {
  // A text of 1,000,000 characters gets 20000 + 3000 = 23000 ms. Fractions are cut off: 500
  // characters add 1.5, which counts as 1 ms.
  return kStoreTimeoutMs + static_cast<int>(0.003 * static_cast<double>(length));
}

// ---- Starting ----

void CSvgEditorHostView::Startup(const std::wstring& createOptions) {
  // Only a proxy still in its first state is started, so repeated calls do no harm.
  if (proxy_.state() != CSvgEditorProxy::kCreated) return;
  try {
    proxy_.startup(createOptions);
  } catch (const std::exception& error) {
    KLOG(Log::kErr, kScope, "Editor start failed: " << error.what());
    return;
  }
  // Reached only after a start that did not throw; a failed one leaves the ribbon settings as they
  // were.
  if (CFrameCommon* frame = FrameCommon()) ribbonSettings_ = frame->RibbonSettings();
}

void CSvgEditorHostView::PageCall(const std::wstring& function, const std::wstring& argument) {
  // A call made before the page is ready is dropped, not kept for later.
  if (proxy_.state() == CSvgEditorProxy::kEditorReady) proxy_.callPage(function, argument);
}

void CSvgEditorHostView::RequestLocationOnce() {
  if (!locationRequestPending_) return;
  proxy_.requestDravelinLocation();
  // Cleared only after the request, so one that throws is made again at the next call.
  locationRequestPending_ = false;
}

void CSvgEditorHostView::OnShown() { proxy_.resize(this, 0); }

// ---- Storing and loading ----

std::wstring CSvgEditorHostView::StoreOptions() const {
  JsonEntryList entries{{L"ignoreMapError", true},
                        {L"includeViews", true},
                        {L"height", std::int32_t{300}},
                        {L"width", std::int32_t{400}}};
  // Without a document the base options above are used unchanged.
  CDravelinDoc* doc = GetDravelinDoc();
  if (doc != nullptr && doc->GetDocType() == CDravelinDoc::kTypeSvgTemplate) {
    // A template is stored without views, map errors and field measurements, and without
    // external links.
    const JsonEntryList overrides{{L"ignoreMapError", false},
                                  {L"includeViews", false},
                                  {L"includeFieldMeasurements", false},
                                  {L"excludeExternalLinks", true},
                                  {L"viewKey", std::int32_t{0}}};
    // Merges by name so that no option appears twice: a known name gets the new value in place, an
    // unknown one is appended. For a template two of the five overrides replace a value and three
    // are added, giving seven entries, with height and width still 300 and 400.
    for (const JsonEntry& entry : overrides) {
      bool replaced = false;
      for (JsonEntry& existing : entries) {
        if (existing.name == entry.name) {
          existing.value = entry.value;
          replaced = true;
        }
      }
      if (!replaced) entries.push_back(entry);
    }
  }
  return JsonUtil::EntriesToString(entries);
}

// The error text is dropped here; the overload called has already logged it.
bool CSvgEditorHostView::StoreDiagram(const std::wstring& context, IdleCallback& idle) {
  std::wstring error;
  return StoreDiagram(context, idle, error);
}

bool CSvgEditorHostView::StoreDiagram(const std::wstring& context, IdleCallback& idle,
                                      std::wstring& error) {
  IdleCallback tick = std::exchange(idle, IdleCallback());
  error.clear();
  // An unchanged diagram also answers false, with an empty error. A caller that must tell this
  // from a failure checks modified() first, as StoreFailed does.
  if (!proxy_.modified()) return false;
  // Must be built before the page call, which is handed the same tick, and stays alive until the
  // method returns.
  const ProgressWhenNeeded progress(this, tick);
  std::wstring svg;
  // An answer that comes after the time-out is still to be dispatched, since it holds the diagram
  // the drawing should get. GetDiagram asks for the opposite, because its text is meant for its
  // caller alone.
  const RasterizerResult result = proxy_.storeDiagram(
      svg, error, StoreOptions(), tick, kStoreTimeoutMs, CSvgEditorProxy::LateAnswer::kDispatch);
  if (result == 0) {
    proxy_.onStore(svg);
    return true;
  }
  KLOG(Log::kErr, kScope,
       "In context: " << fw::WideToUtf8(context)
                      << " StoreDiagram failed: " << fw::WideToUtf8(error));
  return false;
}

bool CSvgEditorHostView::StoreDiagram(const std::wstring& context) {
  IdleCallback none;
  return StoreDiagram(context, none);
}

// Unlike StoreDiagram this does not look at modified(): the page is asked every time, and the
// drawing is left alone.
bool CSvgEditorHostView::GetDiagram(const std::wstring& context, const std::wstring& options,
                                    IdleCallback& idle, std::wstring& svg) {
  IdleCallback tick = std::exchange(idle, IdleCallback());
  svg.clear();
  const ProgressWhenNeeded progress(this, tick);
  std::wstring text;
  std::wstring error;
  const RasterizerResult result = proxy_.storeDiagram(text, error, options, tick, kStoreTimeoutMs,
                                                      CSvgEditorProxy::LateAnswer::kDrop);
  if (result != 0) {
    KLOG(Log::kErr, kScope,
         "In context: " << fw::WideToUtf8(context)
                        << " StoreDiagramOnly failed: " << fw::WideToUtf8(error));
    return false;
  }
  DiagramRect box;
  // A view box such as "0 0 400 0", or one that cannot be read, leaves svg empty while the method
  // still answers true. Callers must therefore test the text as well as the result.
  if (GetSvgViewBox(box, text) && box.width > 0 && box.height > 0) svg = std::move(text);
  return true;
}

void CSvgEditorHostView::LoadSvgFile(const std::wstring& path) {
  fw::XmlDocument xml;
  if (!xml.Load(path)) {
    // After a failed load the XML class describes the problem in a small XML document of its own.
    // The message in its "file_error" element replaces the general text, which stays when there is
    // no such element.
    fw::XmlDocument result;
    std::wstring text = fw::StringTable::Load(ids::strings::kFileHoldsNoDiagram);
    if (result.SetDoc(xml.GetResult()) && result.FindElem(L"file_error"))
      text = result.GetAttrib(L"msg");
    ShowMessage(text, fw::kMbIconError);
    return;
  }
  const std::wstring text = xml.GetDoc();
  IdleCallback tick;
  std::wstring error;
  {
    const ProgressWhenNeeded progress(this, tick);
    // The wait grows with the length of the text, so a large file is not given up too early.
    if (proxy_.loadDiagram(text, error, tick, LoadTimeoutMs(text.size())) != 0) {
      // The page keeps its diagram; the user is told why.
      ShowMessage(error.empty() ? fw::StringTable::Load(ids::strings::kFileHoldsNoDiagram) : error,
                  fw::kMbIconError);
      return;
    }
  }
  // The drawing receives the text only after the page has accepted it; storing first would leave
  // the two different after a refusal. The document is then marked as modified.
  proxy_.onStore(text);
  onDiagramStateChange();
}

bool CSvgEditorHostView::StoreFailed() {
  // Needed because StoreDiagram answers false for an unchanged diagram too, which would otherwise
  // look like a failure and hold up the close.
  if (!proxy_.modified()) return false;
  return !StoreDiagram(L"OnBeforeClose");
}

bool CSvgEditorHostView::OnPreparePrinting(print::PrintInfo& info) {
  // A failed store is logged but does not stop the printing; the drawing then still holds its last
  // stored text.
  static_cast<void>(StoreDiagram(L"CSvgEditorHostView::OnPreparePrinting"));
  return CDravelinViewCommon::OnPreparePrinting(info);
}

// ---- Page events of the view's life ----

std::shared_ptr<EditorPage> CSvgEditorHostView::getBrowser(int browserId) {
  return client_ != nullptr ? client_->FindPage(browserId) : nullptr;
}

void CSvgEditorHostView::getEditorFeatures(std::vector<std::wstring>& features) {
  // The words are appended, so whatever the caller's list already holds stays in front.
  features.emplace_back(L"STRUCTURES");
  features.emplace_back(L"GIS");
}

// onEditorReady makes the same report itself for an empty drawing and after a load it waited for,
// but not after loadDiagramNoWait.
void CSvgEditorHostView::onLoadComplete() { manager_.OnEditorLoaded(DrawingId()); }

void CSvgEditorHostView::onEditorReady() {
  if (Parent() == nullptr) return;
  // The settings go out before any diagram is loaded.
  manager_.SendEditorSettings(DrawingId());
  // A copy, because the wait below can run other work that changes the drawing's text.
  const std::wstring text = StoredText();
  if (text.empty()) {
    manager_.OnEditorLoaded(DrawingId());
  } else if (IsVisible()) {
    // A visible view waits for the page and shows progress.
    IdleCallback tick;
    const ProgressWhenNeeded progress(this, tick);
    std::wstring error;
    if (proxy_.loadDiagram(text, error, tick, LoadTimeoutMs(text.size())) != 0)
      KLOG(Log::kErr, kScope, "Diagram load failed: " << fw::WideToUtf8(error));
    // Reported after a failed load too, which is only logged, so the manager hears of this editor
    // either way.
    manager_.OnEditorLoaded(DrawingId());
    // The state is read again because it may have changed during the wait. A key of 0 or less
    // means that no view is pending.
    if (pendingViewKey_ > 0 && proxy_.state() == CSvgEditorProxy::kEditorReady)
      proxy_.activateView(pendingViewKey_);
  } else {
    // A hidden view does not hold up the program: the load is only started, and neither the report
    // to the manager nor the pending view is dealt with here.
    proxy_.loadDiagramNoWait(text);
  }
  if (CAppCommon* app = CAppCommon::Current()) app->SendDocumentState();
}

void CSvgEditorHostView::onException(const std::wstring& stack, int errNbr,
                                     const std::wstring& summary, const std::wstring& details,
                                     bool logOnly) {
  // The flag suppresses only the message box; the log entry below is written in both cases.
  // Without an application object the log is the only trace.
  if (!logOnly) {
    if (CAppCommon* app = CAppCommon::Current()) {
      app::EnhancedMessage message;
      message.content = summary;
      message.instruction = fw::StringTable::Load(ids::strings::kDiagramEditorError);
      message.expandedInformation = details;
      message.title =
          fw::StringTable::Load(ids::strings::kErrorNumber) + L" " + std::to_wstring(errNbr);
      static_cast<void>(app->DisplayEnhancedMessageBox(message, fw::kMbIconError));
    }
  }
  KLOG(Log::kErr, kScope,
       "Error: " << fw::WideToUtf8(stack) << "\nUI Message: " << fw::WideToUtf8(summary)
                 << "\nDetail: " << fw::WideToUtf8(details));
}

void CSvgEditorHostView::onStoreDiagram(const std::wstring& svg) {
  // Null means there is nothing to write to: the text is then not kept, and the log names only the
  // drawing's id.
  if (std::shared_ptr<kParentResources> resources = MakeParentResources(*this)) {
    resources->drawing->SetSvgText(*resources, svg);
    return;
  }
  KLOG(Log::kErr, kScope, "A stored diagram has no drawing: " << DrawingId());
}

void CSvgEditorHostView::onDiagramStateChange() {
  CDravelinDoc* doc = GetDravelinDoc();
  // Changes the page reports in a read-only document do not mark it, so they lead to no request to
  // save.
  if (doc != nullptr && !doc->IsReadOnly()) doc->SetModifiedFlag(true);
}

void CSvgEditorHostView::onShowAttachment(const std::wstring& argument) {
  if (CFrameCommon* frame = FrameCommon()) frame->ActivateAttachmentView(argument);
}

// Begin and end are passed straight to the frame and not counted here; without a case frame both
// are ignored.
void CSvgEditorHostView::onModalDialogBegin() {
  if (CFrameCommon* frame = FrameCommon()) frame->OnEditorModalBegin();
}

void CSvgEditorHostView::onModalDialogEnd() {
  if (CFrameCommon* frame = FrameCommon()) frame->OnEditorModalEnd();
}

}  // namespace svg
