// The owner-drawn buttons and the transparent label.
#include "editor/ButtonST.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QToolTip>
#include <QUrl>
#include <QtWidgets/qdrawutil.h>
#include <algorithm>
#include <cmath>

#include "fw/core/Diagnostics.h"
#include "fw/ui/Cursor.h"
#include "fw/ui/QtColour.h"
#include "fw/ui/Menu.h"
#include "fw/ui/Resources.h"
#include "fw/ui/WindowMessages.h"

namespace {

// Keeps a button's look and behaviour in one Impl, which the setters write and the widget's
// paintEvent reads. Icons and bitmaps are turned into images when they are set, so painting only
// picks, places and greys them. The widget's own events switch the hover state, while Qt's clicked
// signal leads to OnClicked for the toggle, the menu and the link. Button and widget point at each
// other, and the button's destructor cuts the link so that late events find no owner. The label at
// the end is separate and works through its palette alone.
constexpr int kMarginX = 3;
constexpr int kMarginY = 3;
constexpr int kPressedOffset = 1;
constexpr std::size_t kMaxUrl = 260;
// Checked before the SVG is parsed; it also keeps the byte count within the int that QByteArray is
// given.
constexpr std::size_t kMaxSvgBytes = 1024 * 1024;

using fw::ui::FromColourRef;
using fw::ui::ToColourRef;

// The icon resource at the pixel size; a null image when it is missing or unreadable.
QImage LoadIcon(int iconId, int width, int height) {
  // Negative ids, such as kGreyOfIn (-2), have to stop here, because the cast to unsigned would
  // turn them into large ids.
  if (iconId <= 0 || width <= 0 || height <= 0) return {};
  const auto bytes = fw::ui::Resources::Find(L"icons", static_cast<unsigned>(iconId));
  if (!bytes || bytes->empty() || bytes->size() > kMaxSvgBytes) return {};
  QSvgRenderer renderer(
      QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<int>(bytes->size())));
  // The callers take a null image as "no icon" and record the id as -1.
  if (!renderer.isValid()) return {};
  QImage image(width, height, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, and the SVG paints only its own shapes, so the rest has
  // to be cleared first.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

QImage GreyCopy(const QImage& icon) {
  // Brings the pixels into the layout GreyIconPixels expects. The caller's icon stays as it is,
  // since scanLine detaches shared image data before it is written.
  QImage grey = icon.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < grey.height(); ++y)
    GreyIconPixels(reinterpret_cast<std::uint32_t*>(grey.scanLine(y)),
                   static_cast<std::size_t>(grey.width()));
  return grey;
}

bool LinkSchemeAllowed(const QUrl& url) {
  // A link without a scheme yields an empty string here and is refused like an unlisted one.
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                           scheme == QLatin1String("mailto") || scheme == QLatin1String("file"));
}

}  // namespace

void GreyIconPixels(std::uint32_t* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = pixels[i];
    // Black would come out as 0 anyway, so the skip only saves work.
    if ((p & 0x00FFFFFFu) == 0) continue;
    const double r = (p >> 16) & 0xFF;
    const double g = (p >> 8) & 0xFF;
    const double b = p & 0xFF;
    // The weights add up to 1, so white stays 255. Pure red 0xFFFF0000 gives 0.299 * 255 = 76.2,
    // rounded to 76 (0x4C), and the pixel becomes 0xFF4C4C4C.
    const auto v = static_cast<std::uint32_t>(
        std::clamp(static_cast<int>(std::lround(0.299 * r + 0.587 * g + 0.114 * b)), 0, 255));
    pixels[i] = (p & 0xFF000000u) | (v << 16) | (v << 8) | v;
  }
}

std::vector<std::uint8_t> MakeMonoMask(const fw::ImageBuffer& bitmap, std::uint32_t transparent) {
  std::vector<std::uint8_t> mask;
  if (bitmap.IsEmpty()) return mask;
  // Both sides are widened before the multiplication, so a large bitmap cannot overflow int.
  mask.reserve(static_cast<std::size_t>(bitmap.Width()) *
               static_cast<std::size_t>(bitmap.Height()));
  // The colour has red in its low byte, the pixels have blue there, so the two are swapped before
  // comparing: 0x00FF8000 becomes the key 0x000080FF.
  const std::uint32_t key =
      ((transparent & 0xFF) << 16) | (transparent & 0xFF00) | ((transparent >> 16) & 0xFF);
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint32_t* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.Width(); ++x) mask.push_back((row[x] & 0x00FFFFFFu) == key ? 0 : 1);
  }
  return mask;
}

