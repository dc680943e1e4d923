// The backstage list: rows, their copies, drawing by kind, hover tracking and clicks.
#include "frame/backstage/BackstageListBox.h"

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QWidget>
#include <cerrno>

#include "foundation/Log.h"
#include "frame/backstage/BackstageText.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/Resources.h"
#include "fw/ui/RibbonImageManager.h"
#include "fw/ui/WindowMessages.h"

namespace {

namespace msg = fw::ui::msg;

// Row height of a row without item.
constexpr int kDefaultRowHeight = 16;

// Nested reflected notifications of all lists are refused while one is handled.
bool g_inChildNotify = false;

// The pixels of an image file's bytes; null when they are none Qt can read.
std::shared_ptr<const fw::ImageBuffer> DecodeIcon(const std::vector<std::uint8_t>& bytes) {
  QImage decoded;
  if (!decoded.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return nullptr;
  return std::make_shared<fw::ImageBuffer>(fw::ui::ToImageBuffer(decoded));
}

std::shared_ptr<const fw::Font> ListFont(const fw::LogFont& base, int cellHeight) {
  fw::LogFont description = base;
  std::wcsncpy(description.faceName, L"Segoe UI", fw::LogFont::kFaceNameSize - 1);
  description.weight = 500;
  description.height = cellHeight;
  return fw::Font::Create(description);
}

}  // namespace

// Tells the list when the mouse leaves its window.
class BackstageListEvents final : public QObject {
 public:
  explicit BackstageListEvents(CBackstageListBox& list) : list_(list) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Leave) list_.OnMouseLeave();
    return false;
  }

 private:
  CBackstageListBox& list_;
};

// ---- Items ----

CBackstageListBoxItem::~CBackstageListBoxItem() { ReleaseIcon(); }

int CBackstageListBoxItem::GetHeight() const { return 0; }

void CBackstageListBoxItem::_GetColorsForRiraType(int drawType, fw::ColorRef& text,
                                                  fw::ColorRef& back) {
  switch (drawType) {
    case kNormal:
      text = kTextColor;
      back = kNormalBack;
      break;
    case kSelected:
      text = kTextColor;
      back = kSelectedBack;
      break;
    case kHovered:
      text = kTextColor;
      back = kHoveredBack;
      break;
    default:
      KLOG(Log::kErr, "CBackstageListBoxItem::_GetColorsForRiraType",
           "Unknown RiraType (" << drawType << ")");
      break;
  }
}

void CBackstageListBoxItem::RiraBackground(RiraContext& context) {
  fw::ColorRef text = kTextColor;
  fw::ColorRef back = kNormalBack;
  _GetColorsForRiraType(context.drawType, text, back);
  context.dc.FillSolidRect(context.rect, back);
}

void CBackstageListBoxItem::Rira(RiraContext& context) {
  RiraBackground(context);
  fw::ColorRef text = kTextColor;
  fw::ColorRef back = kNormalBack;
  _GetColorsForRiraType(context.drawType, text, back);
  context.dc.SetTextColor(text);
  context.dc.SetBkColor(back);
  context.dc.SetBkMode(fw::kTransparent);
}

bool CBackstageListBoxItem::RiraIcon(RiraContext& context, bool centre, int x, int y,
                                     fw::Size& size) {
  fw::ColorRef text = kTextColor;
  fw::ColorRef back = kNormalBack;
  _GetColorsForRiraType(context.drawType, text, back);
  const fw::Rect& rect = context.rect;
  if (image) {
    size = {kImageSize, kImageSize};
    return backstage::DrawImageOver(context.dc, *image, x,
                                    rect.top + rect.Height() / 2 - kImageSize / 2, back);
  }
  size = {0, 0};
  const std::shared_ptr<const fw::ImageBuffer> loaded = GetIcon();
  if (!loaded) return false;
  if (centre) {
    size = {loaded->Width(), loaded->Height()};
    y = rect.top + rect.Height() / 2 - loaded->Height() / 2;
  }
  return backstage::DrawImageOver(context.dc, *loaded, x, y, back);
}

bool CBackstageListBoxItem::RiraText(RiraContext& context, int which, const fw::Rect& rect,
                                     unsigned format) {
  const std::wstring* text = nullptr;
  std::shared_ptr<const fw::Font> font;
  if (which == kTitle) {
    text = &title;
    font = context.titleFont;
  } else if (which == kSecondLine) {
    text = &secondLine;
    font = context.textFont;
  } else {
    return false;
  }
  if (!font) return false;
  auto previous = context.dc.SelectFont(font);
  const bool drawn =
      backstage::DrawText(context.dc, *text, rect,
                          backstage::kDtSingleLine | backstage::kDtEndEllipsis |
                              backstage::kDtNoClip | backstage::kDtHidePrefix | format);
  context.dc.SelectFont(previous);
  return drawn;
}

