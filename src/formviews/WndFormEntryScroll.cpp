// The form entry window's scrolling and zoom: the scroll range, scroll-bar, wheel and resize
// handling, the pixel scroll, and the zoom commands with the zoom remembered per formset.
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "formviews/WndFormEntry.h"
#include "fw/core/Text.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/Event.h"
#include "model/drawing/Drawing.h"
#include "model/geom/RectOps.h"
#include "resources/ControlIds.h"
#include "settings/SettingKeysDisplay.h"

namespace {

namespace msg = fw::ui::msg;

constexpr const wchar_t* kAttachmentMetadata = L"Attachment Metadata";
constexpr const wchar_t* kImageMetadata = L"Image Metadata";
// The attachment view's drawing pane among the parent's descendants.
constexpr unsigned kImagePaneId = ids::controls::kEditor;
constexpr std::int32_t kScrollMargin = 360;
constexpr int kLinePixels = 10;

// Integer halving toward minus infinity.
std::int32_t HalfDown(std::int32_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

}  // namespace

void kWndFormEntry::SetScrollBars(fw::ui::ScrollBar* horizontal, fw::ui::ScrollBar* vertical) {
  hBar_ = horizontal;
  vBar_ = vertical;
}

// ---- Scroll range ----

void kWndFormEntry::UpdateScrollBars() {
  if (m_pDrawing == nullptr || IsRectEmpty(page_)) return;
  const LRect visible = VisibleLogicalRect();
  const SPoint centre = ClientCentre();
  const std::int32_t g = m_pDrawing->Qry_Scale().LuToRealRounded(kScrollMargin);
  fw::ui::ScrollInfo info;
  info.mask = fw::ui::ScrollInfo::kRange | fw::ui::ScrollInfo::kPage | fw::ui::ScrollInfo::kPos |
              fw::ui::ScrollInfo::kDisableNoScroll | fw::ui::ScrollInfo::kTrackPos;
  info.trackPos = 0;
  if (hBar_ != nullptr) {
    const std::int32_t width = visible.right - visible.left;
    info.min = page_.left - g;
    info.max = page_.right + g;
    info.page = static_cast<unsigned>(std::max(width, 0));
    info.pos = centre.x - HalfDown(width);
    hBar_->SetScrollInfo(info);
  }
  if (vBar_ != nullptr) {
    const std::int32_t height = visible.top - visible.bottom;
    info.min = -page_.top - g;
    info.max = g - page_.bottom;
    info.page = static_cast<unsigned>(std::max(height, 0));
    info.pos = -centre.y - HalfDown(height);
    vBar_->SetScrollInfo(info);
  }
}

std::intptr_t kWndFormEntry::OnFormScroll(bool vertical, unsigned code) {
  if (m_pDrawing == nullptr || !HasDc()) return 0;
  fw::ui::ScrollBar* bar = GetScrollBarCtrl(vertical);
  if (bar == nullptr) return 0;
  const fw::ui::ScrollInfo info = bar->GetScrollInfo();
  const LRect visible = VisibleLogicalRect();
  const double s = Dc().luPerPixel;
  if (s <= 0) return 0;
  if (code == msg::kSbEndScroll) return 0;
  if (code > msg::kSbThumbTrack) {
    UpdateScrollBars();
    return 0;
  }
  double b = 0;
  if (code == msg::kSbLineUp || code == msg::kSbLineDown) b = kLinePixels;
  if (code == msg::kSbPageUp || code == msg::kSbPageDown) b = info.page / s;
  int amount = 0;
  if (code == msg::kSbLineDown || code == msg::kSbPageDown) {
    const double edge = vertical ? -static_cast<double>(visible.bottom) : visible.right;
    if (edge < info.max) amount = -static_cast<int>(std::min(b, (info.max - edge) / s));
  } else if (code == msg::kSbLineUp || code == msg::kSbPageUp) {
    const double edge = vertical ? -static_cast<double>(visible.top) : visible.left;
    if (info.min < edge) amount = static_cast<int>(std::min(b, (edge - info.min) / s));
  } else {
    const SPoint centre = ClientCentre();
    const double middle = vertical ? -static_cast<double>(centre.y) : centre.x;
    amount = static_cast<int>(std::ceil((middle - info.page / 2.0 - info.trackPos) / s));
  }
  if (amount != 0) {
    if (vertical)
      ScrollBy(0, amount);
    else
      ScrollBy(amount, 0);
  }
  if (code != msg::kSbThumbTrack) UpdateScrollBars();
  return 0;
}

void kWndFormEntry::ScrollBy(int dx, int dy) {
  if (m_pDrawing == nullptr) return;
  SendStateEvent(event_riraWndState::kBeforeScroll);
  if (HasDc()) Dc().ScrollBy([this](int x, int y) { ScrollContents(x, y); }, dx, dy);
  if (QWidget* widget = Widget()) {
    // The controls over the items move with the picture.
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      child->move(child->x() + dx, child->y() + dy);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
      if (fw::ui::Window* window = fw::ui::Window::FromWidget(child))
        window->SendMessage(msg::kFormScrolled, 0, 0);
    }
  }
  // Editors re-place their controls or end the ones that left the client area.
  for (std::size_t i = 0; i < editors_.size(); ++i) {
    if (editors_[i]) editors_[i]->OnScrolled(dy);
  }
  const fw::Rect client = ClientRect();
  fw::Rect strip{};
  if (dx < 0)
    strip = fw::Rect{client.left, client.top, client.left - dx, client.bottom};
  else if (dx > 0)
    strip = fw::Rect{client.right - dx, client.top, client.right, client.bottom};
  else if (dy < 0)
    strip = fw::Rect{client.left, client.top, client.right, client.top - dy};
  else if (dy > 0)
    strip = fw::Rect{client.left, client.bottom - dy, client.right, client.bottom};
  if (!strip.IsEmpty()) InvalidateRect(strip, true);
  fw::ui::Window::UpdateWindow();
  SendStateEvent(event_riraWndState::kAfterScrollPaint);
}