namespace {

// The bitmap as an image whose masked-out pixels are clear.
QImage MaskedImage(const fw::ImageBuffer& bitmap, std::uint32_t transparent) {
  if (bitmap.IsEmpty()) return {};
  const std::vector<std::uint8_t> mask = MakeMonoMask(bitmap, transparent);
  QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
  // Runs on across the rows without a reset, in the same order in which MakeMonoMask appended its
  // bytes.
  std::size_t at = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint32_t* row = bitmap.Row(y);
    auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
    // The bitmap's own alpha is dropped: a kept pixel becomes fully opaque, a masked one fully
    // clear.
    for (int x = 0; x < bitmap.Width(); ++x)
      target[x] = mask[at++] != 0 ? (0xFF000000u | (row[x] & 0x00FFFFFFu)) : 0u;
  }
  return image;
}

}  // namespace

struct CButtonST::Impl {
  QAbstractButton* widget = nullptr;
  bool flat = true;
  bool hover = false;
  bool drawBorder = true;
  bool checkBoxMode = false;
  bool checked = false;
  int buttonType = 0;
  int align = kAlignHoriz;
  // Indexed by Colour, with backgrounds at even places and text colours at odd ones; ResetColours
  // relies on that order.
  std::uint32_t colours[kColourCount] = {};
  QImage iconIn;
  QImage iconOut;
  // The ids are -1 while no icon is loaded. A grey copy has no resource of its own, so iconOutId
  // stays -1 for it too.
  int iconInId = -1;
  int iconOutId = -1;
  std::unique_ptr<fw::ui::Menu> menu;
  // Not owned and not cleared here, so the window has to live as long as a click can open the
  // menu.
  fw::ui::Window* menuOwner = nullptr;
  // Set while the popup is open, so that the button is painted pressed although the mouse button
  // is up.
  bool menuShown = false;
  std::wstring url;
  std::wstring tip;
  bool tipMade = false;
  bool tipActive = false;
  bool transparent = false;
  // Bitmaps with the alpha of their masks; the grey copies for the disabled state.
  QImage bitmapIn;
  QImage bitmapOut;
};

// The button's widget: paints through its window, reports clicks, hover and enabling.
class ButtonSTWidget : public QAbstractButton {
 public:
  explicit ButtonSTWidget(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
  }
  // Null until CButtonST's constructor sets it and again once its destructor runs; handlers test
  // it before they reach for the button.
  CButtonST* owner = nullptr;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override;
  void enterEvent(QEnterEvent* event) override {
    QAbstractButton::enterEvent(event);
    if (owner == nullptr || !isEnabled()) return;
    // A mouse dragged in with its left button held does not start a hover.
    if (QApplication::mouseButtons().testFlag(Qt::LeftButton)) return;
    // Called before the flat test, so raised buttons report the mouse too, though their look does
    // not change.
    owner->OnHoverStart();
    // Only flat buttons change on hover.
    if (!owner->impl_->flat || owner->impl_->hover) return;
    owner->impl_->hover = true;
    update();
  }
  void leaveEvent(QEvent* event) override {
    QAbstractButton::leaveEvent(event);
    EndHover();
    if (!toolTip().isEmpty()) QToolTip::hideText();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QAbstractButton::focusOutEvent(event);
    // Losing the focus ends the hover even with the mouse still over the button; it returns when
    // the mouse next enters.
    EndHover();
  }
  void changeEvent(QEvent* event) override {
    QAbstractButton::changeEvent(event);
    // The desktop's colours changed: the six colours follow them again.
    const bool colours =
        event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange;
    // This also replaces colours given through SetColour or OffsetColor.
    if (colours && owner != nullptr) owner->ResetColours();
    if (event->type() != QEvent::EnabledChange || isEnabled()) return;
    EndHover();
    // Qt moves the focus of a disabled widget to the next one; without one it goes to the
    // parent.
    if (parentWidget() != nullptr && QApplication::focusWidget() == nullptr)
      parentWidget()->setFocus(Qt::OtherFocusReason);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    // A double click counts as a second click.
    QAbstractButton::mousePressEvent(event);
  }

 private:
  void EndHover() {
    // Repaints only if a hover was on, so leaving, losing focus and disabling can all call this in
    // any order.
    if (owner == nullptr || !owner->impl_->hover) return;
    owner->impl_->hover = false;
    update();
  }
};