std::shared_ptr<const fw::ImageBuffer> CBackstageListBoxItem::GetIcon() {
  if (icon || iconId == 0) return icon;
  if (const auto bytes = fw::ui::Resources::Find(L"icons", iconId)) icon = DecodeIcon(*bytes);
  return icon;
}

void CBackstageListBoxItem::ReleaseIcon() { icon.reset(); }

CBackstageListBoxItemLarge::CBackstageListBoxItemLarge(
    std::uint16_t iconId, std::wstring title, Target* target, std::int64_t value, std::wstring hint,
    std::shared_ptr<const fw::ImageBuffer> icon, std::shared_ptr<const fw::ImageBuffer> image) {
  kind = kLarge;
  this->iconId = iconId;
  this->title = std::move(title);
  this->target = target;
  this->value = value;
  this->hint = std::move(hint);
  this->icon = std::move(icon);
  this->image = std::move(image);
}

void CBackstageListBoxItemLarge::Rira(RiraContext& context) {
  CBackstageListBoxItem::Rira(context);
  const fw::Rect& rect = context.rect;
  fw::Size size;
  if (!RiraIcon(context, true, rect.left + 8, rect.top, size)) return;
  RiraText(context, kTitle, {size.cx + 24, rect.top, rect.right, rect.bottom},
           backstage::kDtVCenter);
}

CBackstageListBoxItemMedium::CBackstageListBoxItemMedium(
    std::uint16_t iconId, std::wstring title, std::wstring secondLine, Target* target,
    std::int64_t value, std::wstring hint, std::shared_ptr<const fw::ImageBuffer> image) {
  kind = kMedium;
  this->iconId = iconId;
  this->title = std::move(title);
  this->secondLine = std::move(secondLine);
  this->target = target;
  this->value = value;
  this->hint = std::move(hint);
  this->image = std::move(image);
}

void CBackstageListBoxItemMedium::Rira(RiraContext& context) {
  CBackstageListBoxItem::Rira(context);
  const fw::Rect& rect = context.rect;
  fw::Size size;
  if (!RiraIcon(context, true, rect.left + 8, rect.top, size)) return;
  const int middle = rect.top + rect.Height() / 2;
  RiraText(context, kTitle, {size.cx + 24, rect.top, rect.right, middle}, backstage::kDtBottom);
  RiraText(context, kSecondLine, {size.cx + 24, middle, rect.right, rect.bottom},
           backstage::kDtVCenter);
}

CBackstageListBoxItemSmall::CBackstageListBoxItemSmall(
    std::uint16_t iconId, std::wstring title, std::int64_t value, Target* target, std::wstring hint,
    std::shared_ptr<const fw::ImageBuffer> image) {
  kind = kSmall;
  this->iconId = iconId;
  this->title = std::move(title);
  this->value = value;
  this->target = target;
  this->hint = std::move(hint);
  this->image = std::move(image);
}

void CBackstageListBoxItemSmall::Rira(RiraContext& context) {
  CBackstageListBoxItem::Rira(context);
  const fw::Rect& rect = context.rect;
  fw::Size size;
  if (!RiraIcon(context, true, 8, rect.top, size)) return;
  RiraText(context, kTitle, {size.cx + 16, rect.top, rect.right, rect.bottom},
           backstage::kDtVCenter);
}

CBackstageListBoxItemSeparator::CBackstageListBoxItemSeparator() { kind = kSeparator; }

void CBackstageListBoxItemSeparator::Rira(RiraContext& context) {
  context.drawType = kNormal;
  CBackstageListBoxItem::Rira(context);
  const fw::Rect& rect = context.rect;
  const int y = rect.top + rect.Height() / 2;
  context.dc.FillSolidRect({rect.left, y, rect.right, y + 1}, kSeparatorLine);
}

std::unique_ptr<CBackstageListBoxItem> CBackstageListBoxItemFactory::CreateHeapCopy(
    const CBackstageListBoxItem& item) {
  switch (item.kind) {
    case CBackstageListBoxItem::kLarge:
      return std::make_unique<CBackstageListBoxItemLarge>(
          item.iconId, item.title, item.target, item.value, item.hint, item.icon, item.image);
    case CBackstageListBoxItem::kMedium:
      return std::make_unique<CBackstageListBoxItemMedium>(
          item.iconId, item.title, item.secondLine, item.target, item.value, item.hint, item.image);
    case CBackstageListBoxItem::kSmall:
      return std::make_unique<CBackstageListBoxItemSmall>(item.iconId, item.title, item.value,
                                                          item.target, item.hint, item.image);
    case CBackstageListBoxItem::kSeparator:
      return std::make_unique<CBackstageListBoxItemSeparator>();
    default:
      KLOG(Log::kErr, "CBackstageListBoxItemFactory::CreateHeapCopy",
           "Unknown BackstageListBoxItem type (" << item.kind << ")");
      return nullptr;
  }
}

