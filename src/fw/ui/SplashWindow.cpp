// The splash screen: a frameless window painting the picture at its own size, with the text
// lines of template 1000 as white labels over it.
#include "fw/ui/SplashWindow.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <array>
#include <functional>

#include "fw/ui/Dialog.h"
#include "fw/ui/DialogTemplate.h"
#include "fw/ui/ScreenInfo.h"
#include "fw/ui/Window.h"

namespace fw::ui {
namespace {

// The index in this array ties everything together: the caller's texts, the labels and the drops
// in Place all follow this order.
constexpr std::array<unsigned, 3> kLineIds = {SplashWindow::kCopyrightId, SplashWindow::kMakerId,
                                              SplashWindow::kVersionId};
// Without the template the copyright notice lies this far from the left and above the bottom.
constexpr int kBareTextLeft = 24;
// In the default window of 360 by 180 the bare notice starts at y = 180 - 62 = 118 and is 360 - 2
// * 24 = 312 wide.
constexpr int kBareTextBottomOffset = 62;
constexpr int kBareLineHeight = 16;

// A top-level widget without a Qt parent; it knows nothing of SplashWindow and hands a left-button
// release to the callback.
class SplashWidget final : public QWidget {
 public:
  SplashWidget(QImage picture, std::function<void()> released)
      : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
        picture_(std::move(picture)),
        released_(std::move(released)) {
    setWindowTitle(QStringLiteral("Pyrelta"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The picture is drawn unscaled from the top left corner, so the window size chosen in Impl
    // decides how much of it shows.
    if (picture_.isNull())
      painter.fillRect(rect(), Qt::black);  // the white lines stay readable
    else
      painter.drawImage(0, 0, picture_);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) released_();
  }

 private:
  QImage picture_;
  std::function<void()> released_;
};

}  // namespace

// Member order matters: widget is initialised from image and must be declared after it. The
// callback refers to the owner, which holds this Impl and so outlives it.
struct SplashWindow::Impl {
  Impl(const std::vector<unsigned char>& picture, std::vector<std::wstring> texts, Options chosen,
       SplashWindow& owner)
      : dib(DibHeader::Read(picture)),
        image(QImage::fromData(picture.data(), static_cast<int>(picture.size()))),
        lines(std::move(texts)),
        options(chosen),
        layout(DialogTemplate::Load(kTemplateId)),
        widget(image, [&owner] { owner.Close(); }) {
    // The bitmap header decides the size first; a format without one, such as PNG, falls to the
    // decoded image, and unreadable bytes to the default size.
    if (dib && dib->Width() > 0 && dib->Height() > 0)
      widget.setFixedSize(dib->Width(), dib->Height());
    else if (!image.isNull())
      widget.setFixedSize(image.size());
    else
      widget.setFixedSize(kDefaultWidth, kDefaultHeight);
    // A run without a screen reports 0 bits and so counts as a low-colour display; 24 or more bits
    // leave the palette empty.
    if (dib && ScreenInfo::BitsPerPixel() < kTrueColourBits) palette = dib->Palette();
    QFont font = layout ? Dialog::TemplateFont(*layout) : QApplication::font();
    for (std::size_t i = 0; i < kLineIds.size(); ++i) {
      auto* label = new QLabel(&widget);
      label->setFont(font);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      // The labels cover part of the picture; without this a click on the text would go to the
      // label instead of the widget behind it.
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      QPalette colours = label->palette();
      colours.setColor(QPalette::WindowText, Qt::white);
      label->setPalette(colours);
      // Fewer texts than lines leave the remaining labels empty, and extra texts are ignored.
      label->setText(i < lines.size() ? QString::fromStdWString(lines[i]) : QString());
      labels[i] = label;
    }
    Place();
  }

  // The template's place of a line in pixels, or the bare placement without the template.
  SplashWindow::TextLine TemplatePlace(unsigned id) const {
    const DialogTemplate::Control* control = layout ? layout->FindControl(id) : nullptr;
    if (control == nullptr && layout) control = layout->FindControl(kCopyrightId);
    if (control == nullptr)
      return {id,
              kBareTextLeft,
              widget.height() - kBareTextBottomOffset,
              widget.width() - 2 * kBareTextLeft,
              kBareLineHeight,
              {}};
    // A control was found, so layout is set here. Template coordinates are dialog units, which
    // depend on the template's font, hence the conversion to pixels.
    const Dialog::Rect place = Dialog::MapDialogRect(Dialog::TemplateBaseUnits(*layout), control->x,
                                                     control->y, control->width, control->height);
    return {id, place.x, place.y, place.width, place.height, {}};
  }

