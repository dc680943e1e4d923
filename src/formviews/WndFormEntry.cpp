// The form entry window: attaching and detaching a form, the shared controls and the editors,
// painting and the clipboard commands.
#include "formviews/WndFormEntry.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "formviews/FormControls.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "model/geom/RectOps.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "resources/CommandIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"

namespace {

namespace msg = fw::ui::msg;

constexpr unsigned kCmdSave = ids::commands::kFileSave;
constexpr unsigned kCmdSaveAs = ids::commands::kFileSaveAs;
constexpr unsigned kCmdSlideDeck = ids::commands::kCreatePresentation;
constexpr unsigned kCmdLassoZoom = ids::commands::kToolLassoZoom;
constexpr unsigned kCmdDelete = ids::commands::kDelete;
// The property by which AttachForm finds an attachment's workbook among the document's
// attachments.
constexpr std::uint16_t kPropGuid = 60;

}  // namespace

kWndFormEntry::kWndFormEntry(fw::ui::Window* parent) : kDrawingIntWnd(parent) {
  dropTarget_.owner = this;
  // Items that wait for a background image ask the view for its render timer.
  Dc().postToWindow = [this](unsigned message) {
    // The message is passed on unchanged with zero parameters. Being posted, it is handled after
    // the code that asked has returned; without a parent the request is dropped.
    if (fw::ui::Window* view = Parent()) view->PostMessage(message, 0, 0);
  };
  InstallHandlers();
  InstallFocusHandlers();
  InstallScrollHandlers();
  InstallRowHandlers();
  InstallDateHandlers();
  InstallGpsHandlers();
  InstallButtonHandlers();
}

// The drop target is a member, so it is unregistered before it goes. The editors are deleted while
// the shared controls still exist.
kWndFormEntry::~kWndFormEntry() {
  CloseGpsCaptures();
  RegisterDropTarget(nullptr);
  DeleteEditors();
  edit_.reset();
  checkbox_.reset();
  transpBtn_.reset();
  monthCal_.reset();
  pendingClick_.reset();
  pendingActivation_ = false;
}

// ---- Attaching ----

int kWndFormEntry::AttachForm(CDravelinDoc* document, const std::wstring& attachmentGuid,
                              int formId, bool autoScroll, void* documentCell) {
  // Returns 1 once the form is bound and 0 when the workbook or the form is not found; in that
  // case the previous form is gone too, because it is let go before the search begins.
  document_ = document;
  attachmentGuid_ = attachmentGuid;
  formId_ = formId;
  autoScroll_ = autoScroll ? 1 : 0;
  // Controls and editors belong to the previous form's items and must be gone before m_pDrawing
  // changes.
  HideSharedControls();
  DeleteEditors();
  focused_ = -1;
  menuTarget_ = -1;
  m_pDrawing = nullptr;
  page_ = LRect{};

  kWrkBk* workbook = nullptr;
  if (document != nullptr) {
    // An empty Guid means the document's own workbook, any other the attachment carrying it. An
    // unknown Guid leaves workbook null and ends in ClearBinding.
    if (attachmentGuid.empty()) {
      workbook = document->GetWorkbook();
    } else {
      kWrkBk* found = nullptr;
      if (document->Attachments().FindByProperty(kPropGuid, attachmentGuid, found))
        workbook = found;
    }
  }
  if (workbook == nullptr) {
    ClearBinding();
    return 0;
  }
  // The scenes are walked by position until Qry_SceneAt returns null; ids are compared because a
  // form's id need not be its position.
  for (int i = 0; kDrawing* scene = workbook->Qry_SceneAt(i); ++i) {
    if (scene->Qry_Id() == formId) {
      m_pDrawing = scene;
      break;
    }
  }
  if (m_pDrawing == nullptr) {
    ClearBinding();
    return 0;
  }

  // The event context and the drawing context are both bound before Form_PrepareEntry, which works
  // with the context it is given.
  kEventContext& context = Context();
  context.host = documentCell;
  context.document = document;
  context.workbook = workbook;
  context.drawing = m_pDrawing;
  SDC& dc = Dc();
  dc.scale = m_pDrawing->Qry_Scale();
  dc.zoom = 1.0;
  dc.document = document;
  dc.documentPart = document != nullptr ? &document->Attachments() : nullptr;
  dc.workbook = document != nullptr ? workbook : nullptr;
  dc.sceneId = document != nullptr ? formId : 0;
  // Form items take typed text as live previews and commits on this context.
  dc.formDisplay = 1;

  kDrawing::Form_PrepareEntry(*m_pDrawing, context);
  // Read after the preparation, so that a change it makes to the form's extent is taken into
  // account.
  page_ = m_pDrawing->Qry_BoundRect();
  if (!IsRectEmpty(page_)) {
    // document cannot be null here: a workbook was found only by way of it.
    const std::wstring master = document->GetProperty(docprop::kFsMasterFile);
    if (master.empty()) {
      fw::Rect client = ClientRect();
      dc.SetZoomMode(1, client, page_);
      UpdateScrollBars();
    } else {
      const int stored = ReadZoomCommand(master);
      // Of the stored zooms only three quarters and half are taken over; any other stored value
      // gives the fit to width.
      RunZoomCommand(stored == kCmdZoomThreeQuarters || stored == kCmdZoomHalf ? stored
                                                                               : kCmdZoomWidth);
    }
  } else {
    dc.zoom = 1.0;
    dc.MapRectToViewport(ClientRect(), SPoint(0, 0));
    // An empty page has no range: the bars must not keep the previous form's.
    ResetScrollBars();
    UpdateScrollBars();
  }
  InvalidateRect(ClientRect(), true);
  // The editors follow the zoom, so that whatever they place in device pixels uses the final
  // mapping.
  CreateEditors();
  // The registration of an earlier attach is withdrawn before the target is registered again.
  RegisterDropTarget(nullptr);
  dropTarget_.owner = this;
  RegisterDropTarget(&dropTarget_);
  return 1;
}