void ButtonSTWidget::paintEvent(QPaintEvent* /*event*/) {
  if (owner == nullptr) return;
  const CButtonST::Impl& d = *owner->impl_;
  QPainter painter(this);
  const QRect item = rect();
  // A checked check box and an open menu count as pressed, so they share its colours, frame and
  // "in" image.
  const bool pressed = isDown() || (d.checkBoxMode && d.checked) || d.menuShown;
  const bool focused = hasFocus();
  const bool disabled = !isEnabled();
  const QPalette& pal = palette();

  // Face.
  std::uint32_t bk = d.colours[CButtonST::kColourBkOut];
  std::uint32_t fg = d.colours[CButtonST::kColourFgOut];
  // Hover and press win over focus: a focused button under the mouse takes the "in" colours.
  if (d.hover || pressed) {
    bk = d.colours[CButtonST::kColourBkIn];
    fg = d.colours[CButtonST::kColourFgIn];
  } else if (focused) {
    bk = d.colours[CButtonST::kColourBkFocus];
    fg = d.colours[CButtonST::kColourFgFocus];
  }
  // A transparent button leaves the parent's pixels, which Qt has already drawn beneath it.
  if (!d.transparent) painter.fillRect(item, FromColourRef(bk));

  // Frame.
  if (pressed) {
    // The drawBorder setting matters only for flat buttons; a raised one has its frame in either
    // state.
    if (!d.flat)
      qDrawPlainRect(&painter, item, pal.color(QPalette::Dark));
    else if (d.drawBorder)
      qDrawShadePanel(&painter, item, pal, true, 1);
  } else if (!d.flat) {
    qDrawWinButton(&painter, item, pal, false);
  } else if (d.hover && d.drawBorder) {
    qDrawShadePanel(&painter, item, pal, false, 1);
  }

  // Icon: the "out" icon unless pressed or (push buttons) hovered.
  const QString caption = text();
  const bool hasTitle = !caption.isEmpty();
  // The out image unless pressed or (push buttons) hovered; bitmaps where there is no icon.
  const bool showOut = !pressed && !(d.hover && !d.checkBoxMode);
  // The setters free both kinds of image before loading one, so icons and bitmaps do not mix.
  const bool bitmaps = d.iconIn.isNull() && !d.bitmapIn.isNull();
  const QImage& in = bitmaps ? d.bitmapIn : d.iconIn;
  const QImage& out = bitmaps ? d.bitmapOut : d.iconOut;
  // Starting from the "in" image lets a button with no "out" image show the same one in every
  // state.
  QImage icon = in;
  if (!out.isNull() && showOut) icon = out;
  // With a button 100 by 30 and a 16 pixel icon on the left, the text area first spans x 3 to 96.
  // The icon goes to (3, 7), and the text then starts at x 19.
  QRect textRect = item.adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
  if (!icon.isNull()) {
    QPoint at;
    const int w = icon.width();
    const int h = icon.height();
    if (!hasTitle) {
      at = QPoint(item.left() + (item.width() - w) / 2, item.top() + (item.height() - h) / 2);
    } else if (d.align == CButtonST::kAlignVert) {
      at = QPoint(item.left() + (item.width() - w) / 2, item.top() + kMarginY);
      textRect.setTop(at.y() + h);
    } else if (d.align == CButtonST::kAlignHorizRight) {
      // QRect::right() is the last pixel inside, hence the + 1. For a width of 100 and a 16 pixel
      // icon, 99 - 3 - 16 + 1 = 81, so the icon covers 81 to 96 and the text ends at 80.
      at = QPoint(item.right() - kMarginX - w + 1, item.top() + (item.height() - h) / 2);
      textRect.setRight(at.x() - 1);
    } else {
      at = QPoint(item.left() + kMarginX, item.top() + (item.height() - h) / 2);
      textRect.setLeft(at.x() + w);
    }
    // A checked box stays "pressed" for as long as it is checked, so its image is not shifted.
    if (pressed && !d.checkBoxMode) at += QPoint(kPressedOffset, kPressedOffset);
    QPixmap pixmap = QPixmap::fromImage(disabled && bitmaps ? GreyCopy(icon) : icon);
    // Icons get the style's own disabled look; bitmaps were already greyed in the line before.
    if (disabled && !bitmaps) {
      QStyleOption option;
      option.initFrom(this);
      pixmap = style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
    }
    painter.drawPixmap(at, pixmap);
  }

  // Caption.
  if (hasTitle) {
    if (pressed) textRect.translate(kPressedOffset, kPressedOffset);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    painter.setFont(font());
    // Disabled text looks engraved: a light copy one pixel right and down, then the dark text over
    // it. In the other order the light copy would cover parts of the dark one.
    if (disabled) {
      painter.setPen(pal.color(QPalette::Light));
      painter.drawText(textRect.translated(1, 1), flags, caption);
      painter.setPen(pal.color(QPalette::Dark));
      painter.drawText(textRect, flags, caption);
    } else {
      painter.setPen(FromColourRef(fg));
      painter.drawText(textRect, flags, caption);
    }
  }
}

