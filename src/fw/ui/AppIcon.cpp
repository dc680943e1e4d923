// The window icon from an image file's bytes, through Qt's image readers (ICO, PNG, BMP).
#include "fw/ui/AppIcon.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <algorithm>

namespace fw::ui {

// Gathers the images Qt can read from the bytes into one icon and makes it the application's
// window icon, which Sizes reads back. Both need a running QApplication and otherwise give false
// or an empty list.
bool AppIcon::Set(const std::vector<std::uint8_t>& iconFile) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  QByteArray bytes(reinterpret_cast<const char*>(iconFile.data()),
                   static_cast<qsizetype>(iconFile.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QIcon icon;
  // Qt may report no count for a format, so at least one read is tried.
  const int count = std::max(reader.imageCount(), 1);
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    const QImage image = reader.read();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  // No image could be read; the previous window icon stays.
  if (icon.isNull()) return false;
  QApplication::setWindowIcon(icon);
  return true;
}

std::vector<int> AppIcon::Sizes() {
  std::vector<int> sizes;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return sizes;
  // Only widths are reported, in ascending order.
  for (const QSize& size : QApplication::windowIcon().availableSizes())
    sizes.push_back(size.width());
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

}  // namespace fw::ui