// ---- Wheel ----

bool kWndFormEntry::PreTranslateMessage(unsigned message, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
  if (message != msg::kMouseWheel) return false;
  const fw::Point screen{msg::XOf(lParam), msg::YOf(lParam)};
  const fw::Point client = ScreenToClient(screen);
  const fw::Rect rect = ClientRect();
  if (client.x >= rect.left && client.y >= rect.top && client.x < rect.right &&
      client.y < rect.bottom)
    return false;
  fw::ui::Window* other = FromScreenPoint(screen);
  if (other != nullptr && other != this) other->SendMessage(msg::kMouseWheel, wParam, lParam);
  return true;
}

std::intptr_t kWndFormEntry::OnWheel(std::uintptr_t wParam, std::intptr_t lParam) {
  if (PreTranslateMessage(msg::kMouseWheel, wParam, lParam)) return 1;
  if (m_pDrawing == nullptr || !HasDc()) return 1;
  const fw::Rect client = ClientRect();
  const int step = client.Height() / 8;
  int dy = 0;
  if (msg::WheelDeltaOf(wParam) <= 0) {
    const int pageBottom = Dc().LPtoDPY(page_.bottom);
    if (client.bottom >= pageBottom) return 1;
    dy = std::max(-step, client.bottom - pageBottom);
  } else {
    const int pageTop = Dc().LPtoDPY(page_.top);
    if (pageTop >= 0) return 1;
    dy = std::min(std::abs(pageTop), step);
  }
  if (dy != 0) ScrollBy(0, dy);
  UpdateScrollBars();
  return 1;
}

// ---- Resize ----

void kWndFormEntry::OnFormSize(unsigned sizeType) {
  if (sizeType != 0 && sizeType != 2) return;
  if (!HasDc()) return;
  const fw::Rect client = ClientRect();
  Dc().Resize(client.Width(), client.Height());
  UpdateScrollBars();
  RepositionEditors();
}

// ---- Zoom ----

int kWndFormEntry::ReadZoomCommand(const std::wstring& master) const {
  return setting::kFormZoomCommand.Get(fw::ToLower(master));
}