namespace {

// The constructor casts Widget() back to ButtonSTWidget, so this has to go on making that very
// type.
std::unique_ptr<QWidget> MakeButtonWidget(fw::ui::Window* parent) {
  auto widget = std::make_unique<ButtonSTWidget>(parent != nullptr ? parent->Widget() : nullptr);
  return widget;
}

}  // namespace

CButtonST::CButtonST(fw::ui::Window* parent, const fw::Rect& rect, unsigned /*controlId*/,
                     int buttonType, const std::wstring& caption)
    : fw::ui::Window(MakeButtonWidget(parent), parent), impl_(std::make_unique<Impl>()) {
  auto* widget = static_cast<ButtonSTWidget*>(Widget());
  // Has to come before ResetColours, which reads the palette through impl_->widget.
  impl_->widget = widget;
  widget->owner = this;
  impl_->buttonType = buttonType & 0x1F;
  // Bit 0x2 marks the check box: kAutoCheckBox (3, binary 11) has it, kPushButton (0) does not.
  impl_->checkBoxMode = (impl_->buttonType & 0x2) != 0;
  ResetColours();
  widget->setText(QString::fromStdWString(caption));
  // OnClicked is virtual, so a derived button's own version runs. The toggle is kept in Impl; Qt's
  // checkable state is not used.
  QObject::connect(widget, &QAbstractButton::clicked, widget, [this] { OnClicked(); });
  Move(rect.left, rect.top, rect.Width(), rect.Height());
}

CButtonST::~CButtonST() {
  // impl_ is destroyed before the base class that was given the widget, so an event during that
  // teardown must not reach it through owner.
  if (impl_->widget != nullptr) static_cast<ButtonSTWidget*>(impl_->widget)->owner = nullptr;
}

void CButtonST::ResetColours() {
  const QPalette& pal = impl_->widget->palette();
  const std::uint32_t face = ToColourRef(pal.color(QPalette::Button));
  const std::uint32_t text = ToColourRef(pal.color(QPalette::ButtonText));
  // Steps through background and text pairs: i = 0, 2 and 4 fill the six colours.
  for (int i = 0; i < kColourCount; i += 2) {
    impl_->colours[i] = face;
    impl_->colours[i + 1] = text;
  }
  impl_->widget->update();
}

void CButtonST::OnClicked() {
  QAbstractButton* widget = impl_->widget;
  widget->setFocus(Qt::MouseFocusReason);
  if (impl_->checkBoxMode) {
    impl_->checked = !impl_->checked;
    widget->update();
  }
  if (impl_->menu && impl_->menuOwner != nullptr) {
    impl_->menuShown = true;
    // repaint() draws at once, so the pressed look is on screen before the popup opens; update()
    // would only queue it.
    widget->repaint();
    const QPoint below = widget->mapToGlobal(QPoint(0, widget->height()));
    static_cast<void>(
        impl_->menu->TrackPopup(0, *impl_->menuOwner, fw::Point{below.x(), below.y()}));
    impl_->menuShown = false;
    widget->update();
  }
  // Comes after the menu has closed; a button with both a menu and a link does both on one click.
  if (!impl_->url.empty()) {
    const QUrl url(QString::fromStdWString(impl_->url));
    if (LinkSchemeAllowed(url))
      QDesktopServices::openUrl(url);
    else
      fw::Diagnostics::Write(fw::Diagnostics::kWarning, "formviews", __FILE__, __LINE__,
                             L"Button link refused (not an http, https, mailto or file link)");
  }
}

