// The form entry view: its children and their layout, attaching the frame's form, the signal
// icon strip, the render timer of drawing-view thumbnails, validation findings and the
// messages it relays.
#include "formviews/ViewFormEntry.h"

#include <QWidget>
#include <algorithm>
#include <vector>

#include "document/DocLoaders.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/ValidationItem.h"
#include "editor/WndIcons.h"
#include "forms/FeItem.h"
#include "forms/FormItem.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiLtSeq.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "settings/Globals.h"
#include "settings/ScreenMetrics.h"
#include "settings/SystemRoutines.h"

namespace {

namespace msg = fw::ui::msg;

constexpr const char* kScope = "CViewFormEntry";
constexpr const char* kImageCacheScope = "CViewFormEntry::OnUpdateImageCache";
constexpr wchar_t kFormEntryLayer[] = L"Form Entry";
constexpr wchar_t kIconsDrawing[] = L"*Icons*";
// Compared without regard to case against the start of the case's master file name in
// BarTakesPart; a match leaves the case without a validation bar.
constexpr wchar_t kBarlessPrefix[] = L"venwick";

}  // namespace

// Message handlers, commands and the command target are installed first and the children are made
// last by OnCreate. A message may therefore arrive while a child is still missing, which is why
// the handlers test m_bInitialized, formCreated_ or bar_ before they use one.
CViewFormEntry::CViewFormEntry(fw::ui::Window& frame, CaseViewFrame* caseFrame, unsigned paneId)
    : CDravelinViewCommon(frame, caseFrame, paneId, L"CViewFormEntry"), form_(this) {
  PaintButtonFaceBehindChildren();
  // Layout waits until OnShown has set m_bInitialized, but a waiting attach is tried at each size
  // message, after the layout, so that the page is fitted to the new size.
  SetMessageHandler(msg::kSize, [this](std::uintptr_t, std::intptr_t) {
    if (m_bInitialized) RecalcLayout();
    RunPendingAttach();
    return 0;
  });
  SetMessageHandler(msg::kTimer, [this](std::uintptr_t id, std::intptr_t) {
    if (id == kRenderTimer) OnRenderTimer();
    return 0;
  });
  // A second chance for a waiting attach, for the case that no size message follows once the view
  // is on screen. The message then goes on to the bar, whose result is returned, or 0 without a
  // bar.
  SetMessageHandler(kMsgRefresh, [this](std::uintptr_t wParam, std::intptr_t lParam) {
    RunPendingAttach();
    return bar_ ? bar_->SendMessage(kMsgRefresh, wParam, lParam) : 0;
  });
  SetMessageHandler(kMsgResetStartLayer, [](std::uintptr_t, std::intptr_t) { return 0; });
  SetMessageHandler(kMsgReleaseContent, [this](std::uintptr_t, std::intptr_t) {
    OnDetach();
    return 0;
  });
  SetMessageHandler(kMsgShowValidationItem, [this](std::uintptr_t wParam, std::intptr_t) {
    OnShowValidationItem(fw::ui::Borrowed<const kValidationItem>(wParam));
    return 0;
  });
  SetMessageHandler(kMsgUpdateImageCache,
                    [this](std::uintptr_t, std::intptr_t) { return OnUpdateImageCache(); });
  SetMessageHandler(kMsgFormRebuild, [this](std::uintptr_t wParam, std::intptr_t) {
    OnFormRebuild(wParam);
    return 0;
  });
  SetMessageHandler(msg::kHScroll, [this](std::uintptr_t wParam, std::intptr_t lParam) {
    return formCreated_ ? form_.SendMessage(msg::kHScroll, wParam, lParam) : 0;
  });
  SetMessageHandler(msg::kVScroll, [this](std::uintptr_t wParam, std::intptr_t lParam) {
    return formCreated_ ? form_.SendMessage(msg::kVScroll, wParam, lParam) : 0;
  });

  fw::ui::CommandRouter& commands = Commands();
  commands.On(kCmdOptions, [this](unsigned) {
    kDrawing* form = formCreated_ ? GetActiveDrawing() : nullptr;
    if (form != nullptr) OpenDrawingSettings(*form);
  });
  commands.On(kCmdNextFinding, [this](unsigned) {
    if (bar_) bar_->SendMessage(msg::kCommand, kCmdNextFinding, 0);
  });
  commands.On(kCmdIgnoredFirst, [](unsigned) {});
  commands.On(kCmdIgnoredSecond, [](unsigned) {});
  // While the form window exists, commands go to it first.
  SetCommandTarget([this]() -> fw::ui::Window* { return formCreated_ ? &form_ : nullptr; });
  OnCreate();
}

