/*
 * Builds a row of QToolButton children from command ids and keeps two records of it: the ordered
 * id list, separators included, and a map from id to button. Setting the buttons and loading the
 * bitmap may come in either order, since both end by handing the stored images out again in id
 * order. A click sends the command to the parent, and the idle update message pulls the enabled
 * and checked states back from it.
 */
#include "fw/ui/ToolBar.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <map>

#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/Resources.h"
#include "fw/ui/WindowMessages.h"

namespace fw::ui {

namespace {

constexpr std::size_t kMaxTipChars = 80;

// The control id a window's widget carries as its object name; 0 when none.
unsigned ControlIdOf(const Window* window) {
  // A name that is empty or not a plain number leaves ok false, so such a widget counts as having
  // no id.
  if (window == nullptr || window->Widget() == nullptr) return 0;
  bool ok = false;
  const unsigned id = window->Widget()->objectName().toUInt(&ok);
  return ok ? id : 0;
}

QString ToQString(const std::wstring& text) { return QString::fromStdWString(text); }

}  // namespace

bool HandleToolTipNeedText(ToolTipNeedText& request, std::intptr_t& result) {
  // The window wins over the id: if its widget has no numeric name the id is 0 and the tip stays
  // empty, even when request.id is set. The request still counts as answered.
  const unsigned id = request.toolWindow != nullptr ? ControlIdOf(request.toolWindow) : request.id;
  std::wstring tip;
  if (id != 0) {
    const std::wstring text = fw::StringTable::Load(id);
    const std::size_t lineBreak = text.find(L'\n');
    // "Open a file\nOpen" gives "Open". "Open\n" has nothing after the break, so the next line
    // falls back to the whole string, break included.
    if (lineBreak != std::wstring::npos) tip = text.substr(lineBreak + 1);
    if (tip.empty()) tip = text;
  }
  if (tip.size() > kMaxTipChars) tip.resize(kMaxTipChars);
  request.text = tip;
  // Converted after the cut, so both texts come from the same characters. A wide request clears
  // any narrow text left from before.
  request.narrowText = request.wide ? std::string() : fw::WideToCp1252(tip);
  result = 0;
  return true;
}

// The pointers do not own: the buttons are Qt children of the bar's widget, and SetButtons deletes
// them itself when it replaces the row.
struct kToolBar::Buttons {
  std::map<unsigned, QToolButton*> byId;
  std::vector<QPixmap> images;

