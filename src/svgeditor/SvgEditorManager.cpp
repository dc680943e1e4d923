// The SVG editor manager: the views of a case's diagrams, their start one after another, the
// texts every page receives, and storing every diagram before the case is saved.
#include "svgeditor/SvgEditorManager.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppCommon.h"
#include "document/CustomListMgr.h"
#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/shape/TouchScreen.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/Setting.h"
#include "settings/ui/MarqueeBarDlg.h"
#include "svgeditor/SvgEditorHostView.h"
#include "svgeditor/SymbolFavorites.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolMgr.h"

namespace svg {

namespace {

constexpr const char* kScope = "CSvgEditorManager";
constexpr unsigned kProgressDelayMs = 1000;
// The limit is handed to each diagram's call, not to the whole loop: three pages that never answer
// can hold a refresh for about 60 seconds.
constexpr int kStoreTimeoutMs = 20000;
constexpr std::uint16_t kPropLatitude = 34;
constexpr std::uint16_t kPropLongitude = 35;
constexpr std::uint16_t kPropLocationDescription = 40;
constexpr unsigned kCmdLocationLabel = ids::commands::kDravelinLocationLabel;
constexpr unsigned kMsgRefreshEditors = 1822;
// The mark of a diagram-view item whose diagram has a ready editor.
constexpr std::uint32_t kStateDependentView = 0x800000;
constexpr setting::IntSetting kActionsEnabled{L"TemplateSettings", L"ActionsEnabled", 1};
constexpr setting::IntSetting kHighlightActiveEditors{L"DebugAids", L"HighlightActiveEditors", 0};

// A marquee over the frame while a loop of waited page calls runs; its tick is the callback.
class LoopProgress {
 public:
  explicit LoopProgress(fw::ui::Window& frame)
      : dialog_(&frame, ids::strings::kProcessingDiagram, kProgressDelayMs, false) {}
  ~LoopProgress() { dialog_.DestroyWindow(); }
  LoopProgress(const LoopProgress&) = delete;
  LoopProgress& operator=(const LoopProgress&) = delete;
  // The callback captures this, so it must not outlive the LoopProgress it came from; the deleted
  // copy operations keep that address the only one. It pumps messages while a page call waits, so
  // handlers of other editors can run between two steps of a loop.
  [[nodiscard]] CSvgEditorProxy::IdleCallback Tick() {
    return [this] {
      dialog_.ShowIfDue();
      kProgressBarDlg::PumpMessages(&dialog_);
    };
  }