// The order matters. The command target goes first because its lambda hands out form_. The strip
// shows a drawing owned by formTools_, and members are destroyed in reverse order of declaration,
// so formTools_ would go before strip_; detaching and resetting the strip here prevents a strip
// with a dangling drawing.
CViewFormEntry::~CViewFormEntry() {
  SetCommandTarget(nullptr);
  if (renderTimer_ != 0) KillTimer(kRenderTimer);
  DetachStrip();
  bar_.reset();
  strip_.reset();
}

// The scroll bars are made before the form window because it takes pointers to them, and their
// notices are directed to it rather than to this view.
void CViewFormEntry::OnCreate() {
  const fw::Rect client = ClientRect();
  hScroll_ = std::make_unique<fw::ui::ScrollBar>(this, false, kHScrollId);
  vScroll_ = std::make_unique<fw::ui::ScrollBar>(this, true, kVScrollId);
  form_.SetScrollBars(hScroll_.get(), vScroll_.get());
  hScroll_->SetNotifyTarget(&form_);
  vScroll_->SetNotifyTarget(&form_);
  // On failure formCreated_ stays false and neither strip nor bar is made; the other methods test
  // these and then do nothing or return null.
  if (!form_.Create(client, kFormWindowId)) {
    KLOG(Log::kErr, kScope, "The form entry window could not be created");
    hScroll_->Hide();
    vScroll_->Hide();
    return;
  }
  formCreated_ = true;
  form_.Show();
  hScroll_->Show();
  vScroll_->Show();

  auto strip = std::make_unique<kWndIcons>(this);
  // strip_ is set only after a successful Create, so a non-null strip_ means a usable window; bar_
  // below follows the same rule. The strip stays hidden until AttachActiveForm finds a
  // light-sequence item.
  if (strip->Create(client, kIconStripId, true)) {
    strip->Hide();
    strip_ = std::move(strip);
  }
  CDlgValidate::Host& host = *this;
  auto bar = std::make_unique<CDlgValidate>(*this, host);
  if (bar->Create()) {
    bar->Show();
    bar_ = std::move(bar);
  }
}

// ---- Layout ----

int CViewFormEntry::StripWidth() {
  const int bar = fw::ui::ScrollBar::SystemScrollBarWidth();
  // With a scroll bar of 17 pixels and an icon cell of 32, the width is 17 + 32 + 34 / 3 = 60; the
  // integer division rounds 11.33 down to 11.
  return bar + static_cast<int>(GetSymbolIconCellWidth()) + (2 * bar) / 3;
}

// Three conditions must hold: the bar exists, the document is a case, and its master file name
// does not start with the barless prefix. A case with an empty master name keeps its bar.
bool CViewFormEntry::BarTakesPart() const {
  if (!bar_) return false;
  CDravelinDoc* doc = GetDravelinDoc();
  if (doc == nullptr || doc->GetDocType() != CDravelinDoc::kTypeCase) return false;
  const std::wstring master = doc->GetProperty(docprop::kFsMasterFile);
  const std::wstring_view prefix(kBarlessPrefix);
  return !(master.size() >= prefix.size() &&
           fw::EqualsNoCase(std::wstring_view(master).substr(0, prefix.size()), prefix));
}