// Leaves the window empty but usable: Qry_Workbook returns null from now on and the scroll bars
// lose the old form's range. It does not touch m_pDrawing, which the callers have already set to
// null.
void kWndFormEntry::ClearBinding() {
  kEventContext& context = Context();
  context.document = nullptr;
  context.workbook = nullptr;
  context.drawing = nullptr;
  SDC& dc = Dc();
  dc.document = nullptr;
  dc.documentPart = nullptr;
  dc.workbook = nullptr;
  dc.sceneId = 0;
  page_ = LRect{};
  ResetScrollBars();
  Invalidate();
}

void kWndFormEntry::ResetScrollBars() {
  for (fw::ui::ScrollBar* bar : {hBar_, vBar_}) {
    // Either bar may be absent, since the window can be used without them.
    if (bar == nullptr) continue;
    fw::ui::ScrollInfo info;
    info.mask = fw::ui::ScrollInfo::kRange | fw::ui::ScrollInfo::kPage | fw::ui::ScrollInfo::kPos;
    bar->SetScrollInfo(info);
  }
}

// The active editor is closed while the drawing and the document are still bound, so that ending
// the edit can still reach them; only then are the pointers dropped.
void kWndFormEntry::DetachForm() {
  CloseActiveEditor();
  DeleteEditors();
  m_pDrawing = nullptr;
  document_ = nullptr;
  attachmentGuid_.clear();
  formId_ = 0;
  ClearBinding();
}

// ---- Controls and editors ----

