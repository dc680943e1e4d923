// The validation bar: Validate, Next and the idle refresh of its message text, its layout, and
// its messages to the form entry view.
#include "formviews/DlgValidate.h"

#include <QWidget>
#include <algorithm>

#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "formviews/WndFormEntry.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"

namespace msg = fw::ui::msg;

namespace {

// Size types of a size message that lay the bar out.
constexpr unsigned kSizeRestored = 0;
constexpr unsigned kSizeMaximized = 2;

}  // namespace

CDlgValidate::CDlgValidate(fw::ui::Window& parent, Host& host)
    : fw::ui::Dialog(ids::dialogs::kValidate, &parent), parent_(parent), host_(host) {
  // The client area is white behind the controls.
  SetPaintHandler([](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    dc.FillSolidRect({0, 0, buffer.width, buffer.height}, kBackgroundColour);
  });
}

CDlgValidate::~CDlgValidate() = default;

bool CDlgValidate::Create() {
  if (parent_.Widget() == nullptr || !fw::ui::Dialog::Create(parent_.Widget())) return false;
  if (!message_.HasWindow()) {
    DestroyWindow();
    return false;
  }
  // A child of the view, sized by the view's layout rather than by its template.
  QWidget* widget = Widget();
  widget->setParent(parent_.Widget(), Qt::Widget);
  widget->setMinimumSize(0, 0);
  widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  widget->show();
  return true;
}

bool CDlgValidate::OnInitDialog() {
  const bool focus = fw::ui::Dialog::OnInitDialog();
  clientRect_ = ClientRect();
  if (!message_.BindToDialogItem(*this, kMessageId)) return focus;
  message_.SetTextColor(kFindingColour);
  message_.SetBkColor(kBackgroundColour);
  // The buttons keep the template's push-button look, the look of the backstage's command
  // buttons; the program sets no interface font of its own, so the template's font stands.
  return focus;
}

std::intptr_t CDlgValidate::WindowProc(unsigned message, std::uintptr_t wParam,
                                       std::intptr_t lParam) {
  if (message == msg::kSize) {
    const std::intptr_t answer = fw::ui::Dialog::WindowProc(message, wParam, lParam);
    OnSize(static_cast<unsigned>(wParam),
           static_cast<int>(msg::LowWord(static_cast<std::uintptr_t>(lParam))),
           static_cast<int>(msg::HighWord(static_cast<std::uintptr_t>(lParam))));
    return answer;
  }
  if (message == msg::kIdleRefresh) return OnRefreshMessage();
  if (message == msg::kCommand) {
    const unsigned id = msg::LowWord(wParam);
    if (id == kValidateId) {
      OnValidate();
      return 1;
    }
    if (id == kNextId || id == ids::commands::kNextPane) {
      OnNext();
      return 1;
    }
  }
  return fw::ui::Dialog::WindowProc(message, wParam, lParam);
}

bool CDlgValidate::IsNextEnabled() const {
  const QWidget* next = Item(kNextId);
  return next != nullptr && next->isEnabled();
}

void CDlgValidate::ShowMessage(const std::wstring& text, fw::ColorRef colour) {
  message_.SetLabelText(text);
  message_.SetTextColor(colour);
  message_.SetFormat(kMessageFormat);
  message_.Invalidate();
}

void CDlgValidate::OnValidate() {
  quietFormId_ = 0;
  quietPath_.clear();
  message_.Invalidate();
  CDravelinDoc* document = host_.ValidationDocument();
  if (document == nullptr || document->GetDocType() != CDravelinDoc::kTypeCase) return;
  findings_.clear();
  index_ = -1;
  // A case that cannot be validated shows nothing rather than an all-clear.
  if (!document->CollectValidationItems(CDravelinDoc::kValidateAll, findings_)) {
    EnableItem(kNextId, false);
    ShowMessage(std::wstring(), kFindingColour);
    return;
  }
  if (!findings_.empty()) {
    OnNext();
    return;
  }
  EnableItem(kNextId, false);
  kWndFormEntry* window = host_.ValidationFormWindow();
  if (window == nullptr) return;
  (void)window->Qry_FocusedItemPath(quietFormId_, quietPath_);
  ShowMessage(fw::StringTable::Load(ids::strings::kFormValidationComplete), kAllClearColour);
  if (quietPath_.empty()) return;
  // The focus goes back to the item it was on; the finding lives for the call only.
  const kValidationItem back{static_cast<std::uint32_t>(quietFormId_), quietPath_, {}};
  parent_.SendMessage(msg::kValidationGoTo, fw::ui::PassBorrowedWParam(&back), 0);
}

void CDlgValidate::OnNext() {
  if (findings_.empty()) {
    OnValidate();
    return;
  }
  const int last = static_cast<int>(findings_.size()) - 1;
  std::wstring text;
  if (index_ < last) {
    ++index_;
    const kValidationItem& finding = *findings_[static_cast<std::size_t>(index_)];
    text = finding.message;
    message_.SetLabelText(text);
    parent_.SendMessage(msg::kValidationGoTo, fw::ui::PassBorrowedWParam(&finding), 0);
  }
  ShowMessage(text, kFindingColour);
  EnableItem(kNextId, index_ < last);
}

std::intptr_t CDlgValidate::OnRefreshMessage() {
  kDrawing* form = nullptr;
  std::vector<std::uint32_t> path;
  kWndFormEntry* window = host_.ValidationFormWindow();
  if (window != nullptr) {
    form = window->Qry_FormDrawing();
    int formId = 0;
    (void)window->Qry_FocusedItemPath(formId, path);
    // The all-clear message stays while the focus stays on the item it was shown for.
    if (!path.empty() && path == quietPath_) return 0;
  }
  std::wstring text;
  if (form != nullptr && !path.empty() && !findings_.empty()) {
    const ShapeIdPath ids(path.begin(), path.end());
    if (auto* item = dynamic_cast<formItem*>(
            form->Qry_ShapeByIdPath(ids, 0, static_cast<int>(ids.size())))) {
      kParentResources resources;
      resources.document = window->Document();
      resources.workbook = window->Qry_Workbook();
      resources.drawing = form;
      (void)item->Validate(&resources, text);
    }
  }
  if (text != message_.LabelText()) {
    ShowMessage(text, kFindingColour);
    Invalidate();
  }
  return 0;
}

void CDlgValidate::OnSize(unsigned sizeType, int width, int height) {
  if (sizeType != kSizeRestored && sizeType != kSizeMaximized) return;
  if (message_.HasWindow()) {
    const QRect place = message_.Widget()->geometry();
    const int left = std::max(place.left(), 0);
    const int top = std::max(place.top(), 0);
    const int bottom =
        std::max(place.top() + place.height() + (height - clientRect_.Height()), top);
    const int right = std::max(parent_.ClientRect().Width() - kMessageRightGap, left);
    message_.Move(left, top, right - left, bottom - top);
  }
  clientRect_ = fw::Rect{0, 0, width, height};
}