// The right edge is settled first, since bar and form both end there, then the bottom. With a
// client of 1000 × 700, a strip of 60 and a bar 30 high, the bar lies at y 670, 940 wide, and
// formRect_ ends at 940 and 669. Scroll bars of 17 then leave the form window 923 × 652.
void CViewFormEntry::RecalcLayout() {
  if (!formCreated_) return;
  const fw::Rect c = ClientRect();
  const int right = stripShown_ != 0 ? c.right - StripWidth() : c.right;
  int bottom = c.bottom;
  if (bar_) {
    if (BarTakesPart()) {
      // The height is the bar's own current one; layout changes only its position and width.
      const int height = bar_->ClientRect().Height();
      bar_->Move(c.left, c.bottom - height, std::max(0, right - c.left), height);
      // An earlier layout, for a document without the bar, may have hidden it.
      if (!bar_->IsVisible()) bar_->Show();
      bottom = c.bottom - height - 1;
    } else {
      bar_->Hide();
    }
  }
  // The clamps keep the rectangle from turning inside out when the client is narrower than the
  // strip or lower than the bar.
  formRect_ = fw::Rect{c.left, c.top, std::max(c.left, right), std::max(c.top, bottom)};
  // The bars take the form window's right and bottom edges.
  const int h = fw::ui::ScrollBar::SystemScrollBarHeight();
  const int w = fw::ui::ScrollBar::SystemScrollBarWidth();
  const int width = formRect_.Width();
  const int height = formRect_.Height();
  form_.Move(formRect_.left, formRect_.top, std::max(0, width - w), std::max(0, height - h));
  hScroll_->Move(formRect_.left, formRect_.top + std::max(0, height - h), std::max(0, width - w),
                 std::min(h, height));
  vScroll_->Move(formRect_.left + std::max(0, width - w), formRect_.top, std::min(w, width),
                 std::max(0, height - h));
  if (stripShown_ != 0 && strip_) {
    stripRect_ = fw::Rect{right, c.top, c.right, c.bottom};
    strip_->Move(right, c.top, c.right - right, c.bottom - c.top);
  } else {
    // Cleared so that IconStripRect does not report the place of a strip that is no longer shown.
    stripRect_ = fw::Rect{};
  }
}

// ---- The frame's view ----

void CViewFormEntry::OnShown() {
  // From here on size messages lay the children out; the call below makes up for those that came
  // earlier.
  m_bInitialized = true;
  RecalcLayout();
  if (GetDravelinDoc() != nullptr) ReportActive(true);
  if (formCreated_) form_.PostMessage(msg::kFormRedrawFocusFrame, 0, 0);
}

// Zeroing renderTimer_ lets a later OnUpdateImageCache start the timer again. The form itself
// stays attached; only its open editor is closed.
void CViewFormEntry::OnHidden() {
  if (renderTimer_ != 0) {
    KillTimer(kRenderTimer);
    renderTimer_ = 0;
  }
  if (formCreated_) form_.CloseActiveEditor();
}

fw::ui::Window* CViewFormEntry::EditorWindow() { return formCreated_ ? &form_ : nullptr; }

fw::ui::Window* CViewFormEntry::FormWindow() { return formCreated_ ? &form_ : nullptr; }

// The window has a context even without a form, but it is handed out only while a drawing is
// attached.
kEventContext* CViewFormEntry::FormContext() {
  return formCreated_ && form_.Drawing() != nullptr ? &form_.Context() : nullptr;
}

// A false result leaves tip untouched. True means that a focused item was found, even if its text
// is empty.
bool CViewFormEntry::FocusedItemToolTip(std::wstring& tip) {
  if (!formCreated_) return false;
  const feItem* editor = form_.EditorAt(form_.FocusedIndex());
  const formItem* item = editor != nullptr ? editor->GetFormItem() : nullptr;
  if (item == nullptr) return false;
  tip = item->GetToolTipText();
  return true;
}