  // The images in the order of the buttons that are no separators.
  void ApplyImages(const std::vector<unsigned>& ids) {
    // Counts buttons, not positions: with ids 10, 0, 11 the second image goes to 11.
    std::size_t next = 0;
    for (const unsigned id : ids) {
      if (id == kSeparator) continue;
      const auto it = byId.find(id);
      if (it == byId.end()) continue;
      // Buttons past the last image are left as they are, with their caption or with the icon of
      // an earlier strip.
      if (next < images.size()) {
        it->second->setIcon(QIcon(images[next]));
        it->second->setIconSize(images[next].size());
        it->second->setToolButtonStyle(Qt::ToolButtonIconOnly);
      }
      ++next;
    }
  }
};

kToolBar::kToolBar(Window* parent) : Window(parent), buttons_(std::make_unique<Buttons>()) {}

kToolBar::~kToolBar() = default;

void kToolBar::SetButtons(const std::vector<unsigned>& commandIds,
                          const std::vector<unsigned>& checkIds) {
  for (const auto& [id, button] : buttons_->byId) delete button;
  buttons_->byId.clear();
  ids_ = commandIds;
  QWidget* bar = Widget();
  int x = 0;
  for (const unsigned id : commandIds) {
    if (id == kSeparator) {
      x += kSeparatorWidth;
      continue;
    }
    auto* button = new QToolButton(bar);
    std::wstring caption;
    std::wstring description;
    fw::StringTable::SplitCommandText(fw::StringTable::Load(id), caption, description);
    button->setText(ToQString(caption));
    ToolTipNeedText request;
    request.id = id;
    std::intptr_t result = 0;
    HandleToolTipNeedText(request, result);
    button->setToolTip(ToQString(request.text));
    button->setCheckable(std::find(checkIds.begin(), checkIds.end(), id) != checkIds.end());
    button->setObjectName(QString::number(id));
    // Ids 10, 0, 11 put the buttons at x 0 and 32 and end with x at 56, the width the bar gets
    // below.
    button->setGeometry(x, 0, kButtonSize, kButtonSize);
    // Without this a click would take the keyboard focus away from the control the user is working
    // in.
    button->setFocusPolicy(Qt::NoFocus);
    // The click goes to the parent as the command; the next update sets the check state.
    QObject::connect(button, &QToolButton::clicked, button, [this, id] {
      if (Window* parent = Parent()) parent->SendMessage(msg::kCommand, id, 0);
    });
    button->show();
    buttons_->byId[id] = button;
    x += kButtonSize;
  }
  if (bar != nullptr) bar->resize(std::max(x, 1), kButtonSize);
  buttons_->ApplyImages(ids_);
}

bool kToolBar::LoadBitmap(unsigned bitmapId, int imageWidth) {
  // A width of 0 would keep the loop below from ever advancing.
  if (imageWidth <= 0) return false;
  const std::optional<Resources::Bytes> bytes = Resources::Find(L"bitmaps", bitmapId);
  if (!bytes) return false;
  const QImage strip = QImage::fromData(bytes->data(), static_cast<int>(bytes->size()), "BMP");
  if (strip.isNull()) return false;
  // Dropped only once the new strip is decoded, so a failed load leaves the earlier images in
  // place.
  buttons_->images.clear();
  // Only full images are cut: a strip 40 pixels wide gives two of 16, and the last 8 pixels are
  // ignored. A strip narrower than one image gives none and still counts as loaded.
  for (int left = 0; left + imageWidth <= strip.width(); left += imageWidth)
    buttons_->images.push_back(QPixmap::fromImage(strip.copy(left, 0, imageWidth, strip.height())));
  buttons_->ApplyImages(ids_);
  return true;
}

bool kToolBar::HasButtonImage(unsigned commandId) const {
  const auto it = buttons_->byId.find(commandId);
  return it != buttons_->byId.end() && !it->second->icon().isNull();
}

// Adds the same steps by which SetButtons moves x, so it equals the bar's width except for an
// empty list: 0 here, 1 there.
int kToolBar::FixedWidth() const {
  int width = 0;
  for (const unsigned id : ids_) width += id == kSeparator ? kSeparatorWidth : kButtonSize;
  return width;
}

bool kToolBar::IsButtonEnabled(unsigned commandId) const {
  const auto it = buttons_->byId.find(commandId);
  return it != buttons_->byId.end() && it->second->isEnabled();
}

bool kToolBar::IsButtonChecked(unsigned commandId) const {
  const auto it = buttons_->byId.find(commandId);
  return it != buttons_->byId.end() && it->second->isChecked();
}

std::wstring kToolBar::ButtonToolTip(unsigned commandId) const {
  const auto it = buttons_->byId.find(commandId);
  return it != buttons_->byId.end() ? it->second->toolTip().toStdWString() : std::wstring();
}

bool kToolBar::ClickButton(unsigned commandId) {
  const auto it = buttons_->byId.find(commandId);
  if (it == buttons_->byId.end() || !it->second->isEnabled()) return false;
  it->second->click();
  return true;
}

void kToolBar::OnIdleUpdate() {
  const Window* parent = Parent();
  for (const auto& [id, button] : buttons_->byId) {
    CommandState state;
    // Stays in force when there is no parent to ask, so such a bar is wholly disabled.
    state.enabled = false;
    if (parent != nullptr) state = parent->QueryCommandState(id, CommandState::Element::kButton);
    button->setEnabled(state.enabled);
    // setChecked does not emit clicked, so this update sends no command back to the parent.
    if (button->isCheckable()) button->setChecked(state.checked);
  }
}

std::intptr_t kToolBar::WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == kMsgIdleUpdate) {
    OnIdleUpdate();
    return 0;
  }
  return Window::WindowProc(message, wParam, lParam);
}

}  // namespace fw::ui
