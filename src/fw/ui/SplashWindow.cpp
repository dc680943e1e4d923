// The splash screen: a frameless, centred window with the picture above a line of text.
#include "fw/ui/SplashWindow.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace fw::ui {

struct SplashWindow::Impl {
  QWidget widget{nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint};
};

SplashWindow::SplashWindow(const std::vector<unsigned char>& picture, const std::wstring& text)
    : impl_(std::make_unique<Impl>()) {
  auto* layout = new QVBoxLayout(&impl_->widget);
  layout->setContentsMargins(0, 0, 0, 0);
  const QImage image = QImage::fromData(picture.data(), static_cast<int>(picture.size()));
  if (!image.isNull()) {
    auto* pictureLabel = new QLabel(&impl_->widget);
    pictureLabel->setPixmap(QPixmap::fromImage(image));
    layout->addWidget(pictureLabel);
  }
  auto* textLabel = new QLabel(QString::fromStdWString(text), &impl_->widget);
  textLabel->setAlignment(Qt::AlignCenter);
  layout->addWidget(textLabel);
}

SplashWindow::~SplashWindow() = default;

void SplashWindow::Show() {
  QWidget& widget = impl_->widget;
  widget.adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    widget.move(screen->availableGeometry().center() - widget.rect().center());
  widget.show();
  widget.raise();
  // Paint now: the start-up that follows keeps the loop busy.
  widget.repaint();
}

void SplashWindow::Close() { impl_->widget.close(); }

bool SplashWindow::IsVisible() const { return impl_->widget.isVisible(); }

}  // namespace fw::ui