void CViewFormEntry::OnUpdate(int hint) {
  CaseViewFrame* frame = Frame();
  // Only the view the frame is showing may attach, since the frame's active id and name describe
  // another view's object otherwise.
  if (frame != nullptr && frame->ActiveEditorKind() == kEditorKind && frame->ActiveView() == this)
    AttachActiveForm();
  // The attached form is told of the new name by a broadcast carrying this window's context,
  // before the repaint below.
  if (hint == kHintNameChanged && formCreated_) {
    if (kDrawing* form = form_.Drawing()) {
      kBroadcastResources payload(nullptr, nullptr);
      payload.editorContext = &form_.Context();
      static_cast<void>(form->Ntfy_broadcast(L"DOCNAME_CHANGE", std::wstring(), &payload));
    }
  }
  if (formCreated_) form_.InvalidateRect(form_.ClientRect(), true);
}

// ---- Attaching ----

bool CViewFormEntry::OnScreen() const {
  // Qt reports a widget as visible only when its ancestors are shown too, so a view inside a
  // hidden frame counts as off screen.
  const QWidget* widget = Widget();
  return widget != nullptr && widget->isVisible();
}

void CViewFormEntry::AttachActiveForm() {
  CaseViewFrame* frame = Frame();
  if (!formCreated_ || frame == nullptr) return;
  // The page is fitted to the window it is attached in: a frame not on screen yet has not its
  // size, so the attach waits for the frame's first layout or idle refresh.
  attachPending_ = !OnScreen();
  if (attachPending_) return;
  // The form already shown is not attached again, because AttachForm would delete its editors, and
  // with them an edit in progress, on every document update. OnDetach sets m_nDrawingId to 0,
  // which lets the same form in again.
  if (frame->ActiveEditorKind() == kEditorKind &&
      frame->ActiveObjectId() == std::to_wstring(m_nDrawingId))
    return;
  CDravelinDoc* document = GetDravelinDoc();
  kWrkBk* workbook = document != nullptr ? GetWorkbook() : nullptr;
  kDrawing* drawing =
      workbook != nullptr ? workbook->FindSceneByName(frame->ActiveObjectName()) : nullptr;
  if (drawing == nullptr || Document() == nullptr) return;
  ReportActive(true);

  // The strip is decided before AttachForm, because showing or hiding it changes the form window's
  // width and the page is fitted to that width during the attach. One light-sequence item on any
  // layer is enough, so the search stops at the first.
  if (strip_) {
    bool lights = false;
    for (const auto& member : drawing->Layers().Members()) {
      kLayer* layer = member->Qry_AsLayer();
      if (layer == nullptr) continue;
      lights =
          std::any_of(layer->Manager().Members().begin(), layer->Manager().Members().end(),
                      [](const auto& shape) { return shape->IsKindOf(fiLtSeq::StaticClass()); });
      if (lights) break;
    }
    const int shown = lights ? 1 : 0;
    if (shown != stripShown_) {
      stripShown_ = shown;
      RecalcLayout();
    }
    if (stripShown_ != 0) RefillStrip();
    if (stripShown_ != 0) {
      strip_->Show();
    } else {
      strip_->Hide();
    }
  }

  // The empty Guid selects the document's own workbook rather than an attachment. The last
  // argument is the address of the view's document pointer, which the window stores as the host of
  // its event context.
  form_.AttachForm(document, std::wstring(), drawing->Qry_Id(), true,
                   static_cast<void*>(const_cast<CDravelinDoc**>(DocumentCell())));
  m_nDrawingId = drawing->Qry_Id();
  KLOG(Log::kInf, kScope, "Form shown: " << fw::WideToUtf8(drawing->Qry_Caption()));

  std::wstring layer = m_strLayer;
  if (layer.empty()) layer = kFormEntryLayer;
  drawing->ActivateLayer(layer, &form_.Context());
  // Changing the active layer changes which layers are drawn gray, so the whole window is painted
  // again.
  if (form_.Dc().grayInactiveLayers != 0) form_.Invalidate();
  // A start layer set beforehand counts for one attach only; the next one begins at the form entry
  // layer again.
  m_strLayer = kFormEntryLayer;
  form_.SetFocus();

  CDravelinDoc* doc = GetDravelinDoc();
  // Posted, so the first editor opens after this attach has finished. It is left out during
  // validation navigation, where OnShowValidationItem picks the editor itself, and for formsets.
  if (!frame->ValidationNavigation() &&
      (doc == nullptr || doc->GetDocType() != CDravelinDoc::kTypeFormset))
    form_.PostMessage(msg::kFormActivateEditor, 0, 0);
}