void kWndFormEntry::CreateEditors() {
  // The shared controls are made on first need and kept from form to form. The edit control is
  // left to EnsureEditControl, because it depends on the style an item asks for.
  if (!checkbox_) checkbox_ = std::make_unique<kFormCtrlCheckbox>(*this);
  if (!monthCal_) monthCal_ = std::make_unique<kFormCtrlMonthCal>(*this);
  if (!transpBtn_) transpBtn_ = std::make_unique<kFormCtrlTranspBtn>(*this);
  // A read-only document gets no editors, so EditorAt returns null for every index and the
  // clipboard commands stay disabled. The shared controls above exist all the same.
  if (document_ != nullptr && document_->IsReadOnly()) return;
  if (m_pDrawing == nullptr) return;
  kParentResources resources;
  resources.document = document_;
  resources.workbook = Context().workbook;
  resources.drawing = m_pDrawing;
  resources.eventContext = &Context();
  std::vector<std::unique_ptr<fw::Object>> made;
  m_pDrawing->CreateEntryControls(made, &resources);
  for (std::unique_ptr<fw::Object>& object : made) {
    // Ownership of each feItem passes from made to editors_; objects of another class stay in made
    // and are destroyed with it.
    if (auto* editor = dynamic_cast<feItem*>(object.get())) {
      object.release();
      editors_.emplace_back(editor);
    }
  }
  // The index given to an editor is its place in editors_, the same number that focused_ and the
  // activation messages use. The list must be empty on entry, as DeleteEditors leaves it, or old
  // editors would be attached a second time.
  for (std::size_t i = 0; i < editors_.size(); ++i)
    editors_[i]->Attach(this, static_cast<std::int32_t>(i));
}

void kWndFormEntry::HideSharedControls() {
  if (edit_) edit_->End();
  if (checkbox_) checkbox_->HideControl();
  if (transpBtn_) transpBtn_->HideControl();
  if (monthCal_) monthCal_->HideControl();
}

// The focused editor ends its edit first, while the shared controls are still up; the loop then
// catches any other that is still active. focused_ is reset last, so the steps before it can still
// tell which item had the focus.
void kWndFormEntry::CloseActiveEditor() {
  feItem* focused = EditorAt(focused_);
  if (focused != nullptr && focused->IsActive()) focused->EndEdit();
  HideSharedControls();
  InvalidateFocusFrame();
  for (const auto& editor : editors_)
    if (editor->IsActive()) editor->EndEdit();
  focused_ = -1;
}

// Removes the controls without ending an edit, so a caller that wants the edit ended calls
// CloseActiveEditor first. Control ids can start again at the first one because no editor is left
// to hold one.
void kWndFormEntry::DeleteEditors() {
  for (auto& editor : editors_) {
    editor->DestroyControl();
    editor.reset();
  }
  editors_.clear();
  focused_ = -1;
  nextControlId_ = kFirstControlId;
}

void kWndFormEntry::RepositionEditors() {
  for (const auto& editor : editors_) editor->Relocate();
  // The month calendar is not moved along with its item but closed.
  if (monthCal_ && monthCal_->IsActive() && EditorAt(monthCal_->BoundIndex()) != nullptr)
    monthCal_->HideControl();
}

// One edit control serves the items in turn. It is rebuilt only when one of the compared bits
// differs: going from centred to right-aligned makes a new one, while a difference in other bits
// keeps the old. After a rebuild, pointers returned earlier are no longer valid.
kFormCtrlEdit* kWndFormEntry::EnsureEditControl(std::uint32_t styleBits) {
  constexpr std::uint32_t kCompared =
      kEditCentre | kEditRight | kEditMultiline | kEditUpperCase | kEditLowerCase;
  if (edit_ && (editStyle_ & kCompared) != (styleBits & kCompared)) edit_.reset();
  if (!edit_) {
    edit_ = std::make_unique<kFormCtrlEdit>(*this, styleBits, fw::Rect{0, 0, 100, 25});
    editStyle_ = styleBits;
  }
  return edit_.get();
}

// Null unless the device context and all three document pointers are present. It also has a side
// effect: for a read-only document it turns off the graying of inactive layers.
kWrkBk* kWndFormEntry::Qry_Workbook() {
  SDC& dc = Dc();
  if (dc.Dc() == nullptr || dc.document == nullptr || dc.documentPart == nullptr ||
      dc.workbook == nullptr)
    return nullptr;
  if (document_ != nullptr && document_->IsReadOnly()) dc.grayInactiveLayers = 0;
  return dc.workbook;
}