void CButtonST::SetIcon(int iconIn, int iconOut, int width, int height) {
  // The old images go first, so if the new icon cannot be loaded the button has none rather than
  // the previous one.
  FreeResources();
  impl_->iconIn = LoadIcon(iconIn, width, height);
  impl_->iconInId = impl_->iconIn.isNull() ? -1 : iconIn;
  if (iconOut == kGreyOfIn) {
    // Without an "in" icon there is nothing to copy, and the "out" icon stays null as well.
    if (!impl_->iconIn.isNull()) impl_->iconOut = GreyCopy(impl_->iconIn);
  } else {
    impl_->iconOut = LoadIcon(iconOut, width, height);
    impl_->iconOutId = impl_->iconOut.isNull() ? -1 : iconOut;
  }
  impl_->widget->update();
}

// Sets the "in" icon only, which paintEvent then uses in every state.
void CButtonST::SetIconResource(int iconId, int width, int height) {
  FreeResources();
  impl_->iconIn = LoadIcon(iconId, width, height);
  impl_->iconInId = impl_->iconIn.isNull() ? -1 : iconId;
  impl_->widget->update();
}

// Asks for no repaint itself; the setters that call it do so once their new images are in place.
void CButtonST::FreeResources() {
  impl_->iconIn = QImage();
  impl_->iconOut = QImage();
  impl_->iconInId = -1;
  impl_->iconOutId = -1;
  impl_->bitmapIn = QImage();
  impl_->bitmapOut = QImage();
}

void CButtonST::SetBitmaps(fw::ImageBuffer bitmapIn, std::uint32_t transparentIn,
                           fw::ImageBuffer bitmapOut, std::uint32_t transparentOut) {
  FreeResources();
  // The pixels are copied into new images, so the buffers are not needed afterwards. The default
  // empty "out" buffer gives a null image, and the "in" bitmap is then used throughout.
  impl_->bitmapIn = MaskedImage(bitmapIn, transparentIn);
  impl_->bitmapOut = MaskedImage(bitmapOut, transparentOut);
  impl_->widget->update();
}

void CButtonST::FitToImage() {
  // Only the "in" image is measured, so an "out" image of another size has no say.
  const QImage& image = !impl_->iconIn.isNull() ? impl_->iconIn : impl_->bitmapIn;
  if (image.isNull()) return;
  impl_->widget->resize(image.width(), image.height());
}

void CButtonST::SetBtnCursor(unsigned cursorId) {
  if (cursorId == 0)
    impl_->widget->unsetCursor();
  else
    impl_->widget->setCursor(fw::ui::Cursor::Load(cursorId));
}

void CButtonST::SetTransparent(bool transparent) {
  impl_->transparent = transparent;
  impl_->widget->update();
}

void CButtonST::EnsureTip() {
  // Later calls change nothing; above all they do not switch an active tip off again.
  if (impl_->tipMade) return;
  impl_->tipMade = true;
  impl_->tipActive = false;
}

bool CButtonST::HasTip() const { return impl_->tipMade; }
bool CButtonST::TipActive() const { return impl_->tipActive; }

void CButtonST::OffsetColor() {
  const std::uint32_t face = ToColourRef(impl_->widget->palette().color(QPalette::Button));
  const int r = static_cast<int>(face & 0xFF);
  const int g = static_cast<int>((face >> 8) & 0xFF);
  const int b = static_cast<int>((face >> 16) & 0xFF);
  // One step for all three channels keeps the tint, and the headroom of the brightest channel
  // limits it so that none passes 255. A face of (212, 208, 200) gets 30 and becomes (242, 238,
  // 230); (240, 240, 240) gets only 15 and becomes white.
  const int d = std::min({30, 255 - r, 255 - g, 255 - b});
  impl_->colours[kColourBkIn] = static_cast<std::uint32_t>(r + d) |
                                (static_cast<std::uint32_t>(g + d) << 8) |
                                (static_cast<std::uint32_t>(b + d) << 16);
  impl_->widget->update();
}

void CButtonST::SetTipText(const std::wstring& text) {
  EnsureTip();
  impl_->tip = text;
  impl_->widget->setToolTip(QString::fromStdWString(text));
  impl_->tipActive = true;
}

void CButtonST::SetAlign(int align) {
  // Values out of range go to the nearest alignment: -1 becomes kAlignHoriz, 7 becomes
  // kAlignHorizRight.
  impl_->align = std::clamp(align, kAlignHoriz, kAlignHorizRight);
  impl_->widget->update();
}

void CButtonST::SetFlat(bool flat) {
  impl_->flat = flat;
  impl_->widget->update();
}

bool CButtonST::IsFlat() const { return impl_->flat; }