// The flag is cleared before the frame is asked, so an attach that waited is dropped if the frame
// has meanwhile turned to another view, and does not surface later.
void CViewFormEntry::RunPendingAttach() {
  if (!attachPending_ || !OnScreen()) return;
  CaseViewFrame* frame = Frame();
  attachPending_ = false;
  if (frame != nullptr && frame->ActiveEditorKind() == kEditorKind && frame->ActiveView() == this)
    AttachActiveForm();
}

void CViewFormEntry::DetachStrip() {
  if (!strip_) return;
  // Deselecting needs the strip's context and so comes before the detach. The drawing lives on in
  // formTools_, where a selection would otherwise still be present at the next fill.
  if (kDrawing* previous = strip_->Drawing()) previous->DeselectAllLayers(strip_->Context());
  static_cast<void>(strip_->DetachDrawing());
}

// The workbook is loaded once and kept. A failed load leaves formTools_ null, so the strip stays
// empty and the next refill tries again.
void CViewFormEntry::RefillStrip() {
  DetachStrip();
  if (!formTools_) {
    kGlobals* globals = kGlobals::Current();
    const std::wstring extension = globals != nullptr ? globals->linksExtension : L".tvps";
    const std::wstring path = ExpandFolderAliases(std::wstring(kFormToolsPath) + extension);
    std::wstring error;
    formTools_ = LoadIconWorkbook(path, error);
    if (!formTools_)
      KLOG(Log::kErr, kScope,
           "The form tools " << fw::WideToUtf8(fw::ShownPath(path))
                             << " did not load: " << fw::WideToUtf8(error));
  }
  if (formTools_) {
    if (kDrawing* icons = formTools_->FindSceneByName(kIconsDrawing)) {
      // A scroll bar's width is kept free beside the icons.
      const int width = strip_->ClientRect().Width() - fw::ui::ScrollBar::SystemScrollBarWidth();
      strip_->SetDrawing(icons, nullptr, width, this, true);
    }
  }
  const fw::Rect client = strip_->ClientRect();
  // Sent by hand because the drawing can change while the strip keeps its size, in which case no
  // size message would come by itself.
  strip_->SendMessage(msg::kSize, 0, msg::MakeLParam(client.Width(), client.Height()));
  strip_->Invalidate();
}

// ---- Validation findings ----

void CViewFormEntry::OnShowValidationItem(const kValidationItem* item) {
  if (GetActiveDrawing() == nullptr || item == nullptr || item->idPath.empty()) return;
  CaseViewFrame* frame = Frame();
  const auto formId = static_cast<std::int32_t>(item->sceneId);
  if (formId != m_nDrawingId && frame != nullptr) {
    // While this flag is set, AttachActiveForm does not post the opening of editor 0, which would
    // compete with the finding's editor chosen below. It is taken back as soon as ShowEditor
    // returns.
    frame->SetValidationNavigation(true);
    kWrkBk* workbook = GetWorkbook();
    if (kDrawing* target = workbook != nullptr ? workbook->FindSceneById(formId) : nullptr)
      frame->ShowEditor(kEditorKind, std::to_wstring(formId), target->GetName());
    frame->SetValidationNavigation(false);
    if (GetActiveDrawing() == nullptr) return;
  }
  // The switch may not have happened, for instance when the workbook has no form with this id, so
  // the form shown is compared with the finding's once more.
  if (m_nDrawingId != formId || !formCreated_) return;
  // The last id of a path identifies the item: a finding with the path {12, 40} goes to the first
  // editor whose own path ends in 40, whatever stands before it.
  const std::uint32_t target = item->idPath.back();
  const auto& editors = form_.Editors();
  for (std::size_t index = 0; index < editors.size(); ++index) {
    const std::vector<std::uint32_t>& path = editors[index]->ItemPath();
    if (path.empty() || path.back() != target) continue;
    const int current = form_.FocusedIndex();
    // Sent, not posted: the open editor is closed before this call returns, so the pointer lent
    // with the message stays valid and the activation posted next finds no other editor open.
    if (feItem* open = form_.EditorAt(current); open != nullptr && open->IsActive())
      form_.SendMessage(msg::kFormDeactivateEditor, static_cast<std::uintptr_t>(current),
                        fw::ui::PassBorrowed(open));
    form_.PostMessage(msg::kFormActivateEditor, index, 0);
    return;
  }
}

