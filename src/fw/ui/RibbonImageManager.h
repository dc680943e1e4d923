// The ribbon's vector icons by command id, width and state (RibbonImageManager), rendered over
// Qt on demand, and the conversion of a rendered icon to the drawing layer's pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "fw/draw/ImageBuffer.h"

class QImage;

namespace fw::ui {

// Vector icons by command id, width and image state. Registering keeps the SVG text; images are
// rendered at the asked width the first time they are asked for and kept.
class RibbonImageManager {
 public:
  static constexpr int kStateNormal = 0;
  static constexpr int kStateDisabled = 1;

  RibbonImageManager();
  ~RibbonImageManager();
  RibbonImageManager(const RibbonImageManager&) = delete;
  RibbonImageManager& operator=(const RibbonImageManager&) = delete;

  // Registers the locale library's icon resource (kind "icons", found under the low 16 bits of
  // resourceId) under the command id for the width and state. False, with nothing registered,
  // when the resource is missing or is no SVG that renders.
  bool SetVectorIcon(std::uint32_t resourceId, std::uint32_t commandId, int width, int state);
  // The same from SVG text in hand.
  bool SetVectorIconData(const std::vector<std::uint8_t>& svg, std::uint32_t commandId, int width,
                         int state);

  // Whether an icon is registered for the command at the width and state.
  [[nodiscard]] bool HasImage(std::uint32_t commandId, int width, int state) const;
  // The resource id the icon was registered from; no value when none or given as data.
  [[nodiscard]] std::optional<std::uint32_t> ResourceOf(std::uint32_t commandId, int width,
                                                        int state) const;
  // The icon rendered width by width pixels (premultiplied ARGB). A missing disabled icon is a
  // greyed copy of the normal one; a missing width takes the registered width nearest to it.
  // Null when the command has no icon in that state.
  [[nodiscard]] QImage GetImage(std::uint32_t commandId, int width, int state) const;
  // Command ids with at least one icon.
  [[nodiscard]] std::vector<std::uint32_t> Commands() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The pixels of an image as the drawing layer keeps them (premultiplied ARGB).
[[nodiscard]] fw::ImageBuffer ToImageBuffer(const QImage& image);

}  // namespace fw::ui