void kWndFormEntry::StoreZoomCommand(unsigned commandId) {
  if (document_ == nullptr) return;
  const std::wstring master = document_->GetProperty(docprop::kFsMasterFile);
  if (master.empty()) return;
  static_cast<void>(
      setting::kFormZoomCommand.Set(fw::ToLower(master), static_cast<int>(commandId)));
}

void kWndFormEntry::RunZoomCommand(unsigned commandId) {
  const std::wstring name = m_pDrawing != nullptr ? m_pDrawing->GetName() : std::wstring();
  const bool attachmentMeta = name == kAttachmentMetadata;
  const bool imageMeta = name == kImageMetadata;
  const auto toImagePane = [this](unsigned id) {
    const fw::ui::Window* parent = Parent();
    if (parent == nullptr || parent->Widget() == nullptr) return;
    QWidget* pane = parent->Widget()->findChild<QWidget*>(QString::number(kImagePaneId));
    if (fw::ui::Window* window = fw::ui::Window::FromWidget(pane))
      window->PostMessage(msg::kCommand, id, 0);
  };
  switch (commandId) {
    case kCmdZoomIn:
    case kCmdZoomOut:
      if (attachmentMeta) return;
      if (imageMeta) {
        toImagePane(commandId);
        return;
      }
      if (commandId == kCmdZoomIn)
        ZoomIn();
      else
        ZoomOut();
      UpdateScrollBars();
      RepositionEditors();
      return;
    case kCmdZoomFit:
      if (imageMeta) {
        toImagePane(commandId);
        return;
      }
      if (!attachmentMeta) {
        ZoomToFit();
        UpdateScrollBars();
        RepositionEditors();
        return;
      }
      [[fallthrough]];
    case kCmdZoomWidth:
      if (HasDc() && m_pDrawing != nullptr) {
        SDC& dc = Dc();
        if (!IsRectEmpty(page_)) {
          fw::Rect client = ClientRect();
          dc.SetZoomMode(1, client, page_);
          const LRect extent = m_pDrawing->Qry_ExtentRect(&dc, 1);
          if (!(extent == page_)) {
            client = ClientRect();
            dc.SetZoomMode(1, client, extent);
          }
        } else {
          dc.zoom = 1.0;
          dc.MapRectToViewport(ClientRect(), SPoint(0, 0));
        }
        UpdateScrollBars();
        Invalidate();
        NotifyViewChanged();
      }
      UpdateScrollBars();
      RepositionEditors();
      StoreZoomCommand(kCmdZoomWidth);
      return;
    case kCmdZoomThreeQuarters:
    case kCmdZoomHalf:
      ZoomToWidthFraction(commandId == kCmdZoomHalf ? 0.5 : 0.75);
      UpdateScrollBars();
      RepositionEditors();
      StoreZoomCommand(commandId);
      return;
    case kCmdZoom100:
      Zoom100();
      UpdateScrollBars();
      RepositionEditors();
      return;
    default:
      return;
  }
}

void kWndFormEntry::InstallScrollHandlers() {
  SetMessageHandler(msg::kHScroll, [this](std::uintptr_t wParam, std::intptr_t) {
    return OnFormScroll(false, msg::LowWord(wParam));
  });
  SetMessageHandler(msg::kVScroll, [this](std::uintptr_t wParam, std::intptr_t) {
    return OnFormScroll(true, msg::LowWord(wParam));
  });
  SetMessageHandler(msg::kMouseWheel, [this](std::uintptr_t wParam, std::intptr_t lParam) {
    return OnWheel(wParam, lParam);
  });
  SetMessageHandler(msg::kSize, [this](std::uintptr_t wParam, std::intptr_t) {
    OnFormSize(static_cast<unsigned>(wParam));
    return 0;
  });
  fw::ui::CommandRouter& commands = Commands();
  commands.OnRange(kCmdZoomIn, kCmdZoomHalf, [this](unsigned id) { RunZoomCommand(id); });
  commands.OnUpdateRange(kCmdZoomIn, kCmdZoomOut, [this](unsigned, fw::ui::CommandState& state) {
    state.enabled = m_pDrawing == nullptr || m_pDrawing->GetName() != kAttachmentMetadata;
  });
}