// ---- Background thumbnails ----

std::intptr_t CViewFormEntry::OnUpdateImageCache() {
  // Requests that come while the timer runs share it. timerStarts_ counts successful starts only.
  if (renderTimer_ == 0) {
    // Without a timer the renders wait for the next request's message.
    if (!SetTimer(kRenderTimer, kRenderPeriodMs)) {
      KLOG(Log::kErr, kImageCacheScope,
           "Unable to obtain a render timer for CViewFormEntry::OnUpdateImageCache");
      return 0;
    }
    renderTimer_ = kRenderTimer;
    ++timerStarts_;
  }
  return 0;
}

// The views are collected afresh on each tick, so a form that was changed or let go leaves no
// stale pointers. Without a form the list is empty, nothing is pending and the timer stops.
void CViewFormEntry::OnRenderTimer() {
  std::vector<kShape*> views;
  CDravelinDoc* document = GetDravelinDoc();
  kWrkBk* workbook = document != nullptr ? GetWorkbook() : nullptr;
  kDrawing* form =
      workbook != nullptr && formCreated_ ? workbook->FindSceneById(form_.FormId()) : nullptr;
  if (form != nullptr && form->HasLayer(kFormEntryLayer))
    form->Qry_FormEntryItemsOfKind({&fiDrView::StaticClass()}, views);
  int pending = 0;
  // Counted before the repaint below. With three views of which one still renders, pending is 1
  // and the timer goes on; on the tick where it is 0 the views are repainted a last time, so the
  // finished picture appears, and then the timer ends.
  for (kShape* shape : views) {
    if (!static_cast<fiDrView&>(*shape).AsyncRenderStatus()) ++pending;
  }
  // The context's margin of 28 device pixels takes in the frame and caption.
  for (kShape* shape : views) {
    const auto* item = static_cast<const formItem*>(shape);
    if (item->Qry_IsShown()) form_.Context().InvalidateLogicalRect(shape->Qry_BoundRect());
  }
  if (pending == 0 && renderTimer_ != 0) {
    KillTimer(kRenderTimer);
    renderTimer_ = 0;
  }
}

// ---- Letting the form go ----

void CViewFormEntry::OnDetach() {
  // A layout or refresh that comes later must not attach a form after the content was released.
  attachPending_ = false;
  if (formCreated_) form_.DetachForm();
  m_nDrawingId = 0;
  m_strLayer.clear();
  if (renderTimer_ != 0) {
    KillTimer(kRenderTimer);
    renderTimer_ = 0;
  }
}

// Called in pairs around a rebuild. Before it, the editors are closed and deleted, since they
// belong to items that the rebuild may replace; after it, they are made anew from the current
// drawing.
void CViewFormEntry::OnFormRebuild(std::uintptr_t after) {
  if (!formCreated_) return;
  if (after == 1) {
    form_.Invalidate();
    // The rebuilt form may have another size, so the page rectangle is renewed before the scroll
    // bars are worked out from it.
    if (kDrawing* form = form_.Drawing()) form_.SetPageRect(form->Qry_BoundRect());
    form_.UpdateScrollBars();
    form_.CreateEditors();
  } else {
    // Closing comes first because DeleteEditors destroys the controls without ending an edit.
    form_.CloseActiveEditor();
    form_.DeleteEditors();
  }
}