 private:
  kMarqueeBarDlg dialog_;
};

// The writer yields UTF-8, and the buffer's own size is passed along, so the conversion does not
// depend on finding a terminator.
std::wstring ToWide(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return fw::Utf8ToWide(std::string_view(buffer.GetString(), buffer.GetSize()));
}

// SetString with an allocator copies the bytes into the document, which is why the local utf8
// string may end with this function. The allocator must be that of the document the value is added
// to, or the value could outlive its text.
rapidjson::Value Utf8Value(const std::wstring& text, rapidjson::Document::AllocatorType& alloc) {
  const std::string utf8 = fw::WideToUtf8(text);
  rapidjson::Value value;
  value.SetString(utf8.c_str(), static_cast<rapidjson::SizeType>(utf8.size()), alloc);
  return value;
}

}  // namespace

CSvgEditorManager::CSvgEditorManager(fw::ui::Window& frame, ClientSource client,
                                     SymbolSource symbols)
    : frame_(frame), client_(std::move(client)), symbols_(std::move(symbols)) {}

// As the default symbol source this is asked again at each Symbols() call, so the manager holds no
// library pointer of its own that could go stale.
CSymbolMgr* CSvgEditorManager::ApplicationSymbols() {
  CAppCommon* app = CAppCommon::Current();
  return app != nullptr ? &app->SymbolMgr() : nullptr;
}

CSvgEditorManager::~CSvgEditorManager() {
  // The views go before the frame's window; each closes its page.
  for (auto& [id, view] : editors_) view->SendMessage(CSvgEditorHostView::kMsgCloseBrowser);
  editors_.clear();
}

CFrameSvgEditor* CSvgEditorManager::GetEditor(std::int32_t drawingId) const {
  return View(drawingId);
}

CSvgEditorHostView* CSvgEditorManager::View(std::int32_t drawingId) const {
  const auto found = editors_.find(drawingId);
  return found != editors_.end() ? found->second.get() : nullptr;
}

bool CSvgEditorManager::IsEditorReady(std::int32_t drawingId) const {
  const CSvgEditorHostView* view = View(drawingId);
  return view != nullptr && view->BridgeState() == CFrameSvgEditor::kBridgeReady;
}

void CSvgEditorManager::ForEachEditor(const std::function<void(CFrameSvgEditor&)>& visit) const {
  std::vector<std::int32_t> ids;
  for (const auto& [id, view] : editors_) ids.push_back(id);
  // The interface makes the walk const, yet the loop depth and the closes that wait for the loop's
  // end have to change, hence the cast. Unlike ForEachReadyView, this walk visits views in every
  // state, also those hidden and waiting to be closed.
  auto* self = const_cast<CSvgEditorManager*>(this);
  ++self->loopDepth_;
  for (const std::int32_t id : ids) {
    if (CSvgEditorHostView* view = View(id)) visit(*view);
  }
  // The depth must drop before RunDeferredCloses, which does nothing while it is above zero. With
  // a loop inside a loop the inner end goes from 2 to 1 and closes nothing; the outer end goes
  // from 1 to 0 and closes what was asked for in either.
  --self->loopDepth_;
  self->RunDeferredCloses();
}

void CSvgEditorManager::ForEachReadyView(
    const std::function<void(std::int32_t, CSvgEditorHostView&)>& visit) {
  std::vector<std::int32_t> ids;
  for (const auto& [id, view] : editors_) ids.push_back(id);
  ++loopDepth_;
  for (const std::int32_t id : ids) {
    CSvgEditorHostView* view = View(id);
    // A view closed during the loop is still held, but no longer visited.
    const bool closing =
        deferredCloseAll_ ||
        std::find(deferredCloses_.begin(), deferredCloses_.end(), id) != deferredCloses_.end();
    if (view != nullptr && !closing && view->BridgeState() == CFrameSvgEditor::kBridgeReady)
      visit(id, *view);
  }
  --loopDepth_;
  RunDeferredCloses();
}

// ---- Views ----

unsigned CSvgEditorManager::FreePaneId() const {
  // The search takes the lowest free id, so the id of a closed view is used again. A view whose
  // close is deferred is still in the map and keeps its id until it is really closed.
  for (unsigned id = kFirstPaneId; id <= kLastPaneId; ++id) {
    const bool taken = std::any_of(editors_.begin(), editors_.end(), [id](const auto& entry) {
      return entry.second->PaneId() == id;
    });
    if (!taken) return id;
  }
  return 0;
}

// Makes the view but not its page: the view stays not started until StartNextEditor picks it. The
// drawing must exist in the current document's workbook and a window id must be free; otherwise
// the reason is logged, null is returned and the map is unchanged.
CSvgEditorHostView* CSvgEditorManager::CreateEditor(std::int32_t drawingId) {
  kWrkBk* workbook = doc_ != nullptr ? doc_->GetWorkbook() : nullptr;
  if (workbook == nullptr || workbook->FindSceneById(drawingId) == nullptr) {
    KLOG(Log::kErr, kScope, "Failed to locate drawing with ID " << drawingId);
    return nullptr;
  }
  const unsigned paneId = FreePaneId();
  if (paneId == 0) {
    KLOG(Log::kErr, kScope, "Editor ID range exhausted");
    return nullptr;
  }
  // Calling an empty std::function throws, so a manager built without a client source gives the
  // view a null client instead.
  auto view =
      std::make_unique<CSvgEditorHostView>(frame_, paneId, *this, client_ ? client_() : nullptr);
  view->SetDocument(doc_);
  view->SetDrawing(drawingId);
  CSvgEditorHostView* made = view.get();
  editors_[drawingId] = std::move(view);
  return made;
}

// Compares the diagrams the forms show with the views held, closes the surplus and makes the
// missing. With 3, 5 and 9 wanted and 5 and 7 present, view 7 is closed, 3 and 9 are made, 5 is
// left as it is and the result is 2. Without a workbook nothing is wanted, so every view is
// closed.
int CSvgEditorManager::SyncEditors() {
  std::vector<std::int32_t> wanted;
  if (kWrkBk* workbook = doc_ != nullptr ? doc_->GetWorkbook() : nullptr) {
    workbook->CollectFormDiagramIds(doc_, wanted);
    // The forms' drawing views may show form pages and legacy drawings too; only diagrams get
    // an SVG editor.
    std::erase_if(wanted, [workbook](std::int32_t id) {
      const kDrawing* drawing = workbook->FindSceneById(id);
      return drawing == nullptr || drawing->Qry_IsForm();
    });
  }
  // The ids are copied first because CloseEditor can erase entries from the map, which would
  // invalidate an iterator standing on them.
  std::vector<std::int32_t> present;
  for (const auto& [id, view] : editors_) present.push_back(id);
  for (const std::int32_t id : present) {
    if (std::find(wanted.begin(), wanted.end(), id) == wanted.end()) CloseEditor(id);
  }
  int count = 0;
  for (const std::int32_t id : wanted) {
    if (editors_.count(id) != 0) continue;
    // The count rises even when CreateEditor returns null, so it tells how many views were tried,
    // not how many exist now.
    static_cast<void>(CreateEditor(id));
    ++count;
  }
  return count;
}

void CSvgEditorManager::StartNextEditor() {
  CSvgEditorHostView* next = nullptr;
  // The map is ordered by drawing id, but pages start by window id, so the whole map is searched.
  // If drawing 4 has window 59653 and drawing 9 has window 59652, drawing 9 starts first.
  for (const auto& [id, view] : editors_) {
    if (view->BridgeState() != CFrameSvgEditor::kBridgeNotStarted) continue;
    if (next == nullptr || view->PaneId() < next->PaneId()) next = view.get();
  }
  if (next == nullptr) return;
  KLOG(Log::kInf, kScope,
       "Starting the editor of diagram " << next->DrawingId() << " (window " << next->PaneId()
                                         << ")");
  next->Startup(GetEditorOptionsJson(next->DrawingId()));
}

void CSvgEditorManager::Refresh(CDravelinDoc* doc) {
  if (doc == nullptr) return;
  const int type = doc->GetDocType();
  if (type != CDravelinDoc::kTypeCase && type != CDravelinDoc::kTypeSvgTemplate) return;
  if (doc != doc_) {
    // Another document: the views of the last one go.
    CloseAllEditors();
    doc_ = doc;
  }
  // The texts are brought up to date before any page starts, because OnEditorLoaded and
  // SendEditorSettings hand out these cached copies and do not build them.
  static_cast<void>(UpdateAttachmentsJson(*doc));
  static_cast<void>(UpdateEvidenceJson(*doc));
  // An empty settings text means not loaded yet. Once it is filled, later refreshes leave settings
  // and favourites alone until ClearCachedTexts empties them or an update is called directly.
  if (settingsJson_.empty()) {
    static_cast<void>(UpdateSettingsJson());
    static_cast<void>(UpdateFavoritesJson());
  }
  if (SyncEditors() > 0) StartNextEditor();
}

void CSvgEditorManager::CloseEditor(std::int32_t drawingId) {
  // The current id is given up before the lookup, so it is also cleared for a drawing that has no
  // view.
  if (drawingId == activeDrawingId_) activeDrawingId_ = 0;
  if (editors_.count(drawingId) == 0) return;
  // Inside a loop the view is only hidden and its id noted, since the visitor may still be using
  // it. Noting an id twice does no harm: CloseNow returns when the view is already gone.
  if (loopDepth_ > 0) {
    if (CSvgEditorHostView* view = View(drawingId)) view->Hide();
    deferredCloses_.push_back(drawingId);
    return;
  }
  CloseNow(drawingId);
}

void CSvgEditorManager::CloseNow(std::int32_t drawingId) {
  const auto found = editors_.find(drawingId);
  if (found == editors_.end()) return;
  // The view leaves the map before it gets the close message, so code that runs while the page
  // closes can no longer find it through View. The local pointer keeps it alive until SendMessage
  // returns and then destroys it.
  std::unique_ptr<CSvgEditorHostView> view = std::move(found->second);
  editors_.erase(found);
  view->SendMessage(CSvgEditorHostView::kMsgCloseBrowser, 0, static_cast<std::intptr_t>(drawingId));
}

void CSvgEditorManager::CloseAllEditors() {
  activeDrawingId_ = 0;
  if (loopDepth_ > 0) {
    deferredCloseAll_ = true;
    for (auto& [id, view] : editors_) view->Hide();
    return;
  }
  // CloseNow erases from the map, so the walk goes over copied ids.
  std::vector<std::int32_t> ids;
  for (const auto& [id, view] : editors_) ids.push_back(id);
  for (const std::int32_t id : ids) CloseNow(id);
  editors_.clear();
}

void CSvgEditorManager::RunDeferredCloses() {
  if (loopDepth_ > 0) return;
  // Both requests are taken and reset before the first close. A close asked for while these run
  // therefore finds empty state and is not lost or carried out from a list that is being walked.
  const std::vector<std::int32_t> closes = std::exchange(deferredCloses_, {});
  const bool all = std::exchange(deferredCloseAll_, false);
  for (const std::int32_t id : closes) CloseNow(id);
  if (all) CloseAllEditors();
}

// Besides freeing the texts this resets what Refresh relies on: the empty settings text makes it
// load settings and favourites again, and the null document makes it treat the next one as new and
// close the views that are left.
void CSvgEditorManager::ClearCachedTexts() {
  attachmentsJson_.clear();
  evidenceJson_.clear();
  settingsJson_.clear();
  favoritesJson_.clear();
  doc_ = nullptr;
}

// ---- Texts of the pages ----

bool CSvgEditorManager::UpdateAttachmentsJson(CDravelinDoc& doc) {
  rapidjson::Document json;
  json.SetArray();
  for (const int kind : {kAttachColl::kKindImage, kAttachColl::kKindFile})
    doc.Attachments().Qry_ExhibitLabelsJson(json, json.GetAllocator(), kind);
  // An array without entries is written as [] and so is not an empty text; OnEditorLoaded still
  // sends it, and the page learns that there are no attachments. Only a result that is no array
  // gives an empty text, which is not sent.
  std::wstring text = json.IsArray() ? ToWide(json) : std::wstring();
  // The serialized texts are compared, so false tells RefreshAttachments that the pages need no
  // call.
  if (text == attachmentsJson_) return false;
  attachmentsJson_ = std::move(text);
  return true;
}

bool CSvgEditorManager::UpdateEvidenceJson(CDravelinDoc& doc) {
  std::wstring text;
  CustomListMgr::ExportCustomListsToJson(text, &doc);
  if (text == evidenceJson_) return false;
  evidenceJson_ = std::move(text);
  return true;
}

bool CSvgEditorManager::UpdateSettingsJson() {
  CKVSettings* settings = CKVSettings::Instance();
  // Without a settings object the text stays empty, and the next Refresh tries again.
  std::wstring text = settings != nullptr ? settings->GetEditorSettingsJson() : std::wstring();
  if (text == settingsJson_) return false;
  settingsJson_ = std::move(text);
  return true;
}

bool CSvgEditorManager::UpdateFavoritesJson() {
  const CSymbolMgr* symbols = Symbols();
  // A missing library or one without a context gives an empty text, which SendEditorSettings does
  // not send.
  std::wstring text = symbols != nullptr && symbols->context
                          ? SymbolFavoritesJson(symbols->context->Favorites)
                          : std::wstring();
  if (text == favoritesJson_) return false;
  favoritesJson_ = std::move(text);
  return true;
}

// Builds the options anew at each call from the current document and settings, so they hold the
// state at the moment a page starts. The result is the same for every drawing, as the id is not
// used. Without a document readOnlyMode and templateMode are both false.
std::wstring CSvgEditorManager::GetEditorOptionsJson(std::int32_t /*drawingId*/) const {
  rapidjson::Document json;
  json.SetObject();
  auto& alloc = json.GetAllocator();
  const bool touch = Qry_TouchScreenMode() != 0;
  json.AddMember("pointerDevice", rapidjson::Value(touch ? "touch" : "mouse", alloc), alloc);
  json.AddMember("readOnlyMode", doc_ != nullptr && doc_->IsReadOnly(), alloc);
  json.AddMember("templateMode",
                 doc_ != nullptr && doc_->GetDocType() == CDravelinDoc::kTypeSvgTemplate, alloc);
  const kGlobals* globals = kGlobals::Current();
  json.AddMember("layoutRTL", globals != nullptr ? globals->layoutRTL : 0, alloc);
  if (CKVSettings* settings = CKVSettings::Instance()) settings->AddVisualUserSettings(json);
  // With the setting at 0 the templateActions member is left out entirely rather than sent empty.
  // Without globals the captions are the English words given here.
  if (kActionsEnabled.Get() != 0) {
    rapidjson::Value actions(rapidjson::kObjectType);
    const auto caption = [globals](const wchar_t* key, const wchar_t* fallback) {
      return globals != nullptr ? globals->GetRazString(L"TemplateButtons", key, fallback)
                                : std::wstring(fallback);
    };
    actions.AddMember("actionEdit", Utf8Value(caption(L"EditCaption", L"Edit"), alloc), alloc);
    actions.AddMember("actionProperties",
                      Utf8Value(caption(L"PropertiesCaption", L"Properties"), alloc), alloc);
    actions.AddMember("actionDelete", Utf8Value(caption(L"DeleteCaption", L"Delete"), alloc),
                      alloc);
    json.AddMember("templateActions", actions, alloc);
  }
  return ToWide(json);
}

// ---- A page got ready ----

void CSvgEditorManager::OnEditorLoaded(std::int32_t drawingId) {
  CSvgEditorHostView* view = View(drawingId);
  if (view == nullptr) {
    KLOG(Log::kErr, kScope, "Failed to locate svg diagram editor with ID " << drawingId);
    return;
  }
  // Only a ready page gets the texts, but the marking and the start of the next page below happen
  // in either case, so one page that is not ready does not stop the others from starting.
  if (view->BridgeState() == CFrameSvgEditor::kBridgeReady) {
    if (!attachmentsJson_.empty()) view->Proxy().setAvailableAttachments(attachmentsJson_);
    if (!evidenceJson_.empty()) view->Proxy().setAvailableEvidence(evidenceJson_);
  }
  MarkDependentViews(drawingId);
  if (kHighlightActiveEditors.Get() != 0) frame_.PostMessage(kMsgRefreshEditors);
  StartNextEditor();
}

void CSvgEditorManager::MarkDependentViews(std::int32_t drawingId) {
  kWrkBk* workbook = doc_ != nullptr ? doc_->GetWorkbook() : nullptr;
  const kDrawing* drawing = workbook != nullptr ? workbook->FindSceneById(drawingId) : nullptr;
  if (drawing == nullptr) return;
  // The rows that show the diagram are marked, as a rebuild of their views marks them.
  kDrawing::DiagramRows rows;
  if (!drawing->Qry_DependentDiagramRows(*workbook, rows)) return;
  // The mark is added with OR, so the other state flags stay and marking a row again changes
  // nothing.
  rows.row->SetStateFlags(rows.row->GetStateFlags() | kStateDependentView);
  for (kShape* other : rows.others)
    other->SetStateFlags(other->GetStateFlags() | kStateDependentView);
}

std::optional<double> CSvgEditorManager::LocationNumber(const std::wstring& text) {
  if (text.empty()) return 0.0;
  const std::string utf8 = fw::WideToUtf8(text);
  double value = 0;
  const char* end = utf8.data() + utf8.size();
  const auto [at, error] = std::from_chars(utf8.data(), end, value);
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

void CSvgEditorManager::SendEditorSettings(std::int32_t drawingId) {
  CSvgEditorHostView* view = View(drawingId);
  if (view == nullptr) {
    KLOG(Log::kErr, kScope, "Failed to locate svg diagram editor with ID " << drawingId);
    return;
  }
  if (!favoritesJson_.empty()) view->Proxy().setPreferences(favoritesJson_);
  // The settings are sent even when their text is empty, unlike the favourites above.
  view->Proxy().setProperties(settingsJson_);
  if (doc_ == nullptr) return;
  const std::wstring description = doc_->GetProperty(kPropLocationDescription);
  std::optional<double> latitude = LocationNumber(doc_->GetProperty(kPropLatitude));
  std::optional<double> longitude = LocationNumber(doc_->GetProperty(kPropLongitude));
  // One unreadable coordinate discards both, so a real latitude is never paired with a made-up
  // longitude: "48.2" with "abc" becomes 0 and 0. The description is kept and can still be used
  // below.
  if (!latitude || !longitude) {
    // A location text that is no number counts as no location.
    KLOG(Log::kWrn, kScope, "The case location is not a number; it is not sent");
    latitude = 0.0;
    longitude = 0.0;
  }
  // Zero for both coordinates stands for no location, but a description alone is enough to go on.
  if (description.empty() && *latitude == 0 && *longitude == 0) return;
  // A view that already has a map description keeps it and gets no setLocation call; its location
  // label is still updated below.
  if (view->MapDescription().empty()) {
    view->SetMapDescription(description);
    rapidjson::Document json;
    json.SetObject();
    auto& alloc = json.GetAllocator();
    json.AddMember("latitude", *latitude, alloc);
    json.AddMember("longitude", *longitude, alloc);
    json.AddMember("description", Utf8Value(description, alloc), alloc);
    view->Proxy().setLocation(ToWide(json));
  }
  view->UpdateLocationLabel(kCmdLocationLabel, description);
}

// ---- Layout ----

void CSvgEditorManager::LayoutEditors(int x, int y, int width, int height) {
  // Without a view for the current drawing nothing is moved, not even the other views.
  CSvgEditorHostView* active = View(activeDrawingId_);
  if (active == nullptr) return;
  active->Move(x, y, width, height);
  if (editors_.size() < 2) return;
  // The other ready views take the same rectangle, so they already have the right size when one of
  // them becomes the current one. Views whose page is not ready are left out.
  for (const auto& [id, view] : editors_) {
    if (id != activeDrawingId_ && view->BridgeState() == CFrameSvgEditor::kBridgeReady)
      view->Move(x, y, width, height);
  }
}

// ---- Loops of waited page calls ----

void CSvgEditorManager::RefreshAttachments() {
  // Declared before the loop so that it outlives the callbacks handed to the page calls, which
  // point to it.
  LoopProgress progress(frame_);
  if (doc_ == nullptr || !UpdateAttachmentsJson(*doc_)) return;
  ForEachReadyView([this, &progress](std::int32_t id, CSvgEditorHostView& view) {
    std::wstring error;
    // Zero means success. A page that fails or runs out of time is logged and the loop goes on, so
    // one bad page does not keep the new list from the others.
    if (view.Proxy().setAvailableAttachmentsAndStore(attachmentsJson_, error, progress.Tick(),
                                                     kStoreTimeoutMs) != 0) {
      KLOG(Log::kErr, kScope,
           "setAvailableAttachments failed for diagram with ID " << id << ", reported error is "
                                                                 << fw::WideToUtf8(error));
    }
  });
}

void CSvgEditorManager::RefreshEvidence() {
  LoopProgress progress(frame_);
  // The new text is cached first and then read by the loop; if it equals the cached one, no page
  // is called.
  if (doc_ == nullptr || !UpdateEvidenceJson(*doc_)) return;
  ForEachReadyView([this, &progress](std::int32_t id, CSvgEditorHostView& view) {
    std::wstring error;
    if (view.Proxy().setAvailableEvidenceAndStore(evidenceJson_, error, progress.Tick(),
                                                  kStoreTimeoutMs) != 0) {
      KLOG(Log::kErr, kScope,
           "setAvailableEvidence failed for diagram with ID " << id << ", reported error is "
                                                              << fw::WideToUtf8(error));
    }
  });
}

// Returns true when no change was left unstored, also when no view is ready. The failed text gets
// one line for each diagram that was not stored.
bool CSvgEditorManager::StoreAllDiagrams(std::wstring& failed) {
  failed.clear();
  LoopProgress progress(frame_);
  bool all = true;
  ForEachReadyView([&](std::int32_t, CSvgEditorHostView& view) {
    // The flag is read before the store, because storing may change it. A failed store counts only
    // for a diagram that had changes: if B fails with changes and C fails without, the result is
    // false and only B is listed.
    const bool changed = view.Proxy().modified();
    CSvgEditorProxy::IdleCallback tick = progress.Tick();
    if (view.StoreDiagram(L"StoreAllDiagrams", tick) || !changed) return;
    all = false;
    const kDrawing* drawing = view.GetActiveDrawing();
    if (!failed.empty()) failed += L"\n";
    // A view without a drawing is listed by its drawing id, so the message still names something.
    failed += drawing != nullptr ? drawing->Qry_Caption() : std::to_wstring(view.DrawingId());
  });
  return all;
}

}  // namespace svg
