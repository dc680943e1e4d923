// File-type icons through the MIME database and the icon theme.
#include "fw/ui/FileTypeIcons.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QMimeType>
#include <QPixmap>

#include "fw/core/Text.h"

namespace fw::ui {

// Goes from name to pixels through lookups that can each end in false: extension to MIME type,
// type to theme icon, icon to a square image copied into argb row by row. The output is cleared
// first, so a false answer leaves it empty.
bool FileTypeIcons::Icon(const std::wstring& fileName, int size, std::vector<std::uint32_t>& argb) {
  argb.clear();
  if (size <= 0 || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
    return false;
  const QString name = QString::fromStdString(fw::WideToUtf8(fileName));
  const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
  // The default type stands for unknown data and counts as no type.
  if (!type.isValid() || type.isDefault()) return false;
  QIcon icon = QIcon::fromTheme(type.iconName());
  if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
  if (icon.isNull()) return false;
  // A theme may hold no pixmap of exactly this size, so the image is scaled to it; the copy below
  // relies on size values in each of size rows.
  const QImage image = icon.pixmap(size, size)
                           .toImage()
                           .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return false;
  argb.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    argb.insert(argb.end(), row, row + size);
  }
  return true;
}

}  // namespace fw::ui
