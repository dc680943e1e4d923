// The splash screen: a frameless, centred window painting the picture at its own size and the
// text lines over it in white.
#include "fw/ui/SplashWindow.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace fw::ui {
namespace {

class SplashWidget final : public QWidget {
 public:
  SplashWidget(QImage picture, std::vector<std::wstring> lines)
      : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
        picture_(std::move(picture)),
        lines_(std::move(lines)) {
    setWindowTitle(QStringLiteral("Pyrelta"));
    if (picture_.isNull())
      setFixedSize(SplashWindow::kDefaultWidth, SplashWindow::kDefaultHeight);
    else
      setFixedSize(picture_.size());
  }

  bool HasPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (picture_.isNull())
      painter.fillRect(rect(), Qt::black);  // the white lines stay readable
    else
      painter.drawImage(0, 0, picture_);
    painter.setPen(Qt::white);
    int top = height() - SplashWindow::kTextBottomOffset;
    for (const std::wstring& line : lines_) {
      const QRect box(SplashWindow::kTextLeft, top, width() - 2 * SplashWindow::kTextLeft,
                      SplashWindow::kLineStep);
      painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdWString(line));
      top += SplashWindow::kLineStep;
    }
  }

 private:
  QImage picture_;
  std::vector<std::wstring> lines_;
};

}  // namespace

struct SplashWindow::Impl {
  Impl(QImage picture, std::vector<std::wstring> lines)
      : widget(std::move(picture), std::move(lines)) {}
  SplashWidget widget;
};

SplashWindow::SplashWindow(const std::vector<unsigned char>& picture,
                           std::vector<std::wstring> lines)
    : impl_(std::make_unique<Impl>(
          QImage::fromData(picture.data(), static_cast<int>(picture.size())), std::move(lines))) {}

SplashWindow::~SplashWindow() = default;

void SplashWindow::Show() {
  QWidget& widget = impl_->widget;
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    widget.move(screen->availableGeometry().center() - widget.rect().center());
  widget.show();
  widget.raise();
  // Paint now: the start-up that follows keeps the loop busy.
  widget.repaint();
}

void SplashWindow::Close() { impl_->widget.close(); }

bool SplashWindow::IsVisible() const { return impl_->widget.isVisible(); }

int SplashWindow::Width() const { return impl_->widget.width(); }

int SplashWindow::Height() const { return impl_->widget.height(); }

bool SplashWindow::HasPicture() const { return impl_->widget.HasPicture(); }

}  // namespace fw::ui