// formId is set even when the result is false, to 0 without a form; path is then empty.
bool kWndFormEntry::Qry_FocusedItemPath(int& formId, std::vector<std::uint32_t>& path) const {
  path.clear();
  formId = m_pDrawing != nullptr ? m_pDrawing->Qry_Id() : 0;
  const feItem* focused = EditorAt(focused_);
  if (focused == nullptr) return false;
  path = focused->ItemPath();
  return true;
}

feItem* kWndFormEntry::EditorAt(int index) const {
  // The sign is tested before the cast, since -1 stands for no editor and would become a huge
  // unsigned number. With three editors, -1 and 3 both give null.
  return index >= 0 && static_cast<std::size_t>(index) < editors_.size() ? editors_[index].get()
                                                                         : nullptr;
}

fw::Rect kWndFormEntry::PageDeviceRect() const { return ToDeviceRect(page_); }

// The two corners are mapped one by one and not put in order; a caller that needs left below right
// normalizes the result, as PaintBuffered does.
fw::Rect kWndFormEntry::ToDeviceRect(const LRect& rect) const {
  const fw::Point a = ToDevice(SPoint(rect.left, rect.top));
  const fw::Point b = ToDevice(SPoint(rect.right, rect.bottom));
  return fw::Rect{a.x, a.y, b.x, b.y};
}

// The nearest main window up the parent chain; without one, the topmost ancestor, and null when
// the window has no parent.
fw::ui::Window* kWndFormEntry::ParentFrame() const {
  fw::ui::Window* top = Parent();
  for (fw::ui::Window* w = Parent(); w != nullptr; w = w->Parent()) {
    if (dynamic_cast<fw::ui::MainWindow*>(w) != nullptr) return w;
    top = w;
  }
  return top;
}

void kWndFormEntry::PostTextToFrame(unsigned message, std::uintptr_t wParam,
                                    const std::wstring& text) {
  fw::ui::Window* frame = ParentFrame();
  if (frame == nullptr) return;
  // The text is copied to the heap and belongs to the message, as a posted message outlives this
  // call. If posting fails nobody will receive it, so it is taken back and freed here.
  const std::intptr_t payload = fw::ui::PassOwned(std::make_unique<std::wstring>(text));
  if (!frame->PostMessage(message, wParam, payload))
    static_cast<void>(fw::ui::TakeOwned<std::wstring>(payload));
}

fw::ui::Window* kWndFormEntry::MainFrame() const {
  if (fw::ui::Window* main = fw::ui::Window::FromWidget(fw::ui::Window::MainWidget())) return main;
  return ParentFrame();
}

// ---- Painting ----

bool kWndFormEntry::BufferedPainting() {
  // Without loaded options the drawing is painted directly.
  const kGlobals* globals = kGlobalOptions::Current();
  return globals != nullptr && globals->offscreenDrawing != 0;
}

void kWndFormEntry::PaintDrawing(fw::DeviceContext& dc, const fw::Rect& part) {
  if (m_pDrawing != nullptr) {
    if (BufferedPainting())
      PaintBuffered(dc, part);
    else
      kDrawingIntWnd::PaintDrawing(dc, part);
  }
  // Drawn after the form and straight onto the target, so it lies on top and never enters the back
  // buffer.
  if (HasFocus()) RiraFocusFrame(dc);
}

void kWndFormEntry::PaintBuffered(fw::DeviceContext& dc, const fw::Rect& part) {
  const fw::Rect client = ClientRect();
  if (client.IsEmpty()) return;
  // The buffer is kept between paints and replaced only when the client size changes.
  if (backBuffer_.Width() != client.Width() || backBuffer_.Height() != client.Height())
    backBuffer_ = fw::ImageBuffer(client.Width(), client.Height());
  std::unique_ptr<fw::DeviceContext> memory = fw::DeviceContext::ForImage(backBuffer_, dc.DpiY());
  if (!memory) return;
  const LRect clip = WidenedPaintRect(part);
  // The fill goes in device pixels, before the drawing context maps the memory device.
  const fw::Rect copy = ToDeviceRect(clip).Normalized();
  // The buffer still holds the previous picture, so the part to be painted is cleared to white
  // first.
  memory->FillRect(copy, *fw::Brush::Solid(0xFFFFFF));
  {
    // The drawing context lives in a block of its own, so it is finished with the memory device
    // before that is flushed and copied.
    SDC paint(*memory, m_pDrawing->Qry_Scale(), 0);
    PrepareDeviceContext(paint);
    m_pDrawing->RiraClipped(paint, clip);
    // The second pass comes after the first, so what it draws lies over the rest.
    m_pDrawing->RiraActiveClipped(paint, clip);
  }
  memory->Flush();
  // The buffer is as large as the client, so source and target use the same coordinates.
  dc.BitBlt(copy.left, copy.top, copy.Width(), copy.Height(), memory.get(), copy.left, copy.top,
            fw::kSrcCopy);
}

