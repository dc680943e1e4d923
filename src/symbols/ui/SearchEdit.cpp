/*
 * Runs a search box in which typing, Enter and the button all end in one callback, OnSearch. A
 * change in the edit arrives as a command and starts the timer, whose tick calls Fire; Enter is
 * caught before the edit sees it and sent to the box as a command of its own, which skips the
 * wait. The button knows nothing of the text: the box keeps its HasText up to date, and that value
 * picks the icon and decides whether a click clears. LoadIcons has to be called once by the owner,
 * or the button stays without a picture.
 */
#include "symbols/ui/SearchEdit.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "foundation/Log.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/Resources.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"

namespace Ribbon {

namespace {

constexpr int kIconSize = 20;
// Device context colours hold red in the low byte, while the image buffers hold it in the third.
// The pressed colour is therefore 0x00FFE8D1 here and 0xFFD1E8FF in LoadIcons; the two must stay
// the same colour, or the opaque icon shows as a patch on the button.
constexpr std::uint32_t kFrameColour = 0x00E8A766;    // RGB(102, 167, 232)
constexpr std::uint32_t kPressedColour = 0x00FFE8D1;  // RGB(209, 232, 255)
constexpr std::uint32_t kCueColour = 0x007F7F7F;

// The icon over the background colour, opaque.
fw::ImageBuffer RenderIcon(unsigned id, std::uint32_t background) {
  fw::ImageBuffer image(kIconSize, kIconSize, background);
  const auto bytes = fw::ui::Resources::Find(L"icons", id);
  // A missing or invalid icon gives a plain square of the background, not an empty image, so the
  // button still paints.
  if (!bytes || bytes->empty()) return image;
  QSvgRenderer renderer(
      QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<int>(bytes->size())));
  if (!renderer.isValid()) return image;
  // The QImage wraps the buffer's own pixels, so the painter draws straight into the result. Over
  // an opaque background the premultiplied format equals plain ARGB.
  QImage target(image.Data(), kIconSize, kIconSize, image.Stride(),
                QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&target);
  renderer.render(&painter);
  return image;
}

void Frame(fw::DeviceContext& dc, const fw::Rect& r, std::uint32_t colour) {
  // Right and bottom are exclusive, so the lines lie inside the rectangle: 100 x 22 at the origin
  // gets columns 0 and 99 and rows 0 and 21.
  const auto brush = fw::Brush::Solid(colour);
  dc.FillRect({r.left, r.top, r.right, r.top + 1}, *brush);
  dc.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, *brush);
  dc.FillRect({r.left, r.top, r.left + 1, r.bottom}, *brush);
  dc.FillRect({r.right - 1, r.top, r.right, r.bottom}, *brush);
}

}  // namespace

struct SearchEditButton::Icons {
  fw::ImageBuffer clear, clearPressed, search, searchPressed;
};

SearchEditEdit::SearchEditEdit(fw::ui::Window* parent)
    : fw::ui::EditControl(parent, kAutoHScroll, fw::Rect{}, SearchEdit::kEditId) {}

bool SearchEditEdit::PreTranslateKeyDown(unsigned virtualKey, unsigned) {
  if (virtualKey != fw::ui::vk::kReturn) return false;
  // The high word is 0, which tells Enter from the edit's kEnChange in the box's command handler.
  // Returning true keeps the key from the edit.
  if (auto* box = Parent()) box->SendMessage(fw::ui::msg::kCommand, SearchEdit::kEditId, 0);
  return true;
}

SearchEditButton::SearchEditButton(fw::ui::Window* parent)
    : fw::ui::Window(parent), icons_(std::make_unique<Icons>()) {
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) {
    const fw::Rect client = ClientRect();
    dc.FillSolidRect(client, pressed_ ? kPressedColour : 0x00FFFFFF);
    if (pressed_) Frame(dc, client, kFrameColour);
    const fw::ImageBuffer& icon = pressed_
                                      ? (HasText ? icons_->clearPressed : icons_->searchPressed)
                                      : (HasText ? icons_->clear : icons_->search);
    if (icon.Width() == 0) return;
    const auto source = fw::DeviceContext::ForImage(const_cast<fw::ImageBuffer&>(icon));
    dc.BitBlt(client.Width() / 2 - kIconSize / 2, client.Height() / 2 - kIconSize / 2, kIconSize,
              kIconSize, source.get(), 0, 0, fw::kSrcCopy);
  });
  SetMessageHandler(fw::ui::msg::kLButtonDown, [this](std::uintptr_t, std::intptr_t) {
    pressed_ = true;
    Invalidate();
    return std::intptr_t{0};
  });
  SetMessageHandler(fw::ui::msg::kLButtonUp, [this](std::uintptr_t, std::intptr_t) {
    // The state is cleared before onClick runs, so the callback finds the button released. A
    // release without a press on this button is no click.
    const bool click = pressed_;
    pressed_ = false;
    Invalidate();
    if (click && onClick) onClick();
    return std::intptr_t{0};
  });
}