// ---- The list ----

CBackstageListBox::CBackstageListBox() : events_(std::make_unique<BackstageListEvents>(*this)) {
  _InternalInitializeFonts();
  Widget()->installEventFilter(events_.get());
  Widget()->setFocusPolicy(Qt::StrongFocus);
  SetMessageHandler(msg::kMouseMove,
                    [this](std::uintptr_t, std::intptr_t lParam) { return OnMouseMove(lParam); });
  SetMessageHandler(msg::kLButtonDown,
                    [this](std::uintptr_t, std::intptr_t lParam) { return OnLButtonDown(lParam); });
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    PaintList(dc, buffer.width, buffer.height);
  });
}

CBackstageListBox::~CBackstageListBox() {
  if (QWidget* widget = Widget()) widget->removeEventFilter(events_.get());
}

void CBackstageListBox::_InternalInitializeFonts() {
  titleFont_.reset();
  textFont_.reset();
  const std::shared_ptr<const fw::Font> system = fw::Font::StockSystem();
  if (!system) {
    KLOG(Log::kErr, "CBackstageListBox::_InternalInitializeFonts",
         "Failed to retrieve the system font! Error: " << errno);
    return;
  }
  titleFont_ = ListFont(system->Description(), 22);
  textFont_ = ListFont(system->Description(), 14);
  if (!titleFont_ || !textFont_)
    KLOG(Log::kErr, "CBackstageListBox::_InternalInitializeFonts",
         "Failed to create font(s)! Error: " << errno);
}

bool CBackstageListBox::Create(fw::ui::Window* parent, const fw::Rect& rect, unsigned controlId) {
  if (parent == nullptr || parent->Widget() == nullptr) return false;
  QWidget* widget = Widget();
  widget->setParent(parent->Widget());
  widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  widget->show();
  notify_ = parent;
  controlId_ = controlId;
  hasWindow_ = true;
  return true;
}

bool CBackstageListBox::BindToDialogItem(fw::ui::Dialog& dialog, unsigned controlId) {
  if (!dialog.SubstituteItem(*this, controlId)) return false;
  notify_ = &dialog;
  controlId_ = controlId;
  hasWindow_ = true;
  return true;
}

bool CBackstageListBox::AddItem(const CBackstageListBoxItem& item, int position) {
  std::unique_ptr<CBackstageListBoxItem> copy = CBackstageListBoxItemFactory::CreateHeapCopy(item);
  if (!copy) return false;
  if (rows_.empty()) position = 0;
  // A failed insertion drops the copy with the row.
  if (InsertRow(position, std::move(copy)) == kErr) {
    KLOG(Log::kErr, "CBackstageListBox::AddItem",
         "Failed to insert BackstageListBoxItem at (" << position << "); error: " << errno);
    return false;
  }
  return true;
}

CBackstageListBoxItem* CBackstageListBox::GetItem(int position) const {
  if (position < 0 || position >= GetCount()) return nullptr;
  return rows_[static_cast<std::size_t>(position)].get();
}

CBackstageListBoxItem* CBackstageListBox::GetSelectedItem() const { return GetItem(selection_); }

bool CBackstageListBox::RemoveItem(int position) {
  if (GetItem(position) == nullptr) return false;
  rows_.erase(rows_.begin() + position);
  if (selection_ == position)
    selection_ = -1;
  else if (selection_ > position)
    --selection_;
  Invalidate();
  return true;
}

void CBackstageListBox::RemoveAll() {
  rows_.clear();
  selection_ = -1;
  Invalidate();
}

int CBackstageListBox::InsertRow(int position, std::unique_ptr<CBackstageListBoxItem> item) {
  if (position == -1) position = GetCount();
  if (position < 0 || position > GetCount()) return kErr;
  rows_.insert(rows_.begin() + position, std::move(item));
  if (selection_ >= position) ++selection_;
  Invalidate();
  return position;
}

int CBackstageListBox::SetCurSel(int position) {
  const int result = position >= GetCount() || position < -1 ? kErr : position;
  selection_ = result == kErr ? -1 : position;
  Invalidate();
  return result;
}

fw::Rect CBackstageListBox::GetItemRect(int position) const {
  if (position < 0 || position >= GetCount()) return {};
  int top = 0;
  for (int row = 0; row < position; ++row) top += MeasureItem(row);
  const int width = Widget() != nullptr ? Widget()->width() : 0;
  return {0, top, width, top + MeasureItem(position)};
}

