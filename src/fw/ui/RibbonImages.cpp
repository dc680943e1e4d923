// The ribbon's image manager: SVG icons by command, width and state, rendered on demand.
#include "fw/ui/Ribbon.h"

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>

#include "fw/ui/Resources.h"

namespace fw::ui {
namespace {

// Icons are small; larger resources and widths are refused rather than rendered.
constexpr std::size_t kMaxSvgBytes = 4 * 1024 * 1024;
constexpr int kMaxWidth = 1024;

using Key = std::tuple<std::uint32_t, int, int>;  // command, width, state

struct Icon {
  // The encoded SVG text, kept so that each requested width is drawn from the vectors instead of
  // scaled from another bitmap.
  QByteArray svg;
  std::optional<std::uint32_t> resource;
};

// Parses the SVG once as a test, so Register stores only data that Qt can load.
bool Renders(const QByteArray& svg) {
  if (svg.isEmpty() || static_cast<std::size_t>(svg.size()) > kMaxSvgBytes) return false;
  QSvgRenderer renderer(svg);
  return renderer.isValid();
}

// The SVG drawn width by width on transparent pixels, its aspect kept and centred.
QImage Render(const QByteArray& svg, int width) {
  QImage image(width, width, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return image;
  // The viewBox gives the aspect, or the default size when the viewBox is empty. For a 32 by 16
  // box at width 64, the scale is min(2, 4) = 2, so the drawing is 64 by 32 and starts at y = 16.
  QSizeF box = renderer.viewBoxF().size();
  if (box.isEmpty()) box = renderer.defaultSize();
  QRectF target(0, 0, width, width);
  if (!box.isEmpty()) {
    const qreal scale = std::min(width / box.width(), width / box.height());
    const QSizeF size = box * scale;
    target = QRectF((width - size.width()) / 2, (width - size.height()) / 2, size.width(),
                    size.height());
  }
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, target);
  // Painting ends before the image is returned, so no painter is still active on it.
  painter.end();
  return image;
}

// Grey by luminance at half the alpha.
QImage Greyed(const QImage& normal) {
  // Straight alpha is needed here: premultiplied colours would read too dark in qGray, and halving
  // only their alpha could leave channels above it.
  QImage image = normal.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = row[x];
      const int grey = qGray(pixel);
      row[x] = qRgba(grey, grey, grey, qAlpha(pixel) / 2);
    }
  }
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

struct RibbonImageManager::Impl {
  std::map<Key, Icon> icons;
  // Keyed by the requested width and state, so it also holds images drawn from a neighbouring
  // width and greyed copies.
  mutable std::map<Key, QImage> rendered;

  // The icon of the state at the width, else at the registered width nearest to it (the larger
  // of two equally near); null when the state has none.
  const Icon* Nearest(std::uint32_t command, int width, int state) const {
    const Icon* best = nullptr;
    int bestDistance = 0;
    // Keys sort by command, then width. Registered widths are positive, so this bound lies before
    // the command's first icon.
    for (auto it = icons.lower_bound({command, 0, 0});
         it != icons.end() && std::get<0>(it->first) == command; ++it) {
      if (std::get<2>(it->first) != state) continue;
      const int distance = std::abs(std::get<1>(it->first) - width);
      // Widths arrive in ascending order, so <= lets the larger win a tie. With 16 and 32
      // registered and 24 asked, both distances are 8 and 32 replaces 16.
      if (best == nullptr || distance <= bestDistance) {
        best = &it->second;
        bestDistance = distance;
      }
    }
    return best;
  }

  // Drops every rendered image of the command, not just one key. A new icon can change the nearest
  // choice for other widths, and a new normal icon makes greyed copies stale.
  void Forget(std::uint32_t command) {
    for (auto it = rendered.begin(); it != rendered.end();)
      it = std::get<0>(it->first) == command ? rendered.erase(it) : std::next(it);
  }