// ---- Commands ----

void kWndFormEntry::InstallHandlers() {
  fw::ui::CommandRouter& commands = Commands();
  commands.On(kCmdCut, [this](unsigned) { SendClipboard(msg::kCut); });
  commands.On(kCmdCopy, [this](unsigned) { SendClipboard(msg::kCopy); });
  commands.On(kCmdPaste, [this](unsigned) { SendClipboard(msg::kPaste); });
  // The range runs from Copy to Cut and relies on Copy having the lower id; Paste is registered
  // separately.
  commands.OnUpdateRange(kCmdCopy, kCmdCut, [this](unsigned id, fw::ui::CommandState& state) {
    UpdateClipboard(id, state);
  });
  commands.OnUpdate(
      kCmdPaste, [this](unsigned id, fw::ui::CommandState& state) { UpdateClipboard(id, state); });
  // An empty update handler leaves the command's state as it was passed in.
  commands.OnUpdate(kCmdLassoZoom, [](unsigned, fw::ui::CommandState&) {});
  // These commands belong to the parent, which is also asked whether they are enabled. They pass
  // through this window so that OnCmdMsg can hand over an open editor's value first.
  for (const unsigned id : {kCmdSave, kCmdSaveAs, kCmdSlideDeck}) {
    commands.On(id, [this](unsigned command) { OnCmdMsg(command); });
    commands.OnUpdate(id, [this](unsigned command, fw::ui::CommandState& state) {
      const fw::ui::Window* parent = Parent();
      state.enabled =
          parent != nullptr && parent->QueryCommandState(command, state.element).enabled;
    });
  }
  commands.On(kCmdDelete, [this](unsigned id) { OnEditorCommand(id); });
  commands.OnRange(ids::commands::kFormItemCommandsFirst, ids::commands::kFormItemCommandsLast,
                   [this](unsigned id) { OnEditorCommand(id); });
}

// The focus may be in a control inside this window, so the message goes to whichever window has
// the focus rather than to this one.
void kWndFormEntry::SendClipboard(unsigned message) {
  QWidget* focus = QApplication::focusWidget();
  fw::ui::Window* target = fw::ui::Window::FromWidget(focus);
  if (target != nullptr) target->SendMessage(message, 0, 0);
}

void kWndFormEntry::UpdateClipboard(unsigned id, fw::ui::CommandState& state) const {
  const feItem* focused = EditorAt(focused_);
  if (focused == nullptr) {
    state.enabled = false;
    return;
  }
  // Paste is refused here only while the item is being edited and forbids it; in other cases the
  // editor decides.
  if (id == kCmdPaste && focused->IsActive() && focused->TestItemFlag(formItem::kPreventPaste)) {
    state.enabled = false;
    return;
  }
  state.enabled = focused->CanEditCommand(id);
}

void kWndFormEntry::OnCmdMsg(unsigned id) {
  // A waiting activation is carried out first, so that the focus test below sees the editor the
  // user has just chosen.
  FlushActivation();
  if (id == kCmdSave || id == kCmdSaveAs || id == kCmdSlideDeck) {
    // Text still in the open editor is posted as its value before the parent runs the command;
    // otherwise a save would miss the latest input.
    if (feItem* focused = EditorAt(focused_); focused != nullptr && focused->IsActive())
      focused->PostValue(true);
  }
  if (fw::ui::Window* parent = Parent()) parent->ExecuteCommand(id);
}