int CBackstageListBox::HitTest(fw::Point point) const {
  for (int row = 0; row < GetCount(); ++row) {
    const fw::Rect rect = GetItemRect(row);
    if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
        point.y < rect.bottom)
      return row;
  }
  return -1;
}

void CBackstageListBox::SetEmptyText(const std::wstring& text) {
  emptyText_ = text;
  Invalidate();
}

int CBackstageListBox::MeasureItem(int row) const {
  const CBackstageListBoxItem* item = GetItem(row);
  return item != nullptr ? item->GetHeight() : kDefaultRowHeight;
}

void CBackstageListBox::PaintList(fw::DeviceContext& dc, int width, int height) {
  const fw::Rect client{0, 0, width, height};
  dc.FillSolidRect(client, fw::MakeColor(255, 255, 255));
  if (rows_.empty() && !emptyText_.empty()) {
    const int saved = dc.SaveDC();
    if (textFont_) dc.SelectFont(textFont_);
    dc.SetTextColor(kEmptyTextColor);
    dc.SetBkColor(fw::MakeColor(255, 255, 255));
    backstage::DrawText(dc, emptyText_, client,
                        backstage::kDtCenter | backstage::kDtVCenter | backstage::kDtWordBreak |
                            backstage::kDtNoClip | backstage::kDtNoPrefix |
                            backstage::kDtEndEllipsis);
    dc.RestoreDC(saved);
    return;
  }
  for (int row = 0; row < GetCount(); ++row) RiraItem(dc, row);
}

void CBackstageListBox::RiraItem(fw::DeviceContext& dc, int row) {
  CBackstageListBoxItem* item = GetItem(row);
  if (item == nullptr) return;
  int drawType = CBackstageListBoxItem::kNormal;
  if (row == selection_)
    drawType = CBackstageListBoxItem::kSelected;
  else if (item->hovered)
    drawType = CBackstageListBoxItem::kHovered;
  const int saved = dc.SaveDC();
  const fw::Rect rect = GetItemRect(row);
  // A row draws within its rectangle (a 32-pixel image is taller than a small row).
  dc.IntersectClipRect(rect);
  CBackstageListBoxItem::RiraContext context{dc, rect, titleFont_, textFont_, drawType};
  item->Rira(context);
  dc.RestoreDC(saved);
}

bool CBackstageListBox::OnChildNotify(unsigned code) {
  if (g_inChildNotify) return false;
  g_inChildNotify = true;
  if (notify_ != nullptr)
    notify_->SendMessage(msg::kCommand, msg::MakeWParam(controlId_, code),
                         fw::ui::PassBorrowed(Widget()));
  g_inChildNotify = false;
  return true;
}

std::intptr_t CBackstageListBox::OnMouseMove(std::intptr_t lParam) {
  // Leaving the window is always reported here; the flag only records the request.
  tracking_ = true;
  const int row = HitTest({msg::XOf(lParam), msg::YOf(lParam)});
  if (row < 0) {
    ClearHoverExcept(-1);
  } else if (CBackstageListBoxItem* item = GetItem(row)) {
    if (SetHover(item, true, row)) ClearHoverExcept(row);
  }
  return 0;
}

void CBackstageListBox::OnMouseLeave() {
  tracking_ = false;
  ClearHoverExcept(-1);
}

std::intptr_t CBackstageListBox::OnLButtonDown(std::intptr_t lParam) {
  const int row = HitTest({msg::XOf(lParam), msg::YOf(lParam)});
  // A click below the rows neither selects nor takes the focus.
  if (row < 0) return 0;
  SetFocus();
  if (row != selection_) {
    SetCurSel(row);
    UpdateWindow();
    OnChildNotify(kSelChange);
  }
  return 0;
}

bool CBackstageListBox::SetHover(CBackstageListBoxItem* item, bool on, int row) {
  if (item == nullptr || item->kind == CBackstageListBoxItem::kSeparator || item->hovered == on)
    return false;
  item->hovered = on;
  RepaintRow(row);
  return true;
}

bool CBackstageListBox::ClearHover(CBackstageListBoxItem* item, int row) {
  return SetHover(item, false, row);
}

void CBackstageListBox::ClearHoverExcept(int row) {
  for (int other = 0; other < GetCount(); ++other)
    if (other != row) ClearHover(GetItem(other), other);
}

void CBackstageListBox::RepaintRow(int row) {
  QWidget* widget = Widget();
  if (!hasWindow_ || widget == nullptr || !widget->isVisible()) return;
  const fw::Rect rect = GetItemRect(row);
  widget->repaint(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}