  bool Register(QByteArray svg, std::optional<std::uint32_t> resource, std::uint32_t command,
                int width, int state) {
    if (width <= 0 || width > kMaxWidth) return false;
    if (state != kStateNormal && state != kStateDisabled) return false;
    if (!Renders(svg)) return false;
    // Replaces an icon already held under the same key. All checks come first, so a refused
    // registration leaves the old icon and its renderings in place.
    icons[{command, width, state}] = Icon{std::move(svg), resource};
    Forget(command);
    return true;
  }
};

RibbonImageManager::RibbonImageManager() : impl_(std::make_unique<Impl>()) {}

RibbonImageManager::~RibbonImageManager() = default;

bool RibbonImageManager::SetVectorIcon(std::uint32_t resourceId, std::uint32_t commandId, int width,
                                       int state) {
  const auto bytes = Resources::Find(L"icons", resourceId & 0xFFFFu);
  if (!bytes || bytes->size() > kMaxSvgBytes) return false;
  QByteArray svg(reinterpret_cast<const char*>(bytes->data()),
                 static_cast<qsizetype>(bytes->size()));
  // The full resource id is recorded for ResourceOf, although only its low 16 bits served for the
  // lookup.
  return impl_->Register(std::move(svg), resourceId, commandId, width, state);
}

bool RibbonImageManager::SetVectorIconData(const std::vector<std::uint8_t>& svg,
                                           std::uint32_t commandId, int width, int state) {
  if (svg.size() > kMaxSvgBytes) return false;
  QByteArray bytes(reinterpret_cast<const char*>(svg.data()), static_cast<qsizetype>(svg.size()));
  return impl_->Register(std::move(bytes), std::nullopt, commandId, width, state);
}

bool RibbonImageManager::HasImage(std::uint32_t commandId, int width, int state) const {
  // Exact match only: GetImage may still return an image through a neighbouring width or a greyed
  // copy when this is false.
  return impl_->icons.count({commandId, width, state}) != 0;
}

std::optional<std::uint32_t> RibbonImageManager::ResourceOf(std::uint32_t commandId, int width,
                                                            int state) const {
  const auto it = impl_->icons.find({commandId, width, state});
  if (it == impl_->icons.end()) return std::nullopt;
  return it->second.resource;
}

QImage RibbonImageManager::GetImage(std::uint32_t commandId, int width, int state) const {
  if (width <= 0 || width > kMaxWidth) return {};
  const Key key{commandId, width, state};
  if (const auto it = impl_->rendered.find(key); it != impl_->rendered.end()) return it->second;
  QImage image;
  // A disabled icon registered at any width takes precedence over greying the normal one, even if
  // the normal icon matches the width exactly.
  if (const Icon* icon = impl_->Nearest(commandId, width, state)) {
    image = Render(icon->svg, width);
  } else if (state == kStateDisabled) {
    // Recurses at most once, since the inner call asks for the normal state. It also caches the
    // normal image.
    const QImage normal = GetImage(commandId, width, kStateNormal);
    if (!normal.isNull()) image = Greyed(normal);
  }
  if (image.isNull()) return {};
  impl_->rendered[key] = image;
  return image;
}

std::vector<std::uint32_t> RibbonImageManager::Commands() const {
  std::vector<std::uint32_t> commands;
  // The map keeps a command's keys adjacent, so comparing with the last id removes duplicates and
  // the result is ascending.
  for (const auto& [key, icon] : impl_->icons)
    if (commands.empty() || commands.back() != std::get<0>(key))
      commands.push_back(std::get<0>(key));
  return commands;
}

fw::ImageBuffer ToImageBuffer(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  fw::ImageBuffer buffer(argb.width(), argb.height(), 0u);
  for (int row = 0; row < argb.height(); ++row) {
    // Copied row by row because the two images may pad their rows differently; the format fixes
    // four bytes per pixel.
    std::memcpy(buffer.Row(row), argb.constScanLine(row),
                static_cast<std::size_t>(argb.width()) * 4);
  }
  return buffer;
}

}  // namespace fw::ui