  void Place() {
    const SplashWindow::TextLine copyright = TemplatePlace(kCopyrightId);
    const int shift = options.rightToLeft ? widget.width() * kRightToLeftShiftPercent / 100 : 0;
    const std::array<int, 3> drops = {0, kMakerDrop, kVersionDrop};
    for (std::size_t i = 0; i < kLineIds.size(); ++i) {
      SplashWindow::TextLine line = TemplatePlace(kLineIds[i]);
      line.x += shift;
      line.y = copyright.y + drops[i];
      labels[i]->setGeometry(line.x, line.y, line.width, line.height);
    }
  }

  // The main window counts only while visible; with neither it nor a screen the position is left
  // alone. On a free area of 1920 by 1080 at the origin, a 360 by 180 splash moves to 959 - 179 =
  // 780 and 539 - 89 = 450.
  void Centre() {
    QRect over;
    if (const QWidget* main = Window::MainWidget(); main != nullptr && main->isVisible())
      over = main->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
      over = screen->availableGeometry();
    if (over.isValid()) widget.move(over.center() - widget.rect().center());
  }

  std::optional<DibHeader> dib;
  QImage image;
  std::vector<std::wstring> lines;
  Options options;
  std::optional<DialogTemplate> layout;
  std::optional<DibHeader::LogPalette> palette;
  SplashWidget widget;
  // Owned by widget as their Qt parent; these pointers are only for access.
  std::array<QLabel*, 3> labels{};
};

SplashWindow::SplashWindow(const std::vector<unsigned char>& picture,
                           std::vector<std::wstring> lines, Options options)
    : impl_(std::make_unique<Impl>(picture, std::move(lines), options, *this)) {}

SplashWindow::SplashWindow(const std::vector<unsigned char>& picture,
                           std::vector<std::wstring> lines)
    : SplashWindow(picture, std::move(lines), Options()) {}

// Defined here because unique_ptr can delete Impl only where the type is complete.
SplashWindow::~SplashWindow() = default;

void SplashWindow::Show() {
  QWidget& widget = impl_->widget;
  // Placed and centred anew on each call, as the main window may have appeared or moved since
  // construction. The mouse grab comes after show because Qt lets only a visible widget grab.
  impl_->Place();
  impl_->Centre();
  widget.show();
  widget.raise();
  // A click anywhere reaches the splash.
  widget.grabMouse();
  // Paint now: the start-up that follows keeps the loop busy.
  widget.repaint();
}

void SplashWindow::Close() {
  QWidget& widget = impl_->widget;
  // Close may run without a Show or twice, so the grab is released only if this widget holds it.
  // Closing just hides the widget, which is a member of Impl and must never be set to delete
  // itself on close.
  if (QWidget::mouseGrabber() == &widget) widget.releaseMouse();
  widget.close();
}

bool SplashWindow::IsVisible() const { return impl_->widget.isVisible(); }

int SplashWindow::Width() const { return impl_->widget.width(); }

int SplashWindow::Height() const { return impl_->widget.height(); }

// Either reading is enough: a bitmap header, or an image Qt could decode.
bool SplashWindow::HasPicture() const { return impl_->dib.has_value() || !impl_->image.isNull(); }

const std::optional<DibHeader::LogPalette>& SplashWindow::Palette() const { return impl_->palette; }

// Read back from the labels, so the answer matches what is on the screen.
std::vector<SplashWindow::TextLine> SplashWindow::TextLines() const {
  std::vector<TextLine> placed;
  for (std::size_t i = 0; i < kLineIds.size(); ++i) {
    const QLabel* label = impl_->labels[i];
    const QRect geometry = label->geometry();
    placed.push_back({kLineIds[i], geometry.x(), geometry.y(), geometry.width(), geometry.height(),
                      label->text().toStdWString()});
  }
  return placed;
}

}  // namespace fw::ui