// Defined here because Icons is complete only in this file, and the unique_ptr needs the full type
// to delete it.
SearchEditButton::~SearchEditButton() = default;

void SearchEditButton::LoadIcons() {
  constexpr std::uint32_t kWhite = 0xFFFFFFFFu, kPressed = 0xFFD1E8FFu;
  icons_->clear = RenderIcon(3061, kWhite);
  icons_->clearPressed = RenderIcon(3062, kPressed);
  icons_->search = RenderIcon(3059, kWhite);
  icons_->searchPressed = RenderIcon(3060, kPressed);
  Invalidate();
}

SearchEdit::SearchEdit(fw::ui::Window* parent)
    : fw::ui::Window(parent),
      edit_(std::make_unique<SearchEditEdit>(this)),
      button_(std::make_unique<SearchEditButton>(this)) {
  // An edit control starts hidden; it shows with the box.
  edit_->Show();
  button_->onClick = [this] { OnClearClicked(); };
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) {
    dc.FillSolidRect(ClientRect(), 0x00FFFFFF);
    Frame(dc, ClientRect(), kFrameColour);
    if (edit_->HasFocus() || !edit_->Text().empty() || edit_->CueText.empty()) return;
    // The prompt, drawn over the edit's place while it is empty and unfocused.
    const fw::Rect client = ClientRect();
    const int height = client.Height() - 2;
    dc.SetBkMode(fw::kTransparent);
    dc.SetTextColor(kCueColour);
    std::wstring drawn;
    // Ends where the edit ends: for a client 200 wide both stop at 177. The left inset grows with
    // the height, so 22 high gives 1 + 20 / 4 = 6.
    dc.DrawTextEndEllipsis({1 + height / 4, 1, client.right - 23, client.bottom - 1},
                           edit_->CueText, drawn);
  });
  SetMessageHandler(fw::ui::msg::kCommand, [this](std::uintptr_t wParam, std::intptr_t) {
    if (fw::ui::msg::LowWord(wParam) != kEditId) return std::intptr_t{-1};
    if (fw::ui::msg::HighWord(wParam) == fw::ui::EditControl::kEnChange) {
      OnEnChange();
    } else if (fw::ui::msg::HighWord(wParam) == 0) {
      // Enter: the text goes at once and the pending pause is dropped, so it goes once.
      KillTimer(kTimerId);
      Fire();
    }
    return std::intptr_t{0};
  });
  SetMessageHandler(fw::ui::msg::kTimer, [this](std::uintptr_t id, std::intptr_t) {
    if (id != kTimerId) return std::intptr_t{-1};
    // A window timer repeats until it is killed, so without this the same text would be sent again
    // after each pause.
    KillTimer(kTimerId);
    Fire();
    return std::intptr_t{0};
  });
  SetMessageHandler(fw::ui::msg::kSize, [this](std::uintptr_t, std::intptr_t) {
    Layout();
    return std::intptr_t{-1};
  });
}

SearchEdit::~SearchEdit() = default;

void SearchEdit::Layout() {
  const fw::Rect c = ClientRect();
  const int left = c.left + 1, top = c.top + 1, right = c.right - 1, bottom = c.bottom - 1;
  edit_->Move(left, top, std::max(0, right - left - 22), std::max(0, bottom - top));
  // Client 200 x 22: the edit covers columns 1 to 176 and the button 178 to 197, leaving one free
  // column before the frame at 199.
  button_->Move(right - 21, top + 1, 20, 18);
}

void SearchEdit::OnEnChange() {
  // Setting a timer that is already running restarts it, so the pause counts from the last change.
  if (!SetTimer(kTimerId, kPauseMs))
    KLOG(Log::kErr, "Ribbon::SearchEdit::OnEnChange", "SetTimer() failed!");
  const int hasText = edit_->Text().empty() ? 0 : 1;
  if (hasText != button_->HasText) {
    button_->HasText = hasText;
    button_->Invalidate();
  }
  Invalidate();
}

void SearchEdit::OnClearClicked() {
  if (!button_->HasText) return;
  // HasText is left alone here; the edit's change notice brings it to 0 through OnEnChange.
  edit_->SetEditText(L"");
  edit_->SetFocus();
}

void SearchEdit::Fire() {
  if (OnSearch) OnSearch(edit_->Text());
}

}  // namespace Ribbon