void CButtonST::SetCheck(bool checked) {
  // A push button ignores the call, so its checked flag stays false.
  if (!impl_->checkBoxMode) return;
  impl_->checked = checked;
  impl_->widget->update();
}

bool CButtonST::GetCheck() const { return impl_->checkBoxMode && impl_->checked; }
bool CButtonST::IsCheckBox() const { return impl_->checkBoxMode; }
bool CButtonST::IsHovered() const { return impl_->hover; }

void CButtonST::SetButtonFontHeight(int pixels) {
  // QFont takes only pixel sizes above zero.
  if (pixels <= 0) return;
  QFont font = impl_->widget->font();
  font.setPixelSize(pixels);
  impl_->widget->setFont(font);
}

void CButtonST::SetDrawBorder(bool draw) {
  impl_->drawBorder = draw;
  impl_->widget->update();
}

bool CButtonST::DrawsBorder() const { return impl_->drawBorder; }

void CButtonST::SetColour(Colour which, std::uint32_t colour) {
  // kColourCount is itself a Colour value but has no slot in the array.
  if (which < 0 || which >= kColourCount) return;
  impl_->colours[which] = colour;
  impl_->widget->update();
}

std::uint32_t CButtonST::GetColour(Colour which) const {
  // The 0 for an invalid index is also plain black, so the caller cannot tell the two apart.
  return which >= 0 && which < kColourCount ? impl_->colours[which] : 0;
}

const fw::ui::Menu* CButtonST::ButtonMenu() const { return impl_->menu.get(); }

void CButtonST::SetButtonMenu(std::unique_ptr<fw::ui::Menu> menu, fw::ui::Window* owner) {
  // The previous menu is deleted here. A click opens a popup only if both menu and owner are set,
  // so null for either turns it off.
  impl_->menu = std::move(menu);
  impl_->menuOwner = owner;
}

// A longer link loses its end. The scheme is checked at the click, not here, so URL() can return a
// link that will be refused.
void CButtonST::SetURL(const std::wstring& url) { impl_->url = url.substr(0, kMaxUrl); }

const std::wstring& CButtonST::URL() const { return impl_->url; }

void CXPStyleButtonST::SetThemeHelper(const CThemeHelperST* helper) {
  // Only the pointer is kept, so the helper has to outlive the button or be replaced by null.
  theme_ = helper;
  const bool themed = theme_ != nullptr && theme_->IsAppThemed();
  if (!themed) {
    // Without the desktop's theme the button draws as the plain raised button.
    SetDrawBorder(true);
    SetFlat(false);
  }
}

// ---- CStaticTrans ----

namespace {

std::unique_ptr<QWidget> MakeLabel(fw::ui::Window* parent, const std::wstring& text) {
  auto label = std::make_unique<QLabel>(QString::fromStdWString(text),
                                        parent != nullptr ? parent->Widget() : nullptr);
  label->setAutoFillBackground(false);
  return label;
}

}  // namespace

CStaticTrans::CStaticTrans(fw::ui::Window* parent, const fw::Rect& rect, const std::wstring& text)
    : fw::ui::Window(MakeLabel(parent, text), parent) {
  Move(rect.left, rect.top, rect.Width(), rect.Height());
}

CStaticTrans::~CStaticTrans() = default;

void CStaticTrans::SetTextColor(std::uint32_t colour) {
  QWidget* label = Widget();
  // Starting from the current palette keeps the background that SetBkColor may have set.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, FromColourRef(colour));
  label->setPalette(palette);
}

// The wider signed type keeps -1 for "transparent" apart from any 32-bit colour.
void CStaticTrans::SetBkColor(std::int64_t colour) {
  QWidget* label = Widget();
  if (colour < 0) {
    label->setAutoFillBackground(false);
  } else {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, FromColourRef(static_cast<std::uint32_t>(colour)));
    label->setPalette(palette);
    // The label paints its Window colour only with this switched on; the palette entry alone would
    // not show.
    label->setAutoFillBackground(true);
  }
  label->update();
}

void SetXtpButtonIcon(CButtonST& button, int iconOne, int iconTwo, bool useSecond) {
  const int id = useSecond ? iconTwo : iconOne;
  // Looked up beforehand because SetIconResource drops the present images first; this way an
  // unknown id leaves the button untouched. The max keeps a negative id from wrapping in the cast.
  if (!fw::ui::Resources::Find(L"icons", static_cast<unsigned>(std::max(id, 0)))) return;
  button.SetIconResource(id, 16, 16);
  button.SetAlign(CButtonST::kAlignHoriz);
}
